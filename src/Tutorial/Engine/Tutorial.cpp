/*
 * Runs the authored steps one after another, each on its own copy. Inject must have set the
 * container before Run, and null entries in the list are skipped.
 */
#include "Tutorial/Engine/Tutorial.h"

#include <exception>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Tutorial {

Platform::Task<void> Tutorial::Run() {
  if (container_ == nullptr)
    throw Platform::InvalidOperationException("Tutorial " + name_ + " is not injected");
  for (const auto& asset : steps_) {
    if (!asset) continue;
    Platform::Log::Information("Running Tutorial Step: " + asset->Name());
    auto copy = asset->Copy();
    // Keeps the failure until the copy is disposed, so one disposal call serves both outcomes.
    // Injection is inside the try as well, so a copy that fails there is disposed too.
    std::exception_ptr failure;
    try {
      copy->Inject(*container_);
      co_await RunStep(copy);
    } catch (...) {
      failure = std::current_exception();
    }
    // A failed step would otherwise leave its overlay on the screen.
    DisposeStep(copy);
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace Velmora::Tutorial
