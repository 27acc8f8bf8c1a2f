/*
 * Builds and caches the mesh of a drawn element, runs its colour fade and tests pointer hits.
 * Changes only set a dirty flag, and the next call to Mesh rebuilds the geometry, so several
 * changes in between cost one rebuild. A fade is set up by CrossFadeColor, handed to the GUI
 * system and advanced by StepFade; it changes the tint alone and leaves the mesh valid.
 */
#include "Platform/Gui/Graphic.h"

#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

void UIMesh::Clear() {
  vertices.clear();
  indices.clear();
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void UIMesh::AddQuad(const UIVertex& ll, const UIVertex& ul, const UIVertex& ur, const UIVertex& lr) {
  // Indices are relative to the whole mesh, so the count is taken before the corners are added.
  // The two triangles share the diagonal from lower left to upper right and wind the same way.
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.push_back(ll);
  vertices.push_back(ul);
  vertices.push_back(ur);
  vertices.push_back(lr);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void UIMesh::AddRect(const Rect& p, const Rect& uv, const Color& color) {
  AddQuad({{p.XMin(), p.YMin()}, {uv.XMin(), uv.YMin()}, color},
          {{p.XMin(), p.YMax()}, {uv.XMin(), uv.YMax()}, color},
          {{p.XMax(), p.YMax()}, {uv.XMax(), uv.YMax()}, color},
          {{p.XMax(), p.YMin()}, {uv.XMax(), uv.YMin()}, color});
}

void Graphic::SetColor(const Color& color) {
  // An unchanged colour must not cost a mesh rebuild.
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const {
  if (!IsAttached()) return nullptr;
  for (const SceneObject* o = &GameObject(); o != nullptr; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) return canvas;
  }
  return nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRgb) {
  if (!useAlpha && !useRgb) return;
  // Starting from the present tint leaves channels that are not asked for where they are now.
  Color to = fade_;
  if (useRgb) to.r = target.r, to.g = target.g, to.b = target.b;
  if (useAlpha) to.a = target.a;
  GuiSystem* system = System();
  // Without a system to step it, or on an inactive graphic, a fade could not progress, so the tint
  // jumps to its goal. A duration of 0 marks that no fade is running.
  if (duration <= 0 || system == nullptr || !IsActiveAndEnabled()) {
    fade_ = to;
    fadeDuration_ = 0;
    if (system != nullptr) system->StopFading(*this);
    return;
  }
  // Begins at the tint shown now, so a fade that replaces a running one continues without a jump.
  fadeFrom_ = fade_;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fadeUnscaled_ = ignoreTimeScale;
  system->StartFading(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::StepFade(float deltaTime, float unscaledDeltaTime) {
  if (fadeDuration_ <= 0) return;
  fadeElapsed_ += fadeUnscaled_ ? unscaledDeltaTime : deltaTime;
  // Lands exactly on the goal even when a long frame overshoots the duration.
  if (fadeElapsed_ >= fadeDuration_) {
    fade_ = fadeTo_;
    fadeDuration_ = 0;
    return;
  }
  // After 0.5 of 2 seconds, the tint is a quarter of the way from start to goal.
  fade_ = Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration_);
}

const UIMesh& Graphic::Mesh() {
  if (verticesDirty_) {
    // Populating appends to the mesh, so the old geometry has to go first.
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    verticesDirty_ = false;
    ++meshVersion_;
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  mesh.AddRect(rect->GetRect(), {0, 0, 1, 1}, color_);
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetLayoutDirty();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return false;
  // The screen point is taken as a world position with z 0 and brought into the rectangle's local
  // space, where GetRect is measured.
  if (!rect->GetRect().Contains(rect->WorldToLocal({screenPoint.x, screenPoint.y, 0}))) return false;
  for (const GuiPart& part : rect->Parts()) {
    // Filters that are switched off have no say; among the others, one refusal is enough to reject
    // the hit.
    if (part.filter == nullptr || !part.component->IsActiveAndEnabled()) continue;
    if (!part.filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
  }
  return true;
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
  // Leaves the system's fading list, then marks the layout, since the space this graphic took may
  // now be free.
  if (GuiSystem* system = System()) system->StopFading(*this);
  SetLayoutDirty();
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

}  // namespace Velmora::Platform::Gui
