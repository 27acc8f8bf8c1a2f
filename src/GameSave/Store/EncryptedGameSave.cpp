/*
 * Keeps a save's entries in a protobuf message in memory and moves them to and from one encrypted
 * file. Operations on entries go through EnsureLoaded, which runs Reload while no path is set;
 * reads decode stored bytes with the converter picked for their type, and writes convert first and
 * replace the entry after. Commit encodes the entries and swaps the file in through the staging
 * copy. saveFileState_ and loadedFromStaging_ carry what was seen on disk over to Commit, which
 * decides from them what to preserve. carried_ belongs to the entries and has to change with them.
 */
#include "GameSave/Store/EncryptedGameSave.h"

#include <filesystem>
#include <system_error>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Proto/SaveContainer.pb.h"
#include "GameSave/Store/SaveErrors.h"
#include "GameSave/Store/SaveFormat.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::GameSave {
namespace {

using Platform::Log;

constexpr std::string_view kSaveExtension = ".savegame";
constexpr std::string_view kStagingExtension = ".temp";

// Protobuf text fields must be UTF-8; a key that is not would make the whole file unreadable.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, and the mask below keeps its payload bits. For C3 A9 the
    // length is 2, the mask 0x1F leaves 3, and 3 << 6 | 0x29 gives U+00E9. A stray continuation
    // byte gets length 0 and is refused, as is a character cut off by the end of the text.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    const bool overlong =
        (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    // Well-formed bit patterns can still be invalid: C0 80 decodes to 0 in two bytes, ED A0 80 is
    // the surrogate U+D800, and F4 90 80 80 gives 0x110000, past the last code point.
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

GameSaveProto::SaveContainer ReadContainer(const SaveFileSystem& fileSystem, const std::string& path,
                                           const std::string& password,
                                           SaveFormat::CarriedFields* carried = nullptr) {
  const std::vector<uint8_t> bytes = fileSystem.ReadAll(path, SaveFormat::kMaxContainerBytes);
  return SaveFormat::Decode(SaveFormat::Parse(bytes), password, carried);
}

std::string FolderOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent, which stands for the current folder.
  return parent.empty() ? "." : parent;
}

}  // namespace

EncryptedGameSave::EncryptedGameSave(std::string saveName, const SaveSettings& settings,
                                     std::shared_ptr<DefaultSaveConverter> fallbackConverter,
                                     std::shared_ptr<SaveFileSystem> fileSystem)
    : basePath_(settings.basePath),
      baseKey_(settings.baseKey),
      saveName_(std::move(saveName)),
      container_(std::make_unique<GameSaveProto::SaveContainer>()),
      fallbackConverter_(std::move(fallbackConverter)),
      fileSystem_(std::move(fileSystem)),
      offsetRandom_(std::random_device{}()) {
  // Added only when absent, so "slot1" and "slot1.savegame" name the same file.
  if (!saveName_.ends_with(kSaveExtension)) saveName_ += kSaveExtension;
}

// Destroying nextKey_ waits for a derivation still running, because its future comes from
// std::async.
EncryptedGameSave::~EncryptedGameSave() = default;

std::string EncryptedGameSave::DefaultPath() const {
  return (std::filesystem::path(basePath_) / saveName_).string();
}

std::string EncryptedGameSave::StagingPath() const {
  // The suffix goes after the full name, giving "slot1.savegame.temp", which keeps staging files
  // out of a search for names ending in ".savegame".
  return fullSavePath_.value_or(DefaultPath()) + std::string(kStagingExtension);
}

void EncryptedGameSave::EnsureLoaded() {
  // The path doubles as the loaded flag. Reload sets it before reading, so a load that threw is
  // not repeated here, and an import sets it so that the file does not replace the imported
  // entries.
  if (!fullSavePath_) Reload();
}

GameSaveConverter& EncryptedGameSave::GetConverter(const SaveType& type) {
  // Reads and captures both choose by type through this list, and an earlier converter hides later
  // ones. Reordering it can therefore hand stored bytes to a converter other than the one that
  // wrote them.
  for (const auto& converter : converters_) {
    if (converter && converter->CanSerialize(type)) return *converter;
  }
  if (fallbackConverter_ && fallbackConverter_->CanSerialize(type)) return *fallbackConverter_;
  throw SerializationException("Type " + type.Name() + " not supported by GameSaveConverter");
}

bool EncryptedGameSave::ContainsKey(const std::string& key) {
  EnsureLoaded();
  return container_->entries().contains(key);
}

// The reference points into container_, so it must not be kept across a write, delete, load or
// import.
const GameSaveProto::SavedData& EncryptedGameSave::Entry(const std::string& key) {
  EnsureLoaded();
  const auto found = container_->entries().find(key);
  if (found == container_->entries().end()) {
    throw Platform::KeyNotFoundException("The given key '" + key + "' was not present in the save");
  }
  return found->second;
}

SaveValue EncryptedGameSave::Read(const std::string& key) {
  const GameSaveProto::SavedData& entry = Entry(key);
  const SaveType* stored = ResolveSaveType(entry.typeinfo());
  if (stored == nullptr)
    throw SerializationException("Type " + entry.typeinfo() + " not supported by GameSaveConverter");
  const std::string& data = entry.data();
  return GetConverter(*stored).Deserialize(entry.typeinfo(), std::vector<uint8_t>(data.begin(), data.end()));
}

SaveValue EncryptedGameSave::ReadAs(const std::string& key, const SaveType& requested) {
  const GameSaveProto::SavedData& entry = Entry(key);
  const SaveType* stored = ResolveSaveType(entry.typeinfo());
  // Checked before the converter runs, since decoding may already move state into a live object.
  if (stored == nullptr || !stored->IsAssignableTo(requested)) {
    throw Platform::InvalidCastException("The entry '" + key + "' holds '" + entry.typeinfo() +
                                         "', which cannot be read as '" + requested.Name() + "'");
  }
  const std::string& data = entry.data();
  SaveValue result =
      GetConverter(*stored).Deserialize(entry.typeinfo(), std::vector<uint8_t>(data.begin(), data.end()));
  // Types are compared by address, and a null result passes through for the caller to handle.
  if (result.IsNull() || result.Type() == &requested) return result;
  // The JSON fallback gives whole numbers back as int64_t: convert them into the written type.
  if (requested.IsConvertibleScalar() && result.Type()->IsConvertibleScalar()) {
    return SaveValue(requested, requested.ConvertFrom(*result.Type(), result.Value()));
  }
  // A converter may give a type derived from the requested one; Upcast turns the held value into
  // the requested type so that the result's type and content agree.
  if (result.Type()->IsAssignableTo(requested)) {
    return SaveValue(requested, result.Type()->Upcast(requested, result.Value()));
  }
  throw Platform::InvalidCastException("The converter of '" + entry.typeinfo() + "' gave '" +
                                       result.Type()->Name() + "', which cannot be read as '" +
                                       requested.Name() + "'");
}

void EncryptedGameSave::Write(const std::string& key, const SaveValue& value) {
  EnsureLoaded();
  if (value.IsNull()) {
    Delete(key);
    return;
  }
  // Converted before the old entry goes, so a failed conversion leaves the key as it was.
  Put(key, Capture(value));
}

CapturedValue EncryptedGameSave::Capture(const SaveValue& value) {
  if (value.IsNull()) throw Platform::ArgumentNullException("value");
  CapturedValue captured = GetConverter(*value.Type()).Capture(value);
  const std::string& typeName = captured.value.typeName;
  // A name that resolves to nothing would make the entry unreadable.
  if (ResolveSaveType(typeName) == nullptr) {
    throw SerializationException("Type " + typeName +
                                 " is not registered as a save type, so the entry could not be read back");
  }
  if (!IsUtf8(typeName))
    throw Platform::ArgumentException("The type name '" + typeName + "' is not UTF-8 text");
  return captured;
}

void EncryptedGameSave::Put(const std::string& key, CapturedValue captured) {
  EnsureLoaded();
  if (!IsUtf8(key)) throw Platform::ArgumentException("The save key is not UTF-8 text");
  // Finish runs before container_ is touched, so if it throws, the key keeps its old entry.
  SerializedValue serialized = std::move(captured).Finish();
  GameSaveProto::SavedData entry;
  entry.set_typeinfo(std::move(serialized.typeName));
  entry.set_data(serialized.bytes.data(), serialized.bytes.size());
  (*container_->mutable_entries())[key] = std::move(entry);
  carried_.entries.erase(key);  // what a newer version kept beside the old value is about that value
}

void EncryptedGameSave::Delete(const std::string& key) {
  EnsureLoaded();
  container_->mutable_entries()->erase(key);
  carried_.entries.erase(key);
}

void EncryptedGameSave::Reload() {
  // The first write's key is derived while the file is read.
  if (!nextKey_.valid()) PrepareNextKey();
  // Set before anything is read, because StagingPath builds on it and because later calls must see
  // that a load was attempted.
  fullSavePath_ = DefaultPath();
  const std::string path = *fullSavePath_;
  loadedFromStaging_ = false;
  // Decodes into locals and moves them over only on success, so a torn staging file leaves the
  // entries alone. It does not touch saveFileState_, which describes the file at the save's own
  // path even when the entries come from staging.
  auto loadStaging = [&](const std::string& why) {
    GameSaveProto::SaveContainer staged;
    SaveFormat::CarriedFields carried;
    if (ReadStaging(staged, carried)) {
      *container_ = std::move(staged);
      carried_ = std::move(carried);
      loadedFromStaging_ = true;
      lastLoadFound_ = Found::StagingCopy;
      Log::Warning("The save '" + path + "' " + why + "; loaded its complete staging copy");
      return true;
    }
    return false;
  };
  lastLoadFound_ = Found::NoFile;
  if (!fileSystem_->Exists(path)) {
    saveFileState_ = SaveFileState::NotRead;
    loadStaging("is missing");
    return;
  }
  try {
    const std::vector<uint8_t> bytes = fileSystem_->ReadAll(path, SaveFormat::kMaxContainerBytes);
    if (bytes.empty()) {
      // An empty file holds nothing to keep aside, so it is removed and the save then counts as
      // missing.
      fileSystem_->Remove(path);
      saveFileState_ = SaveFileState::NotRead;
      lastLoadFound_ = Found::EmptyFile;
      loadStaging("was empty");
      return;
    }
    SaveFormat::CarriedFields carried;
    GameSaveProto::SaveContainer loaded = SaveFormat::Decode(SaveFormat::Parse(bytes), baseKey_, &carried);
    *container_ = std::move(loaded);
    carried_ = std::move(carried);
    saveFileState_ = SaveFileState::Readable;
    lastLoadFound_ = Found::SaveFile;
  } catch (const std::exception& error) {
    // Recorded before the staging attempt, so even when the error is rethrown the next Commit
    // keeps the unreadable file aside. Decoding went into locals, so the entries in memory are
    // still the previous ones.
    saveFileState_ = SaveFileState::Unreadable;
    if (!loadStaging(std::string("could not be read (") + error.what() + ")")) throw;
  }
}

bool EncryptedGameSave::ReadStaging(GameSaveProto::SaveContainer& container,
                                    SaveFormat::CarriedFields& carried) const {
  const std::string staging = StagingPath();
  if (!fileSystem_->Exists(staging)) return false;
  try {
    container = ReadContainer(*fileSystem_, staging, baseKey_, &carried);
    return true;
  } catch (const std::exception&) {
    return false;  // torn by a crash during its write: the save itself is the truth
  }
}

// Decodes the whole file and discards the result. A failed read counts as not decoding too, which
// leads Commit to keep the file aside instead of replacing it.
bool EncryptedGameSave::SaveFileDecodes(const std::string& path) const {
  try {
    ReadContainer(*fileSystem_, path, baseKey_);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void EncryptedGameSave::KeepUnreadableSaveAside(const std::string& path) {
  const std::string aside = fileSystem_->KeepAside(path, "unreadable");
  Log::Warning("The unreadable save '" + path + "' was kept as '" + aside + "'");
}

// Called while the staging file is the copy the entries came from. With an unreadable save
// present, that save moves aside first, then the staging file takes its name, and the folder is
// flushed before Commit writes a new staging file. Clearing both states keeps Commit from setting
// the promoted file aside as unreadable.
void EncryptedGameSave::PromoteStaging(const std::string& path, const std::string& staging) {
  if (fileSystem_->Exists(path)) KeepUnreadableSaveAside(path);
  fileSystem_->Rename(staging, path);
  fileSystem_->SyncDirectory(FolderOf(path));
  saveFileState_ = SaveFileState::Readable;
  loadedFromStaging_ = false;
}

void EncryptedGameSave::Commit() {
  EnsureLoaded();
  // Encoded before the disk is touched, so a failure here leaves both files as they were.
  const std::vector<uint8_t> bytes = ExportBytes();
  const std::string path = *fullSavePath_;
  const std::string staging = StagingPath();
  // Rewriting the staging file in place would leave no complete copy for a moment.
  if (loadedFromStaging_ && fileSystem_->Exists(staging)) PromoteStaging(path, staging);
  if (fileSystem_->Exists(staging)) fileSystem_->Remove(staging);
  // The new content must be on disk before the rename below, or a crash could leave the save's
  // name on an incomplete file.
  fileSystem_->WriteDurably(staging, bytes);
  if (fileSystem_->Exists(path)) {
    // NotRead with a file present means that it appeared after the load, or that the entries were
    // imported without one. Decoding it now settles whether the rename may replace it or it is
    // moved aside first.
    if (saveFileState_ == SaveFileState::NotRead && !SaveFileDecodes(path))
      saveFileState_ = SaveFileState::Unreadable;
    if (saveFileState_ == SaveFileState::Unreadable) KeepUnreadableSaveAside(path);
  }
  fileSystem_->Rename(staging, path);
  fileSystem_->SyncDirectory(FolderOf(path));
  saveFileState_ = SaveFileState::Readable;
}

void EncryptedGameSave::PrepareNextKey() {
  // The salt and offset are drawn here, on the store's own thread; only the derivation moves.
  std::vector<uint8_t> salt = Cryptography::RandomBytes(SaveFormat::kSaltLength);
  std::uniform_int_distribution<int32_t> offsets(SaveFormat::kMinOffset, SaveFormat::kMaxOffset);
  const int32_t offset = offsets(offsetRandom_);
  try {
    // The task owns copies of the password and salt, so it shares no state with the store while
    // running.
    nextKey_ =
        std::async(std::launch::async, [password = baseKey_, salt = std::move(salt), offset]() mutable {
          return SaveFormat::PrepareKey(password, std::move(salt), offset);
        });
  } catch (const std::system_error&) {
    nextKey_ = {};  // no thread to spare: the next write derives its own key
  }
}

SaveFormat::PreparedKey EncryptedGameSave::TakeKey() {
  // get() empties the future, so a key cannot be taken twice. It also rethrows a failed
  // derivation, after which the next call derives a key here.
  if (nextKey_.valid()) return nextKey_.get();
  std::uniform_int_distribution<int32_t> offsets(SaveFormat::kMinOffset, SaveFormat::kMaxOffset);
  return SaveFormat::PrepareKey(baseKey_, Cryptography::RandomBytes(SaveFormat::kSaltLength),
                                offsets(offsetRandom_));
}

std::vector<uint8_t> EncryptedGameSave::ExportBytes() {
  // Takes the prepared key first and starts the next one afterwards; assigning over a future still
  // in progress would block until it finished.
  std::vector<uint8_t> bytes = SaveFormat::Encode(*container_, TakeKey(), carried_);
  PrepareNextKey();
  return bytes;
}

void EncryptedGameSave::ImportBytes(const std::vector<uint8_t>& bytes) {
  ImportEncryptedSave(SaveFormat::Parse(bytes));
}

void EncryptedGameSave::ImportEncryptedSave(const GameSaveProto::EncryptedSaveContainer& container) {
  SaveFormat::CarriedFields carried;
  *container_ = SaveFormat::Decode(container, baseKey_, &carried);
  carried_ = std::move(carried);
  if (!fullSavePath_) fullSavePath_ = DefaultPath();
}

}  // namespace Velmora::GameSave
