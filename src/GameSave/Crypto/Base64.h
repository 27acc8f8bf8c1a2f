#pragma once
// Standard Base64 (RFC 4648, with padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Cryptography {

std::string Base64Encode(std::span<const uint8_t> bytes);
// Empty when the text is not strict Base64 (length a multiple of 4, padding only at the end).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace Velmora::Cryptography
