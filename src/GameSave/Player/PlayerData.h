#pragma once
// The player's progress as the save holds it: where the player is, what is unlocked, which
// tutorials are done, the manager hires, and the live controllers saved beside them. Written into
// and read from the store key by key.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Velmora::Mintwell {
class AdBoostController;
class BoostController;
class CountdownTimerManager;
class DefaultShopPackageManager;
class InventoryManager;
class NodeBarrierController;
class OutfitController;
class ResearchController;
class SimulationController;
class StageContainerController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {

class GameSaveRef;

class PlayerData {
 public:
  using HireCounts = std::map<std::string, std::map<std::string, int32_t>>;

  // The live controllers (never copies); a null one is not saved and its key is removed.
  std::shared_ptr<Mintwell::SimulationController> Sim;
  std::shared_ptr<Mintwell::InventoryManager> Inventory;
  std::shared_ptr<Mintwell::NodeBarrierController> NodeBarriers;
  std::shared_ptr<Mintwell::CountdownTimerManager> CountdownTimers;
  std::shared_ptr<Mintwell::BoostController> BoostController;
  std::shared_ptr<Mintwell::ResearchController> ResearchController;
  std::shared_ptr<Mintwell::DefaultShopPackageManager> DefaultShopPackageManager;
  std::shared_ptr<Mintwell::AdBoostController> AdBoostController;
  std::shared_ptr<Mintwell::OutfitController> OutfitController;  // saved with the inventories
  std::optional<std::string> CurrentMapId;
  std::optional<std::string> CurrentStageId;
  HireCounts ManagerHireCounts;
  std::set<std::string> StageUnlockRecord;
  std::set<std::string> TutorialCompletionRecord;
  std::shared_ptr<Mintwell::StageContainerController> StageContainerController;

  // Replaces the record's keys in the store; does not commit.
  void Write(GameSaveRef& store) const;
  // True when both ids were present. The controllers' keys restore the live controllers in place.
  bool Read(GameSaveRef& store);
};

// Derived data of the current stage for the factory screen; never saved.
struct PlayerStageData {
  std::string StageId;
  int32_t NumOfFloorUnlocked = 1;
};

}  // namespace Velmora::GameSave
