/*
 * Runs single intro panels on a clock stepped by hand and checks when their steps finish and what
 * poses their pieces pass through. Make() builds the panel and Piece() adds children that a test
 * assigns to the panel's fields; then RunStart() sets the opening pose and RunStep() starts a step
 * and moves the clock. Finishes are recorded with the fixture's own time, which advances in
 * lockstep with the loop. One parameterised test covers the timing of every panel kind, and the
 * other tests follow one panel each through chosen moments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Intro/IntroFrames.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {
namespace {

using Platform::Gui::Image;
using Platform::Gui::RectTransform;

// Seconds per frame. All timing here is only as fine as this, so checks on finish times allow a
// little more than two steps.
constexpr double Step = 0.01;

// One panel on a stepped clock, with the finishes it raised and when.
class IntroFrameTest : public ::testing::Test {
 protected:
  // Both hang on the one loop, so a single Frame() call moves the world and the tweens together.
  IntroFrameTest() {
    world_.Attach(loop_);
    runner_.Attach(loop_);
  }
  // Tweens still running point at the pieces. They are ended here, before the members that own
  // those pieces are destroyed.
  ~IntroFrameTest() override { runner_.KillAll(); }

  // Builds a fresh root with a panel of type T and makes it the fixture's current one. Piece()
  // hangs children on that root, so Make() has to come first.
  template <class T>
  T& Make() {
    root_ = scene_->CreateObject("Frame");
    auto& rect = root_->AddComponent<RectTransform>();
    auto& group = root_->AddComponent<Platform::Gui::CanvasGroup>();
    auto& frame = root_->AddComponent<T>();
    // No owning intro is given, so the panel runs alone and its finishes reach only the
    // subscription below.
    frame.Setup(nullptr, loop_.Scheduler(), &runner_, &group, &rect);
    finishSubscription_ = frame.OnIntroFrameFinish.Subscribe([this](const IntroFrameFinish& finish) {
      // now_ moves on only after a frame has run, so a finish is stamped with the time before its
      // frame. One due at 0.35 s, in the 35th frame, is recorded as 0.34.
      finishes_.push_back({now_, finish.isLastStep});
    });
    frame_ = &frame;
    return frame;
  }
  // The root owns the child and the caller gets a bare pointer that lasts as long as the root.
  // Names may repeat, since tests keep the pointers and don't search by name.
  RectTransform* Piece(const std::string& name) {
    auto child = root_->CreateChild(name);
    auto& rect = child->AddComponent<RectTransform>();
    child->AddComponent<Image>();
    return &rect;
  }
  static Image* ImageOf(RectTransform* piece) { return piece->GameObject().GetComponent<Image>(); }
  // Runs the panel's next step and the clock for `seconds` from it.
  void RunStep(double seconds) {
    // Taken before the step starts, so that SinceStep() counts from the same moment as the panel's
    // own delays.
    stepStart_ = now_;
    frame_->GoNextStep();
    Advance(seconds);
  }
  void Advance(double seconds) {
    // Adding 0.01 repeatedly leaves rounding errors. Without the small margin, a sum just under
    // the target would cost an extra frame: ten steps can add up to slightly less than 0.1 and an
    // eleventh would run. A length that isn't a multiple of Step is rounded up to whole frames.
    for (double t = 0; t < seconds - 1e-9; t += Step) {
      loop_.Frame(Step);
      now_ += Step;
    }
  }
  // Seconds from the start of the latest step to the finish it raised.
  double SinceStep(size_t finish) const { return finishes_.at(finish).first - stepStart_; }

  Platform::GameLoop loop_;
  Platform::SceneWorld world_;
  Platform::TweenRunner runner_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Intro");
  std::shared_ptr<Platform::SceneObject> root_;
  IntroFrame* frame_ = nullptr;
  Platform::Disposable finishSubscription_;
  std::vector<std::pair<double, bool>> finishes_;
  double now_ = 0;
  double stepStart_ = 0;
};

struct StepCase {
  const char* name;
  // Builds the case's panel in the given fixture; see Kind().
  std::function<IntroFrame&(IntroFrameTest&)> make;
  // When each step finishes, counted from its start, and whether it is the last.
  std::vector<std::pair<double, bool>> steps;
};

// GoogleTest finds this by argument-dependent lookup and shows the panel's name in messages, where
// it would otherwise dump the struct's bytes.
void PrintTo(const StepCase& step, std::ostream* out) { *out << step.name; }

// Make() is protected in the base. It is made public here because the lambdas from Kind() call it
// from outside the class.
class IntroFrameTimingTest : public IntroFrameTest, public ::testing::WithParamInterface<StepCase> {
 public:
  using IntroFrameTest::Make;
};

// Wraps Make<T>() in a function that the case table can store. The downcast is valid only for a
// fixture that really is an IntroFrameTimingTest, as the one passing *this below is.
template <class T>
std::function<IntroFrame&(IntroFrameTest&)> Kind() {
  return
      [](IntroFrameTest& test) -> IntroFrame& { return static_cast<IntroFrameTimingTest&>(test).Make<T>(); };
}

TEST_P(IntroFrameTimingTest, EachStepFinishesOnTimeWithItsLastStepFlag) {
  // No pieces are assigned, so the finish times must hold for a panel whose fields are all unset.
  GetParam().make(*this);
  frame_->RunStart();
  const auto& steps = GetParam().steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    // The extra half second lets a late finish, or a second one, show up before the next step. For
    // Frame4 the clock runs 0.85 s for the step due at 0.35, then 2.1 s for the one due at 1.6.
    RunStep(steps[i].first + 0.5);
    // Stops at a missing finish, since the next checks index the list.
    ASSERT_EQ(finishes_.size(), i + 1) << "step " << i;
    EXPECT_NEAR(SinceStep(i), steps[i].first, 0.025) << "step " << i;
    EXPECT_EQ(finishes_[i].second, steps[i].second) << "step " << i;
  }
  RunStep(3);  // a step past the script does nothing
  EXPECT_EQ(finishes_.size(), steps.size());
}

// Times are in seconds from the start of each step. Frame4 is the one kind here with two steps, so
// it alone has a finish that isn't the last. The names become part of the test names and must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IntroFrameTimingTest,
    ::testing::Values(StepCase{"Base", Kind<IntroFrame>(), {{0.35, true}}},
                      StepCase{"Frame1", Kind<IntroFrame1>(), {{2.0, true}}},
                      StepCase{"Frame2", Kind<IntroFrame2>(), {{1.05, true}}},
                      StepCase{"Frame3", Kind<IntroFrame3>(), {{1.35, true}}},
                      StepCase{"Frame4", Kind<IntroFrame4>(), {{0.35, false}, {1.6, true}}},
                      StepCase{"Frame5", Kind<IntroFrame5>(), {{2.67, true}}},
                      StepCase{"Frame6", Kind<IntroFrame6>(), {{2.25, true}}},
                      StepCase{"Frame7", Kind<IntroFrame7>(), {{0.35, true}}},
                      StepCase{"Frame8", Kind<IntroFrame8>(), {{0.35, true}}},
                      StepCase{"Frame9", Kind<IntroFrame9>(), {{0.35, true}}},
                      StepCase{"Frame10", Kind<IntroFrame10>(), {{2.55, true}}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(IntroFrameTest, TheFirstPanelSettlesItsBackgroundAndPopsItsBubbleLate) {
  auto& frame = Make<IntroFrame1>();
  frame.background = Piece("background");
  frame.bubbleA = Piece("bubble");
  frame.RunStart();
  // RunStart() alone sets the opening pose, a quarter too large for the background and nothing for
  // the bubble, before a frame has run.
  EXPECT_FLOAT_EQ(frame.background->LocalScale().x, 1.25f);
  EXPECT_FLOAT_EQ(frame.bubbleA->LocalScale().x, 0.0f);
  RunStep(1.45);
  EXPECT_FLOAT_EQ(frame.bubbleA->LocalScale().x, 0.0f) << "the bubble waits for its delay";
  // Checked strictly above 1, because the background must still be shrinking at 1.45 s.
  EXPECT_GT(frame.background->LocalScale().x, 1.0f);
  Advance(1.7);
  EXPECT_NEAR(frame.bubbleA->LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(frame.background->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(IntroFrameTest, TheCharacterIsJoltedStraightAndTheSmokeStretchesSideways) {
  auto& frame = Make<IntroFrame2>();
  frame.characterA = Piece("character");
  frame.smokeEffectTransform = Piece("smoke");
  frame.fx1 = Piece("fx");
  frame.RunStart();
  // The jolt goes from here to (157, -245), which is 9 units right and 15 up, while the tilt of 7
  // degrees runs out to zero.
  EXPECT_EQ(frame.characterA->AnchoredPosition(), glm::vec2(148, -260));
  EXPECT_NEAR(frame.characterA->LocalEulerAngles().z, 7.0f, 1e-3);
  EXPECT_EQ(frame.smokeEffectTransform->LocalScale(), glm::vec3(0.5f, 1, 1));
  // Runs far beyond the finish at 1.05 s, so the checks below see the settled pose.
  RunStep(3.6);
  EXPECT_EQ(frame.characterA->AnchoredPosition(), glm::vec2(157, -245));
  // Angles can be read back in the range 0 to 360, where a hair below zero looks like 359.9995.
  // Subtracting 360 turns that into -0.0005, which the tolerance accepts.
  const float z = frame.characterA->LocalEulerAngles().z;
  EXPECT_NEAR(z > 180 ? z - 360 : z, 0.0f, 1e-3);
  EXPECT_NEAR(frame.smokeEffectTransform->LocalScale().x, 1.5f, 1e-4);
  EXPECT_FLOAT_EQ(frame.smokeEffectTransform->LocalScale().y, 1.0f) << "only the width grows";
  EXPECT_NEAR(frame.fx1->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(IntroFrameTest, TheBoxJumpsBackToWhereItStoodAndBecomesTheMachine) {
  auto& frame = Make<IntroFrame4>();
  frame.box = Piece("box");
  frame.machine = Piece("machine");
  frame.smoke = Piece("smoke");
  frame.RunStart();
  EXPECT_TRUE(frame.box->GameObject().ActiveSelf());
  EXPECT_FALSE(frame.machine->GameObject().ActiveSelf());
  EXPECT_FALSE(frame.smoke->GameObject().ActiveSelf());
  // The height is remembered and not written as a number, as the jump is measured from wherever
  // the box stood.
  const float groundY = frame.box->Position().y;
  // The first step finishes at 0.35 s, so 0.4 s clears it. The jump belongs to the second step,
  // and the times below count from that one.
  RunStep(0.4);
  RunStep(0.2);
  EXPECT_LT(frame.box->LocalScale().y, 0.99f) << "it crouches first";
  Advance(0.85);  // 1.05 s: resting at the top of the jump
  EXPECT_NEAR(frame.box->Position().y, groundY + 150, 1e-3);
  Advance(0.5);  // 1.55 s: not yet landed
  EXPECT_TRUE(frame.box->GameObject().ActiveSelf());
  // 2.15 s into the step: the box has landed, is hidden and the machine has grown in its place.
  Advance(0.6);
  EXPECT_FALSE(frame.box->GameObject().ActiveSelf());
  EXPECT_TRUE(frame.machine->GameObject().ActiveSelf());
  EXPECT_NEAR(frame.machine->LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(frame.box->Position().y, groundY, 1e-3);
  // Starting over has to undo the swap as well, with the box shown again and the machine back at
  // zero width and height.
  frame.RunStart();
  EXPECT_TRUE(frame.box->GameObject().ActiveSelf());
  EXPECT_EQ(frame.machine->LocalScale(), glm::vec3(0, 0, 1));
}

TEST_F(IntroFrameTest, TheBananaLeavesTheHandOnTimeAndTheWalkKeepsToWholeUnits) {
  auto& frame = Make<IntroFrame5>();
  frame.character = Piece("character");
  frame.bananaOnHand = Piece("onHand");
  frame.bananaForMachine = Piece("forMachine");
  frame.bananaForMachineImage = ImageOf(frame.bananaForMachine);
  frame.RunStart();
  // Called directly instead of through RunStep(), so that the loop below can look at the position
  // after every frame.
  frame.GoNextStep();
  bool whole = true;
  // This loop has no rounding margin, so it may run one frame more than 110. Even 1.11 s is still
  // before the banana leaves the hand at 1.15 s, and the 0.1 s added later passes it either way.
  for (double t = 0; t < 1.1; t += Step) {
    Advance(Step);
    const glm::vec2 p = frame.character->AnchoredPosition();
    // One fractional position in any frame turns the flag off for good.
    whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y);
  }
  EXPECT_TRUE(whole);
  EXPECT_EQ(frame.character->AnchoredPosition(), glm::vec2(120, 3));
  EXPECT_TRUE(frame.bananaOnHand->GameObject().ActiveSelf()) << "1.1 s: before E = 1.15 s";
  Advance(0.1);
  EXPECT_FALSE(frame.bananaOnHand->GameObject().ActiveSelf());
  EXPECT_TRUE(frame.bananaForMachine->GameObject().ActiveSelf());
  Advance(1.6);
  EXPECT_EQ(frame.bananaForMachine->AnchoredPosition(), glm::vec2(-264, -30));
  // The banana darkens as it goes into the machine; red stands for the tint here.
  EXPECT_NEAR(frame.bananaForMachineImage->GetColor().r, 0.4f, 1e-4);
}

TEST_F(IntroFrameTest, TheShoesStayHiddenUntilTheMachinesHaveRisen) {
  auto& frame = Make<IntroFrame6>();
  frame.machines = Piece("machines");
  frame.shoes = Piece("shoes");
  frame.shoesImage = ImageOf(frame.shoes);
  frame.shoesBackFx = Piece("shoesBackFx");
  frame.shoesBackFxImage = ImageOf(frame.shoesBackFx);
  frame.RunStart();
  EXPECT_FLOAT_EQ(frame.shoesBackFxImage->GetColor().a, 0.0f);
  EXPECT_FLOAT_EQ(frame.shoesImage->GetColor().r, 0.6f);
  // Stops just short of the switch: at 1.7 s the machines stand in place and the shoes are hidden,
  // and at 1.8 s the shoes must be showing.
  RunStep(1.7);
  EXPECT_FALSE(frame.shoes->GameObject().ActiveSelf());
  EXPECT_EQ(frame.machines->AnchoredPosition(), glm::vec2(-13, -77));
  Advance(0.1);
  EXPECT_TRUE(frame.shoes->GameObject().ActiveSelf());
  Advance(0.6);
  EXPECT_EQ(frame.shoes->AnchoredPosition(), glm::vec2(10, -55));
  EXPECT_NEAR(frame.shoesImage->GetColor().r, 1.0f, 1e-4);
  EXPECT_NEAR(frame.shoesBackFxImage->GetColor().a, 1.0f, 1e-4);
}

TEST_F(IntroFrameTest, TheIngredientsPopMirroredOrPlainAndTheCoinsRise) {
  auto& frame = Make<IntroFrame10>();
  // The arrays hold the addresses of the panel's fields, so one loop can fill and check them all.
  // All four list the ingredients in the same order, and the mirrored indices further down depend
  // on it. Each needs IngredientCount entries.
  RectTransform** bubbles[] = {&frame.bubbleBanana, &frame.bubbleFishBone, &frame.bubbleCowBone,
                               &frame.bubbleCactus, &frame.bubbleCookie,   &frame.bubbleHotPepper};
  RectTransform** prices[] = {&frame.bubbleBananaDollar,  &frame.bubbleFishBoneDollar,
                              &frame.bubbleCowBoneDollar, &frame.bubbleCactusDollar,
                              &frame.bubbleCookieDollar,  &frame.bubbleHotPepperDollar};
  RectTransform** pieces[] = {&frame.banana, &frame.fishBone, &frame.cowBone,
                              &frame.cactus, &frame.cookie,   &frame.hotPepper};
  Image** images[] = {&frame.bananaImage, &frame.fishBoneImage, &frame.cowBoneImage,
                      &frame.cactusImage, &frame.cookieImage,   &frame.hotPepperImage};
  for (int k = 0; k < IntroFrame10::IngredientCount; ++k) {
    *bubbles[k] = Piece("bubble");
    *prices[k] = Piece("price");
    *pieces[k] = Piece("ingredient");
    *images[k] = ImageOf(*pieces[k]);
  }
  frame.coinBack = Piece("coins");
  frame.factories = Piece("factories");
  frame.RunStart();
  EXPECT_EQ(frame.coinBack->AnchoredPosition(), glm::vec2(-3, -660));
  EXPECT_FLOAT_EQ(frame.bananaImage->GetColor().a, 0.0f);
  RunStep(1.2);  // between the cow bone's pop (1.05 to 1.1 s) and the images' reset at G + 1.5P = 1.9 s
  EXPECT_NEAR(frame.cowBoneImage->GetColor().a, 1.0f, 1e-4);
  // 3.2 s into the step, past the pops and past the reset of the images.
  Advance(2.0);
  for (int k = 0; k < IntroFrame10::IngredientCount; ++k) {
    // Indices 0 and 2 are the banana and the cow bone. Their scale ends at -1 in x, which mirrors
    // them, and the price and the ingredient are flipped along with the bubble.
    const float x = k == 0 || k == 2 ? -1.0f : 1.0f;
    EXPECT_NEAR((*bubbles[k])->LocalScale().x, x, 1e-4) << k;
    EXPECT_NEAR((*pieces[k])->LocalScale().x, x, 1e-4) << k;
    EXPECT_NEAR((*prices[k])->LocalScale().x, x, 1e-4) << k;
    EXPECT_FLOAT_EQ((*images[k])->GetColor().a, 0.0f) << k << ": the images are cleared again";
  }
  EXPECT_NEAR(frame.factories->LocalScale().x, 1.0f, 1e-4);
  // The coins rise by 466 units, straight up.
  EXPECT_EQ(frame.coinBack->AnchoredPosition(), glm::vec2(-3, -194));
}

TEST_F(IntroFrameTest, StartingAPanelOverStopsWhatItsEarlierStepStillHadPending) {
  auto& frame = Make<IntroFrame3>();
  frame.box = Piece("box");
  frame.RunStart();
  // Interrupts the step at 0.5 s, well before its finish at 1.35 s.
  RunStep(0.5);
  frame.RunStart();
  // Reaches 2.5 s from the start of the old step, so a finish or a fall left pending would have
  // shown itself by now.
  Advance(2);
  EXPECT_TRUE(finishes_.empty()) << "the old step's finish was cancelled";
  EXPECT_EQ(frame.box->AnchoredPosition(), glm::vec2(226, 421)) << "and its fall no longer moves the box";
  // The restart only sets the pose; no step has been started since.
  EXPECT_EQ(frame.StepIndex(), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus
