#pragma once
// Press, hold and release of any pointer button on a control: Pressed when a button goes down
// on the object, Held once per frame while it stays down, Released when it comes up.
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Platform::Gui {

class SelectableExtension : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  NotCopied<Event<PointerButton>> Pressed;
  NotCopied<Event<PointerButton>> Held;
  NotCopied<Event<PointerButton>> Released;

  bool IsHeld() const { return held_; }
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override { held_ = false; }

 private:
  NotCopied<bool> held_;
  NotCopied<PointerButton, PointerButton::Left> button_;
};

}  // namespace Velmora::Platform::Gui
