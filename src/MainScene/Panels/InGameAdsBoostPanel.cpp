/*
 * Describes an ad boost for one stage and keeps its two progress bars and remaining time current.
 * SetStageId stores the stage and calls Refresh, which writes the multiplier and the description
 * and then hands over to UpdateTime. Update repeats only UpdateTime, and only while the canvas
 * group is visible, so the costlier text lookups are not done each frame. Until a stage known to
 * the boost controller is set, both methods leave the parts untouched.
 */
#include "MainScene/Panels/InGameAdsBoostPanel.h"

#include <algorithm>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/NumberFormat.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Mintwell::GameUtility;

namespace {
// Divides as double because millisecond counts can exceed what a float holds exactly, and narrows
// only the result: 1800000 of 7200000 gives 0.25. A maximum of zero or less gives an empty bar
// instead of a division by zero.
float Fraction(int64_t value, int64_t maximum) {
  return maximum > 0 ? static_cast<float>(static_cast<double>(value) / static_cast<double>(maximum)) : 0.0f;
}
}  // namespace

void InGameAdsBoostPanel::Inject(
    std::shared_ptr<const Mintwell::AdBoostController> adBoostController,
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> texts,
    std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  adBoostController_ = std::move(adBoostController);
  dataManager_ = std::move(dataManager);
  texts_ = std::move(texts);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void InGameAdsBoostPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::AdBoostController>(), container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
}

void InGameAdsBoostPanel::SetParts(const Parts& parts) {
  multiplierText_.Set(parts.multiplierText);
  adsBoostDescription_.Set(parts.adsBoostDescription);
  nextLevelProgressBar_.Set(parts.nextLevelProgressBar);
  curProgressBar_.Set(parts.curProgressBar);
  remainTimeText_.Set(parts.remainTimeText);
  adsBoostButton_.Set(parts.adsBoostButton);
}

void InGameAdsBoostPanel::SetStageId(const std::string& stageId) {
  stageId_ = stageId;
  Refresh();
}

std::string InGameAdsBoostPanel::Text(const std::string& key, const std::string& table) const {
  // Without a text service the key itself is shown.
  return texts_ ? texts_->Get(key, table) : key;
}

void InGameAdsBoostPanel::Refresh() {
  if (stageId_.empty() || !adBoostController_ || !adBoostController_->ContainsKey(stageId_)) return;
  // The format drops a zero decimal: 2 becomes "2" and 2.5 becomes "2.5".
  const std::string value = Platform::NumberFormat::ToString(adBoostController_->BoostValue(), "0.#");
  if (auto* text = multiplierText_.Get()) text->SetText("\u00D7" + value);
  // Decides only the wording: with time left, the keys for additional time are used. The choice is
  // made here, so it changes at the next Refresh and not with the frame updates.
  const int64_t remaining = adBoostController_->GetRemainingTime(stageId_).first;
  std::string duration = GameUtility::ToGameTimeString(adBoostController_->Duration(), 2);
  // The time text ends with a blank; inside a sentence it would stand before the full stop.
  while (!duration.empty() && duration.back() == ' ') duration.pop_back();
  // The scope the video's reward takes: every map, the current map, or the stage alone.
  const std::string allMaps = dataManager_ ? dataManager_->Default("BOOST_ALL_UNLOCK_MAP") : std::string();
  // The widest scope is tested first. A missing data manager or an empty setting skips it and
  // falls through to the map or stage wording.
  if (playerSaveDataManager_ && !allMaps.empty() &&
      playerSaveDataManager_->IsAllStagesUnlockedOnMap(allMaps)) {
    description_ = Platform::FormatComposite(
        Text(remaining > 0 ? "AD_BOOST_ADDITIONAL_DESC" : "AD_BOOST_DESC", "Common"), {value, duration});
  } else {
    // The map is named only if all its stages are unlocked; with no save data, no current map or a
    // stage still locked, the stage is named instead.
    const std::string map = playerSaveDataManager_ ? playerSaveDataManager_->CurrentMapId() : std::string();
    const std::string place =
        playerSaveDataManager_ && !map.empty() && playerSaveDataManager_->IsAllStagesUnlockedOnMap(map)
            ? Text(map, "MapName")
            : Text(stageId_, "StageName");
    // The place is a third argument that the wording for all maps does not take, so the two pairs
    // of keys are not interchangeable.
    description_ = Platform::FormatComposite(
        Text(remaining > 0 ? "AD_BOOST_STAGE_ADDITIONAL_DESC" : "AD_BOOST_STAGE_DESC", "Common"),
        {value, duration, place});
  }
  if (auto* text = adsBoostDescription_.Get()) text->SetText(description_);
  UpdateTime();
}

void InGameAdsBoostPanel::UpdateTime() {
  if (stageId_.empty() || !adBoostController_ || !adBoostController_->ContainsKey(stageId_)) return;
  const auto [remaining, maximum] = adBoostController_->GetRemainingTime(stageId_);
  if (auto* bar = curProgressBar_.Get()) bar->SetValue(Fraction(remaining, maximum));
  // One more video adds a full duration but never passes the maximum: with 100 minutes left, a
  // duration of 30 and a maximum of 120, the sum of 130 is cut to 120 and the bar is full.
  if (auto* bar = nextLevelProgressBar_.Get())
    bar->SetValue(Fraction(std::min(remaining + adBoostController_->Duration(), maximum), maximum));
  if (auto* text = remainTimeText_.Get())
    text->SetText(remaining > 0 ? GameUtility::ToGameTimeString(remaining, 3) : std::string());
}

void InGameAdsBoostPanel::Update() {
  const auto* group = GetCanvasGroup();
  // A panel without a canvas group counts as hidden here and gets its times only through Refresh
  // or a direct call.
  if (group != nullptr && group->Alpha() > 0.0f) UpdateTime();
}

void InGameAdsBoostPanel::Start() {
  UI::ViewPanel::Start();
  // The lambda reads boostTypeString at the moment of the click, so it may be set or changed after
  // Start.
  if (auto* button = adsBoostButton_.Get())
    Disposable().Add(button->OnClick.Subscribe(
        [this] { adsButtonClicked.Invoke(*this, AdsButtonClickEventArgs{boostTypeString}); }));
}

void InGameAdsBoostPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(multiplierText_, adsBoostDescription_, remainTimeText_, nextLevelProgressBar_, curProgressBar_,
        adsBoostButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
