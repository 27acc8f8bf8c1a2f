#include "Tutorial/Engine/ParallelStep.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/WhenAll.h"

namespace Velmora::Tutorial {

Platform::Task<void> ParallelStep::Run() {
  std::vector<Platform::Task<void>> tasks;
  for (const auto& asset : Steps) {
    if (!asset) continue;
    auto copy = asset->Copy();
    if (Container() != nullptr) copy->Inject(*Container());
    instances_.push_back(copy);
    tasks.push_back(RunStep(copy));
  }
  if (tasks.empty()) co_return;
  if (AwaitAllSteps) {
    co_await Platform::WhenAll(std::move(tasks));
    co_return;
  }
  // The first inner step to end ends this one, failed or not; the rest stop at the disposal.
  try {
    co_await Platform::WhenAny(std::move(tasks));
  } catch (const Platform::OperationCanceledException&) {
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "Parallel tutorial step " + Name());
  }
}

void ParallelStep::Dispose() {
  for (const auto& instance : instances_) DisposeStep(instance);
}

}  // namespace Velmora::Tutorial
