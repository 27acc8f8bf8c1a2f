/*
 * Keeps a button's enabled state in step with one placement's preload events. Start subscribes
 * first and then reads the current readiness, requesting a preload if nothing is loaded. Later a
 * success enables the button, while a failure disables it and schedules another attempt through
 * PreloadAfter.
 */
#include "Economy/Videos/AdButton.h"

namespace Velmora::Mintwell {

using Velmora::Platform::IMediationService;

AdButton::AdButton(std::shared_ptr<ZephraMediationController> zephraMediationController,
                   Velmora::Platform::IScheduler& scheduler, std::string placementId)
    : zephraMediationController_(std::move(zephraMediationController)),
      scheduler_(scheduler),
      placementId_(std::move(placementId)) {}

void AdButton::Start() {
  disposables_.Add(zephraMediationController_->didPreload.Subscribe(
      [this](const IMediationService&, const Velmora::Platform::MediationEventArgs& args) {
        // The controller raises its events for whichever placement was answered, so other buttons'
        // placements must be filtered out here.
        if (args.PlacementId == placementId_) interactable_ = true;
      }));
  disposables_.Add(zephraMediationController_->didFailPreload.Subscribe(
      [this](const IMediationService&, const Velmora::Platform::MediationErrorEventArgs& args) {
        if (args.PlacementId != placementId_) return;
        interactable_ = false;
        PreloadAfter(RETRY_DELAY_SECONDS);
      }));
  const bool ready = zephraMediationController_->IsPlacementAdReady(placementId_);
  if (!ready) PreloadAfter(0);
  interactable_ = ready;
}

void AdButton::PreloadAfter(double seconds) {
  retry_ = scheduler_.Schedule(seconds, [this] { zephraMediationController_->PreloadAd(placementId_); });
}

}  // namespace Velmora::Mintwell
