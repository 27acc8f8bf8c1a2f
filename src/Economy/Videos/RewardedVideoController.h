#pragma once
// Plays one rewarded video at a time and turns the mediation's answer for that placement into
// a result, muting the sound and dimming the screen while the video runs; reports "ad_watched".
// A stop decides only when no reward confirmation follows it within a short window, since the
// network may send the two in either order.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "Economy/Managers/IAnalyticsEventLog.h"
#include "Economy/Videos/IAudioMute.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "Platform/Backend/IDimViewController.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Mintwell {

class RewardedVideoController {
 public:
  enum class VideoRewardResult {
    AlreadyPlaying = 0,
    Success = 1,
    FailToPreload = 2,
    FailToStart = 3,
    FailToConfirmReward = 4
  };
  // The arguments of the event that decided, or none.
  using EventArgs = std::variant<std::monostate, Velmora::Platform::MediationEventArgs,
                                 Velmora::Platform::MediationErrorEventArgs>;
  using VideoReward = std::pair<VideoRewardResult, EventArgs>;

  // How long a stop waits for the reward's confirmation, in game seconds.
  static constexpr double REWARD_CONFIRMATION_WINDOW_SECONDS = 1.0;

  // The scheduler runs the confirmation window and must outlive the controller.
  RewardedVideoController(std::shared_ptr<Velmora::Platform::IDimViewController> dimViewController,
                          std::shared_ptr<ZephraMediationController> zephraMediationManager,
                          std::shared_ptr<IAnalyticsEventLog> analyticsEventController,
                          std::shared_ptr<IAudioMute> audioManager, Velmora::Platform::IScheduler& scheduler);
  // A video still waiting ends cancelled.
  ~RewardedVideoController();
  RewardedVideoController(const RewardedVideoController&) = delete;
  RewardedVideoController& operator=(const RewardedVideoController&) = delete;

  // A service that answers a show request neither with the video's start nor with a verdict
  // within this much real time ends the call with FailToStart; a started video that brings no
  // verdict within the second time ends it with FailToConfirmReward (and is asked to stop). So
  // the dim layer and the sound always come back. The times run on the current game loop; with
  // no loop there is none.
  static constexpr int64_t StartTimeoutMilliseconds = 30'000;
  static constexpr int64_t VideoTimeoutMilliseconds = 120'000;

  // Only the events of this call's placement decide it.
  Velmora::Platform::Task<VideoReward> StartRewardedVideoAdAsync(std::string placementId);
  // Ends the waiting call as cancelled (no result, no "ad_watched"; the sound and the dim layer
  // come back) and asks the service to stop the video.
  void StopRewardVideoAd(std::string placementId);
  void Dispose();

  bool VideoPlaying() const { return videoPlaying_; }

 private:
  void EndVideo();

  std::shared_ptr<Velmora::Platform::IDimViewController> dimViewController_;
  std::shared_ptr<ZephraMediationController> zephraMediationManager_;
  std::shared_ptr<IAnalyticsEventLog> analyticsEventController_;
  std::shared_ptr<IAudioMute> audioManager_;
  Velmora::Platform::IScheduler& scheduler_;
  Velmora::Platform::CancellationTokenSource cancellationTokenSource_;
  bool videoPlaying_ = false;
};

}  // namespace Velmora::Mintwell
