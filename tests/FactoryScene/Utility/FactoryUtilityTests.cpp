/*
 * Runs the factory and stage lookups against the "stage1" factory of the content set. The fixture
 * selects that factory, and the tests then ask for nodes from three starting points: the live
 * factory, a single node in it, or the stage design behind it. Live lookups depend on which floors
 * are built, so several tests call Upgrade midway and ask again. Lookups by position use
 * zero-based floor indexes, while node ids count from 01, so index 3 is WorkerComposite_04. A
 * failed search gives null or -1, but a missing active stage or an unknown node id throws.
 */
#include <gtest/gtest.h>

#include "../../Support/ContentModel.h"
#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Mintwell {
namespace {

// The first stage of the content set: floors 4, 7 and 10 stand behind barriers.
class FactoryUtilityTest : public Velmora::Testing::ContentModelTest {
 protected:
  // The base SetUp has to come first because collection_ is used right after it, and the active id
  // has to be set before ActiveFactory() is asked for the factory.
  void SetUp() override {
    ContentModelTest::SetUp();
    collection_->SetActiveFactoryId("stage1");
    factory_ = collection_->ActiveFactory();
  }

  // Tests build floors on this factory while others expect floor 2 to be unbuilt, so no state may
  // carry over from one test to the next.
  std::shared_ptr<NodeFactory> factory_;
};

TEST_F(FactoryUtilityTest, LiveWalksReachTheChainFromTheSinkToTheBuiltFloors) {
  auto root = NodeFactoryUtility::FindRootNode(*factory_);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->NodeID(), "Warehouse");
  auto carts = NodeFactoryUtility::FindWarehouseCompositeNode(*factory_);
  ASSERT_NE(carts, nullptr);
  EXPECT_EQ(carts->NodeID(), "WarehouseComposite");
  auto storage = NodeFactoryUtility::FindElevatorStoargeNode(*factory_);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->NodeID(), "ElevatorStorage");
  auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*factory_);
  ASSERT_NE(elevator, nullptr);
  EXPECT_EQ(elevator->NodeID(), "Elevator");

  // Only the built first floor is connected; an unconnected floor or a bad index is null.
  EXPECT_EQ(NodeUtility::NumOfMineShaftUnlocked(*elevator), 1);
  // Index 0 is the floor with id 01. Index 1 gives null below although the stage has a second
  // floor, because that floor is not connected until it is built.
  auto first = NodeFactoryUtility::FindMineShaftNode(*factory_, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NodeID(), "WorkerComposite_01");
  EXPECT_EQ(NodeFactoryUtility::FindMineShaftNode(*factory_, 1), nullptr);
  EXPECT_EQ(NodeFactoryUtility::FindMineShaftNode(*factory_, -1), nullptr);
  EXPECT_EQ(NodeUtility::FindInputNode(*elevator, 1), nullptr);

  // The walk ends in null rather than at a node of another kind: the sink has no output.
  EXPECT_EQ(NodeUtility::FindOutputNode(*root), nullptr);
  // The same lookup succeeds when it starts from the factory above, so the result depends on the
  // start node: from the elevator, no warehouse composite is reached.
  EXPECT_EQ(NodeUtility::FindWarehouseCompositeNode(*elevator), nullptr);

  // Building a floor connects it and the count grows, whether asked of the worker or its storage.
  factory_->Upgrade("WorkerComposite_02", 1);
  EXPECT_EQ(NodeUtility::NumOfMineShaftUnlocked(*elevator), 2);
  EXPECT_EQ(NodeUtility::NumOfMineShaftUnlocked(*storage), 2);
  auto second = NodeFactoryUtility::FindMineShaftNode(*factory_, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->NodeID(), "WorkerComposite_02");
}

TEST_F(FactoryUtilityTest, LevelZeroFloorIsTheFirstUnbuiltOneAmongTheConnected) {
  // Floor 1 built, floor 2 not: floor 2 (index 1) is next; past the connected floors, none.
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroMineShaftIndex(*factory_, 0), 1);
  // Start 0 gives 1, which equals the number of connected floors. Start 1 is already past the
  // single connected floor, so the answer is -1 even though floor 2 is unbuilt.
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroMineShaftIndex(*factory_, 1), -1);
  // With two floors connected, start 1 falls inside the range, and both starts now agree on index
  // 2, the third floor.
  factory_->Upgrade("WorkerComposite_02", 1);
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroMineShaftIndex(*factory_, 0), 2);
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroMineShaftIndex(*factory_, 1), 2);
}

TEST_F(FactoryUtilityTest, BarrierIndexFromEachStart) {
  const auto& stage = *factory_->Stage();
  // Barriers sit at indexes 3, 6 and 9. The start itself counts, so 3 gives 3 while 4 moves on to
  // 6; a start past 9, however large, gives -1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 3}, {3, 3}, {4, 6}, {7, 9}, {10, -1}, {500, -1}};
  for (const auto& [start, expected] : cases)
    EXPECT_EQ(StageUtility::FingBarrierIndex(stage, start), expected) << start;
  EXPECT_EQ(StageUtility::FingBarrier(stage, 0)->Name(), "WorkerComposite_04");
  // Where the index search gives -1, the node search gives null, so callers must check before
  // dereferencing.
  EXPECT_EQ(StageUtility::FingBarrier(stage, 10), nullptr);
  EXPECT_TRUE(StageUtility::IsBarrierStageGraphNode(stage, 6));
  EXPECT_FALSE(StageUtility::IsBarrierStageGraphNode(stage, 0));
  EXPECT_EQ(StageUtility::FindFloorStageGraphNode(*stage.RootNode(), 1)->Name(), "WorkerComposite_02");
}

TEST_F(FactoryUtilityTest, LevelZeroBarrierSkipsABarrierFloorAlreadyBuilt) {
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroBarrierIndex(*factory_, 0), 3);
  // The plain barrier search sees just the stage, but this one takes the factory and can tell that
  // a floor is built. Once floor 4 stands, the search from 0 passes index 3 and stops at 6, which
  // is WorkerComposite_07.
  factory_->Upgrade("WorkerComposite_04", 1);
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroBarrierIndex(*factory_, 0), 6);
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroBarrier(*factory_, 0)->Name(), "WorkerComposite_07");
  EXPECT_EQ(NodeFactoryUtility::FingLevelZeroBarrier(*factory_, 10), nullptr);
}

TEST_F(FactoryUtilityTest, NodeTypeByKind) {
  // Two storages appear here with different results: ElevatorStorage counts as Elevator and
  // WorkerStorage_01 as Mine. The kind therefore follows the part of the factory a node belongs
  // to, not the class of the node alone.
  const std::pair<const char*, NodeType> cases[] = {
      {"Warehouse", NodeType::Warehouse},      {"WarehouseComposite", NodeType::Warehouse},
      {"ElevatorStorage", NodeType::Elevator}, {"Elevator", NodeType::Elevator},
      {"WorkerStorage_01", NodeType::Mine},    {"WorkerComposite_01", NodeType::Mine},
  };
  for (const auto& [id, type] : cases) EXPECT_EQ(NodeUtility::GetNodeType(*(*factory_)[id]), type) << id;
  // Every composite's workers take the composite's kind.
  const auto& carts = dynamic_cast<const CompositeNode&>(*(*factory_)["WarehouseComposite"]);
  // Stops the test here if there are no carts, since front() on an empty container is undefined.
  ASSERT_FALSE(carts.Children().empty());
  EXPECT_EQ(NodeUtility::GetNodeType(dynamic_cast<const BaseNode&>(*carts.Children().front())),
            NodeType::Warehouse);
  EXPECT_EQ(NodeUtility::GetNodeType(BaseNode()), NodeType::None);
}

TEST_F(FactoryUtilityTest, ActiveStageLookupsAndDefaults) {
  EXPECT_EQ(NodeFactoryUtility::GetActiveStage(*collection_)->StageName(), "stage1");
  EXPECT_EQ(NodeFactoryUtility::GetActiveStageGraphNode(*collection_, "Elevator")->Name(), "Elevator");
  EXPECT_ANY_THROW(NodeFactoryUtility::GetActiveStageGraphNode(*collection_, "NoSuchNode"));
  // Clearing the active id comes after the successful lookups because they need it. The
  // configuration checks below take data_ instead and still work with no active factory.
  collection_->SetActiveFactoryId(std::nullopt);
  EXPECT_ANY_THROW(NodeFactoryUtility::GetActiveStage(*collection_));

  const auto& defaults = DataManagerExtensions::GetDefaultsConfig(*data_);
  EXPECT_EQ(DataManagerExtensions::GetNormalAtlasConfig(*data_)->Name(), defaults["NORMAL_ATLASES_KEY"]);
  EXPECT_EQ(DataManagerExtensions::GetEventAtlasConfig(*data_)->Name(), defaults["EVENT_ATLASES_KEY"]);
}

}  // namespace
}  // namespace Velmora::Mintwell
