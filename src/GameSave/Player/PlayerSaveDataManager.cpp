/*
 * Holds the player's record and moves it, together with the live controllers, between memory, the
 * save store and the cloud. Loading restores the controllers in place, or starts a new player when
 * there is nothing readable; the unlock, tutorial and hire methods then work on the record in
 * memory, which reaches the store only with a later write. Writes capture the state first, then
 * apply and commit it, on a worker in the asynchronous form. Pending writes share life_ with the
 * manager: its mutex keeps them clear of pause, quit and cloud work, and its flag tells them that
 * the manager has ended.
 */
#include "GameSave/Player/PlayerSaveDataManager.h"

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Cloud/CloudGameSave.h"
#include "GameSave/Cloud/CloudSaveManager.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/GameSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Tasks/RunOnWorker.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave {

using Velmora::Platform::Log;

namespace {

using CalendarRecord = std::shared_ptr<Mintwell::DailyRewardData>;

// Each saved controller of a set as a save value, by row of the table.
using ValueOf = SaveValue (*)(const SavedControllerSet&);
// One getter per table row, so that TakeSnapshot can loop over members of different types by row
// number.
const ValueOf kValueOf[] = {
#define VELMORA_VALUE_OF(Member, ...) \
  [](const SavedControllerSet& set) { return SaveValue::From(set.Member); },
    VELMORA_SAVED_CONTROLLERS(VELMORA_VALUE_OF)
#undef VELMORA_VALUE_OF
};

}  // namespace

// The saved state of the live controllers, taken through their own converters before a read, so
// that a read failing part way can put back what it had already restored.
struct PlayerSaveDataManager::Snapshot {
  // The converter pointers are borrowed from gameSaveConverters_, so a snapshot must not outlive
  // the manager.
  std::vector<std::pair<GameSaveConverter*, SerializedValue>> controllers;
  std::optional<Mintwell::DailyRewardData> calendar;
  // A node record without a manager leaves the node's manager as it is, so putting the simulation
  // back cannot take off a manager that the failed read put on: these nodes had none.
  std::vector<std::shared_ptr<Mintwell::BaseNode>> unmanaged;
};

// The macro reads controllers_, since the parameter has been moved from by then. lastSaveTime_
// calls clock_, so clock_ must be declared before it in the class. Starting at the construction
// time means that the first write that respects the interval also waits for it.
PlayerSaveDataManager::PlayerSaveDataManager(
    Controllers controllers, std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<GameSaveRefFactory> gameSaveRefFactory,
    std::vector<std::shared_ptr<GameSaveConverter>> gameSaveConverters,
    std::shared_ptr<Platform::IUtcClock> clock, std::shared_ptr<Platform::GameLoop> loop,
    std::shared_ptr<CloudSaveManager> cloudSaveManager)
    : controllers_(std::move(controllers)),
      dataManager_(std::move(dataManager)),
      gameSaveRefFactory_(std::move(gameSaveRefFactory)),
      gameSaveConverters_(std::move(gameSaveConverters)),
      clock_(std::move(clock)),
      loop_(std::move(loop)),
      cloudSaveManager_(std::move(cloudSaveManager)),
      lastSaveTime_(clock_->UtcNow()) {
  // A controller no converter takes would silently never reach the file.
#define VELMORA_KEEP_SAVED(Member, Controller, ...)                                                        \
  if (controllers_.Member && Takes(TypeOf<std::shared_ptr<Mintwell::Controller>>())) {                     \
    saved_.Member = controllers_.Member;                                                                   \
  } else if (controllers_.Member) {                                                                        \
    Log::Warning("The saved controller " #Member " has no converter in the save's list: it is not saved"); \
  }
  // saved_ ends up with just the controllers that can be converted. The others stay null there, so
  // a write removes their keys instead of failing on them.
  VELMORA_SAVED_CONTROLLERS(VELMORA_KEEP_SAVED)
#undef VELMORA_KEEP_SAVED
}

// Taking the mutex waits for a commit running on the worker. A write that gets the mutex
// afterwards finds alive false and leaves the store alone; it holds its own reference to the
// shared state, so reading the flag still works.
PlayerSaveDataManager::~PlayerSaveDataManager() {
  std::lock_guard guard(life_->store);
  life_->alive = false;
}

void PlayerSaveDataManager::Initialize() {
  if (!loop_) return;
  // The callbacks hold a bare this, so the subscriptions must end before the manager does.
  // Resuming also raises the pause event, with false, and writes nothing.
  pauseSubscription_ = loop_->SubscribePause([this](bool paused) {
    if (paused) WriteNow("at pause");
  });
  quitSubscription_ = loop_->SubscribeQuit([this] { WriteNow("at quit"); });
}

void PlayerSaveDataManager::Dispose() {
  pauseSubscription_ = Platform::Disposable();
  quitSubscription_ = Platform::Disposable();
}

// Each store gets the shared converters after those it already has. A store opened without this
// step could not convert the controllers.
std::shared_ptr<GameSaveRef> PlayerSaveDataManager::OpenStore(const std::string& saveName) const {
  auto store = gameSaveRefFactory_->Create(saveName);
  auto& converters = store->converters();
  converters.insert(converters.end(), gameSaveConverters_.begin(), gameSaveConverters_.end());
  return store;
}

// Returns true when a player was loaded and false when a new one was started. If the main file
// fails and a staging copy exists, the file is moved aside and the second pass opens a new store
// to read the copy; if that fails too, the copy is moved aside and a new player starts. A store of
// another kind has no files to fall back on, so its failure is thrown.
bool PlayerSaveDataManager::LoadPlayerSave() {
  const std::string saveName = dataManager_->Default("DEFAULT_SAVE_FILE");
  std::string why;
  std::string path;
  // Up to two tries: the save, then (kept aside) its staging copy.
  for (int attempt = 0; attempt < 2; ++attempt) {
    gameSaveRef_ = OpenStore(saveName);
    auto* file = dynamic_cast<EncryptedGameSave*>(gameSaveRef_.get());
    path.clear();
    try {
      gameSaveRef_->Reload();
      path = file && file->FullSavePath() ? *file->FullSavePath() : saveName;
      if (file && file->LastLoadFound() == EncryptedGameSave::Found::EmptyFile)
        Log::Error("The save '" + path + "' was empty (0 bytes), so it holds no player; it was removed");
      // Neither file being there means a first start, not a damaged save: the loop ends with why
      // still empty and no error is logged for it. Other kinds of store count as present.
      const bool onDisk =
          !file || file->FileSystem().Exists(path) || file->FileSystem().Exists(file->StagingPath());
      auto record = std::make_shared<PlayerData>();
      // The record becomes the player's only after a full restore, so a failed try leaves
      // playerSaveData_ untouched.
      if (RestoreRecords(*record)) {
        playerSaveData_ = std::move(record);
        newPlayerSave_ = false;
        if (cloudSaveManager_)
          cloudSave_ =
              std::make_shared<CloudGameSave>(gameSaveRef_, saveName, cloudSaveManager_, gameSaveRefFactory_);
        Log::Information("Loaded the save '" + path + "': map " + CurrentMapId() + ", stage " +
                         CurrentStageId() + ", " + std::to_string(playerSaveData_->StageUnlockRecord.size()) +
                         " stages unlocked");
        return true;
      }
      if (!onDisk) break;
      why = "it holds no player ids";
    } catch (const std::exception& error) {
      why = error.what();
    }
    // Starting a new player here would commit over data that this code has no way to move aside.
    if (!file) throw Platform::InvalidOperationException("The save could not be loaded: " + why);
    // The path is still empty when Reload itself threw, so it is asked for again, with the save
    // name as the last resort.
    if (path.empty()) path = file->FullSavePath().value_or(saveName);
    // Never overwrite the player's file: keep it aside, then try what the staging copy holds.
    SaveFileSystem& files = file->FileSystem();
    // The first pass blames the main file, the second the staging copy it was read from.
    const std::string damaged = attempt == 0 ? path : file->StagingPath();
    std::string kept;
    try {
      if (files.Exists(damaged)) kept = "; it was kept as '" + files.KeepAside(damaged, "damaged") + "'";
    } catch (const std::exception& error) {
      kept = std::string("; it could not be kept aside (") + error.what() + ")";
    }
    Log::Error("The save '" + damaged + "' could not be loaded (" + why + ")" + kept);
    // With no staging copy a second pass would have nothing to read, so a fresh store is opened
    // for the new player.
    if (attempt == 0 && !files.Exists(file->StagingPath())) {
      gameSaveRef_ = OpenStore(saveName);
      // A save that could not be moved aside is still there: the new store starts empty over it,
      // and keeps it aside before its first commit replaces it.
      try {
        gameSaveRef_->Reload();
      } catch (const std::exception&) {
      }
      break;
    }
  }
  if (cloudSaveManager_)
    cloudSave_ =
        std::make_shared<CloudGameSave>(gameSaveRef_, saveName, cloudSaveManager_, gameSaveRefFactory_);
  // A reason left over from either pass means that something was there and could not be used; a
  // plain first start skips this line.
  if (!why.empty()) Log::Error("Starting a new player: no readable save was found");
  NewPlayerSaveData();
  newPlayerSave_ = true;
  try {
    gameSaveRef_->Commit();
  } catch (const std::exception& error) {
    // Nothing is lost yet: the player is told, and plays on; later writes try again quietly.
    savingAvailable_ = false;
    Log::Error("The new player's save '" + path + "' could not be written (" + error.what() +
               "): the game plays on without saving");
  }
  Log::Information("Started a new player on stage " + CurrentStageId());
  return false;
}

// The new record has null controllers, so writing it removes their keys from the store while the
// live controllers stay as they are. The calendar's key is not part of the record and is deleted
// separately. The record must be in place before AddMapUnlockRecord, which inserts into it;
// committing is left to the caller.
void PlayerSaveDataManager::NewPlayerSaveData() {
  const Mintwell::Map& firstMap = *NormalAtlas().RootNode()->Map();
  playerSaveData_ = std::make_shared<PlayerData>();
  playerSaveData_->CurrentMapId = firstMap.Name();
  playerSaveData_->CurrentStageId = firstMap.RootNode()->Name();
  AddMapUnlockRecord(firstMap.Name());
  playerSaveData_->Write(*gameSaveRef_);
  gameSaveRef_->Delete(Mintwell::DailyRewardData::SAVE_KEY);
}

const Mintwell::Atlas& PlayerSaveDataManager::NormalAtlas() const {
  return *dataManager_->AtlasData()->Item(dataManager_->Default("NORMAL_ATLASES_KEY"));
}

const Mintwell::Map& PlayerSaveDataManager::MapOf(const std::string& mapId) const {
  return *dataManager_->MapData()->Item(mapId);
}

// Used before saving or reading a type, so that one without a converter is skipped rather than
// tried.
bool PlayerSaveDataManager::Takes(const SaveType& type) const {
  if (!type.IsRegistered()) return false;
  for (const auto& converter : gameSaveConverters_)
    if (converter->CanSerialize(type)) return true;
  return false;
}

// Must run on the main thread, since it reads the live controllers. The result no longer depends
// on them, so it can be applied on another thread.
StagedWrites PlayerSaveDataManager::CaptureRecords() {
  // Assigns the base part alone: the controllers come from saved_, while the ids, unlocks and
  // hires of the record stay.
  static_cast<SavedControllerSet&>(*playerSaveData_) = saved_;
  StagedWrites writes = playerSaveData_->Capture(*gameSaveRef_);
  const auto& calendar = controllers_.dailyRewardManager;
  if (calendar && Takes(TypeOf<CalendarRecord>())) {
    writes.Write(*gameSaveRef_, Mintwell::DailyRewardData::SAVE_KEY,
                 std::make_shared<Mintwell::DailyRewardData>(calendar->data()));
  } else {
    // Without a calendar to save, the key is removed so that an older calendar does not come back
    // at the next load.
    writes.Delete(Mintwell::DailyRewardData::SAVE_KEY);
  }
  return writes;
}

// Serializes each saved controller with the first converter that accepts it, keeping that
// converter for PutBack. Null controllers are skipped, so PutBack leaves them out as well.
PlayerSaveDataManager::Snapshot PlayerSaveDataManager::TakeSnapshot() const {
  Snapshot snapshot;
  // In the order a read restores them: the inventories rebuild the managers the others name.
  for (const size_t row : SavedControllersInRestoreOrder()) {
    const SaveValue value = kValueOf[row](saved_);
    if (value.IsNull()) continue;
    for (const auto& converter : gameSaveConverters_) {
      if (!converter->CanSerialize(*value.Type())) continue;
      snapshot.controllers.emplace_back(converter.get(), converter->Serialize(value));
      break;
    }
  }
  if (controllers_.dailyRewardManager) snapshot.calendar = controllers_.dailyRewardManager->data();
  // The cast gives null for any other kind of collection, and then no nodes are noted.
  const auto factories = saved_.Sim ? std::dynamic_pointer_cast<const Mintwell::BaseNodeFactoryCollection>(
                                          saved_.Sim->FactoryCollection())
                                    : nullptr;
  if (factories) {
    for (const auto& [stage, factory] : *factories) {
      if (!factory) continue;
      for (const auto& node : factory->Values())
        if (node && !node->ActiveManager()) snapshot.unmanaged.push_back(node);
    }
  }
  return snapshot;
}

// Managers put on by the failed read come off first, because the records that follow would leave
// them on. The controllers then come back in the order they were captured, which is the restore
// order. The calendar is set only when its manager exists, so that pointer needs no check here.
void PlayerSaveDataManager::PutBack(const Snapshot& snapshot) {
  for (const auto& node : snapshot.unmanaged) node->SetActiveManager(nullptr);
  for (const auto& [converter, saved] : snapshot.controllers)
    converter->Deserialize(saved.typeName, saved.bytes);
  if (snapshot.calendar) controllers_.dailyRewardManager->LoadSave(*snapshot.calendar);
}

// Returns false when an id is missing, and throws when the read fails after the controllers were
// put back. In either case the caller should drop the record and keep its current one.
bool PlayerSaveDataManager::RestoreRecords(PlayerData& record) {
  GameSaveRef& store = *gameSaveRef_;
  // Read stops at the missing id before reaching any controller, so this path needs no snapshot.
  if (!store.ContainsKey("CurrentMapId") || !store.ContainsKey("CurrentStageId")) return record.Read(store);
  // Has to come before Read, which overwrites the live controllers as it goes.
  const Snapshot before = TakeSnapshot();
  try {
    record.Read(store);
    const auto& calendar = controllers_.dailyRewardManager;
    if (calendar && store.ContainsKey(Mintwell::DailyRewardData::SAVE_KEY) &&
        Takes(TypeOf<CalendarRecord>())) {
      if (const auto saved = store.Read<CalendarRecord>(Mintwell::DailyRewardData::SAVE_KEY))
        calendar->LoadSave(*saved);
    }
  } catch (const std::exception&) {
    // A failure while putting back is only logged, so the rethrow below still carries the read
    // error that started it.
    try {
      PutBack(before);
    } catch (const std::exception& error) {
      Log::Error(std::string("The controllers could not be put back as they were before the read: ") +
                 error.what());
    }
    // Needed on this path too: PutBack also restores nodes from saved state.
    AfterRestore();
    throw;
  }
  AfterRestore();
  return true;
}

void PlayerSaveDataManager::AfterRestore() {
  // The nodes' effect sets came back with the outfit effects of the saving process.
  if (controllers_.OutfitController) controllers_.OutfitController->OnSaveRestored();
}

// Takes no lock and lets exceptions through; WriteNow supplies both the lock and the handling. The
// success flag drops first and the save time moves last, so a throw leaves the write marked as
// failed and the old time in place.
void PlayerSaveDataManager::WritePlayerSave() {
  lastWriteSucceeded_ = false;
  CaptureRecords().ApplyTo(*gameSaveRef_);
  gameSaveRef_->Commit();
  lastSaveTime_ = clock_->UtcNow();
  WriteEnded("", "");
}

// An empty failure means success. A non-empty when marks a pause or quit write and picks the
// shorter message. After the first commit of a new player has failed, savingAvailable_ is false
// and further failures stay silent until a write succeeds, which is logged once and turns the
// messages on again.
void PlayerSaveDataManager::WriteEnded(const std::string& when, const std::string& failure) {
  lastWriteSucceeded_ = failure.empty();
  if (lastWriteSucceeded_) {
    if (!savingAvailable_) Log::Information("The save could be written again: the game saves again");
    savingAvailable_ = true;
    return;
  }
  // Already told at start: the game plays on without saving.
  if (!savingAvailable_) return;
  if (when.empty()) {
    Log::Error("One or more errors occurred. (" + failure + ")");
    Log::Error(failure);
  } else {
    Log::Error("The save write " + when + " failed: " + failure);
  }
}

// Writes at once on the calling thread, without regard to the save interval. Before a load there
// is nothing to write. Errors end here, so a failed save does not disturb the pause or quit
// handling.
void PlayerSaveDataManager::WriteNow(const char* when) {
  if (!playerSaveData_ || !gameSaveRef_) return;
  try {
    std::lock_guard guard(life_->store);  // waits for a commit running on the worker
    WritePlayerSave();
  } catch (const std::exception& error) {
    WriteEnded(when, error.what());
  }
}

// At most one request writes and one waits. While A is writing, B takes the queued flag and waits
// for the semaphore; C then returns true at once, because B captures the state only after A is
// done and so includes C's changes. True from such a call means that the write is left to another
// request, not that it has happened.
Platform::Task<bool> PlayerSaveDataManager::WritePlayerSaveAsync(bool ignoreSaveInterval) {
  if (queuedSaveRequest_) co_return true;  // the waiting request writes the later state
  queuedSaveRequest_ = true;
  auto releaser = co_await semaphore_.LockAsync();
  // Cleared before the write starts, so a change made while it runs can queue the next request.
  queuedSaveRequest_ = false;
  co_return co_await WriteLocked(ignoreSaveInterval);
}

// The caller must hold semaphore_. Returns true only after a commit; an ended manager gives false
// and a failure is reported through WriteEnded.
Platform::Task<bool> PlayerSaveDataManager::WriteLocked(bool ignoreSaveInterval) {
  // Past each wait the manager may have ended (the game can end with a write under way): then
  // nothing of it is touched. This frame owns what the waits reach; the awaited lambdas capture
  // plain pointers only, since g++ 12 destroys a temporary of a co_await expression twice.
  const std::shared_ptr<WriteLife> life = life_;
  WriteLife* const lives = life.get();
  const auto interval = Platform::TimeSpan::FromMilliseconds(MinimumSaveIntervalMs);
  if (!ignoreSaveInterval && clock_->UtcNow() - lastSaveTime_ < interval) {
    // alive is tested first: once the manager has ended, the wait finishes without reading its
    // clock or save time.
    co_await Platform::WaitUntil(
        [this, lives, interval] { return !lives->alive || clock_->UtcNow() - lastSaveTime_ >= interval; });
    if (!life->alive) co_return false;
  }
  std::string failure;
  try {
    StagedWrites writes;
    {
      // The live controllers are read here, on the main thread, at one moment.
      std::lock_guard guard(life->store);
      // The guard ends with this block. Held across the wait below, it would block the worker,
      // which takes the same mutex.
      writes = CaptureRecords();
    }
    // The writes and the store live in this frame until the worker is done.
    const std::shared_ptr<GameSaveRef> owned = gameSaveRef_;
    // The worker gets plain pointers to locals of this frame, which stays suspended until the
    // worker is done.
    GameSaveRef* store = owned.get();
    StagedWrites* staged = &writes;
    co_await Platform::RunOnWorker([lives, store, staged] {
      std::lock_guard guard(lives->store);
      // Checked under the mutex that the destructor takes, so the commit either finishes before
      // the manager ends or does not begin.
      if (!lives->alive) return;
      std::move(*staged).ApplyTo(*store);
      store->Commit();
    });
    // Moves on only after a commit, so a failed write does not start a new interval and the next
    // one need not wait for it.
    if (life->alive) lastSaveTime_ = clock_->UtcNow();
  } catch (const std::exception& error) {
    failure = error.what();
    // WriteEnded takes an empty text for success, so an exception without a message needs some
    // words.
    if (failure.empty()) failure = "the write failed";
  }
  if (!life->alive) co_return false;  // nobody to tell
  WriteEnded("", failure);
  co_return failure.empty();
}

void PlayerSaveDataManager::PullCloudSave() { Transfer(true); }
void PlayerSaveDataManager::PushCloudSave() { Transfer(false); }

// Forces the transfer in the given direction and needs the store that LoadPlayerSave hands to
// cloudSave_. Without a cloud manager, or before a load, it logs an error and does nothing.
void PlayerSaveDataManager::Transfer(bool pull) {
  if (!cloudSave_) {
    Log::Error("[CloudSave] No cloud saved game is set up for this save");
    return;
  }
  using Direction = CloudGameSave::CloudSyncDirection;
  try {
    // Clear of a commit running on the worker; the transfer's own commits happen in here.
    std::lock_guard guard(life_->store);
    cloudSave_->TransferCloudSave(
        pull ? Direction::FORCE_PULL : Direction::FORCE_PUSH, !pull,
        [this, pull](bool done) {
          // Only a finished pull changes the store's contents; after a push the records in memory
          // are still the right ones.
          if (pull && done) ReloadFromStore();
        },
        3);
  } catch (const std::exception& error) {
    Log::Error(std::string("[CloudSave] The transfer failed: ") + error.what());
  }
}

// Reads into a new record and swaps it in at the end, so a pulled save that cannot be used leaves
// the current player in place. RestoreRecords has put the controllers back by the time its
// exception arrives here.
void PlayerSaveDataManager::ReloadFromStore() {
  auto record = std::make_shared<PlayerData>();
  try {
    if (!RestoreRecords(*record)) {
      Log::Error("[CloudSave] The pulled save holds no player ids; the records were kept");
      return;
    }
  } catch (const std::exception& error) {
    Log::Error(std::string("[CloudSave] The pulled save could not be read; the game goes on as it was: ") +
               error.what());
    return;
  }
  playerSaveData_ = std::move(record);
  Log::Information("Loaded the pulled save: map " + CurrentMapId() + ", stage " + CurrentStageId());
}

// Gives an empty text when no id is set. A record must exist, so this can be called only once a
// load has set one.
std::string PlayerSaveDataManager::CurrentMapId() const { return playerSaveData_->CurrentMapId.value_or(""); }
std::string PlayerSaveDataManager::CurrentStageId() const {
  return playerSaveData_->CurrentStageId.value_or("");
}
// Changes the record in memory and checks neither id against the design data.
void PlayerSaveDataManager::SetCurrentStage(const std::string& mapId, const std::string& stageId) {
  playerSaveData_->CurrentMapId = mapId;
  playerSaveData_->CurrentStageId = stageId;
}

bool PlayerSaveDataManager::IsStageUnlocked(const std::string& stageId) const {
  return playerSaveData_->StageUnlockRecord.contains(stageId);
}
void PlayerSaveDataManager::AddStageUnlockRecord(const std::string& stageId) {
  playerSaveData_->StageUnlockRecord.insert(stageId);
}
// A map counts as unlocked as soon as its root stage is; its other stages may still be locked.
bool PlayerSaveDataManager::IsMapUnlocked(const std::string& mapId) const {
  return IsStageUnlocked(MapOf(mapId).RootNode()->Name());
}
// Unlocks only the root stage. The remaining stages each need their own record.
void PlayerSaveDataManager::AddMapUnlockRecord(const std::string& mapId) {
  AddStageUnlockRecord(MapOf(mapId).RootNode()->Name());
}

// A map without stages counts as complete.
bool PlayerSaveDataManager::CheckMapStageUnlockCompletion(const Mintwell::Map& map) const {
  for (const auto& stageId : map.Keys()) {
    if (!IsStageUnlocked(stageId)) return false;
  }
  return true;
}

bool PlayerSaveDataManager::IsAllStagesUnlockedOnMap(const std::string& mapId) const {
  std::shared_ptr<Mintwell::Map> map;
  // An unknown map id answers false here, while MapOf expects the id to exist.
  if (!dataManager_->MapData()->TryGetValue(mapId, map)) return false;
  return CheckMapStageUnlockCompletion(*map);
}

// Walks the map from its root along the first child links and asks whether the stage just before
// stageId is unlocked. On a chain A, B, C, asking for C stops with lastPassed at B, so B decides;
// asking for A passes nothing and gives true once the map is unlocked. stageId must lie on that
// chain.
bool PlayerSaveDataManager::CanUnlockStage(const std::string& mapId, const std::string& stageId) const {
  if (!IsMapUnlocked(mapId)) return false;
  const Mintwell::MapGraphNode* node = MapOf(mapId).RootNode();
  const Mintwell::MapGraphNode* lastPassed = nullptr;
  while (node && node->Name() != stageId) {
    lastPassed = node;
    node = node->ChildLinks().empty() ? nullptr : node->ChildLinks().front()->Child();
  }
  return lastPassed == nullptr || IsStageUnlocked(lastPassed->Name());
}

// Opens the next map once every stage of the parent's map is unlocked and the price can be paid.
// The price is taken in the currency of the previous map, not the new one: with 120 held and a
// cost of 100, 20 remain, and holding exactly 100 is enough. A node without a map or a parent is
// ignored quietly. The parent node must have a map, and the inventory controller must be set.
void PlayerSaveDataManager::UnlockMap(const Mintwell::AtlasGraphNode& atlasNode) {
  const auto& toUnlock = atlasNode.Map();
  if (!toUnlock || !atlasNode.ParentLink() || !atlasNode.ParentLink()->Parent()) return;
  const auto& previous = atlasNode.ParentLink()->Parent()->Map();
  if (!CheckMapStageUnlockCompletion(*previous)) {
    Log::Error("Unlock All Stage of X Continent First Prompt");
    return;
  }
  const auto& wallet = controllers_.Inventory->Wallet();
  Platform::BigInteger held;
  const bool hasEntry = wallet->TryGetValue(previous->Currency(), held);
  const Platform::BigInteger cost = toUnlock->UnlockCost();
  // No entry of the currency holds nothing, so only a free map unlocks.
  if (held < cost) {
    Log::Error("Not Enough X Cash Prompt");
    return;
  }
  // A free map bought without an entry for the currency skips this, so the wallet does not gain a
  // zero entry.
  if (hasEntry || cost != Platform::BigInteger()) wallet->SetItem(previous->Currency(), held - cost);
  AddMapUnlockRecord(toUnlock->Name());
}

// Follows only the first child of each node, like CanUnlockStage. Nodes without a map are passed
// over, and an atlas without nodes counts as complete.
bool PlayerSaveDataManager::CheckAtlasUnlockCompletion(const Mintwell::Atlas& atlas) const {
  for (const Mintwell::AtlasGraphNode* node = atlas.RootNode(); node != nullptr;
       node = node->ChildLinks().empty() ? nullptr : node->ChildLinks().front()->Child()) {
    if (node->Map() && !CheckMapStageUnlockCompletion(*node->Map())) return false;
  }
  return true;
}

bool PlayerSaveDataManager::CheckNormalAtlasUnlockCompletion() const {
  return CheckAtlasUnlockCompletion(NormalAtlas());
}

// The record is a set, so reporting a tutorial twice changes nothing.
void PlayerSaveDataManager::ReportCompleteTutorial(const std::string& tutorialId) {
  playerSaveData_->TutorialCompletionRecord.insert(tutorialId);
}
bool PlayerSaveDataManager::isTutorialCompleted(const std::string& tutorialId) const {
  return playerSaveData_->TutorialCompletionRecord.contains(tutorialId);
}

// An unknown stage or node type counts as 0 hires. Looking it up with find leaves the record
// without new empty entries.
int32_t PlayerSaveDataManager::GetManagerHireCount(const std::string& stageId,
                                                   const std::string& nodeType) const {
  const auto& counts = playerSaveData_->ManagerHireCounts;
  const auto stage = counts.find(stageId);
  if (stage == counts.end()) return 0;
  const auto kind = stage->second.find(nodeType);
  return kind == stage->second.end() ? 0 : kind->second;
}
void PlayerSaveDataManager::AddManagerHireCount(const std::string& stageId, const std::string& nodeType) {
  // Missing entries start at 0, so the first hire of a type on a stage gives 1.
  ++playerSaveData_->ManagerHireCounts[stageId][nodeType];
}
void PlayerSaveDataManager::ClearManagerHireCount(const std::string& stageId) {
  const auto stage = playerSaveData_->ManagerHireCounts.find(stageId);
  // Empties the stage's counts but keeps its entry, so the next lookup gives 0.
  if (stage != playerSaveData_->ManagerHireCounts.end()) stage->second.clear();
}

// Takes the floor count from the first elevator found in the factory, or 0 when it has none. With
// no current stage the previous data is kept. The result is not saved, so it has to be refreshed
// when the stage or its floors change.
void PlayerSaveDataManager::UpdatePlayerData(const Mintwell::NodeFactory& nodeFactory) {
  if (CurrentStageId().empty()) return;
  int32_t floors = 0;
  for (const auto& [id, node] : nodeFactory) {
    if (const auto* elevator = dynamic_cast<const Mintwell::TransportWorkerNode*>(node.get())) {
      floors = elevator->NumOfFloorUnlocked();
      break;
    }
  }
  currentStageData_ = PlayerStageData{CurrentStageId(), floors};
}

int32_t PlayerSaveDataManager::CurrentStageFloorsUnlocked() const {
  // Gives 0 until UpdatePlayerData has run with a current stage.
  return currentStageData_ ? currentStageData_->NumOfFloorUnlocked : 0;
}

}  // namespace Velmora::GameSave
