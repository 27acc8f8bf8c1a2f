/*
 * Keeps, for one rect transform, a table of what its object's components are as UI parts, so that
 * walks over the UI tree read stored pointers instead of casting each component again. Parts()
 * checks the table against the live component list when it is called and rebuilds it whole on a
 * difference. Of() is the way in from a scene object, and gives null when its transform is not a
 * RectTransform.
 */
#include <typeinfo>

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Unmask.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

const std::vector<GuiPart>& RectTransform::Parts() const {
  const auto& components = GameObject().Components();
  // Addresses are compared in order, so a component added, removed or moved makes the table stale.
  bool same = components.size() == parts_.size();
  for (size_t i = 0; same && i < components.size(); ++i) same = components[i].get() == parts_[i].component;
  if (same) return parts_;
  parts_.clear();
  for (const auto& c : components) {
    GuiPart part;
    part.component = c.get();
    part.behaviour = dynamic_cast<UIBehaviour*>(c.get());
    part.element = dynamic_cast<ILayoutElement*>(c.get());
    part.controller = dynamic_cast<ILayoutController*>(c.get());
    part.selfController = dynamic_cast<ILayoutSelfController*>(c.get()) != nullptr;
    part.group = dynamic_cast<ILayoutGroup*>(c.get()) != nullptr;
    part.ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
    part.filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
    // The casts below are tried only for UI behaviours, which spares other components six lookups.
    if (part.behaviour != nullptr) {
      part.canvas = dynamic_cast<Canvas*>(c.get());
      part.canvasGroup = dynamic_cast<CanvasGroup*>(c.get());
      part.graphic = dynamic_cast<Graphic*>(c.get());
      part.mask = dynamic_cast<RectMask*>(c.get());
      part.layoutGroup = dynamic_cast<LayoutGroup*>(c.get());
      part.unmask = dynamic_cast<Unmask*>(c.get());
    }
    parts_.push_back(part);
  }
  return parts_;
}

RectTransform* RectTransform::Of(const SceneObject& object) {
  Transform& transform = object.GetTransform();
  // Nearly every UI object's transform is exactly this type: skip the search then.
  if (typeid(transform) == typeid(RectTransform)) return static_cast<RectTransform*>(&transform);
  // Still finds a type derived from RectTransform, which the exact type test misses.
  return dynamic_cast<RectTransform*>(&transform);
}

}  // namespace Velmora::Platform::Gui
