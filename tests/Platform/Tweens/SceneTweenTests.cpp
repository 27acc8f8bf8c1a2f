/*
 * Runs tweens against real scene objects and a material. Each test creates a target, starts tweens
 * on the fixture's runner and steps it by hand with a scaled and an unscaled delta. The main rule
 * is about lifetime: a tween whose object is destroyed is killed on a later update without
 * completing, and doesn't hold up its neighbors in a sequence.
 */
#include <gtest/gtest.h>

#include "Platform/Graphics/Material.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/SceneTweens.h"

using namespace Velmora::Platform;

namespace {

class SceneTweenTest : public ::testing::Test {
 protected:
  // Order matters: scene_ is created from world_, and runner_, declared last, is destroyed first,
  // so its tweens go before the objects they point at.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  TweenRunner runner_;
};

TEST_F(SceneTweenTest, TransformTweensMoveTurnAndScale) {
  auto o = scene_->CreateObject("box");
  auto parent = scene_->CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  // With false the child keeps its local position, so it moves to world x = 10. A tween of the
  // local position would reach world x = 20 at half time instead of 15.
  o->SetParent(parent.get(), false);
  TweenPosition(runner_, o->GetTransform(), {20, 0, 0}, 1.0f).SetEase(Ease::Linear);
  TweenScale(runner_, o->GetTransform(), 3.0f, 1.0f).SetEase(Ease::Linear);
  TweenLocalRotation(runner_, o->GetTransform(), glm::vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  runner_.Update(0.5f, 0.5f);
  EXPECT_NEAR(o->GetTransform().Position().x, 15.0f, 1e-4f);  // world space, from 10 to 20
  EXPECT_NEAR(o->GetTransform().LocalScale().y, 2.0f, 1e-4f);
  EXPECT_NEAR(o->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(SceneTweenTest, ATweenOfADestroyedObjectEndsWithoutTouchingIt) {
  auto o = scene_->CreateObject("box");
  bool killed = false;
  // Held past its end: the runner drops an ended tween.
  std::shared_ptr<Tween> t =
      TweenLocalPosition(runner_, o->GetTransform(), {5, 0, 0}, 1.0f).shared_from_this();
  t->OnKill([&] { killed = true; });
  // The tween has to be playing before its target goes away, so one update runs first.
  runner_.Update(0.1f, 0.1f);
  world_.DestroyImmediate(*o);
  runner_.Update(0.1f, 0.1f);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(t->IsComplete());
  EXPECT_EQ(runner_.ActiveCount(), 0);
}

TEST_F(SceneTweenTest, InASequenceATweenOfADestroyedObjectEndsAndTheOthersPlayOn) {
  auto gone = scene_->CreateObject("gone");
  auto kept = scene_->CreateObject("kept");
  bool killed = false;
  auto& sequence = runner_.CreateSequence();
  auto& lost = TweenLocalPosition(runner_, gone->GetTransform(), {5, 0, 0}, 1.0f);
  lost.OnKill([&] { killed = true; });
  sequence.Join(lost);
  sequence.Join(TweenScale(runner_, kept->GetTransform(), 3.0f, 1.0f).SetEase(Ease::Linear));
  runner_.Update(0.1f, 0.1f);
  world_.DestroyImmediate(*gone);
  // 0.5 s in total: the surviving scale is halfway from 1 to 3.
  runner_.Update(0.4f, 0.4f);
  EXPECT_TRUE(killed);
  EXPECT_NEAR(kept->GetTransform().LocalScale().x, 2.0f, 1e-4f);
  std::shared_ptr<Tween> held = sequence.shared_from_this();  // the runner drops it once ended
  runner_.Update(1.0f, 1.0f);
  EXPECT_TRUE(held->IsComplete());
}

TEST_F(SceneTweenTest, AButtonPressPunchIsASequenceOfASetAndAPunch) {
  auto button = scene_->CreateObject("button");
  button->GetTransform().SetLocalScale(glm::vec3(0.9f));
  Sequence& s = runner_.CreateSequence();
  // The punch has to take its start value when its turn comes, after the zero-length step has set
  // 1. Read at creation, it would be 0.9, and the button would settle there.
  s.Append(TweenScale(runner_, button->GetTransform(), 1.0f, 0.0f))
      .Append(PunchScale(runner_, button->GetTransform(), glm::vec3(0.02f), 0.4f, 10, 1.0f));
  s.SetId("button").SetUnscaledTime();
  // The scaled delta is 0, so only the unscaled one can move this sequence.
  runner_.Update(0.0f, 0.02f);  // set to 1 at once, then at the top of the first swing
  EXPECT_GT(button->GetTransform().LocalScale().x, 1.015f);
  runner_.Update(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
  EXPECT_FALSE(runner_.IsTweening("button"));
}

TEST_F(SceneTweenTest, AMaterialOffsetScrolls) {
  auto belt = std::make_shared<Material>("belt");
  TweenMaterialOffset(runner_, belt, {1, 0}, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
  // 2.5 s is 0.5 s into the second 2 s loop, and a restarted loop begins at 0 again: 0.5 / 2 =
  // 0.25.
  runner_.Update(2.5f, 2.5f);
  EXPECT_NEAR(belt->MainTextureOffset().x, 0.25f, 1e-4f);
}

}  // namespace
