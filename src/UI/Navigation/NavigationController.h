/*
 * Passes lifecycle calls and clicks from an outer controller to the child controllers it makes
 * through a factory. In the navigation controller, Start pushes the first child and then listens
 * to the back button, whose clicks run GoBack; Push and Pop change the stack and set the button's
 * visibility from its size and the top child's history. The tab bar ties button, controller type
 * and selected index together by position, so the button list and the type list must be in the
 * same order. Both outer controllers keep a plain pointer to the factory, which has to outlive
 * them.
 */
#pragma once
// Controllers made of controllers. A navigation controller stacks view controllers behind a back
// button: Push hides the top and starts the new one, the back button steps back in the top's
// pages and then pops it; the last one is never popped. A tab bar controller runs one controller
// per tab, made afresh each time its tab is selected.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"

namespace Velmora::UI {

class NavigationView : public View {
 public:
  void SetBackButton(Platform::Gui::Button* button) { backButton_.Set(button); }
  Platform::Gui::Button* BackButton() const { return backButton_.Get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    View::ForEachRef(visit);
    visit(backButton_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Button> backButton_;
};

template <class TInitViewController, class TView>
class NavigationController : public ViewController<TView> {
  static_assert(std::is_base_of_v<ViewController<>, TInitViewController>);
  static_assert(std::is_base_of_v<NavigationView, TView>);
  using Base = ViewController<TView>;

 public:
  using ExtrasMap = ViewController<>::ExtrasMap;

  NavigationController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                       TView* view, Controller::Factory& controllerFactory)
      : Base(container, std::move(frames), view), controllerFactory_(&controllerFactory) {}

  // Every stacked controller, top first, then this one.
  void SetActive(bool active) override {
    for (auto it = viewControllers_.rbegin(); it != viewControllers_.rend(); ++it)
      it->controller->SetActive(active);
    Base::SetActive(active);
  }

  // The first controller is pushed before the click subscription exists. With no live view or no
  // back button the stack still works, only without clicks.
  void Start() override {
    Base::Start();
    Push<TInitViewController>(std::nullopt);
    if (auto* view = this->LiveView())
      if (auto* back = view->BackButton())
        this->Disposables().Add(back->OnClick.Subscribe([this] { GoBack(); }));
  }

  int ViewControllerCount() const { return static_cast<int>(viewControllers_.size()); }
  // Null before Start has pushed the first controller and again after Dispose has emptied the
  // stack. The entry keeps its ownership, so do not hold the pointer across a Pop.
  ViewController<>* Top() const {
    return viewControllers_.empty() ? nullptr : viewControllers_.back().controller.get();
  }

  // Pushing the type already on top hands it the extras and refreshes it instead.
  virtual void Push(const ControllerType& type, std::optional<ExtrasMap> extras) {
    if (!viewControllers_.empty()) {
      auto& top = viewControllers_.back();
      if (type.Is(*top.controller)) {
        // The extras are replaced even by none, so pushing the top's type with nullopt clears what
        // it held. No entry is added, so there is nothing extra to pop later.
        top.controller->Extras = std::move(extras);
        top.controller->Refresh();
        return;
      }
      // A covered controller is no longer listened to, so its history changes cannot alter the
      // back button while another is on top.
      top.historyChanged.Dispose();
      top.controller->Show(false, false);
    }
    auto made = std::dynamic_pointer_cast<ViewController<>>(controllerFactory_->Create(type));
    if (!made)
      throw Platform::InvalidOperationException("a navigation controller stacks view controllers only");
    Entry entry{made, Subscribe(*made)};
    made->Extras = std::move(extras);
    viewControllers_.push_back(std::move(entry));
    // Runs after push_back because the count decides: the first controller makes the size 1 and
    // the button depends on CanGoBack, the second makes it 2 and the button shows.
    ApplyBackButton(*made);
    // Started last, with its extras set, its entry stacked and its history subscribed, so a
    // history change raised during Start already reaches the back button.
    made->Start();
  }
  template <class TViewController>
  void Push(std::optional<ExtrasMap> extras) {
    Push(ControllerType::Of<TViewController>(), std::move(extras));
  }

  virtual void Pop() {
    if (viewControllers_.size() <= 1) return;
    // Taken off the stack before it is disposed, so Top and the count no longer include it if its
    // disposal calls back into this object.
    Entry popped = std::move(viewControllers_.back());
    viewControllers_.pop_back();
    popped.historyChanged.Dispose();
    popped.controller->Dispose();
    auto& top = viewControllers_.back();
    // Push ended this subscription when it covered the controller; without a new one its page
    // changes would not update the button.
    top.historyChanged = Subscribe(*top.controller);
    top.controller->Show(true, false);
    ApplyBackButton(*top.controller);
  }

  // Three levels are tried in order, one step per call: this controller's own history, the top's
  // history, then the stack. With 3 stacked and a top that has one page behind it, the first call
  // steps back in the top and the second pops it, leaving 2.
  void GoBack() override {
    if (this->CanGoBack()) {
      Base::GoBack();
      return;
    }
    if (viewControllers_.empty()) return;
    auto& top = *viewControllers_.back().controller;
    if (top.CanGoBack()) {
      top.GoBack();
      ApplyBackButton(top);
    } else {
      Pop();
    }
  }

  void Show(bool show, bool immediate) override {
    Base::Show(show, immediate);
    // Only the top follows; those below were hidden by Push and stay so until Pop uncovers them.
    if (auto* top = Top()) top->Show(show, immediate);
  }

  void Dispose() override {
    Base::Dispose();
    // Children go newest first, each unsubscribed before its own Dispose, so history changes
    // raised while it shuts down do not reach the handler.
    while (!viewControllers_.empty()) {
      Entry popped = std::move(viewControllers_.back());
      viewControllers_.pop_back();
      popped.historyChanged.Dispose();
      popped.controller->Dispose();
    }
  }

 protected:
  virtual void HandleViewControllerHistoryChanged(ViewController<>& sender) { ApplyBackButton(sender); }

 private:
  // A stacked controller and the subscription to its HistoryChanged, which is live only while the
  // entry is on top.
  struct Entry {
    std::shared_ptr<ViewController<>> controller;
    Platform::Disposable historyChanged;
  };

  Platform::Disposable Subscribe(ViewController<>& controller) {
    return controller.HistoryChanged.Subscribe(
        [this](ViewController<>& sender) { HandleViewControllerHistoryChanged(sender); });
  }
  // Shown with two or more stacked, otherwise while the controller just changed can go back.
  void ApplyBackButton(const ViewController<>& changed) {
    auto* view = this->LiveView();
    auto* back = view != nullptr ? view->BackButton() : nullptr;
    if (back == nullptr) return;
    back->GameObject().SetActive(viewControllers_.size() >= 2 || changed.CanGoBack());
  }

  Controller::Factory* controllerFactory_;
  std::vector<Entry> viewControllers_;
};

class TabBarView : public View {
 public:
  // Replaces the whole list. A null entry keeps its place, so the buttons after it keep their tab
  // index.
  void SetTabBarButtons(const std::vector<Platform::Gui::Button*>& buttons) {
    tabBarButtons_.clear();
    for (auto* button : buttons) tabBarButtons_.emplace_back().Set(button);
  }
  // A destroyed button reads as none.
  std::vector<Platform::Gui::Button*> TabBarButtons() const {
    std::vector<Platform::Gui::Button*> buttons;
    for (const auto& ref : tabBarButtons_) buttons.push_back(ref.Get());
    return buttons;
  }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    View::ForEachRef(visit);
    visit(tabBarButtons_);
  }

 private:
  std::vector<Platform::Gui::ComponentRef<Platform::Gui::Button>> tabBarButtons_;
};

template <class T>
class TabBarController : public ViewController<T> {
  static_assert(std::is_base_of_v<TabBarView, T>);
  using Base = ViewController<T>;

 public:
  // `controllers`: one controller type per tab.
  TabBarController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames, T* view,
                   Controller::Factory& controllerFactory, std::vector<ControllerType> controllers)
      : Base(container, std::move(frames), view),
        controllers_(std::move(controllers)),
        controllerFactory_(&controllerFactory) {}

  void Start() override {
    Base::Start();
    const auto buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      // A missing button is skipped but still counts: with a first button, a gap and a third one,
      // the third selects tab 2.
      if (buttons[i] == nullptr) continue;
      const int index = static_cast<int>(i);
      listeners_.Add(buttons[i]->OnClick.Subscribe([this, index] { HandleButtonOnClick(index); }));
    }
    // selectedIndex_ starts at -1, so tab 0 counts as a change here. With no controller types the
    // range check returns and nothing is selected.
    SetSelectedIndex(0);
  }

  int SelectedIndex() const { return selectedIndex_; }
  // Out of range or already selected: nothing. Otherwise the old tab's controller is disposed and
  // the new one made and started; only the selected tab's button cannot be pressed.
  void SetSelectedIndex(int value) {
    if (value < 0 || value >= static_cast<int>(controllers_.size()) || value == selectedIndex_) return;
    if (currentController_) {
      currentController_->Dispose();
      currentController_.reset();
    }
    EnableButton(selectedIndex_, true);
    // Going from 0 to 2 frees button 0, blocks button 2 and makes controllers_[2]. The index is
    // stored before Create and Start, so a request for the same tab from inside them returns at
    // once.
    selectedIndex_ = value;
    EnableButton(value, false);
    currentController_ = controllerFactory_->Create(controllers_[static_cast<size_t>(value)]);
    currentController_->Start();
  }
  IController* CurrentController() const { return currentController_.get(); }

  // Index -1, as on the first selection, and a missing button are ignored, so a tab can be
  // selected without having a button.
  void EnableButton(int index, bool enable) {
    const auto buttons = Buttons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    if (auto* button = buttons[static_cast<size_t>(index)]) button->SetInteractable(enable);
  }
  void HandleButtonOnClick(int index) { SetSelectedIndex(index); }

  void Dispose() override {
    Base::Dispose();
    listeners_.Dispose();
  }

 private:
  std::vector<ControllerType> controllers_;
  Controller::Factory* controllerFactory_;
  std::shared_ptr<Controller> currentController_;
  // Read afresh from the view on each call, so a button destroyed since is seen as none. With no
  // live view the list is empty and callers touch no button.
  std::vector<Platform::Gui::Button*> Buttons() const {
    auto* view = this->LiveView();
    return view != nullptr ? view->TabBarButtons() : std::vector<Platform::Gui::Button*>{};
  }

  int selectedIndex_ = -1;
  Platform::CompositeDisposable listeners_;
};

}  // namespace Velmora::UI
