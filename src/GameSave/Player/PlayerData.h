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

#include "GameSave/Player/SavedControllers.h"

namespace Velmora::GameSave {

class GameSaveRef;
class StagedWrites;

// The live controllers (never copies) are the members of SavedControllerSet, one per saved
// controller; a null one is not saved and its key is removed.
class PlayerData : public SavedControllerSet {
 public:
  using HireCounts = std::map<std::string, std::map<std::string, int32_t>>;

  std::optional<std::string> CurrentMapId;
  std::optional<std::string> CurrentStageId;
  HireCounts ManagerHireCounts;
  std::set<std::string> StageUnlockRecord;
  std::set<std::string> TutorialCompletionRecord;

  // Replaces the record's keys in the store; does not commit.
  void Write(GameSaveRef& store) const;
  // The same writes, captured now through the store's converters and put into it later.
  StagedWrites Capture(GameSaveRef& store) const;
  // True when both ids were present. The controllers' keys restore the live controllers in place.
  bool Read(GameSaveRef& store);
};

// Derived data of the current stage for the factory screen; never saved.
struct PlayerStageData {
  std::string StageId;
  int32_t NumOfFloorUnlocked = 1;
};

}  // namespace Velmora::GameSave
