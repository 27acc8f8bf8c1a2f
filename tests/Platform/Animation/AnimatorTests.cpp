#include <gtest/gtest.h>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

using namespace Velmora::Platform;

namespace {

// A machine: "off" until "on" is set, "work" (2 s, looping) while on, "skill" on a trigger
// and back to work when it has played once; "fill" follows the "progress" float.
std::shared_ptr<AnimatorController> Machine() {
  auto c = std::make_shared<AnimatorController>("machine");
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
  AnimatorTest() {
    animator_ = &scene_->CreateObject("machine")->AddComponent<Animator>();
    animator_->SetRuntimeAnimatorController(Machine());
  }
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo().name; }
  float Time() const { return animator_->GetCurrentAnimatorStateInfo().normalizedTime; }

  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  Animator* animator_ = nullptr;
};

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

}  // namespace
