/*
 * Steps animator state machines by hand and checks which state they are in, how far it has played
 * and how its clips move scene objects. The fixtures build a controller in code, put an Animator
 * on an object and drive it through SceneWorld::Frame with chosen seconds, so results are exact
 * fractions and no real time passes. Parameter changes wait for the next frame to switch state,
 * and the frame that switches leaves the new state at time 0. The remaining tests sample curves
 * directly, without a world, and check which curves and speed parameters are refused.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

using namespace Velmora::Platform;

namespace {

// A machine: "off" until "on" is set, "work" (2 s, looping) while on, "skill" on a trigger
// and back to work when it has played once; "fill" follows the "progress" float.
std::shared_ptr<AnimatorController> Machine() {
  // "off" is added first and is the state the tests read before any frame has run.
  auto c = std::make_shared<AnimatorController>("machine");
  // An empty source name lets a transition leave from whichever state is current. The number after
  // a condition list is an exit time in plays of the state: "skill" lasts 0.5 s and has no
  // conditions on its way out, so 1.0 holds it there for 0.5 s.
  c->AddParameter({"on", AnimatorParameterType::Bool})
      .AddParameter({"skill", AnimatorParameterType::Trigger})
      .AddParameter({"progress", AnimatorParameterType::Float})
      .AddParameter({"offset", AnimatorParameterType::Float})
      .AddState({"off", 1.0f, true, 1.0f, ""})
      .AddState({"work", 2.0f, true, 1.0f, ""})
      .AddState({"skill", 0.5f, false, 1.0f, ""})
      .AddState({"fill", 1.0f, false, 1.0f, "progress"})
      .AddTransition({"off", "work", {{"on", AnimatorConditionMode::If}}})
      .AddTransition({"work", "off", {{"on", AnimatorConditionMode::IfNot}}})
      .AddTransition({"", "skill", {{"skill", AnimatorConditionMode::If}}})
      .AddTransition({"skill", "work", {}, 1.0f})
      .AddTransition({"off", "fill", {{"progress", AnimatorConditionMode::Greater, 0.0f}}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The component belongs to the scene object, so animator_ is a plain pointer that stays valid
  // only while the scene keeps that object.
  AnimatorTest() {
    animator_ = &scene_->CreateObject("machine")->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(Machine());
  }
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo().name; }
  float Time() const { return animator_->GetCurrentAnimatorStateInfo().normalizedTime; }

  // The order matters: scene_ is created from world_, and the constructor body uses scene_.
  // Destruction runs the other way, so scene_ is released before the world goes.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  Animator* animator_ = nullptr;
};

// The first 0.1 s only performs the switch to "work" and does not count towards its time. Two
// frames of 0.5 s then give 1 / 2 = 0.5, and one second at speed 2 adds two more seconds: 3 / 2 =
// 1.5.
TEST_F(AnimatorTest, StatesFollowTheParametersOnASteppedClock) {
  EXPECT_EQ(State(), "off");
  animator_->SetBool("on", true);
  world_.Frame(0.1);
  EXPECT_EQ(State(), "work");
  world_.Frame(0.5);
  world_.Frame(0.5);
  EXPECT_NEAR(Time(), 0.5f, 1e-5f);  // 1 s of a 2 s state
  animator_->SetSpeed(2.0f);
  world_.Frame(1.0);
  EXPECT_NEAR(Time(), 1.5f, 1e-5f);  // loops count in the whole part
  animator_->SetBool("on", false);
  world_.Frame(0.1);
  EXPECT_EQ(State(), "off");
}

// "skill" starts at 0 on the frame that takes the trigger, so 0.3 s later it stands at 0.3 / 0.5 =
// 0.6. A trigger left set would send it back to 0 through the transition from any state. The next
// 0.3 s passes the exit time.
TEST_F(AnimatorTest, ATriggerFiresOnceAndAResetOneNever) {
  animator_->SetBool("on", true);
  world_.Frame(0.1);
  animator_->SetTrigger("skill");
  world_.Frame(0.1);
  EXPECT_EQ(State(), "skill");
  world_.Frame(0.3);
  EXPECT_EQ(State(), "skill");  // the trigger was used up: no re-entry, no restart
  EXPECT_NEAR(Time(), 0.6f, 1e-5f);
  world_.Frame(0.3);
  world_.Frame(0.1);
  EXPECT_EQ(State(), "work");  // played through, out by exit time
  animator_->SetTrigger("skill");
  animator_->ResetTrigger("skill");
  world_.Frame(0.1);
  EXPECT_EQ(State(), "work");
}

// "fill" names "progress" as the source of its time, so the value is read straight from the
// parameter. The last change shows at once, without a frame in between.
TEST_F(AnimatorTest, AFloatParameterDrivesTheNormalisedTime) {
  animator_->SetFloat("progress", 0.25f);
  world_.Frame(0.1);
  EXPECT_EQ(State(), "fill");
  EXPECT_FLOAT_EQ(Time(), 0.25f);
  world_.Frame(5.0);
  EXPECT_FLOAT_EQ(Time(), 0.25f);  // the clock does not move it
  animator_->SetFloat("progress", 0.75f);
  EXPECT_FLOAT_EQ(Time(), 0.75f);
}

TEST_F(AnimatorTest, UnknownParametersAreWarnedAboutAndCallsAreRecorded) {
  LogCapture log(true);
  animator_->SetRecording(true);
  animator_->SetFloat("offset", 0.3f);
  // Both this call and the one below are recorded although they change nothing, which is why three
  // calls stand against two warnings.
  animator_->SetTrigger("missing");
  animator_->SetBool("skill", true);  // a trigger is not a bool
  ASSERT_EQ(animator_->Calls().size(), 3u);
  EXPECT_EQ(animator_->Calls()[0].kind, "SetFloat");
  EXPECT_EQ(animator_->Calls()[0].name, "offset");
  EXPECT_FLOAT_EQ(animator_->Calls()[0].value, 0.3f);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
  EXPECT_FALSE(animator_->GetBool("skill"));

  Animator bare;
  bare.SetTrigger("work");  // no controller: nothing happens
  EXPECT_EQ(bare.GetCurrentAnimatorStateInfo().name, "");
}

// A copy shares the controller object and takes over speed and the recording switch. Current
// state, parameter values and recorded calls belong to one animator and start empty, so the copy
// reads "off" while its template stays in "work".
TEST_F(AnimatorTest, ACopyStartsItsControllerAfreshWithTheTemplatesSpeed) {
  animator_->SetRecording(true);
  animator_->SetSpeed(2.0f);
  animator_->SetBool("on", true);
  animator_->SetFloat("offset", 0.3f);
  world_.Frame(0.5);
  ASSERT_EQ(State(), "work");

  auto copy = world_.Instantiate(animator_->GameObject());
  auto* copied = copy->GetComponent<Animator>();
  EXPECT_EQ(copied->RuntimeAnimatorController(), animator_->RuntimeAnimatorController());
  EXPECT_EQ(copied->Speed(), 2.0f);
  EXPECT_EQ(copied->GetCurrentAnimatorStateInfo().name, "off");
  EXPECT_EQ(copied->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_FALSE(copied->GetBool("on"));
  EXPECT_EQ(copied->GetFloat("offset"), 0.0f);
  EXPECT_TRUE(copied->Calls().empty());
  copied->SetBool("on", true);
  EXPECT_EQ(copied->Calls().size(), 1u);  // it records, as its template does
  EXPECT_EQ(State(), "work");
}

struct CurveCase {
  const char* name;
  CurveInterpolation interpolation;
  float time;
  float expected;
};

class AnimationCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Keys 0 at 0 s, 2 at 1 s and 6 at 3 s, on x.
TEST_P(AnimationCurveTest, SamplesBetweenAndBeyondItsKeys) {
  // The keys are unevenly spaced, so a sampler that ignored the key times would miss the expected
  // values.
  AnimationCurve curve;
  curve.interpolation = GetParam().interpolation;
  curve.times = {0.0f, 1.0f, 3.0f};
  curve.values = {glm::vec4(0.0f), glm::vec4(2, 0, 0, 0), glm::vec4(6, 0, 0, 0)};
  EXPECT_FLOAT_EQ(curve.SampleVector(GetParam().time).x, GetParam().expected);
}

// At 2 s the linear case lies halfway between the keys at 1 s and 3 s: 2 + (6 - 2) * 0.5 = 4.
// Times outside the keys hold the nearest end value instead of extrapolating. The case name
// becomes part of the test name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationCurveTest,
                         ::testing::Values(CurveCase{"BeforeTheFirstKey", CurveInterpolation::Linear, -1, 0},
                                           CurveCase{"OnAKey", CurveInterpolation::Linear, 1, 2},
                                           CurveCase{"BetweenKeys", CurveInterpolation::Linear, 2, 4},
                                           CurveCase{"AfterTheLastKey", CurveInterpolation::Linear, 9, 6},
                                           CurveCase{"SteppedHoldsTheKeyBefore", CurveInterpolation::Step,
                                                     2.9f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationClipTest, TurnsTheShortWayAndRefusesBrokenCurves) {
  AnimationCurve turn;
  turn.property = AnimatedProperty::Rotation;
  turn.times = {0.0f, 2.0f};
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Rotation keys are stored as x, y, z, w, so {0, 0, 0, 1} is no turn. Halfway to 90 degrees is
  // 45.
  turn.values = {{0, 0, 0, 1}, {quarter.x, quarter.y, quarter.z, quarter.w}};
  const glm::quat half = turn.SampleRotation(1.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(AnimationClip("turn", {turn}).Length(), 2.0f);

  // Key times have to ascend and there must be one value per time. The clip's constructor checks
  // this, so a broken curve never reaches an animator.
  AnimationCurve backwards = turn;
  backwards.times = {2.0f, 0.0f};
  EXPECT_THROW(AnimationClip("bad", {backwards}), ArgumentException);
  AnimationCurve uneven = turn;
  uneven.values.pop_back();
  EXPECT_THROW(AnimationClip("bad", {uneven}), ArgumentException);
}

// A lid that opens (rises 1 over a second) in "work", whose speed the "pace" float multiplies,
// and a lamp that only "glow" scales; "idle" has no clip.
class AnimatorClipTest : public ::testing::Test {
 protected:
  AnimatorClipTest() {
    auto machine = scene_->CreateObject("machine");
    lid_ = &machine->CreateChild("lid")->GetTransform();
    lid_->SetLocalPosition({0, 5, 0});
    lamp_ = &machine->CreateChild("body")->CreateChild("lamp")->GetTransform();
    // Curve paths are child names joined by slashes, starting below the object that carries the
    // animator. The first key equals the lid's resting height, so the lid moves from 5 to 6
    // without a jump.
    AnimationCurve rise{
        "lid", AnimatedProperty::Position, CurveInterpolation::Linear, {0, 1}, {{0, 5, 0, 0}, {0, 6, 0, 0}}};
    AnimationCurve grow{"body/lamp",
                        AnimatedProperty::Scale,
                        CurveInterpolation::Linear,
                        {0, 1},
                        {{1, 1, 1, 0}, {3, 3, 3, 0}}};
    // No child has this name. The curve is there to provoke the warning about a missing object.
    AnimationCurve lost{"nowhere", AnimatedProperty::Scale, CurveInterpolation::Linear, {0}, {{1, 1, 1, 0}}};
    auto c = std::make_shared<AnimatorController>("lid");
    // Parameters come first because AddState refuses a speed parameter the controller does not
    // know yet. "pace" defaults to 1, which leaves the speed unchanged until a test sets it.
    c->AddParameter({"on", AnimatorParameterType::Bool})
        .AddParameter({"glow", AnimatorParameterType::Bool})
        .AddParameter({"pace", AnimatorParameterType::Float, 1.0f})
        .AddState({"idle", 1.0f, true, 1.0f, ""});
    // The state gives no length of its own; its clip, whose last key is at 1 s, sets when it
    // loops.
    AnimatorState work{"work", 0.0f, true, 1.0f, ""};
    work.motion = std::make_shared<AnimationClip>("open", std::vector<AnimationCurve>{rise, lost});
    work.speedParameter = "pace";
    c->AddState(work);
    AnimatorState glow{"glow", 0.0f, true, 1.0f, ""};
    glow.motion = std::make_shared<AnimationClip>("glow", std::vector<AnimationCurve>{grow});
    c->AddState(glow)
        .AddTransition({"", "work", {{"on", AnimatorConditionMode::If}}})
        .AddTransition({"", "glow", {{"glow", AnimatorConditionMode::If}}})
        .AddTransition(
            {"", "idle", {{"on", AnimatorConditionMode::IfNot}, {"glow", AnimatorConditionMode::IfNot}}});
    animator_ = &machine->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(c);
  }

  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  Transform* lid_ = nullptr;
  Transform* lamp_ = nullptr;
  Animator* animator_ = nullptr;
};

// The lid follows 5 + time: 0.25 s gives 5.25, another 0.25 s at pace 2 gives 0.75 and so 5.75,
// and the same again reaches 1.25, which wraps to 0.25. "on" stays set throughout, so the
// transition from any state must not re-enter "work", or the time would fall back to 0.
TEST_F(AnimatorClipTest, AStatesClipPosesItsObjectsAtTheSpeedItsParameterSets) {
  LogCapture log(true);
  animator_->SetBool("on", true);
  world_.Frame(0.1);
  world_.Frame(0.25);
  EXPECT_FLOAT_EQ(lid_->LocalPosition().y, 5.25f);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "the clip's missing object is told once";
  animator_->SetFloat("pace", 2.0f);
  world_.Frame(0.25);
  EXPECT_FLOAT_EQ(lid_->LocalPosition().y, 5.75f);
  world_.Frame(0.25);  // looped
  EXPECT_FLOAT_EQ(lid_->LocalPosition().y, 5.25f);
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
}

TEST_F(AnimatorClipTest, AStateThatLeavesAnObjectAlonePutsItBackWhereItStood) {
  animator_->SetBool("on", true);
  world_.Frame(0.1);
  world_.Frame(0.5);
  // Both flags change before the frame, because "idle" needs both to be off and would otherwise be
  // a candidate too. The lid, at 5.5 by now, has no curve in "glow" and returns to 5, while half a
  // second of growth scales the lamp to 1 + 2 * 0.5 = 2.
  animator_->SetBool("on", false);
  animator_->SetBool("glow", true);
  world_.Frame(0.1);
  world_.Frame(0.5);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "glow");
  EXPECT_EQ(lid_->LocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_FLOAT_EQ(lamp_->LocalScale().x, 2.0f);
  animator_->SetBool("glow", false);
  world_.Frame(0.1);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "idle");
  EXPECT_EQ(lamp_->LocalScale(), glm::vec3(1.0f));
}

// Paths are looked up below the animator's own object, so only the copy's lid rises to 5.5. A copy
// that kept its template's transforms would move the original.
TEST_F(AnimatorClipTest, ACopyFindsItsOwnObjects) {
  auto copy = world_.Instantiate(*scene_->RootObjects()[0]);
  auto* animator = copy->GetComponent<Animator>();
  animator->SetBool("on", true);
  world_.Frame(0.1);
  world_.Frame(0.5);
  EXPECT_FLOAT_EQ(copy->Find("lid")->GetTransform().LocalPosition().y, 5.5f);
  EXPECT_FLOAT_EQ(lid_->LocalPosition().y, 5.0f);
}

// A parameter of the wrong type and an undeclared one are both refused when the state is added,
// not when it is first played.
TEST(AnimatorControllerTest, RefusesASpeedParameterThatIsNoFloat) {
  AnimatorController c("c");
  c.AddParameter({"on", AnimatorParameterType::Bool});
  AnimatorState state{"work", 1.0f, true, 1.0f, ""};
  state.speedParameter = "on";
  EXPECT_THROW(c.AddState(state), ArgumentException);
  state.speedParameter = "missing";
  EXPECT_THROW(c.AddState(state), ArgumentException);
}

}  // namespace
