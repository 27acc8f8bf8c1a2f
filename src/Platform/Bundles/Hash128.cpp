/*
 * Computes a 128-bit hash of a byte range and converts hashes to and from hexadecimal text. Parse
 * and ToString mirror each other: two digits a byte, high half first.
 */
#include "Platform/Bundles/Hash128.h"

#include <openssl/sha.h>

#include <algorithm>

namespace Velmora::Platform {

Hash128 Hash128::Compute(std::span<const std::uint8_t> data) {
  std::array<std::uint8_t, SHA256_DIGEST_LENGTH> digest{};
  SHA256(data.data(), data.size(), digest.data());
  std::array<std::uint8_t, 16> half{};
  // Keeps the first 16 of the 32 digest bytes. Empty data also gives a valid hash.
  std::copy_n(digest.begin(), half.size(), half.begin());
  return Hash128(half);
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Checked first, so the index 2 * i + 1 stays at 31 or below.
  if (text.size() != 32) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = digit(text[2 * i]);
    const int low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The digits "a7" give 10 * 16 + 7 = 167.
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Hash128(bytes);
}

// An invalid hash gives 32 zeros, so test IsValid() where the difference matters.
std::string Hash128::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (size_t i = 0; i < bytes_.size(); ++i) {
    text[2 * i] = kDigits[bytes_[i] >> 4];
    text[2 * i + 1] = kDigits[bytes_[i] & 15];
  }
  return text;
}

}  // namespace Velmora::Platform
