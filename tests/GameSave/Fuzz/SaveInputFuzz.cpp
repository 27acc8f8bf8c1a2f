/*
 * Drives an encrypted save store with one input and checks that whatever it accepts is consistent.
 * The first byte decides whether the rest is imported as it is, placed as a save file, or first
 * wrapped so that it decrypts and reaches the inner layers. An exception while loading counts as a
 * refusal. After a successful load the container is decoded again without the store, and the keys
 * found must exist in the store and in a second store filled by export and import. A missing key
 * aborts the process, which a fuzzer reports as a crash.
 */
#include "SaveInputFuzz.h"

#include <google/protobuf/stubs/logging.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Crypto/Gzip.h"
#include "GameSave/Proto/SaveContainer.pb.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveFormat.h"
#include "GameSave/Store/SaveTypeRegistry.h"

namespace Velmora::GameSave::Fuzz {
namespace {

const std::vector<uint8_t> kSalt = {'f', 'u', 'z', 'z', 's', 'a', 'l', 't'};

// The one instance is a static, removed at normal exit. abort skips static destructors, so a run
// that ends in a finding leaves its folder behind.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
    // mkdtemp fills in the X characters in place and returns the same buffer, so the path is
    // copied out before pattern is destroyed.
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& FuzzFolder() {
  static Folder folder;
  return folder.path;
}

// Goes through SaveFormat alone, which gives a key list that does not depend on the store being
// checked.
std::set<std::string> KeysOf(const std::vector<uint8_t>& container) {
  std::set<std::string> keys;
  const GameSaveProto::SaveContainer decoded = SaveFormat::Decode(SaveFormat::Parse(container), kPassword);
  for (const auto& [key, value] : decoded.entries()) keys.insert(key);
  return keys;
}

// Reads every entry the typed and untyped way; conversion errors are expected, crashes are not.
// Gives the keys whose untyped read succeeded.
std::set<std::string> ReadEverything(EncryptedGameSave& store, const std::set<std::string>& keys) {
  std::set<std::string> readable;
  for (const std::string& key : keys) {
    if (!store.ContainsKey(key)) std::abort();
    // Turns a read into true or false and drops the value. The typed results are ignored, since an
    // entry of another type may rightly refuse the conversion.
    auto attempt = [&](auto read) {
      try {
        read();
        return true;
      } catch (const std::exception&) {
        return false;
      }
    };
    if (attempt([&] { store.Read(key); })) readable.insert(key);
    attempt([&] { store.Read<int32_t>(key); });
    attempt([&] { store.Read<char>(key); });
    attempt([&] { store.Read<std::vector<std::string>>(key); });
    attempt([&] { store.Read<std::map<std::string, std::map<std::string, int32_t>>>(key); });
    attempt([&] { store.Read<std::unordered_map<int64_t, double>>(key); });
  }
  // What was imported exports and imports again to the same keys.
  EncryptedGameSave again("Again", SaveSettings{FuzzFolder(), kPassword},
                          std::make_shared<DefaultSaveConverter>());
  // No try surrounds this step, here or in RunSaveInput, so a failed export or import is not
  // mistaken for a refused input.
  again.ImportBytes(store.ExportBytes());
  for (const std::string& key : keys) {
    if (!again.ContainsKey(key)) std::abort();
  }
  return readable;
}

}  // namespace

void RegisterFuzzSaveTypes(SaveTypeRegistry& types) { types.Register<std::unordered_map<int64_t, double>>(); }

// Salt and offset go into both the key derivation and the meta field. They have to agree, or a
// reader would derive another key from the meta and never reach the payload.
std::vector<uint8_t> WrapCipherPayload(std::span<const uint8_t> gzip) {
  const SaveFormat::DerivedKey derived = SaveFormat::DeriveKey(kPassword, kSalt, 0);
  GameSaveProto::EncryptedSaveContainer container;
  const std::vector<uint8_t> meta = SaveFormat::Meta(kSalt, 0);
  const std::vector<uint8_t> cipher = Cryptography::AesCbcEncrypt(derived.key, derived.iv, gzip);
  container.set_meta(meta.data(), meta.size());
  container.set_data(cipher.data(), cipher.size());
  const std::string bytes = container.SerializeAsString();
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> WrapEntryMap(std::span<const uint8_t> entryMap) {
  return WrapCipherPayload(Compression::GzipCompress(entryMap));
}

FuzzOutcome RunSaveInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    google::protobuf::SetLogHandler(nullptr);  // invalid UTF-8 in a parsed text field is logged otherwise
    SaveTypeRegistry::Instance().RegisterOnce(&RegisterFuzzSaveTypes);
    return true;
  }();
  (void)quiet;
  if (size == 0) return {};
  // Byte 7 gives 7 % 4 = 3, the entry map. The 4 is the number of Entry values; a fifth value
  // would stay unreachable until it grows too.
  const auto entry = static_cast<Entry>(data[0] % 4);
  const std::vector<uint8_t> rest(data + 1, data + size);
  EncryptedGameSave store("Fuzz", SaveSettings{FuzzFolder(), kPassword},
                          std::make_shared<DefaultSaveConverter>());
  std::vector<uint8_t> container;
  try {
    switch (entry) {
      case Entry::ImportBytes:
        container = rest;
        break;
      case Entry::SaveFile:
        container = rest;
        break;
      case Entry::CipherPayload:
        container = WrapCipherPayload(rest);
        break;
      case Entry::EntryMap:
        container = WrapEntryMap(rest);
        break;
    }
    if (entry == Entry::SaveFile) {
      // The folder is shared by all inputs of the process, so a staging file could remain from an
      // earlier one. Removing a file that does not exist is no error.
      std::filesystem::remove(store.StagingPath());
      // The stream is a temporary that closes at the end of this statement, so the bytes are
      // written out before Reload opens the file. The file name has to follow the store name,
      // Fuzz.
      std::ofstream(FuzzFolder() + "/Fuzz.savegame", std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(container.data()),
                 static_cast<std::streamsize>(container.size()));
      store.Reload();
    } else {
      store.ImportBytes(container);
    }
  } catch (const std::exception&) {
    return {};  // refused with an error: the point of these inputs
  }
  FuzzOutcome outcome;
  outcome.accepted = true;
  try {
    // The single byte 1 leads here with an empty save file if the store accepts it; there is
    // nothing to parse then, so the key set is empty.
    outcome.keys = container.empty() ? std::set<std::string>() : KeysOf(container);
  } catch (const std::exception&) {
    std::abort();  // the store accepted what the format rejects
  }
  outcome.readable = ReadEverything(store, outcome.keys);
  return outcome;
}

}  // namespace Velmora::GameSave::Fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Velmora::GameSave::Fuzz::RunSaveInput(data, size);
  return 0;
}
