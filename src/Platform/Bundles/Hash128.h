#pragma once
// A 128-bit content hash (the first half of SHA-256 over the bytes) with a validity flag;
// its text form is 32 lower-case hexadecimal digits. A default-made hash is invalid.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Velmora::Platform {

class Hash128 {
 public:
  Hash128() = default;
  explicit Hash128(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes), valid_(true) {}

  static Hash128 Compute(std::span<const std::uint8_t> data);
  // None unless the text is exactly 32 hexadecimal digits.
  static std::optional<Hash128> Parse(std::string_view text);

  bool IsValid() const { return valid_; }
  std::string ToString() const;
  const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

  friend bool operator==(const Hash128& a, const Hash128& b) {
    return a.valid_ == b.valid_ && (!a.valid_ || a.bytes_ == b.bytes_);
  }

 private:
  std::array<std::uint8_t, 16> bytes_{};
  bool valid_ = false;
};

}  // namespace Velmora::Platform
