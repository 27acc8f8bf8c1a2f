#pragma once
// The error kinds the game's rules raise. Each is a std::runtime_error whose
// what() is the exact message, so callers and tests can compare texts.
#include <stdexcept>
#include <string>

namespace Velmora::Platform {

#define VELMORA_EXCEPTION(Name)                                                \
  class Name : public std::runtime_error {                                     \
   public:                                                                     \
    explicit Name(const std::string& message) : std::runtime_error(message) {} \
  };

VELMORA_EXCEPTION(InvalidOperationException)
VELMORA_EXCEPTION(ArgumentException)
VELMORA_EXCEPTION(ArgumentNullException)
VELMORA_EXCEPTION(ArgumentOutOfRangeException)
VELMORA_EXCEPTION(KeyNotFoundException)
VELMORA_EXCEPTION(InvalidCastException)
VELMORA_EXCEPTION(NotImplementedException)
VELMORA_EXCEPTION(FormatException)
VELMORA_EXCEPTION(OverflowException)
VELMORA_EXCEPTION(IOException)
VELMORA_EXCEPTION(OperationCanceledException)
VELMORA_EXCEPTION(DivideByZeroException)

#undef VELMORA_EXCEPTION

}  // namespace Velmora::Platform
