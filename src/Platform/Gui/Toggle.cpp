/*
 * Keeps a toggle's value, its check graphic and its group in step. Changes through the setters and
 * clicks meet in Toggle::Set, which lets an active group overrule a switch-off or turn the other
 * members off before the toggle's own effect and event follow. A toggle is in the group's list
 * only while enabled, so enabling and disabling register and unregister it.
 */
#include "Platform/Gui/Toggle.h"

#include <algorithm>

#include "Platform/Gui/Graphic.h"

namespace Velmora::Platform::Gui {

void Toggle::ForEachRef(const RefVisitor& visit) {
  Selectable::ForEachRef(visit);
  visit(group_, graphic_);
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = Group()) old->UnregisterToggle(*this);
  group_.Set(group);
  // An inactive toggle only stores the link; OnEnable registers it later.
  if (group == nullptr || !IsActiveAndEnabled()) return;
  group->RegisterToggle(*this);
  // Joining a group while on switches the others off.
  if (isOn_) group->NotifyToggleOn(*this);
}

Graphic* Toggle::GetGraphic() const { return graphic_.Get(); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_.Set(graphic);
  PlayEffect(true);
}

Observable<bool> Toggle::OnValueChangedAsObservable() const {
  const std::weak_ptr<const Component> self = shared_from_this();
  return Observable<bool>::Create([this, self](Observer<bool> observer) {
    // The lambda uses the raw this pointer, so a subscription made after the toggle is gone must
    // end here.
    if (self.expired()) return Disposable();
    observer.OnNext(isOn_);
    return OnValueChanged.Subscribe([observer](bool value) { observer.OnNext(value); });
  });
}

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  const bool before = isOn_;
  isOn_ = value;
  ToggleGroup* group = Group();
  if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // isOn_ already holds the new value, so AnyTogglesOn does not count this toggle when it is
    // going off. If no other member is on and the group forbids that, the value goes back to true
    // and no event is sent.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      // The others' listeners hear false before this toggle's own hear true.
      group->NotifyToggleOn(*this, sendCallback);
    }
  }
  if (isOn_ == before) return;  // the group kept it on
  PlayEffect(toggleTransition_ == ToggleTransition::None);
  if (sendCallback) OnValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* graphic = GetGraphic())
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = Group()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = Group()) group->UnregisterToggle(*this);
  Selectable::OnDisable();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // SetGroup and OnEnable can both register the same toggle, so a repeat must add nothing.
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // Listeners may change the membership, which would invalidate iterators over toggles_ itself.
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* other : members) {
    if (other == &toggle || !other->isOn_) continue;
    other->isOn_ = false;
    other->PlayEffect(other->toggleTransition_ == Toggle::ToggleTransition::None);
    if (sendCallback) other->OnValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* toggle : toggles_)
    if (toggle->IsOn()) on.push_back(toggle);
  return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* toggle : toggles_)
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff_;
  // Without this, Set would switch the last member that is on straight back on.
  allowSwitchOff_ = true;
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* toggle : members) toggle->Set(false, sendCallback);
  allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
  // Goes through SetIsOn, so listeners are told of the forced choice.
  toggles_.front()->SetIsOn(true);
}

}  // namespace Velmora::Platform::Gui
