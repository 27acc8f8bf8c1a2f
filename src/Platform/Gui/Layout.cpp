/*
 * Gathers what the components on an object report about size and drives the rebuild that uses it.
 * The size queries walk the parts of one rectangle and merge the values of its enabled elements by
 * priority. A forced rebuild runs two recursive walks per axis, first collecting sizes and then
 * placing rectangles, and finishes the horizontal axis before it starts the vertical one. Marking
 * only climbs to the right root and hands it to the GUI system.
 */
#include "Platform/Gui/Layout.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Platform/Gui/GuiSystem.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {
namespace {

// Merges one value over the enabled elements. The priority is raised only once a value is
// accepted, so an unset (negative) value never hides a lower priority: with -1 at priority 1 and
// 40 at priority 0 the result is 40.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback) {
  float best = fallback;
  int bestPriority = INT_MIN;
  for (const GuiPart& part : rect.Parts()) {
    const ILayoutElement* element = part.element;
    if (element == nullptr || !part.component->IsActiveAndEnabled()) continue;
    const int priority = element->LayoutPriority();
    if (priority < bestPriority) continue;
    const float value = get(*element);
    if (value < 0) continue;
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else {
      best = std::max(best, value);
    }
  }
  return best;
}

RectTransform* RectOf(const SceneObject& object) { return RectTransform::Of(object); }

// Decides whether CalculateInput enters an object at all.
bool HasLayoutElement(const RectTransform& rect) {
  for (const GuiPart& part : rect.Parts())
    if (part.element != nullptr && part.component->IsActiveAndEnabled()) return true;
  return false;
}

// Children come first because a group computes its own sizes from what they report. An object
// without an enabled element ends the walk, so nothing below it is calculated from here.
void CalculateInput(SceneObject& object, int axis) {
  const RectTransform* rect = RectOf(object);
  if (rect == nullptr || !object.ActiveInHierarchy() || !HasLayoutElement(*rect)) return;
  for (const auto& child : object.Children()) CalculateInput(*child, axis);
  for (const GuiPart& part : rect->Parts()) {
    ILayoutElement* element = part.element;
    if (element == nullptr || !part.component->IsActiveAndEnabled()) continue;
    if (axis == 0)
      element->CalculateLayoutInputHorizontal();
    else
      element->CalculateLayoutInputVertical();
  }
}

// The object is placed before its children, whose own controllers then work with the size just
// given to them.
void Control(SceneObject& object, int axis) {
  const RectTransform* rect = RectOf(object);
  if (rect == nullptr || !object.ActiveInHierarchy()) return;
  bool any = false;
  // Fitters size their own rectangle before the groups place the children in it.
  for (int pass = 0; pass < 2; ++pass) {
    for (const GuiPart& part : rect->Parts()) {
      ILayoutController* controller = part.controller;
      if (controller == nullptr || !part.component->IsActiveAndEnabled()) continue;
      if (part.selfController != (pass == 0)) continue;
      any = true;
      if (axis == 0)
        controller->SetLayoutHorizontal();
      else
        controller->SetLayoutVertical();
    }
  }
  // Without an enabled controller here, the walk stops and deeper objects keep their rectangles.
  if (!any) return;
  for (const auto& child : object.Children()) Control(*child, axis);
}

}  // namespace

// Applies the rule of LayoutProperty with a separate priority for each value, so they can come
// from different elements. With min 50 and preferred unset at priority 1, and min 80 and preferred
// 120 at priority 0, the result is min 50, preferred 120.
LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
  // The three values in one pass over the elements: layout asks for them together per child.
  LayoutSizes best{};
  int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
  float* values[3] = {&best.min, &best.preferred, &best.flexible};
  for (const GuiPart& part : rect.Parts()) {
    const ILayoutElement* e = part.element;
    if (e == nullptr || !part.component->IsActiveAndEnabled()) continue;
    const int p = e->LayoutPriority();
    const float found[3] = {axis == 0 ? e->MinWidth() : e->MinHeight(),
                            axis == 0 ? e->PreferredWidth() : e->PreferredHeight(),
                            axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight()};
    for (int k = 0; k < 3; ++k) {
      if (p < priority[k] || found[k] < 0) continue;
      if (p > priority[k]) {
        *values[k] = found[k];
        priority[k] = p;
      } else {
        *values[k] = std::max(*values[k], found[k]);
      }
    }
  }
  // The two may have different sources, so a minimum of 80 lifts a preferred size of 60 to 80.
  best.preferred = std::max(best.min, best.preferred);
  return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return LayoutProperty(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = LayoutProperty(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); },
      0);
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return LayoutProperty(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); },
      0);
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
float LayoutUtility::GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
float LayoutUtility::GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
float LayoutUtility::GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }

bool HasLayoutGroup(const SceneObject& object) {
  const RectTransform* rect = RectOf(object);
  if (rect == nullptr) return false;
  for (const GuiPart& part : rect->Parts())
    if (part.group && part.component->IsActiveAndEnabled()) return true;
  return false;
}

// One enabled ignorer that says yes is enough to leave the object out.
bool TakesPartInLayout(const RectTransform& rect) {
  if (!rect.GameObject().ActiveInHierarchy()) return false;
  for (const GuiPart& part : rect.Parts())
    if (part.ignorer != nullptr && part.component->IsActiveAndEnabled() && part.ignorer->IgnoreLayout())
      return false;
  return true;
}

// Does nothing for a detached rectangle or a world without a GUI system. The climb ends at the
// first ancestor without an enabled group.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (!rect.IsAttached()) return;
  GuiSystem* system = GuiSystem::For(rect.World());
  if (system == nullptr) return;
  // Climb while the parent lays out its children: they are sized by it.
  RectTransform* root = &rect;
  for (SceneObject* parent = rect.GameObject().Parent(); parent != nullptr && HasLayoutGroup(*parent);
       parent = parent->Parent()) {
    if (RectTransform* parentRect = RectOf(*parent)) root = parentRect;
  }
  system->MarkLayoutForRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  SceneObject& object = rect.GameObject();
  CalculateInput(object, 0);
  Control(object, 0);
  // Heights are asked for only now because they can depend on the widths just set: a flexible grid
  // derives its row count from its width.
  CalculateInput(object, 1);
  Control(object, 1);
}

}  // namespace Velmora::Platform::Gui
