// The simulation controller's JSON form in the model as the process holds it: written whole,
// then read back into the live controller.
#include <gtest/gtest.h>

#include "../Store/SaveTestFolder.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Json/SimulationSerializer.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;
using Velmora::Platform::GameLoop;

// Builds the whole model in a fresh container for each test. The clock stands still, the random
// generator has a fixed seed and the outlets only record, so nothing but the test's own calls
// should tell two writings of the state apart.
class SimulationJsonWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The attributes live in one instance shared by the process, so what an earlier test left
    // there has to go before the model is installed.
    GlobalAttributesContainer::ResetInstance();
    container_.Install<ModelInstaller>(ModelInstaller::Settings{
        VELMORA_DATA_DIR,
        {folder_.Path(), "json-wiring-key"},
        loop_,
        std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0)),
        std::make_shared<Velmora::Platform::RandomGenerator>(7),
        std::make_shared<Velmora::Platform::RecordingBackendAnalytics>(),
        std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
        std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()});
    container_.Start();
  }
  void TearDown() override {
    // The container is disposed first, so its services end while the attributes they ran with are
    // still in place.
    container_.Dispose();
    GlobalAttributesContainer::ResetInstance();
  }

  // Members are destroyed from the last to the first: the container goes before the loop and the
  // folder it was given. The driver takes *loop_, so loop_ has to stay above it.
  GameSave::Testing::SaveTestFolder folder_;
  std::shared_ptr<GameLoop> loop_ = std::make_shared<GameLoop>(0.02);
  Velmora::Platform::HeadlessDriver driver_{*loop_};
  DiContainer container_;
};

TEST_F(SimulationJsonWiringTest, TheControllerReadsBackWithItsSimulationsOnTheFactoriesNodes) {
  const auto controller = container_.Resolve<SimulationController>();
  const auto collection = container_.Resolve<NodeFactoryCollection>();
  auto& stage1 = dynamic_cast<NodeFactory&>(*collection->Item("stage1"));
  stage1.Upgrade("WorkerComposite_01", 2);
  // Read from the node instead of written as a number, so the test holds whatever level the stage
  // data starts from.
  const int32_t level = stage1.Item("WorkerComposite_01")->Level();
  controller->CreateSimulation("stage1", true);
  controller->CreateSimulation("stage2", false);
  controller->GetSimulation("stage1")->RegisterRootNode(stage1.RootNode());
  const auto serializer = container_.Resolve<SimulationSerializer>();
  const std::string text = serializer->Serialize(controller);
  const auto json = Json::parse(text);
  for (const char* member : {"factoryCollection", "managerCollection", "simulations", "activeSim"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }

  serializer->PopulateObject(text, controller);
  EXPECT_EQ(controller->Simulations().Keys(), (std::vector<std::string>{"stage1", "stage2"}));
  // Stops here on null, because the comparison below would also pass with null on both sides.
  ASSERT_NE(controller->Active(), nullptr);
  EXPECT_EQ(controller->Active(), controller->GetSimulation("stage1"));
  // The read factories replaced the live ones, and each simulation's roots are their nodes.
  const auto& readStage1 = dynamic_cast<NodeFactory&>(*collection->Item("stage1"));
  EXPECT_NE(&readStage1, &stage1);
  EXPECT_EQ(readStage1.Item("WorkerComposite_01")->Level(), level);
  const auto& roots = controller->GetSimulation("stage1")->Registrations();
  // With no registrations the loop below would check nothing and still pass.
  ASSERT_FALSE(roots.empty());
  // Compares pointers, not ids: a root left on the old factory's node would have the right id and
  // still fail.
  for (const auto& root : roots) EXPECT_EQ(root, readStage1.Item(root->NodeID())) << root->NodeID();
  // Written again, the state reads the same.
  EXPECT_EQ(serializer->Serialize(controller), text);
}

}  // namespace
}  // namespace Velmora::Mintwell
