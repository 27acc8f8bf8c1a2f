/*
 * Plays the cash effect's timeline on a hand-driven tween runner and checks when it grows, rises,
 * shrinks and returns to its pool. A test spawns the effect with its text and pool, calls Show,
 * then uses Run to move the runner and the world in step. The last test checks separately that the
 * effects' parent follows a moving spawn point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommonFixture.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/CashReceiveEffect.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes::Common::Elements;

namespace {

class CountingPool : public ICashReceiveEffectPool {
 public:
  // Records the return and passes it on to the effect at once; the object itself stays alive, so
  // tests can still look at it.
  void Despawn(CashReceiveEffect& effect) override {
    returned.push_back(&effect);
    effect.OnDespawned();
  }
  std::vector<CashReceiveEffect*> returned;
};

class CashReceiveTest : public Testing::CommonFixture {
 protected:
  CashReceiveTest() : object_(MakeObject("Cash")) {
    Platform::Gui::RectTransform::Of(*object_)->SetSizeDelta({100, 40});
    auto priceObject = MakeObject("Value", object_.get());
    price_ = &priceObject->AddComponent<PriceItem>();
    effect_ = &object_->AddComponent<CashReceiveEffect>();
    effect_->Inject(icons_, runner_);
    CashReceiveEffect::Parts parts;
    parts.valueItem = price_;
    effect_->SetParts(parts);
  }
  // The effect goes before the runner its timeline plays on.
  ~CashReceiveTest() override {
    // One test destroys the object itself, hence the check. Members outlive this body, so the
    // runner still exists here.
    if (!object_->IsDestroyed()) world_.DestroyImmediate(*object_);
  }
  // Advances tweens and the world together by `seconds` in small steps.
  void Run(double seconds) {
    // The small slack keeps rounding from adding a step: 0.11 seconds gives exactly eleven steps.
    for (double t = 0; t < seconds - 1e-9; t += 0.01) {
      runner_.Update(0.01f, 0.01f);
      Step(0.01);
    }
  }
  float Scale() const { return object_->GetTransform().LocalScale().x; }
  float Y() const { return Platform::Gui::RectTransform::Of(*object_)->AnchoredPosition().y; }

  Platform::TweenRunner runner_;
  std::shared_ptr<Platform::SceneObject> object_;
  PriceItem* price_ = nullptr;
  CashReceiveEffect* effect_ = nullptr;
  CountingPool pool_;
};

// Checkpoints from Show: full size at 0.11 seconds without having risen, 150 above the origin at
// 0.61, scale zero at 1.11 but not yet returned, and returned exactly once by 3.51.
TEST_F(CashReceiveTest, TheFirstPassGrowsRisesShrinksAndGoesBackToItsPool) {
  effect_->OnSpawned("cash", "1.2K", &pool_);
  EXPECT_EQ(price_->Data().volumeString, "1.2K");
  // Starting from zero means the full size seen later must come from the grow tween.
  object_->GetTransform().SetLocalScale({0, 0, 0});
  effect_->Show();
  const float origin = effect_->OriginPosY();
  const float start = Y();
  Run(0.11);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
  EXPECT_NEAR(Y(), start, 1e-3f);
  Run(0.5);
  EXPECT_NEAR(Y(), origin + 150.0f, 1e-3f);
  Run(0.5);
  EXPECT_NEAR(Scale(), 0.0f, 1e-4f);
  EXPECT_TRUE(pool_.returned.empty());
  Run(2.4);
  EXPECT_EQ(pool_.returned, (std::vector<CashReceiveEffect*>{effect_}));
}

TEST_F(CashReceiveTest, DestroyingAPlayingEffectEndsItsTimeline) {
  effect_->OnSpawned("cash", "5", &pool_);
  effect_->Show();
  Run(0.3);
  object_->Destroy();
  // Moves only the world, not the runner, so the timeline must be ended by the destruction and not
  // by running out.
  Step();
  EXPECT_EQ(runner_.ActiveCount(), 0);
  Run(4.0);
  EXPECT_TRUE(pool_.returned.empty());
}

class MovingSpawn : public ICashReceiveSpawnSource {
 public:
  Platform::Gui::Vector2 CashReceiveSpawnPosition() const override { return at; }
  Platform::Gui::Vector2 at{0, 0};
};

// Moving the point twice shows that the position is read again each frame and not kept from
// Inject.
TEST_F(CashReceiveTest, TheParentFollowsTheDeliveryPointEveryFrame) {
  auto source = std::make_shared<MovingSpawn>();
  auto& parent = MakeObject("Parent")->AddComponent<CashReceiveEffectParent>();
  parent.Inject(source);
  source->at = {120, 300};
  Step();
  EXPECT_EQ(parent.GetRectTransform()->AnchoredPosition(), Platform::Gui::Vector2(120, 300));
  source->at = {80, 310};
  Step();
  EXPECT_EQ(parent.GetRectTransform()->AnchoredPosition(), Platform::Gui::Vector2(80, 310));
}

}  // namespace
