/*
 * Maps each tutorial checkpoint to the id of the tutorial that opens it, through a switch with no
 * default, so a value without a case falls out to the throw at the end.
 */
#include "UI/Common/TutorialCheckpoint.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus {

std::string GetTutorialId(TutorialCheckpoint checkpoint) {
  switch (checkpoint) {
    case TutorialCheckpoint::EnableProductionLineMachine:
      return "Tutorial1";
    case TutorialCheckpoint::EnableFactoryStatusUI:
      return "Tutorial3";
    case TutorialCheckpoint::EnableUnlockProductionLineUI:
      return "Tutorial8";
    // Stacked labels share one tutorial: completing Tutorial5 opens both of these checkpoints.
    case TutorialCheckpoint::EnableManager:
    case TutorialCheckpoint::EnableFactoryOverviewUI:
      return "Tutorial5";
    case TutorialCheckpoint::EnableFriendUI:
    case TutorialCheckpoint::EnablePrestigeUI:
    case TutorialCheckpoint::EnableMapCollectButton:
      return "Tutorial20";
    case TutorialCheckpoint::EnableSettingsUI:
      return "";
    case TutorialCheckpoint::EnableAdBoostUI:
    case TutorialCheckpoint::EnableMapUI:
    case TutorialCheckpoint::EnableBoostInventoryUI:
    case TutorialCheckpoint::EnableHeaderButtons:
      return "Tutorial9";
    case TutorialCheckpoint::EnableShopUI:
      return "Objective4";
  }
  // Reached by a number cast into the enum, such as 14, and by a new enumerator until it gets a
  // case; the message carries the number.
  throw Velmora::Platform::ArgumentOutOfRangeException("No tutorial checkpoint " +
                                                       std::to_string(static_cast<int32_t>(checkpoint)));
}

}  // namespace Velmora::Grillhaus
