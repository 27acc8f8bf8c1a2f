#pragma once
// Small add-ons of buttons and toggles: a button that tints several graphics at once, a toggle
// whose state shows through a sprite and a colour, a toggle's value re-raised inverted, and a
// graphic that follows a button's interactable colour.
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Selectable.h"
#include "Platform/Gui/Toggle.h"
#include "Platform/Gui/UIEvent.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::UI {

class MultiImageButton : public Platform::Gui::Button {
 public:
  // Every graphic takes the button's state colour (the multiplier is not applied).
  std::vector<Platform::Gui::Graphic*> graphics;

 protected:
  void DoStateTransition(Platform::Gui::SelectionState state, bool instant) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

class ToggleExtension : public Platform::Gui::UIBehaviour {
 public:
  ToggleExtension();

  Platform::Gui::SpriteState spriteState;
  Platform::Gui::ColorBlock colors;

  void SetImage(Platform::Gui::Image* image) { image_.Set(image); }
  void SetGraphic(Platform::Gui::Graphic* graphic) { graphic_.Set(graphic); }
  // On: no override sprite and the normal colour; off: the disabled sprite and colour.
  void ChangeState(bool on);

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> image_;
  Platform::Gui::ComponentRef<Platform::Gui::Graphic> graphic_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

class ToggleEventExtension : public Platform::Gui::UIBehaviour {
 public:
  // The toggle's value, negated: the current one at start, then every change.
  Platform::Gui::UIEvent<bool> onValueChanged;
  void SetToggle(Platform::Gui::Toggle* toggle) { toggle_.Set(toggle); }

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.Dispose(); }
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(toggle_); }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Toggle> toggle_;
  Platform::NotCopied<Platform::CompositeDisposable> subscriptions_;
};

class ButtonDisableColorSync : public Platform::Gui::UIBehaviour {
 public:
  void SetReference(Platform::Gui::Selectable* reference) { reference_.Set(reference); }
  void SetMyGraphic(Platform::Gui::Graphic* graphic) { myGraphic_.Set(graphic); }

 protected:
  // The button's own interactable flag picks its normal or disabled colour.
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Selectable> reference_;
  Platform::Gui::ComponentRef<Platform::Gui::Graphic> myGraphic_;
};

}  // namespace Velmora::UI
