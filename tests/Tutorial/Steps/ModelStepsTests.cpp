/*
 * Checks tutorial steps that wait for or change the game's state, using the player model that the
 * base fixture provides. A test fills in a step and passes it to Run, which wraps it in a tutorial
 * of its own and starts it on a new manager. The test then changes the model, drives frames and
 * looks at whether the returned task has completed or faulted. A condition that already holds ends
 * its step inside Run, before any frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/LevelUpOperations.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Runtime/Simulation.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Tutorial/Engine/TutorialManager.h"
#include "Tutorial/Steps/ActivateNodeStep.h"
#include "Tutorial/Steps/AwaitIdleCashStep.h"
#include "Tutorial/Steps/AwaitNodeStep.h"
#include "Tutorial/Steps/AwaitStageStep.h"
#include "Tutorial/Steps/AwaitWalletStep.h"
#include "Tutorial/Steps/GiveBoostItemStep.h"

namespace Velmora::Tutorial {
namespace {

using Grillhaus::Testing::PlayerModelTest;
using Platform::BigInteger;
using Platform::Task;

constexpr const char* Floor = "WorkerComposite_01";

// The steps on the whole model, each run as a one-step tutorial; a frame is 20 ms.
class ModelStepTest : public PlayerModelTest {
 protected:
  // The base SetUp comes first, as the lines after it use the inherited container and factory. The
  // bindings let steps resolve what they need for an overlay.
  void SetUp() override {
    PlayerModelTest::SetUp();
    container_->Bind<Platform::TweenRunner>().FromInstance(runner_);
    // Each request builds a new overlay object in the test scene. The view gets the same runner
    // that Frames updates, otherwise its fades would never move.
    container_->Bind<DelayView>()
        .To([this](Platform::DiContainer& c) {
          auto& object = *scene_->CreateObject("DelayView");
          object.AddComponent<Platform::Gui::RectTransform>();
          object.AddComponent<Platform::Gui::Canvas>();
          object.AddComponent<Platform::Gui::CanvasGroup>();
          auto& view = object.AddComponent<DelayView>();
          view.Inject(&c, std::make_shared<UI::TweenSettings>(), *runner_);
          // The pointer shares ownership with the component that the scene object already holds;
          // the cast only brings back the concrete type.
          return std::static_pointer_cast<DelayView>(view.shared_from_this());
        })
        .AsTransient();
    stage_ = Factory().Stage()->StageName();
  }
  // The 30 frames (0.6 s) let open fades go on, and the manager goes before the base TearDown
  // because it was built on the inherited container.
  void TearDown() override {
    Frames(30);
    manager_.reset();
    PlayerModelTest::TearDown();
  }
  // Starts the step as the only one of a new tutorial. The names T0, T1 and so on must differ,
  // because the list keeps earlier tutorials and the manager refuses two of one name. Each call
  // replaces the manager, so a test lets its earlier run complete before it calls this again.
  Task<void> Run(std::shared_ptr<Step<>> step) {
    step->SetName("Step");
    tutorials_.push_back(std::make_shared<Tutorial>("T" + std::to_string(tutorials_.size()),
                                                    std::vector<std::shared_ptr<Step<>>>{std::move(step)}));
    manager_ = std::make_unique<TutorialManager>(*container_, tutorials_);
    return manager_->RunTutorial(tutorials_.back()->Name());
  }
  // Moves the loop, the tweens and the scene on together by 20 ms per frame, so 50 frames make one
  // second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      headless_.RunFrames(1, 0.02);
      runner_->Update(0.02f, 0.02f);
      world_.Frame(0.02);
    }
  }
  // Builds a wait for the floor node to reach a level. With the default limit of 0 the wait stays
  // open until the level is reached.
  std::shared_ptr<AwaitNodeStep> AwaitLevel(int32_t level, int32_t maxMilliseconds = 0) {
    auto step = std::make_shared<AwaitNodeStep>();
    step->awaitType = AwaitNodeStep::NodeAwaitType::NodeLevel;
    step->stageId = stage_;
    step->nodeId = Floor;
    step->intValue = level;
    step->MaxAwaitMilliseconds = maxMilliseconds;
    return step;
  }

  std::shared_ptr<Platform::TweenRunner> runner_ = std::make_shared<Platform::TweenRunner>();
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Test");
  std::string stage_;
  std::vector<std::shared_ptr<const Tutorial>> tutorials_;
  std::unique_ptr<TutorialManager> manager_;
};

// One wallet run. A held value of -1 differs from 0: it leaves the wallet without an entry for the
// currency.
struct WalletCase {
  const char* name;
  const char* currency;
  int64_t held;    // -1: no entry yet
  int64_t amount;  // asked for
  int64_t later;   // set after the start; -1: nothing changes
  bool ends;
  const char* laterCurrency = nullptr;  // where `later` goes; the asked currency when none
};

class WalletStepEnds : public ModelStepTest, public testing::WithParamInterface<WalletCase> {};

TEST_P(WalletStepEnds, WhenTheWalletHoldsTheAmount) {
  const auto& c = GetParam();
  if (c.held >= 0) SetWallet(c.currency, BigInteger(c.held));
  auto step = std::make_shared<AwaitWalletStep>();
  step->currencyId = c.currency;
  step->amount = c.amount;
  auto run = Run(step);
  // Set after the start, so the step has to notice a change and not just the balance it began
  // with.
  if (c.later >= 0) SetWallet(c.laterCurrency != nullptr ? c.laterCurrency : c.currency, BigInteger(c.later));
  Frames(2);
  EXPECT_EQ(run.IsCompleted(), c.ends);
  // A case that should stay open is then given exactly the amount, which proves that the step was
  // still waiting and that an equal balance is enough.
  if (!c.ends) {
    SetWallet(c.currency, BigInteger(c.amount));
    Frames(2);
    EXPECT_TRUE(run.IsCompleted()) << "ends once the amount arrives";
  }
  EXPECT_FALSE(run.IsFaulted());
}

// RaisedTooLittle goes from 10 to 40 with 50 asked, so it stays open. RaisedInAnotherCurrency puts
// 80 into other_coin while tutorial_coin stays at 10, so the 80 must not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletStepEnds,
    testing::Values(WalletCase{"AlreadyHeld", "tutorial_coin", 50, 50, -1, true},
                    WalletCase{"NothingAsked", "tutorial_coin", -1, 0, -1, true},
                    WalletCase{"RaisedLater", "tutorial_coin", 10, 50, 60, true},
                    WalletCase{"RaisedTooLittle", "tutorial_coin", 10, 50, 40, false},
                    WalletCase{"ANewEntryCounts", "tutorial_coin", -1, 50, 50, true},
                    WalletCase{"RaisedInAnotherCurrency", "tutorial_coin", 10, 50, 80, false, "other_coin"}),
    [](const testing::TestParamInfo<WalletCase>& info) { return std::string(info.param.name); });

TEST_F(ModelStepTest, AnAwaitedNodeWithoutConditionEndsAtOnce) {
  for (auto type : {AwaitNodeStep::NodeAwaitType::Active, AwaitNodeStep::NodeAwaitType::ReceivedResource,
                    AwaitNodeStep::NodeAwaitType::AssignedManager}) {
    // No stage or node is set on the step, and it must still end without a fault-free frame being
    // needed.
    auto step = std::make_shared<AwaitNodeStep>();
    step->awaitType = type;
    EXPECT_TRUE(Run(step).IsCompleted()) << static_cast<int>(type);
  }
}

TEST_F(ModelStepTest, ANodeLevelEndsTheWaitInTheFrameItHolds) {
  EXPECT_TRUE(Run(AwaitLevel(Factory()[Floor]->Level())).IsCompleted());
  const int32_t next = Factory()[Floor]->Level() + 2;
  auto run = Run(AwaitLevel(next));
  Frames(5);
  EXPECT_FALSE(run.IsCompleted());
  // The wallet gets the cost of two levels first, since the level-up has to be allowed for the
  // wait to end.
  SetWallet(Factory().Stage()->Currency(), Factory().GetNodeUpgradeCost(Floor, 2).second);
  ASSERT_TRUE(Ops().levelUps->LevelUp(Floor, 2).IsAllowed());
  Frames(1);
  EXPECT_TRUE(run.IsCompleted());
}

TEST_F(ModelStepTest, ANodeLevelNeverReachedEndsAtTheTimeLimit) {
  // 5000 ms are 250 frames of 20 ms: after 240 frames (4800 ms) the wait is still open, after 260
  // (5200 ms) it has ended, and without a fault.
  auto run = Run(AwaitLevel(999, 5000));
  Frames(240);
  EXPECT_FALSE(run.IsCompleted());
  Frames(20);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.IsFaulted());
}

TEST_F(ModelStepTest, OnlyAnInputBlockingWaitShowsItsOverlay) {
  // The pass without blocking goes first, so an overlay left by the other pass cannot be found in
  // it.
  for (bool block : {false, true}) {
    auto step = AwaitLevel(999, 1000);
    step->blockInput = block;
    auto run = Run(step);
    // 20 frames are 400 ms, well inside the limit of 1000 ms. The 60 that follow bring the total
    // to 1600 ms, which leaves time for the overlay to go as well.
    Frames(20);
    EXPECT_EQ(world_.Find("DelayView") != nullptr, block) << block;
    Frames(60);
    ASSERT_TRUE(run.IsCompleted());
  }
}

TEST_F(ModelStepTest, AnUnknownNodeFailsTheTutorial) {
  auto await = AwaitLevel(1);
  await->nodeId = "NoSuchNode";
  // The failure arrives through the returned task; RunTutorial itself does not throw.
  EXPECT_TRUE(Run(await).IsFaulted());
  auto activate = std::make_shared<ActivateNodeStep>();
  activate->stageId = "NoSuchStage";
  activate->nodeId = Floor;
  EXPECT_TRUE(Run(activate).IsFaulted());
  auto idle = std::make_shared<AwaitIdleCashStep>();
  idle->stageId = "NoSuchStage";
  EXPECT_TRUE(Run(idle).IsFaulted());
  // Sees only the manager of the last run, as each Run call replaces the one before.
  EXPECT_FALSE(manager_->IsRunning());
}

TEST_F(ModelStepTest, AStageWaitEndsWhenTheStageIsUnlocked) {
  const std::string next = "stage_tutorial_wait";
  auto step = std::make_shared<AwaitStageStep>();
  step->stageId = next;
  auto run = Run(step);
  Frames(3);
  EXPECT_FALSE(run.IsCompleted());
  // The record is added while the step is waiting, and one frame must be enough for it to be
  // noticed.
  Get<GameSave::PlayerSaveDataManager>()->AddStageUnlockRecord(next);
  Frames(1);
  EXPECT_TRUE(run.IsCompleted());
}

TEST_F(ModelStepTest, AnIdleCashWaitEndsOnceTheStageEarnsTheAmountPerSecond) {
  auto simulations = Get<Mintwell::SimulationController>();
  // The stage needs a simulation with its root node registered, and has to be the active one,
  // before its earnings are asked for.
  simulations->CreateSimulation(stage_, true);
  simulations->GetSimulation(stage_)->RegisterRootNode(Factory().RootNode());
  simulations->SetActive(stage_);
  auto low = std::make_shared<AwaitIdleCashStep>();
  low->stageId = stage_;
  low->amount = 0;
  EXPECT_TRUE(Run(low).IsCompleted());
  auto high = std::make_shared<AwaitIdleCashStep>();
  high->stageId = stage_;
  high->amount = 2000000000;
  auto run = Run(high);
  Frames(5);
  // A faulted task also counts as completed, so the message tells a failed lookup from an amount
  // that was really reached.
  EXPECT_FALSE(run.IsCompleted()) << "faulted: " << run.IsFaulted();
}

TEST_F(ModelStepTest, BoostItemsAndNodeSwitchesApplyAtOnce) {
  auto give = std::make_shared<GiveBoostItemStep>();
  give->boostId = "boost_tutorial";
  give->amount = 2;
  EXPECT_TRUE(Run(give).IsCompleted());
  // The same step object runs twice and gives 2 each time, so the inventory must add up to 4 and
  // not be overwritten.
  EXPECT_TRUE(Run(give).IsCompleted());
  EXPECT_EQ(Get<Mintwell::InventoryManager>()->BoostInventory()->Item("boost_tutorial"), 4);
  auto stop = std::make_shared<ActivateNodeStep>();
  stop->stageId = stage_;
  stop->nodeId = Floor;
  stop->active = false;
  EXPECT_TRUE(Run(stop).IsCompleted());
  EXPECT_FALSE(Factory()[Floor]->Active());
}

}  // namespace
}  // namespace Velmora::Tutorial
