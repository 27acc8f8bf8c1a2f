/*
 * Drives buttons, toggles and sliders with pointer events, or with direct calls, and checks their
 * values, looks and notifications. The fixture places each control on a canvas at a known
 * position, so events at screen coordinates hit it. Effects that come with time, such as fades,
 * held presses and the end of a destroyed object, need a Frame before they show. Other tests copy
 * objects and check that references inside the copied tree move to the copy, that persistent
 * listeners come along, and that runtime subscriptions stay behind.
 */
#include "GuiFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/SelectableExtension.h"
#include "Platform/Gui/Slider.h"
#include "Platform/Gui/Toggle.h"

namespace Velmora::Platform::Gui {
namespace {

class ControlTest : public GuiFixture {
 protected:
  // The base fixture is built first, so MakeCanvas can already be used here. The reference relies
  // on the canvas lasting as long as the test.
  ControlTest() : canvas_(MakeCanvas("Canvas")) {}

  // Puts a box with an Image and the control on the canvas. The Image is made first and set as the
  // target graphic, because the state colours and sprites checked below appear on it.
  template <class Control>
  Control& Make(const std::string& name, Vector2 position, Vector2 size = {100, 100}) {
    SceneObject& object = MakeBox(canvas_.GameObject(), name, position, size).GameObject();
    auto& image = object.AddComponent<Image>();
    auto& control = object.AddComponent<Control>();
    control.SetTargetGraphic(&image);
    return control;
  }

  Canvas& canvas_;
};

TEST_F(ControlTest, ButtonStatesFollowThePointer) {
  auto& button = Make<Button>("Button", {200, 200});
  ColorBlock colors;
  // Without a fade the colours take effect at once, so the test needs no Frame.
  colors.fadeDuration = 0;
  button.SetColors(colors);
  auto* image = button.GetImage();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
  events_.PointerMove(-1, {200, 200});
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
  EXPECT_EQ(image->FadeColor(), colors.highlightedColor);
  events_.PointerDown(-1, {200, 200});
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(image->FadeColor(), colors.pressedColor);
  // The pointer is still over the button after the release, so the state falls back to
  // Highlighted, not Normal.
  events_.PointerUp(-1, {200, 200});
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Highlighted);
  // Well outside the 100 x 100 box around (200, 200).
  events_.PointerMove(-1, {900, 900});
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
  button.SetInteractable(false);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(image->FadeColor(), colors.disabledColor);
}

TEST_F(ControlTest, ColourTransitionFadesOnUnscaledTime) {
  auto& button = Make<Button>("Button", {200, 200});
  // Scaled time stands still from here on; a fade that used it would never move.
  world_.MutableTime().timeScale = 0;
  events_.PointerDown(0, {200, 200});
  const Color pressed = button.Colors().pressedColor;
  Frame(0.05);
  // Halfway through the fade, red is midway between its start of 1 and the pressed colour. The
  // second 0.05 completes it.
  EXPECT_NEAR(button.GetImage()->FadeColor().r, (1 + pressed.r) / 2, 0.01f);
  Frame(0.05);
  EXPECT_EQ(button.GetImage()->FadeColor(), pressed);
}

TEST_F(ControlTest, SpriteSwapShowsTheStateSprite) {
  auto& button = Make<Button>("Button", {200, 200});
  auto texture = std::make_shared<Texture>("atlas", 64, 64);
  std::shared_ptr<const Sprite> pressed = Sprite::Create("pressed", texture);
  std::shared_ptr<const Sprite> disabled = Sprite::Create("disabled", texture);
  button.SetTransition(Selectable::Transition::SpriteSwap);
  // The second sprite belongs to the pressed state and the fourth to the disabled one. The states
  // left null show no override, which is why the release clears it.
  button.SetSpriteState({nullptr, pressed, nullptr, disabled});
  events_.PointerDown(0, {200, 200});
  EXPECT_EQ(button.GetImage()->OverrideSprite(), pressed);
  events_.PointerUp(0, {200, 200});
  EXPECT_EQ(button.GetImage()->OverrideSprite(), nullptr);
  button.SetInteractable(false);
  EXPECT_EQ(button.GetImage()->OverrideSprite(), disabled);
}

TEST_F(ControlTest, ClicksReachPersistentThenRuntimeListenersWhileInteractable) {
  auto& button = Make<Button>("Button", {200, 200});
  std::vector<std::string> calls;
  button.OnClick.AddPersistentListener([&] { calls.push_back("persistent"); });
  auto runtime = button.OnClick.Subscribe([&] { calls.push_back("runtime"); });
  Tap({200, 200});
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "runtime"}));

  // Only the runtime listener goes. The next tap therefore adds one call, from the persistent
  // listener, to the two already recorded: 3.
  button.OnClick.RemoveAllListeners();
  Tap({200, 200});
  EXPECT_EQ(calls.size(), 3u);

  auto& group = canvas_.GameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  // The tap must already be refused here; the button's own state is checked only after a Frame.
  Tap({200, 200});
  EXPECT_EQ(calls.size(), 3u);
  Frame();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);  // the group is followed
  group.SetInteractable(true);
  Frame();
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(ControlTest, AwaitedClickEndsAtTheNextClickOnly) {
  auto& button = Make<Button>("Button", {200, 200});
  int done = 0;
  // The coroutine reaches its captures through the lambda object, so the lambda has to be a named
  // variable that outlives the task. Called as a temporary, it would leave the captures dangling
  // after the first suspension.
  auto wait = [&]() -> Task<> {
    co_await button.OnClickAsync();
    ++done;
  };
  Task<> first = wait();
  // The task has run up to the await and is waiting there.
  EXPECT_EQ(done, 0);
  Tap({200, 200});
  EXPECT_EQ(done, 1);
  // The finished wait does not start again by itself, so a second click changes nothing.
  Tap({200, 200});
  EXPECT_EQ(done, 1);
}

TEST_F(ControlTest, AwaitedClickIsCancelledWhenTheButtonGoes) {
  auto& button = Make<Button>("Button", {200, 200});
  bool cancelled = false;
  auto wait = [&]() -> Task<> {
    try {
      co_await button.OnClickAsync();
    } catch (const OperationCanceledException&) {
      cancelled = true;
    }
  };
  Task<> task = wait();
  button.GameObject().Destroy();
  // Destroy does not cancel the wait on the spot; the exception reaches the coroutine during the
  // next Frame.
  EXPECT_FALSE(cancelled);
  Frame();
  EXPECT_TRUE(cancelled);
}

TEST_F(ControlTest, SelectableExtensionReportsPressHoldAndRelease) {
  auto& object = MakeBox(canvas_.GameObject(), "Hold", {200, 200}, {100, 100}).GameObject();
  object.AddComponent<Image>();
  auto& extension = object.AddComponent<SelectableExtension>();
  std::vector<std::string> seen;
  auto a = extension.Pressed.Subscribe([&](PointerButton) { seen.push_back("press"); });
  auto b = extension.Held.Subscribe([&](PointerButton) { seen.push_back("held"); });
  auto c = extension.Released.Subscribe(
      [&](PointerButton b) { seen.push_back(b == PointerButton::Right ? "release right" : "release"); });
  events_.PointerDown(-1, {200, 200}, PointerButton::Right);
  // Each frame with the button down reports one hold, so two frames give two; the frame after the
  // release adds none.
  Frame();
  Frame();
  events_.PointerUp(-1, {200, 200}, PointerButton::Right);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "held", "held", "release right"}));
}

// --- Toggles ---

struct ToggleStep {
  int click;                   // which toggle is clicked
  std::vector<bool> expected;  // every toggle's value afterwards
};

// The steps run in order on the same three toggles, each starting from what the step before left
// behind.
struct ToggleCase {
  const char* name;
  bool allowSwitchOff;
  std::vector<ToggleStep> steps;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one ControlTest already has.
class ToggleGroupTest : public ControlTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleGroupTest, AtMostOneIsOn) {
  auto& groupObject = MakeBox(canvas_.GameObject(), "Group", {0, 0}, {1, 1}).GameObject();
  auto& group = groupObject.AddComponent<ToggleGroup>();
  group.SetAllowSwitchOff(GetParam().allowSwitchOff);
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The centres lie at x = 100, 300 and 500, and each box is 100 wide, so a tap meets one toggle
    // at most. The tap below must use the same formula.
    auto& t = Make<Toggle>("T" + std::to_string(i), {100.0f + 200.0f * static_cast<float>(i), 500});
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  // Where switching off is not allowed, this turns a toggle on before the first click, so that the
  // click has to move the choice.
  group.EnsureValidState();
  for (const ToggleStep& step : GetParam().steps) {
    Tap({100.0f + 200.0f * static_cast<float>(step.click), 500});
    std::vector<bool> values;
    for (Toggle* t : toggles) values.push_back(t->IsOn());
    EXPECT_EQ(values, step.expected) << "after clicking " << step.click;
  }
}

// Both cases click toggle 1 twice. The second click leaves it on where switching off is refused
// and leaves none on where it is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleGroupTest,
    ::testing::Values(
        ToggleCase{"NoSwitchOff",
                   false,
                   {{1, {false, true, false}}, {1, {false, true, false}}, {2, {false, false, true}}}},
        ToggleCase{"SwitchOffAllowed",
                   true,
                   {{1, {false, true, false}}, {1, {false, false, false}}, {0, {true, false, false}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, ToggleEventsAndStreamStartWithTheCurrentValue) {
  auto& toggle = Make<Toggle>("Toggle", {200, 200});
  std::vector<bool> changes, stream;
  auto a = toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
  // The observable sends the current value on subscribing, so the stream opens with false, while
  // the plain event reports only the later change.
  auto b = toggle.OnValueChangedAsObservable().Subscribe([&](bool on) { stream.push_back(on); });
  Tap({200, 200});
  // This silently puts the value back to false; the next line then sets what is already there, so
  // neither listener hears anything more.
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(changes, (std::vector<bool>{true}));
  EXPECT_EQ(stream, (std::vector<bool>{false, true}));
}

TEST_F(ControlTest, CheckmarkFadesWithTheValue) {
  auto& toggle = Make<Toggle>("Toggle", {200, 200});
  auto& check = MakeBox(toggle.GameObject(), "Check", {50, 50}, {20, 20}).GameObject().AddComponent<Image>();
  // Without a transition the alpha jumps straight to its target, so no Frame is needed.
  toggle.SetToggleTransition(Toggle::ToggleTransition::None);
  toggle.SetGraphic(&check);
  // SetGraphic already applies the current value: the toggle is off, so the mark is clear before
  // anything changes.
  EXPECT_FLOAT_EQ(check.FadeColor().a, 0);
  toggle.SetIsOn(true);
  EXPECT_FLOAT_EQ(check.FadeColor().a, 1);
}

TEST_F(ControlTest, ToggleGroupWithNoneOnSwitchesTheFirstOn) {
  auto& group =
      MakeBox(canvas_.GameObject(), "Group", {0, 0}, {1, 1}).GameObject().AddComponent<ToggleGroup>();
  auto& a = Make<Toggle>("A", {100, 100});
  auto& b = Make<Toggle>("B", {300, 100});
  // Both are on before they have a group. The conflict only arises when the second one joins, and
  // the newcomer wins.
  b.SetIsOn(true);
  a.SetIsOn(true);
  a.SetGroup(&group);
  b.SetGroup(&group);  // joining while on switches the others off
  EXPECT_FALSE(a.IsOn());
  EXPECT_TRUE(b.IsOn());
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
  // With none left on, the group picks its first toggle, here the one that joined first.
  group.EnsureValidState();
  EXPECT_EQ(group.GetFirstActiveToggle(), &a);
}

// --- Sliders ---

class SliderTest : public ControlTest {
 protected:
  // A track 400 wide from x = 100 to 500 at y = 300, with a fill and a 40-wide handle.
  Slider& MakeSlider(Slider::Direction direction) {
    auto& slider = Make<Slider>("Slider", {300, 300}, {400, 40});
    SceneObject& object = slider.GameObject();
    // The pairs are the lower and upper anchors. Both areas stretch over the whole slider, so an
    // anchor at 0.25 inside them lies a quarter of the way along the track.
    auto& fillArea = MakeElement(object, "FillArea", {0, 0}, {1, 1});
    auto& fill = MakeElement(fillArea.GameObject(), "Fill", {0, 0}, {0, 1});
    auto& handleArea = MakeElement(object, "HandleArea", {0, 0}, {1, 1});
    // A zero anchored position centres the handle on its anchor, so moving the anchor along moves
    // the handle's centre to the value.
    auto& handle = MakeBox(handleArea.GameObject(), "Handle", {0, 0}, {40, 40});
    handle.SetAnchoredPosition({0, 0});
    handle.GameObject().AddComponent<Image>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetDirection(direction);
    return slider;
  }
};

TEST_F(SliderTest, PressJumpsAndDragFollows) {
  Slider& slider = MakeSlider(Slider::Direction::LeftToRight);
  std::vector<float> values;
  auto s = slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
  // The handle's centre is at 100 and reaches to 120, so this press lands on the bare track and
  // the value jumps to (200 - 100) / 400 = 0.25.
  events_.PointerDown(0, {200, 300});
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(ScreenRect(*slider.HandleRect()).Center().x, 200);
  // Only x counts on a horizontal slider: (400 - 100) / 400 = 0.75, whatever y does.
  events_.PointerMove(0, {400, 310});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  // Past the end of the track the value stops at the maximum.
  events_.PointerMove(0, {900, 310});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  events_.PointerUp(0, {900, 310});
  // Three changes and no fourth entry: letting go reports nothing new.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
}

TEST_F(SliderTest, PressOnTheHandleKeepsTheGrabPoint) {
  Slider& slider = MakeSlider(Slider::Direction::LeftToRight);
  slider.SetValue(0.5f);
  // At 0.5 the handle spans 280 to 320. A press inside it stores the offset of 10 instead of
  // jumping to 310.
  events_.PointerDown(0, {310, 300});  // 10 right of the handle's centre
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  // The offset is taken off again: (410 - 10 - 100) / 400 = 0.75. Without it the value would be
  // 0.775.
  events_.PointerMove(0, {410, 300});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

TEST_F(SliderTest, ReversedDirectionAndWholeNumbers) {
  Slider& slider = MakeSlider(Slider::Direction::RightToLeft);
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  events_.PointerDown(0, {200, 300});  // a quarter from the left: three quarters of the way
  EXPECT_FLOAT_EQ(slider.Value(), 8);  // 7.5 rounds to the even neighbour
  // Reversed, the fill hangs on the right end, so its lower anchor moves: 1 - 8/10 = 0.2.
  EXPECT_FLOAT_EQ(slider.FillRect()->AnchorMin().x, 0.2f);
  // Another tie, which goes down to the even 2 this time; rounding halves up would give 3.
  slider.SetValue(2.5f);
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  slider.SetMaxValue(1);  // the value is clamped into the new range
  EXPECT_FLOAT_EQ(slider.Value(), 1);
}

TEST_F(SliderTest, ACopyTakesTheSettingsAndItsOwnPartsButNotThePress) {
  Slider& slider = MakeSlider(Slider::Direction::TopToBottom);
  auto& outsideImage =
      MakeBox(canvas_.GameObject(), "Outside", {50, 50}, {10, 10}).GameObject().AddComponent<Image>();
  // This image lies outside the slider's tree, so a copy has no part of its own to point at and
  // must keep the reference as it is.
  slider.SetTargetGraphic(&outsideImage);
  slider.SetMinValue(2);
  slider.SetMaxValue(12);
  slider.SetWholeNumbers(true);
  slider.SetValue(7);
  ColorBlock colors;
  colors.pressedColor = {0.1f, 0.2f, 0.3f, 1};
  slider.SetColors(colors);
  int persistent = 0, runtime = 0;
  slider.OnValueChanged.AddPersistentListener([&](float) { ++persistent; });
  auto subscription = slider.OnValueChanged.Subscribe([&](float) { ++runtime; });
  // The value 7 is (7 - 2) / 10 = 0.5 of the range, so the handle sits at the centre. The press
  // grabs it without changing the value, and no listener is called yet.
  events_.PointerDown(0, {300, 300});
  ASSERT_TRUE(slider.IsPressed());

  auto copy = world_.Instantiate(slider.GameObject(), &canvas_.GameObject());
  auto* copied = copy->GetComponent<Slider>();
  EXPECT_EQ(copied->GetDirection(), Slider::Direction::TopToBottom);
  EXPECT_EQ(copied->MinValue(), 2);
  EXPECT_EQ(copied->MaxValue(), 12);
  EXPECT_TRUE(copied->WholeNumbers());
  EXPECT_EQ(copied->Value(), slider.Value());
  EXPECT_EQ(copied->Colors().pressedColor, colors.pressedColor);
  // Fill and handle lie inside the copied tree, so the copy must point at its own. Left at the
  // originals, moving the copy would move the template's parts.
  EXPECT_EQ(copied->FillRect(), copy->Find("FillArea/Fill")->GetComponent<RectTransform>());
  EXPECT_EQ(copied->HandleRect(), copy->Find("HandleArea/Handle")->GetComponent<RectTransform>());
  EXPECT_EQ(copied->TargetGraphic(), &outsideImage);
  EXPECT_FALSE(copied->IsPressed());
  // The copied listener still captures the same counter, so the copy's change counts there. The
  // subscription belongs to the original alone and its counter stays at 0.
  copied->SetValue(3);
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  Slider& slider = MakeSlider(Slider::Direction::LeftToRight);
  slider.SetInteractable(false);
  // On an interactable slider this press would give (400 - 100) / 400 = 0.75.
  events_.PointerDown(0, {400, 300});
  EXPECT_FLOAT_EQ(slider.Value(), 0);
}

}  // namespace
}  // namespace Velmora::Platform::Gui

namespace Velmora::Platform::Gui {
namespace {

TEST_F(ControlTest, CopiesOfATemplatePointAtTheirOwnParts) {
  auto& row = MakeBox(canvas_.GameObject(), "Row", {300, 300}, {200, 100}).GameObject();
  auto& group = row.AddComponent<ToggleGroup>();
  auto& toggleObject = MakeBox(row, "Toggle", {100, 50}, {50, 50}).GameObject();
  auto& check = MakeBox(toggleObject, "Check", {25, 25}, {10, 10}).GameObject().AddComponent<Image>();
  auto& toggle = toggleObject.AddComponent<Toggle>();
  // AddComponent returns a reference; GetComponent turns it into the pointer the setter takes.
  toggle.SetTargetGraphic(toggleObject.AddComponent<Image>().GetComponent<Image>());
  toggle.SetGraphic(&check);
  toggle.SetGroup(&group);
  int persistent = 0, runtime = 0;
  toggle.OnValueChanged.AddPersistentListener([&](bool) { ++persistent; });
  auto subscription = toggle.OnValueChanged.Subscribe([&](bool) { ++runtime; });

  auto copy = world_.Instantiate(row, &canvas_.GameObject());
  auto* copiedToggle = copy->Find("Toggle")->GetComponent<Toggle>();
  // Group, checkmark and target graphic all lie inside the row, so each is swapped for its
  // counterpart in the copy.
  EXPECT_EQ(copiedToggle->Group(), copy->GetComponent<ToggleGroup>());
  EXPECT_EQ(copiedToggle->GetGraphic(), copy->Find("Toggle/Check")->GetComponent<Image>());
  EXPECT_EQ(copiedToggle->TargetGraphic(), copy->Find("Toggle")->GetComponent<Image>());
  // Flipping asks for a change whatever value the copy started with.
  copiedToggle->SetIsOn(!copiedToggle->IsOn());
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0);
  // If the copy had joined the template's group, its toggle could be counted here or could have
  // switched the template's own toggle off.
  EXPECT_EQ(group.ActiveToggles().size(), toggle.IsOn() ? 1u : 0u);  // the template's group is untouched
}

}  // namespace
}  // namespace Velmora::Platform::Gui
