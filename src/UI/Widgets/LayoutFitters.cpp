/*
 * Turns measured sizes (the screen's, a parent's or the component's own rectangle) into aspect
 * ratios, scales, offsets, cell sizes and shears. Work starts from lifecycle, dimension-change and
 * mesh callbacks or a direct call, and a missing component ends it early with nothing changed. Two
 * of the classes also answer layout queries, where they report a minimum for one axis from their
 * current mode or constraint. Layout changes that arrive while a rebuild is running are held in a
 * flag and passed on by the next Update.
 */
#include "UI/Widgets/LayoutFitters.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::UI {

using Platform::Gui::RectTransform;
using Platform::Gui::Vector2;

void AspectRatioAutoFitter::Apply() {
  auto* fitter = myFitter_.Get();
  // A fitter given through SetFitter wins; otherwise the one on the same object is looked up and
  // remembered. If none is found, the next call looks again.
  if (fitter == nullptr && IsAttached()) {
    fitter = GetComponent<Platform::Gui::AspectRatioFitter>();
    myFitter_.Set(fitter);
  }
  if (fitter == nullptr) return;
  const auto& screen = World().GetScreen();
  // The casts come before the division to keep the fraction: 1080 by 1920 gives 0.5625, where
  // integers would give 0.
  const float r = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  fitter->SetAspectRatio(std::min(maxRatio, std::max(minRatio, r)));
}

void AspectRatioLayoutElement::SetAspectMode(AspectMode mode) {
  // An unchanged value returns here, so repeated sets cost no layout rebuild.
  if (mode == aspectMode_) return;
  aspectMode_ = mode;
  SetDirty();
}
void AspectRatioLayoutElement::SetAspectRatio(float ratio) {
  if (ratio == aspectRatio_) return;
  aspectRatio_ = ratio;
  SetDirty();
}
void AspectRatioLayoutElement::SetLayoutPriority(int priority) {
  if (priority == layoutPriority_) return;
  layoutPriority_ = priority;
  SetDirty();
}

// Derives the width from the rectangle's current height: a height of 200 at ratio 1.5 gives 300.
// The driving axis reports 0, and None reports -1.
float AspectRatioLayoutElement::MinWidth() const {
  auto* rect = GetRectTransform();
  switch (aspectMode_) {
    case AspectMode::None:
      return -1.0f;
    case AspectMode::WidthControlsHeight:
      return 0.0f;
    case AspectMode::HeightControlsWidth:
      return rect != nullptr ? rect->GetRect().height * aspectRatio_ : 0.0f;
  }
  return -1.0f;
}

// The mirror of MinWidth, dividing instead: a width of 300 at ratio 1.5 gives 200.
float AspectRatioLayoutElement::MinHeight() const {
  auto* rect = GetRectTransform();
  switch (aspectMode_) {
    case AspectMode::None:
      return -1.0f;
    case AspectMode::WidthControlsHeight:
      return rect != nullptr ? rect->GetRect().width / aspectRatio_ : 0.0f;
    case AspectMode::HeightControlsWidth:
      return 0.0f;
  }
  return -1.0f;
}

// A change on an inactive or disabled element is dropped, not kept for later. During a rebuild
// only a flag is set, so several changes in one rebuild end in a single mark.
void AspectRatioLayoutElement::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (auto* system = System(); system != nullptr && system->IsRebuildingLayout()) {
    markNextFrame_ = true;
    return;
  }
  Mark();
}

void AspectRatioLayoutElement::Mark() {
  if (auto* rect = GetRectTransform()) {
    Platform::Gui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    ++dirtyMarks_;
  }
}

void AspectRatioLayoutElement::Update() {
  if (!markNextFrame_) return;
  markNextFrame_ = false;
  Mark();
}

// Reads the parent's rectangle again on each call, since Update runs this every frame and so
// follows a resized parent.
void UIScaler::UpdateScale() {
  auto* rect = GetRectTransform();
  if (rect == nullptr || rect->Parent() == nullptr) return;
  auto* parent = RectTransform::Of(rect->Parent()->GameObject());
  if (parent == nullptr) return;
  const Vector2 size = parent->GetRect().Size();
  // An empty parent would give a zero scale, and the uniform modes would then divide by it.
  if (size.x <= 0 || size.y <= 0) return;
  const float rx = size.x / referenceSize.x, ry = size.y / referenceSize.y;
  float scaleX = 0, scaleY = 0, width = 0, height = 0;
  switch (screenMatchMode) {
    case 0:
      scaleX = rx, scaleY = ry, width = referenceSize.x, height = referenceSize.y;
      break;
    case 1:
    // Both uniform modes pick one ratio as the scale and resize the other side so that size times
    // scale equals the parent. With a parent of 1104 by 1242 and the default reference, rx is 0.5
    // and ry is 1. Mode 1 takes 0.5 and a size of 2208 by 2484; mode 2 takes 1 and a size of 1104
    // by 1242.
    case 2: {
      const bool byX = screenMatchMode == 1 ? rx < ry : rx > ry;
      const float s = byX ? rx : ry;
      scaleX = scaleY = s;
      width = byX ? referenceSize.x : size.x / ry;
      height = byX ? size.y / rx : referenceSize.y;
      break;
    }
    default:
      return;
  }
  rect->SetLocalScale({scaleX, scaleY, 1.0f});
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// With no target set, the own rectangle is used and stored, which is why the reference is mutable.
RectTransform* SafeAreaAdjuster::Target() const {
  if (auto* target = target_.Get()) return target;
  auto* own = GetRectTransform();
  target_.Set(own);
  return own;
}

// Finds the nearest canvas, starting with the transform's own object.
Platform::Gui::Canvas* SafeAreaAdjuster::GetCanvas(const Platform::Transform& transform) {
  for (const Platform::Transform* t = &transform; t != nullptr; t = t->Parent())
    if (auto* canvas = t->GameObject().GetComponent<Platform::Gui::Canvas>()) return canvas;
  return nullptr;
}

// Walks to the root without stopping, so the outermost canvas overwrites nearer ones.
Platform::Gui::Canvas* SafeAreaAdjuster::GetTopmostCanvas(const Platform::Component& component) {
  Platform::Gui::Canvas* topmost = nullptr;
  for (const Platform::Transform* t = &component.GetTransform(); t != nullptr; t = t->Parent())
    if (auto* canvas = t->GameObject().GetComponent<Platform::Gui::Canvas>()) topmost = canvas;
  return topmost;
}

void SafeAreaAdjuster::ApplySafeArea() {
  auto* target = Target();
  if (target == nullptr) return;
  auto* canvas = GetCanvas(*target);
  if (canvas == nullptr) return;
  auto* canvasRect = canvas->GetRectTransform();
  if (canvasRect == nullptr) return;
  const Vector2 c = canvasRect->GetRect().Size();
  const auto& screen = World().GetScreen();
  char line[160];
  std::snprintf(line, sizeof line, "Screen.safeArea:(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", screen.safeX,
                screen.safeY, screen.safeWidth, screen.safeHeight);
  Platform::Log::Information(line);
  const float sw = static_cast<float>(screen.width), sh = static_cast<float>(screen.height);
  // Converts screen pixels to canvas units as insets from each edge. On a canvas 1000 wide and a
  // screen of 2000 pixels, safeX 100 and safeWidth 1800 give a left offset of 50 and a right
  // offset of -50.
  Vector2 offsetMin{c.x * screen.safeX / sw, c.y * screen.safeY / sh};
  Vector2 offsetMax{c.x * ((screen.safeX + screen.safeWidth) / sw - 1.0f),
                    c.y * ((screen.safeY + screen.safeHeight) / sh - 1.0f)};
  // Negated offsets push the target outwards by the same distances instead of inwards.
  if (inverse) {
    offsetMin = -offsetMin;
    offsetMax = -offsetMax;
  }
  // With the anchors on the parent's corners, the offsets count from the parent's edges. They
  // match the safe area when that parent covers the whole canvas.
  target->SetAnchorMin({0.0f, 0.0f});
  target->SetAnchorMax({1.0f, 1.0f});
  target->SetOffsetMin(offsetMin);
  target->SetOffsetMax(offsetMax);
}

Platform::Gui::GridLayoutGroup* GridLayoutGroupExtension::Grid() const {
  return IsAttached() ? GetComponent<Platform::Gui::GridLayoutGroup>() : nullptr;
}

// With a fixed column count the cell width is derived from the rectangle, so the minimum is 0
// instead of a sum of those same cells.
float GridLayoutGroupExtension::MinWidth() const {
  auto* grid = Grid();
  return grid != nullptr &&
                 grid->GetConstraint() == Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount
             ? 0.0f
             : -1.0f;
}

float GridLayoutGroupExtension::MinHeight() const {
  auto* grid = Grid();
  return grid != nullptr && grid->GetConstraint() == Platform::Gui::GridLayoutGroup::Constraint::FixedRowCount
             ? 0.0f
             : -1.0f;
}

// Stays one above the grid on the same object, whatever that grid's priority is.
int GridLayoutGroupExtension::LayoutPriority() const {
  auto* grid = Grid();
  return (grid != nullptr ? grid->LayoutPriority() : 0) + 1;
}

void GridLayoutGroupExtension::OnRectTransformDimensionsChange() {
  auto* grid = Grid();
  auto* rect = GetRectTransform();
  if (grid == nullptr || rect == nullptr) return;
  const int n = grid->ConstraintCount();
  // The count is a divisor below.
  if (n <= 0) return;
  const auto& pad = grid->Padding();
  const Vector2 spacing = grid->Spacing();
  // Starts from the current cell so that only the constrained axis changes.
  Vector2 cell = grid->CellSize();
  switch (grid->GetConstraint()) {
    // Shares out what gaps and padding leave: a width of 500 with 4 columns, spacing 20 and
    // padding 10 on both sides gives (500 - 60 - 20) / 4 = 105.
    case Platform::Gui::GridLayoutGroup::Constraint::FixedColumnCount:
      cell.x = (rect->GetRect().width - spacing.x * static_cast<float>(n - 1) - static_cast<float>(pad.left) -
                static_cast<float>(pad.right)) /
               static_cast<float>(n);
      break;
    case Platform::Gui::GridLayoutGroup::Constraint::FixedRowCount:
      cell.y = (rect->GetRect().height - spacing.y * static_cast<float>(n - 1) - static_cast<float>(pad.top) -
                static_cast<float>(pad.bottom)) /
               static_cast<float>(n);
      break;
    case Platform::Gui::GridLayoutGroup::Constraint::Flexible:
      return;
  }
  grid->SetCellSize(cell);
}

void SkewedImage::OnPopulateMesh(Platform::Gui::UIMesh& mesh) {
  // The base call must come first, as it fills the vertices sheared below.
  Image::OnPopulateMesh(mesh);
  auto* rect = GetRectTransform();
  if (rect == nullptr) return;
  const Vector2 size = rect->GetRect().Size();
  if (size.x == 0 || size.y == 0) return;
  for (auto& v : mesh.vertices) {
    // Both new coordinates use the old position, so one shear does not feed the other. With height
    // 100 and Skew.x 20, a vertex at y 100 moves 20 to the right and one at y 0 keeps its x.
    const Vector2 p = v.position;
    v.position = {p.x + p.y * Skew.x / size.y, p.y + p.x * Skew.y / size.x};
  }
}

}  // namespace Velmora::UI
