/*
 * Keeps one copy of each success popup template and shows or hides the host view on a popup's
 * request. GetPopupInstance clones the template under the view's popup parent, hands the copy the
 * shared Host and remembers it by the template's address. A popup reports to the Host, which
 * forwards to HandlePopupDisplay as long as its owner is set.
 */
#include "MainScene/Panels/SuccessfulPopupViewController.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

Platform::SceneObject& SuccessfulPopupView::PopupParent() const {
  if (auto* parent = popupParent_.Get()) return parent->GameObject();
  return GameObject();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

// The popups hold their host by shared pointer; the controller is owned by the container, so
// they reach it through this, which forgets it when the controller goes.
class SuccessfulPopupViewController::Host final : public Common::Elements::ISuccessfulPopupHost {
 public:
  explicit Host(SuccessfulPopupViewController* owner) : owner(owner) {}
  void HandlePopupDisplay(bool show) override {
    if (owner != nullptr) owner->HandlePopupDisplay(show);
  }
  SuccessfulPopupViewController* owner;
};

SuccessfulPopupViewController::SuccessfulPopupViewController(Platform::DiContainer* container,
                                                             Platform::Observable<Platform::Unit> frames,
                                                             Views::SuccessfulPopupView* view)
    : UI::ViewController<Views::SuccessfulPopupView>(container, std::move(frames), view),
      host_(std::make_shared<Host>(this)) {}

// Covers a controller destroyed without Dispose; clearing the owner twice does no harm.
SuccessfulPopupViewController::~SuccessfulPopupViewController() { host_->owner = nullptr; }

void SuccessfulPopupViewController::Start() {
  UI::ViewController<Views::SuccessfulPopupView>::Start();
  Show(false, true);
}

void SuccessfulPopupViewController::Dispose() {
  // Cleared before the base class tears down, so a popup that reports during the teardown no
  // longer reaches this controller.
  host_->owner = nullptr;
  UI::ViewController<Views::SuccessfulPopupView>::Dispose();
}

void SuccessfulPopupViewController::HandlePopupDisplay(bool show) { Show(show, true); }

Common::Elements::BaseSuccesfulPopup& SuccessfulPopupViewController::GetPopupInstance(
    BaseSuccesfulPopup& popupTemplate) {
  // The first request for a template adds an empty ref to the map. It is filled only once the copy
  // is ready, so a call that throws leaves it empty and the next call tries again.
  if (auto* made = popups_[&popupTemplate].Get()) return *made;
  auto* view = LiveView();
  if (view == nullptr) throw Platform::InvalidOperationException("The success popup host has no view");
  auto copy = UI::InstantiateInjected(Container(), popupTemplate.GameObject(), &view->PopupParent());
  auto* popup = copy->GetComponent<BaseSuccesfulPopup>();
  // The host goes in before the popup is hidden, so anything the popup reports while hiding
  // already has a receiver.
  popup->Inject(host_);
  popup->Show(false);
  popups_[&popupTemplate].Set(popup);
  return *popup;
}

Platform::Task<void> SuccessfulPopupViewController::ShowThenAsync(BaseSuccesfulPopup& popup,
                                                                  std::function<void()> then) {
  // `then` is taken by value so that it survives the wait inside the coroutine. It must hold a
  // callable, since calling an empty std::function throws, and it is skipped if ShowAsync throws.
  co_await popup.ShowAsync();
  then();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
