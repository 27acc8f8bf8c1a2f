/*
 * Drives a navigation stack and a tab bar over small test pages and checks which controller is
 * current, which are disposed and what the buttons show. The shared fixture binds three controller
 * types to factories that record what they create, so a test can still reach a controller that has
 * left the stack. The derived fixtures build the view and its buttons, then initialize and start
 * the controller and let time run on before the test body.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Button.h"
#include "Platform/Reactive/Subject.h"
#include "UI/Navigation/NavigationController.h"
#include "ViewFixture.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

class PageView : public View {
 protected:
  // Filled on the first call with three entries, and the page tests go as far as GoTo(2, true).
  // The table does not grow after that, so the returned reference stays good. The lambdas hold
  // this, so a table belongs to its own view.
  const std::vector<TweenFunction>& TweenFunctions() const override {
    if (table_.empty())
      for (int i = 0; i < 3; ++i)
        table_.emplace_back([this](bool) -> Platform::Tween& { return EmptyTween(); });
    return table_;
  }

 private:
  mutable std::vector<TweenFunction> table_;
};

// N is not used in the body. It makes three distinct types, so the container can bind them apart
// and dynamic_cast can tell which one is on top.
template <int N>
class Child : public ViewController<PageView> {
 public:
  using ViewController<PageView>::ViewController;
  void Refresh() override { ++refreshes; }
  void Dispose() override {
    disposed = true;
    ViewController<PageView>::Dispose();
  }
  int refreshes = 0;
  bool disposed = false;
};
using ChildA = Child<1>;
using ChildB = Child<2>;
using ChildC = Child<3>;

class Navigation : public NavigationController<ChildA, NavigationView> {
 public:
  using NavigationController::NavigationController;
};

class Tabs : public TabBarController<TabBarView> {
 public:
  using TabBarController::TabBarController;
};

class ComposedFixture : public Testing::ViewFixture {
 protected:
  ComposedFixture() {
    Bind<ChildA>();
    Bind<ChildB>();
    Bind<ChildC>();
  }
  template <class T>
  void Bind() {
    // Transient gives a new view and controller per resolve, so made_.size() counts creations.
    // made_ shares ownership, which keeps a popped controller readable.
    container_.Bind<T>()
        .template To<T>([this](Platform::DiContainer& c) {
          auto& view = MakeView<PageView>("Page");
          auto made = std::make_shared<T>(&c, frames_.AsObservable(), &view);
          made_.push_back(made);
          return made;
        })
        .AsTransient();
  }
  Platform::Gui::Button& MakeButton(View& view, const std::string& name) {
    auto object = view.GameObject().CreateChild(name);
    object->AddComponent<Platform::Gui::RectTransform>();
    return object->AddComponent<Platform::Gui::Button>();
  }

  // Order matters: factory_ is built from container_, and made_ comes last so that it is destroyed
  // first and lets go of the controllers before the container and frame subject they were given.
  Platform::Subject<Platform::Unit> frames_;
  Platform::DiContainer container_;
  Controller::Factory factory_{container_};
  std::vector<std::shared_ptr<ViewController<>>> made_;
};

class NavigationTest : public ComposedFixture {
 protected:
  // back_ is made from view_, so view_ must stay declared ahead of it.
  NavigationTest() : view_(MakeView<NavigationView>("Navigation")), back_(MakeButton(view_, "Back")) {
    view_.SetBackButton(&back_);
    nav_ = std::make_shared<Navigation>(&container_, frames_.AsObservable(), &view_, factory_);
    nav_->Initialize();
    nav_->Start();
    Step(0.5f);
  }
  // A wrong T throws std::bad_cast, so naming the type also checks which controller is on top.
  template <class T>
  T& Top() {
    return dynamic_cast<T&>(*nav_->Top());
  }
  bool BackShown() const { return back_.GameObject().ActiveSelf(); }

  NavigationView& view_;
  Platform::Gui::Button& back_;
  std::shared_ptr<Navigation> nav_;
};

TEST_F(NavigationTest, StartPushesTheFirstControllerWithoutExtras) {
  ASSERT_EQ(nav_->ViewControllerCount(), 1);
  EXPECT_FALSE(Top<ChildA>().Extras.has_value());
  EXPECT_TRUE(Top<ChildA>().Active());
  EXPECT_EQ(Top<ChildA>().CurrentPage(), 0);
  EXPECT_FALSE(BackShown());
}

TEST_F(NavigationTest, PushingTheTypeOnTopRefreshesItWithTheNewExtras) {
  nav_->Push<ChildA>(ViewController<>::ExtrasMap{{"node", "7"}});
  EXPECT_EQ(nav_->ViewControllerCount(), 1);
  EXPECT_EQ(made_.size(), 1u);
  EXPECT_EQ(Top<ChildA>().refreshes, 1);
  EXPECT_EQ(Top<ChildA>().Extras->at("node"), "7");
}

TEST_F(NavigationTest, PushHidesTheTopAndPopDisposesTheNewOneAndShowsTheOldAgain) {
  auto& first = Top<ChildA>();
  nav_->Push<ChildB>(ViewController<>::ExtrasMap{});
  // There is no Step since the push, so the hide must count at once, not when a transition ends.
  EXPECT_FALSE(first.IsShowing());
  EXPECT_EQ(nav_->ViewControllerCount(), 2);
  EXPECT_TRUE(BackShown());
  auto& second = Top<ChildB>();
  back_.Press();  // the top's pages cannot go back: it is popped
  EXPECT_TRUE(second.disposed);
  // Compared by address: the very same controller is back, not a new ChildA.
  EXPECT_EQ(nav_->Top(), &first);
  EXPECT_TRUE(first.IsShowing());
  EXPECT_FALSE(BackShown());
  nav_->Pop();
  nav_->GoBack();  // the last one is never removed
  EXPECT_EQ(nav_->ViewControllerCount(), 1);
  EXPECT_FALSE(first.disposed);
}

TEST_F(NavigationTest, WithOneControllerTheBackButtonFollowsItsPages) {
  auto& only = Top<ChildA>();
  only.GoTo(2, true);
  EXPECT_TRUE(BackShown());
  back_.Press();
  // One press leads from page 2 straight to page 0, where a single controller has nothing left to
  // go back to.
  EXPECT_EQ(only.CurrentPage(), 0);
  EXPECT_FALSE(BackShown());
  nav_->Push<ChildB>(std::nullopt);
  only.GoTo(1, true);  // no longer heard once it is not the top
  nav_->Pop();
  // The page is 1 by now, so the button has to follow the page read at the pop; the state from
  // page 0 would hide it.
  EXPECT_TRUE(BackShown());
}

TEST_F(NavigationTest, ActiveAndDisposeReachEveryStackedController) {
  nav_->Push<ChildB>(std::nullopt);
  auto& first = dynamic_cast<ChildA&>(*made_[0]);
  auto& second = Top<ChildB>();
  nav_->SetActive(false);
  EXPECT_FALSE(first.Active());
  EXPECT_FALSE(second.Active());
  nav_->Dispose();
  EXPECT_TRUE(first.disposed);
  EXPECT_TRUE(second.disposed);
  EXPECT_EQ(nav_->ViewControllerCount(), 0);
}

class TabBarTest : public ComposedFixture {
 protected:
  TabBarTest() : view_(MakeView<TabBarView>("Tabs")) {
    // Button i goes with controller type i below, so both lists keep the order A, B, C.
    for (const char* name : {"A", "B", "C"}) buttons_.push_back(&MakeButton(view_, name));
    view_.SetTabBarButtons(buttons_);
    tabs_ = std::make_shared<Tabs>(
        &container_, frames_.AsObservable(), &view_, factory_,
        std::vector<ControllerType>{ControllerType::Of<ChildA>(), ControllerType::Of<ChildB>(),
                                    ControllerType::Of<ChildC>()});
    tabs_->Initialize();
    tabs_->Start();
    Step(0.5f);
  }
  std::vector<bool> Interactable() const {
    std::vector<bool> result;
    for (auto* b : buttons_) result.push_back(b->Interactable());
    return result;
  }

  TabBarView& view_;
  std::vector<Platform::Gui::Button*> buttons_;
  std::shared_ptr<Tabs> tabs_;
};

TEST_F(TabBarTest, StartRunsTheFirstTabAndOnlyItsButtonCannotBePressed) {
  EXPECT_EQ(tabs_->SelectedIndex(), 0);
  ASSERT_NE(dynamic_cast<ChildA*>(tabs_->CurrentController()), nullptr);
  EXPECT_TRUE(dynamic_cast<ChildA*>(tabs_->CurrentController())->Active());
  EXPECT_EQ(Interactable(), (std::vector<bool>{false, true, true}));
}

TEST_F(TabBarTest, AClickChangesTabAndTheSameOrAnOutsideIndexChangesNothing) {
  // 0 is the current tab; -1 and 3 lie just outside the range 0 to 2. No controller is made for
  // them.
  for (int ignored : {0, -1, 3}) tabs_->SetSelectedIndex(ignored);
  EXPECT_EQ(made_.size(), 1u);
  buttons_[2]->Press();
  EXPECT_EQ(tabs_->SelectedIndex(), 2);
  EXPECT_TRUE(dynamic_cast<ChildA&>(*made_[0]).disposed);
  EXPECT_NE(dynamic_cast<ChildC*>(tabs_->CurrentController()), nullptr);
  EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false}));
  tabs_->Dispose();
  buttons_[1]->Press();  // the listeners are gone
  EXPECT_EQ(tabs_->SelectedIndex(), 2);
}

}  // namespace
