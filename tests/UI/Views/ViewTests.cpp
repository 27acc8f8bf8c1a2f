/*
 * Drives views through showing, hiding, page tweens, camera switching and disposal, with time
 * stepped by hand. A show or hide puts the view in a transition state at once, and a later Step
 * finishes the tween, settles the final state and raises the matching event. The fixture counts
 * those events, and its two Expect helpers describe the hidden and in-transition states that the
 * tests compare against. Step updates the tween runner before the world, so object destruction is
 * handled after the tweens have moved.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/Spatial/Camera.h"
#include "ViewFixture.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::Gui::Canvas;
using Platform::Gui::CanvasGroup;
using Platform::Gui::CanvasRenderMode;

namespace {

// The flag is set when the awaited show or hide ends for whatever reason, so it does not prove
// that the requested state was reached. Both references must outlive the suspended coroutine.
Platform::Task<void> ShowAndMark(View& view, bool show, bool immediate, bool& done) {
  co_await view.ShowAsync(show, immediate);
  done = true;
}

class ViewTest : public Testing::ViewFixture {
 protected:
  ViewTest()
      : view_(MakeView("Screen")),
        onShown_(view_.ViewShown.Subscribe([this](View&, const ViewEventArgs&) { ++shown_; })),
        onHidden_(view_.ViewHidden.Subscribe([this](View&, const ViewEventArgs&) { ++hidden_; })) {}
  CanvasGroup& Group() { return *view_.GetCanvasGroup(); }
  // Hidden: inactive, canvas off, no input.
  void ExpectHidden() {
    EXPECT_FALSE(view_.GameObject().ActiveSelf());
    EXPECT_FALSE(view_.GetCanvas()->Enabled());
    EXPECT_FALSE(Group().Interactable());
    EXPECT_FALSE(Group().BlocksRaycasts());
  }
  // Blocking raycasts while not interactable means the fading view still catches pointer hits but
  // does not act on them.
  void ExpectInTransition() {
    EXPECT_TRUE(view_.GameObject().ActiveSelf());
    EXPECT_TRUE(view_.GetCanvas()->Enabled());
    EXPECT_FALSE(Group().Interactable());
    EXPECT_TRUE(Group().BlocksRaycasts());
  }

  // Declared before the subscriptions because members are initialised in declaration order and
  // both subscriptions use the view.
  View& view_;
  Platform::Disposable onShown_;
  Platform::Disposable onHidden_;
  int shown_ = 0;
  int hidden_ = 0;
};

struct ShowCase {
  const char* name;
  bool show;
  bool immediate;
  float stepsBeforeDone;  // seconds stepped that still leave the tween running
};

class ShowCaseTest : public ViewTest, public ::testing::WithParamInterface<ShowCase> {};

// Neither form ends synchronously: even an immediate one completes at the runner's next update.
TEST_P(ShowCaseTest, EndsInTheRequestedStateAfterATransition) {
  const ShowCase& c = GetParam();
  // Starting at the opposite end of the alpha range makes the tween cover the full distance, so
  // the final alpha check cannot pass by accident.
  Group().SetAlpha(c.show ? 0.0f : 1.0f);
  bool done = false;
  auto task = ShowAndMark(view_, c.show, c.immediate, done);
  ExpectInTransition();
  EXPECT_FALSE(done);
  if (c.stepsBeforeDone > 0.0f) {
    Step(c.stepsBeforeDone);
    EXPECT_FALSE(done);
    ExpectInTransition();
  }
  // Brings the fading cases to 0.2 + 0.5 = 0.7 s in total, past the end of the fade. The immediate
  // cases skip the first step and finish here.
  Step(0.5f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(Group().Alpha(), c.show ? 1.0f : 0.0f);
  EXPECT_EQ(shown_, c.show ? 1 : 0);
  EXPECT_EQ(hidden_, c.show ? 0 : 1);
  EXPECT_EQ(view_.Visible(), c.show);
  if (c.show) {
    EXPECT_TRUE(Group().Interactable());
    EXPECT_TRUE(Group().BlocksRaycasts());
  } else {
    ExpectHidden();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ShowCaseTest,
                         ::testing::Values(ShowCase{"ShowFading", true, false, 0.2f},
                                           ShowCase{"ShowImmediate", true, true, 0.0f},
                                           ShowCase{"HideFading", false, false, 0.2f},
                                           ShowCase{"HideImmediate", false, true, 0.0f}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ViewTest, AShowThatInterruptsAHideStartsFromWhereTheHideStopped) {
  view_.Show(true, true);
  // A zero-length step is enough to complete an immediate show, and it leaves the view fully shown
  // before the hide begins.
  Step(0.0f);
  ASSERT_EQ(shown_, 1);
  view_.Show(false, false);
  Step(0.1f);
  const float stoppedAt = Group().Alpha();
  ASSERT_LT(stoppedAt, 1.0f);
  ASSERT_GT(stoppedAt, 0.0f);
  view_.Show(true, false);
  // Starting the show must not make the alpha jump: the new tween begins from the current value
  // instead of from 0.
  EXPECT_FLOAT_EQ(Group().Alpha(), stoppedAt);
  Step(0.01f);
  EXPECT_GE(Group().Alpha(), stoppedAt);
  Step(1.0f);
  // The interrupted hide raises no event. The count of 2 below is the immediate show plus the one
  // that interrupted the hide.
  EXPECT_EQ(hidden_, 0);
  EXPECT_EQ(shown_, 2);
  EXPECT_FLOAT_EQ(Group().Alpha(), 1.0f);
  EXPECT_TRUE(view_.Visible());
}

TEST_F(ViewTest, AHideThatInterruptsAShowResumesTheShowsAwaiterAtOnce) {
  Group().SetAlpha(0.0f);
  bool showEnded = false;
  auto task = ShowAndMark(view_, true, false, showEnded);
  Step(0.1f);
  view_.Show(false, false);
  // Starting the hide kills the show's tween, and the kill resumes the waiter without a step. The
  // show still counts as not completed, so shown_ stays 0.
  EXPECT_TRUE(showEnded);
  Step(1.0f);
  EXPECT_EQ(shown_, 0);
  EXPECT_EQ(hidden_, 1);
  ExpectHidden();
}

TEST_F(ViewTest, HidingAHiddenViewBlocksInputForTheFadeAndReportsTheHideAgain) {
  view_.Show(false, true);
  Step(0.0f);
  ASSERT_EQ(hidden_, 1);
  view_.Show(false, false);
  ExpectInTransition();
  // The alpha is already 0, yet the fade runs its full time: after 0.2 s the view is still in
  // transition, after 0.5 s it is hidden again.
  Step(0.2f);
  EXPECT_FLOAT_EQ(Group().Alpha(), 0.0f);
  ExpectInTransition();
  Step(0.3f);
  ExpectHidden();
  EXPECT_EQ(hidden_, 2);
}

TEST_F(ViewTest, VisibleNeedsTheCanvasAndEveryAncestor) {
  auto& parent = *scene_->CreateObject("Parent");
  auto& child = MakeView("Child", &parent);
  EXPECT_TRUE(child.Visible());
  child.GetCanvas()->SetEnabled(false);
  EXPECT_FALSE(child.Visible());
  child.GetCanvas()->SetEnabled(true);
  parent.SetActive(false);
  // The child's own flag is untouched by the parent, so ActiveSelf alone is not enough to tell
  // whether the view can be seen.
  EXPECT_TRUE(child.GameObject().ActiveSelf());
  EXPECT_FALSE(child.Visible());
}

class PagedView : public View {
 public:
  using View::View;
  float pages[3] = {0.0f, 0.0f, 0.0f};

 protected:
  const std::vector<TweenFunction>& TweenFunctions() const override {
    // Filled on first use, hence the mutable table. The functions capture this, so they are valid
    // only for the object that built them.
    if (table_.empty()) {
      for (int i = 0; i < 3; ++i) {
        table_.emplace_back([this, i](bool show) -> Platform::Tween& {
          auto* self = const_cast<PagedView*>(this);
          return Runner().To([self, i] { return self->pages[i]; },
                             [self, i](const float& v) { self->pages[i] = v; }, show ? 1.0f : 0.0f, 1.0f);
        });
      }
    }
    return table_;
  }

 private:
  mutable std::vector<TweenFunction> table_;
};

TEST_F(ViewTest, APageTweenStartedAgainKillsOnlyItsOwnPagesTween) {
  auto& paged = MakeView<PagedView>("Paged");
  Platform::Tween& first = paged.PlayTween(2, true);
  Platform::Tween& other = paged.PlayTween(1, true);
  // Keeps the killed tween alive so that its state can still be read after the restart.
  auto firstAlive = first.shared_from_this();
  Step(0.25f);
  // Page 2 restarts from about 0.25 under the same id, which kills its earlier tween, while page 1
  // keeps running. The final 1 s step completes both.
  paged.PlayTween(2, true);
  EXPECT_FALSE(firstAlive->IsActive());
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(runner_.IsTweening(paged.PageTweenId(2)));
  EXPECT_FALSE(runner_.IsTweening(paged.ShowTweenId()));
  Step(1.0f);
  EXPECT_FLOAT_EQ(paged.pages[1], 1.0f);
  EXPECT_FLOAT_EQ(paged.pages[2], 1.0f);
}

TEST_F(ViewTest, TheBasePageTweenChangesNothingAndEndsAtTheNextUpdate) {
  Platform::Tween& page = view_.PlayTween(View::INIT_PAGE, true);
  EXPECT_EQ(page.Id(), view_.PageTweenId(0));
  EXPECT_NE(view_.PageTweenId(0), view_.ShowTweenId());
  EXPECT_TRUE(page.IsActive());
  Step(0.0f);
  EXPECT_FALSE(runner_.IsTweening(view_.PageTweenId(0)));
}

TEST_F(ViewTest, TheCanvasRendersThroughTheCameraOnlyWhenTheTemplateAllowsIt) {
  auto& camera = scene_->CreateObject("Camera")->AddComponent<Platform::Camera>();
  Canvas& canvas = *view_.GetCanvas();
  // The setting is still off here, so the camera is ignored and the canvas stays an overlay.
  view_.SwitchCanvasCameraSetting(&camera);
  EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas.WorldCamera(), nullptr);

  view_.SetScreenSpaceCameraWithMainCamera(true);
  view_.SwitchCanvasCameraSetting(nullptr);
  EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::ScreenSpaceOverlay);
  view_.SwitchCanvasCameraSetting(&camera);
  EXPECT_EQ(canvas.RenderMode(), CanvasRenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas.WorldCamera(), &camera);
  EXPECT_FLOAT_EQ(canvas.PlaneDistance(), 10.0f);
}

TEST_F(ViewTest, DisposeFadesOutThenLogsAndDestroysTheObject) {
  Platform::LogCapture log;
  // A weak pointer watches the object without keeping it alive.
  std::weak_ptr<Platform::SceneObject> object = view_.GameObject().weak_from_this();
  view_.Dispose();
  Step(0.2f);
  EXPECT_FALSE(log.Contains("Disposing... Screen"));
  ASSERT_FALSE(object.expired());
  Step(0.3f);
  EXPECT_TRUE(log.Contains("Disposing... Screen"));
  // Gives the world another frame to carry out the deferred destroy.
  Step(0.0f);
  EXPECT_TRUE(object.expired() || object.lock()->IsDestroyed());
  EXPECT_TRUE(scene_->RootObjects().empty());
}

}  // namespace
