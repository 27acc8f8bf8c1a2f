/*
 * Polls the ad boost of the player's current stage and switches between an off object and an on
 * object, adding the time left as text and slider while a boost runs. Services come through
 * injection and the scene parts through SetParts, and neither call draws anything. Refresh runs on
 * every Update, so a stage change or an expired boost shows up without any event.
 */
#include "MainScene/Panels/AdBoostButton.h"

#include "Economy/Boosts/AdBoostController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Time/TimeSpan.h"
#include "Simulation/Clock/DateTimeUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void AdBoostButton::Inject(std::shared_ptr<const Mintwell::AdBoostController> adBoostController,
                           std::shared_ptr<const GameSave::PlayerSaveDataManager> playerSaveDataManager) {
  adBoostController_ = std::move(adBoostController);
  playerSaveDataManager_ = std::move(playerSaveDataManager);
}

void AdBoostButton::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::AdBoostController>(),
         container.TryResolve<GameSave::PlayerSaveDataManager>());
}

void AdBoostButton::SetParts(Platform::Transform* offTransform, Platform::Transform* onTransform,
                             Platform::Gui::Text* timeText, Platform::Gui::Slider* progressSlider) {
  offTransform_.Set(offTransform);
  onTransform_.Set(onTransform);
  timeText_.Set(timeText);
  progressSlider_.Set(progressSlider);
}

void AdBoostButton::Refresh() {
  // Without both services nothing is touched, so the objects keep the state they last had.
  if (!adBoostController_ || !playerSaveDataManager_) return;
  const auto [remaining, cap] =
      adBoostController_->GetRemainingTime(playerSaveDataManager_->CurrentStageId());
  const bool running = remaining > 0;
  if (auto* off = offTransform_.Get()) off->GameObject().SetActive(!running);
  if (auto* on = onTransform_.Get()) on->GameObject().SetActive(running);
  // With no time left the slider and the text are not rewritten and hold their last values.
  if (!running) return;
  if (auto* slider = progressSlider_.Get()) {
    // Both numbers are raw milliseconds: 90000 left under a cap of 360000 puts the value at a
    // quarter of the maximum.
    slider->SetMaxValue(static_cast<float>(cap));
    slider->SetValue(static_cast<float>(remaining));
  }
  if (auto* text = timeText_.Get())
    text->SetText(Mintwell::DateTimeUtil::ToString(
        Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)), 2));
}

void AdBoostButton::ForEachRef(const Platform::RefVisitor& visit) {
  visit(offTransform_, onTransform_, timeText_, progressSlider_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
