#pragma once
// A button and a toggle that also recognise a long press: held with the primary pointer for
// LongPressDuration seconds of real time, they raise onLongPress once and swallow the release and
// the click of that press. The toggle switches itself on first. Pointer exit cancels.
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Gui/UIEvent.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::UI {

// The long-press handling both controls share, over the engine's button or toggle.
template <class TControl>
class LongPressControl : public TControl {
 public:
  Platform::Gui::UIEvent<> onLongPress;
  float LongPressDuration = 0.5f;

  void OnPointerDown(Platform::PointerEventData& eventData) override {
    TControl::OnPointerDown(eventData);
    if (eventData.button != Platform::PointerButton::Left) return;
    handled_ = false;
    pressed_ = true;
    pressedTime_ = Now();
  }
  void OnPointerUp(Platform::PointerEventData& eventData) override {
    if (!handled_) TControl::OnPointerUp(eventData);
    pressed_ = false;
  }
  void OnPointerExit(Platform::PointerEventData& eventData) override {
    TControl::OnPointerExit(eventData);
    pressed_ = false;
  }
  void OnPointerClick(Platform::PointerEventData& eventData) override {
    if (!handled_) TControl::OnPointerClick(eventData);
  }
  void LongPress() {
    if (!this->IsActiveAndEnabled() || !this->IsInteractable()) return;
    BeforeLongPress();
    onLongPress.Invoke();
  }

 protected:
  virtual void BeforeLongPress() {}
  // At most once per press.
  void Update() override {
    TControl::Update();
    if (!pressed_ || Now() - pressedTime_ < LongPressDuration) return;
    handled_ = true;
    pressed_ = false;
    LongPress();
  }

 private:
  double Now() const { return this->World().Time().unscaledTime; }

  Platform::NotCopied<bool> handled_;
  Platform::NotCopied<bool> pressed_;
  Platform::NotCopied<double> pressedTime_;
};

class LongPressButton2 : public LongPressControl<Platform::Gui::Button> {};

class LongPressToggle : public LongPressControl<Platform::Gui::Toggle> {
 protected:
  void BeforeLongPress() override {
    if (!IsOn()) SetIsOn(true);
  }
};

}  // namespace Velmora::UI
