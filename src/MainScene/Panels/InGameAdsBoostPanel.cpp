#include "MainScene/Panels/InGameAdsBoostPanel.h"

#include "Economy/Boosts/AdBoostController.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {
std::string Duration(int64_t ms) {
  return Mintwell::DateTimeUtil::ToString(Platform::TimeSpan::FromMilliseconds(static_cast<double>(ms)), 2);
}
}  // namespace

void InGameAdsBoostPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::AdBoostController>());
}

void InGameAdsBoostPanel::SetTexts(Platform::Gui::Text* multiplierText, Platform::Gui::Text* durationText,
                                   Platform::Gui::Text* remainingText) {
  multiplierText_.Set(multiplierText);
  durationText_.Set(durationText);
  remainingText_.Set(remainingText);
}

void InGameAdsBoostPanel::SetStageId(const std::string& stageId) {
  stageId_ = stageId;
  Refresh();
}

void InGameAdsBoostPanel::Refresh() {
  if (!adBoostController_ || !adBoostController_->ContainsKey(stageId_)) return;
  if (auto* text = multiplierText_.Get())
    text->SetText(Platform::FormatComposite(
        "x{0}", {Mintwell::NumberUtil::ToFriendlyString(adBoostController_->BoostValue())}));
  if (auto* text = durationText_.Get()) text->SetText(Duration(adBoostController_->Duration()));
  if (auto* text = remainingText_.Get())
    text->SetText(Duration(adBoostController_->GetRemainingTime(stageId_).first));
}

void InGameAdsBoostPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = adsButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { adsButtonClicked.Invoke(*this); }));
}

void InGameAdsBoostPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(adsButton_, multiplierText_, durationText_, remainingText_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
