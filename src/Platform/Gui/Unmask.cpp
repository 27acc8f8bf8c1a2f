#include "Platform/Gui/Unmask.h"

#include <algorithm>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/CloneMap.h"

namespace Velmora::Platform::Gui {

RectTransform* Unmask::FitTarget() const {
  auto target = fitTarget_.lock();
  return target && !target->IsDestroyed() ? static_cast<RectTransform*>(target.get()) : nullptr;
}

void Unmask::SetFitTarget(RectTransform* target) {
  fitTarget_ =
      target != nullptr ? std::weak_ptr<Component>(target->shared_from_this()) : std::weak_ptr<Component>();
  FitToTarget();
}

void Unmask::FitToTarget() {
  RectTransform* target = FitTarget();
  RectTransform* own = GetRectTransform();
  if (target == nullptr || own == nullptr) return;
  const auto corners = target->GetWorldCorners();
  Vector2 lo = own->WorldToLocal(corners[0]);
  Vector2 hi = lo;
  for (const auto& c : corners) {
    const Vector2 p = own->WorldToLocal(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // lo and hi are relative to the pivot as it stands; move the pivot onto the target's box.
  const Rect rect = own->GetRect();
  own->SetOffsetMin(own->OffsetMin() + (lo - rect.Min()));
  own->SetOffsetMax(own->OffsetMax() + (hi - rect.Max()));
}

void Unmask::LateUpdate() { FitToTarget(); }

void Unmask::OnCloned(const CloneMap& map) {
  if (RectTransform* target = FitTarget())
    fitTarget_ = std::weak_ptr<Component>(map.Map(target)->shared_from_this());
}

}  // namespace Velmora::Platform::Gui
