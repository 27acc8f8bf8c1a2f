#pragma once
// The ad boost offer: a rewarded video for an income multiplier over a time, with what is
// left of the running one.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class AdBoostController;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class InGameAdsBoostPanel : public UI::ViewPanel {
 public:
  using UI::ViewPanel::Inject;
  void Inject(std::shared_ptr<const Mintwell::AdBoostController> adBoostController) {
    adBoostController_ = std::move(adBoostController);
  }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetAdsButton(Platform::Gui::Button* button) { adsButton_.Set(button); }
  // "x{0}" of the multiplier, the boost's duration and the time the stage's boost has left.
  void SetTexts(Platform::Gui::Text* multiplierText, Platform::Gui::Text* durationText,
                Platform::Gui::Text* remainingText);

  const std::string& StageId() const { return stageId_; }
  void SetStageId(const std::string& stageId);
  void Refresh() override;

  Platform::NotCopied<Platform::Event<InGameAdsBoostPanel&>> adsButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Mintwell::AdBoostController> adBoostController_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> adsButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> multiplierText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> durationText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> remainingText_;
  std::string stageId_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
