/*
 * Wraps the saved-games client in callbacks and keeps a map of save metadata by file name. Init
 * signs in and sets the ready flag that loading and writing check; FetchSaves fills the map, which
 * LoadSave needs and WriteSave uses when it can. Reading and committing both work on opened
 * metadata, so an entry that is not open is opened first and put back into the map. The client's
 * callbacks capture this object, which must live until they have run.
 */
#include "GameSave/Cloud/CloudSaveManager.h"

#include <ctime>

#include "Platform/Core/Log.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::GameSave {

using Velmora::Platform::Log;
using Velmora::Platform::SavedGameMetadata;
using Velmora::Platform::SavedGameStatusSuccess;

namespace {

// "Saved at " with the local short date and time.
std::string SavedAtDescription() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct, so no static buffer is shared with other threads. In
  // the C locale the result looks like "Saved at 03/09/24 14:05".
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%x %H:%M", &local);
  return std::string("Saved at ") + text;
}

}  // namespace

const char* CloudSaveManager::ToString(CloudSaveErrors error) {
  switch (error) {
    case CloudSaveErrors::NONE:
      return "NONE";
    case CloudSaveErrors::NOT_ON_DEVICE:
      return "NOT_ON_DEVICE";
    case CloudSaveErrors::AUTHENTICATION_FAILED:
      return "AUTHENTICATION_FAILED";
    case CloudSaveErrors::FETCH_FAILED:
      return "FETCH_FAILED";
    case CloudSaveErrors::LOAD_FAILED:
      return "LOAD_FAILED";
    case CloudSaveErrors::CONFLICT_RESOLUTION_FAILED:
      return "CONFLICT_RESOLUTION_FAILED";
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
  // warn when a new enumerator has no name here.
  return "UNKNOWN";
}

CloudSaveManager::CloudSaveManager(std::shared_ptr<Platform::ISavedGamesClient> client)
    : client_(std::move(client)) {}

// Listed and freshly written saves both get their date from this calculation, which lets
// CloudGameSave compare the two for exact equality. Fractions are kept: 1500 ms after the epoch
// becomes 1.5.
CloudSaveManager::CloudSaveInfo CloudSaveManager::InfoOf(const SavedGameMetadata& metadata) {
  const double seconds =
      (metadata.lastModifiedTimestamp - Platform::DateTime::UnixEpoch()).TotalMilliseconds() / 1000.0;
  return CloudSaveInfo{"", metadata.description, metadata.filename, seconds};
}

void CloudSaveManager::Init(ReadyCallback readyCallback) {
  Log::Information("[CloudSave] Init");
  client_->Authenticate([this, readyCallback](int status) {
    if (status == SavedGameStatusSuccess) {
      Log::Information("[CloudSave] GooglePlay LocalUser Authenticated");
      // The flag is set before the callback runs, because the callback may go straight on to calls
      // that require it, as SyncWithCloud does.
      isReady_ = true;
      if (readyCallback) readyCallback(CloudSaveErrors::NONE, std::nullopt);
    } else {
      hasError_ = true;
      if (readyCallback)
        readyCallback(CloudSaveErrors::AUTHENTICATION_FAILED,
                      std::string("GooglePlayGames authentication failed."));
    }
  });
}

bool CloudSaveManager::IsLoggedIn() const { return client_->IsAuthenticated(); }

void CloudSaveManager::SignOut() {
  if (client_->IsAuthenticated()) client_->SignOut();
}

// Results are merged into the map, where newer metadata replaces an entry of the same name. The
// list handed on is built from the map and so comes in file name order.
void CloudSaveManager::FetchSaves(FetchCallback fetchCallback) {
  client_->FetchAllSavedGames([this, fetchCallback](int status, std::vector<SavedGameMetadata> saves) {
    if (status != SavedGameStatusSuccess) {
      if (fetchCallback)
        fetchCallback(std::nullopt, CloudSaveErrors::FETCH_FAILED, "FetchAllSavedGames failed.");
      return;
    }
    Log::Information("[CloudSave] OnFetchGameSaveAndroid");
    // The subscript copies the name into the map before the move assignment empties save, so the
    // key stays intact.
    for (auto& save : saves) androidReadySaves_[save.filename] = std::move(save);
    Log::Information("[CloudSave] Fetch complete");
    std::vector<CloudSaveInfo> infos;
    for (const auto& [name, metadata] : androidReadySaves_) infos.push_back(InfoOf(metadata));
    if (fetchCallback) fetchCallback(std::move(infos), CloudSaveErrors::NONE, std::nullopt);
  });
}

// Runs in up to two asynchronous steps, open and then read; a failure in either gives the callback
// an empty optional. loadCallback must hold a function.
void CloudSaveManager::LoadSave(const CloudSaveInfo& save, LoadCallback loadCallback) {
  Log::Information("[CloudSave] Loading " + save.name);
  if (!isReady_) {
    Log::Information("[CloudSave] CloudSaveManager not ready.");
    return;
  }
  const auto cached = androidReadySaves_.find(save.name);
  if (cached == androidReadySaves_.end()) {
    Log::Error("[CloudSave] Please call FetchSaves() first.");
    loadCallback(std::nullopt);
    return;
  }
  Log::Information("[CloudSave] LoadSave");
  // Shared by the entry that is already open and the one opened below, so both report their result
  // in the same way.
  auto read = [this, loadCallback](const SavedGameMetadata& opened) {
    client_->ReadBinaryData(opened, [loadCallback](int status, std::vector<uint8_t> data) {
      if (status == SavedGameStatusSuccess) {
        loadCallback(std::move(data));
      } else {
        loadCallback(std::nullopt);
      }
    });
  };
  if (cached->second.isOpen) return read(cached->second);
  client_->OpenWithAutomaticConflictResolution(
      save.name, [this, read, loadCallback](int status, SavedGameMetadata opened) {
        if (status != SavedGameStatusSuccess) return loadCallback(std::nullopt);
        // Keeping the opened metadata lets a later load or write find isOpen set and skip the open
        // step.
        androidReadySaves_[opened.filename] = opened;
        read(opened);
      });
}

// Needs metadata that is already open; both callers in WriteSave see to that.
void CloudSaveManager::Commit(const SavedGameMetadata& opened, const std::vector<uint8_t>& data,
                              const WriteCallback& writeCallback) {
  client_->CommitUpdate(opened, SavedAtDescription(), data,
                        [this, writeCallback](int status, SavedGameMetadata saved) {
                          if (status != SavedGameStatusSuccess) return writeCallback(std::nullopt);
                          // The returned metadata replaces the entry used for the commit, so later
                          // calls judge the open state and date by what the service last reported.
                          androidReadySaves_[saved.filename] = saved;
                          writeCallback(InfoOf(saved));
                        });
}

// Unlike LoadSave, this accepts a name that is not in the map and goes on to open it, which is how
// a first upload works.
void CloudSaveManager::WriteSave(const std::string& fileName, const std::vector<uint8_t>& data,
                                 WriteCallback writeCallback) {
  Log::Information("[CloudSave] WriteSave " + fileName);
  if (!isReady_) {
    Log::Information("[CloudSave] CloudSaveManager not ready.");
    return;
  }
  const auto cached = androidReadySaves_.find(fileName);
  if (cached != androidReadySaves_.end() && cached->second.isOpen)
    return Commit(cached->second, data, writeCallback);
  client_->OpenWithAutomaticConflictResolution(
      fileName, [this, data, writeCallback](int status, SavedGameMetadata opened) {
        if (status != SavedGameStatusSuccess) return writeCallback(std::nullopt);
        androidReadySaves_[opened.filename] = opened;
        Commit(opened, data, writeCallback);
      });
}

// Stores the characters as they are, including embedded zeros, and adds no terminator.
void CloudSaveManager::WriteSave(const std::string& fileName, const std::string& text,
                                 WriteCallback writeCallback) {
  WriteSave(fileName, std::vector<uint8_t>(text.begin(), text.end()), std::move(writeCallback));
}

}  // namespace Velmora::GameSave
