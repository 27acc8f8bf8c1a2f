/*
 * Checks the scene animators, which take a progress from 0 to 1 through Interp and turn it into
 * movement, scale, visible objects or events. Probe records what reaches InterpValue, so the
 * mapping in the base class and the shares that sequences hand to their members can be read
 * directly. The last tests cover the components driven by Step, which run other animators for an
 * amount of time given in advance: the cloner with its pool and the time step. Most groups are
 * tables of cases, one line for each rule or edge.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorEventTrigger.h"
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "FactoryScene/Animators/AnimatorTimeStep.h"
#include "FactoryScene/Animators/DecoAnimator.h"
#include "FactoryScene/Animators/MovementAnimator.h"
#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::SceneObject;

// Records the progress its InterpValue receives.
class Probe : public DecoAnimator {
 public:
  // Holds one entry per call, so its size also tells whether the animator was called at all.
  std::vector<float> seen;

 protected:
  void InterpValue(float t) override { seen.push_back(t); }
};

class AnimatorsTest : public ::testing::Test {
 protected:
  // Returns a plain reference, as the scene or the parent keeps the object alive.
  SceneObject& Object(const std::string& name, SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    return *object;
  }
  template <class T>
  T& Add(const std::string& name = "animator", SceneObject* parent = nullptr) {
    // Each component gets a new object of its own, so animators added this way do not share a
    // transform.
    return Object(name, parent).AddComponent<T>();
  }
  std::vector<Probe*> Probes(int count) {
    std::vector<Probe*> probes;
    for (int i = 0; i < count; ++i) probes.push_back(&Add<Probe>("probe" + std::to_string(i)));
    return probes;
  }

  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Animators");
};

// Here shown is the value passed to InterpValue and currentTime is the progress the animator
// remembers. They differ because the window and the cut-offs change the first and not the second.
struct WindowCase {
  const char* name;
  float startAt, endAt, startCutOff, endCutOff;
  bool zeroAtEnd;
  float t;
  float shown;
  float currentTime;
};

class DecoWindowTest : public AnimatorsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DecoWindowTest, MapsTheRawProgressThroughItsWindowAndCutOffs) {
  const WindowCase& c = GetParam();
  auto& probe = Add<Probe>();
  probe.StartAt = c.startAt;
  probe.EndAt = c.endAt;
  probe.StartCutOff = c.startCutOff;
  probe.EndCutOff = c.endCutOff;
  probe.setZereAtEnd = c.zeroAtEnd;
  probe.Interp(c.t);
  ASSERT_EQ(probe.seen.size(), 1u);
  EXPECT_NEAR(probe.seen[0], c.shown, 1e-5f);
  EXPECT_FLOAT_EQ(probe.CurrentTime, c.currentTime);
}

// Window gives 0.2 + 0.4 * 0.5 = 0.4, and a reversed window runs backwards: 1 - 0.25 = 0.75. The
// cut-offs take time off both ends, so 0.5 becomes (0.5 - 0.2) / (1 - 0.2 - 0.3) = 0.6. Cut-offs
// of 0.5 and 0.5 leave a length of zero, where the result must jump from 0 to 1 without dividing
// by it. ZeroAtTheEnd resets the remembered time as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecoWindowTest,
    ::testing::Values(WindowCase{"Plain", 0, 1, 0, 0, false, 0.3f, 0.3f, 0.3f},
                      WindowCase{"Window", 0.2f, 0.6f, 0, 0, false, 0.5f, 0.4f, 0.5f},
                      WindowCase{"ReversedWindow", 1, 0, 0, 0, false, 0.25f, 0.75f, 0.25f},
                      WindowCase{"CutOffs", 0, 1, 0.2f, 0.3f, false, 0.5f, 0.6f, 0.5f},
                      WindowCase{"BeforeTheStartCutOff", 0, 1, 0.2f, 0.3f, false, 0.1f, 0.0f, 0.1f},
                      WindowCase{"PastTheEndIsClamped", 0, 1, 0, 0, false, 1.5f, 1.0f, 1.5f},
                      WindowCase{"ZeroAtTheEnd", 0, 1, 0, 0, true, 1.0f, 0.0f, 0.0f},
                      WindowCase{"ZeroAtTheEndJustBefore", 0, 1, 0, 0, true, 0.99f, 0.99f, 0.99f},
                      WindowCase{"CutOffsWithoutRoomBefore", 0, 1, 0.5f, 0.5f, false, 0.4f, 0.0f, 0.4f},
                      WindowCase{"CutOffsWithoutRoomAfter", 0, 1, 0.5f, 0.5f, false, 0.6f, 1.0f, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  const char* name;
  bool ceiling;
  float t;
  int shown;
};

class ObjectStepTest : public AnimatorsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ObjectStepTest, ShowsTheFirstObjectsUpToTheStep) {
  auto& pile = Add<ObjectStepAnimator>("pile");
  for (int i = 0; i < 24; ++i)
    pile.objects.push_back(&Object("crate" + std::to_string(i), &pile.GameObject()));
  pile.ceiling = GetParam().ceiling;
  // 0.7 of 24 is 16.8, so 16 crates show, or 17 with the ceiling set. Most cases then have to hide
  // some of them again.
  pile.Interp(0.7f);  // from another state, so that hiding is seen too
  pile.Interp(GetParam().t);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(pile.objects[i]->ActiveSelf(), i < GetParam().shown) << i;
}

// The progress times 24 is rounded down, so 0.03 gives 0.72 and shows none. With the ceiling set,
// 0.01 gives 0.24 and already shows one, but exactly 0 still shows none.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectStepTest,
                         ::testing::Values(StepCase{"Empty", false, 0.0f, 0},
                                           StepCase{"OneIn24", false, 1.0f / 24, 1},
                                           StepCase{"Half", false, 0.5f, 12},
                                           StepCase{"Full", false, 1.0f, 24},
                                           StepCase{"JustUnderOne", false, 0.03f, 0},
                                           StepCase{"CeilingShowsOneAtOnce", true, 0.01f, 1},
                                           StepCase{"CeilingAtZero", true, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorsTest, ASequencePlaysItsMembersOneAfterTheOther) {
  auto& sequence = Add<AnimatorSequence>("sequence");
  const auto probes = Probes(4);
  sequence.Animators.assign(probes.begin(), probes.end());
  // 0.6 across four members is 2.4 members: two are done, the third is at 0.4 and the last gets 0.
  sequence.Interp(0.6f);
  const std::vector<float> expected{1.0f, 1.0f, 0.4f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(probes[i]->seen.size(), 1u) << i;
    EXPECT_NEAR(probes[i]->seen[0], expected[i], 1e-5f) << i;
  }
  sequence.updateAll = false;
  // 0.5 is exactly 2.0 members, so the third is at its very start and counts as not started. Both
  // later members keep the single entry from the first call.
  sequence.Interp(0.5f);
  EXPECT_EQ(probes[2]->seen.size(), 1u) << "a member that has not started is left alone";
  EXPECT_EQ(probes[3]->seen.size(), 1u);
}

struct OffsetCase {
  const char* name;
  bool loop;
  float t;
  std::vector<float> members;
};

class OffsetSequenceTest : public AnimatorsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetSequenceTest, StaggersItsMembers) {
  auto& sequence = Add<OffsetAnimatorSequence>("sequence");
  const auto probes = Probes(3);
  sequence.Animators.assign(probes.begin(), probes.end());
  sequence.loop = GetParam().loop;
  sequence.Interp(GetParam().t);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(probes[i]->seen.at(0), GetParam().members[i], 1e-5f) << i;
}

// Members start 0.1 apart, and without looping the progress is stretched to 1 + 3 * 0.1 = 1.3, so
// that the last one can finish. At 0.2 / 1.3 the members are at 0.2, 0.1 and 0. Looping does not
// stretch: 0.05 - 0.1 = -0.05 wraps round to 0.95, and 0.05 - 0.2 wraps to 0.85.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetSequenceTest,
    ::testing::Values(OffsetCase{"EndsWithEveryMemberDone", false, 1.0f, {1.0f, 1.0f, 1.0f}},
                      OffsetCase{"LastStartsAtTwoTenthsOver1Point3", false, 0.2f / 1.3f, {0.2f, 0.1f, 0.0f}},
                      OffsetCase{"Start", false, 0.0f, {0.0f, 0.0f, 0.0f}},
                      OffsetCase{"LoopingWrapsRound", true, 0.05f, {0.05f, 0.95f, 0.85f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The values in firesAt are positions in progress, not times; {1, 4} means the second and the
// fifth update.
struct EventCase {
  const char* name;
  bool oneTimeOnly;
  std::vector<float> progress;
  std::vector<int> firesAt;  // indices into progress
};

class EventTriggerTest : public AnimatorsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTriggerTest, FiresAsTheProgressPassesItsTime) {
  auto& trigger = Add<AnimatorEventTrigger>("trigger");
  trigger.Events.push_back({0.5f, "Crush", GetParam().oneTimeOnly});
  trigger.Setup();
  std::vector<int> fired;
  // Lives outside the loop because the listener captures it by reference to note which update
  // fired.
  int step = 0;
  auto subscription = trigger.OnEventTrigger.Subscribe([&](const std::string& value) {
    EXPECT_EQ(value, "Crush");
    fired.push_back(step);
  });
  for (; step < static_cast<int>(GetParam().progress.size()); ++step)
    trigger.Interp(GetParam().progress[step]);
  EXPECT_EQ(fired, GetParam().firesAt);
}

// The event sits at 0.5, and reaching that time exactly is enough. A one-time event fires again
// only after the progress has gone back below it, as 0.3 does in the second case. Without the
// one-time flag each update from there on fires.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventTriggerTest,
    ::testing::Values(EventCase{"OnceGoingForward", true, {0.4f, 0.6f, 0.8f}, {1}},
                      EventCase{"GoingBackReArmsIt", true, {0.4f, 0.6f, 0.8f, 0.3f, 0.6f}, {1, 4}},
                      EventCase{"StartingPastItFiresOnce", true, {0.6f, 0.8f, 0.9f}, {0}},
                      EventCase{"AtItsExactTime", true, {0.5f, 0.5f}, {0}},
                      EventCase{"NotOneTimeFiresOnEveryUpdateAfterIt", false, {0.4f, 0.6f, 0.8f}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorsTest, ACopiedEventTriggerKeepsItsEventsButNotItsListeners) {
  auto& trigger = Add<AnimatorEventTrigger>("trigger");
  trigger.Events.push_back({0.5f, "End", true});
  int heard = 0;
  auto subscription = trigger.OnEventTrigger.Subscribe([&](const std::string&) { ++heard; });
  auto copy = world_.Instantiate(trigger.GameObject());
  auto* copied = copy->GetComponent<AnimatorEventTrigger>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->Events.size(), 1u);
  // Passes the event at 0.5 on the copy; the listener on the template must stay silent.
  copied->Interp(1.0f);
  EXPECT_EQ(heard, 0);
}

struct MoveCase {
  const char* name;
  bool pingPong;
  float t;
  float shaped;
};

class MovementTest : public AnimatorsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovementTest, MovesAndScalesAlongTheShapedProgress) {
  SceneObject& parent = Object("parent");
  // The parent's height of 10 tells the two modes apart: the world position ignores it, and the
  // local position is raised by it.
  parent.GetTransform().SetPosition({0, 10, 0});
  auto& move = Add<TranslateAnimator>("mover", &parent);
  move.StartPoint = {0, 0, 0};
  move.EndPoint = {2, 0, 4};
  move.PingPong = GetParam().pingPong;
  auto& scale = move.GameObject().AddComponent<ScaleAnimator>();
  scale.StartScale = glm::vec3(1.0f);
  scale.EndScale = glm::vec3(3.0f);
  scale.PingPong = GetParam().pingPong;
  const float s = GetParam().shaped;

  move.Interp(GetParam().t);
  scale.Interp(GetParam().t);
  const glm::vec3 world = move.GetTransform().Position();
  EXPECT_NEAR(world.x, 2 * s, 1e-5f);
  EXPECT_NEAR(world.y, 0.0f, 1e-5f) << "world position by default";
  EXPECT_NEAR(world.z, 4 * s, 1e-5f);
  // The scale runs from 1 to 3, so a shaped progress of 0.5 gives 1 + 2 * 0.5 = 2.
  EXPECT_NEAR(move.GetTransform().LocalScale().x, 1 + 2 * s, 1e-5f);

  move.Local = true;
  move.Interp(GetParam().t);
  EXPECT_NEAR(move.GetTransform().Position().y, 10.0f, 1e-5f);
  EXPECT_NEAR(move.GetTransform().LocalPosition().x, 2 * s, 1e-5f);
}

// With PingPong the way out ends at the middle: 0.25 is shaped to 0.5, 0.5 to 1, and 0.75 comes
// back to 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, MovementTest,
                         ::testing::Values(MoveCase{"Straight", false, 0.25f, 0.25f},
                                           MoveCase{"PingPongOut", true, 0.25f, 0.5f},
                                           MoveCase{"PingPongTurns", true, 0.5f, 1.0f},
                                           MoveCase{"PingPongBack", true, 0.75f, 0.5f},
                                           MoveCase{"PingPongEndsAtTheStart", true, 1.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorsTest, APathMovesAnotherTargetAndCanBeShiftedToStartAnywhere) {
  auto& path = Add<PathMoveAnimator>("path");
  SceneObject& target = Object("target");
  path.targetTransform = &target.GetTransform();
  path.Path = {{1, 1, 1}, {3, 1, 1}};
  path.Interp(0.5f);
  EXPECT_NEAR(target.GetTransform().Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(path.GetTransform().Position().x, 0.0f, 1e-5f);

  // Moves the whole path so that its first point is the origin: (1,1,1) and (3,1,1) become (0,0,0)
  // and (2,0,0).
  path.SetStartPointFromZero();
  EXPECT_EQ(path.Path.front(), glm::vec3(0.0f));
  EXPECT_EQ(path.Path.back(), glm::vec3(2, 0, 0));
  path.GetTransform().SetPosition({5, 0, 0});
  // The path now starts at the position of its own object, not of the target, so the end moves
  // from 2 to 5 + 2 = 7.
  path.FineTuneToStartInPosition();
  EXPECT_EQ(path.Path.back(), glm::vec3(7, 0, 0));

  // An empty path has no first point to shift by, and the call must leave it empty.
  path.Path.clear();
  path.SetStartPointFromZero();
  EXPECT_TRUE(path.Path.empty());
}

class ClonerTest : public AnimatorsTest {
 protected:
  // The template is a child of the belt that carries the cloner. Setup needs the template and the
  // pool size, so it comes last.
  AnimatorCloner& Cloner(int poolSize) {
    auto& belt = Object("belt");
    auto& cloner = belt.AddComponent<AnimatorCloner>();
    cloner.animatorToClone = &Add<Probe>("box", &belt);
    cloner.poolSize = poolSize;
    cloner.Setup();
    return cloner;
  }
  // Steps at 60 frames a second; returns how many clones started and the most seen running.
  std::pair<int, int> Play(AnimatorCloner& cloner, float seconds) {
    constexpr float Dt = 1.0f / 60;
    int started = 0;
    int most = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      // Stepping comes before counting, so a new clone stands at one Dt and a frame later at two.
      // The limit of 1.5 Dt lies between them and counts each start once, whatever the float
      // rounding.
      cloner.Step(Dt);
      // A clone that started this frame has played exactly one frame of its animation.
      for (const DecoAnimator* clone : cloner.InUse())
        if (clone->CurrentTime < 1.5f * Dt) ++started;
      most = std::max(most, static_cast<int>(cloner.InUse().size()));
    }
    return {started, most};
  }
};

TEST_F(ClonerTest, EmitsAtItsRhythmForTheTimeAskedFor) {
  AnimatorCloner& cloner = Cloner(10);
  EXPECT_EQ(cloner.IdleCount(), 10);
  // A clone started at the last moment still needs its one second, so 3 s leaves 3 - 1 = 2 s for
  // starting new ones.
  cloner.SetTime(3.0f);  // one second of it is the clone's own
  EXPECT_FLOAT_EQ(cloner.TimeToAdd(), 2.0f);
  // 2 s at one start every 0.2 s is about 10 clones; the limits of 9 and 11 leave room for frame
  // rounding.
  const auto [started, most] = Play(cloner, 2.5f);
  EXPECT_GE(started, 9);
  EXPECT_LE(started, 11);
  EXPECT_LE(most, 6) << "each clone plays for one second, one starting every 0.2";
  // That makes 4 s in all, past the 3 s asked for, so the last clone has finished too.
  Play(cloner, 1.5f);
  EXPECT_TRUE(cloner.InUse().empty()) << "every clone is back in the pool";
  EXPECT_EQ(cloner.IdleCount(), 10);
}

TEST_F(ClonerTest, RunsNoMoreClonesThanItsPoolAndSetupOnlyTopsItUp) {
  AnimatorCloner& cloner = Cloner(3);
  // One start every 0.05 s with a life of one second would need about 20 clones at once, so the
  // pool of 3 is what limits them. More than 3 starts in 1.5 s means that finished clones are used
  // again.
  cloner.Offset = 0.05f;
  cloner.SetTime(5.0f);
  const auto [started, most] = Play(cloner, 1.5f);
  EXPECT_EQ(most, 3);
  EXPECT_GT(started, 3);
  const auto running = cloner.InUse().size();
  // A second Setup fills the idle clones up to 3 and must not take back the running ones.
  cloner.Setup();
  EXPECT_EQ(cloner.InUse().size(), running) << "running clones stay";
  EXPECT_EQ(cloner.IdleCount(), 3);
}

TEST_F(ClonerTest, AClonePlaysItsAnimationOnceAtTheTemplatesPlace) {
  // An empty pool makes no clones yet, so the template can be moved before it is copied.
  AnimatorCloner& cloner = Cloner(0);
  Platform::Transform& box = cloner.animatorToClone->GetTransform();
  box.SetPosition({1, 2, 3});
  cloner.poolSize = 2;
  cloner.Setup();  // the clones copy the template where it is now
  cloner.SetTime(1.1f);
  // The 1.1 s above leave 0.1 s for starting clones. This step starts one, and the clone plays the
  // same 0.05 s at once.
  cloner.Step(0.05f);
  ASSERT_EQ(cloner.InUse().size(), 1u);
  DecoAnimator* clone = cloner.InUse()[0];
  EXPECT_NE(clone, cloner.animatorToClone);
  EXPECT_FLOAT_EQ(clone->CurrentTime, 0.05f);
  EXPECT_EQ(clone->GameObject().Parent(), cloner.animatorToClone->GameObject().Parent());
  EXPECT_NEAR(clone->GetTransform().Position().y, 2.0f, 1e-5f);
}

TEST_F(AnimatorsTest, ATimeStepPlaysItsTargetForTheTimeAddedAndWrapsRound) {
  auto& step = Object("wrap").AddComponent<AnimatorTimeStep>();
  auto& probe = Add<Probe>();
  step.targetAnimator = &probe;
  step.AddTime(0.5f);
  step.Step(0.2f);
  step.Step(0.2f);
  EXPECT_NEAR(probe.CurrentTime, 0.4f, 1e-5f);
  // A step longer than the time left is not played in part; the rest is dropped and the time to
  // add becomes 0.
  step.Step(0.2f);  // only 0.1 left: it stops without moving
  EXPECT_NEAR(probe.CurrentTime, 0.4f, 1e-5f);
  EXPECT_EQ(step.TimeToAdd(), 0.0f);

  probe.Interp(0.9f);
  step.SetTime(1.0f);
  step.SetTime(0.5f);  // never lowers what is left
  // 0.9 + 0.2 = 1.1 wraps to 0.1. The time left is 1.0 - 0.2 = 0.8, which shows that the lower
  // SetTime had no effect.
  step.Step(0.2f);
  EXPECT_NEAR(probe.CurrentTime, 0.1f, 1e-5f);
  EXPECT_NEAR(step.TimeToAdd(), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace Velmora::Grillhaus
