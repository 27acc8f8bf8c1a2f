/*
 * Packs a set of named assets into one block of bytes and unpacks it again. Write builds the body
 * first, since the header carries the body's digest. Read goes through magic, version and digest
 * in that order, and only then lets a Reader follow the lengths inside the body. A failed check
 * throws AssetBundleException with the caller's label in its message.
 */
#include "Platform/Bundles/BundleFile.h"

#include <openssl/sha.h>

#include <array>
#include <cstring>

namespace Velmora::Platform::BundleFile {
namespace {

constexpr size_t kDigestSize = SHA256_DIGEST_LENGTH;
// 8 bytes of magic, 4 of version and 32 of digest put the start of the body at offset 44.
constexpr size_t kHeaderSize = Magic.size() + 4 + kDigestSize;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Shifting gives the low byte first whatever the byte order of the machine: 258 becomes 2, 1, 0,
  // 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  PutU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// A cursor over bytes it does not own; the data and the label must outlive it. Each read calls
// Need before it moves at_, so at_ never passes the end of the data.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, std::string_view label) : data_(data), label_(label) {}

  std::uint64_t Number(int bytes) {
    Need(static_cast<size_t>(bytes));
    std::uint64_t value = 0;
    // The byte is widened to 64 bits before the shift, because the upper bytes of an 8-byte number
    // shift by 32 or more, too far for an int.
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{data_[at_ + static_cast<size_t>(i)]} << (8 * i);
    at_ += static_cast<size_t>(bytes);
    return value;
  }
  std::string Text() {
    const auto length = static_cast<size_t>(Number(4));
    // The length comes from the file, so it is checked before the string is built from it.
    Need(length);
    std::string text(reinterpret_cast<const char*>(data_.data() + at_), length);
    at_ += length;
    return text;
  }
  std::vector<std::uint8_t> Bytes(std::uint64_t length) {
    Need(length);
    std::vector<std::uint8_t> bytes(data_.begin() + static_cast<long>(at_),
                                    data_.begin() + static_cast<long>(at_ + length));
    at_ += static_cast<size_t>(length);
    return bytes;
  }
  bool AtEnd() const { return at_ == data_.size(); }

 private:
  void Need(std::uint64_t length) const {
    // Compares with the bytes that are left, because at_ + length could wrap round for a huge
    // 64-bit length. With 10 bytes and at_ at 6, a length of 4 passes and 5 throws.
    if (length > data_.size() - at_)
      throw AssetBundleException("Asset bundle '" + std::string(label_) + "' is truncated");
  }

  std::span<const std::uint8_t> data_;
  std::string_view label_;
  size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> Write(const BundleContents& contents) {
  std::vector<std::uint8_t> body;
  PutText(body, contents.name);
  PutU32(body, static_cast<std::uint32_t>(contents.entries.size()));
  for (const BundleEntry& entry : contents.entries) {
    PutText(body, entry.name);
    PutText(body, entry.kind);
    PutU64(body, entry.bytes.size());
    body.insert(body.end(), entry.bytes.begin(), entry.bytes.end());
  }
  std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
  PutU32(out, Version);
  std::array<std::uint8_t, kDigestSize> digest{};
  // The digest covers the body only, not the magic or the version.
  SHA256(body.data(), body.size(), digest.data());
  out.insert(out.end(), digest.begin(), digest.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

BundleContents Read(std::span<const std::uint8_t> bytes, std::string_view label) {
  const std::string name(label);
  // The size test comes first and keeps the compare and the subspans below within the data; empty
  // input stops here too.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), Magic.data(), Magic.size()) != 0)
    throw AssetBundleException("Asset bundle '" + name + "' is not a bundle file");
  Reader header(bytes.subspan(Magic.size(), 4), label);
  // Tested before the digest, so a file of another version is reported as that and not as damaged.
  if (const auto version = header.Number(4); version != Version)
    throw AssetBundleException("Asset bundle '" + name + "' has version " + std::to_string(version) +
                               ", this build reads version " + std::to_string(Version));
  const auto body = bytes.subspan(kHeaderSize);
  std::array<std::uint8_t, kDigestSize> digest{};
  SHA256(body.data(), body.size(), digest.data());
  if (std::memcmp(digest.data(), bytes.data() + Magic.size() + 4, kDigestSize) != 0)
    throw AssetBundleException("Asset bundle '" + name + "' is damaged: its checksum does not match");

  Reader reader(body, label);
  BundleContents contents;
  contents.name = reader.Text();
  const auto count = reader.Number(4);
  // Nothing is reserved from the count. An entry takes at least 16 bytes, two text lengths and a
  // size, so a count that is too high runs into the truncation error.
  for (std::uint64_t i = 0; i < count; ++i) {
    BundleEntry entry;
    entry.name = reader.Text();
    entry.kind = reader.Text();
    entry.bytes = reader.Bytes(reader.Number(8));
    contents.entries.push_back(std::move(entry));
  }
  // Leftover bytes mean that the count and the body disagree, even though the digest matched.
  if (!reader.AtEnd())
    throw AssetBundleException("Asset bundle '" + name + "' has bytes after its last asset");
  return contents;
}

}  // namespace Velmora::Platform::BundleFile
