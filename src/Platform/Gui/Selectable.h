#pragma once
// Base of the controls: the interactable flag (also switched off by canvas groups above), the
// selection state the pointer drives (normal, highlighted while over it, pressed while down on
// it, disabled) and the transition that shows it on the target graphic, by colour tint or
// sprite swap.
#include <memory>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/UIBehaviour.h"
#include "Platform/Input/EventHandlers.h"

namespace Velmora::Platform::Gui {

class Graphic;
class Image;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<const Sprite> highlightedSprite;
  std::shared_ptr<const Sprite> pressedSprite;
  std::shared_ptr<const Sprite> selectedSprite;
  std::shared_ptr<const Sprite> disabledSprite;
};

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // The own flag, and no canvas group above that switches interaction off.
  bool IsInteractable() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& GetSpriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& state);
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  // The target graphic when it is an image.
  Image* GetImage() const;

  SelectionState CurrentSelectionState() const { return state_; }
  bool IsPressed() const { return IsActiveAndEnabled() && IsInteractable() && pointerDown_; }
  bool IsHighlighted() const {
    return IsActiveAndEnabled() && IsInteractable() && pointerInside_ && !pointerDown_;
  }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  void OnEnable() override;
  void OnDisable() override;
  // Follows canvas groups that switch interaction on or off.
  void Update() override;
  void ForEachRef(const RefVisitor& visit) override;

 private:
  SelectionState Evaluate() const;

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  ComponentRef<Graphic> targetGraphic_;
  NotCopied<SelectionState> state_;
  NotCopied<bool> pointerInside_;
  NotCopied<bool> pointerDown_;
};

}  // namespace Velmora::Platform::Gui
