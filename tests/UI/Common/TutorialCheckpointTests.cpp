/*
 * Pins the tutorial id that each checkpoint maps to, together with the checkpoint's numeric value,
 * and checks that a number past the last one is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "UI/Common/TutorialCheckpoint.h"

namespace Velmora::Grillhaus {
namespace {

// The ids are the completion record's own texts: a misspelt one keeps its feature shut for good.
TEST(TutorialCheckpointTest, EachCheckpointOpensWithItsTutorial) {
  // Rows must stay in the numeric order of the enum, because the loop compares each checkpoint
  // with a counter that starts at 0. A checkpoint inserted or moved in the enum needs the same
  // change here.
  const std::pair<TutorialCheckpoint, std::string> cases[] = {
      {TutorialCheckpoint::EnableProductionLineMachine, "Tutorial1"},
      {TutorialCheckpoint::EnableFactoryStatusUI, "Tutorial3"},
      {TutorialCheckpoint::EnableUnlockProductionLineUI, "Tutorial8"},
      {TutorialCheckpoint::EnableManager, "Tutorial5"},
      {TutorialCheckpoint::EnableFriendUI, "Tutorial20"},
      {TutorialCheckpoint::EnableSettingsUI, ""},
      {TutorialCheckpoint::EnablePrestigeUI, "Tutorial20"},
      {TutorialCheckpoint::EnableAdBoostUI, "Tutorial9"},
      {TutorialCheckpoint::EnableMapUI, "Tutorial9"},
      {TutorialCheckpoint::EnableFactoryOverviewUI, "Tutorial5"},
      {TutorialCheckpoint::EnableBoostInventoryUI, "Tutorial9"},
      {TutorialCheckpoint::EnableShopUI, "Objective4"},
      {TutorialCheckpoint::EnableHeaderButtons, "Tutorial9"},
      {TutorialCheckpoint::EnableMapCollectButton, "Tutorial20"},
  };
  int value = 0;
  for (const auto& [checkpoint, id] : cases) {
    EXPECT_EQ(static_cast<int>(checkpoint), value++) << id;
    EXPECT_EQ(GetTutorialId(checkpoint), id) << static_cast<int>(checkpoint);
  }
  // After the 14 rows the counter stands at 14, the first number without a checkpoint, and the
  // lookup must throw for it.
  EXPECT_THROW(GetTutorialId(static_cast<TutorialCheckpoint>(value)), Platform::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Velmora::Grillhaus
