/*
 * Builds highlights by copying two templates under one holder: a button to tap and a cut-out
 * fitted to it. Both AddHighlight overloads get their button from MakeHighlight and then place it,
 * one at fixed coordinates, the other through a HighlightRect that keeps following the target. The
 * cut-out is fitted to the button's rectangle, so placing the button places the hole as well.
 * SetParts has to come first, since without a holder and a button template no highlight is made.
 */
#include "Tutorial/Engine/HighlightView.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"
#include "Tutorial/Engine/HighlightRect.h"
#include "Tutorial/Engine/SceneLookup.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Tutorial {

using Platform::Gui::Button;
using Platform::Gui::RectTransform;

namespace {
constexpr const char* PointerChild = "Pointer";
// Looked up anew for each highlight that has a target; it matters only for targets that are not UI
// rectangles.
constexpr const char* SceneCamera = "InGameCamera/cam_point/Camera";
}  // namespace

void HighlightView::SetParts(RectTransform* parent, Button* highlightTemplate,
                             Platform::Gui::Unmask* unmaskTemplate) {
  parent_.Set(parent);
  highlightTemplate_.Set(highlightTemplate);
  unmaskTemplate_.Set(unmaskTemplate);
}

void HighlightView::ForEachRef(const Platform::RefVisitor& visit) {
  UI::View::ForEachRef(visit);
  visit(parent_, highlightTemplate_, unmaskTemplate_);
}

// Returns null without a holder or button template; a missing cut-out template only leaves out the
// hole.
Button* HighlightView::MakeHighlight(bool pointer) {
  auto* parent = parent_.Get();
  auto* highlightTemplate = highlightTemplate_.Get();
  if (parent == nullptr || highlightTemplate == nullptr) return nullptr;
  auto copy = UI::InstantiateInjected(Container(), highlightTemplate->GameObject(), &parent->GameObject());
  copy->SetActive(true);
  auto* button = copy->GetComponent<Button>();
  auto* rect = dynamic_cast<RectTransform*>(&copy->GetTransform());
  // Resets scale and rotation, so the copy starts straight and at full size whatever the template
  // had.
  if (rect != nullptr) {
    rect->SetLocalScale(glm::vec3(1.0f));
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (auto* mark = copy->GetTransform().Find(PointerChild)) mark->GameObject().SetActive(pointer);
  if (auto* unmaskTemplate = unmaskTemplate_.Get(); unmaskTemplate != nullptr && rect != nullptr) {
    auto hole = UI::InstantiateInjected(Container(), unmaskTemplate->GameObject(), &parent->GameObject());
    hole->SetActive(true);
    // Fitted to the copy rather than the target, so the same code serves fixed and following
    // highlights.
    if (auto* unmask = hole->GetComponent<Platform::Gui::Unmask>()) unmask->SetFitTarget(rect);
    // Moved to the front of the holder's children, ahead of the highlight buttons.
    hole->SetSiblingIndex(0);
  }
  return button;
}

Button* HighlightView::AddHighlight(Platform::Gui::Vector2 anchoredPosition, Platform::Gui::Vector2 size,
                                    bool pointer) {
  auto* button = MakeHighlight(pointer);
  if (button == nullptr) return nullptr;
  if (auto* rect = dynamic_cast<RectTransform*>(&button->GameObject().GetTransform())) {
    // The anchors are set before the size, because SetSizeWithCurrentAnchors works from the
    // anchors in force.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot(HighlightRect::CENTER);
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
  }
  return button;
}

Button* HighlightView::AddHighlight(Platform::Transform* target, bool pointer,
                                    Platform::Gui::Vector2 sizeDelta) {
  auto* button = MakeHighlight(pointer);
  if (button == nullptr) return nullptr;
  auto& object = button->GameObject();
  // This size lasts for a scene object, where the frame sets only anchors and position; for a UI
  // target the fit replaces it with the target's own width and height.
  if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) rect->SetSizeDelta(sizeDelta);
  auto* frame = object.GetComponent<HighlightRect>();
  // Reuses the frame if the template already carries one, so two do not fit the same rectangle.
  if (frame == nullptr) frame = &object.AddComponent<HighlightRect>();
  if (auto* camera = FindActiveObject(Container(), SceneCamera))
    frame->SetCamera(camera->GetComponent<Platform::Camera>());
  // Comes last because it fits at once: a scene object needs the camera by then, and a size set
  // afterwards would overwrite the one taken from a UI target.
  frame->SetTarget(target);
  return button;
}

}  // namespace Velmora::Tutorial
