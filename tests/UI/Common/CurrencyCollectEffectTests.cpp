/*
 * Checks how collected icons are split into batches, and how the particle effect flies them from a
 * spawn box to a destination and reports its end. The batch table tests a plain static
 * calculation. The flight tests set up a camera, a particle system and an anchor, start a play,
 * then step the world until the finish event arrives. The last test covers the list that hands out
 * idle effects and passes on their finishes with an item code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonFixture.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Spatial/Camera.h"
#include "UI/Common/CurrencyCollectEffect.h"
#include "UI/Widgets/UICameraController.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes::Common::Elements;

namespace {

struct BatchCase {
  const char* name;
  int n;
  std::vector<EmissionBatch> expected;
};

class EmissionBatches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(EmissionBatches, SpreadEveryIconOverTheEmissionTime) {
  const BatchCase& c = GetParam();
  const auto batches = CurrencyCollectEffect::Batches(c.n, 5, 0.2f);
  // Stops the test on a size mismatch, since the loop indexes both lists.
  ASSERT_EQ(batches.size(), c.expected.size());
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_NEAR(batches[i].time, c.expected[i].time, 1e-5f) << i;
    EXPECT_EQ(batches[i].count, c.expected[i].count) << i;
  }
}

// Zero icons give no batches at all. Batch times mark the start of each slot, so the last one
// falls before 0.2, as 0.16 does for ten.
INSTANTIATE_TEST_SUITE_P(
    Counts, EmissionBatches,
    ::testing::Values(
        BatchCase{"None", 0, {}}, BatchCase{"One", 1, {{0, 1}}},
        BatchCase{"ThreeOneAtATime", 3, {{0, 1}, {0.0666667f, 1}, {0.1333333f, 1}}},
        BatchCase{"TenTwoAtATime", 10, {{0, 2}, {0.04f, 2}, {0.08f, 2}, {0.12f, 2}, {0.16f, 2}}},
        // The remainder goes with the first batches.
        BatchCase{"SevenNoneLeftOver", 7, {{0, 2}, {0.04f, 2}, {0.08f, 1}, {0.12f, 1}, {0.16f, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 1080 x 1920 screen seen through the UI camera (one unit a pixel); the effect and its particle
// system on one object, the target anchor on another.
class FlyTest : public Testing::CommonFixture {
 protected:
  // Wires the camera, particle system and anchor before any play. The system does not start by
  // itself, so particles come only from what a test plays, and the closing step gives the new
  // components one frame first.
  FlyTest() {
    auto rig = MakeObject("Rig");
    camera_ = &rig->CreateChild("UICamera")->AddComponent<Platform::Camera>();
    camera_->SetOrthographic(true);
    cameras_ = &rig->AddComponent<UI::UICameraController>();
    cameras_->SetCameras(camera_, nullptr);
    effectObject_ = MakeObject("Effect");
    system_ = &effectObject_->AddComponent<Platform::ParticleSystem>();
    system_->playOnAwake = false;
    system_->startSpeed = 0.0f;
    effect_ = &effectObject_->AddComponent<CurrencyCollectEffect>();
    effect_->Inject(cameras_);
    effect_->SetParticleSystem(system_);
    anchor_ = &MakeObject("Anchor")->GetTransform();
    effect_->SetTargetAnchor(anchor_);
    spawn_ = &MakeBox("Spawn", {540, 800});
    destination_ = &MakeBox("Destination", {540, 1500});
    // The subscription is kept in a member so that it keeps counting for the whole test.
    finished_ = effect_->collectEffectAnimFinished.Subscribe([this](auto&, const auto&) { ++finishes_; });
    Step();
  }
  Platform::Gui::RectTransform& MakeBox(const std::string& name, glm::vec2 centre) {
    auto& rect = *Platform::Gui::RectTransform::Of(*MakeObject(name));
    rect.SetSizeDelta({20, 20});
    rect.SetPosition({centre.x, centre.y, 0.0f});
    return rect;
  }
  bool Play(int n) {
    bool played = effect_->PlayCurrenyCollectOnce(nullptr, n, *spawn_, *destination_);
    // Set again after the play call, so icons have no speed of their own and any movement comes
    // from the pull.
    system_->startSpeed = 0.0f;
    return played;
  }
  // Runs until the play ends or `seconds` pass; the time it took.
  double RunUntilFinished(double seconds) {
    // Gives up after the limit, so a play that never ends fails the test instead of hanging it.
    // The finish count is not reset, so this measures one play per test.
    double t = 0;
    while (finishes_ == 0 && t < seconds) {
      Step(0.01);
      t += 0.01;
    }
    return t;
  }

  Platform::Camera* camera_ = nullptr;
  UI::UICameraController* cameras_ = nullptr;
  std::shared_ptr<Platform::SceneObject> effectObject_;
  Platform::ParticleSystem* system_ = nullptr;
  CurrencyCollectEffect* effect_ = nullptr;
  Platform::Transform* anchor_ = nullptr;
  Platform::Gui::RectTransform* spawn_ = nullptr;
  Platform::Gui::RectTransform* destination_ = nullptr;
  int finishes_ = 0;
  Platform::Disposable finished_;
};

// Seven is used because it leaves a remainder. All seven must be dismissed and the finish raised
// exactly once; the 3 seconds are just a cap, and the real bound is the check against the
// lifetime.
TEST_F(FlyTest, ACountThatDoesNotDivideStillEndsWhenItsLastIconLands) {
  ASSERT_TRUE(Play(7));
  EXPECT_TRUE(effect_->GetIsEmitting());
  const double took = RunUntilFinished(3.0);
  EXPECT_EQ(finishes_, 1);
  EXPECT_EQ(effect_->DismissedCount(), 7);
  EXPECT_LT(took, 2 * effect_->GetLifetime() + 0.2);  // well before an owner's safety timer
  EXPECT_FALSE(effect_->GetIsEmitting());
}

TEST_F(FlyTest, YoungIconsAreNotPulled) {
  ASSERT_TRUE(Play(1));
  Step(0.3);
  std::vector<Platform::Particle> live(1);
  // Also guarantees that the element read below was filled in.
  ASSERT_EQ(system_->GetParticles(live.data(), 1), 1);
  // Spawn and destination share x = 540, so only y, 800 against 1500, can reveal a pull.
  EXPECT_NEAR(live[0].position.y, 800.0f, 1e-3f);  // still at the spawn point
}

// On a screen 1920 high, 0.9 means y = 1728 and is refused, while 0.85 means 1632 and is accepted.
// A refusal must leave the effect idle, or the second play could not start.
TEST_F(FlyTest, ASpawnPointNearTheTopIsRefused) {
  spawn_->SetPosition({540, 1920 * 0.9f, 0});
  EXPECT_FALSE(Play(3));
  EXPECT_FALSE(effect_->GetIsEmitting());
  spawn_->SetPosition({540, 1920 * 0.85f, 0});
  EXPECT_TRUE(Play(3));
}

TEST_F(FlyTest, TheLifetimeShrinksWithTheDismissDistance) {
  Play(1);
  // The anchor moves after the play has begun, so the lifetime has to follow the current distance
  // and not the one at the start.
  anchor_->SetPosition(effectObject_->GetTransform().Position() + glm::vec3(4, 0, 0));
  EXPECT_NEAR(effect_->GetLifetime(), 0.855f, 1e-4f);
}

// The first idle effect is handed out in order of adding, and an unknown code gives null. Once the
// first emits, it counts as busy and the second is offered; its finish then reaches the list's
// event with code 11.
TEST_F(FlyTest, TheListHandsOutFreeEffectsAndReportsFinishes) {
  auto listObject = MakeObject("Effects");
  auto& list = listObject->AddComponent<CurrencyCollectEffectList>();
  list.SetTemplate(effect_);
  std::vector<int> codes;
  auto sub = list.collectEffected.Subscribe([&](auto&, const auto& args) { codes.push_back(args.itemCode); });
  auto& first = list.Add(11);
  auto& second = list.Add(22);
  EXPECT_EQ(list.GetFreeEffectItem(), &first);
  EXPECT_EQ(list.GetItemByHashCode(22), &second);
  EXPECT_EQ(list.GetItemByHashCode(33), nullptr);
  first.Emit();
  EXPECT_EQ(list.GetFreeEffectItem(), &second);
  first.FinishCollectEffectAnim();
  EXPECT_EQ(codes, (std::vector<int>{11}));
}

}  // namespace
