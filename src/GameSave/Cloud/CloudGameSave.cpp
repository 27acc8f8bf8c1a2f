/*
 * Reconciles one local save store with the cloud save of the same name and reports the outcome
 * through callbacks. TransferCloudSave wraps SyncWithCloud, which signs in if needed, fetches the
 * list and hands it to OnCloudSaveFetched; that uploads, imports, or passes on a conflict context
 * whose two overwrite methods carry out the choice. Three bookkeeping keys in the store steer
 * automatic mode: the linked flag, the save ID and the time of the last cloud copy. Pending
 * callbacks hold this object or its store by address, so it must outlive them.
 */
#include "GameSave/Cloud/CloudGameSave.h"

#include <random>

#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "Platform/Core/Log.h"

namespace Velmora::GameSave {

using Velmora::Platform::Log;
using Errors = CloudSaveManager::CloudSaveErrors;
using Info = CloudSaveManager::CloudSaveInfo;

namespace {

constexpr const char* kLoadFailed = "Failed to load remote save.";

// Builds a random 36-character UUID in the 8-4-4-4-12 layout: 32 hex digits, with a hyphen put in
// before digits 8, 12, 16 and 20, counted from zero.
std::string NewGuid() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
    int value = digit(device);
    if (i == 12) value = 4;                // version 4
    // The digit's top two bits become 10, so it is 8, 9, a or b: a drawn 13 gives 13 & 3 = 1, then
    // 8 | 1 = 9.
    if (i == 16) value = 8 | (value & 3);  // variant
    text += "0123456789abcdef"[value];
  }
  return text;
}

// A missing ID gives an empty optional, so two stores without an ID compare equal, while one with
// and one without differ.
std::optional<std::string> SaveId(GameSaveRef& store) {
  if (!store.ContainsKey(CloudGameSave::CLOUD_SAVE_ID)) return std::nullopt;
  return store.Read<std::string>(CloudGameSave::CLOUD_SAVE_ID);
}

}  // namespace

CloudGameSave::CloudGameSave(std::shared_ptr<GameSaveRef> store, std::string saveName,
                             std::shared_ptr<CloudSaveManager> cloudSaveManager,
                             std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory)
    : store_(std::move(store)),
      saveName_(std::move(saveName)),
      cloudSaveManager_(std::move(cloudSaveManager)),
      gameSaveRefFactory_(std::move(gameSaveRefFactory)) {}

// With retries = 2 a sync that keeps failing runs three times, each attempt started from the
// failure callback of the one before, and then callback gets false. callback may be empty.
void CloudGameSave::TransferCloudSave(CloudSyncDirection direction, bool onConflictPush,
                                      TransferCallback callback, int retries) {
  SyncWithCloud(direction, [this, direction, onConflictPush, callback, retries](
                               std::shared_ptr<CloudSaveConflictContext> context, Errors error,
                               std::optional<std::string> message) {
    if (error != Errors::NONE) {
      Log::Error(std::string("[CloudSave] Sync Error: ") + CloudSaveManager::ToString(error) + " - " +
                 message.value_or(""));
      Log::Error("[CloudSave] Retrying...");
      if (error != Errors::AUTHENTICATION_FAILED && retries >= 1) {
        TransferCloudSave(direction, onConflictPush, callback, retries - 1);
      } else if (callback) {
        callback(false);
      }
      return;
    }
    // A conflict arrives with error NONE and a context, so it uses up no retry. onConflictPush
    // settles it without asking: true keeps the local copy, false takes the cloud copy.
    if (context) {
      if (onConflictPush) {
        context->OverwriteRemote([callback](bool written) {
          Log::Information(written ? "[CloudSave] Cloud save overwritten."
                                   : "[CloudSave] Cloud save overwrite failed.");
          if (callback) callback(written);
        });
      } else {
        context->OverwriteLocal([callback](GameSaveRef* local) {
          Log::Information(local ? "[CloudSave] Local save overwritten."
                                 : "[CloudSave] Failed to overwrite local save");
          if (callback) callback(local != nullptr);
        });
      }
      return;
    }
    Log::Information("[CloudSave] Sync complete.");
    if (callback) callback(true);
  });
}

// linkCallback must hold a function, since it is called unchecked. It gets an error and a message
// on failure, NONE with a context on a conflict, and NONE with a null context once the copies are
// settled.
void CloudGameSave::SyncWithCloud(CloudSyncDirection direction, LinkCallback linkCallback) {
  auto fetched = [this, direction, linkCallback](std::optional<std::vector<Info>> saves, Errors error,
                                                 std::optional<std::string> message) {
    if (saves) {
      OnCloudSaveFetched(direction, *saves, linkCallback);
    } else {
      linkCallback(nullptr, error, message);
    }
  };
  if (cloudSaveManager_->IsReady()) return cloudSaveManager_->FetchSaves(fetched);
  cloudSaveManager_->Init([this, fetched, linkCallback](Errors error, std::optional<std::string> message) {
    if (error == Errors::NONE) {
      cloudSaveManager_->FetchSaves(fetched);
    } else {
      linkCallback(nullptr, error, message);
    }
  });
}

// Must run before the store is exported, so that the uploaded copy carries the flag and the ID. An
// existing ID is kept, because other stores sharing this save are matched by it. Nothing is
// committed here; that follows a successful write.
void CloudGameSave::Link() {
  store_->Write(LINKED_TO_CLOUD, true);
  if (!store_->ContainsKey(CLOUD_SAVE_ID)) store_->Write(CLOUD_SAVE_ID, NewGuid());
}

// line is held as a bare pointer until the write finishes, so pass a string literal or other text
// that lives that long; null logs nothing extra.
void CloudGameSave::Upload(const std::string& name, const LinkCallback& linkCallback, const char* line) {
  cloudSaveManager_->WriteSave(
      name, store_->ExportBytes(), [this, linkCallback, line](std::optional<Info> written) {
        if (!written) {
          // No error value names a failed upload; it is retried like a failed load.
          linkCallback(nullptr, Errors::LOAD_FAILED, std::string("Failed to write remote save."));
          return;
        }
        if (line) Log::Information(line);
        Log::Information("[CloudSave] Wrote to cloud - " + written->name + " on " + written->deviceName);
        // This time is known only after the write, so the bytes just uploaded still hold the
        // earlier value. Code that imports a cloud copy therefore sets the time itself after the
        // import.
        store_->Write(CLOUD_SAVE_TIME, written->modificationDate);
        store_->Commit();
        linkCallback(nullptr, Errors::NONE, std::nullopt);
      });
}

// Passes both copies on without changing either. The context refers to this object by reference
// and must not be kept beyond its lifetime.
void CloudGameSave::Conflict(std::shared_ptr<GameSaveRef> remote, const Info& info,
                             const LinkCallback& linkCallback) {
  linkCallback(std::make_shared<CloudSaveConflictContext>(cloudSaveManager_, *this, std::move(remote), info),
               Errors::NONE, std::nullopt);
}

void CloudGameSave::OnCloudSaveFetched(CloudSyncDirection direction, const std::vector<Info>& saves,
                                       LinkCallback linkCallback) {
  Log::Information("[CloudSave] OnCloudSaveFetched");
  std::optional<Info> match;
  for (const auto& save : saves) {
    if (save.name == saveName_) {
      match = save;
      break;
    }
  }
  switch (direction) {
    case CloudSyncDirection::FORCE_PULL:
      if (!match) {
        Log::Information("[CloudSave] Force pull failed - no save");
        linkCallback(nullptr, Errors::LOAD_FAILED, std::string(kLoadFailed));
        return;
      }
      // A forced pull compares neither IDs nor times. The callback takes its own copy of the info,
      // because match is gone once this function returns.
      cloudSaveManager_->LoadSave(
          *match, [this, info = *match, linkCallback](std::optional<std::vector<uint8_t>> bytes) {
            if (!bytes) return linkCallback(nullptr, Errors::LOAD_FAILED, std::string(kLoadFailed));
            Log::Information("[CloudSave] Force Pull");
            store_->ImportBytes(*bytes);
            store_->Write(CLOUD_SAVE_TIME, info.modificationDate);
            store_->Commit();
            linkCallback(nullptr, Errors::NONE, std::nullopt);
          });
      return;
    case CloudSyncDirection::FORCE_PUSH:
      Link();
      Log::Information("[CloudSave] Force Push");
      Upload(saveName_, linkCallback, nullptr);
      return;
    case CloudSyncDirection::AUTO:
      break;
  }
  // Only AUTO may reach the resolution below; a value outside the enumerators must not be treated
  // as automatic.
  if (direction != CloudSyncDirection::AUTO) return;
  // With no cloud copy of this name there is nothing to compare or overwrite, so the local store
  // becomes the first upload.
  if (!match) {
    Log::Information("[CloudSave] No cloud save.");
    Link();
    Upload(saveName_, linkCallback, nullptr);
    return;
  }
  Log::Information("[CloudSave] Existing Cloud Save");
  const bool linked = store_->ContainsKey(LINKED_TO_CLOUD) && store_->Read<bool>(LINKED_TO_CLOUD);
  // The copy is downloaded before any decision because its save ID is inside the bytes. It is
  // imported into a ref of its own, so the local store stays as it is until a side is chosen.
  cloudSaveManager_->LoadSave(
      *match, [this, info = *match, linked, linkCallback](std::optional<std::vector<uint8_t>> bytes) {
        if (!bytes) return linkCallback(nullptr, Errors::LOAD_FAILED, std::string(kLoadFailed));
        auto remote = gameSaveRefFactory_->Create(saveName_);
        remote->ImportBytes(*bytes);
        // A save never uploaded from here cannot be compared: the player decides.
        if (!linked) {
          Log::Information("CloudSave] New save - require human intervention.");
          return Conflict(remote, info, linkCallback);
        }
        if (SaveId(*remote) != SaveId(*store_)) {
          Log::Information("[CloudSave] SaveID mismatch - require human intervention.");
          return Conflict(remote, info, linkCallback);
        }
        // The same ID and date mean the cloud copy has not been written since this store last
        // recorded it, so the local data may replace it. If the store holds 1000.5 and the cloud
        // reports 1060.0, another write came between and the choice is left open. A store with no
        // recorded time also ends in a conflict.
        if (store_->ContainsKey(CLOUD_SAVE_TIME) &&
            store_->Read<double>(CLOUD_SAVE_TIME) == info.modificationDate) {
          Log::Information("[CloudSave] Remote save unchanged. Writing remote save.");
          Upload(saveName_, linkCallback, "[CloudSave] Autoresolution: Overwrite Remote");
          return;
        }
        Log::Information("[CloudSave] Timestamp mismatch - require human intervention.");
        Conflict(remote, info, linkCallback);
      });
}

// The recorded time stays, but with the flag false the next automatic sync that loads a cloud save
// reports a conflict before it looks at the time. A later Link creates a fresh ID.
void CloudGameSave::UnlinkFromCloud() {
  store_->Write(LINKED_TO_CLOUD, false);
  store_->Delete(CLOUD_SAVE_ID);
  store_->Commit();
}

CloudGameSave::CloudSaveConflictContext::CloudSaveConflictContext(
    std::shared_ptr<CloudSaveManager> cloudSaveManager, CloudGameSave& localSave,
    std::shared_ptr<GameSaveRef> remoteSave, Info remoteSaveInfo,
    std::function<void(GameSaveRef*)> overwriteCallback)
    : LocalSave(localSave),
      RemoteSave(std::move(remoteSave)),
      RemoteSaveInfo(std::move(remoteSaveInfo)),
      overwriteCallback_(std::move(overwriteCallback)),
      cloudSaveManager_(std::move(cloudSaveManager)) {}

// The import brings in the cloud copy's bookkeeping as well, and the time is then set to the
// listed date. The next automatic sync thus finds ID and time in agreement if the cloud copy has
// not changed. The context's own callback runs before the argument's.
void CloudGameSave::CloudSaveConflictContext::OverwriteLocal(
    const std::function<void(GameSaveRef*)>& callback) {
  Log::Information("[CloudSave] Overwiting local save.");
  GameSaveRef& local = LocalSave.Store();
  local.ImportBytes(RemoteSave->ExportBytes());
  local.Write(CLOUD_SAVE_TIME, RemoteSaveInfo.modificationDate);
  local.Commit();
  if (overwriteCallback_) overwriteCallback_(&local);
  if (callback) callback(&local);
}

void CloudGameSave::CloudSaveConflictContext::OverwriteRemote(const std::function<void(bool)>& callback) {
  LocalSave.Link();
  GameSaveRef& local = LocalSave.Store();
  // The lambda captures the store and the callback, not this context, which may be gone when the
  // write ends: TransferCloudSave keeps no pointer to it after starting the overwrite.
  cloudSaveManager_->WriteSave(
      RemoteSaveInfo.name, local.ExportBytes(), [&local, callback](std::optional<Info> written) {
        if (!written) {
          if (callback) callback(false);
          return;
        }
        Log::Information("[CloudSave] Wrote to cloud - " + written->name + " on " + written->deviceName);
        local.Write(CLOUD_SAVE_TIME, written->modificationDate);
        local.Commit();
        if (callback) callback(true);
      });
}

}  // namespace Velmora::GameSave
