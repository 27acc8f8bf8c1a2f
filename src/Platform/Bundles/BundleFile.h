#pragma once
// The bundle container: a named set of assets, each a name, a kind and its bytes.
//   "VLBUNDLE" | u32 version (1) | 32-byte SHA-256 of the body | body
//   body: text ownName | u32 count | count x (text name | text kind | u64 size | bytes)
// Integers are little-endian; a text is a u32 length and UTF-8 bytes. The checksum lets a
// reader refuse a damaged file before it trusts any length in it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

// A bundle that is damaged, is no bundle, or does not match the hash it was expected to have.
class AssetBundleException : public FormatException {
 public:
  using FormatException::FormatException;
};

struct BundleEntry {
  std::string name;
  std::string kind;
  std::vector<std::uint8_t> bytes;
};

struct BundleContents {
  std::string name;  // the bundle's own name
  std::vector<BundleEntry> entries;
};

namespace BundleFile {

inline constexpr std::string_view Magic = "VLBUNDLE";
inline constexpr std::uint32_t Version = 1;

std::vector<std::uint8_t> Write(const BundleContents& contents);
// `label` names the bundle in the messages of the AssetBundleException it throws.
BundleContents Read(std::span<const std::uint8_t> bytes, std::string_view label);

}  // namespace BundleFile

}  // namespace Velmora::Platform
