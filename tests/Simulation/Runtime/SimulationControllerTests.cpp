/*
 * Exercises a controller that keeps simulations by id with at most one of them active, and the way
 * a simulation tracks its root nodes. The fixture feeds a game loop into a clock, the clock into a
 * factory and the factory into the controller, so simulations created through it share one clock.
 * The loop is not advanced in these tests: time reaches a node only through a direct TimeElapsed
 * call, and the rest is checked by state read back after each call.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {
namespace {

// Notes the milliseconds of each visit after the base class has done its own step, so a test sees
// both how often a root was reached and with how much time.
class StepCounter final : public BaseNode {
 public:
  void Step(int64_t ms) override {
    BaseNode::Step(ms);
    steps.push_back(ms);
  }
  std::vector<int64_t> steps;
};

struct ControllerFixture : testing::Test {
  // Declared first because the clock and the factory are built from a reference to it; it is also
  // destroyed last.
  Platform::GameLoop loop;
  std::shared_ptr<DefaultSimulationTimeProvider> clock =
      std::make_shared<DefaultSimulationTimeProvider>(loop);
  std::shared_ptr<SimulationControllerImpl> controller =
      std::make_shared<SimulationControllerImpl>(std::make_shared<SimulationFactory>(clock, loop));
};

TEST_F(ControllerFixture, CreatesOneSimulationPerStage) {
  EXPECT_TRUE(controller->CreateSimulation("stage1", false));
  // A duplicate id is refused as a whole: even the true flag has no effect, so no simulation is
  // active afterwards.
  EXPECT_FALSE(controller->CreateSimulation("stage1", true));
  EXPECT_EQ(controller->Active(), nullptr);
  EXPECT_TRUE(controller->CreateSimulation("stage2", true));
  EXPECT_EQ(controller->Active(), controller->GetSimulation("stage2"));
  EXPECT_EQ(controller->GetSimulation("stage2")->SimulationID(), "stage2");
  EXPECT_EQ(controller->GetSimulation("stage9"), nullptr);

  // An unknown id leaves the active simulation in place instead of clearing it.
  controller->SetActive("stage9");
  EXPECT_EQ(controller->Active()->SimulationID(), "stage2");
  controller->SetActive("stage1");
  EXPECT_EQ(controller->Active()->SimulationID(), "stage1");

  const auto all = controller->GetAllSimulation();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->SimulationID(), "stage1");
  EXPECT_EQ(all[1]->SimulationID(), "stage2");
}

TEST_F(ControllerFixture, DisposingTheActiveSimulationClearsIt) {
  controller->CreateSimulation("stage1", true);
  // Disposing an id that is not held changes nothing, the active simulation included.
  controller->DisposeSimulation("unknown");
  EXPECT_NE(controller->Active(), nullptr);
  controller->DisposeSimulation("stage1");
  EXPECT_EQ(controller->Active(), nullptr);
  EXPECT_EQ(controller->GetSimulation("stage1"), nullptr);
}

TEST_F(ControllerFixture, FactoryMadeSimulationsShareTheClockTheyPause) {
  controller->CreateSimulation("stage1", false);
  controller->CreateSimulation("stage2", false);
  const auto first = std::dynamic_pointer_cast<SimulationImpl>(controller->GetSimulation("stage1"));
  const auto second = std::dynamic_pointer_cast<SimulationImpl>(controller->GetSimulation("stage2"));
  EXPECT_EQ(first->Clock(), second->Clock());
  // Pausing goes through to the clock, so pausing one simulation also stops time for the other one
  // that shares it.
  first->PauseSim(true);
  EXPECT_TRUE(clock->Paused());

  // Built from the loop alone, a simulation has a clock other than the fixture's.
  const auto restored = std::make_shared<SimulationImpl>(loop);
  EXPECT_NE(restored->Clock(), clock);
}

TEST_F(ControllerFixture, LoadSaveTakesOverTheLoadedSimulations) {
  Platform::LogCapture log;
  controller->CreateSimulation("old", true);
  auto loaded = std::make_shared<SimulationControllerImpl>(std::make_shared<SimulationFactory>(clock, loop));
  for (const char* id : {"stage1", "stage2", "stage3"})
    loaded->CreateSimulation(id, std::string(id) == "stage2");

  controller->LoadSave(*loaded);
  EXPECT_EQ(log.Messages(Platform::LogLevel::Information),
            std::vector<std::string>{"Loading Simulation Save... 3 Simulations..."});
  // Loading replaces rather than merges: one old and three loaded simulations leave 3, not 4. The
  // active one is the very object the loaded controller holds.
  EXPECT_EQ(controller->GetSimulation("old"), nullptr);
  EXPECT_EQ(controller->Active(), loaded->GetSimulation("stage2"));
  EXPECT_EQ(controller->Simulations().Count(), 3u);
}

TEST_F(ControllerFixture, TimeElapsedStepsEveryRootOnceAndEstimatesNeedARoot) {
  controller->CreateSimulation("stage1", true);
  const auto simulation = controller->Active();
  // With no root registered, an estimate throws instead of returning 0.
  EXPECT_THROW(simulation->CalculateIdleCash(1000), Platform::ArgumentOutOfRangeException);

  auto first = std::make_shared<StepCounter>();
  auto second = std::make_shared<StepCounter>();
  simulation->RegisterRootNode(first);
  simulation->RegisterRootNode(second);
  simulation->TimeElapsed(1000);
  EXPECT_EQ(first->steps, std::vector<int64_t>{1000});
  EXPECT_EQ(second->steps, std::vector<int64_t>{1000});

  simulation->UnRegisterRootNode(first);
  EXPECT_EQ(simulation->Registrations(), std::vector<NodePtr>{second});
  EXPECT_EQ(simulation->CalculateIdleCash(1000), 0);  // a root without an estimate
}

TEST_F(ControllerFixture, ANodeGivenItsSimulationKeepsItsRootMembershipInStep) {
  controller->CreateSimulation("stage1", true);
  const auto simulation = controller->Active();
  auto node = std::make_shared<StorageNode>();
  auto parent = std::make_shared<StorageNode>();
  // A node without an output counts as a root as soon as it knows its simulation. Gaining an
  // output takes it off the list, losing that output puts it back, and disposal removes it for
  // good.
  node->SetSimulation(simulation);
  EXPECT_EQ(simulation->Registrations(), std::vector<NodePtr>{node});
  node->ConnectOutput(parent, 1.0f);
  EXPECT_TRUE(simulation->Registrations().empty());
  node->DisconnectOutput(parent);
  EXPECT_EQ(simulation->Registrations(), std::vector<NodePtr>{node});
  node->Dispose();
  EXPECT_TRUE(simulation->Registrations().empty());
}

}  // namespace
}  // namespace Velmora::Mintwell
