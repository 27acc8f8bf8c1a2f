/*
 * Applies the gzip functions to whole arrays with a fixed level and a fixed output limit, either
 * directly or on a worker.
 */
#include "GameSave/Crypto/CompressionExtensions.h"

#include "GameSave/Crypto/Gzip.h"
#include "Platform/Tasks/RunOnWorker.h"

namespace Velmora::Compression {

std::vector<uint8_t> Extensions::GetCompressed(const std::vector<uint8_t>& bytes) {
  return GzipCompress(bytes, kOptimalLevel);
}

std::vector<uint8_t> Extensions::GetDecompressed(const std::vector<uint8_t>& bytes) {
  return GzipDecompress(bytes, kMaxDecompressedBytes);
}

Platform::Task<std::vector<uint8_t>> Extensions::GetDecompressedAsync(std::vector<uint8_t> bytes) {
  // The bytes are moved into the lambda, so the worker does not depend on the caller's buffer.
  return Platform::RunOnWorker([bytes = std::move(bytes)] { return GetDecompressed(bytes); });
}

}  // namespace Velmora::Compression
