#pragma once
// Switches the object at a path active or inactive; nothing when the path finds nothing.
#include <string>

#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class ActivateObjectStep : public CopyableStep<ActivateObjectStep> {
 public:
  Platform::Task<void> Run() override;

  std::string Path;
  bool Active = false;
};

}  // namespace Velmora::Tutorial
