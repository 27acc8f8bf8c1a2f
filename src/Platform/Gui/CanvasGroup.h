#pragma once
// Opacity and input of everything under its object: alphas multiply down the tree, and a group
// that is not interactable or does not block raycasts switches that off below it, unless a
// group further down ignores its parents.
#include "Platform/Gui/UIBehaviour.h"

namespace Velmora::Platform::Gui {

class CanvasGroup : public UIBehaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What the enabled groups on `object` and above it allow.
  static State Effective(const SceneObject& object);
  // Folds this group into the state inherited from above.
  State Apply(State inherited) const;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace Velmora::Platform::Gui
