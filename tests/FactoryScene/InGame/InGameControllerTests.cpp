// The driver on the whole model as the process-wide container assembles it, headless, on the
// shipped content set with a manual clock and the save in a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../Camera/CameraRig.h"
#include "../FactoryModel.h"
#include "App/Localization/ILocalizationManager.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Notifications/NotificationController.h"
#include "FactoryScene/Camera/InGameSceneSettings.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;
using Velmora::Platform::TimeSpan;

// What the scene objects were asked to do.
class RecordingView final : public IFactorySceneView {
 public:
  // The lines are built once the workers' locks are set.
  void InitLines() override { linesBuiltAfterFloors = floorSlots >= 0 && frames == 0; }
  void UpdateLines(const SimFrameStats&) override { ++frames; }
  void ReloadProductionLine(const BaseNode& node, int32_t, bool unlock) override {
    reloads.push_back(node.NodeID() + (unlock ? " built" : ""));
  }
  void ReloadWarehouseAndTransport() override { reloads.push_back("warehouse+transport"); }
  void UpdateSkillState(const BaseNode&) override {}
  void PlayOnAnimation(const BaseNode& node) override { onAnimations.push_back(node.NodeID()); }
  void ApplyManager(const BaseNode& node, const std::string& figure) override {
    figures[node.NodeID()] = figure;
  }
  void SetupFloors(int32_t slots, int32_t shown) override {
    floorSlots = slots;
    shownFloors = shown;
  }
  void ExpandFloors(int32_t shown) override { shownFloors = shown; }
  void TriggerTruckLeaveAnimation() override { ++truckLeaves; }
  void ResetDragBounds() override { ++dragBoundResets; }
  void ShowCashReceived(const std::string&, const std::string& text) override { cashTexts.push_back(text); }
  void ShowCurtain(bool show) override { curtain = show; }
  void SetLoadingProgress(float, float to, float) override { progress = to; }
  Velmora::Platform::Task<void> LoadMainSceneAsync() override {
    ++sceneLoads;
    if (onSceneLoad) onSceneLoad();
    if (failSceneLoad) throw Velmora::Platform::InvalidOperationException("the scene is missing");
    co_return;
  }

  int frames = 0;
  bool linesBuiltAfterFloors = false;
  std::vector<std::string> reloads;
  std::vector<std::string> onAnimations;
  std::map<std::string, std::string> figures;
  int32_t floorSlots = -1;
  int32_t shownFloors = -1;
  int truckLeaves = 0;
  int dragBoundResets = 0;
  std::vector<std::string> cashTexts;
  bool curtain = false;
  float progress = 0;
  int sceneLoads = 0;
  bool failSceneLoad = false;
  // What the reload does besides: in the game it ends the scene that asked for it.
  std::function<void()> onSceneLoad;
};

class InGameControllerTest : public Testing::FactoryModelTest {
 protected:
  void TearDown() override {
    if (driver_) driver_->Dispose();
    driver_.reset();
    FactoryModelTest::TearDown();
  }

  InGameController& StartDriver(InGameController::SceneServices scene = {}) {
    driver_ = MakeInGameController(view_, std::move(scene));
    driver_->Initialize();
    return *driver_;
  }

  std::shared_ptr<RecordingView> view_ = std::make_shared<RecordingView>();
  std::shared_ptr<InGameController> driver_;
};

TEST_F(InGameControllerTest, StartSelectsTheSavedStageSetsItsLinesAndRunsItsSimulation) {
  auto& driver = StartDriver();
  EXPECT_EQ(Get<NodeFactoryCollection>()->ActiveFactoryId(), "stage1");
  EXPECT_EQ(view_->floorSlots, InGameController::FloorSlots);
  EXPECT_EQ(view_->shownFloors, 3) << "floor 4 stands behind a closed barrier";
  EXPECT_EQ(driver.FindBarrierFloorIndex(), 3);
  EXPECT_TRUE(view_->linesBuiltAfterFloors);
  // No manager: the first floor stands still and only its first workers may work.
  const auto& floor = dynamic_cast<const CompositeNode&>(*Factory()["WorkerComposite_01"]);
  EXPECT_FALSE(floor.Active());
  ASSERT_FALSE(floor.Children().empty());
  EXPECT_FALSE(std::dynamic_pointer_cast<WorkerNode>(floor.Children().front())->Locked());
  EXPECT_TRUE(Get<InventoryManager>()->Wallet()->ContainsKey("cash_stage1") ||
              Get<InventoryManager>()->Wallet()->ContainsKey(Factory().Stage()->Currency()));
  ASSERT_NE(Get<SimulationController>()->GetSimulation("stage1"), nullptr);
  EXPECT_EQ(Get<SimulationController>()->GetSimulation("stage2"), nullptr) << "stage2 is locked";
  Play(1);
  EXPECT_GT(view_->frames, 0) << "the active simulation's frames reach the lines";
}

TEST_F(InGameControllerTest, StartSetsUpTheSceneAroundItAndTheSaveIsWrittenEvery30SecondsAndAtPause) {
  auto looks = std::make_shared<VisualSettingsManager>(Get<Velmora::Platform::AssetStore>());
  looks->Initialize();
  auto reminders = std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>();
  Testing::CameraRig rig(Get<NodeFactoryCollection>());
  auto anchors = rig.scene->CreateObject("SceneSettings");
  auto& settings = anchors->AddComponent<InGameSceneSettings>();
  settings.CameraOriginPoint = &rig.origin->GetTransform();
  int debugMenus = 0;
  // The save is written on a worker: frames run on until it is on disk, a few seconds of play at most.
  const std::filesystem::path file = std::filesystem::path(folder_.Path()) / "player.savegame";
  auto written = [&](int seconds) {
    for (int frame = 0; frame < seconds * 50 && !std::filesystem::exists(file); ++frame) {
      headless_.RunFrames(1, 0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // On a loaded machine the worker's write may take longer than those frames: wait for it.
    for (int wait = 0; wait < 400 && !std::filesystem::exists(file); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(file);
  };
  // A write still under way on its worker when the file is removed would bring it back: let it land.
  auto removeSettled = [&] {
    for (int round = 0; round < 40; ++round) {
      std::filesystem::remove(file);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      if (!std::filesystem::exists(file)) return;
    }
  };
  // A write asked for within the least time between two writes waits for this test's clock, which moves
  // only when told, and would land at the next move. Settle them all: move the clock, write once more
  // past the same lock (a call that finds a write already queued behind it returns at once: go round
  // again), then remove what they wrote.
  auto settleWrites = [&] {
    auto& saves = *Get<GameSave::PlayerSaveDataManager>();
    for (int round = 0; round < 5; ++round) {
      utc_->Advance(TimeSpan::FromMinutes(5));
      auto flush = saves.WritePlayerSaveAsync(true);
      const bool queuedBehindAnother = flush.IsCompleted();
      for (int frame = 0; frame < (queuedBehindAnother ? 50 : 500) && !flush.IsCompleted(); ++frame) {
        headless_.RunFrames(1, 0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (!queuedBehindAnother && flush.IsCompleted()) break;
    }
    removeSettled();
  };
  StartDriver({looks, rig.controller, &settings, std::make_shared<NotificationController>(reminders, utc_),
               Get<IdleCashCalculator>(), loop_, [&] { ++debugMenus; }});
  EXPECT_EQ(looks->CurrentVisualSettingsId(), Factory().Stage()->VisualSettingsId());
  EXPECT_FLOAT_EQ(rig.rig->GetTransform().Position().y, 5.0f)
      << "the camera stands at the scene's origin point";
  EXPECT_EQ(debugMenus, 1);

  const double started = loop_->Time();
  std::filesystem::remove(file);
  utc_->Advance(TimeSpan::FromMinutes(1));  // past the least time between two writes
  EXPECT_TRUE(written(static_cast<int>(InGameController::FirstAutosaveSeconds) + 1))
      << "the first autosave, soon after the start";
  std::filesystem::remove(file);
  Play(29 - static_cast<int>(std::ceil(loop_->Time() - started)));
  EXPECT_FALSE(std::filesystem::exists(file)) << "then nothing before the first 30 seconds";
  // The first write has ended by now, whenever its worker finished: the clock moves on from it.
  utc_->Advance(TimeSpan::FromMinutes(1));
  EXPECT_TRUE(written(3)) << "the autosave";
  const bool idleCash =
      !Get<IdleCashCalculator>()->GetIdleCash(*Get<SimulationController>()->Active(), false).IsZero();
  EXPECT_EQ(reminders->Pending().size(), idleCash ? 1u : 0u)
      << "stage2 is locked: a reminder only for idle cash";

  // Once stage2 is open the reminder is always set again, an hour after the tick.
  const auto& stage2 = *Get<DataManager>()->MapData()->Item("map1")->Item("stage2");
  SetWallet(stage2.Stage()->UnlockCurrency(), stage2.Stage()->UnlockCost());
  driver_->UnlockStage(stage2);
  ASSERT_TRUE(Get<GameSave::PlayerSaveDataManager>()->IsStageUnlocked("stage2"));
  utc_->Advance(TimeSpan::FromMinutes(5));
  Play(31);
  ASSERT_EQ(reminders->Pending().size(), 1u);
  EXPECT_EQ(reminders->Pending()[0].Key(), NotificationController::IDLE_CASH_NOTIFICATION);
  EXPECT_EQ(reminders->Pending()[0].fireTime, utc_->UtcNow() + TimeSpan::FromHours(1));

  // A pause writes, a resume does not. The written() waits above move the game clock by however long
  // the worker took, so first step past an interval tick that would fall in the second played below.
  const double phase = std::fmod(loop_->Time() - started, InGameController::AutosaveSeconds);
  if (phase > InGameController::AutosaveSeconds - 3) Play(4);
  settleWrites();
  utc_->Advance(TimeSpan::FromMinutes(5));
  loop_->Pause(false);
  Play(1);
  EXPECT_FALSE(std::filesystem::exists(file));
  loop_->Pause(true);
  EXPECT_TRUE(written(1)) << "the pause save";
  loop_->Pause(false);

  // The driver's end stops the timer.
  driver_->Dispose();
  driver_.reset();
  settleWrites();
  utc_->Advance(TimeSpan::FromMinutes(5));
  Play(31);
  EXPECT_FALSE(std::filesystem::exists(file));
  looks->Dispose();
}

TEST_F(InGameControllerTest, TappedLinesDeliverIntoTheStageCurrencyAndTheTruckLeavesByCountAndClock) {
  auto& driver = StartDriver();
  const std::string currency = Factory().Stage()->Currency();
  const BigInteger before = Wallet(currency);
  auto tapAll = [&] {
    for (const char* id : {"WorkerComposite_01", "Elevator", "WarehouseComposite"})
      driver.HandleOnClickMachine(Factory()[id]);
  };
  for (int second = 0; second < 120 && driver.WalletAddCount() < InGameController::TargetLeaveCount &&
                       view_->truckLeaves == 0;
       ++second) {
    tapAll();
    Play(1);
  }
  EXPECT_GT(Wallet(currency), before);
  EXPECT_FALSE(view_->cashTexts.empty()) << "every payout shows its amount";
  EXPECT_EQ(view_->truckLeaves, 1) << "the first leave needs only the count";
  EXPECT_EQ(view_->onAnimations.front(), "WorkerComposite_01");

  // The game clock stands still: the count goes on past the target and the truck waits.
  for (int second = 0; second < 120 && driver.WalletAddCount() <= InGameController::TargetLeaveCount;
       ++second) {
    tapAll();
    Play(1);
  }
  EXPECT_EQ(view_->truckLeaves, 1);
  EXPECT_GT(driver.WalletAddCount(), InGameController::TargetLeaveCount);
  utc_->Advance(TimeSpan::FromSeconds(21));
  for (int second = 0; second < 120 && view_->truckLeaves == 1; ++second) {
    tapAll();
    Play(1);
  }
  EXPECT_EQ(view_->truckLeaves, 2);
}

TEST_F(InGameControllerTest, ALevelUpReloadsTheLineItRaisedAndIsHeardOfWithItsBuild) {
  auto& driver = StartDriver();
  std::vector<InGameController::NodeLevelUpArgs> raised;
  auto subscription = driver.OnNodeLeveluped().Subscribe([&](const auto& args) { raised.push_back(args); });
  SetWallet(Factory().Stage()->Currency(), BigInteger::Pow(BigInteger(10), 60));
  struct Case {
    const char* nodeId;
    // What the line views were asked to reload; empty: nothing.
    const char* reload;
    bool unlock;
  };
  const Case cases[] = {
      {"WorkerComposite_02", "WorkerComposite_02 built", true},
      {"WorkerComposite_01", "WorkerComposite_01", false},
      {"WarehouseComposite", "warehouse+transport", false},
      {"Elevator", "", false},
  };
  for (const Case& c : cases) {
    view_->reloads.clear();
    raised.clear();
    ASSERT_TRUE(driver.LevelupNode(c.nodeId, 1, false)) << c.nodeId;
    EXPECT_EQ(view_->reloads,
              c.reload[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.reload})
        << c.nodeId;
    ASSERT_EQ(raised.size(), 1u) << c.nodeId;
    EXPECT_EQ(raised[0].nodeId, c.nodeId);
    EXPECT_EQ(raised[0].unlock, c.unlock) << c.nodeId;
  }
  // A refused one reloads nothing.
  view_->reloads.clear();
  SetWallet(Factory().Stage()->Currency(), BigInteger());
  EXPECT_FALSE(driver.LevelupNode("WorkerComposite_01", 1, false));
  EXPECT_TRUE(view_->reloads.empty());
}

TEST_F(InGameControllerTest, ManagersMovesPutTheirFiguresOnTheMachinesAndASlotTapAsksForTheManagerPage) {
  auto& driver = StartDriver();
  auto& managers = *Ops().managers;
  const std::string line = "WorkerComposite_01";
  SetWallet(Factory().Stage()->Currency(), BigInteger::Pow(BigInteger(10), 30));
  const std::string first = managers.HireManager(line).managerInvId;
  ASSERT_FALSE(first.empty());
  ManagerInventoryItemPtr record;
  ASSERT_TRUE(Get<InventoryManager>()->ManagerInventory()->TryGetValue(first, record));
  EXPECT_EQ(view_->figures[line], record->VisualId) << "an ordinary manager shows its own look";
  const std::string spare = managers.HireManager(line).managerInvId;
  ASSERT_TRUE(managers.UnassignManager(line).IsAllowed());
  EXPECT_EQ(view_->figures[line], "");
  ASSERT_TRUE(managers.AssignManager(line, spare).IsAllowed());
  EXPECT_FALSE(view_->figures[line].empty());
  ASSERT_TRUE(managers.SellManager(spare, false).IsAllowed());
  EXPECT_EQ(view_->figures[line], "") << "a sold manager leaves its machine";

  std::vector<std::string> asked;
  auto pages = driver.OnManagerSlotClicked().Subscribe([&](const auto& e) { asked.push_back(e.nodeId); });
  driver.HandleOnClickManager(Factory()["Elevator"]);
  EXPECT_EQ(asked, std::vector<std::string>{"Elevator"});
}

TEST_F(InGameControllerTest, BarrierRemovedByTimeAndByCuttingTheCountdown) {
  auto& driver = StartDriver();
  const std::string currency = Factory().Stage()->Currency();
  auto barriers = Get<NodeBarrierController>();
  const auto& barrier = Factory().Stage()->Item("WorkerComposite_04")->Barrier();
  std::vector<std::string> removed;
  auto subscription =
      driver.OnBarrierRemoved().Subscribe([&](const auto& args) { removed.push_back(args.nodeId); });

  SetWallet(currency, barrier.Cost() + barrier.Cost());
  ASSERT_TRUE(driver.StartBarrierRemoval("WorkerComposite_04"));
  EXPECT_EQ(Wallet(currency), barrier.Cost());
  EXPECT_EQ(barriers->GetBarrierRemovalDuration("stage1", "WorkerComposite_04"), barrier.Duration());
  // A second start is refused before it is paid for.
  EXPECT_FALSE(driver.StartBarrierRemoval("WorkerComposite_04"));
  EXPECT_EQ(Wallet(currency), barrier.Cost());

  // Before the countdown has run out the removal is refused and nothing moves.
  EXPECT_FALSE(driver.RemoveBarrier("WorkerComposite_04"));
  EXPECT_TRUE(removed.empty());
  EXPECT_EQ(view_->shownFloors, 3);

  // The countdown runs on the game clock, a second of play at a time.
  for (int64_t ms = 0; ms <= barrier.Duration(); ms += 1000) {
    utc_->Advance(TimeSpan::FromSeconds(1));
    Play(1);
  }
  EXPECT_EQ(barriers->GetBarrierRemovalDuration("stage1", "WorkerComposite_04"), 0);
  ASSERT_TRUE(driver.RemoveBarrier("WorkerComposite_04"));
  EXPECT_EQ(removed, std::vector<std::string>{"WorkerComposite_04"});
  EXPECT_EQ(view_->shownFloors, 6) << "the stack grows to the next closed barrier";
  EXPECT_EQ(view_->dragBoundResets, 1);
  EXPECT_EQ(driver.FindBarrierFloorIndex(), 6);
  EXPECT_EQ(Parameter(*LastEvent("barrier_unlocked"), "barrier_id"), "WorkerComposite_04");

  // The next barrier is finished with premium currency: the screen cuts its countdown to 0.
  const auto& next = Factory().Stage()->Item("WorkerComposite_07")->Barrier();
  SetWallet(currency, next.Cost());
  ASSERT_TRUE(driver.StartBarrierRemoval("WorkerComposite_07"));
  ASSERT_TRUE(barriers->UpdateBarrierRemovalDuration("stage1", "WorkerComposite_07", 0));
  ASSERT_TRUE(driver.RemoveBarrier("WorkerComposite_07"));
  EXPECT_EQ(view_->shownFloors, 9);
}

TEST_F(InGameControllerTest, StageChangeRoundTripWritesTheSaveAndAFailedOneRestoresThePlay) {
  auto& driver = StartDriver();
  auto save = Get<GameSave::PlayerSaveDataManager>();
  save->AddStageUnlockRecord("stage2");
  const std::string map = save->CurrentMapId();

  auto same = driver.ChangeStageAsync(map, "stage1", false);
  ASSERT_TRUE(SettleAdvancing(same));
  EXPECT_EQ(view_->sceneLoads, 0) << "the current stage without force changes nothing";

  auto change = driver.ChangeStageAsync(map, "stage2", false);
  ASSERT_TRUE(SettleAdvancing(change));
  change.Result();
  EXPECT_EQ(view_->sceneLoads, 1);
  EXPECT_EQ(save->CurrentStageId(), "stage2");
  EXPECT_EQ(StoredCurrentStage(), "stage2") << "the save on disk names the new stage";
  EXPECT_FLOAT_EQ(view_->progress, 1.0f);

  // The scene the reload builds: a new driver on the new stage with a simulation of its own.
  driver_->Dispose();
  auto& next = StartDriver();
  EXPECT_EQ(Get<NodeFactoryCollection>()->ActiveFactoryId(), "stage2");
  ASSERT_NE(Get<SimulationController>()->GetSimulation("stage2"), nullptr);
  EXPECT_EQ(Get<SimulationController>()->Active(), Get<SimulationController>()->GetSimulation("stage2"));

  // A reload that fails: the curtain comes down, the stage and its simulation carry on.
  view_->failSceneLoad = true;
  auto failed = next.ChangeStageAsync(map, "stage1", false);
  ASSERT_TRUE(SettleAdvancing(failed));
  EXPECT_THROW(failed.Result(), Velmora::Platform::InvalidOperationException);
  EXPECT_FALSE(view_->curtain);
  EXPECT_EQ(save->CurrentStageId(), "stage2");
  const int framesBefore = view_->frames;
  Play(1);
  EXPECT_GT(view_->frames, framesBefore) << "the simulation runs again";

  view_->failSceneLoad = false;
  auto back = next.ChangeStageAsync(map, "stage1", false);
  ASSERT_TRUE(SettleAdvancing(back));
  EXPECT_EQ(StoredCurrentStage(), "stage1");
}

TEST_F(InGameControllerTest, AStageChangeEndsWellWhenTheReloadEndsTheDriverThatAskedForIt) {
  auto& driver = StartDriver();
  auto save = Get<GameSave::PlayerSaveDataManager>();
  save->AddStageUnlockRecord("stage2");
  view_->onSceneLoad = [this] {
    driver_->Dispose();
    driver_.reset();
  };
  auto change = driver.ChangeStageAsync(save->CurrentMapId(), "stage2", false);
  ASSERT_TRUE(SettleAdvancing(change));
  change.Result();
  EXPECT_EQ(save->CurrentStageId(), "stage2");
  EXPECT_FLOAT_EQ(view_->progress, 1.0f) << "the curtain's progress still ends";
}

}  // namespace
}  // namespace Velmora::Grillhaus
