#include "Economy/Videos/RewardedVideoController.h"

#include "Platform/Core/Log.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace Velmora::Mintwell {

using Velmora::Platform::IMediationService;
using Velmora::Platform::MediationErrorEventArgs;
using Velmora::Platform::MediationEventArgs;

namespace {

std::string OrDefault(std::string placementId) {
  return placementId.empty() ? ZephraMediationController::defaultRewardedVideoId : placementId;
}

}  // namespace

RewardedVideoController::RewardedVideoController(
    std::shared_ptr<Velmora::Platform::IDimViewController> dimViewController,
    std::shared_ptr<ZephraMediationController> zephraMediationManager,
    std::shared_ptr<IAnalyticsEventLog> analyticsEventController, std::shared_ptr<IAudioMute> audioManager,
    Velmora::Platform::IScheduler& scheduler)
    : dimViewController_(std::move(dimViewController)),
      zephraMediationManager_(std::move(zephraMediationManager)),
      analyticsEventController_(std::move(analyticsEventController)),
      audioManager_(std::move(audioManager)),
      scheduler_(scheduler) {}

Velmora::Platform::Task<RewardedVideoController::VideoReward>
RewardedVideoController::StartRewardedVideoAdAsync(std::string placementId) {
  const std::string placement = OrDefault(std::move(placementId));
  audioManager_->SetMute(true);
  if (videoPlaying_) {
    Velmora::Platform::Log::Warning("Video Ad (" + placement + ") Already Playing");
    co_return VideoReward{VideoRewardResult::AlreadyPlaying, std::monostate{}};
  }
  dimViewController_->Dim();
  videoPlaying_ = true;

  auto decision = std::make_shared<Velmora::Platform::TaskCompletionSource<VideoReward>>();
  auto listening = std::make_shared<Velmora::Platform::CompositeDisposable>();
  // Another placement's events (a button's preload retry, say) belong to another caller.
  auto listen = [&, decision, listening]<class Args>(ZephraMediationController::MediationEvent<Args>& event,
                                                     VideoRewardResult result) {
    listening->Add(
        event.Subscribe([placement, decision, listening, result](const IMediationService&, const Args& args) {
          if (args.PlacementId != placement) return;
          if (decision->TrySetResult(VideoReward{result, args})) listening->Dispose();
        }));
  };
  ZephraMediationController& mediation = *zephraMediationManager_;
  listen(mediation.didConfirmReward, VideoRewardResult::Success);
  listen(mediation.didFailReward, VideoRewardResult::FailToConfirmReward);
  listen(mediation.didFailPreload, VideoRewardResult::FailToPreload);
  listen(mediation.didFailToStart, VideoRewardResult::FailToStart);
  // A stop overtaking the confirmation must not cost the player the reward: it decides only when
  // the window passes without one.
  auto stopped = std::make_shared<bool>(false);
  listening->Add(mediation.didStop.Subscribe([this, placement, decision, listening, stopped](
                                                 const IMediationService&, const MediationEventArgs& args) {
    if (args.PlacementId != placement || *stopped) return;
    *stopped = true;
    listening->Add(scheduler_.Schedule(REWARD_CONFIRMATION_WINDOW_SECONDS, [decision, listening, args] {
      if (decision->TrySetResult(VideoReward{VideoRewardResult::FailToConfirmReward, args}))
        listening->Dispose();
    }));
  }));
  Velmora::Platform::Disposable cancellation =
      cancellationTokenSource_.Token().Register([decision, listening] {
        listening->Dispose();
        decision->TrySetCanceled();
      });

  VideoReward reward;
  try {
    mediation.StartAd(placement);
    reward = co_await decision->GetTask();
  } catch (...) {
    // A stopped or failed wait still gives the screen and the sound back; otherwise the dim
    // count stays one up and every later video leaves the screen dimmed.
    listening->Dispose();
    EndVideo();
    throw;
  }
  EndVideo();
  Velmora::Platform::AnalyticsParameters parameters =
      analyticsEventController_->GetAccumulatedSessionTime({});
  parameters.Set("ad_id", placement);
  analyticsEventController_->LogEvent("ad_watched", parameters);
  co_return reward;
}

void RewardedVideoController::StopRewardVideoAd(std::string placementId) {
  const std::string placement = OrDefault(std::move(placementId));
  videoPlaying_ = false;
  // The waiting call ends cancelled; the source is replaced so the next video can wait again.
  auto stopped = std::exchange(cancellationTokenSource_, Velmora::Platform::CancellationTokenSource());
  stopped.Cancel();
  zephraMediationManager_->StopAd(placement);
}

void RewardedVideoController::EndVideo() {
  videoPlaying_ = false;
  audioManager_->SetMute(false);
  dimViewController_->Dismiss();
}

RewardedVideoController::~RewardedVideoController() { Dispose(); }

void RewardedVideoController::Dispose() { cancellationTokenSource_.Cancel(); }

}  // namespace Velmora::Mintwell
