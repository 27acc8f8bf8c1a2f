#pragma once
// The level-up page of one line of the active stage (a floor, the lift or the warehouse): its
// level between the power-up levels round it, the super cash the chosen step earns, the line's
// statistics now and after the step, the step's price and the step options (x1, x10, x50, max).
// It changes nothing: its buttons ask the screen to buy the step or to page to another line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MainScene/Views/Elements/MultipleLevelUpToggleList.h"
#include "MainScene/Views/Elements/ProductLineInfoDataList.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Event.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Panels/ViewPanel.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Platform {
class IAudioManager;
class IScheduler;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class BaseNode;
class BoostController;
class IAttributeSet;
class InventoryManager;
class NodeFactoryCollection;
class PrestigeController;
class Stage;
class StageContainerController;
class StageGraphNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Operations {
class LevelUpOperations;
}

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameLevelUpPanel : public UI::ViewPanel {
 public:
  struct LevelUpButtonClickEventArgs {
    std::string nodeId;
    int32_t levelUpLevel = 1;
  };
  struct Services {
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Common::Elements::ILocalizedTexts> localizationManager;
    std::shared_ptr<Mintwell::BoostController> boostController;
    std::shared_ptr<Mintwell::StageContainerController> stageContainerController;
    std::shared_ptr<Mintwell::PrestigeController> prestigeController;
    std::shared_ptr<Platform::IAudioManager> audioManager;
    std::shared_ptr<Operations::LevelUpOperations> levelUps;
    // Where the once-a-second refresh runs; none in a panel that only refreshes when told.
    Platform::IScheduler* scheduler = nullptr;
  };
  // The page's parts, as its builder makes them.
  struct Parts {
    UI::Kit::ProgressBar* curLevelBar = nullptr;
    UI::Kit::ProgressBar* predictedLevelBar = nullptr;
    Platform::Gui::Text* levelBarHintsText = nullptr;
    Common::Elements::PriceItem* bonusIncrease = nullptr;
    Platform::Gui::RectTransform* superCashRewardTransform = nullptr;
    Platform::Gui::Text* levelText = nullptr;
    Platform::Gui::Text* titleText = nullptr;
    UI::Switcher* topIconSwitcher = nullptr;
    Elements::ProductLineInfoDataList* productLineInfoDataList = nullptr;
    Elements::MultipleLevelUpToggleList* multipleLevelUpToggleList = nullptr;
    Common::Elements::PriceItem* levelUpCost = nullptr;
    Platform::Gui::Button* levelUpButton = nullptr;
    Platform::Gui::Text* levelIncreaseText = nullptr;
    Platform::Gui::Button* prevButton = nullptr;
    Platform::Gui::Button* nextButton = nullptr;
  };

  void Inject(Services services);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(const Parts& parts);

  // Binds the page to that line of the active stage and redraws it; the selection is kept.
  void SetData(const std::string& nodeId);
  void Refresh() override;
  // Applies the option with that index as if its tab had been turned on.
  void ApplyOption(int32_t index);

  std::string onLevelUpToggleSelectionChangeAudioClipName;
  const std::vector<std::string> levelUpText{"LEVELUP_X1", "LEVELUP_X10", "LEVELUP_X50", "LEVELUP_MAX"};

  const std::string& NodeId() const { return nodeId_; }
  // The line's level; 0 while no line is bound.
  int32_t Level() const;
  // Whether the wallet holds the price shown.
  bool Affordable() const;
  int32_t LevelIncrease() const { return levelIncrease_; }
  int32_t SelectedOption() const { return levelUpToggleSelectedIdx_; }
  // The option indexes offered now, in order.
  std::vector<int32_t> Options() const;
  int32_t LastPowerUpLevel() const { return lastPowerUpLevel_; }
  int32_t NextPowerUpLevel() const { return nextPowerUpLevel_; }
  const Common::Elements::CostPair& LevelUpCostPair() const { return levelUpCostPair_; }
  const Platform::BigInteger& Bonus() const { return bonus_; }
  Platform::Gui::RectTransform* SuperCashRewardTransform() const { return superCashRewardTransform_.Get(); }
  Elements::ProductLineInfoDataList* Rows() const { return productLineInfoDataList_.Get(); }
  Common::Elements::PriceItem* LevelUpCost() const { return levelUpCost_.Get(); }

  // The rate of a line from its attributes: -1 when its cycle takes no time, 0 without attributes.
  using AttributeValues = std::vector<std::pair<std::string, Platform::BigInteger>>;
  static Platform::BigInteger RateOf(const AttributeValues& values, float outputWeight, float inputWeight);

  Platform::NotCopied<Platform::Event<InGameLevelUpPanel&, const LevelUpButtonClickEventArgs&>>
      levelUpButtonClicked;
  Platform::NotCopied<Platform::Event<InGameLevelUpPanel&, const UI::PageSwitchEventArgs&>> pageSwitchClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void RebuildOptions();
  void ComputePowerUpLevels();
  void RefreshTitle();
  void RefreshRows();
  void RefreshPrice();
  std::vector<Elements::NodeAttributeData> BuildRows() const;
  bool PrestigedStage() const;
  void PlaySelectionSound();
  std::string Text(const std::string& key) const;

  Services services_;
  Platform::Gui::ComponentRef<UI::Kit::ProgressBar> curLevelBar_;
  Platform::Gui::ComponentRef<UI::Kit::ProgressBar> predictedLevelBar_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelBarHintsText_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> bonusIncrease_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> superCashRewardTransform_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> titleText_;
  Platform::Gui::ComponentRef<UI::Switcher> topIconSwitcher_;
  Platform::Gui::ComponentRef<Elements::ProductLineInfoDataList> productLineInfoDataList_;
  Platform::Gui::ComponentRef<Elements::MultipleLevelUpToggleList> multipleLevelUpToggleList_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> levelUpCost_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> levelUpButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelIncreaseText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> prevButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> nextButton_;

  Platform::NotCopied<std::string> nodeId_;
  Platform::NotCopied<std::string> levelBarHints_;
  Platform::NotCopied<int32_t, -1> levelIncrease_;
  Platform::NotCopied<int32_t, -1> levelUpToggleSelectedIdx_;
  Platform::NotCopied<int32_t> lastPowerUpLevel_;
  Platform::NotCopied<int32_t> nextPowerUpLevel_;
  Platform::NotCopied<Common::Elements::CostPair> levelUpCostPair_;
  Platform::NotCopied<Platform::BigInteger> bonus_;
  Platform::NotCopied<std::shared_ptr<Mintwell::BaseNode>> currentNode_;
  Platform::NotCopied<std::shared_ptr<Mintwell::Stage>> currentStage_;
  Platform::NotCopied<const Mintwell::StageGraphNode*> graphNode_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
