/*
 * Logs an error, then ends the process with the signal or call chosen for the category.
 */
#include "Platform/Core/ForcedCrash.h"

#include <csignal>
#include <cstdlib>
#include <exception>

#include "Platform/Core/Log.h"

namespace Velmora::Platform {

void ForceCrash(ForcedCrashCategory category) {
  Log::Error("Forced crash requested");
  switch (category) {
    case ForcedCrashCategory::AccessViolation:
      std::raise(SIGSEGV);
      break;
    case ForcedCrashCategory::FatalError:
      std::terminate();
    case ForcedCrashCategory::PureVirtualFunction:
      std::raise(SIGILL);
      break;
    case ForcedCrashCategory::Abort:
      break;
  }
  // Ends the Abort case, and the others when a handler lets std::raise return; the function must
  // not return.
  std::abort();
}

}  // namespace Velmora::Platform
