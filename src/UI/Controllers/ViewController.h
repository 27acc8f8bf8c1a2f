#pragma once
// A controller that drives one view through a history of page indices (its top is the current
// page). ViewController<> is the part that does not know the view's type; ViewController<T>
// drives a T. GoTo pushes, GoBack pops; neither leaves the root page. The history keeps at most
// MaxHistory entries: beyond that the oldest entry above the root is dropped, so stepping back
// still ends on the root page.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Controllers/Controller.h"
#include "UI/Views/View.h"

namespace Velmora::UI {

class IScene;

template <class T = void>
class ViewController;

template <>
class ViewController<void> : public Controller {
 public:
  static constexpr size_t MaxHistory = 64;
  using Controller::Controller;

  virtual std::string DisplayName() const;
  virtual bool CanGoBack() const { return history_.size() > 1; }
  virtual void Show(bool show, bool immediate) = 0;
  virtual void GoTo(int index, bool hide) = 0;
  virtual void GoBack() = 0;
  virtual void Refresh() {}

  // Bottom first; the last entry is the current page.
  const std::vector<int>& History() const { return history_; }
  // The scene root, when the scene provides one.
  void SetScene(IScene* scene) { scene_ = scene; }

  using ExtrasMap = std::map<std::string, std::string>;
  // Parameters handed over by whoever pushed this controller; none when it was pushed without.
  std::optional<ExtrasMap> Extras = ExtrasMap{};
  Platform::Event<ViewController<>&> HistoryChanged;

 protected:
  void Push(int index);
  void Pop() { history_.pop_back(); }
  IScene* Scene() const { return scene_; }

 private:
  IScene* scene_ = nullptr;
  std::vector<int> history_;
};

// The unqualified class name of a view, for display names.
std::string ViewClassName(const View& view);

template <class T>
class ViewController : public ViewController<> {
  static_assert(std::is_base_of_v<View, T>);

 public:
  ViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames, T* view)
      : ViewController<>(container, std::move(frames)), view_(view) {
    if (view_ != nullptr) viewObject_ = view_->GameObject().weak_from_this();
  }

  using Controller::Active;
  void SetActive(bool active) override {
    Controller::SetActive(active);
    if (ViewAlive()) view_->GameObject().SetActive(active);
  }

  void Start() override {
    Controller::Start();
    if (ViewAlive()) {
      view_->Show(true, false);
      view_->SwitchCanvasCameraSetting();
    }
    GoTo(View::INIT_PAGE, true);
  }

  void Dispose() override {
    Controller::Dispose();
    disposables_.Dispose();
    if (ViewAlive()) view_->Dispose();
    view_ = nullptr;
  }

  std::string DisplayName() const override {
    std::string name = view_ != nullptr ? ViewClassName(*view_) : std::string("View");
    if (History().size() >= 2) name += "_" + std::to_string(CurrentPage());
    return name;
  }

  void Show(bool show, bool immediate) override {
    SetIsShowing(show);
    if (ViewAlive()) view_->Show(show, immediate);
  }

  void GoTo(int index, bool hide) override {
    if (hide && !History().empty()) {
      if (History().back() == index) return;
      if (ViewAlive()) view_->PlayTween(History().back(), false);
    }
    Push(index);
    if (ViewAlive()) view_->PlayTween(index, true);
    HistoryChanged.Invoke(*this);
  }

  void GoBack() override {
    if (History().size() < 2) return;
    const int popped = History().back();
    Pop();
    if (ViewAlive()) {
      view_->PlayTween(popped, false);
      view_->PlayTween(History().back(), true);
    }
    HistoryChanged.Invoke(*this);
  }

  bool IsShowing() const { return isShowing_; }
  int CurrentPage() const { return History().empty() ? -1 : History().back(); }
  T* GetView() const { return view_; }
  // The view while it still exists, else none.
  T* LiveView() const { return ViewAlive() ? view_ : nullptr; }

 protected:
  virtual void SetIsShowing(bool showing) { isShowing_ = showing; }
  Platform::CompositeDisposable& Disposables() { return disposables_; }

 private:
  bool ViewAlive() const { return view_ != nullptr && !viewObject_.expired() && !view_->IsDestroyed(); }

  T* view_;
  std::weak_ptr<Platform::SceneObject> viewObject_;
  Platform::CompositeDisposable disposables_;
  bool isShowing_ = false;
};

}  // namespace Velmora::UI
