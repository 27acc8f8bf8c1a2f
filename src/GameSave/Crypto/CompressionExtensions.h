#pragma once
// Whole-array gzip helpers (the asset-bundle manifest is stored compressed).
#include <cstdint>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Velmora::Compression {

class Extensions {
 public:
  // Bound on what a decompression may produce, so a damaged or hostile stream cannot exhaust memory.
  static constexpr size_t kMaxDecompressedBytes = size_t{512} << 20;

  static std::vector<uint8_t> GetCompressed(const std::vector<uint8_t>& bytes);
  // Throws InvalidDataException when the bytes are no gzip stream.
  static std::vector<uint8_t> GetDecompressed(const std::vector<uint8_t>& bytes);
  // Decompresses on a worker of the running game loop; the task fails with the error.
  static Platform::Task<std::vector<uint8_t>> GetDecompressedAsync(std::vector<uint8_t> bytes);
};

}  // namespace Velmora::Compression
