/*
 * Exercises the life cycle of controllers and the page history of view controllers. Frames are
 * pushed by hand through a Subject, so a test decides when a tick can happen. A recording view
 * notes which page tweens were requested, and a change counter notes each history event; together
 * they show what a GoTo or GoBack really did. Controllers are initialised first, then started, and
 * disposed at the end, and the tests check what is allowed in each of these stages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Reactive/Subject.h"
#include "UI/Controllers/Controller.h"
#include "UI/Controllers/ViewController.h"
#include "ViewFixture.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::Subject;
using Platform::Unit;

namespace {

// Counts its ticks; the frame stream is passed in, so one OnNext on the test's Subject is one
// possible tick.
class CountingController : public Controller {
 public:
  explicit CountingController(Platform::Observable<Unit> frames) : Controller(nullptr, std::move(frames)) {}
  void Tick() override { ++ticks; }
  int ticks = 0;
};

TEST(ControllerTest, TicksOnlyWhileActiveAndNotAfterDispose) {
  Subject<Unit> frames;
  CountingController c(frames.AsObservable());
  c.Initialize();
  frames.OnNext({});
  // Initialize alone does not subscribe to frames, so the frame just sent is not counted.
  EXPECT_EQ(c.ticks, 0);
  c.Start();
  c.SetActive(true);  // same value: no second subscription
  frames.OnNext({});
  EXPECT_EQ(c.ticks, 1);
  c.Dispose();
  // Dispose leaves the active flag at true, so the flag alone does not tell whether frames still
  // arrive. Setting it again must not bring the ticks back.
  EXPECT_TRUE(c.Active());
  c.SetActive(true);
  frames.OnNext({});
  EXPECT_EQ(c.ticks, 1);
}

// A view with four pages whose tweens only record that they were asked for.
class PagesView : public View {
 public:
  using View::View;

 protected:
  // The table is filled on the first call and then reused, which is why it is mutable in a const
  // method. Each entry captures this view and its own page index.
  const std::vector<TweenFunction>& TweenFunctions() const override {
    if (table_.empty()) {
      for (int i = 0; i < 4; ++i) {
        table_.emplace_back([this, i](bool show) -> Platform::Tween& {
          // The shift by one keeps hiding page 0 (-1) apart from showing it (0). Hiding page 3 is
          // recorded as -4.
          played.push_back(show ? i : -1 - i);
          return EmptyTween();
        });
      }
    }
    return table_;
  }

 public:
  // The page tweens played: the page index for a show, -1 - index for a hide.
  mutable std::vector<int> played;

 private:
  mutable std::vector<TweenFunction> table_;
};

class PagesController : public ViewController<PagesView> {
 public:
  using ViewController<PagesView>::ViewController;
};

class ViewControllerTest : public Testing::ViewFixture {
 protected:
  ViewControllerTest()
      : view_(MakeView<PagesView>("Pages")),
        controller_(std::make_shared<PagesController>(nullptr, frames_.AsObservable(), &view_)) {
    // Subscribed before Initialize, so no history change can slip past the counter.
    onChanged_ = controller_->HistoryChanged.Subscribe([this](ViewController<>&) { ++changes_; });
    controller_->Initialize();
  }
  // Starts and goes through `pages` with hide, forgetting what was played.
  void StartAt(const std::vector<int>& pages) {
    controller_->Start();
    for (int page : pages) controller_->GoTo(page, true);
    // Getting to the starting page plays tweens and raises events of its own; both records are
    // reset so that a test sees only its own steps.
    view_.played.clear();
    changes_ = 0;
  }

  // The controller's initialiser uses both the frames and the view, so these two must stay
  // declared above it.
  Subject<Unit> frames_;
  PagesView& view_;
  std::shared_ptr<PagesController> controller_;
  Platform::Disposable onChanged_;
  int changes_ = 0;
};

// Before Start there is no current page, reported as -1. Start pushes page 0 and raises one
// change, but IsShowing stays false even though the object is active. The display name carries a
// page suffix for page 2 but none for the root page.
TEST_F(ViewControllerTest, InitialiseHidesTheViewAndStartShowsItOnTheRootPage) {
  EXPECT_FALSE(view_.GameObject().ActiveSelf());
  EXPECT_EQ(controller_->CurrentPage(), -1);
  controller_->Start();
  EXPECT_TRUE(view_.GameObject().ActiveSelf());
  EXPECT_EQ(controller_->History(), std::vector<int>{0});
  EXPECT_EQ(controller_->CurrentPage(), 0);
  EXPECT_FALSE(controller_->CanGoBack());
  EXPECT_FALSE(controller_->IsShowing());
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(controller_->DisplayName(), "PagesView");
  Step(0.5f);
  EXPECT_TRUE(view_.Visible());
  controller_->GoTo(2, true);
  EXPECT_EQ(controller_->DisplayName(), "PagesView_2");
}

// One history scenario: the pages visited first, an optional GoTo, an optional GoBack, then the
// expected history, tweens and number of change events. A negative index skips the GoTo.
struct HistoryCase {
  const char* name;
  std::vector<int> before;  // pages gone to with hide after Start
  int index;
  bool hide;
  bool back;  // then one GoBack
  std::vector<int> history;
  std::vector<int> played;
  int changes;
};

class HistoryTest : public ViewControllerTest, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(HistoryTest, GoToAndGoBack) {
  const HistoryCase& c = GetParam();
  StartAt(c.before);
  if (c.index >= 0) controller_->GoTo(c.index, c.hide);
  if (c.back) controller_->GoBack();
  EXPECT_EQ(controller_->History(), c.history);
  EXPECT_EQ(view_.played, c.played);
  EXPECT_EQ(changes_, c.changes);
}

// In the BackPops row, going from page 2 to 1 with hide plays -3 and 1, and stepping back plays -2
// and 2. In the repeated page row the push without hide plays only 3; the step back then hides the
// popped 3 (-4) and shows the new top, which is also 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTest,
    ::testing::Values(
        HistoryCase{"HideToTheCurrentPageDoesNothing", {3}, 3, true, false, {0, 3}, {}, 0},
        HistoryCase{"WithoutHideTheCurrentPageIsPushedAgain", {3}, 3, false, false, {0, 3, 3}, {3}, 1},
        HistoryCase{"OneBackFromARepeatedPageStaysOnIt", {3}, 3, false, true, {0, 3}, {3, -4, 3}, 2},
        HistoryCase{"AnEarlierPageIsPushedOnTop", {1, 2}, 1, true, false, {0, 1, 2, 1}, {-3, 1}, 1},
        HistoryCase{"BackPopsAndShowsTheNewTop", {1, 2}, 1, true, true, {0, 1, 2}, {-3, 1, -2, 2}, 2},
        HistoryCase{"TheRootPageCannotBeLeft", {}, -1, false, true, {0}, {}, 0}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST_F(ViewControllerTest, AHistoryThatOnlyGrowsStaysBoundedAndStillStepsBackToTheRoot) {
  StartAt({});
  // The pages cycle through 1, 2 and 3, so no target equals the current page and every GoTo
  // pushes. The last one goes to 1 + 499 % 3 = 2. The bound must drop entries from behind the
  // root, since the front has to remain 0.
  for (int i = 0; i < 500; ++i) controller_->GoTo(1 + i % 3, true);
  EXPECT_EQ(controller_->History().size(), ViewController<>::MaxHistory);
  EXPECT_EQ(controller_->History().front(), 0);
  EXPECT_EQ(controller_->CurrentPage(), 1 + 499 % 3);
  while (controller_->CanGoBack()) controller_->GoBack();
  EXPECT_EQ(controller_->History(), std::vector<int>{0});
}

TEST_F(ViewControllerTest, ShowRecordsIsShowingAndDisposeHidesAndDestroysTheView) {
  StartAt({});
  controller_->Show(true, true);
  EXPECT_TRUE(controller_->IsShowing());
  Step(0.0f);
  // A weak pointer is needed because the view reference is no longer usable once the object is
  // destroyed.
  std::weak_ptr<Platform::SceneObject> object = view_.GameObject().weak_from_this();
  controller_->Dispose();
  EXPECT_EQ(controller_->GetView(), nullptr);
  // Dispose lets go of the view at once, but the object lives on while it fades out; the two steps
  // below finish the fade and then the removal.
  EXPECT_FALSE(object.expired());
  Step(0.5f);
  Step(0.0f);
  EXPECT_TRUE(object.expired());
  controller_->Dispose();  // twice is harmless
}

TEST(ControllerFactoryTest, ResolvesInitialisesAndRegistersForDisposal) {
  Platform::DiContainer container;
  Subject<Unit> frames;
  container.Bind<CountingController>()
      .To<CountingController>(
          [&](Platform::DiContainer&) { return std::make_shared<CountingController>(frames.AsObservable()); })
      .AsSingle();
  Controller::Factory factory(container);
  auto made = factory.Create<CountingController>();
  // Create initialises the controller but leaves starting it to the caller.
  EXPECT_FALSE(made->Active());
  made->Start();
  frames.OnNext({});
  EXPECT_EQ(made->ticks, 1);
  // The test still holds the controller, so the ticks end because the container disposes it, not
  // because it is destroyed.
  container.Dispose();
  frames.OnNext({});
  EXPECT_EQ(made->ticks, 1);
}

}  // namespace
