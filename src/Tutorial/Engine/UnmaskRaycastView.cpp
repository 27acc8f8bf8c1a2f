/*
 * Fits the hole to a target by making it the target's child for a moment, then returning it to its
 * own parent. A missing hole or target leaves everything as it was.
 */
#include "Tutorial/Engine/UnmaskRaycastView.h"

#include "Platform/Scene/SceneObject.h"

namespace Velmora::Tutorial {

void UnmaskRaycastView::SetTarget(Platform::Gui::RectTransform* target) {
  auto* hole = unmaskTransform_.Get();
  if (hole == nullptr || target == nullptr) return;
  auto* formerParent = hole->Parent();
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  hole->SetParent(target, false);
  hole->SetLocalScale(glm::vec3(1.0f));
  hole->SetLocalRotation(none);
  // Anchors from 0 to 1 with no size delta make the hole's rectangle equal to the target's.
  hole->SetAnchorMin({0.0f, 0.0f});
  hole->SetAnchorMax({1.0f, 1.0f});
  hole->SetPivot({0.5f, 0.5f});
  hole->SetAnchoredPosition({0.0f, 0.0f});
  hole->SetSizeDelta({0.0f, 0.0f});
  // True keeps the place just taken in the world; the earlier false dropped the old one.
  hole->SetParent(formerParent, true);
  hole->SetLocalScale(glm::vec3(1.0f));
  hole->SetLocalRotation(none);
  hole->SetSiblingIndex(0);
}

}  // namespace Velmora::Tutorial
