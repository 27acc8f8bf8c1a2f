/*
 * Switches the popup host on and off and creates the popups beneath it. A popup reports opening
 * and closing through a small shared Host object, which passes the call to the controller while it
 * lives. The controller then decides from the popups' own active flags whether the view may go
 * dark. New popups are copied from a template, stretched over the parent, given the host and
 * hidden before anyone sees them.
 */
#include "MainScene/Controllers/SuccessfulPopupViewController.h"

#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

Platform::SceneObject& SuccessfulPopupView::PopupParent() const {
  if (auto* parent = popupParent_.Get()) return parent->GameObject();
  return GameObject();
}

void SuccessfulPopupView::SwitchOnOff(bool isOn) {
  // A show or hide still running would undo this when it ends.
  if (HasRunner()) Runner().Kill(ShowTweenId());
  if (auto* group = GetCanvasGroup()) {
    // Alpha alone would leave an invisible group that still catches touches meant for the screens
    // below, so input is switched along with it.
    group->SetAlpha(isOn ? 1.0f : 0.0f);
    group->SetInteractable(isOn);
    group->SetBlocksRaycasts(isOn);
  }
  if (auto* canvas = GetCanvas()) canvas->SetEnabled(isOn);
  GameObject().SetActive(isOn);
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

// Popups may hold the Host longer than the controller lives. Clearing the pointer here also covers
// a controller destroyed without Dispose.
SuccessfulPopupViewController::~SuccessfulPopupViewController() { host_->owner = nullptr; }

void SuccessfulPopupViewController::Start() {
  UI::ViewController<Views::SuccessfulPopupView>::Start();
  Show(false, true);
}

void SuccessfulPopupViewController::Dispose() {
  // Cleared before the base class tears down, so a popup that closes during the teardown no longer
  // calls into this controller.
  host_->owner = nullptr;
  UI::ViewController<Views::SuccessfulPopupView>::Dispose();
}

Platform::SceneObject& SuccessfulPopupViewController::PopupParent() {
  auto* view = LiveView();
  if (view == nullptr) throw Platform::InvalidOperationException("The success popup host has no view");
  return view->PopupParent();
}

bool SuccessfulPopupViewController::AnyPopupShown() {
  auto* view = LiveView();
  if (view == nullptr) return false;
  std::vector<BaseSuccesfulPopup*> popups;
  // The flag includes inactive objects, and ActiveSelf reads each popup's own switch. A check of
  // the whole hierarchy would report every popup as hidden whenever the host itself is off.
  view->PopupParent().GetComponentsInChildren(popups, true);
  for (auto* popup : popups)
    if (popup->GameObject().ActiveSelf()) return true;
  return false;
}

void SuccessfulPopupViewController::HandlePopupDisplay(bool isOn) {
  // With popups A and B up, A closing sends false, but B is still active, so the host stays on.
  // When B closes as well, nothing is active and the host goes off.
  auto* view = LiveView();
  if (view == nullptr) return;
  // A popup closes itself before it tells the host; any other still up keeps the host on.
  view->SwitchOnOff(isOn || AnyPopupShown());
}

Common::Elements::BaseSuccesfulPopup* SuccessfulPopupViewController::GetPopup(const std::string& name) {
  auto* view = LiveView();
  if (view == nullptr || name != Views::SuccessfulPopupView::REWARD_ITEM_COLLECT_SUCCESSFUL_POPUP)
    return nullptr;
  auto* popupTemplate = view->rewardItemCollectSuccessfulPopup.Get();
  // Calls the template overload from the header, which reuses an existing instance before making
  // one.
  return popupTemplate != nullptr ? &GetPopup(*popupTemplate) : nullptr;
}

Common::Elements::BaseSuccesfulPopup& SuccessfulPopupViewController::AddPopup(
    BaseSuccesfulPopup& popupTemplate) {
  auto& parent = PopupParent();
  auto copy = UI::InstantiateInjected(Container(), popupTemplate.GameObject(), &parent);
  if (auto* rect = Platform::Gui::RectTransform::Of(*copy)) {
    // Anchors from (0, 0) to (1, 1) with zero offsets make the copy fill its parent at any size.
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    rect->SetLocalScale({1, 1, 1});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  auto* popup = copy->GetComponent<BaseSuccesfulPopup>();
  popup->Inject(host_);
  popup->Show(false);
  return *popup;
}

Platform::Task<void> SuccessfulPopupViewController::ShowThenAsync(BaseSuccesfulPopup& popup,
                                                                  std::function<void()> then) {
  // If the wait throws, the callback is skipped. The popup is held by reference and must outlive
  // the task; the callback is the coroutine's own copy and must not be empty.
  co_await popup.ShowAsync();
  then();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
