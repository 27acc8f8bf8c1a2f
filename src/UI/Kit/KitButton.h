#pragma once
// The kit's button: a face standing on a lip of its tone's darker shade. Pressed, the face sinks
// (the lip shows less) and the button shrinks a little; disabled, the face lies flat with no lip
// and turns muted; muted (a price the wallet cannot pay) it looks disabled but still takes
// presses. The texts and glyph icons on the face take the tone's ink. Once injected it shows the
// kit's art for its kind, tone and state where there is some (button_red_pressed, round_light_
// normal, close_disabled, tab_selected), else its own tinted shapes. It is a Button, so screens
// and controllers use it as one.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/KitIcon.h"
#include "UI/Kit/Theme.h"
#include "UI/Switchers/Switcher.h"

namespace Velmora::Platform::Gui {
class Image;
}

namespace Velmora::UI::Kit {

enum class ButtonKind { Box, Round, Close, Tab };

class KitButton : public Platform::Gui::Button, public IContainerInjectable {
 public:
  // `lip` is the button's own image (its whole rectangle, and where taps land); `face` sits on it.
  void SetParts(Platform::Gui::Image* lip, Platform::Gui::Image* face);
  Platform::Gui::Image* Face() const { return face_.Get(); }
  void SetKind(ButtonKind kind);
  ButtonKind Kind() const { return kind_; }

  Tone GetTone() const { return tone_; }
  void SetTone(Tone tone);
  bool Muted() const { return muted_; }
  void SetMuted(bool muted);
  // The tone drawn now: muted while disabled or muted; a tab that takes no press is the selected
  // one, mustard.
  Tone ShownTone() const;
  // The art's name for the state shown now.
  std::string SkinName() const;

  void InjectFrom(Platform::DiContainer& container) override;
  void Inject(std::shared_ptr<const IconProvider> icons);

 protected:
  void DoStateTransition(Platform::Gui::SelectionState state, bool instant) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Apply();
  bool ShowsSelected() const;
  bool ShowsFlat() const;

  Platform::Gui::ComponentRef<Platform::Gui::Image> lip_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> face_;
  std::shared_ptr<const IconProvider> icons_;
  ButtonKind kind_ = ButtonKind::Box;
  Tone tone_ = Tone::Primary;
  bool muted_ = false;
  Platform::Gui::SelectionState shown_ = Platform::Gui::SelectionState::Normal;
};

// Mutes a kit button at index 0 (off) and shows it in its tone above: the switcher a price's
// affordability drives.
class ButtonMuteSwitcher : public Switcher {
 public:
  void SetButton(KitButton* button) { button_.Set(button); }
  int NumOfOptions() const override { return 2; }
  using Switcher::Switch;
  void Switch(int idx) override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(button_); }

 private:
  Platform::Gui::ComponentRef<KitButton> button_;
};

}  // namespace Velmora::UI::Kit
