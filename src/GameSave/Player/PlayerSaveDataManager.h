#pragma once
// The game's save service: opens the player's store at start and restores the saved game or starts
// a new player, keeps the player's own records, and writes the whole save on request, one write at
// a time. A write captures every record on the main thread (the controllers' MessagePack, read at
// one moment) and leaves their compression, the store, encryption and the file to a worker; at
// pause and at quit it writes at once, synchronously.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameSave/Player/PlayerData.h"
#include "GameSave/Store/GameSaveRef.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {
class GameLoop;
class IUtcClock;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class Atlas;
class AtlasGraphNode;
class DailyRewardManager;
class DataManager;
class Map;
class NodeFactory;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {

class CloudGameSave;
class CloudSaveManager;
class GameSaveConverter;
class GameSaveRef;
class GameSaveRefFactory;
class SaveType;

class PlayerSaveDataManager : public Platform::IInitializable, public Platform::IDisposable {
 public:
  // The live controllers whose state is saved beside the record; any may be null (not saved). One
  // that no converter of the list takes is not saved either, and said so in the log. The daily
  // reward calendar's record is kept under its own key beside them.
  struct Controllers : SavedControllerSet {
    std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager = nullptr;
  };

  // `loop` may be null (no writes at pause and quit), and so may the cloud (no transfers); the
  // clock is the throttle's.
  PlayerSaveDataManager(Controllers controllers, std::shared_ptr<Mintwell::DataManager> dataManager,
                        std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory,
                        std::vector<std::shared_ptr<GameSaveConverter>> gameSaveConverters,
                        std::shared_ptr<Platform::IUtcClock> clock,
                        std::shared_ptr<Platform::GameLoop> loop = nullptr,
                        std::shared_ptr<CloudSaveManager> cloudSaveManager = nullptr);
  ~PlayerSaveDataManager() override;

  // Subscribes the writes at pause and at quit.
  void Initialize() override;
  void Dispose() override;

  // --- Loading and writing ---
  // True when a save was restored. A save that cannot be read, or lacks the player's ids, is kept
  // aside under its own name, its staging copy is tried, and only then a new player starts, over
  // the controllers as they were before the read began. When the new player's save cannot be
  // written, the game plays on without saving (SavingAvailable() says so).
  bool LoadPlayerSave();
  // False once the new player's first save could not be written, until a later write succeeds;
  // the failures between are not logged again.
  bool SavingAvailable() const { return savingAvailable_; }
  // Requests a write; ends when it is done or dropped (another request already waits, and writes
  // the state of its own moment). False when the write failed (logged); the next request retries.
  Platform::Task<bool> WritePlayerSaveAsync(bool ignoreSaveInterval);
  // The write itself, synchronous, on the calling thread; throws what the write throws.
  void WritePlayerSave();
  // Whether the latest write (requested, at pause or at quit) reached the file. The writes at
  // pause and quit have no caller to throw to, so the game asks here after quitting.
  bool LastWriteSucceeded() const { return lastWriteSucceeded_; }
  // Cloud transfers of the store, 3 retries each. A pull that succeeds reloads the records and the
  // live controllers from the pulled save, so the next write keeps the pulled progress.
  void PullCloudSave();
  void PushCloudSave();

  // --- Records ---
  const std::shared_ptr<PlayerData>& PlayerSaveData() const { return playerSaveData_; }
  void SetPlayerSaveData(std::shared_ptr<PlayerData> value) { playerSaveData_ = std::move(value); }
  const std::optional<PlayerStageData>& CurrentStageData() const { return currentStageData_; }
  void SetCurrentStageData(std::optional<PlayerStageData> value) { currentStageData_ = std::move(value); }
  bool NewPlayerSave() const { return newPlayerSave_; }
  void SetNewPlayerSave(bool value) { newPlayerSave_ = value; }
  const std::shared_ptr<GameSaveRef>& GameSave() const { return gameSaveRef_; }

  std::string CurrentMapId() const;
  std::string CurrentStageId() const;
  void SetCurrentStage(const std::string& mapId, const std::string& stageId);

  bool IsStageUnlocked(const std::string& stageId) const;
  void AddStageUnlockRecord(const std::string& stageId);
  // KeyNotFoundException for a map the design data does not hold.
  bool IsMapUnlocked(const std::string& mapId) const;
  void AddMapUnlockRecord(const std::string& mapId);
  // Pays the previous map's currency and unlocks the node's map; refusals are error lines only.
  void UnlockMap(const Mintwell::AtlasGraphNode& atlasNode);
  bool IsAllStagesUnlockedOnMap(const std::string& mapId) const;
  bool CheckMapStageUnlockCompletion(const Mintwell::Map& map) const;
  bool CanUnlockStage(const std::string& mapId, const std::string& stageId) const;
  bool CheckAtlasUnlockCompletion(const Mintwell::Atlas& atlas) const;
  bool CheckNormalAtlasUnlockCompletion() const;

  void ReportCompleteTutorial(const std::string& tutorialId);
  bool isTutorialCompleted(const std::string& tutorialId) const;  // NOLINT(readability-identifier-naming)

  int32_t GetManagerHireCount(const std::string& stageId, const std::string& nodeType) const;
  void AddManagerHireCount(const std::string& stageId, const std::string& nodeType);
  void ClearManagerHireCount(const std::string& stageId);

  void UpdatePlayerData(const Mintwell::NodeFactory& nodeFactory);
  // The built floors of the current stage as UpdatePlayerData last counted them; 0 before that.
  int32_t CurrentStageFloorsUnlocked() const;

  static constexpr int64_t MinimumSaveIntervalMs = 5000;

 private:
  std::shared_ptr<GameSaveRef> OpenStore(const std::string& saveName) const;
  // Every key of the save, captured now from the live controllers; the store is not changed yet.
  StagedWrites CaptureRecords();
  // After a write: whether it reached the file, and what the log hears of a failure.
  void WriteEnded(const std::string& when, const std::string& failure);
  // Reads the record and the calendar from the store into the live controllers, then runs their
  // after-restore steps. False without the ids; a failure puts the controllers back as they were
  // and rethrows.
  bool RestoreRecords(PlayerData& record);
  // Whether a converter of the list writes values of the type.
  bool Takes(const SaveType& type) const;
  struct Snapshot;
  Snapshot TakeSnapshot() const;
  void PutBack(const Snapshot& snapshot);
  // The controllers' own steps after a save was read into them.
  void AfterRestore();
  void NewPlayerSaveData();
  const Mintwell::Atlas& NormalAtlas() const;
  const Mintwell::Map& MapOf(const std::string& mapId) const;
  // The synchronous write at pause and quit; failures are logged.
  void WriteNow(const char* when);
  Platform::Task<bool> WriteLocked(bool ignoreSaveInterval);
  void Transfer(bool pull);
  void ReloadFromStore();

  Controllers controllers_;
  SavedControllerSet saved_;  // the controllers a converter of the list takes
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory_;
  std::vector<std::shared_ptr<GameSaveConverter>> gameSaveConverters_;
  std::shared_ptr<Platform::IUtcClock> clock_;
  std::shared_ptr<Platform::GameLoop> loop_;
  std::shared_ptr<CloudSaveManager> cloudSaveManager_;
  std::shared_ptr<CloudGameSave> cloudSave_;  // over the store, made with it

  std::shared_ptr<GameSaveRef> gameSaveRef_;
  std::shared_ptr<PlayerData> playerSaveData_;
  std::optional<PlayerStageData> currentStageData_;
  bool newPlayerSave_ = false;
  Platform::AsyncLock semaphore_;
  bool queuedSaveRequest_ = false;
  Platform::DateTime lastSaveTime_;
  bool lastWriteSucceeded_ = true;
  bool savingAvailable_ = true;
  // What a write still under way reaches once the manager may have ended: the mutex held by
  // whoever touches the store (the worker's commit and the writes at once), and whether the
  // manager still lives. The manager's end waits for a commit under way and stops later ones.
  struct WriteLife {
    std::mutex store;
    bool alive = true;
  };
  std::shared_ptr<WriteLife> life_ = std::make_shared<WriteLife>();
  Platform::Disposable pauseSubscription_;
  Platform::Disposable quitSubscription_;
};

}  // namespace Velmora::GameSave
