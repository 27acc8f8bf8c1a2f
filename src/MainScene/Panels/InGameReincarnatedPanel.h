/*
 * The panel keeps the values of its last quote in data_, so the rates on screen and the event its
 * button raises come from the same source. The service and the parts are handed in from outside;
 * SetPrestigeButton has to run before Start, which subscribes to the button it finds then.
 */
#pragma once
// Prestige of a stage: the income multiplier now and after the prestige, its price in the stage
// currency and the super cash it grants. The button asks the screen to prestige.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class Stage;
}

namespace Velmora::Grillhaus::Operations {
class StageOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameReincarnatedPanel : public UI::ViewPanel {
 public:
  struct PrestigeButtonClickedEventArgs {
    std::string stageId;
    float originRate = 0;
    float newRate = 0;
    std::string rewardCurrency;
    // The reward amount as BigInteger text, so its size is not bound by a built-in integer type.
    std::string rewardValue;
  };

  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Operations::StageOperations> stages);
  void InjectFrom(Platform::DiContainer& container) override;
  void SetPrestigeButton(Platform::Gui::Button* button) { prestigeButton_.Set(button); }
  void SetRateTexts(Platform::Gui::Text* originRateText, Platform::Gui::Text* newRateText);
  void SetCostItem(Common::Elements::PriceItem* item) { costItem_.Set(item); }
  void SetRewardItem(Common::Elements::PriceItem* item) { rewardItem_.Set(item); }

  // Takes a new quote on each call and replaces data_; it does nothing when no StageOperations was
  // injected.
  void SetData(const Mintwell::Stage& stage);
  // What the button would report now.
  const PrestigeButtonClickedEventArgs& Data() const { return data_; }

  // Raised on a click with a reference to data_, so a handler that calls SetData sees its
  // arguments change.
  Platform::NotCopied<Platform::Event<InGameReincarnatedPanel&, const PrestigeButtonClickedEventArgs&>>
      prestigeButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Operations::StageOperations> stages_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> prestigeButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> originRateText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> newRateText_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> costItem_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> rewardItem_;
  // Holds rates of 0 and empty strings until the first SetData.
  PrestigeButtonClickedEventArgs data_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
