#pragma once
// Error kinds of the cipher and gzip layers, so callers can tell a wrong password
// or damaged cipher text from a damaged compressed stream.
#include <stdexcept>
#include <string>

namespace Velmora::Cryptography {

class CryptographicException : public std::runtime_error {
 public:
  explicit CryptographicException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmora::Cryptography

namespace Velmora::Compression {

class InvalidDataException : public std::runtime_error {
 public:
  explicit InvalidDataException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Velmora::Compression
