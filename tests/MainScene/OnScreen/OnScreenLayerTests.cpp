/*
 * Checks which widgets a whole rebuild puts on the panel, and when it does so. A test sets the
 * number of unlocked lines or holds the tutorial back, rebuilds, runs a frame and compares the
 * visible widgets with the calls journaled by the line models. The last test drives the scheduler
 * instead, to follow the save requests that rebuilds leave behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "OnScreenFixture.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Testing {
namespace {

using Mintwell::StageUtility;

// On the first stage line 2 is free to build; a later line stands behind a barrier.
class OnScreenLayerTest : public OnScreenTest {
 protected:
  // Line indexes count from 0, so unlocking exactly this many lines makes the barrier line the
  // next one.
  int FirstBarrierLine() { return StageUtility::FingBarrierIndex(*Factory().Stage(), 1); }
  std::string LineId(int index) {
    return StageUtility::FindMineShaftGraphNode(*Factory().Stage()->RootNode(), index)->Name();
  }
  // With n lines unlocked, indexes 0 to n - 1 are open and index n is next. The panel shows the
  // change only after another Rebuild.
  void SetUnlockedLines(int n) {
    Get<GameSave::PlayerSaveDataManager>()->SetCurrentStageData(
        GameSave::PlayerStageData{Factory().Stage()->Name(), n});
  }
  size_t Carts() {
    return Mintwell::NodeFactoryUtility::FindWarehouseCompositeNode(Factory())->Children().size();
  }
  bool Journaled(const std::string& entry) const {
    return std::find(models_->journal.begin(), models_->journal.end(), entry) != models_->journal.end();
  }
};

TEST_F(OnScreenLayerTest, OneUnlockedLineGetsOneOfEachWidgetAndOffersTheFreeNextLine) {
  Rebuild();
  Frame();
  EXPECT_EQ(Shown(panel_->productionLineStatusPopupList), 1u);
  EXPECT_EQ(Shown(panel_->productionLineMachineVolumeList), 1u);
  EXPECT_EQ(Shown(panel_->managerSkillButtonList), 0u) << "no manager on the line: its button hides";
  // The list still counts the button as in use although its object is hidden, which is why this is
  // 1 where Shown gives 0.
  EXPECT_EQ(panel_->managerSkillButtonList.Get()->ActiveCount(), 1u);
  EXPECT_EQ(Shown(panel_->storageStatusList), 1u);
  EXPECT_EQ(Shown(panel_->elevatorStorageStatusPopupList), 1u);
  EXPECT_EQ(Shown(panel_->elevatorStorageVolumeList), 1u);
  EXPECT_EQ(Shown(panel_->elevatorStorageStatusList), 1u);
  EXPECT_EQ(Shown(panel_->warehouseStatusPopupList), 1u);
  EXPECT_EQ(Shown(panel_->workerStatusList), Carts() + 1) << "every cart and the elevator";
  EXPECT_EQ(Shown(panel_->unlockNewLineButtonList), 1u);
  EXPECT_EQ(Shown(panel_->unblockBarrierButtonList), 0u);
  EXPECT_TRUE(Journaled("show:" + LineId(1)));
  EXPECT_EQ(Layer().NumOfProductionLineUnlocked(), 1);
  // Only a lower bound: how often one rebuild calls back is left open.
  EXPECT_GE(panelRefreshes_, 1);
}

TEST_F(OnScreenLayerTest, ALineBehindABarrierGetsTheBarrierWidgetOnItsRequestPage) {
  // If the barrier stood at index 1, this case would start from the same save as the free-line
  // test.
  ASSERT_GT(FirstBarrierLine(), 1);
  SetUnlockedLines(FirstBarrierLine());
  Rebuild();
  Frame();
  EXPECT_EQ(Shown(panel_->unblockBarrierButtonList), 1u);
  EXPECT_EQ(Shown(panel_->unlockNewLineButtonList), 0u);
  ASSERT_NE(panel_->unblockBarrierButtonList.Get()->GetOne(), nullptr);
  EXPECT_EQ(panel_->unblockBarrierButtonList.Get()->GetOne()->PageId(), 0);
  EXPECT_TRUE(Journaled("hide:" + LineId(FirstBarrierLine())));
}

TEST_F(OnScreenLayerTest, AFullStageOffersNoNextLine) {
  SetUnlockedLines(OnScreenLayerData::MaxProductionLines);
  Rebuild();
  Frame();
  EXPECT_EQ(Shown(panel_->unlockNewLineButtonList), 0u);
  for (const auto& entry : models_->journal) {
    // Searching backwards from position 0 can match only at the start, so this says that no entry
    // begins with the prefix.
    EXPECT_NE(entry.rfind("show:", 0), 0u) << entry;
    EXPECT_NE(entry.rfind("hide:", 0), 0u) << entry;
  }
}

TEST_F(OnScreenLayerTest, GatedWidgetsWaitForTheirTutorialsThenFillFromTheLatestRebuild) {
  tutorial_->complete = false;
  Rebuild();
  Rebuild();
  Frame();
  EXPECT_EQ(Shown(panel_->productionLineStatusPopupList), 0u);
  EXPECT_EQ(Shown(panel_->unlockNewLineButtonList), 0u);
  EXPECT_EQ(Shown(panel_->workerStatusList), Carts() + 1) << "worker tags are not gated";
  // One callback per gate however often the layer was rebuilt.
  ASSERT_EQ(tutorial_->waiting.size(), 3u);
  EXPECT_EQ(tutorial_->waiting[0].first, TutorialCheckpoint::EnableUnlockProductionLineUI);
  EXPECT_EQ(tutorial_->waiting[1].first, TutorialCheckpoint::EnableFactoryStatusUI);
  EXPECT_EQ(tutorial_->waiting[2].first, TutorialCheckpoint::EnableManager);

  SetUnlockedLines(FirstBarrierLine());  // the latest rebuild puts a barrier in front of the next line
  Rebuild();
  // No rebuild follows this call, so the widgets checked below can come only from the held
  // callbacks. They must use the state of the third rebuild, not the free line that the first two
  // would have offered.
  tutorial_->Complete();
  Frame();
  EXPECT_EQ(Shown(panel_->productionLineStatusPopupList), 1u);
  EXPECT_EQ(Shown(panel_->unblockBarrierButtonList), 1u);
  EXPECT_EQ(Shown(panel_->unlockNewLineButtonList), 0u) << "the earlier offer is not brought back";

  Rebuild();
  Frame();
  EXPECT_TRUE(tutorial_->waiting.empty());
  EXPECT_EQ(Shown(panel_->productionLineStatusPopupList), 1u) << "complete gates fill at once";
}

TEST_F(OnScreenLayerTest, EachRebuildAsksForASaveShortlyAfterAndNoneAfterTheSceneEnds) {
  Rebuild();
  Rebuild();
  // Stops at 0.19 s, and the next step reaches 0.21 s, so the delay is pinned between the two.
  scheduler_.AdvanceBy(0.19);
  EXPECT_EQ(saves_, 0);
  scheduler_.AdvanceBy(0.02);
  // Two rebuilds give two requests; the layer does not combine them itself.
  EXPECT_EQ(saves_, 2) << "the save service merges them";
  Rebuild();
  // Disposed while the third request is still waiting. The count must stay at 2, and nothing may
  // be left in the scheduler.
  Layer().Dispose();
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(saves_, 2);
  EXPECT_EQ(scheduler_.PendingCount(), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Testing
