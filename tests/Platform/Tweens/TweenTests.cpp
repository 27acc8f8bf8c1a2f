/*
 * Drives TweenRunner by hand and checks the life of a tween: delay, start, loops, completion and
 * kill, then sequences, punches and rotations. The fixture tweens one float through a getter and a
 * setter, while callbacks write to a journal so that their order and number can be compared.
 * Nothing moves between updates, so each expected value follows from the summed steps. References
 * to tweens stay usable only while the runner keeps them, which it stops doing after they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Tweens/TweenRunner.h"

using namespace Velmora::Platform;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Linear easing makes the value proportional to time, so expected values can be worked out in
  // the head. The start value isn't passed in; the tween reads it through the getter.
  Tweener<float>& Linear(float end, float duration) {
    auto& t = runner_.To([this] { return value_; }, [this](const float& v) { value_ = v; }, end, duration);
    t.SetEase(Ease::Linear);
    return t;
  }
  void Step(float seconds, int frames = 1) {
    // Scaled and unscaled time advance together here; a test that needs them to differ calls
    // Update itself.
    for (int i = 0; i < frames; ++i) runner_.Update(seconds, seconds);
  }

  TweenRunner runner_;
  float value_ = 0.0f;
  std::vector<std::string> journal_;
};

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float at;
  float expected;
  bool complete;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from TweenTest.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAndCompletionAtATime) {
  const LoopCase& c = GetParam();
  Linear(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([this] { journal_.push_back("complete"); });
  // Eight steps whatever the time, so a whole loop can pass in one of them.
  Step(c.at / 8.0f, 8);
  EXPECT_NEAR(value_, c.expected, 1e-3f);
  // The steps go on after some tweens have finished, so a size of 1 also shows that completion
  // isn't reported again.
  EXPECT_EQ(journal_.size(), c.complete ? 1u : 0u);
}

// A loop count of -1 never ends. Yoyo runs odd loops backwards, counting from 0: at 1.25 s it is a
// quarter of the way back, 10 - 2.5 = 7.5, and at 3.5 s it is halfway back at 5. After two yoyo
// loops the final value is the start, not the end.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"OnceHalfway", 1, LoopType::Restart, 0.5f, 5.0f, false},
                      LoopCase{"OncePastTheEnd", 1, LoopType::Restart, 1.5f, 10.0f, true},
                      LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 1.25f, 2.5f, false},
                      LoopCase{"RestartDone", 2, LoopType::Restart, 2.0f, 10.0f, true},
                      LoopCase{"YoyoOnTheWayBack", 2, LoopType::Yoyo, 1.25f, 7.5f, false},
                      LoopCase{"YoyoDoneIsBackAtTheStart", 2, LoopType::Yoyo, 2.5f, 0.0f, true},
                      LoopCase{"EndlessRestartNeverCompletes", -1, LoopType::Restart, 7.25f, 2.5f, false},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 3.5f, 5.0f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenPlayBegins) {
  auto& t = Linear(10.0f, 1.0f);
  t.SetDelay(0.5f);
  value_ = 4.0f;  // changed after the tween was made, before it plays
  Step(0.25f);
  EXPECT_EQ(value_, 4.0f);
  // The delay uses up only the first 0.25 s of this step; the rest must carry over into play, or
  // the value would still be 4.
  Step(0.5f);  // 0.25 s into play
  EXPECT_NEAR(value_, 4.0f + 6.0f * 0.25f, 1e-4f);
  EXPECT_EQ(t.StartValue(), 4.0f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
  value_ = 3.0f;
  Linear(2.0f, 1.0f).SetRelative();
  Step(1.0f);
  EXPECT_EQ(value_, 5.0f);
}

TEST_F(TweenTest, CompletionThenKillRunOnceEachAndEndTheAwaiter) {
  auto& t = Linear(1.0f, 1.0f);
  t.OnComplete([this] { journal_.push_back("complete"); }).OnKill([this] { journal_.push_back("kill"); });
  // The task is taken while the tween is alive, because t may not be used once the runner has
  // dropped it.
  Task<void> ended = t.AwaitKill();
  // The tween ends in the second step; the third shows that neither callback runs twice.
  Step(0.6f, 3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_TRUE(ended.IsCompleted());
  EXPECT_EQ(runner_.ActiveCount(), 0);
}

struct KillCase {
  const char* name;
  bool complete;
  float expected;
  std::vector<std::string> calls;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillingByIdStopsOnlyThoseTweens) {
  const KillCase& c = GetParam();
  Linear(10.0f, 1.0f).SetId("panel").OnComplete([this] { journal_.push_back("complete"); }).OnKill([this] {
    journal_.push_back("kill");
  });
  float other = 0.0f;
  runner_.To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f).SetId("other");
  Step(0.5f);
  // Returns the number of tweens killed. With completion the value jumps to the end and OnComplete
  // runs before OnKill; without it the value stays at 5.
  EXPECT_EQ(runner_.Kill("panel", c.complete), 1);
  EXPECT_FALSE(runner_.IsTweening("panel"));
  EXPECT_TRUE(runner_.IsTweening("other"));
  // A tween still running would move on to 7.5 here.
  Step(0.25f);
  EXPECT_NEAR(value_, c.expected, 1e-4f);
  EXPECT_EQ(journal_, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Kills, TweenKillTest,
                         ::testing::Values(KillCase{"WhereItStands", false, 5.0f, {"kill"}},
                                           KillCase{"WithCompletion", true, 10.0f, {"complete", "kill"}}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float unscaled = 0.0f;
  Linear(1.0f, 1.0f);
  runner_.To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime();
  runner_.Update(0.0f, 0.5f);  // game paused by a zero time scale
  EXPECT_EQ(value_, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, EndlessTweensCompleteAtTheEndOfTheirLoop) {
  auto& t = Linear(10.0f, 1.0f);
  t.SetLoops(-1);
  Step(0.5f, 5);  // 2.5 s: a third of the way into loop 3
  // 2.5 s is two whole loops and half of the third. Completing an endless tween finishes the loop
  // it is in, which makes three completed loops and the end value 10.
  t.Complete();
  EXPECT_EQ(value_, 10.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(t.CompletedLoops(), 3);
}

TEST_F(TweenTest, TweensMadeByACallbackStartNextFrame) {
  // The callback adds a tween while the runner is in the middle of an update, so the runner has to
  // cope with its list growing there.
  Linear(1.0f, 0.1f).OnComplete([this] { Linear(5.0f, 1.0f); });
  Step(0.2f);
  // The new tween gets none of the 0.1 s left over from this step, otherwise the value would
  // already be above 1. The next 0.5 s take it halfway from 1 to 5.
  EXPECT_EQ(value_, 1.0f);
  Step(0.5f);
  EXPECT_NEAR(value_, 3.0f, 1e-4f);
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallbacksOnOneTimeline) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  auto make = [&](float& target, float end, float duration) -> Tween& {
    return runner_.To([&] { return target; }, [&](const float& v) { target = v; }, end, duration)
        .SetEase(Ease::Linear);
  };
  Sequence& s = runner_.CreateSequence();
  // Join starts with the previously appended tween, while Append starts at the end of everything
  // placed so far, so the callback waits for b rather than a. InsertCallback takes an absolute
  // time: although added last, it fires first and doesn't lengthen the sequence.
  s.Append(make(a, 1.0f, 1.0f))                                   // 0 to 1
      .Join(make(b, 1.0f, 2.0f))                                  // 0 to 2
      .AppendCallback([this] { journal_.push_back("after b"); })  // at 2
      .AppendInterval(0.5f)                                       // 2 to 2.5
      .Append(make(c, 1.0f, 1.0f))                                // 2.5 to 3.5
      .InsertCallback(0.75f, [this] { journal_.push_back("at 0.75"); })
      .OnComplete([this] { journal_.push_back("done"); });
  EXPECT_EQ(runner_.ActiveCount(), 1);  // the children belong to the sequence
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
  Step(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_NEAR(b, 0.25f, 1e-4f);
  // These steps jump over 0.75 and land exactly on 2.0. A callback must fire when its time is
  // passed as well as when it is hit.
  Step(0.5f, 3);  // 2.0
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"at 0.75", "after b"}));
  Step(0.5f, 2);  // 3.0
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  Step(0.5f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"at 0.75", "after b", "done"}));
}

TEST_F(TweenTest, ARestartingSequenceReplaysItsCallbacksAndKillingItEndsItsChildren) {
  int calls = 0;
  Sequence& s = runner_.CreateSequence();
  auto& child = Linear(1.0f, 1.0f);
  bool childKilled = false;
  child.OnKill([&] { childKilled = true; });
  s.Append(child).InsertCallback(0.0f, [&] { ++calls; }).SetLoops(3);
  // Three loops begin within 2.5 s, at 0, 1 and 2, and the callback at time 0 runs for each. The
  // child has to go back to its first start value of 0 on every loop, or it would stay at 1.
  Step(0.5f, 5);  // 2.5 s: into the third loop
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(value_, 0.5f, 1e-4f);
  s.Kill();
  EXPECT_TRUE(childKilled);
  // A killed sequence can't be nested; being refused is better than a child that never plays.
  EXPECT_THROW(runner_.CreateSequence().Append(s), InvalidOperationException);
}

TEST_F(TweenTest, AZeroDurationStepInASequenceSetsAtOnce) {
  Sequence& s = runner_.CreateSequence();
  value_ = 0.4f;
  s.Append(Linear(1.0f, 0.0f)).Append(Linear(2.0f, 1.0f));
  // Even an update of zero seconds must run the zero-length step. The next tween then starts from
  // 1 and has had no time to move.
  Step(0.0f);
  EXPECT_EQ(value_, 1.0f);
}

TEST_F(TweenTest, APunchSwingsAndComesBackToTheStart) {
  glm::vec3 scale(1.0f);
  float largest = 0.0f;
  float smallest = 1.0f;
  runner_.Punch([&] { return scale; }, [&](const glm::vec3& v) { scale = v; }, glm::vec3(0.02f), 0.4f, 10,
                1.0f);
  for (int i = 0; i < 40; ++i) {
    Step(0.01f);
    largest = std::max(largest, scale.x);
    smallest = std::min(smallest, scale.x);
  }
  // The swings die out over the 0.4 s, so the scale returns to the start and no offset is left
  // behind.
  EXPECT_NEAR(scale.x, 1.0f, 1e-6f);
  EXPECT_GT(largest, 1.015f);
  // The punch vector limits the swing: 1 + 0.02 is never exceeded, while the lower bound above
  // shows that the first peak nearly reaches it.
  EXPECT_LE(largest, 1.02f);
  EXPECT_LT(smallest, 0.99f);  // elasticity 1 swings past the start
}

TEST_F(TweenTest, RotationsTurnTheShortWay) {
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  glm::quat rotation(1, 0, 0, 0);
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  runner_.To([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, quarter, 1.0f)
      .SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
}

TEST_F(TweenTest, SteppingManyTweensAllocatesNoNewSlots) {
  runner_.SetCapacity(500, 10);
  for (int i = 0; i < 300; ++i) Linear(1.0f, 10.0f).SetLoops(-1);
  // The tweens are endless and fewer than 500, so none is dropped and there is no reason to grow.
  // Capacity reports both reserved numbers added up, 500 + 10.
  Step(0.1f);
  EXPECT_EQ(runner_.ActiveCount(), 300);
  EXPECT_EQ(runner_.Capacity(), 510);
}

}  // namespace
