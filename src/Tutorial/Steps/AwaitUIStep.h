#pragma once
// Gives a screen time to settle behind the delay view.
#include <cstdint>

#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class AwaitUIStep : public CopyableStep<AwaitUIStep, Step<DelayView>> {
 public:
  Platform::Task<void> Run() override;

  int32_t Milliseconds = 0;
};

}  // namespace Velmora::Tutorial
