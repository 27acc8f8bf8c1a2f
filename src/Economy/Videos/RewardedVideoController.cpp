/*
 * Runs a rewarded video as one coroutine that waits on a single decision.
 * StartRewardedVideoAdAsync mutes, dims, subscribes to the mediation events and starts the ad;
 * then an event, a deadline, the window after a stop or a cancellation settles the shared Waiting
 * object, and the first to do so wins. Both ways out of the wait pass through EndVideo, which
 * restores sound and screen. Subscriptions and the first deadline must be in place before the ad
 * is started.
 */
#include "Economy/Videos/RewardedVideoController.h"

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tasks/Waits.h"

namespace Velmora::Mintwell {

using Velmora::Platform::IMediationService;
using Velmora::Platform::MediationErrorEventArgs;
using Velmora::Platform::MediationEventArgs;

namespace {

// An empty id selects the default placement, for starting and stopping alike.
std::string OrDefault(std::string placementId) {
  return placementId.empty() ? ZephraMediationController::defaultRewardedVideoId : placementId;
}

using VideoReward = RewardedVideoController::VideoReward;
using VideoRewardResult = RewardedVideoController::VideoRewardResult;
using Decision = Velmora::Platform::TaskCompletionSource<VideoReward>;

// What decides one waiting video: the first of its events, or the deadline.
struct Waiting {
  std::string placement;
  // Shared so that a handler can settle it while the coroutine waits on its task.
  std::shared_ptr<Decision> decision = std::make_shared<Decision>();
  Velmora::Platform::CompositeDisposable listening;
  Velmora::Platform::CancellationTokenSource deadline;

  // Outside an event handler of the listening (those end it themselves).
  bool Decide(VideoRewardResult result) {
    // Only the first result is accepted. A later caller gets false and must skip its own follow-up
    // work.
    if (!decision->TrySetResult(VideoReward{result, std::monostate{}})) return false;
    listening.Dispose();
    return true;
  }
  // A fresh source is swapped in before the old one is cancelled, so the next deadline gets a
  // token that is still live.
  void StopDeadline() { std::exchange(deadline, Velmora::Platform::CancellationTokenSource()).Cancel(); }
};

// Holding Waiting by shared pointer keeps it alive through the delay. If an event has decided in
// the meantime, Decide returns false and neither the warning nor onDecided follows.
Velmora::Platform::Task<void> DecideAfter(std::shared_ptr<Waiting> waiting, int64_t milliseconds,
                                          VideoRewardResult result,
                                          Velmora::Platform::CancellationToken token,
                                          std::function<void()> onDecided) {
  co_await Velmora::Platform::DelayRealtime(milliseconds, std::move(token));
  if (!waiting->Decide(result)) co_return;
  Velmora::Platform::Log::Warning("Video Ad (" + waiting->placement + ") had no answer within " +
                                  std::to_string(milliseconds) + " ms");
  if (onDecided) onDecided();
}

// A new deadline replaces the one before.
void StartDeadline(const std::shared_ptr<Waiting>& waiting, int64_t milliseconds, VideoRewardResult result,
                   std::function<void()> onDecided = {}) {
  waiting->StopDeadline();
  if (Velmora::Platform::GameLoop::Current() == nullptr) return;
  // Nobody awaits the deadline; it acts only through the Waiting object or ends by its token.
  Velmora::Platform::Forget(
      DecideAfter(waiting, milliseconds, result, waiting->deadline.Token(), std::move(onDecided)));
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
  // A refused call returns before Dim and never reaches EndVideo, so it neither raises the dim
  // count nor unmutes the video that is running.
  if (videoPlaying_) {
    Velmora::Platform::Log::Warning("Video Ad (" + placement + ") Already Playing");
    co_return VideoReward{VideoRewardResult::AlreadyPlaying, std::monostate{}};
  }
  dimViewController_->Dim();
  videoPlaying_ = true;

  auto waiting = std::make_shared<Waiting>();
  waiting->placement = placement;
  // Another placement's events (a button's preload retry, say) belong to another caller.
  auto listen = [&waiting]<class Args>(ZephraMediationController::MediationEvent<Args>& event,
                                       VideoRewardResult result) {
    // Waiting owns these subscriptions, so a shared pointer captured in a handler would form a
    // cycle and keep both alive.
    std::weak_ptr<Waiting> weak = waiting;
    waiting->listening.Add(event.Subscribe([weak, result](const IMediationService&, const Args& args) {
      auto live = weak.lock();
      if (!live || args.PlacementId != live->placement) return;
      if (live->decision->TrySetResult(VideoReward{result, args})) live->listening.Dispose();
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
  waiting->listening.Add(mediation.didStop.Subscribe([this, weak = std::weak_ptr<Waiting>(waiting), stopped](
                                                         const IMediationService&,
                                                         const MediationEventArgs& args) {
    auto live = weak.lock();
    // Only the first stop opens a window; a repeated one would schedule a second timer.
    if (!live || args.PlacementId != live->placement || *stopped) return;
    *stopped = true;
    // The timer joins the listening, so a verdict arriving earlier disposes of it too. With a stop
    // at 10.0 s, a confirmation at 10.4 s gives Success; with no verdict, 11.0 s gives
    // FailToConfirmReward with the stop's arguments.
    live->listening.Add(scheduler_.Schedule(REWARD_CONFIRMATION_WINDOW_SECONDS, [weak, args] {
      auto waited = weak.lock();
      if (waited && waited->decision->TrySetResult(VideoReward{VideoRewardResult::FailToConfirmReward, args}))
        waited->listening.Dispose();
    }));
  }));
  // Once the video runs, the wait is for its verdict.
  std::weak_ptr<ZephraMediationController> adapter = zephraMediationManager_;
  std::weak_ptr<Waiting> weak = waiting;
  waiting->listening.Add(
      mediation.didStart.Subscribe([weak, adapter](const IMediationService&, const MediationEventArgs& args) {
        auto live = weak.lock();
        if (!live || args.PlacementId != live->placement) return;
        // This replaces the start deadline. A video that starts after 5 s is no longer cut off at
        // 30 s but at 125 s, counted from the request.
        StartDeadline(live, VideoTimeoutMilliseconds, VideoRewardResult::FailToConfirmReward,
                      [adapter, placement = live->placement] {
                        // The video may still be running when its time is up, so the service is
                        // told to end it. The listening is closed by then, so the resulting stop
                        // event no longer matters to this call.
                        if (auto running = adapter.lock()) running->StopAd(placement);
                      });
      }));
  // Both StopRewardVideoAd and Dispose cancel this token. The cancelled decision makes the
  // co_await below throw, which leads into the catch block and its cleanup.
  Velmora::Platform::Disposable cancellation = cancellationTokenSource_.Token().Register([weak] {
    if (auto live = weak.lock()) {
      live->listening.Dispose();
      live->decision->TrySetCanceled();
    }
  });

  VideoReward reward;
  try {
    // The deadline runs before StartAd because the service may answer inside that call. A result
    // set that early is kept by the decision and picked up by the co_await.
    StartDeadline(waiting, StartTimeoutMilliseconds, VideoRewardResult::FailToStart);
    mediation.StartAd(placement);
    reward = co_await waiting->decision->GetTask();
  } catch (...) {
    // A stopped or failed wait still gives the screen and the sound back; otherwise the dim
    // count stays one up and every later video leaves the screen dimmed.
    waiting->listening.Dispose();
    waiting->StopDeadline();
    EndVideo();
    throw;
  }
  // An event may have decided while the deadline was still pending, so it is ended here.
  waiting->StopDeadline();
  EndVideo();
  // Any decided result is logged, failures and timeouts included. A refused or cancelled call does
  // not get here.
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

// Counterpart of the SetMute(true) and Dim in StartRewardedVideoAdAsync. Each accepted start must
// reach it exactly once, because dims are counted.
void RewardedVideoController::EndVideo() {
  videoPlaying_ = false;
  audioManager_->SetMute(false);
  dimViewController_->Dismiss();
}

RewardedVideoController::~RewardedVideoController() { Dispose(); }

// Unlike StopRewardVideoAd, this leaves the cancelled source in place, so the controller is not
// meant to play again afterwards.
void RewardedVideoController::Dispose() { cancellationTokenSource_.Cancel(); }

}  // namespace Velmora::Mintwell
