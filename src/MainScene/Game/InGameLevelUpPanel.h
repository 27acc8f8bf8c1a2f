#pragma once
// The level-up page of one node of the active factory: its level, the levels the chosen option
// buys, their cost in the stage currency, and whether the wallet covers it, as the level-up
// operation quotes them. Its buttons ask to buy those levels and to page to the previous or next
// node; the screen does both.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Event.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {
class LevelUpOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameLevelUpPanel : public UI::ViewPanel {
 public:
  struct LevelUpButtonClickEventArgs {
    std::string nodeId;
    int32_t levelUpLevel = 1;
  };

  void Inject(std::shared_ptr<Operations::LevelUpOperations> levelUps,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;

  void SetNameText(Platform::Gui::Text* text) { nameText_.Set(text); }
  void SetLevelText(Platform::Gui::Text* text) { levelText_.Set(text); }
  void SetCostText(Platform::Gui::Text* text) { costText_.Set(text); }
  void SetLevelUpButton(Platform::Gui::Button* button) { levelUpButton_.Set(button); }
  void SetPreviousButton(Platform::Gui::Button* button) { previousButton_.Set(button); }
  void SetNextButton(Platform::Gui::Button* button) { nextButton_.Set(button); }
  // One button per entry of levelOptions, in that order.
  void AddOptionButton(Platform::Gui::Button* button);

  // Shows that node of the active factory; a node the factory lacks shows an empty page.
  void SetData(const std::string& nodeId);
  void Refresh() override;
  // Chooses the option the level-up button buys; an index outside the options is ignored.
  void SelectOption(int32_t index);

  // The levels each option buys at most; the first is chosen until the player picks another.
  std::vector<int32_t> levelOptions{1, 10, 50};
  // Where a level-up's super-cash reward starts its flight.
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> superCashRewardTransform;

  const std::string& NodeId() const { return nodeId_; }
  int32_t SelectedOption() const { return selectedOption_; }
  int32_t Level() const { return level_; }
  int32_t MaxLevel() const { return maxLevel_; }
  // The levels the level-up button buys now: the chosen option, capped at the maximum level.
  int32_t LevelsToBuy() const { return levelsToBuy_; }
  const Platform::BigInteger& Cost() const { return cost_; }
  bool Affordable() const { return affordable_; }

  Platform::NotCopied<Platform::Event<InGameLevelUpPanel&, const LevelUpButtonClickEventArgs&>>
      levelUpButtonClicked;
  Platform::NotCopied<Platform::Event<InGameLevelUpPanel&, const UI::PageSwitchEventArgs&>> pageSwitchClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  // The level-up button lights up or goes out as the wallet changes while the page is open.
  void FollowWallet();

  std::shared_ptr<Operations::LevelUpOperations> levelUps_;
  // Where the line's name is looked up.
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> nameText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> costText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> levelUpButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> previousButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> nextButton_;
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Button>> optionButtons_;

  Platform::NotCopied<std::string> nodeId_;
  Platform::NotCopied<int32_t> selectedOption_;
  Platform::NotCopied<int32_t> level_;
  Platform::NotCopied<int32_t> maxLevel_;
  Platform::NotCopied<int32_t> levelsToBuy_;
  Platform::NotCopied<Platform::BigInteger> cost_;
  Platform::NotCopied<std::string> currency_;
  Platform::NotCopied<bool> affordable_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
