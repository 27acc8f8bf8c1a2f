#pragma once
// Press, hold and release of any pointer button on a control: Pressed when a button goes down
// on the object, Held once per frame while it stays down, Released when it comes up.
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Platform::Gui {

class SelectableExtension : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Event<PointerButton> Pressed;
  Event<PointerButton> Held;
  Event<PointerButton> Released;

  SelectableExtension() = default;
  SelectableExtension(const SelectableExtension& other)
      : IEventSystemHandler(other),
        UIBehaviour(other),
        IPointerDownHandler(other),
        IPointerUpHandler(other) {}

  bool IsHeld() const { return held_; }
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override { held_ = false; }

 private:
  bool held_ = false;
  PointerButton button_ = PointerButton::Left;
};

}  // namespace Velmora::Platform::Gui
