#include "GameSave/Crypto/CompressionExtensions.h"

#include "GameSave/Crypto/Gzip.h"

namespace Velmora::Compression {

std::vector<uint8_t> Extensions::GetCompressed(const std::vector<uint8_t>& bytes) {
  return GzipCompress(bytes, kOptimalLevel);
}

std::vector<uint8_t> Extensions::GetDecompressed(const std::vector<uint8_t>& bytes) {
  return GzipDecompress(bytes, kMaxDecompressedBytes);
}

std::future<std::vector<uint8_t>> Extensions::GetDecompressedAsync(std::vector<uint8_t> bytes) {
  return std::async(std::launch::async, [bytes = std::move(bytes)] { return GetDecompressed(bytes); });
}

}  // namespace Velmora::Compression
