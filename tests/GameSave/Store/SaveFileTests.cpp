// The file layout is checked on raw bytes, decoded and encoded here by hand from the layer
// description, so a file stays readable by any other reader of that layout.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Crypto/CryptoErrors.h"
#include "GameSave/Crypto/Gzip.h"
#include "GameSave/Proto/SaveContainer.pb.h"
#include "GameSave/Proto/SaveContainerReflection.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveErrors.h"
#include "GameSave/Store/SaveFormat.h"
#include "Platform/Core/Exceptions.h"
#include "SaveTestFolder.h"

namespace Velmora::GameSave {
namespace {

using Testing::SaveTestFolder;
using Bytes = std::vector<uint8_t>;

const std::string kPassword = "k3y8qikjmxoo8641ibjfdjuel";
// The salt makes up the first 8 bytes of the 12-byte meta field; four offset bytes follow it in
// the file.
const Bytes kSalt = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// Writes the low seven bits first and sets the top bit on each byte that has a successor; the cast
// drops what lies above eight bits. 300 gives 0xAC (300 | 0x80 is 0x1AC), then 300 >> 7 = 2 gives
// 0x02. Zero still yields one byte.
void AppendVarint(Bytes& out, size_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<uint8_t>(value));
}

// The tag is the finished protobuf key, field number << 3 | wire type 2, so 0x0A is field 1 and
// 0x12 is field 2. As a single byte it reaches no further than field 15.
void AppendField(Bytes& out, uint8_t tag, const Bytes& payload) {
  out.push_back(tag);
  AppendVarint(out, payload.size());
  out.insert(out.end(), payload.begin(), payload.end());
}

// One map entry: key (field 1) and SavedData (field 2) holding typeInfo (1) and data (2).
Bytes EntryBytes(const std::string& key, const std::string& typeInfo, const std::string& data) {
  Bytes saved, entry, container;
  AppendField(saved, 0x0A, Text(typeInfo));
  AppendField(saved, 0x12, Text(data));
  AppendField(entry, 0x0A, Text(key));
  AppendField(entry, 0x12, saved);
  // A protobuf map travels as a repeated key/value message, so the entry is wrapped once more as
  // field 1 of the container.
  AppendField(container, 0x0A, entry);
  return container;
}

// The 32 bytes serve two purposes: callers take the first 16 as the IV and the last 16 as the AES
// key.
Bytes Derive(const std::string& password, const Bytes& salt, int iterations) {
  return Cryptography::Pbkdf2HmacSha1(password, salt, iterations, 32);
}

// Builds a file without SaveFormat: derive with 1000 + offset iterations, gzip, encrypt, then put
// meta and cipher text in fields 1 and 2. A layout mistake made alike in the store's encoder and
// decoder still shows up against these bytes.
Bytes HandMadeFile(const Bytes& plainContainer, int32_t offset, const std::string& password = kPassword) {
  const Bytes derived = Derive(password, kSalt, 1000 + offset);
  const Bytes iv(derived.begin(), derived.begin() + 16), key(derived.begin() + 16, derived.end());
  const Bytes cipher = Cryptography::AesCbcEncrypt(key, iv, Compression::GzipCompress(plainContainer));
  Bytes meta = kSalt;
  // Big-endian, top byte first; the unsigned cast gives a negative offset its two's complement
  // bytes, so -100 becomes FF FF FF 9C.
  for (int shift = 24; shift >= 0; shift -= 8)
    meta.push_back(static_cast<uint8_t>(uint32_t(offset) >> shift));
  Bytes file;
  AppendField(file, 0x0A, meta);
  AppendField(file, 0x12, cipher);
  return file;
}

GameSaveProto::SaveContainer OneEntry() {
  GameSaveProto::SaveContainer container;
  auto& entry = (*container.mutable_entries())["CurrentMapId"];
  entry.set_typeinfo(TypeOf<std::string>().Name());
  entry.set_data("\"map_1\"");
  return container;
}

// A fixed salt and offset make the output predictable, so byte positions can be checked. Offsets
// -100, 0 and 99 mean 900, 1000 and 1099 iterations, and the negative one also shows how the sign
// is stored.
TEST(SaveLayout, WrittenBytesFollowTheLayersWithAKnownSaltAndOffset) {
  struct Case {
    int32_t offset;
    Bytes offsetBytes;
    int iterations;
  };
  for (const Case& c : {Case{-100, {0xFF, 0xFF, 0xFF, 0x9C}, 900}, Case{99, {0x00, 0x00, 0x00, 0x63}, 1099},
                        Case{0, {0, 0, 0, 0}, 1000}}) {
    const Bytes file = SaveFormat::Encode(OneEntry(), kPassword, kSalt, c.offset);
    ASSERT_GT(file.size(), 16u);
    EXPECT_EQ(file[0], 0x0A);
    EXPECT_EQ(file[1], 0x0C);
    EXPECT_EQ(Bytes(file.begin() + 2, file.begin() + 10), kSalt);
    EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 14), c.offsetBytes);
    EXPECT_EQ(file[14], 0x12);
    const size_t length = file[15];  // one varint byte for a short cipher text
    // A length from 0x80 up would need a second varint byte and move the cipher text off position
    // 16, on which the slices below rely.
    ASSERT_LT(length, 0x80u);
    ASSERT_EQ(file.size(), 16 + length);
    EXPECT_EQ(length % 16, 0u);

    // IV first, key second, from 1000 + offset iterations; then gzip; then the plain entry map.
    const Bytes derived = Derive(kPassword, kSalt, c.iterations);
    const Bytes gzip = Cryptography::AesCbcDecrypt(Bytes(derived.begin() + 16, derived.end()),
                                                   Bytes(derived.begin(), derived.begin() + 16),
                                                   Bytes(file.begin() + 16, file.end()));
    ASSERT_EQ(gzip.at(0), 0x1F);
    ASSERT_EQ(gzip.at(1), 0x8B);
    EXPECT_EQ(Compression::GzipDecompress(gzip, 1 << 20),
              EntryBytes("CurrentMapId", "std.string, std", "\"map_1\""))
        << c.offset;
  }
}

TEST(SaveLayout, TheSchemaIsTheSharedOne) {
  // Other readers find the messages by these names.
  const auto* file = GameSaveProto::SaveContainerReflection::Descriptor();
  EXPECT_EQ(file->name(), "SaveContainer.proto");
  EXPECT_EQ(file->package(), "Velmora.GameSaveProto");
  EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
  // The entry type that protobuf generates for a map field is nested inside its message, so it
  // does not add to this count of top-level messages.
  ASSERT_EQ(file->message_type_count(), 3);
  EXPECT_NE(file->FindMessageTypeByName("EncryptedSaveContainer"), nullptr);
}

TEST(SaveLayout, LongCipherTextsUseAMultiByteLength) {
  GameSaveProto::SaveContainer container = OneEntry();
  std::string noise;
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>('a' + (i * 7919) % 26);
  (*container.mutable_entries())["Noise"].set_data(noise);
  const Bytes file = SaveFormat::Encode(container, kPassword, kSalt, 5);
  ASSERT_EQ(file[14], 0x12);
  ASSERT_TRUE(file[15] & 0x80);
  // The first byte carries the low seven bits and the second the next seven: 0x90 0x01 is 0x10 | 1
  // << 7 = 144. The cipher text then starts at 17 instead of 16. The assertion before this guards
  // the decoding, which would misread a one-byte length.
  const size_t length = (file[15] & 0x7F) | size_t(file[16] & 0x7F) << 7;
  EXPECT_EQ(file.size(), 17 + length);
}

class SaveFileTest : public ::testing::Test {
 protected:
  std::shared_ptr<EncryptedGameSave> MakeStore(const std::string& password = kPassword) {
    return std::make_shared<EncryptedGameSave>("Player", SaveSettings{folder_.Path(), password},
                                               std::make_shared<DefaultSaveConverter>());
  }
  std::string SavePath() const { return folder_.File("Player.savegame"); }

  SaveTestFolder folder_;
};

// Covers both ways in: bytes handed to ImportBytes, and a file lying at the save path, which a new
// store picks up without an explicit Reload.
TEST_F(SaveFileTest, ReadsAFileMadeByHandFromTheLayout) {
  const Bytes plain = EntryBytes("CurrentStageId", "std.string, std", "\"stage_2\"");
  for (int32_t offset : {-100, 99}) {
    auto store = MakeStore();
    store->ImportBytes(HandMadeFile(plain, offset));
    EXPECT_EQ(store->Read<std::string>("CurrentStageId"), "stage_2");
  }
  SaveTestFolder::WriteBytes(SavePath(), HandMadeFile(plain, 17));
  EXPECT_EQ(MakeStore()->Read<std::string>("CurrentStageId"), "stage_2");
}

// One map entry with extra bytes after the known fields of its SavedData and of the entry itself.
Bytes EntryWithExtras(const std::string& key, const std::string& data, const Bytes& savedExtra,
                      const Bytes& entryExtra) {
  Bytes saved, entry, container;
  AppendField(saved, 0x0A, Text("std.string, std"));
  AppendField(saved, 0x12, Text(data));
  // The extras go in before the wrapping call so that the enclosing length prefix counts them;
  // appended later, they would belong to the outer message.
  saved.insert(saved.end(), savedExtra.begin(), savedExtra.end());
  AppendField(entry, 0x0A, Text(key));
  AppendField(entry, 0x12, saved);
  entry.insert(entry.end(), entryExtra.begin(), entryExtra.end());
  AppendField(container, 0x0A, entry);
  return container;
}

// Joining raw bytes is enough to build a larger message, since protobuf reads concatenated fields
// as one message. This serves for whole entries as well as for trailing unknown fields.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The plain entry map of a save file, decrypted here from the layout.
Bytes PlainEntryMap(const Bytes& file) {
  GameSaveProto::EncryptedSaveContainer outer;
  // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this function
  // must return one. The generated message does the parsing because the cipher text's length may
  // take more than one byte and unknown fields may follow it.
  EXPECT_TRUE(outer.ParseFromArray(file.data(), static_cast<int>(file.size())));
  const std::string& meta = outer.meta();
  const Bytes salt(meta.begin(), meta.begin() + 8);
  // Going through uint8_t keeps a signed char from spreading its sign over the higher bytes: 0x9C
  // would otherwise turn into 0xFFFFFF9C and swamp the other bytes in the OR.
  const int32_t offset =
      static_cast<int32_t>(uint32_t(uint8_t(meta[8])) << 24 | uint32_t(uint8_t(meta[9])) << 16 |
                           uint32_t(uint8_t(meta[10])) << 8 | uint8_t(meta[11]));
  const Bytes derived = Derive(kPassword, salt, 1000 + offset);
  const Bytes gzip = Cryptography::AesCbcDecrypt(Bytes(derived.begin() + 16, derived.end()),
                                                 Bytes(derived.begin(), derived.begin() + 16),
                                                 Bytes(outer.data().begin(), outer.data().end()));
  return Compression::GzipDecompress(gzip, 1 << 20);
}

TEST_F(SaveFileTest, FieldsThisVersionDoesNotKnowSurviveALoadAndACommit) {
  // 0x18 is field 3 as a varint, here with the values 42, 7 and 9. The value inside SavedData
  // differs from the one beside it in the entry, so a field that came back on the wrong level
  // would show.
  const Bytes varint3 = {0x18, 0x2A}, varint3b = {0x18, 0x07}, varint3c = {0x18, 0x09};
  const Bytes containerExtra = {0x12, 0x01, 'x'};  // field 2 of the entry map
  const Bytes outerExtra = {0x18, 0x05};           // field 3 of the encrypted container
  const Bytes plain = Concat({EntryWithExtras("Touched", "\"old\"", varint3, varint3c),
                              EntryWithExtras("Kept", "\"a\"", varint3, varint3b),
                              EntryWithExtras("", "\"e\"", {}, {}), containerExtra});
  SaveTestFolder::WriteBytes(SavePath(), Concat({HandMadeFile(plain, 3), outerExtra}));

  auto store = MakeStore();
  store->Write("Touched", std::string("b"));  // a rewritten entry drops what was kept beside its old value
  store->Commit();
  const Bytes file = SaveTestFolder::ReadBytes(SavePath());
  ASSERT_GE(file.size(), outerExtra.size());
  // Protobuf writes unknown fields after the known ones, so these two bytes end the file.
  EXPECT_EQ(Bytes(file.end() - 2, file.end()), outerExtra);
  // The bytes are compared exactly, so order counts: the input had Touched, Kept and the empty
  // key, while the output has them sorted by key. Kept retains its extras on both levels; Touched
  // lost both with its rewrite.
  EXPECT_EQ(PlainEntryMap(file),
            Concat({EntryWithExtras("", "\"e\"", {}, {}), EntryWithExtras("Kept", "\"a\"", varint3, varint3b),
                    EntryWithExtras("Touched", "\"b\"", {}, {}), containerExtra}));
}

TEST_F(SaveFileTest, EachExportDrawsNewSaltAndOffsetButImportsToTheSameEntries) {
  auto store = MakeStore();
  store->Write("CurrentMapId", std::string("map_1"));
  // The first derives its key at once; each later one takes the key derived ahead after the last.
  const Bytes first = store->ExportBytes();
  const Bytes second = store->ExportBytes();
  const Bytes third = store->ExportBytes();
  const auto salt = [](const Bytes& file) { return Bytes(file.begin() + 2, file.begin() + 10); };
  // The salts are compared in pairs because a key derived ahead could be handed out twice, or the
  // first one could return later.
  EXPECT_NE(salt(first), salt(second));
  EXPECT_NE(salt(second), salt(third));
  EXPECT_NE(salt(first), salt(third));
  for (const Bytes& bytes : {first, second, third}) {
    auto other = MakeStore();
    other->ImportBytes(bytes);
    EXPECT_EQ(other->Read<std::string>("CurrentMapId"), "map_1");
  }
}

TEST_F(SaveFileTest, DamagedInputGivesItsOwnErrorAndLeavesTheEntries) {
  auto source = MakeStore();
  source->Write("CurrentMapId", std::string("map_1"));
  const Bytes good = source->ExportBytes();
  const Bytes plain = EntryBytes("Key", "std.string, std", "\"v\"");

  // The import is passed to expect as a callable, so a case can demand one error type or, as the
  // damaged block does, accept either of two.
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(const std::function<void()>&)> expect;
  };
  // The argument only supplies its type through decltype, so a case names its error by
  // constructing one; that object is not itself thrown.
  auto throws = [](auto exampleError) {
    return [](const std::function<void()>& run) { EXPECT_THROW(run(), decltype(exampleError)); };
  };
  Bytes shortMeta;
  AppendField(shortMeta, 0x0A, Bytes(11, 0));
  AppendField(shortMeta, 0x12, Bytes(16, 0));
  Bytes farOffset = HandMadeFile(plain, 0);
  // Index 10 is the top byte of the offset, after 2 bytes of tag and length and 8 of salt.
  farOffset[10] = 0x7F;  // offset 0x7F000000: billions of iterations if followed
  Bytes flipped = good;
  flipped.back() ^= 0x5A;
  // Valid cipher text whose content is no gzip stream, and gzip whose content is no container.
  const Bytes derived = Derive(kPassword, kSalt, 1000);
  const Bytes iv(derived.begin(), derived.begin() + 16), key(derived.begin() + 16, derived.end());
  Bytes notGzip, notContainer, bomb;
  // These are properly encrypted, so decryption succeeds and an inner layer has to refuse. The
  // bytes 0A 50 01 announce 80 bytes for field 1 but bring one; the zeros run one byte past the
  // bound yet compress to little.
  for (auto [target, content] :
       {std::pair{&notGzip, Text("plain, not gzip")},
        std::pair{&notContainer, Compression::GzipCompress(Bytes{0x0A, 0x50, 0x01})},
        std::pair{&bomb, Compression::GzipCompress(Bytes(SaveFormat::kMaxEntryMapBytes + 1, 0))}}) {
    Bytes meta = kSalt;
    meta.insert(meta.end(), 4, 0);
    AppendField(*target, 0x0A, meta);
    AppendField(*target, 0x12, Cryptography::AesCbcEncrypt(key, iv, content));
  }

  // The foreign bytes open field 1 with the length FF FF FF FF 0F, which is 4294967295, far beyond
  // the end of the input.
  const std::vector<Case> cases = {
      {"cut short", Bytes(good.begin(), good.begin() + good.size() / 2),
       throws(InvalidProtocolBufferException(""))},
      {"foreign bytes", Text("\x0A\xFF\xFF\xFF\xFF\x0F"), throws(InvalidProtocolBufferException(""))},
      {"meta of 11 bytes", shortMeta, throws(Platform::ArgumentException(""))},
      {"offset far outside the writer's range", farOffset, throws(Platform::ArgumentOutOfRangeException(""))},
      {"damaged last block", flipped,
       [](const std::function<void()>& run) {  // rarely the padding survives and gzip fails instead
         try {
           run();
           ADD_FAILURE() << "no error";
         } catch (const Cryptography::CryptographicException&) {
         } catch (const Compression::InvalidDataException&) {
         }
       }},
      {"cipher text of no gzip", notGzip, throws(Compression::InvalidDataException(""))},
      {"gzip of no container", notContainer, throws(InvalidProtocolBufferException(""))},
      {"gzip that expands past the bound", bomb, throws(Compression::InvalidDataException(""))},
      {"container past the bound", Bytes(SaveFormat::kMaxContainerBytes + 1, 0),
       throws(InvalidProtocolBufferException(""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = MakeStore();
    store->Write("Kept", int32_t{5});
    c.expect([&] { store->ImportBytes(c.bytes); });
    EXPECT_EQ(store->Read<int32_t>("Kept"), 5);
    // The undamaged export held this key, so its absence shows that a refused import was not
    // partly merged in.
    EXPECT_FALSE(store->ContainsKey("CurrentMapId"));
  }
}

TEST(SaveLayout, EntriesPastTheLoadBoundAreNeverWritten) {
  // A save that no load would accept must fail at the commit, while the old save is still in place.
  GameSaveProto::SaveContainer container = OneEntry();
  (*container.mutable_entries())["Huge"].set_data(std::string(SaveFormat::kMaxEntryMapBytes, 'x'));
  // The value alone fills the bound, so its key, its tags and the first entry push the map over
  // it.
  EXPECT_THROW(SaveFormat::Encode(container, kPassword, kSalt, 0), Platform::InvalidOperationException);
}

TEST_F(SaveFileTest, AnotherPasswordCannotRead) {
  auto store = MakeStore();
  store->Write("CurrentMapId", std::string("map_1"));
  const Bytes bytes = store->ExportBytes();
  auto other = MakeStore("another password of 25 ch");
  other->Write("Kept", true);
  try {
    other->ImportBytes(bytes);
    ADD_FAILURE() << "a wrong password imported";
  } catch (const Cryptography::CryptographicException&) {
  } catch (const Compression::InvalidDataException&) {  // the one case in 256 where the padding passes
  }
  EXPECT_TRUE(other->Read<bool>("Kept"));
}

TEST_F(SaveFileTest, ReloadWithoutOrWithAnEmptyFileKeepsTheEntries) {
  auto store = MakeStore();
  store->Write("Kept", int32_t{1});
  // No file exists yet: the reload must neither fail nor clear what was written only in memory.
  store->Reload();
  EXPECT_EQ(store->Read<int32_t>("Kept"), 1);
  EXPECT_EQ(store->FullSavePath(), SavePath());

  SaveTestFolder::WriteBytes(SavePath(), {});
  store->Reload();
  EXPECT_EQ(store->Read<int32_t>("Kept"), 1);
  // A zero-byte file counts as no save, and the reload removes it.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(SaveFileTest, CommitReplacesTheSaveAndLeavesNoStagingFile) {
  auto store = MakeStore();
  store->Write("Step", int32_t{1});
  store->Commit();
  store->Write("Step", int32_t{2});
  store->Commit();
  EXPECT_FALSE(std::filesystem::exists(store->StagingPath()));
  // A new store does the reading, so the 2 comes from the file and not from the first store's
  // memory.
  EXPECT_EQ(MakeStore()->Read<int32_t>("Step"), 2);
  const Bytes file = SaveTestFolder::ReadBytes(SavePath());
  EXPECT_EQ(file.at(0), 0x0A);
  EXPECT_EQ(file.at(14), 0x12);
}

}  // namespace
}  // namespace Velmora::GameSave
