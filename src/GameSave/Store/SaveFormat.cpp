/*
 * Turns the entries of a save into encrypted file bytes and back. Encode sorts the entries into
 * their wire form, then serializes, compresses, encrypts and wraps them; Parse followed by Decode
 * undoes these layers in reverse, deriving the key again from the password and the stored meta.
 * Fields unknown to this program travel beside the entries: Decode collects them, and they survive
 * only if the caller hands them to the next Encode. Writing and reading check the same size
 * limits, and no state is kept between calls.
 */
#include "GameSave/Store/SaveFormat.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <string>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Crypto/Gzip.h"
#include "GameSave/Proto/SaveContainer.pb.h"
#include "GameSave/Proto/SaveContainerWire.pb.h"
#include "GameSave/Store/SaveErrors.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave::SaveFormat {
namespace {

// Sorted map keys, so the same entries always give the same plain bytes.
std::vector<uint8_t> SerializeDeterministic(const google::protobuf::MessageLite& message) {
  // ByteSizeLong also stores the sizes of nested messages, which SerializeWithCachedSizes relies
  // on, so it must run first and the message must not change in between.
  std::vector<uint8_t> bytes(message.ByteSizeLong());
  google::protobuf::io::ArrayOutputStream array(bytes.data(), static_cast<int>(bytes.size()));
  google::protobuf::io::CodedOutputStream coded(&array);
  coded.SetSerializationDeterministic(true);
  message.SerializeWithCachedSizes(&coded);
  return bytes;
}

const google::protobuf::UnknownFieldSet& UnknownOf(const google::protobuf::Message& message) {
  return message.GetReflection()->GetUnknownFields(message);
}
google::protobuf::UnknownFieldSet& UnknownOf(google::protobuf::Message& message) {
  return *message.GetReflection()->MutableUnknownFields(&message);
}

// An empty result means there are no unknown fields; AddUnknown skips it.
std::string UnknownBytes(const google::protobuf::Message& message) {
  std::string bytes;
  if (const auto& fields = UnknownOf(message); !fields.empty()) fields.SerializeToString(&bytes);
  return bytes;
}

void AddUnknown(google::protobuf::Message& message, const std::string& bytes) {
  if (!bytes.empty()) UnknownOf(message).ParseFromString(bytes);
}

// The entry map in its wire form, sorted by key as a deterministic map is, so a save without
// carried fields has exactly the bytes of the map itself.
GameSaveProto::SaveContainerWire ToWire(const GameSaveProto::SaveContainer& container,
                                        const CarriedFields& carried) {
  // Pointers into the map are sorted instead of copies of the entries, since the map itself
  // iterates in no fixed order.
  std::vector<const google::protobuf::Map<std::string, GameSaveProto::SavedData>::value_type*> sorted;
  sorted.reserve(container.entries().size());
  for (const auto& entry : container.entries()) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  GameSaveProto::SaveContainerWire wire;
  for (const auto* entry : sorted) {
    GameSaveProto::SaveContainerEntry& out = *wire.add_entries();
    out.set_key(entry->first);
    *out.mutable_value() = entry->second;
    // The lookup starts from the entries being written, so the carried fields of an entry deleted
    // since the load are dropped with it.
    if (const auto found = carried.entries.find(entry->first); found != carried.entries.end())
      AddUnknown(out, found->second);
  }
  UnknownOf(wire).MergeFrom(UnknownOf(container));
  return wire;
}

}  // namespace

DerivedKey DeriveKey(std::string_view password, std::span<const uint8_t> salt, int32_t offset) {
  // The writer never goes outside this range; an offset from elsewhere could ask for billions of rounds.
  if (offset < kMinOffset || offset > kMaxOffset) {
    throw Platform::ArgumentOutOfRangeException("The iteration offset " + std::to_string(offset) +
                                                " is outside " + std::to_string(kMinOffset) + " to " +
                                                std::to_string(kMaxOffset));
  }
  // The range check above leaves 900 to 1099 rounds: offset -100 gives 1000 - 100 = 900, offset 99
  // gives 1099. The same password, salt and offset always give the same IV and key, so it is a new
  // salt or offset that makes them differ between writes.
  const std::vector<uint8_t> stream =
      Cryptography::Pbkdf2HmacSha1(password, salt, kBaseIterations + offset, 32);
  return {std::vector<uint8_t>(stream.begin(), stream.begin() + 16),
          std::vector<uint8_t>(stream.begin() + 16, stream.end())};
}

PreparedKey PrepareKey(std::string_view password, std::vector<uint8_t> salt, int32_t offset) {
  // Derived before the salt is moved into the result; the other way round would derive from an
  // emptied vector.
  DerivedKey derived = DeriveKey(password, salt, offset);
  return {std::move(salt), offset, std::move(derived)};
}

// Decode looks for the offset at bytes 8 to 11, so the salt must be kSaltLength bytes long. The
// offset goes through unsigned bits, highest byte first: 5 becomes 00 00 00 05 and -2 becomes FF
// FF FF FE.
std::vector<uint8_t> Meta(std::span<const uint8_t> salt, int32_t offset) {
  std::vector<uint8_t> meta(salt.begin(), salt.end());
  const auto bits = static_cast<uint32_t>(offset);
  for (int shift = 24; shift >= 0; shift -= 8) meta.push_back(static_cast<uint8_t>(bits >> shift));
  return meta;
}

std::vector<uint8_t> Encode(const GameSaveProto::SaveContainer& container, std::string_view password,
                            std::span<const uint8_t> salt, int32_t offset, const CarriedFields& carried) {
  // Pays for the key derivation on each call; a caller that has a PreparedKey avoids that cost at
  // the time of the write.
  return Encode(container, PrepareKey(password, {salt.begin(), salt.end()}, offset), carried);
}

std::vector<uint8_t> Encode(const GameSaveProto::SaveContainer& container, const PreparedKey& key,
                            const CarriedFields& carried) {
  const DerivedKey& derived = key.derived;
  const GameSaveProto::SaveContainerWire wire = ToWire(container, carried);
  // Never write what a load would refuse as too large.
  if (const size_t size = wire.ByteSizeLong(); size > kMaxEntryMapBytes) {
    throw Platform::InvalidOperationException("The save entries hold " + std::to_string(size) +
                                              " bytes, more than the " + std::to_string(kMaxEntryMapBytes) +
                                              " a save may hold");
  }
  // Compression has to come before encryption, because cipher text has no patterns left to
  // compress.
  const std::vector<uint8_t> plain = SerializeDeterministic(wire);
  const std::vector<uint8_t> cipher = Cryptography::AesCbcEncrypt(
      derived.key, derived.iv, Compression::GzipCompress(plain, Compression::kOptimalLevel));
  GameSaveProto::EncryptedSaveContainer encrypted;
  // The meta stay outside the encryption, since a load needs the salt and offset before it can
  // decrypt anything.
  const std::vector<uint8_t> meta = Meta(key.salt, key.offset);
  encrypted.set_meta(meta.data(), meta.size());
  encrypted.set_data(cipher.data(), cipher.size());
  AddUnknown(encrypted, carried.container);
  std::vector<uint8_t> bytes = SerializeDeterministic(encrypted);
  // The first check does not cover this one. Entries of nearly 32 MB that do not compress pass it,
  // yet the gzip framing, cipher padding, meta and carried fields can push the container past the
  // same limit.
  if (bytes.size() > kMaxContainerBytes) {
    throw Platform::InvalidOperationException("The encrypted save holds " + std::to_string(bytes.size()) +
                                              " bytes, more than the " + std::to_string(kMaxContainerBytes) +
                                              " a save may hold");
  }
  return bytes;
}

GameSaveProto::EncryptedSaveContainer Parse(std::span<const uint8_t> bytes) {
  // Tested before parsing, which also keeps the size within the int that ParseFromArray takes.
  if (bytes.size() > kMaxContainerBytes) {
    throw InvalidProtocolBufferException("The save data hold " + std::to_string(bytes.size()) +
                                         " bytes, more than " + std::to_string(kMaxContainerBytes));
  }
  GameSaveProto::EncryptedSaveContainer encrypted;
  if (!encrypted.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    throw InvalidProtocolBufferException("The save data (" + std::to_string(bytes.size()) +
                                         " bytes) are no complete EncryptedSaveContainer");
  }
  return encrypted;
}

GameSaveProto::SaveContainer Decode(const GameSaveProto::EncryptedSaveContainer& encrypted,
                                    std::string_view password, CarriedFields* carried) {
  const std::string& meta = encrypted.meta();
  // Longer meta are accepted, but only the first 12 bytes are used.
  if (meta.size() < kMetaLength) {
    throw Platform::ArgumentException("The save meta hold " + std::to_string(meta.size()) + " bytes, not 12");
  }
  const auto* metaBytes = reinterpret_cast<const uint8_t*>(meta.data());
  // The bytes are unsigned, so none of them spreads a sign bit over the others. FF FF FF 9C reads
  // as 4294967196, which the cast turns into -100, the lowest offset allowed.
  const auto offset = static_cast<int32_t>(uint32_t{metaBytes[8]} << 24 | uint32_t{metaBytes[9]} << 16 |
                                           uint32_t{metaBytes[10]} << 8 | uint32_t{metaBytes[11]});
  const DerivedKey derived = DeriveKey(password, std::span(metaBytes, kSaltLength), offset);
  const std::string& data = encrypted.data();
  const std::vector<uint8_t> gzip = Cryptography::AesCbcDecrypt(
      derived.key, derived.iv, std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  // The limit applies while the size is still unknown: a small gzip stream can expand to many
  // times its length.
  const std::vector<uint8_t> plain = Compression::GzipDecompress(gzip, kMaxEntryMapBytes);
  // Read as a list of entry messages rather than as a map, because protobuf's map parsing does not
  // keep the unknown fields inside an entry.
  GameSaveProto::SaveContainerWire wire;
  if (!wire.ParseFromArray(plain.data(), static_cast<int>(plain.size()))) {
    throw InvalidProtocolBufferException("The decrypted save data are no complete SaveContainer");
  }
  GameSaveProto::SaveContainer container;
  // Filled locally and handed over at the end, so a load that throws leaves the caller's carried
  // fields as they were.
  CarriedFields found;
  found.container = UnknownBytes(encrypted);
  auto& entries = *container.mutable_entries();
  for (GameSaveProto::SaveContainerEntry& entry : *wire.mutable_entries()) {
    // A key written twice keeps its last entry, as a map does.
    entries[entry.key()] = std::move(*entry.mutable_value());
    // Only the last entry of a repeated key counts for its unknown fields too. If the first "a"
    // has some and the second has none, the erase removes what the first left behind.
    if (std::string unknown = UnknownBytes(entry); !unknown.empty())
      found.entries[entry.key()] = std::move(unknown);
    else
      found.entries.erase(entry.key());
  }
  UnknownOf(container).Swap(&UnknownOf(wire));
  if (carried != nullptr) *carried = std::move(found);
  return container;
}

}  // namespace Velmora::GameSave::SaveFormat
