#include "Platform/Gui/Button.h"

#include "Platform/Tasks/TaskCompletionSource.h"

namespace Velmora::Platform::Gui {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnClick.Invoke();
}

Task<> Button::OnClickAsync() {
  auto source = std::make_shared<TaskCompletionSource<>>();
  auto subscription = std::make_shared<Disposable>();
  // Only the handler holds the source: it ends at the first click, or is cancelled when the
  // button's event goes and takes the handler with it.
  *subscription = OnClick.Subscribe([source, subscription]() mutable {
    source->TrySetResult();
    subscription->Dispose();
    source.reset();
    subscription.reset();
  });
  return source->GetTask();
}

}  // namespace Velmora::Platform::Gui
