/*
 * Checks that a coroutine waiting on a tween resumes when the tween ends, whether it runs out or
 * is killed, and that default tween settings hold their expected values. The fixture's runner is
 * stepped by explicit Update calls, so a test decides how much time passes. AwaitAndCount suspends
 * on the awaiter, and its counter shows during which call the continuation ran.
 */
#include <gtest/gtest.h>

#include "Platform/Tasks/Task.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Tweening/TweenAwaiter.h"
#include "UI/Tweening/TweenSettings.h"

using namespace Velmora;
using Platform::Ease;
using Platform::Task;
using Platform::Tween;
using Platform::TweenRunner;

namespace {

// Runs up to the co_await as soon as it is called, which the tests rely on when they read the
// counter without awaiting the task. Both parameters are references held across the suspension, so
// the tween and the counter must outlive it.
Task<void> AwaitAndCount(Tween& tween, int& resumed) {
  co_await Tweening::GetAwaiter(tween);
  ++resumed;
}

struct AwaitFixture : ::testing::Test {
  TweenRunner runner;
  float value = 0.0f;
  // The setter writes straight into the fixture's value, so a tween made here must not be updated
  // after the fixture is gone.
  Tween& Make(float duration) {
    return runner.To([this] { return value; }, [this](const float& v) { value = v; }, 1.0f, duration);
  }
};

TEST_F(AwaitFixture, ResumesWhenTheTweenRunsOutAfterItsCompletion) {
  bool completed = false;
  Tween& tween = Make(0.5f).OnComplete([&] { completed = true; });
  int resumed = 0;
  Task<void> task = AwaitAndCount(tween, resumed);
  runner.Update(0.25f, 0.25f);
  EXPECT_EQ(resumed, 0);
  // 0.25 + 0.3 = 0.55 s passes the 0.5 s duration, so this update completes the tween and resumes
  // the waiter.
  runner.Update(0.3f, 0.3f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(resumed, 1);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(AwaitFixture, AKillByIdentityResumesAtOnceWithoutCompleting) {
  bool completed = false;
  Tween& tween = Make(1.0f).SetId("7").OnComplete([&] { completed = true; });
  int resumed = 0;
  Task<void> task = AwaitAndCount(tween, resumed);
  // The continuation runs inside Kill, with no Update in between.
  EXPECT_EQ(runner.Kill("7"), 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(completed);
}

TEST_F(AwaitFixture, AZeroLengthTweenResumesAtTheNextUpdateNotSynchronously) {
  int resumed = 0;
  Task<void> task = AwaitAndCount(Make(0.0f), resumed);
  EXPECT_EQ(resumed, 0);
  runner.Update(0.0f, 0.0f);
  EXPECT_EQ(resumed, 1);
}

// Registrations share the tween's one kill callback (plain continuations here: a replaced
// coroutine would never resume).
TEST_F(AwaitFixture, OnlyTheLaterOfTwoRegistrationsResumesAndALaterKillCallbackReplacesIt) {
  Tween& tween = Make(0.1f);
  int first = 0;
  int second = 0;
  const Tweening::TweenAwaiter awaiter = Tweening::GetAwaiter(tween);
  EXPECT_FALSE(awaiter.IsCompleted());
  awaiter.OnCompleted([&] { ++first; });
  awaiter.UnsafeOnCompleted([&] { ++second; });
  runner.Update(0.2f, 0.2f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(awaiter.IsCompleted());

  Tween& other = Make(0.1f);
  int third = 0;
  bool killCallback = false;
  Tweening::GetAwaiter(other).OnCompleted([&] { ++third; });
  other.OnKill([&] { killCallback = true; });
  runner.Update(0.2f, 0.2f);
  EXPECT_TRUE(killCallback);
  EXPECT_EQ(third, 0);
}

TEST_F(AwaitFixture, AnAlreadyEndedTweenDoesNotSuspend) {
  Tween& tween = Make(1.0f);
  // Shared ownership keeps the reference valid after Kill, even if the runner lets go of the
  // tween.
  auto keep = tween.shared_from_this();
  tween.Kill();
  int resumed = 0;
  Task<void> task = AwaitAndCount(*keep, resumed);
  EXPECT_EQ(resumed, 1);
}

TEST(TweenSettingsTest, AnUnconfiguredObjectHoldsTheStandardValues) {
  const UI::TweenSettings s;
  EXPECT_FLOAT_EQ(s.DefaultPanelScaleDuration, 0.1f);
  EXPECT_EQ(s.DefaultPanelScaleEaseType, Ease::OutExpo);
  EXPECT_FLOAT_EQ(s.DefaultSlidingPanelsDuration, 0.4f);
  EXPECT_EQ(s.DefaultSlidingPanelsEaseType, Ease::OutExpo);
  EXPECT_FLOAT_EQ(s.DefaultFadeInOutDuration, 0.4f);
  EXPECT_EQ(s.DefaultFadeInOutEaseType, Ease::OutExpo);
  EXPECT_FLOAT_EQ(s.DefaultButtonPressDuration, 0.2f);
  EXPECT_FLOAT_EQ(s.DefaultButtonPressScale, 1.1f);
  EXPECT_EQ(s.DefaultButtonPressEaseType, Ease::OutExpo);
  EXPECT_FLOAT_EQ(s.DefaultButtonPunchDuration, 0.4f);
  EXPECT_FLOAT_EQ(s.DefaultButtonPunchScale, 0.02f);
  EXPECT_FLOAT_EQ(s.DefaultHighLightScaleDuration, 0.03f);
  EXPECT_FLOAT_EQ(s.TutorialFadeInDuration, 0.01f);
  EXPECT_FLOAT_EQ(s.TutorialFadeOutDuration, 0.01f);
}

}  // namespace
