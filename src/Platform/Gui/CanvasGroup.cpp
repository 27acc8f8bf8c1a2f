/*
 * Combines canvas groups into one state of opacity and input. Effective recurses up the scene
 * parents and folds in the groups on the way back down, while Apply does one such step for a
 * caller that already holds the inherited state.
 */
#include "Platform/Gui/CanvasGroup.h"

#include <algorithm>

#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform::Gui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
  if (ignoreParentGroups_) inherited = {};
  return {inherited.alpha * alpha_, inherited.interactable && interactable_,
          inherited.blocksRaycasts && blocksRaycasts_};
}

namespace {

// The enabled groups on one object, in component order.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
  // An object with a rectangle is served from its part list; the return keeps its groups from
  // being visited again below.
  if (const RectTransform* rect = RectTransform::Of(object)) {
    for (const GuiPart& part : rect->Parts())
      if (part.canvasGroup != nullptr && part.canvasGroup->Enabled() && !part.canvasGroup->IsDestroyed())
        visit(*part.canvasGroup);
    return;
  }
  for (const auto& component : object.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    if (group != nullptr && group->Enabled() && !group->IsDestroyed()) visit(*group);
  }
}

}  // namespace

CanvasGroup::State CanvasGroup::Effective(const SceneObject& object) {
  // What the ancestors allow, unless a group here ignores them; then this object's groups.
  bool ignoreParents = false;
  // Needs its own pass before the recursion, since one ignoring group drops the inherited state
  // for the whole object: alpha 0.5 under a parent at 0.5 gives 0.25, but 0.5 when parents are
  // ignored.
  ForEachGroup(object, [&](const CanvasGroup& group) { ignoreParents |= group.ignoreParentGroups_; });
  State state = ignoreParents || object.Parent() == nullptr ? State{} : Effective(*object.Parent());
  ForEachGroup(object, [&](const CanvasGroup& group) {
    state = {state.alpha * group.alpha_, state.interactable && group.interactable_,
             state.blocksRaycasts && group.blocksRaycasts_};
  });
  return state;
}

}  // namespace Velmora::Platform::Gui
