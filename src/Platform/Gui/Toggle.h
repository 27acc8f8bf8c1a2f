#pragma once
// An on/off control: a click switches it. In a toggle group at most one member is on, and
// unless the group allows switching off, the one that is on stays on when clicked. The check
// graphic fades in and out with the value.
#include <vector>

#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/UIEvent.h"
#include "Platform/Reactive/Observable.h"

namespace Velmora::Platform::Gui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None, Fade };

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);
  Graphic* GetGraphic() const;
  void SetGraphic(Graphic* graphic);
  ToggleTransition GetToggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

  UIEvent<bool> OnValueChanged;
  // The current value at once, then every change.
  Observable<bool> OnValueChangedAsObservable() const;

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ForEachRef(const RefVisitor& visit) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void PlayEffect(bool instant);

  bool isOn_ = false;
  ComponentRef<ToggleGroup> group_;
  ComponentRef<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

class ToggleGroup : public UIBehaviour {
 public:
  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  // Switches every other member off.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  bool AnyTogglesOn() const;
  // Members that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without switching off allowed, a group with members but none on switches its first on.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  NotCopied<std::vector<Toggle*>> toggles_;  // a copy starts with none: the copied toggles join it
  bool allowSwitchOff_ = false;
};

}  // namespace Velmora::Platform::Gui
