/*
 * Runs and disposes step copies. Each side holds its own shared pointer, RunStep in its coroutine
 * and DisposeStep in the call it hands over, so the copy lives until both are through.
 */
#include "Tutorial/Engine/Step.h"

#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"

namespace Velmora::Tutorial {

Platform::Task<void> RunStep(std::shared_ptr<Step<>> step) { co_await step->Run(); }

void DisposeStep(const std::shared_ptr<Step<>>& step) {
  if (!step) return;
  auto dispose = [step] {
    // A std::exception from a disposal is logged and stops here, so a caller that disposes several
    // steps goes on to the next.
    try {
      step->Dispose();
    } catch (const std::exception& error) {
      Platform::Log::Exception(error, "Disposing tutorial step " + step->Name());
    }
  };
  if (auto* loop = Platform::GameLoop::Current()) {
    loop->Dispatcher().RunOnMainThread(dispose);
  } else {
    dispose();
  }
}

}  // namespace Velmora::Tutorial
