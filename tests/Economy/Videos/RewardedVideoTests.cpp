/*
 * Plays rewarded videos against a scripted mediation service and checks that each one ends with
 * the right result and gives back the screen and the sound. A call dims the screen, mutes the
 * audio, preloads the placement if needed, asks for the show and then waits for a confirmed
 * reward, a failure, a stop or a deadline. Deliver hands out the service's answers, the manual
 * scheduler runs the confirmation window and the game loop runs the long deadlines. The last tests
 * cover the counted dim layer that the controller and dialogs share.
 */
#include <gtest/gtest.h>

#include "Economy/Videos/RewardedVideoController.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Reactive/ManualScheduler.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::AnalyticsParameters;
using Velmora::Platform::ScriptedAnswer;
using Result = RewardedVideoController::VideoRewardResult;

class RecordingAnalytics final : public IAnalyticsEventLog {
 public:
  // Keeps the event name with its ad_id. std::get throws if ad_id is not held as a string, so a
  // wrong parameter type fails the test too.
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.emplace_back(name, std::get<std::string>(parameters.At("ad_id")));
  }
  AnalyticsParameters GetAccumulatedSessionTime(AnalyticsParameters parameters) override {
    parameters.Set("accumulated_session_time", std::string("3"));
    return parameters;
  }
  std::vector<std::pair<std::string, std::string>> events;
};

class RecordingMute final : public IAudioMute {
 public:
  void SetMute(bool mute) override { muted = mute; }
  bool muted = false;
};

// The adapter over a scripted back-end client, signed in unless a test says otherwise.
class VideoTest : public ::testing::Test {
 protected:
  void SignIn() {
    client_->Start();
    client_->auth->Succeed();
  }
  // Brings a pending video to its end: first the scripted answers, then the full confirmation
  // window. The second step is needed where the service never confirms, because there the passing
  // of the window decides the result.
  RewardedVideoController::VideoReward Finish(
      Velmora::Platform::Task<RewardedVideoController::VideoReward>& task) {
    mediation().Deliver();
    scheduler_.AdvanceBy(RewardedVideoController::REWARD_CONFIRMATION_WINDOW_SECONDS);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  Velmora::Platform::ScriptedMediationService& mediation() { return *client_->mediation; }

  // The deadlines count real time on the loop.
  Velmora::Platform::GameLoop loop_;
  Velmora::Platform::LogCapture log_;
  std::shared_ptr<Velmora::Platform::ScriptedBackendClient> client_ =
      std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  std::shared_ptr<ZephraMediationController> adapter_ = std::make_shared<ZephraMediationController>(client_);
  std::shared_ptr<Velmora::Platform::CountingDimLayer> dim_ =
      std::make_shared<Velmora::Platform::CountingDimLayer>();
  std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<RecordingMute> mute_ = std::make_shared<RecordingMute>();
  Velmora::Platform::ManualScheduler scheduler_;
  // Declared after everything it is built from, so those objects exist before it and outlive it.
  RewardedVideoController videos_{dim_, adapter_, analytics_, mute_, scheduler_};
};

// Five requests made before sign-in become three: repeats collapse, the preloads come first in the
// order they were asked, and the show of FreeChest turns into a preload because nothing is loaded
// yet.
TEST_F(VideoTest, RequestsBeforeSignInAreReplayedPreloadsFirstEachOnce) {
  adapter_->StartAd("FreeChest");
  adapter_->PreloadAd("IdleIncomeX2");
  adapter_->PreloadAd("WatchAdBoost");
  adapter_->PreloadAd("IdleIncomeX2");
  adapter_->StartAd("FreeChest");
  client_->Start();
  // Starting the client is not enough; requests are held until the sign-in has an answer.
  EXPECT_TRUE(mediation().requests.empty());
  EXPECT_FALSE(adapter_->IsSDKInitialized());
  client_->auth->Fail();  // a failed sign-in does not keep the videos away
  EXPECT_TRUE(adapter_->IsSDKInitialized());
  EXPECT_EQ(mediation().requests,
            (std::vector<std::string>{"preload:IdleIncomeX2", "preload:WatchAdBoost", "preload:FreeChest"}));
  mediation().Deliver();
  EXPECT_EQ(mediation().requests.back(), "start:FreeChest") << "the show waited for its preload";
  EXPECT_TRUE(adapter_->IsPlacementAdReady("IdleIncomeX2"));
}

TEST_F(VideoTest, ReadyPlacementsFollowPreloadsStartsAndAvailability) {
  SignIn();
  adapter_->PreloadAd("FreeChest");
  mediation().Deliver();
  EXPECT_TRUE(adapter_->IsInGameAdReady("FreeChest"));
  adapter_->StartAd("FreeChest");
  EXPECT_EQ(mediation().requests.back(), "start:FreeChest");
  // Delivering the show uses up the loaded video, so the placement is no longer ready until
  // availability is reported again.
  mediation().Deliver();
  EXPECT_FALSE(adapter_->IsPlacementAdReady("FreeChest"));
  mediation().RaiseAvailability("FreeChest", true);
  EXPECT_TRUE(adapter_->IsPlacementAdReady("FreeChest"));
  mediation().RaiseAvailability("FreeChest", false);
  EXPECT_FALSE(adapter_->IsPlacementAdReady("FreeChest"));
}

TEST_F(VideoTest, AVideoNotYetLoadedIsPreloadedThenShownAndRewarded) {
  SignIn();
  auto task = videos_.StartRewardedVideoAdAsync("IdleIncomeX2");
  EXPECT_TRUE(mute_->muted);
  EXPECT_TRUE(dim_->shown);
  // 20001 is the order of a single dim; each nested one adds 2, as the dim layer tests below show.
  EXPECT_EQ(dim_->sortingOrder, 20001);
  const auto [result, args] = Finish(task);
  EXPECT_EQ(result, Result::Success);
  EXPECT_EQ(std::get<Velmora::Platform::MediationEventArgs>(args).PlacementId, "IdleIncomeX2");
  EXPECT_EQ(mediation().requests, (std::vector<std::string>{"preload:IdleIncomeX2", "start:IdleIncomeX2"}));
  EXPECT_FALSE(mute_->muted);
  EXPECT_FALSE(dim_->shown);
  EXPECT_FALSE(videos_.VideoPlaying());
  EXPECT_EQ(analytics_->events,
            (std::vector<std::pair<std::string, std::string>>{{"ad_watched", "IdleIncomeX2"}}));
}

// Each script gives the answers to the preload, the show and the confirmation in that order. The
// first one that is not a success decides the result, and a confirmation that stays silent counts
// the same as a refused one.
TEST_F(VideoTest, EveryWayAVideoCanFailIsAResult) {
  struct Case {
    Velmora::Platform::PlacementScript script;
    Result expected;
  } cases[] = {
      {{ScriptedAnswer::Failure, ScriptedAnswer::Success, ScriptedAnswer::Success}, Result::FailToPreload},
      {{ScriptedAnswer::Success, ScriptedAnswer::Failure, ScriptedAnswer::Success}, Result::FailToStart},
      {{ScriptedAnswer::Success, ScriptedAnswer::Success, ScriptedAnswer::Failure},
       Result::FailToConfirmReward},
      {{ScriptedAnswer::Success, ScriptedAnswer::Success, ScriptedAnswer::Silence},
       Result::FailToConfirmReward},
  };
  SignIn();
  for (const Case& c : cases) {
    mediation().scripts["SpeedUpBarrier"] = c.script;
    // All the cases share one placement, so the adapter's cache is cleared to keep an earlier case
    // from deciding a later one.
    adapter_->DebugClearCache();
    auto task = videos_.StartRewardedVideoAdAsync("SpeedUpBarrier");
    EXPECT_EQ(Finish(task).first, c.expected);
    EXPECT_FALSE(dim_->shown);
    EXPECT_FALSE(mute_->muted);
  }
  // Each finished video logs one event, failures included, so four cases make four events.
  EXPECT_EQ(analytics_->events.size(), 4u);
}

TEST_F(VideoTest, AnEmptyPlacementPlaysTheDefaultVideo) {
  SignIn();
  auto task = videos_.StartRewardedVideoAdAsync("");
  EXPECT_EQ(Finish(task).first, Result::Success);
  EXPECT_EQ(analytics_->events.at(0).second, "DefaultRewardedVideo");
}

TEST_F(VideoTest, ASecondVideoWhileOneWaitsIsRefusedAtOnce) {
  SignIn();
  // A silent show keeps the first video waiting, so the second call meets one in progress.
  mediation().scripts["FreeChest"].start = ScriptedAnswer::Silence;
  auto first = videos_.StartRewardedVideoAdAsync("FreeChest");
  mediation().Deliver();
  auto second = videos_.StartRewardedVideoAdAsync("WatchAdBoost");
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result().first, Result::AlreadyPlaying);
  EXPECT_TRUE(log_.Contains("Video Ad (WatchAdBoost) Already Playing"));
  // The refused call must not dim again. A second dim would have no matching dismissal and would
  // leave the screen dark.
  EXPECT_EQ(dim_->counter, 1);
  EXPECT_TRUE(analytics_->events.empty());
  EXPECT_FALSE(first.IsCompleted()) << "an unanswered show keeps waiting";
}

// A service that stays silent cannot keep the screen dimmed: no answer to the show request in
// time ends the call with FailToStart; a started video without a verdict in time ends it with
// FailToConfirmReward and is asked to stop.
TEST_F(VideoTest, NoAnswerInTimeEndsTheVideoAndGivesTheScreenBack) {
  struct Case {
    const char* name;
    bool started;
    int64_t deadline;
    Result expected;
  } cases[] = {
      {"no start", false, RewardedVideoController::StartTimeoutMilliseconds, Result::FailToStart},
      {"no verdict", true, RewardedVideoController::VideoTimeoutMilliseconds, Result::FailToConfirmReward},
  };
  SignIn();
  Velmora::Platform::HeadlessDriver driver(loop_);
  mediation().scripts["FreeChest"].start = ScriptedAnswer::Silence;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    adapter_->DebugClearCache();
    auto task = videos_.StartRewardedVideoAdAsync("FreeChest");
    // Answers the preload, after which the show request goes out and stays unanswered.
    mediation().Deliver();
    if (c.started) {
      // Raised by hand because the script is silent. It moves the wait from the start deadline to
      // the longer wait for a verdict.
      mediation().DidStart.Invoke(mediation(), Velmora::Platform::MediationEventArgs("FreeChest", nullptr));
    }
    // Stops one second short of the deadline, and the two frames below go one second past it. A
    // deadline of 10,000 ms, for example, would give 9 frames and then 11 in all.
    driver.RunFrames(static_cast<int>(c.deadline / 1000) - 1, 1.0);
    EXPECT_FALSE(task.IsCompleted()) << "waits out the whole time";
    EXPECT_TRUE(dim_->shown);
    driver.RunFrames(2, 1.0);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().first, c.expected);
    EXPECT_FALSE(dim_->shown);
    EXPECT_FALSE(mute_->muted);
    EXPECT_FALSE(videos_.VideoPlaying());
    // A stop is sent for a video that had started. With no start reported, the last request is
    // still the show.
    EXPECT_EQ(mediation().requests.back() == "stop:FreeChest", c.started);
    mediation().RaiseStopped("FreeChest");  // a late answer reaches nobody
  }
  EXPECT_TRUE(log_.Contains("Video Ad (FreeChest) had no answer within"));
  // One event per case; the late stops raised above added none.
  EXPECT_EQ(analytics_->events.size(), 2u);
}

// The game's stand-in answers a video before the call returns.
TEST_F(VideoTest, AStandInThatAnswersAtOnceEndsTheVideoAtOnce) {
  mediation().answerAtOnce = true;
  SignIn();
  auto task = videos_.StartRewardedVideoAdAsync("WatchAdBoost");
  // No Deliver and no scheduler step comes before this, so the whole chain of preload, show and
  // reward ran inside the call. The controller must therefore be ready for answers before it sends
  // a request.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().first, Result::Success);
  EXPECT_FALSE(dim_->shown);
  EXPECT_EQ(mediation().requests, (std::vector<std::string>{"preload:WatchAdBoost", "start:WatchAdBoost"}));
}

TEST_F(VideoTest, OnlyTheCurrentPlacementsEventsDecide) {
  SignIn();
  auto task = videos_.StartRewardedVideoAdAsync("FreeChest");
  // FreeChest is still waiting for its own preload here, so a controller that ignored the
  // placement id would end with FailToPreload.
  mediation().RaisePreloadFailed("WatchAdBoost");  // another screen's retry failing
  mediation().RaiseStopped("AdBoostMap");
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(Finish(task).first, Result::Success);
}

// The network may report the stop before the reward's confirmation; the player keeps the reward
// when it comes within the window, and a stop alone decides only once the window has passed.
TEST_F(VideoTest, AStopWaitsTheWindowForTheConfirmation) {
  SignIn();
  mediation().scripts["FreeChest"].start = ScriptedAnswer::Silence;
  const double window = RewardedVideoController::REWARD_CONFIRMATION_WINDOW_SECONDS;

  auto confirmedLate = videos_.StartRewardedVideoAdAsync("FreeChest");
  mediation().Deliver();
  mediation().RaiseStopped("FreeChest");
  // Half the window has passed since the stop, so the confirmation below still counts.
  scheduler_.AdvanceBy(window / 2);
  EXPECT_FALSE(confirmedLate.IsCompleted());
  mediation().DidConfirmReward.Invoke(mediation(),
                                      Velmora::Platform::MediationEventArgs("FreeChest", nullptr));
  ASSERT_TRUE(confirmedLate.IsCompleted());
  EXPECT_EQ(confirmedLate.Result().first, Result::Success);

  adapter_->DebugClearCache();
  auto stoppedOnly = videos_.StartRewardedVideoAdAsync("FreeChest");
  mediation().Deliver();
  mediation().RaiseStopped("FreeChest");
  mediation().RaiseStopped("FreeChest");  // a second stop does not restart the window
  // 0.9 of the window leaves the result open; another 0.2 makes 1.1 windows, and the stop then
  // decides.
  scheduler_.AdvanceBy(window * 0.9);
  EXPECT_FALSE(stoppedOnly.IsCompleted());
  scheduler_.AdvanceBy(window * 0.2);
  ASSERT_TRUE(stoppedOnly.IsCompleted());
  EXPECT_EQ(stoppedOnly.Result().first, Result::FailToConfirmReward);
  EXPECT_FALSE(dim_->shown);
  // No window timer may stay behind after the result, or it could reach into a later video.
  EXPECT_EQ(scheduler_.PendingCount(), 0);
}

TEST_F(VideoTest, StoppingEndsTheWaitAsCancelledWithoutAResult) {
  SignIn();
  mediation().scripts["FreeChest"].start = ScriptedAnswer::Silence;
  auto task = videos_.StartRewardedVideoAdAsync("FreeChest");
  mediation().Deliver();
  // Stopping is not a result: the task is cancelled, nothing is logged, and the service is asked
  // to stop. The screen and the sound are given back all the same.
  videos_.StopRewardVideoAd("FreeChest");
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(videos_.VideoPlaying());
  EXPECT_EQ(mediation().requests.back(), "stop:FreeChest");
  EXPECT_TRUE(analytics_->events.empty());
  EXPECT_FALSE(mute_->muted);
  EXPECT_FALSE(dim_->shown);
  EXPECT_EQ(dim_->counter, 0);
  mediation().RaiseStopped("FreeChest");  // a late stop reaches nobody

  // Without scripts the service answers with success, so the next video can run to its end.
  mediation().scripts.clear();
  auto next = videos_.StartRewardedVideoAdAsync("FreeChest");
  EXPECT_EQ(Finish(next).first, Result::Success) << "a new wait works after a stop";
  EXPECT_FALSE(dim_->shown);
}

// A mediation whose show request throws, as a native call can.
class ThrowingMediation final : public Velmora::Platform::IMediationService {
 public:
  // Answers inside the request itself, so the controller goes straight on to StartEvent, and the
  // exception rises within the original call.
  void PreloadEvent(const std::string& placementId, const OptData&) override {
    DidPreload.Invoke(*this, MediationEventArgs(placementId, nullptr));
  }
  void StartEvent(const std::string&, const OptData&) override {
    throw Velmora::Platform::IOException("bridge gone");
  }
  void StopEvent(const std::string&) override {}
  void SuppressEvents(bool) override {}
  void messageDispatch(const std::string&, const std::vector<std::string>&) override {}
  using MediationEventArgs = Velmora::Platform::MediationEventArgs;
};

class ThrowingClient final : public Velmora::Platform::IBackendClient {
 public:
  // Offers just the two services used here and returns null for other names.
  std::shared_ptr<Velmora::Platform::IBackendService> getService(const std::string& name) override {
    if (name == "auth") return auth;
    return name == "mediation" ? mediation : nullptr;
  }
  std::shared_ptr<Velmora::Platform::ScriptedAuthService> auth =
      std::make_shared<Velmora::Platform::ScriptedAuthService>();
  std::shared_ptr<ThrowingMediation> mediation = std::make_shared<ThrowingMediation>();
};

TEST(RewardedVideoFailureTest, AShowRequestThatThrowsDoesNotBlockLaterVideos) {
  auto client = std::make_shared<ThrowingClient>();
  auto adapter = std::make_shared<ZephraMediationController>(client);
  // This client has no start of its own, so the test raises the initialized event itself before
  // the sign-in succeeds.
  client->OnSDKInitialized.Invoke();
  client->auth->Succeed();
  auto dim = std::make_shared<Velmora::Platform::CountingDimLayer>();
  auto mute = std::make_shared<RecordingMute>();
  auto analytics = std::make_shared<RecordingAnalytics>();
  Velmora::Platform::ManualScheduler scheduler;
  RewardedVideoController videos{dim, adapter, analytics, mute, scheduler};

  // The second attempt is the real check: if the first had left the playing state set, the task
  // would complete with AlreadyPlaying instead of faulting.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto task = videos.StartRewardedVideoAdAsync("FreeChest");
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted()) << "attempt " << attempt << " is not refused as already playing";
    // The exception from the show request is stored in the task and is thrown again when the
    // result is read.
    EXPECT_THROW(task.Result(), Velmora::Platform::IOException);
    EXPECT_FALSE(videos.VideoPlaying());
    EXPECT_FALSE(dim->shown);
    EXPECT_FALSE(mute->muted);
  }
  EXPECT_TRUE(analytics->events.empty());
}

TEST(CountingDimLayerTest, NestedDimsStackTheirSortingOrder) {
  Velmora::Platform::CountingDimLayer dim;
  dim.Dim();
  dim.Dim();
  EXPECT_EQ(dim.sortingOrder, 20003);
  dim.Dismiss();
  EXPECT_TRUE(dim.shown);
  EXPECT_EQ(dim.sortingOrder, 20001);
  dim.Dismiss();
  // One dismissal more than there were dims. The counter stays at 0 and does not go negative, so a
  // later dim would still show.
  dim.Dismiss();
  EXPECT_FALSE(dim.shown);
  EXPECT_EQ(dim.counter, 0);
}

// Each open dialog keeps its own order and the dim stays just under the top one, also when
// another flow dims over them or a lower dialog closes first.
TEST(CountingDimLayerTest, DialogsTakeTheirOwnOrdersWithTheDimJustUnderTheTop) {
  Velmora::Platform::CountingDimLayer dim;
  // The first dialog gets 20002, which leaves 20001 free for the dim below it. The second pair
  // takes 20004 and 20003 in the same way.
  const int a = dim.OpenDialog();
  dim.Dim();
  const int b = dim.OpenDialog();
  dim.Dim();
  EXPECT_EQ(a, 20002);
  EXPECT_EQ(b, 20004);
  EXPECT_EQ(dim.sortingOrder, 20003);
  // A dim without a dialog of its own must not rise above the top dialog at 20004, so the order
  // stays at 20003.
  dim.Dim();  // another flow
  EXPECT_EQ(dim.sortingOrder, 20003);
  dim.Dismiss();
  // Closes the lower dialog first, which leaves b open at 20004.
  dim.CloseDialog(a);
  dim.Dismiss();
  // The new order follows the highest open dialog, 20004 + 2 = 20006. Counting the open dialogs
  // instead would give 20004 again and clash with b.
  const int c = dim.OpenDialog();
  dim.Dim();
  EXPECT_EQ(c, 20006);
  EXPECT_EQ(dim.sortingOrder, 20005);
  // With c gone, b is on top again and the dim falls back to 20003.
  dim.CloseDialog(c);
  dim.Dismiss();
  EXPECT_EQ(dim.sortingOrder, 20003);
  dim.CloseDialog(b);
  dim.Dismiss();
  EXPECT_FALSE(dim.shown);
  EXPECT_TRUE(dim.openDialogs.empty());
}

}  // namespace
}  // namespace Velmora::Mintwell
