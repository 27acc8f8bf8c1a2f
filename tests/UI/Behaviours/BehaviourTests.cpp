/*
 * Drives the long-press, toggle, button-tween and colour-sync behaviours by calling their pointer
 * handlers or events directly and moving time by hand. Each test builds its objects through the
 * fixture, and Step advances the tween runner and the scene world by the same amount, so timing is
 * exact and nothing really waits. The press tests send down, steps, up and click in that order,
 * because whether a click counts depends on what happened during the hold. Subscriptions are kept
 * in local variables so that the handlers stay attached until the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/SelectableExtension.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Behaviours/ButtonTween.h"
#include "UI/Behaviours/LongPress.h"
#include "UI/Behaviours/ToggleBehaviours.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::PointerButton;
using Platform::PointerEventData;

namespace {

class BehaviourTest : public ::testing::Test {
 protected:
  std::shared_ptr<Platform::SceneObject> MakeObject(const char* name) {
    auto object = scene_->CreateObject(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object;
  }
  // Tweens move before the world's frame, so code run by that frame sees this step's tweened
  // values. The runner gets the plain seconds, so the world's time scale does not slow the tweens.
  void Step(double seconds) {
    runner_.Update(static_cast<float>(seconds), static_cast<float>(seconds));
    world_.Frame(seconds);
  }

  // Must stay above scene_, whose initializer calls it; members are built in declaration order.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  Platform::TweenRunner runner_;
};

// One press of a long-press button: held for `hold` seconds of real time, optionally left before
// release, with the given pointer button.
struct PressCase {
  // Becomes the suffix of the test name, so it must be unique and made of characters that gtest
  // accepts.
  const char* name;
  double hold;
  bool exitFirst;
  PointerButton button;
  // Holds for the press and the hold only; the test switches the button back on before the
  // release.
  bool interactable;
  int clicks;
  int longPresses;
};

class LongPressButtonTest : public BehaviourTest, public ::testing::WithParamInterface<PressCase> {};

// Plays one table row as a whole press and compares both counters, so a press that raised a click
// as well as a long press would fail.
TEST_P(LongPressButtonTest, GivesAClickOrALongPressNeverBoth) {
  const PressCase& c = GetParam();
  auto object = MakeObject("Button");
  auto& button = object->AddComponent<LongPressButton2>();
  button.SetInteractable(c.interactable);
  int clicks = 0;
  int longPresses = 0;
  auto onClick = button.OnClick.Subscribe([&] { ++clicks; });
  auto onLong = button.onLongPress.Subscribe([&] { ++longPresses; });
  // A hold measured in game time would stay at zero here, and HeldFiresOnce would see no long
  // press.
  world_.MutableTime().timeScale = 0.0;  // real time counts, not game time
  Step(0.01);
  PointerEventData data;
  data.button = c.button;
  button.OnPointerDown(data);
  // Many short frames, not one long one, so a long press that fired again on later frames would be
  // counted twice. A hold of 0.2 makes two steps; a hold of 1.0 makes eleven, since ten additions
  // of 0.1 end just under 1.0.
  for (double t = 0; t < c.hold; t += 0.1) Step(0.1);
  // The extra second would bring ExitCancels to 1.2 seconds in all, so its zero long presses show
  // that leaving stopped the timer, while the click still counts.
  if (c.exitFirst) {
    button.OnPointerExit(data);
    Step(1.0);
  }
  // Because the button is interactable again at release, NotInteractableSwallows can only get its
  // zero clicks from what happened during the hold.
  button.SetInteractable(true);  // the click of a press whose long press came due stays swallowed
  button.OnPointerUp(data);
  button.OnPointerClick(data);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(longPresses, c.longPresses);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, LongPressButtonTest,
    ::testing::Values(PressCase{"ShortIsAClick", 0.2, false, PointerButton::Left, true, 1, 0},
                      PressCase{"HeldFiresOnce", 1.5, false, PointerButton::Left, true, 0, 1},
                      PressCase{"ExitCancels", 0.2, true, PointerButton::Left, true, 1, 0},
                      PressCase{"SecondaryNever", 1.0, false, PointerButton::Right, true, 0, 0},
                      PressCase{"NotInteractableSwallows", 1.0, false, PointerButton::Left, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero means "at once", not "off": the first frame after the press already reports it.
TEST_F(BehaviourTest, AZeroDurationFiresOnTheFirstFrame) {
  auto object = MakeObject("Button");
  auto& button = object->AddComponent<LongPressButton2>();
  button.LongPressDuration = 0.0f;
  int longPresses = 0;
  auto onLong = button.onLongPress.Subscribe([&] { ++longPresses; });
  Step(0.01);
  PointerEventData data;
  button.OnPointerDown(data);
  Step(0.01);
  EXPECT_EQ(longPresses, 1);
}

// The second round starts with the toggle on. It must stay on through both the long press and the
// click that follows, and the event is still raised, which gives two in all.
TEST_F(BehaviourTest, ALongPressSwitchesAToggleOnButNeverOff) {
  auto object = MakeObject("Toggle");
  auto& toggle = object->AddComponent<LongPressToggle>();
  int longPresses = 0;
  auto onLong = toggle.onLongPress.Subscribe([&] { ++longPresses; });
  Step(0.01);
  for (int round = 0; round < 2; ++round) {
    PointerEventData data;
    toggle.OnPointerDown(data);
    // One long frame is enough, so the hold is measured in elapsed time and not in frames.
    Step(0.6);
    toggle.OnPointerUp(data);
    toggle.OnPointerClick(data);
    EXPECT_TRUE(toggle.IsOn());
  }
  EXPECT_EQ(longPresses, 2);
}

class ButtonTweenTest : public BehaviourTest {
 protected:
  // The base class is complete by now, so MakeObject can be used in the initializer. The tween
  // gets its settings and runner before a test raises any press.
  ButtonTweenTest() : object_(MakeObject("Button")) {
    extension_ = &object_->AddComponent<Platform::Gui::SelectableExtension>();
    tween_ = &object_->AddComponent<ButtonTween>();
    tween_->Inject(std::make_shared<TweenSettings>(), runner_);
  }
  float Scale() const { return object_->GetTransform().LocalScale().x; }
  std::shared_ptr<Platform::SceneObject> object_;
  Platform::Gui::SelectableExtension* extension_;
  ButtonTween* tween_;
};

// Traces the scale: 1.1 after the press, some other value 0.05 seconds into the punch, 1.1 again
// after the second press, and back to 1.0 after the last release.
TEST_F(ButtonTweenTest, APressDuringThePunchScalesOnFromWhereItStands) {
  extension_->Pressed.Invoke(PointerButton::Left);
  Step(0.3);
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  extension_->Released.Invoke(PointerButton::Left);
  Step(0.05);
  const float mid = Scale();
  // Makes sure the punch has really moved the scale; otherwise the next press would start at its
  // goal and prove nothing.
  EXPECT_NE(mid, 1.1f);
  extension_->Pressed.Invoke(PointerButton::Left);
  EXPECT_EQ(runner_.ActiveCount(), 1);  // the punch is gone
  Step(0.3);
  EXPECT_FLOAT_EQ(Scale(), 1.1f);
  extension_->Released.Invoke(PointerButton::Left);
  Step(0.5);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

// No step follows, so the reset has to happen during activation itself and not in a later frame or
// tween.
TEST_F(ButtonTweenTest, EnablingResetsALeftoverScale) {
  object_->GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// The layer gets a copy of the picture and the label as its child, while the original image turns
// fully transparent. Removing the layer must undo both.
TEST_F(ButtonTweenTest, TheTweenLayerIsMadeOnceAndTakesThePictureAndChildren) {
  auto& image = object_->AddComponent<Platform::Gui::Image>();
  image.SetColor({1, 0, 0, 1});
  object_->CreateChild("Label");
  tween_->CreateTweenLayer();
  Platform::SceneObject* layer = object_->Find("ButtonTweenLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(&tween_->TargetTransform()->GameObject(), layer);
  EXPECT_EQ(layer->ChildCount(), 1);
  EXPECT_EQ(image.GetColor().a, 0.0f);
  EXPECT_EQ(layer->GetComponent<Platform::Gui::Image>()->GetColor(), (Platform::Gui::Color{1, 0, 0, 1}));
  // Again: only retargets.
  tween_->SetTargetTransform(Platform::Gui::RectTransform::Of(*object_));
  // With the target moved back to the root, a second call has to find the existing layer. A second
  // layer would raise the root's child count to 2.
  tween_->CreateTweenLayer();
  EXPECT_EQ(object_->ChildCount(), 1);
  EXPECT_EQ(&tween_->TargetTransform()->GameObject(), layer);
  // The label returns to the root and the image gets its alpha of 1 back. The count is read
  // without a step, so the layer must leave the root at once.
  tween_->RemoveTweenLayer();
  EXPECT_EQ(object_->ChildCount(), 1);
  EXPECT_EQ(object_->GetChild(0).Name(), "Label");
  EXPECT_EQ(image.GetColor(), (Platform::Gui::Color{1, 0, 0, 1}));
}

// The toggle starts off, so the first value is true; switching it on then gives false. The
// subscription comes before the first step, or the starting value would be missed.
TEST_F(BehaviourTest, TheEventExtensionRaisesTheNegatedValueFromTheStart) {
  auto object = MakeObject("Toggle");
  auto& toggle = object->AddComponent<Platform::Gui::Toggle>();
  auto& extension = object->AddComponent<ToggleEventExtension>();
  extension.SetToggle(&toggle);
  std::vector<bool> raised;
  auto sub = extension.onValueChanged.Subscribe([&](bool v) { raised.push_back(v); });
  Step(0.01);
  toggle.SetIsOn(true);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

// The icon is a separate object tied to the button only through the sync, so its colour shows the
// sync's work. Each change of the flag is given one frame to arrive.
TEST_F(BehaviourTest, TheDisableColourFollowsTheButtonsOwnFlag) {
  auto object = MakeObject("Button");
  auto& button = object->AddComponent<Platform::Gui::Button>();
  auto& image = MakeObject("Icon")->AddComponent<Platform::Gui::Image>();
  auto& sync = object->AddComponent<ButtonDisableColorSync>();
  sync.SetReference(&button);
  sync.SetMyGraphic(&image);
  button.SetInteractable(false);
  Step(0.01);
  EXPECT_EQ(image.GetColor(), button.Colors().disabledColor);
  button.SetInteractable(true);
  Step(0.01);
  EXPECT_EQ(image.GetColor(), button.Colors().normalColor);
}

}  // namespace
