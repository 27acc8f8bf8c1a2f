#pragma once
// The features the tutorial chain switches on. Every screen and machine that waits for a feature
// names it here; the tutorial that opens it is read from the same table.
#include <cstdint>
#include <string>

namespace Velmora::Grillhaus {

enum class TutorialCheckpoint : int32_t {
  EnableProductionLineMachine = 0,
  EnableFactoryStatusUI = 1,
  EnableUnlockProductionLineUI = 2,
  EnableManager = 3,
  EnableFriendUI = 4,
  EnableSettingsUI = 5,
  EnablePrestigeUI = 6,
  EnableAdBoostUI = 7,
  EnableMapUI = 8,
  EnableFactoryOverviewUI = 9,
  EnableBoostInventoryUI = 10,
  EnableShopUI = 11,
  EnableHeaderButtons = 12,
  EnableMapCollectButton = 13,
};

// The tutorial whose completion opens the checkpoint; empty when it opens at once.
std::string GetTutorialId(TutorialCheckpoint checkpoint);

}  // namespace Velmora::Grillhaus
