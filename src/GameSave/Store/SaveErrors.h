#pragma once
// Error kinds of the save store beyond the engine's common ones.
#include <stdexcept>
#include <string>

namespace Velmora::GameSave {

// No converter takes a type, or the JSON fallback cannot write or convert a value.
class SerializationException : public std::runtime_error {
 public:
  explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

// The bytes are no complete container message.
class InvalidProtocolBufferException : public std::runtime_error {
 public:
  explicit InvalidProtocolBufferException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmora::GameSave
