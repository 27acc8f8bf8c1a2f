#pragma once
// Lets taps through only over the object at a path, until the step is disposed (it belongs in a
// parallel step that ends on something else).
#include <string>

#include "Tutorial/Engine/Step.h"
#include "Tutorial/Engine/UnmaskRaycastView.h"

namespace Velmora::Tutorial {

class UnmaskRaycastStep : public CopyableStep<UnmaskRaycastStep, Step<UnmaskRaycastView>> {
 public:
  Platform::Task<void> Run() override;

  std::string Path;
};

}  // namespace Velmora::Tutorial
