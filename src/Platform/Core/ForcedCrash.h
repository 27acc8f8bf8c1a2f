#pragma once
// The engine's crash test: ends the process the way a real fault of the given kind would, so
// that crash reporting can be tried.
namespace Velmora::Platform {

enum class ForcedCrashCategory { AccessViolation, FatalError, Abort, PureVirtualFunction };

[[noreturn]] void ForceCrash(ForcedCrashCategory category);

}  // namespace Velmora::Platform
