#pragma once
// Takes one tap on the button at a path for itself: the button's own listeners are set aside
// until that tap, or until the step is disposed, and then given back.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/UIEvent.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class HijackButtonStep : public CopyableStep<HijackButtonStep> {
 public:
  Platform::Task<void> Run() override;
  void Dispose() override;

  std::string Path;

 private:
  void Restore();

  Platform::Gui::ComponentRef<Platform::Gui::Button> button_;
  // The button's own listeners while the step holds the button; empty otherwise.
  std::shared_ptr<Platform::Gui::UIEvent<>> setAside_;
};

}  // namespace Velmora::Tutorial
