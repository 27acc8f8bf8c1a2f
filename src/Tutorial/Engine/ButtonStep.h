#pragma once
// Presses the button at a path as a tap would (every listener), or else flips its toggle.
#include <string>

#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class ButtonStep : public CopyableStep<ButtonStep> {
 public:
  Platform::Task<void> Run() override;

  std::string Path;
};

}  // namespace Velmora::Tutorial
