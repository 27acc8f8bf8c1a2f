#include "GameSave/Player/PlayerData.h"

#include <vector>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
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

template <class T>
void WriteOrDelete(GameSaveRef& store, const std::string& key, const T& value) {
  const SaveValue saved = SaveValue::From(value);
  if (saved.IsNull()) {
    store.Delete(key);
  } else {
    store.Write(key, saved);
  }
}

// The converter moves the saved state into the live controller; the returned value is that one.
template <class Controller>
void RestoreController(GameSaveRef& store, const std::string& key) {
  if (store.ContainsKey(key)) store.ReadAs(key, TypeOf<std::shared_ptr<Controller>>());
}

std::vector<std::string> ToList(const std::set<std::string>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

void PlayerData::Write(GameSaveRef& store) const {
  WriteOrDelete(store, "CurrentMapId", CurrentMapId);
  WriteOrDelete(store, "CurrentStageId", CurrentStageId);
  WriteOrDelete(store, "Inventory", Inventory);
  WriteOrDelete(store, "SimState", Sim);
  store.Write("ManagerHireCounts", ManagerHireCounts);
  store.Write("StageUnlockRecord", ToList(StageUnlockRecord));
  store.Write("TutorialCompletionRecord", ToList(TutorialCompletionRecord));
  WriteOrDelete(store, "NodeBarriers", NodeBarriers);
  WriteOrDelete(store, "CountdownTimers", CountdownTimers);
  WriteOrDelete(store, "Boost", BoostController);
  WriteOrDelete(store, "Research", ResearchController);
  WriteOrDelete(store, "ShopPackage", DefaultShopPackageManager);
  WriteOrDelete(store, "AdBoost", AdBoostController);
  WriteOrDelete(store, "Stage", StageContainerController);
}

bool PlayerData::Read(GameSaveRef& store) {
  if (!store.ContainsKey("CurrentMapId")) return false;
  CurrentMapId = store.Read<std::string>("CurrentMapId");
  if (!store.ContainsKey("CurrentStageId")) return false;
  CurrentStageId = store.Read<std::string>("CurrentStageId");
  // Inventories first: restoring them rebuilds the managers that the simulation's records name.
  RestoreController<Mintwell::InventoryManager>(store, "Inventory");
  RestoreController<Mintwell::SimulationController>(store, "SimState");
  RestoreController<Mintwell::NodeBarrierController>(store, "NodeBarriers");
  RestoreController<Mintwell::CountdownTimerManager>(store, "CountdownTimers");
  RestoreController<Mintwell::BoostController>(store, "Boost");
  RestoreController<Mintwell::ResearchController>(store, "Research");
  RestoreController<Mintwell::DefaultShopPackageManager>(store, "ShopPackage");
  RestoreController<Mintwell::AdBoostController>(store, "AdBoost");
  RestoreController<Mintwell::StageContainerController>(store, "Stage");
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
