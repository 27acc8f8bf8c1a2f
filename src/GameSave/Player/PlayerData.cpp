/*
 * Moves the player's record into and out of a save store, one key at a time. Writing captures the
 * values first and applies them after; reading restores the live controllers in place and fills
 * the plain fields. The table of saved controllers drives both directions through macros.
 */
#include "GameSave/Player/PlayerData.h"

#include <vector>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Store/GameSaveRef.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave {
namespace {

// The converter moves the saved state into the live controller; the returned value is that one.
template <class Controller>
void RestoreController(GameSaveRef& store, std::string_view key) {
  // An absent key leaves the live controller as it is.
  const std::string name(key);
  if (store.ContainsKey(name)) store.ReadAs(name, TypeOf<std::shared_ptr<Controller>>());
}

using Restore = void (*)(GameSaveRef&, std::string_view);
// Indexed by the same row number as kSavedControllers, so the entries must keep the table's order.
constexpr Restore kRestores[] = {
#define VELMORA_RESTORE(Member, Controller, ...) &RestoreController<Mintwell::Controller>,
    VELMORA_SAVED_CONTROLLERS(VELMORA_RESTORE)
#undef VELMORA_RESTORE
};

std::vector<std::string> ToList(const std::set<std::string>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

// Every value is converted before the store changes, so a converter that throws leaves the store's
// keys alone.
void PlayerData::Write(GameSaveRef& store) const { Capture(store).ApplyTo(store); }

StagedWrites PlayerData::Capture(GameSaveRef& store) const {
  StagedWrites writes;
  writes.Write(store, "CurrentMapId", CurrentMapId);
  writes.Write(store, "CurrentStageId", CurrentStageId);
  writes.Write(store, "ManagerHireCounts", ManagerHireCounts);
  writes.Write(store, "StageUnlockRecord", ToList(StageUnlockRecord));
  writes.Write(store, "TutorialCompletionRecord", ToList(TutorialCompletionRecord));
#define VELMORA_WRITE(Member, Controller, Converter, SavedName, Key, Order) \
  if constexpr (std::string_view(Key) != "") writes.Write(store, Key, Member);
  VELMORA_SAVED_CONTROLLERS(VELMORA_WRITE)
#undef VELMORA_WRITE
  return writes;
}

// Without both ids it returns false before any controller is touched, though CurrentMapId may
// already be set. A throw later on leaves the controllers restored so far changed; undoing that is
// the caller's task.
bool PlayerData::Read(GameSaveRef& store) {
  if (!store.ContainsKey("CurrentMapId")) return false;
  CurrentMapId = store.Read<std::string>("CurrentMapId");
  if (!store.ContainsKey("CurrentStageId")) return false;
  CurrentStageId = store.Read<std::string>("CurrentStageId");
  // Rows are visited in restore order, not table order, because some controllers refer to what
  // others rebuild.
  for (const size_t row : SavedControllersInRestoreOrder()) kRestores[row](store, kSavedControllers[row].key);
  if (store.ContainsKey("ManagerHireCounts")) ManagerHireCounts = store.Read<HireCounts>("ManagerHireCounts");
  if (store.ContainsKey("StageUnlockRecord")) {
    const auto ids = store.Read<std::vector<std::string>>("StageUnlockRecord");
    StageUnlockRecord = {ids.begin(), ids.end()};
  }
  if (store.ContainsKey("TutorialCompletionRecord")) {
    const auto ids = store.Read<std::vector<std::string>>("TutorialCompletionRecord");
    TutorialCompletionRecord = {ids.begin(), ids.end()};
  }
  return true;
}

}  // namespace Velmora::GameSave
