/*
 * Finds the fixed parts of a stage and its floors by counting links from the root, over either the
 * design graph or the live nodes, and adds a few configuration lookups and a time text. The two
 * graphs meet by name: a design node's name is the key under which the factory holds its live
 * node. The floor searches therefore take layout and barriers from the design and the level from
 * the live node. A missing link makes a design walk throw, while a live walk gives null. Nothing
 * is cached, so every call walks again.
 */
#include "FactoryScene/Utility/FactoryUtility.h"

#include "Economy/Data/DataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Time/TimeSpan.h"
#include "Simulation/Clock/DateTimeUtil.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/INodeLink.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"

namespace Velmora::Mintwell {

namespace {

// Gives null both for an empty link and for an upstream end that is not a BaseNode, so walks need
// only one test.
std::shared_ptr<BaseNode> UpstreamOf(const NodeLinkPtr& link) {
  if (!link) return nullptr;
  return std::dynamic_pointer_cast<BaseNode>(link->Upstream());
}

// Throws instead of returning null, which lets the stage finders dereference one result straight
// into the next call.
StageGraphNode* FirstChild(const StageGraphNode& node) {
  const auto& links = node.ChildLinks();
  if (links.empty() || !links.front() || !links.front()->Child())
    throw Velmora::Platform::InvalidOperationException("Stage node '" + node.Name() + "' has no child");
  return links.front()->Child();
}

// The factory's live node for a design node, or null when the factory has none.
std::shared_ptr<BaseNode> LiveNode(const NodeFactory& nodeFactory, const StageGraphNode* graphNode) {
  std::shared_ptr<BaseNode> node;
  if (graphNode && nodeFactory.TryGetValue(graphNode->Name(), node)) return node;
  return nullptr;
}

// The reference is borrowed from the factory, so use it only while the factory keeps that stage.
const Stage& StageOf(const NodeFactory& nodeFactory) {
  if (!nodeFactory.Stage()) throw Velmora::Platform::InvalidOperationException("The factory has no stage");
  return *nodeFactory.Stage();
}

}  // namespace

// ---- NodeUtility

std::shared_ptr<BaseNode> NodeUtility::FindInputNode(const BaseNode& node) { return FindInputNode(node, 0); }

// An index outside the inputs gives null rather than throwing, so a caller may ask for a floor the
// elevator has no input for.
std::shared_ptr<BaseNode> NodeUtility::FindInputNode(const BaseNode& node, int32_t index) {
  const auto& inputs = node.inputs();
  if (index < 0 || static_cast<size_t>(index) >= inputs.size()) return nullptr;
  return UpstreamOf(inputs[static_cast<size_t>(index)]);
}

// Only the first output is followed; further outputs are ignored.
std::shared_ptr<BaseNode> NodeUtility::FindOutputNode(const BaseNode& node) {
  const auto& outputs = node.outputs();
  if (outputs.empty() || !outputs.front()) return nullptr;
  return std::dynamic_pointer_cast<BaseNode>(outputs.front()->Downstream());
}

// Expects steps of at least 1, because the first walk is taken before the count is looked at. From
// the root with steps = 3, that walk reaches the warehouse, and the loop then runs twice, to the
// elevator storage and to the elevator.
std::shared_ptr<BaseNode> NodeUtility::Upstream(const BaseNode& node, int32_t steps) {
  std::shared_ptr<BaseNode> current = FindInputNode(node);
  for (int32_t step = 1; current && step < steps; ++step) current = FindInputNode(*current);
  return current;
}

std::shared_ptr<WarehouseCompositeNode> NodeUtility::FindWarehouseCompositeNode(const BaseNode& rootNode) {
  return std::dynamic_pointer_cast<WarehouseCompositeNode>(FindInputNode(rootNode));
}

std::shared_ptr<TransportWorkerNode> NodeUtility::FindElevatorWorkerNode(const BaseNode& rootNode) {
  return std::dynamic_pointer_cast<TransportWorkerNode>(Upstream(rootNode, 3));
}

// The index picks among the elevator's own inputs, which are the floor storages; the floor line is
// then the first input of that storage. Pass the elevator worker, not its storage.
std::shared_ptr<ProductionCompositeNode> NodeUtility::FindMineShaftNode(const BaseNode& elevator,
                                                                        int32_t index) {
  auto storage = FindInputNode(elevator, index);
  if (!storage) return nullptr;
  return std::dynamic_pointer_cast<ProductionCompositeNode>(FindInputNode(*storage));
}

int32_t NodeUtility::NumOfMineShaftUnlocked(const BaseNode& elevator) {
  // The elevator worker's own inputs are the floors; handed the elevator storage instead, the
  // worker is one step up.
  if (const auto* worker = dynamic_cast<const TransportWorkerNode*>(&elevator))
    return worker->NumOfFloorUnlocked();
  const auto worker = std::dynamic_pointer_cast<TransportWorkerNode>(FindInputNode(elevator));
  return worker ? worker->NumOfFloorUnlocked() : 0;
}

// Goes by class, not by place in the graph, so storages differ: a ProductionStorageNode counts as
// Mine and a TransportStorageNode as Elevator. A new node class gives None until it is listed
// here, unless it derives from a listed one.
NodeType NodeUtility::GetNodeType(const BaseNode& node) {
  const auto* raw = &node;
  if (dynamic_cast<const ProductionCompositeNode*>(raw) || dynamic_cast<const ProductionSourceNode*>(raw) ||
      dynamic_cast<const ProductionStorageNode*>(raw) || dynamic_cast<const ProductionWorkerNode*>(raw))
    return NodeType::Mine;
  if (dynamic_cast<const TransportWorkerNode*>(raw) || dynamic_cast<const TransportStorageNode*>(raw))
    return NodeType::Elevator;
  if (dynamic_cast<const WarehouseCompositeNode*>(raw) || dynamic_cast<const WarehouseSinkNode*>(raw) ||
      dynamic_cast<const WarehouseWorkerNode*>(raw))
    return NodeType::Warehouse;
  return NodeType::None;
}

// ---- StageUtility

StageGraphNode* StageUtility::FindWarehouseGraphNode(const StageGraphNode& rootNode) {
  return FirstChild(rootNode);
}

// Each finder starts from the result of the one before it, so a change to the chain's shape shifts
// every finder further down.
StageGraphNode* StageUtility::FindElevatorStorageGraphNode(const StageGraphNode& rootNode) {
  return FirstChild(*FindWarehouseGraphNode(rootNode));
}

StageGraphNode* StageUtility::FindElevatorGraphNode(const StageGraphNode& rootNode) {
  return FirstChild(*FindElevatorStorageGraphNode(rootNode));
}

// The index selects the elevator's child link, which leads to the floor storage, and the line is
// that storage's first child. With 2 links, 0 and 1 are valid and 2 throws.
StageGraphNode* StageUtility::FindMineShaftGraphNodeFromElevator(const StageGraphNode& elevator,
                                                                 int32_t index) {
  const auto& links = elevator.ChildLinks();
  if (index < 0 || static_cast<size_t>(index) >= links.size() || !links[static_cast<size_t>(index)]->Child())
    throw Velmora::Platform::ArgumentOutOfRangeException("The elevator '" + elevator.Name() +
                                                         "' has no floor " + std::to_string(index));
  return FirstChild(*links[static_cast<size_t>(index)]->Child());
}

StageGraphNode* StageUtility::FindMineShaftGraphNode(const StageGraphNode& rootNode, int32_t index) {
  return FindMineShaftGraphNodeFromElevator(*FindElevatorGraphNode(rootNode), index);
}

StageGraphNode* StageUtility::FindFloorStageGraphNode(const StageGraphNode& rootNode, int32_t idx) {
  return FindMineShaftGraphNode(rootNode, idx);
}

// Counts the floors the design offers, whether built or not. A stage without a root has 0 floors,
// but a root with a broken chain below it still throws.
int32_t StageUtility::FloorCount(const Stage& stage) {
  if (!stage.RootNode()) return 0;
  return static_cast<int32_t>(FindElevatorGraphNode(*stage.RootNode())->ChildLinks().size());
}

// A barrier is recognised by its duration alone: 0 means the floor has none.
bool StageUtility::IsBarrier(const StageGraphNode& graphNode) { return graphNode.Barrier().Duration() > 0; }

// Needs a stage with a root and an index below FloorCount; the search below meets both through its
// loop bound.
bool StageUtility::IsBarrierStageGraphNode(const Stage& stage, int32_t index) {
  return IsBarrier(*FindMineShaftGraphNode(*stage.RootNode(), index));
}

// A negative start counts as 0. With barriers on floors 2 and 4 of 5, a start of 0 gives 2, a
// start of 3 gives 4 and a start of 5 gives -1.
int32_t StageUtility::FingBarrierIndex(const Stage& stage, int32_t startIdx) {
  const int32_t count = FloorCount(stage);
  for (int32_t i = std::max(startIdx, 0); i < count; ++i)
    if (IsBarrierStageGraphNode(stage, i)) return i;
  return -1;
}

StageGraphNode* StageUtility::FingBarrier(const Stage& stage, int32_t startIdx) {
  const int32_t idx = FingBarrierIndex(stage, startIdx);
  // An index of 0 or more proves that the stage has a root, since a stage without one has no
  // floors to search.
  return idx < 0 ? nullptr : FindMineShaftGraphNode(*stage.RootNode(), idx);
}

// ---- NodeFactoryUtility

StageGraphNode* NodeFactoryUtility::GetActiveStageGraphNode(const NodeFactoryCollection& nodeFactories,
                                                            const std::string& nodeID) {
  return GetActiveStage(nodeFactories)->Item(nodeID);
}

// Never returns null, so callers can use the result directly. They share ownership and may hold
// the stage after another factory becomes active.
std::shared_ptr<Stage> NodeFactoryUtility::GetActiveStage(const NodeFactoryCollection& nodeFactories) {
  auto factory = nodeFactories.ActiveFactory();
  if (!factory || !factory->Stage()) throw Velmora::Platform::InvalidOperationException("No stage is active");
  return factory->Stage();
}

// A factory without a stage throws, but a root that is not live, or is not a WarehouseSinkNode,
// gives null. The live finders below pass both outcomes on.
std::shared_ptr<WarehouseSinkNode> NodeFactoryUtility::FindRootNode(const NodeFactory& nodeFactory) {
  const auto& stage = StageOf(nodeFactory);
  return std::dynamic_pointer_cast<WarehouseSinkNode>(LiveNode(nodeFactory, stage.RootNode()));
}

std::shared_ptr<WarehouseCompositeNode> NodeFactoryUtility::FindWarehouseCompositeNode(
    const NodeFactory& nodeFactory) {
  auto root = FindRootNode(nodeFactory);
  return root ? NodeUtility::FindWarehouseCompositeNode(*root) : nullptr;
}

std::shared_ptr<TransportStorageNode> NodeFactoryUtility::FindElevatorStoargeNode(
    const NodeFactory& nodeFactory) {
  auto root = FindRootNode(nodeFactory);
  // Two steps up from the root: the warehouse, then the elevator storage.
  return root ? std::dynamic_pointer_cast<TransportStorageNode>(NodeUtility::Upstream(*root, 2)) : nullptr;
}

std::shared_ptr<TransportWorkerNode> NodeFactoryUtility::FindElevatorWorkerNode(
    const NodeFactory& nodeFactory) {
  auto root = FindRootNode(nodeFactory);
  return root ? NodeUtility::FindElevatorWorkerNode(*root) : nullptr;
}

std::shared_ptr<ProductionCompositeNode> NodeFactoryUtility::FindMineShaftNode(const NodeFactory& nodeFactory,
                                                                               int32_t index) {
  auto elevator = FindElevatorWorkerNode(nodeFactory);
  return elevator ? NodeUtility::FindMineShaftNode(*elevator, index) : nullptr;
}

// Starts among the unlocked floors but searches through all designed ones. With 3 of 5 floors
// unlocked, a start of 1 passes floors 1 and 2 if their levels are above 0 and gives 3 if that
// floor's live node is at level 0. A start of 3 gives -1 at once.
int32_t NodeFactoryUtility::FingLevelZeroMineShaftIndex(const NodeFactory& nodeFactory, int32_t startIdx) {
  auto elevator = FindElevatorWorkerNode(nodeFactory);
  if (!elevator || startIdx < 0 || startIdx >= NodeUtility::NumOfMineShaftUnlocked(*elevator)) return -1;
  const auto& stage = StageOf(nodeFactory);
  // The root is not null here: the elevator was reached from the live root, which is looked up
  // through the design root.
  const auto* elevatorGraph = StageUtility::FindElevatorGraphNode(*stage.RootNode());
  const auto count = static_cast<int32_t>(elevatorGraph->ChildLinks().size());
  for (int32_t i = startIdx; i < count; ++i) {
    auto line = LiveNode(nodeFactory, StageUtility::FindMineShaftGraphNodeFromElevator(*elevatorGraph, i));
    // A floor without a live node is passed over, not taken as level 0.
    if (line && line->Level() == 0) return i;
  }
  return -1;
}

// Alternates between the graphs: the design names the next barrier floor, and the live node tells
// whether it is still at level 0. With barriers on 2 and 5 and floor 2 at level 3, the first pass
// finds 2, the start moves to 3, and the second pass gives 5 if that is at level 0.
int32_t NodeFactoryUtility::FingLevelZeroBarrierIndex(const NodeFactory& nodeFactory, int32_t startIdx) {
  const auto& stage = StageOf(nodeFactory);
  const int32_t count = StageUtility::FloorCount(stage);
  while (startIdx < count) {
    const int32_t idx = StageUtility::FingBarrierIndex(stage, startIdx);
    if (idx < 0) return -1;
    auto line = LiveNode(nodeFactory, StageUtility::FindMineShaftGraphNode(*stage.RootNode(), idx));
    if (line && line->Level() == 0) return idx;
    // Moving past the floor just rejected is what ends the loop; restarting at idx would find the
    // same barrier again.
    startIdx = idx + 1;
  }
  return -1;
}

StageGraphNode* NodeFactoryUtility::FingLevelZeroBarrier(const NodeFactory& nodeFactory, int32_t startIdx) {
  const int32_t idx = FingLevelZeroBarrierIndex(nodeFactory, startIdx);
  return idx < 0 ? nullptr : StageUtility::FindMineShaftGraphNode(*StageOf(nodeFactory).RootNode(), idx);
}

// ---- DataManagerExtensions

const StringConfig& DataManagerExtensions::GetDefaultsConfig(const DataManager& dataManager) {
  return *dataManager.ConfigData()->Item("defaults");
}

// Takes two lookups: the defaults entry holds the name of the atlas, and that name is then the key
// into the atlas data.
std::shared_ptr<Atlas> DataManagerExtensions::GetNormalAtlasConfig(const DataManager& dataManager) {
  return dataManager.AtlasData()->Item(GetDefaultsConfig(dataManager).Item("NORMAL_ATLASES_KEY"));
}

std::shared_ptr<Atlas> DataManagerExtensions::GetEventAtlasConfig(const DataManager& dataManager) {
  return dataManager.AtlasData()->Item(GetDefaultsConfig(dataManager).Item("EVENT_ATLASES_KEY"));
}

// ---- GameUtility

std::string GameUtility::ToGameTimeString(int64_t remaining, int32_t numComponents) {
  // The count goes through a double, which holds whole milliseconds exactly up to 2^53. For
  // example, 90000 becomes a span of 90 seconds.
  return DateTimeUtil::ToString(Velmora::Platform::TimeSpan::FromMilliseconds(static_cast<double>(remaining)),
                                numComponents);
}

}  // namespace Velmora::Mintwell
