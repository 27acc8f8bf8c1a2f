/*
 * Compresses a whole buffer in one libdeflate call, and inflates with zlib in a loop that feeds
 * input in slices, grows its output and walks on through joined members. The caller's limit is
 * enforced by letting the output grow one byte past it: once that byte is filled, the data are
 * known to be too long.
 */
#include "GameSave/Crypto/Gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "GameSave/Crypto/CryptoErrors.h"

namespace Velmora::Compression {
namespace {

// 15 is the largest window, 32 KiB, so streams written with any smaller window can be read too.
constexpr int kGzipWindowBits = 15 + 16;  // 16 selects the gzip wrapper
constexpr size_t kChunk = 64 * 1024;

// zlib counts in uInt; feed large buffers in slices.
uInt Slice(size_t remaining) {
  return static_cast<uInt>(std::min<size_t>(remaining, std::numeric_limits<uInt>::max()));
}

}  // namespace

std::vector<uint8_t> GzipCompress(std::span<const uint8_t> data, int level) {
  // The whole buffer at once: libdeflate does that several times faster than zlib's stream at the
  // same level, and any gzip reader takes its output.
  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(level), &libdeflate_free_compressor);
  // libdeflate gives null for a level outside its range as well as for lack of memory.
  if (!compressor)
    throw InvalidDataException("gzip: cannot start the compressor at level " + std::to_string(level));
  // The bound covers the worst case, so a result of 0 below cannot come from ordinary data that
  // grew when compressed.
  std::vector<uint8_t> out(libdeflate_gzip_compress_bound(compressor.get(), data.size()));
  const size_t written =
      libdeflate_gzip_compress(compressor.get(), data.data(), data.size(), out.data(), out.size());
  if (written == 0) throw InvalidDataException("gzip: compression failed");
  out.resize(written);
  return out;
}

std::vector<uint8_t> GzipDecompress(std::span<const uint8_t> data, size_t maxOutput) {
  if (data.empty()) throw InvalidDataException("gzip: the stream is empty");
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK)
    throw InvalidDataException("gzip: cannot start the decompressor");
  std::vector<uint8_t> out;
  size_t consumed = 0;
  size_t produced = 0;
  // Frees zlib's state before throwing; control never returns to the loop after a call.
  auto fail = [&](const std::string& why) {
    inflateEnd(&stream);
    throw InvalidDataException("gzip: " + why);
  };
  for (;;) {
    // Refills only once zlib has eaten the whole slice. The count covers bytes handed over, not
    // bytes eaten, so the end of the input needs both tests: nothing left in the slice and
    // everything handed over.
    if (stream.avail_in == 0 && consumed < data.size()) {
      stream.next_in = const_cast<Bytef*>(data.data() + consumed);
      stream.avail_in = Slice(data.size() - consumed);
      consumed += stream.avail_in;
    }
    if (produced == out.size()) {
      if (produced >= maxOutput + 1)
        fail("the decompressed data pass the limit of " + std::to_string(maxOutput) + " bytes");
      // With a limit of 100000 the size goes from 65536 to 100001, not 131072; filling the last
      // byte proves the excess.
      out.resize(std::min(maxOutput + 1, std::max(out.size() * 2, kChunk)));
    }
    // Set anew in each round, because resize may have moved the buffer.
    stream.next_out = out.data() + produced;
    stream.avail_out = Slice(out.size() - produced);
    const uInt before = stream.avail_out;
    const int result = inflate(&stream, Z_NO_FLUSH);
    produced += before - stream.avail_out;
    if (result == Z_STREAM_END) {
      if (stream.avail_in == 0 && consumed == data.size()) break;
      // Another member follows (RFC 1952 allows several).
      if (inflateReset(&stream) != Z_OK) fail("cannot read the next member");
      // The reset leaves the unread input in place, so the next round starts at the following
      // member's header; trailing bytes that are no gzip header fail there.
      continue;
    }
    // There is room for output in every round, so a lack of progress with all input eaten means
    // the end of the member is missing.
    if (result == Z_BUF_ERROR && stream.avail_in == 0 && consumed == data.size())
      fail("the stream is cut short");
    if (result != Z_OK && result != Z_BUF_ERROR) fail(stream.msg ? stream.msg : "the stream is damaged");
  }
  inflateEnd(&stream);
  // Needed besides the check in the loop: the stream can end in the same round that writes the
  // extra byte.
  if (produced > maxOutput)
    throw InvalidDataException("gzip: the decompressed data pass the limit of " + std::to_string(maxOutput) +
                               " bytes");
  out.resize(produced);
  return out;
}

}  // namespace Velmora::Compression
