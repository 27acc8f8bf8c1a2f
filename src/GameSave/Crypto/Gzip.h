#pragma once
// Whole-buffer gzip (RFC 1952): written by libdeflate, read by zlib (several members, a bound).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Velmora::Compression {

inline constexpr int kOptimalLevel = 6;

std::vector<uint8_t> GzipCompress(std::span<const uint8_t> data, int level = kOptimalLevel);

// Throws InvalidDataException for anything that is not one or more complete gzip members,
// and when the output would pass maxOutput bytes (a bound for untrusted input).
std::vector<uint8_t> GzipDecompress(std::span<const uint8_t> data, size_t maxOutput);

}  // namespace Velmora::Compression
