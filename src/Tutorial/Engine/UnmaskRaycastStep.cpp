#include "Tutorial/Engine/UnmaskRaycastStep.h"

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Tutorial/Engine/SceneLookup.h"

namespace Velmora::Tutorial {

Platform::Task<void> UnmaskRaycastStep::Run() {
  co_await Platform::NextFrame();
  auto* object = FindActiveObject(Container(), Path);
  auto* target =
      object != nullptr ? dynamic_cast<Platform::Gui::RectTransform*>(&object->GetTransform()) : nullptr;
  if (target == nullptr || !view_) co_return;
  view_->SetTarget(target);
  view_->Show(true, immediateIn);
  // The view goes with the step's disposal, and the step with it.
  while (!view_->IsDestroyed()) co_await Platform::NextFrame();
}

}  // namespace Velmora::Tutorial
