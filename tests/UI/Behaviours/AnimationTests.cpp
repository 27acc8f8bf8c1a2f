/*
 * Drives small UI behaviours frame by frame in a bare scene and compares the image, slider, text
 * or object they act on with values worked out by hand. A test makes an object, adds the target
 * component and the behaviour, and connects the two before the first world frame. The alpha and
 * slider value animations move by a fixed step per frame, while the simple animator and the
 * destroy timer go by the frame's length. The last test calls an image helper directly and needs
 * no frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Slider.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Behaviours/Animations.h"
#include "UI/Behaviours/UIExtensions.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // The returned pointer shares ownership, so a test that waits for the object to disappear has to
  // drop it first.
  std::shared_ptr<Platform::SceneObject> MakeObject(const char* name) {
    auto object = scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
};

// The list holds the alpha expected after each frame, and its length sets how many frames are run.
struct AlphaCase {
  const char* name;
  float start, diff;
  bool loop;
  std::vector<float> frames;
};

class AlphaSteps : public AnimationTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaSteps, StepOncePerFrameAndWrapWhenLooping) {
  const AlphaCase& c = GetParam();
  auto object = MakeObject("Image");
  auto& image = object->AddComponent<Platform::Gui::Image>();
  image.SetColor({1, 0, 0, c.start});
  auto& anim = object->AddComponent<ImageAlphaAnimation>();
  anim.myImg = &image;
  anim.alphaDiff = c.diff;
  anim.loop = c.loop;
  for (float expected : c.frames) {
    world_.Frame(0.5);  // the step does not depend on the frame's length
    EXPECT_NEAR(image.GetColor().a, expected, 1e-5f);
    EXPECT_EQ(image.GetColor().r, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AlphaSteps,
                         ::testing::Values(AlphaCase{"LoopWrapsToMin", 0.95f, 0.1f, true, {0.0f, 0.1f, 0.2f}},
                                           AlphaCase{"NoLoopStaysAtMax", 0.95f, 0.1f, false, {1.0f, 1.0f}},
                                           AlphaCase{
                                               "DownwardsWrapsToMax", 0.05f, -0.1f, true, {1.0f, 0.9f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, ASliderAnimationCompletesEveryFrameAtTheTop) {
  auto object = MakeObject("Slider");
  auto& slider = object->AddComponent<Platform::Gui::Slider>();
  slider.SetValue(0.8f);
  auto& anim = object->AddComponent<SliderAnimation>();
  anim.mySlider = &slider;
  anim.valueDiff = 0.15f;
  int completions = 0;
  anim.onComplete = [&] { ++completions; };
  for (int i = 0; i < 3; ++i) world_.Frame(0.016);
  // The frames give 0.95, then 1.10 held at 1.0, then 1.0 again. The last two are at the top, and
  // each of them calls onComplete.
  EXPECT_EQ(completions, 2);
  anim.reset();
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(AnimationTest, ASimpleAnimatorReachesItsTargetInOneOverSpeedSeconds) {
  auto object = MakeObject("Slider");
  auto& slider = object->AddComponent<Platform::Gui::Slider>();
  slider.SetValue(0.0f);
  auto& anim = object->AddComponent<SliderSimpleAnimator>();
  anim.mySlider = &slider;
  anim.valueChangeLerpSpeed = 2.0f;
  anim.setNewTargetValue(1.0f);
  world_.Frame(0.25);
  // Speed 2 for 0.25 s covers 0.5 of the way; the second equal frame covers the rest, so the
  // target is reached after 1 / 2 s.
  EXPECT_NEAR(slider.Value(), 0.5f, 1e-5f);
  world_.Frame(0.25);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(AnimationTest, ADestroyTimerEndsItsObjectAfterTheDelay) {
  auto object = MakeObject("Timed");
  object->AddComponent<ObjectDestroyTimer>();
  std::weak_ptr<Platform::SceneObject> weak = object;
  // The test's own reference must go, or the weak pointer could never expire.
  object.reset();
  // No delay is set, so the timer's default is used: the object is still there after 49 × 0.1 =
  // 4.9 s and gone after 5.01 s. The last frame is slightly longer so that rounding in the sum
  // cannot leave it short.
  for (int i = 0; i < 49; ++i) world_.Frame(0.1);
  EXPECT_FALSE(weak.expired());
  world_.Frame(0.11);
  EXPECT_TRUE(weak.expired());
}

TEST_F(AnimationTest, TheFontRefresherStopsListeningWhenItGoes) {
  Platform::DiContainer container;
  Platform::SceneLoader loader(world_, container);
  auto object = MakeObject("Texts");
  auto& text = object->CreateChild("Label")->AddComponent<Platform::Gui::Text>();
  text.SetText("hello");
  // The label is switched off, so the checks below cover a text on an inactive child.
  object->GetChild(0).SetActive(false);
  auto& refresher = object->AddComponent<FontAutoRefresher>();
  refresher.Inject(&loader);
  world_.Frame(0.016);
  // Called directly here, whereas the call at the end goes through the loader's event after the
  // object is gone.
  refresher.OnSceneLoaded(*scene_, Platform::LoadSceneMode::Single);
  EXPECT_EQ(text.GetText(), "hello");
  EXPECT_TRUE(text.IsVerticesDirty());
  object->Destroy();
  // The frame lets the destruction take effect; text and refresher must not be used from here on.
  world_.Frame(0.016);
  loader.SceneLoaded.Invoke(*scene_, Platform::LoadSceneMode::Single);  // reaches nothing that is gone
  SUCCEED();
}

TEST_F(AnimationTest, CloneImageReusesTheDestinationsImage) {
  auto source = MakeObject("Source");
  auto& image = source->AddComponent<Platform::Gui::Image>();
  image.SetColor({0, 0, 1, 1});
  image.SetFillAmount(0.25f);
  auto destination = MakeObject("Destination");
  auto& existing = destination->AddComponent<Platform::Gui::Image>();
  auto& cloned = CloneImage(image, *destination);
  // The same address shows that the image already on the destination was filled in and no second
  // one added.
  EXPECT_EQ(&cloned, &existing);
  EXPECT_FALSE(cloned.RaycastTarget());
  EXPECT_EQ(cloned.GetColor(), image.GetColor());
  EXPECT_FLOAT_EQ(cloned.FillAmount(), 0.25f);
}

}  // namespace
