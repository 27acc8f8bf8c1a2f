/*
 * Looks up Path when the step runs, sets the object's active flag and finishes without waiting.
 */
#include "Tutorial/Engine/ActivateObjectStep.h"

#include "Platform/Scene/SceneObject.h"
#include "Tutorial/Engine/SceneLookup.h"

namespace Velmora::Tutorial {

Platform::Task<void> ActivateObjectStep::Run() {
  if (auto* object = FindActiveObject(Container(), Path)) object->SetActive(Active);
  co_return;
}

}  // namespace Velmora::Tutorial
