/*
 * Looks up the component's rectangle and UI system on each call, giving null while it is
 * unattached instead of asking for its object or world.
 */
#include "Platform/Gui/UIBehaviour.h"

#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

RectTransform* UIBehaviour::GetRectTransform() const {
  return IsAttached() ? RectTransform::Of(GameObject()) : nullptr;
}

GuiSystem* UIBehaviour::System() const { return IsAttached() ? GuiSystem::For(World()) : nullptr; }

}  // namespace Velmora::Platform::Gui
