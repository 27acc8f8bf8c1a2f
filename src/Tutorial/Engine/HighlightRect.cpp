/*
 * Refits the highlight's rectangle to its target on SetTarget and again in every LateUpdate, so it
 * follows targets that move. The kind of transform picks the way: a rectangle is copied, anything
 * else is projected through the camera.
 */
#include "Tutorial/Engine/HighlightRect.h"

#include <cmath>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Tutorial {

using Platform::Gui::RectTransform;

void HighlightRect::SetTarget(Platform::Transform* target) {
  target_.Set(target);
  FitTo(target);
}

void HighlightRect::LateUpdate() { FitTo(target_.Get()); }

void HighlightRect::FitTo(Platform::Transform* target) {
  // A lost target leaves the frame where it last was.
  if (target == nullptr || target->IsDestroyed()) return;
  auto* own = dynamic_cast<RectTransform*>(&GameObject().GetTransform());
  if (own == nullptr) return;
  if (auto* rect = dynamic_cast<RectTransform*>(target)) {
    own->SetPosition(rect->Position());
    own->SetRotation(rect->Rotation());
    const glm::vec3 parentScale = own->Parent() != nullptr ? own->Parent()->LossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale so the world scales match: a target at 2 under a parent at 4
    // gives a local scale of 0.5.
    const glm::vec3 scale = rect->LossyScale() / parentScale;
    // A parent squashed flat on an axis gives no scale to take: keep the rest as it was.
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) return;
    own->SetLocalScale(scale);
    own->SetAnchorMin(CENTER);
    own->SetAnchorMax(CENTER);
    own->SetSizeDelta({rect->GetRect().width, rect->GetRect().height});
    own->SetPivot(rect->Pivot());
    return;
  }
  auto* camera = camera_.Get();
  if (camera == nullptr) return;
  // The viewport point is a fraction of the screen: x of 0.5 on a root 1000 wide becomes 500,
  // measured from the corner anchor set below.
  const glm::vec3 viewport = camera->WorldToViewportPoint(target->Position());
  auto* root = dynamic_cast<RectTransform*>(&own->Root());
  if (root == nullptr) return;
  own->SetAnchorMin({0.0f, 0.0f});
  own->SetAnchorMax({0.0f, 0.0f});
  own->SetAnchoredPosition({viewport.x * root->GetRect().width, viewport.y * root->GetRect().height});
}

}  // namespace Velmora::Tutorial
