#pragma once
// Runs its inner steps side by side: until all of them end, or until the first one ends. Its
// disposal disposes every inner copy, which stops those still running.
#include <memory>
#include <vector>

#include "Platform/Core/NotCopied.h"
#include "Tutorial/Engine/Step.h"

namespace Velmora::Tutorial {

class ParallelStep : public CopyableStep<ParallelStep> {
 public:
  Platform::Task<void> Run() override;
  void Dispose() override;

  bool AwaitAllSteps = false;
  std::vector<std::shared_ptr<Step<>>> Steps;

 private:
  Platform::NotCopied<std::vector<std::shared_ptr<Step<>>>> instances_;
};

}  // namespace Velmora::Tutorial
