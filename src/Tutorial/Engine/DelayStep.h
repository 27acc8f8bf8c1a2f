#pragma once
// Holds the tutorial for a while behind the input-blocking delay view.
#include <cstdint>

#include "Tutorial/Engine/DelayView.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class DelayStep : public CopyableStep<DelayStep, Step<DelayView>> {
 public:
  Platform::Task<void> Run() override;

  int32_t Milliseconds = 0;
};

// The same wait; the completion itself is published by the manager under the run's key.
class MarkTutorialCompleteStep : public CopyableStep<MarkTutorialCompleteStep, DelayStep> {};

}  // namespace Velmora::Tutorial
