#pragma once
// A control that reports clicks: a primary-button click on it while it is interactable invokes
// OnClick. A click can also be awaited, or read as a stream.
#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/UIEvent.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform::Gui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> OnClick;

  Observable<Unit> OnClickAsObservable() const { return OnClick.AsObservable(); }
  // Ends at the next click; cancelled when the button goes away first.
  Task<> OnClickAsync();

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks the button as the pointer would, if it is active and interactable.
  void Press();
};

}  // namespace Velmora::Platform::Gui
