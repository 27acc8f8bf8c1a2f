#pragma once
// Mirrors a local store to the cloud saved game of the same name. The cloud copy holds exactly the
// store's exported (encrypted) bytes; the bookkeeping keys "LinkedToCloud", "CloudSaveID" and
// "CloudSaveTime" live in the store itself, so they travel with every upload.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameSave/Cloud/CloudSaveManager.h"

namespace Velmora::GameSave {

class GameSaveRef;
class GameSaveRefFactory;

class CloudGameSave {
 public:
  static constexpr const char* CLOUD_SAVE_TIME = "CloudSaveTime";
  static constexpr const char* LINKED_TO_CLOUD = "LinkedToCloud";
  static constexpr const char* CLOUD_SAVE_ID = "CloudSaveID";

  enum class CloudSyncDirection { AUTO = 0, FORCE_PUSH = 1, FORCE_PULL = 2 };

  // Local and remote copies that disagree; the player chooses which one wins.
  class CloudSaveConflictContext {
   public:
    CloudSaveConflictContext(std::shared_ptr<CloudSaveManager> cloudSaveManager, CloudGameSave& localSave,
                             std::shared_ptr<GameSaveRef> remoteSave,
                             CloudSaveManager::CloudSaveInfo remoteSaveInfo,
                             std::function<void(GameSaveRef*)> overwriteCallback = {});
    void OverwriteLocal(const std::function<void(GameSaveRef*)>& callback);
    void OverwriteRemote(const std::function<void(bool)>& callback);

    CloudGameSave& LocalSave;
    std::shared_ptr<GameSaveRef> RemoteSave;
    CloudSaveManager::CloudSaveInfo RemoteSaveInfo;

   private:
    std::function<void(GameSaveRef*)> overwriteCallback_;
    std::shared_ptr<CloudSaveManager> cloudSaveManager_;
  };

  using LinkCallback = std::function<void(std::shared_ptr<CloudSaveConflictContext>,
                                          CloudSaveManager::CloudSaveErrors, std::optional<std::string>)>;
  using TransferCallback = std::function<void(bool)>;

  CloudGameSave(std::shared_ptr<GameSaveRef> store, std::string saveName,
                std::shared_ptr<CloudSaveManager> cloudSaveManager,
                std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory);

  // Retries a failed sync `retries` more times at once, except after a failed sign-in.
  void TransferCloudSave(CloudSyncDirection direction, bool onConflictPush, TransferCallback callback,
                         int retries);
  void SyncWithCloud(CloudSyncDirection direction, LinkCallback linkCallback);
  void OnCloudSaveFetched(CloudSyncDirection direction,
                          const std::vector<CloudSaveManager::CloudSaveInfo>& saves,
                          LinkCallback linkCallback);
  void UnlinkFromCloud();

  GameSaveRef& Store() { return *store_; }
  const std::string& SaveName() const { return saveName_; }

 private:
  void Link();
  // Uploads the exported store; on success records the cloud copy's time and commits.
  void Upload(const std::string& name, const LinkCallback& linkCallback, const char* line);
  void Conflict(std::shared_ptr<GameSaveRef> remote, const CloudSaveManager::CloudSaveInfo& info,
                const LinkCallback& linkCallback);

  std::shared_ptr<GameSaveRef> store_;
  std::string saveName_;
  std::shared_ptr<CloudSaveManager> cloudSaveManager_;
  std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory_;
};

}  // namespace Velmora::GameSave
