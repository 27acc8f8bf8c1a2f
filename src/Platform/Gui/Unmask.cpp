#include "Platform/Gui/Unmask.h"

#include <algorithm>

#include "Platform/Gui/RectTransform.h"

namespace Velmora::Platform::Gui {

void Unmask::SetFitTarget(RectTransform* target) {
  fitTarget_.Set(target);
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

void Unmask::ForEachRef(const RefVisitor& visit) { visit(fitTarget_); }

}  // namespace Velmora::Platform::Gui
