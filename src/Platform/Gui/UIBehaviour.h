#pragma once
// Base of the 2D UI's components: a scene component that hears when the rectangle of its
// object changes size and when its object's children change.
#include "Platform/Scene/Component.h"

namespace Velmora::Platform::Gui {

class RectTransform;
class GuiSystem;

class UIBehaviour : public Component {
 public:
  // The rectangle of this object; none when the object has a plain transform.
  RectTransform* GetRectTransform() const;
  // The UI system of this component's world; none when the world has none.
  GuiSystem* System() const;

 protected:
  friend class RectTransform;
  friend class GuiSystem;
  virtual void OnRectTransformDimensionsChange() {}
  // A child was added, removed, activated, deactivated or moved among its siblings.
  virtual void OnTransformChildrenChanged() {}
};

}  // namespace Velmora::Platform::Gui
