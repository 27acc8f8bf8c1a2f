// Rewarded videos as the game plays them (the controller over the adapter over the client), with
// the native side's stand-in answering each way a video can go.
#include <gtest/gtest.h>

#include "ZephraFixture.h"

namespace Velmora::Zephra::Testing {
namespace {

using Result = Mintwell::RewardedVideoController::VideoRewardResult;
using Platform::VideoAdOutcome;

// The flow tests use this one placement throughout. Message() writes it into the scripted native
// texts and Watch() asks the controller for it, so the two have to agree for an answer to reach
// the waiting request.
constexpr const char* Placement = "WatchAdBoost";

std::string Message(const std::string& method, const std::string& rest = "{}") {
  return "mediation://" + method + "#" + Placement + "|" + rest;
}

// A screen that shows nothing and ends each video as the test says.
class ScriptedScreen final : public Platform::IVideoAdScreen {
 public:
  // Only notes the request and keeps the callback. Nothing is reported from here, so the video
  // stays open until the test calls End().
  void Play(const std::string& placementId, double seconds,
            std::function<void(VideoAdOutcome)> finished) override {
    played.emplace_back(placementId, seconds);
    finished_ = std::move(finished);
  }
  // Drops the callback without calling it: a stopped video reports no outcome.
  void Stop() override { finished_ = nullptr; }
  bool Playing() const override { return finished_ != nullptr; }
  // Needs a video that is playing, because calling an empty std::function throws
  // std::bad_function_call.
  void End(VideoAdOutcome outcome) {
    // The callback is taken out before it runs, so Playing() is already false inside it, and a new
    // Play() made from within it keeps its own callback.
    auto finished = std::exchange(finished_, nullptr);
    finished(outcome);
  }
  std::vector<std::pair<std::string, double>> played;

 private:
  std::function<void(VideoAdOutcome)> finished_;
};

struct FlowCase {
  const char* name;
  // Runs after SetUp() and before the video is asked for, so it changes only the answers to the
  // calls the video makes, not those of the start.
  std::function<void(NativeClientStandIn&)> script;
  Result expected;
};

class AdFlowTest : public ZephraFixture, public ::testing::WithParamInterface<FlowCase> {
 protected:
  void SetUp() override {
    // The videos last one second, so the three seconds that the parameterised test plays leave
    // room for the preload, the video and the messages after it.
    native_->videoSeconds = 1.0;
    MakeVideos();
    StartIntegration();
    Play(0.1);
    // A fatal failure in SetUp() keeps the test body from running, so no flow is judged on an
    // adapter that never became ready.
    ASSERT_TRUE(adapter_->IsSDKInitialized());
  }
  // Asks for one video and plays `seconds` of game time, which must cover the whole flow. A task
  // still open by then is recorded as a failure and gives a default reward, so Result() is not
  // read from an unfinished task.
  Mintwell::RewardedVideoController::VideoReward Watch(double seconds) {
    auto task = videos_->StartRewardedVideoAdAsync(Placement);
    Play(seconds);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(dim_->shown) << "the dim is lifted whatever the outcome";
    return task.IsCompleted() ? task.Result() : Mintwell::RewardedVideoController::VideoReward{};
  }
};

TEST_P(AdFlowTest, EndsAsTheNativeSideAnswers) {
  GetParam().script(*native_);
  EXPECT_EQ(Watch(3).first, GetParam().expected);
  // The event is expected exactly once for every case, including those where the video never
  // starts or never preloads.
  EXPECT_EQ(analytics_->events, std::vector<std::string>{"ad_watched"});
}

INSTANTIATE_TEST_SUITE_P(
    Flows, AdFlowTest,
    ::testing::Values(
        FlowCase{"Watched", [](NativeClientStandIn&) {}, Result::Success},
        FlowCase{"Skipped", [](NativeClientStandIn& n) { n.headlessOutcome = VideoAdOutcome::Skipped; },
                 Result::FailToConfirmReward},
        FlowCase{"StopBeforeConfirm",
                 [](NativeClientStandIn& n) {
                   // The stop comes before the confirmation and the result is still Success, so a
                   // didStop alone must not settle the task as unrewarded while a confirmation can
                   // still arrive.
                   n.Script(
                       "mediation.startEvent",
                       NativeAnswer::Send({Message("didStart"), Message("didStop"),
                                           Message("didConfirmReward", R"({}|[{"type":"video","qty":1}])")},
                                          0.5));
                 },
                 Result::Success},
        FlowCase{
            "StopAlone",
            [](NativeClientStandIn& n) {
              // No confirmation follows this stop. The task must nevertheless finish within the
              // three seconds Watch() plays, so the wait for a late confirmation has to end by
              // itself.
              n.Script("mediation.startEvent", NativeAnswer::Send({Message("didStart"), Message("didStop")}));
            },
            Result::FailToConfirmReward},
        FlowCase{"RewardRefused",
                 [](NativeClientStandIn& n) {
                   n.Script("mediation.startEvent",
                            NativeAnswer::Send(
                                {Message("didStart"), Message("didFailReward", "500|9|nil|refused")}));
                 },
                 Result::FailToConfirmReward},
        FlowCase{"FailToStart",
                 [](NativeClientStandIn& n) {
                   n.Script("mediation.startEvent", NativeAnswer::Fail(500, 2, "nil", "no video", 0.2));
                 },
                 Result::FailToStart},
        FlowCase{"NoFill",
                 [](NativeClientStandIn& n) {
                   // The failure comes one step earlier than in FailToStart: the preload itself is
                   // refused, and the result has to tell the two apart.
                   n.Script("mediation.preloadEvent", NativeAnswer::Fail(204, 3, "ref-9", "no fill", 0.2));
                 },
                 Result::FailToPreload}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives plain TEST_F cases the same start as the flow tests. They have no parameter, so GetParam()
// must not be called in them.
class AdFlowDetailTest : public AdFlowTest {};

TEST_F(AdFlowDetailTest, AWatchedVideoCarriesItsRewardsAndAFailureItsReasons) {
  const auto [result, args] = Watch(3);
  // The second half of the pair is a variant whose alternative depends on the result. The fatal
  // check comes first because std::get on the wrong alternative throws.
  ASSERT_EQ(result, Result::Success);
  EXPECT_EQ(std::get<Platform::MediationEventArgs>(args).Rewards,
            (std::vector<Platform::RewardItem>{{"video", 1}}));

  // Scripted only after the first video has succeeded, so the refusal meets the preload of the
  // second one. Its four values must come back unchanged in the error arguments below.
  native_->Script("mediation.preloadEvent", NativeAnswer::Fail(204, 3, "ref-9", "no fill"));
  const auto [failed, reason] = Watch(1);
  ASSERT_EQ(failed, Result::FailToPreload);
  const auto& error = std::get<Platform::MediationErrorEventArgs>(reason);
  EXPECT_EQ(error.Status, 204);
  EXPECT_EQ(error.ErrorCode, 3);
  EXPECT_EQ(error.RefId, "ref-9");
  EXPECT_EQ(error.Msg, "no fill");
}

TEST_F(AdFlowDetailTest, TheScreenDecidesHowTheVideoEnds) {
  auto screen = std::make_shared<ScriptedScreen>();
  // From here the screen ends the video, not the clock: five seconds are played below for a
  // one-second video and the task is still open.
  native_->SetVideoScreen(screen);
  for (const auto& [outcome, expected] : {std::pair{VideoAdOutcome::Watched, Result::Success},
                                          std::pair{VideoAdOutcome::Skipped, Result::FailToConfirmReward}}) {
    auto task = videos_->StartRewardedVideoAdAsync(Placement);
    Play(5);
    ASSERT_TRUE(screen->Playing()) << "the video waits for the player";
    EXPECT_FALSE(task.IsCompleted());
    screen->End(outcome);
    Play(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().first, expected);
  }
  // Both requests reached the screen with the length set in SetUp(), one entry per video, so
  // neither was played twice.
  EXPECT_EQ(screen->played,
            (std::vector<std::pair<std::string, double>>{{Placement, 1.0}, {Placement, 1.0}}));
}

TEST_F(AdFlowDetailTest, AvailabilityFollowsTheNativeSide) {
  Play(0.1);
  EXPECT_FALSE(adapter_->IsPlacementAdReady("FreeChest"));
  // The change is read only after a frame has been played, as for every other native message in
  // this test.
  native_->ChangeAvailability("FreeChest", true);
  Play(Frame);
  EXPECT_TRUE(adapter_->IsPlacementAdReady("FreeChest"));
  native_->ChangeAvailability("FreeChest", false);
  Play(Frame);
  EXPECT_FALSE(adapter_->IsPlacementAdReady("FreeChest"));
  // The placement was just reported unavailable, so being ready afterwards can only come from this
  // preload.
  adapter_->PreloadAd("FreeChest");
  Play(Frame * 2);
  EXPECT_TRUE(adapter_->IsPlacementAdReady("FreeChest"));
  // Sent while the placement is ready, so the turn to not ready shows that the message was read
  // and its "true" taken as unavailable, rather than the message being ignored.
  native_->Send("mediation://didChangeAvailability#FreeChest|{}|true");
  Play(Frame);
  EXPECT_FALSE(adapter_->IsPlacementAdReady("FreeChest")) << "only \"1\" means available";
}

}  // namespace
}  // namespace Velmora::Zephra::Testing
