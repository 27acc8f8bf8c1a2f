/*
 * Plays the ready-made tutorial steps against a small headless scene and checks what each does to
 * the screen and when it ends. The fixture binds the services and overlay views that steps ask the
 * container for, and Run wraps a list of steps in a tutorial and starts it. Frame then advances
 * loop, tweens and scene by 20 ms at a time, while taps are made by pressing buttons directly.
 * Steps that need no waiting end inside Run itself, before any frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Localization/ILocalizationManager.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Gui/Unmask.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Tutorial/Engine/ButtonStep.h"
#include "Tutorial/Engine/DelayStep.h"
#include "Tutorial/Engine/DialogStep.h"
#include "Tutorial/Engine/HighlightStep.h"
#include "Tutorial/Engine/HijackButtonStep.h"
#include "Tutorial/Engine/ParallelStep.h"
#include "Tutorial/Engine/TutorialManager.h"
#include "Tutorial/Engine/UnmaskRaycastStep.h"

using namespace Velmora::Platform;
using namespace Velmora::Tutorial;
using Velmora::Platform::Gui::Button;
using Velmora::Platform::Gui::RectTransform;

namespace {

// Answers with the table and the key instead of a translation, so a test can tell from the shown
// text which of both a step asked for.
class TableAndKey final : public Velmora::Localization::ILocalizationManager {
 public:
  std::string Get(const std::string& key, const std::string& category) const override {
    return category + "/" + key;
  }
  bool Exists(const std::string&, const std::string&) const override { return true; }
  Velmora::Localization::Locale GetLocale() const override { return {}; }
  void SetLocale(Velmora::Localization::Locale) override {}
};

// The screen the steps act on, the overlay views made fresh for every step copy, and one frame
// that moves the loop, the tweens and the scene together.
class GenericStepTest : public testing::Test {
 protected:
  void SetUp() override {
    // The world, the tween runner and the localization are shared instances, whereas the views
    // below are transient: each request builds a new scene object, so steps do not share an
    // overlay.
    container_.Bind<SceneWorld>().FromInstance(world_);
    container_.Bind<TweenRunner>().FromInstance(runner_);
    container_.Bind<Velmora::Localization::ILocalizationManager>().FromInstance(
        std::make_shared<TableAndKey>());
    container_.Bind<DelayView>()
        .To([this](DiContainer&) { return MakeView<DelayView>("DelayView"); })
        .AsTransient();
    container_.Bind<DialogView>()
        .To([this](DiContainer&) {
          auto view = MakeView<DialogView>("DialogView");
          // The child names matter, because tests look these parts up by name in the live view.
          auto& object = view->GameObject();
          view->SetParts(&AddRect(object, "Button").AddComponent<Button>(),
                         &AddRect(object, "Text").AddComponent<Gui::Text>());
          view->SetFigures(&AddRect(object, "Balloon").GetTransform(),
                           &AddRect(object, "Narrator").GetTransform());
          return view;
        })
        .AsTransient();
    container_.Bind<HighlightView>()
        .To([this](DiContainer&) {
          auto view = MakeView<HighlightView>("HighlightView");
          auto& object = view->GameObject();
          auto& holder = AddRect(object, "Holder");
          // This button is a pattern kept beside the holder, not in it, so Highlights does not
          // count it. The pointer is its child, and the highlights found in the holder have one as
          // well.
          auto& highlight = AddRect(object, "Highlight");
          AddRect(highlight, "Pointer");
          auto& hole = AddRect(object, "Hole");
          view->SetParts(dynamic_cast<RectTransform*>(&holder.GetTransform()),
                         &highlight.AddComponent<Button>(), &hole.AddComponent<Gui::Unmask>());
          // The pattern and the hole start hidden.
          highlight.SetActive(false);
          hole.SetActive(false);
          return view;
        })
        .AsTransient();
    container_.Bind<UnmaskRaycastView>()
        .To([this](DiContainer&) {
          auto view = MakeView<UnmaskRaycastView>("UnmaskRaycastView");
          auto& hole = AddRect(view->GameObject(), "Hole");
          view->SetUnmaskTransform(dynamic_cast<RectTransform*>(&hole.GetTransform()));
          // Kept here so a test can still ask a view whether it was destroyed after the scene has
          // dropped it.
          unmaskViews_.push_back(view);
          return view;
        })
        .AsTransient();
    screen_ = scene_->CreateObject("Screen");
    screen_->AddComponent<RectTransform>();
    screen_->AddComponent<Gui::Canvas>();
  }

  // The views that are still fading out finish before the world goes.
  void TearDown() override { Frame(30); }

  static SceneObject& AddRect(SceneObject& parent, const std::string& name) {
    auto& child = *parent.CreateChild(name);
    child.AddComponent<RectTransform>();
    return child;
  }
  template <class T>
  std::shared_ptr<T> MakeView(const std::string& name) {
    // The view is added after the transform, canvas and canvas group, and is injected before
    // anyone gets to use it.
    auto& object = *scene_->CreateObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<Gui::Canvas>();
    object.AddComponent<Gui::CanvasGroup>();
    auto& view = object.AddComponent<T>();
    view.Inject(&container_, std::make_shared<Velmora::UI::TweenSettings>(), *runner_);
    // Shares ownership with the scene object instead of creating a second owner for the same
    // component.
    return std::static_pointer_cast<T>(view.shared_from_this());
  }
  // A button on the screen, counting the taps its own listener hears.
  Button& AddButton(const std::string& name, int& heard) {
    auto& button = AddRect(*screen_, name).AddComponent<Button>();
    button.OnClick.AddPersistentListener([&heard] { ++heard; });
    return button;
  }
  // One frame is 20 ms, so 5 frames make 100 ms. All three parts get the same time; leaving one
  // out would let delays, fades and scene objects drift apart.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      driver_.RunFrames(1, 0.02);
      runner_->Update(0.02f, 0.02f);
      world_->Frame(0.02);
    }
  }
  // Names the tutorials T0, T1 and so on, so each run in a test has its own. A new manager
  // replaces the previous one, so an earlier run should have ended before the next begins.
  Task<void> Run(std::vector<std::shared_ptr<Step<>>> steps) {
    tutorials_.push_back(
        std::make_shared<Tutorial>("T" + std::to_string(tutorials_.size()), std::move(steps)));
    manager_ = std::make_unique<TutorialManager>(container_, tutorials_);
    return manager_->RunTutorial(tutorials_.back()->Name());
  }
  // The highlights of the live highlight view, in order.
  std::vector<Button*> Highlights() const {
    std::vector<Button*> found;
    // Without a live view or holder the list is empty, so a test should check its size before
    // using an entry.
    if (auto* view = world_->Find("HighlightView"))
      if (auto* holder = view->GetTransform().Find("Holder"))
        holder->GameObject().GetComponentsInChildren(found);
    return found;
  }

  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};
  // Outlives the world: views still fading when the test ends go on using it.
  std::shared_ptr<TweenRunner> runner_ = std::make_shared<TweenRunner>();
  // Declared after the runner and therefore destroyed before it, since members go in reverse
  // order.
  std::shared_ptr<SceneWorld> world_ = std::make_shared<SceneWorld>();
  std::shared_ptr<Scene> scene_ = world_->CreateScene("Test");
  DiContainer container_;
  std::shared_ptr<SceneObject> screen_;
  std::vector<std::shared_ptr<const Tutorial>> tutorials_;
  // Declared after the container and the tutorials it was built from, so it is destroyed before
  // them.
  std::unique_ptr<TutorialManager> manager_;
  std::vector<std::shared_ptr<UnmaskRaycastView>> unmaskViews_;
};

template <class T>
std::shared_ptr<T> Named(const std::string& name) {
  auto step = std::make_shared<T>();
  step->SetName(name);
  return step;
}

std::shared_ptr<ButtonStep> Press(const std::string& path) {
  auto step = Named<ButtonStep>("Press " + path);
  step->Path = path;
  return step;
}

TEST_F(GenericStepTest, AButtonStepPressesTheButtonElseFlipsTheToggleAndEndsAtOnce) {
  int both = 0;
  auto& withToggle = AddButton("Both", both);
  auto& bothToggle = withToggle.GameObject().AddComponent<Gui::Toggle>();
  auto& toggle = AddRect(*screen_, "Toggle").AddComponent<Gui::Toggle>();
  AddRect(*screen_, "Neither");
  auto run =
      Run({Press("Screen/Both"), Press("Screen/Toggle"), Press("Screen/Neither"), Press("Screen/Missing")});
  // All four steps finish without a frame. An object with neither button nor toggle and a path
  // that leads nowhere are passed over without a fault.
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.IsFaulted());
  EXPECT_EQ(both, 1);
  EXPECT_FALSE(bothToggle.IsOn()) << "a button is pressed, its toggle left alone";
  EXPECT_TRUE(toggle.IsOn());
}

TEST_F(GenericStepTest, DelaysHoldTheTutorialBehindTheirViewForTheirTime) {
  auto delay = Named<DelayStep>("Delay");
  delay->Milliseconds = 100;
  auto mark = Named<MarkTutorialCompleteStep>("Mark");
  mark->Milliseconds = 100;
  auto run = Run({delay, mark});
  // After 3 frames, 60 ms, the first delay of 100 ms is still running. The 12 further frames bring
  // 300 ms, enough for both delays, 200 ms together.
  Frame(3);
  auto* view = world_->Find("DelayView");
  ASSERT_NE(view, nullptr) << "the delay view shows while it waits";
  EXPECT_FALSE(run.IsCompleted());
  Frame(12);
  EXPECT_TRUE(run.IsCompleted());
  // The views outlast the run while they fade out, so they get 600 ms more before the check.
  Frame(30);
  EXPECT_EQ(world_->Find("DelayView"), nullptr) << "each copy's view goes with it";
}

TEST_F(GenericStepTest, ADialogSaysItsTextAndEndsOnItsButton) {
  auto dialog = Named<DialogStep>("Dialog");
  dialog->Key = "TUTORIAL_HELLO";
  auto run = Run({dialog});
  // At 100 ms the balloon has begun to grow while the narrator has not. The 40 frames that follow
  // bring 900 ms, when the narrator has reached full size.
  Frame(5);
  auto* view = world_->Find("DialogView");
  ASSERT_NE(view, nullptr);
  // The balloon pops up first; the narrator follows it.
  EXPECT_GT(view->GetTransform().Find("Balloon")->LocalScale().x, 0.0f);
  EXPECT_EQ(view->GetTransform().Find("Narrator")->LocalScale().x, 0.0f);
  Frame(40);
  EXPECT_FLOAT_EQ(view->GetTransform().Find("Narrator")->LocalScale().x, 1.0f);
  EXPECT_EQ(view->GetTransform().Find("Text")->GameObject().GetComponent<Gui::Text>()->GetText(),
            "Tutorial/TUTORIAL_HELLO");
  EXPECT_TRUE(log_.Contains("Running Dialog... Key : TUTORIAL_HELLO"));
  EXPECT_FALSE(run.IsCompleted());
  // The press alone ends the step; no further frame is needed for the run to complete.
  view->GetTransform().Find("Button")->GameObject().GetComponent<Button>()->Press();
  EXPECT_TRUE(run.IsCompleted());
}

TEST_F(GenericStepTest, AHighlightStopsAtAMissingPathAndEndsOnATapWithoutPassingItOn) {
  int first = 0;
  int third = 0;
  AddButton("First", first);
  AddButton("Third", third);
  auto highlight = Named<HighlightStep>("Highlight");
  // The walk over the paths ends at the missing one, so only the first button gets a highlight
  // although the third exists.
  highlight->Paths = {"Screen/First", "Screen/Missing", "Screen/Third"};
  highlight->Pointer = true;
  auto run = Run({highlight});
  Frame(30);
  const auto highlights = Highlights();
  ASSERT_EQ(highlights.size(), 1U);
  EXPECT_TRUE(highlights[0]->GameObject().GetTransform().Find("Pointer")->GameObject().ActiveSelf());
  EXPECT_FALSE(run.IsCompleted());
  highlights[0]->Press();
  EXPECT_TRUE(run.IsCompleted());
  // The tap went to the highlight and not to the button beneath, whose own listener stays silent.
  EXPECT_EQ(first, 0);
}

TEST_F(GenericStepTest, AHighlightAtAFixedPlaceWaitsForItsTapAndOneWithNothingEndsAtOnce) {
  auto fixed = Named<HighlightStep>("Fixed");
  // A size without any path is enough to place a highlight.
  fixed->size = {120.0f, 80.0f};
  auto run = Run({fixed});
  Frame(30);
  ASSERT_EQ(Highlights().size(), 1U);
  Highlights()[0]->Press();
  EXPECT_TRUE(run.IsCompleted());

  // With neither a path nor a size there would be nothing to tap, so waiting would block the
  // tutorial for good.
  auto empty = Run({Named<HighlightStep>("Empty")});
  Frame(3);
  EXPECT_TRUE(empty.IsCompleted());
}

TEST_F(GenericStepTest, AHijackedButtonKeepsOneTapFromItsListenersThenGetsThemBack) {
  int heard = 0;
  auto& button = AddButton("Target", heard);
  auto hijack = Named<HijackButtonStep>("Hijack");
  hijack->Path = "Screen/Target";
  auto run = Run({hijack});
  EXPECT_FALSE(run.IsCompleted());
  // The first press is taken by the step and ends it; the listener hears only the second, which
  // shows that it was put back.
  button.Press();
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(heard, 0);
  button.Press();
  EXPECT_EQ(heard, 1);
}

TEST_F(GenericStepTest, AHijackedButtonWhoseStepStopsEarlyGetsItsOwnListenersBack) {
  int heard = 0;
  auto& button = AddButton("Target", heard);
  auto hijack = Named<HijackButtonStep>("Hijack");
  hijack->Path = "Screen/Target";
  auto delay = Named<DelayStep>("Delay");
  delay->Milliseconds = 40;
  auto parallel = Named<ParallelStep>("Parallel");
  // By default a parallel step ends with the first of its steps. The delay takes 40 ms, 2 of the 4
  // frames, and the hijack is then stopped without having had its tap.
  parallel->Steps = {hijack, delay};
  auto run = Run({parallel});
  Frame(4);
  ASSERT_TRUE(run.IsCompleted());
  button.Press();
  // The stopped step has to restore the listeners on this way out too, or the button would stay
  // dead.
  EXPECT_EQ(heard, 1);
}

TEST_F(GenericStepTest, AnUnmaskInAParallelStepLastsUntilTheOtherStepEnds) {
  AddRect(*screen_, "Target");
  int heard = 0;
  AddButton("Next", heard);
  auto unmask = Named<UnmaskRaycastStep>("Unmask");
  unmask->Path = "Screen/Target";
  auto highlight = Named<HighlightStep>("Highlight");
  highlight->Paths = {"Screen/Next"};
  auto any = Named<ParallelStep>("Any");
  // The unmask does not end by itself, so the highlight decides how long both last.
  any->Steps = {unmask, highlight};
  auto run = Run({any});
  Frame(30);
  ASSERT_EQ(unmaskViews_.size(), 1U);
  EXPECT_FALSE(unmaskViews_[0]->IsDestroyed());
  Highlights()[0]->Press();
  EXPECT_TRUE(run.IsCompleted());
  // Gives the unmask view time to fade out and be destroyed once its step has been stopped.
  Frame(30);
  EXPECT_TRUE(unmaskViews_[0]->IsDestroyed());
}

TEST_F(GenericStepTest, AnAllModeParallelStepEndsWithItsLongestStep) {
  int heard = 0;
  AddButton("Target", heard);
  auto delay = Named<DelayStep>("Delay");
  delay->Milliseconds = 60;
  auto all = Named<ParallelStep>("All");
  all->AwaitAllSteps = true;
  all->Steps = {Press("Screen/Target"), delay};
  auto run = Run({all});
  // The press happens inside Run, but the parallel step still waits for the delay: 60 ms, not yet
  // over after 2 frames (40 ms) and past after 5 (100 ms).
  EXPECT_EQ(heard, 1);
  Frame(2);
  EXPECT_FALSE(run.IsCompleted());
  Frame(3);
  EXPECT_TRUE(run.IsCompleted());
}

}  // namespace
