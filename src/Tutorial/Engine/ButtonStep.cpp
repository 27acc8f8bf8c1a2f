/*
 * Resolves Path when the step runs and prefers a button to a toggle on the same object; with
 * neither, or with no object, it ends without effect.
 */
#include "Tutorial/Engine/ButtonStep.h"

#include "Platform/Gui/Button.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Scene/SceneObject.h"
#include "Tutorial/Engine/SceneLookup.h"

namespace Velmora::Tutorial {

Platform::Task<void> ButtonStep::Run() {
  auto* object = FindActiveObject(Container(), Path);
  if (object == nullptr) co_return;
  if (auto* button = object->GetComponent<Platform::Gui::Button>()) {
    button->OnClick.Invoke();
  } else if (auto* toggle = object->GetComponent<Platform::Gui::Toggle>()) {
    toggle->SetIsOn(!toggle->IsOn());
  }
}

}  // namespace Velmora::Tutorial
