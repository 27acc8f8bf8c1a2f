#pragma once
// The file-backed store: all entries in memory, persisted as one encrypted file
// "<BASE_PATH>/<name>.savegame".
//
// A commit writes and flushes the staging file "<save>.temp", renames it over the save and flushes
// the folder, so a crash at any point leaves the old save or the new one. A load whose save is
// missing or unreadable falls back to a complete staging file, which the next commit makes the
// save before it writes a new staging file; a save that could not be read is renamed aside
// ("<save>.unreadable-<time>") before a commit replaces it.
#include <future>
#include <memory>
#include <optional>
#include <random>

#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Store/SaveFileSystem.h"
#include "GameSave/Store/SaveFormat.h"
#include "GameSave/Store/SaveSettings.h"

namespace Velmora::GameSaveProto {
class SavedData;
}

namespace Velmora::GameSave {

class EncryptedGameSave : public GameSaveRef {
 public:
  EncryptedGameSave(std::string saveName, const SaveSettings& settings,
                    std::shared_ptr<DefaultSaveConverter> fallbackConverter,
                    std::shared_ptr<SaveFileSystem> fileSystem = LocalSaveFileSystem());
  ~EncryptedGameSave() override;

  using GameSaveRef::Read;
  using GameSaveRef::Write;

  std::vector<std::shared_ptr<GameSaveConverter>>& converters() override { return converters_; }
  bool ContainsKey(const std::string& key) override;
  SaveValue Read(const std::string& key) override;
  SaveValue ReadAs(const std::string& key, const SaveType& requested) override;
  // ArgumentException for a key that is not UTF-8 text (the file could not be read back).
  void Write(const std::string& key, const SaveValue& value) override;
  CapturedValue Capture(const SaveValue& value) override;
  void Put(const std::string& key, CapturedValue captured) override;
  void Delete(const std::string& key) override;
  void Commit() override;
  // Replaces the entries with the file's when it has any; on an error the entries stay as they were.
  void Reload() override;
  std::vector<uint8_t> ExportBytes() override;
  void ImportBytes(const std::vector<uint8_t>& bytes) override;
  void ImportEncryptedSave(const GameSaveProto::EncryptedSaveContainer& container);

  // The first of converters() that takes the type, else the fallback; SerializationException otherwise.
  GameSaveConverter& GetConverter(const SaveType& type);

  // What the last load found at the save's path (a load that throws found an unreadable file).
  enum class Found { NoFile, EmptyFile, SaveFile, StagingCopy };
  Found LastLoadFound() const { return lastLoadFound_; }
  SaveFileSystem& FileSystem() const { return *fileSystem_; }

  const std::string& SaveName() const { return saveName_; }
  const std::optional<std::string>& FullSavePath() const { return fullSavePath_; }
  std::string StagingPath() const;

 private:
  // The entry under the key, loading the file first; KeyNotFoundException when there is none.
  const GameSaveProto::SavedData& Entry(const std::string& key);
  // What the last look at the save file found; decides whether a commit keeps it aside first.
  enum class SaveFileState { NotRead, Readable, Unreadable };

  void EnsureLoaded();
  std::string DefaultPath() const;
  // The staging file's entries, when it holds a complete container.
  bool ReadStaging(GameSaveProto::SaveContainer& container, SaveFormat::CarriedFields& carried) const;
  bool SaveFileDecodes(const std::string& path) const;
  void KeepUnreadableSaveAside(const std::string& path);
  // Makes a staging file the entries were loaded from the save, before a commit rewrites it.
  void PromoteStaging(const std::string& path, const std::string& staging);
  // The key of the next write: derived ahead of time on a thread of its own (after each write,
  // and at load), so a write rarely waits for it. Each is used once: every file gets a fresh salt.
  void PrepareNextKey();
  SaveFormat::PreparedKey TakeKey();

  std::string basePath_;
  std::string baseKey_;
  std::string saveName_;
  std::optional<std::string> fullSavePath_;
  std::unique_ptr<GameSaveProto::SaveContainer> container_;
  SaveFormat::CarriedFields carried_;
  std::shared_ptr<DefaultSaveConverter> fallbackConverter_;
  std::vector<std::shared_ptr<GameSaveConverter>> converters_;
  std::shared_ptr<SaveFileSystem> fileSystem_;
  SaveFileState saveFileState_ = SaveFileState::NotRead;
  // The last load took the staging file, then the only complete copy on disk.
  bool loadedFromStaging_ = false;
  Found lastLoadFound_ = Found::NoFile;
  std::mt19937 offsetRandom_;
  std::future<SaveFormat::PreparedKey> nextKey_;
};

}  // namespace Velmora::GameSave
