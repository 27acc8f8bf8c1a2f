#pragma once
// The layers of a save file, outside in: the EncryptedSaveContainer message (12 bytes of meta:
// an 8-byte salt and a big-endian 32-bit iteration offset; then the cipher text), AES-128-CBC
// under an IV and key drawn in that order from PBKDF2-HMAC-SHA1 over the password, the salt and
// 1000 + offset iterations, gzip, and the SaveContainer message of the entries.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::GameSaveProto {
class SaveContainer;
class EncryptedSaveContainer;
}  // namespace Velmora::GameSaveProto

namespace Velmora::GameSave::SaveFormat {

inline constexpr size_t kSaltLength = 8;
inline constexpr size_t kMetaLength = 12;
inline constexpr int kBaseIterations = 1000;
inline constexpr int32_t kMinOffset = -100;
inline constexpr int32_t kMaxOffset = 99;
// Bounds for untrusted bytes: a whole container, and the entry map once decompressed. A parsed
// entry map takes about ten times its bytes in memory (small distinct entries), so 32 MB, some 30
// times a large player save, keeps a hostile import to a few hundred MB.
inline constexpr size_t kMaxContainerBytes = size_t{32} << 20;
inline constexpr size_t kMaxEntryMapBytes = size_t{32} << 20;

struct DerivedKey {
  std::vector<uint8_t> iv;   // bytes 0 to 15 of the derived stream
  std::vector<uint8_t> key;  // bytes 16 to 31
};

// Fields of a save that this version does not know, carried to the next write unchanged: those
// inside each entry of the entry map (serialized, by key) and those of the EncryptedSaveContainer.
// (Unknown fields of an entry's SavedData and of the SaveContainer stay in those messages.)
struct CarriedFields {
  std::map<std::string, std::string> entries;
  std::string container;
};

// ArgumentOutOfRangeException for an offset outside kMinOffset..kMaxOffset.
DerivedKey DeriveKey(std::string_view password, std::span<const uint8_t> salt, int32_t offset);

// A salt and offset with the key they derive: made ahead of the write that uses it, once.
struct PreparedKey {
  std::vector<uint8_t> salt;
  int32_t offset = 0;
  DerivedKey derived;
};
PreparedKey PrepareKey(std::string_view password, std::vector<uint8_t> salt, int32_t offset);

// The salt followed by the offset in big-endian order.
std::vector<uint8_t> Meta(std::span<const uint8_t> salt, int32_t offset);

// The serialized EncryptedSaveContainer of the entries under the given salt and offset, with the
// carried fields of the entries it still holds.
std::vector<uint8_t> Encode(const GameSaveProto::SaveContainer& container, std::string_view password,
                            std::span<const uint8_t> salt, int32_t offset, const CarriedFields& carried = {});
std::vector<uint8_t> Encode(const GameSaveProto::SaveContainer& container, const PreparedKey& key,
                            const CarriedFields& carried = {});

// InvalidProtocolBufferException when the bytes are no complete message or pass the size bound.
GameSaveProto::EncryptedSaveContainer Parse(std::span<const uint8_t> bytes);

// The entries of a container. ArgumentException for meta shorter than 12 bytes,
// ArgumentOutOfRangeException for an offset outside the writer's range, CryptographicException for a
// wrong password or damaged cipher text, InvalidDataException for a damaged gzip stream, and
// InvalidProtocolBufferException for a damaged entry map.
// When `carried` is given, it receives the fields to carry.
GameSaveProto::SaveContainer Decode(const GameSaveProto::EncryptedSaveContainer& encrypted,
                                    std::string_view password, CarriedFields* carried = nullptr);

}  // namespace Velmora::GameSave::SaveFormat
