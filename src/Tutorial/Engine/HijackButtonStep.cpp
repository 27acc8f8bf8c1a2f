#include "Tutorial/Engine/HijackButtonStep.h"

#include "Platform/Scene/SceneObject.h"
#include "Tutorial/Engine/SceneLookup.h"

namespace Velmora::Tutorial {

Platform::Task<void> HijackButtonStep::Run() {
  auto* object = FindActiveObject(Container(), Path);
  auto* button = object != nullptr ? object->GetComponent<Platform::Gui::Button>() : nullptr;
  if (button == nullptr) co_return;
  button_.Set(button);
  setAside_ = std::make_shared<Platform::Gui::UIEvent<>>();
  button->OnClick.Swap(*setAside_);
  co_await button->OnClickAsync();
  Restore();
}

void HijackButtonStep::Dispose() { Restore(); }

void HijackButtonStep::Restore() {
  if (!setAside_) return;
  // Also when disposed before the tap: the button must not stay without its own listeners.
  if (auto* button = button_.Get()) button->OnClick.Swap(*setAside_);
  setAside_.reset();
}

}  // namespace Velmora::Tutorial
