/*
 * Turns pointer presses into events: a press is remembered with its button, so that Update can
 * raise Held until a release.
 */
#include "Platform/Gui/SelectableExtension.h"

namespace Velmora::Platform::Gui {

void SelectableExtension::OnPointerDown(PointerEventData& eventData) {
  held_ = true;
  button_ = eventData.button;
  Pressed.Invoke(eventData.button);
}

void SelectableExtension::OnPointerUp(PointerEventData& eventData) {
  held_ = false;
  Released.Invoke(eventData.button);
}

void SelectableExtension::Update() {
  if (held_) Held.Invoke(button_);
}

}  // namespace Velmora::Platform::Gui
