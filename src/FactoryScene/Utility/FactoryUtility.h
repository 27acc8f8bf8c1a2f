#pragma once
// Questions the factory scene and its screens ask of a stage's two graphs: the design graph
// (root sink -> warehouse -> elevator storage -> elevator -> one link per floor -> floor
// storage -> floor line) and the live node graph a factory built from it (the same chain
// upstream through first input links). None of these classes holds state.
#include <cstdint>
#include <memory>
#include <string>

#include "Simulation/Nodes/NodeType.h"

namespace Velmora::Mintwell {

class Atlas;
class BaseNode;
class DataManager;
class NodeFactory;
class NodeFactoryCollection;
class ProductionCompositeNode;
class Stage;
class StageGraphNode;
class StringConfig;
class TransportStorageNode;
class TransportWorkerNode;
class WarehouseCompositeNode;
class WarehouseSinkNode;

// Walks over live engine nodes. A walk that finds no link to follow, or a node of another
// kind than asked, gives null.
class NodeUtility {
 public:
  static std::shared_ptr<BaseNode> FindInputNode(const BaseNode& node);
  static std::shared_ptr<BaseNode> FindInputNode(const BaseNode& node, int32_t index);
  static std::shared_ptr<BaseNode> FindOutputNode(const BaseNode& node);
  static std::shared_ptr<WarehouseCompositeNode> FindWarehouseCompositeNode(const BaseNode& rootNode);
  static std::shared_ptr<TransportWorkerNode> FindElevatorWorkerNode(const BaseNode& rootNode);
  static std::shared_ptr<ProductionCompositeNode> FindMineShaftNode(const BaseNode& elevator, int32_t index);
  // The floors built so far, counted by the elevator worker.
  static int32_t NumOfMineShaftUnlocked(const BaseNode& elevator);
  static NodeType GetNodeType(const BaseNode& node);
  // `steps` first-input walks upstream; null as soon as one finds nothing.
  static std::shared_ptr<BaseNode> Upstream(const BaseNode& node, int32_t steps);
};

// Walks over a stage's design graph, which must have the stage shape.
class StageUtility {
 public:
  static StageGraphNode* FindWarehouseGraphNode(const StageGraphNode& rootNode);
  static StageGraphNode* FindElevatorStorageGraphNode(const StageGraphNode& rootNode);
  static StageGraphNode* FindElevatorGraphNode(const StageGraphNode& rootNode);
  static StageGraphNode* FindMineShaftGraphNodeFromElevator(const StageGraphNode& elevator, int32_t index);
  static StageGraphNode* FindMineShaftGraphNode(const StageGraphNode& rootNode, int32_t index);
  static StageGraphNode* FindFloorStageGraphNode(const StageGraphNode& rootNode, int32_t idx);
  static int32_t FloorCount(const Stage& stage);
  static bool IsBarrier(const StageGraphNode& graphNode);
  static bool IsBarrierStageGraphNode(const Stage& stage, int32_t index);
  // The first floor at or after startIdx whose line carries a barrier, or -1.
  static int32_t FingBarrierIndex(const Stage& stage, int32_t startIdx);
  static StageGraphNode* FingBarrier(const Stage& stage, int32_t startIdx);
};

// Lookups on a factory (or the active one of the collection) across both graphs.
class NodeFactoryUtility {
 public:
  // Throws when the id is not in the active stage, or no stage is active.
  static StageGraphNode* GetActiveStageGraphNode(const NodeFactoryCollection& nodeFactories,
                                                 const std::string& nodeID);
  static std::shared_ptr<Stage> GetActiveStage(const NodeFactoryCollection& nodeFactories);
  static std::shared_ptr<WarehouseSinkNode> FindRootNode(const NodeFactory& nodeFactory);
  static std::shared_ptr<WarehouseCompositeNode> FindWarehouseCompositeNode(const NodeFactory& nodeFactory);
  static std::shared_ptr<TransportStorageNode> FindElevatorStoargeNode(const NodeFactory& nodeFactory);
  static std::shared_ptr<TransportWorkerNode> FindElevatorWorkerNode(const NodeFactory& nodeFactory);
  static std::shared_ptr<ProductionCompositeNode> FindMineShaftNode(const NodeFactory& nodeFactory,
                                                                    int32_t index);
  // The first floor at or after startIdx that is not built (level 0), or -1.
  static int32_t FingLevelZeroMineShaftIndex(const NodeFactory& nodeFactory, int32_t startIdx);
  // The first barrier floor at or after startIdx that is not built, or -1.
  static int32_t FingLevelZeroBarrierIndex(const NodeFactory& nodeFactory, int32_t startIdx);
  static StageGraphNode* FingLevelZeroBarrier(const NodeFactory& nodeFactory, int32_t startIdx);
};

// The "defaults" configuration and the atlases it names. Missing entries throw.
class DataManagerExtensions {
 public:
  static const StringConfig& GetDefaultsConfig(const DataManager& dataManager);
  static std::shared_ptr<Atlas> GetNormalAtlasConfig(const DataManager& dataManager);
  static std::shared_ptr<Atlas> GetEventAtlasConfig(const DataManager& dataManager);
};

class GameUtility {
 public:
  // The countdown text of `remaining` milliseconds with at most numComponents parts.
  static std::string ToGameTimeString(int64_t remaining, int32_t numComponents);
};

}  // namespace Velmora::Mintwell
