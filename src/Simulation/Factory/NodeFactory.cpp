/*
 * Turns a stage's design tree into live nodes and keeps their levels, abilities and connections in
 * step with it. Setting a stage creates the nodes from the root down, looking up each class by the
 * design's kind string, and gives composites their workers. Nodes whose first level is free are
 * upgraded at once, and upgrading is also what connects a node to its parent. Design and live
 * nodes share the asset name as their key, so most methods look up both by the same id. The stage
 * must be set before anything is upgraded, reset or priced.
 */
#include "Simulation/Factory/NodeFactory.h"

#include <deque>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {

using Velmora::Platform::KeyNotFoundException;

namespace {

// These are the same three attributes that StageGraphNode::GetAttributes multiplies; changing only
// one of the two places makes previews differ from live nodes.
bool IsPrestigeScaled(const std::string& attribute) {
  return attribute == AttributeKeys::CAPACITY || attribute == AttributeKeys::LOADING_SPEED ||
         attribute == AttributeKeys::UNLOADING_SPEED;
}

template <class Node>
BaseNodeFactory::NodeMaker Maker() {
  return [](const NodeContextPtr& context) -> std::shared_ptr<BaseNode> {
    return std::make_shared<Node>(context);
  };
}

}  // namespace

BaseNodeFactory::BaseNodeFactory(NodeContextPtr container, std::shared_ptr<IDesignData> dataManager,
                                 std::shared_ptr<IPrestigeMultiplierSource> prestigeController)
    : container_(std::move(container)),
      dataManager_(std::move(dataManager)),
      prestigeController_(std::move(prestigeController)) {}

void BaseNodeFactory::SetStage(std::shared_ptr<Mintwell::Stage> value) {
  // Setting the current stage again neither rebuilds its nodes nor sends a notification.
  if (value == stage_) return;
  // The stage is stored before any node is built, because Upgrade finds the design and the
  // prestige multiplier through it.
  stage_ = std::move(value);
  nodes.Clear();
  if (!stage_ || !stage_->RootNode()) {
    nodesReplaced_.OnNext({});
    return;
  }
  // Breadth first from the sink: a parent always exists before its children.
  std::deque<const StageGraphNode*> queue{stage_->RootNode()};
  while (!queue.empty()) {
    const StageGraphNode* design = queue.front();
    queue.pop_front();
    auto node = Create(*stage_, *design);
    nodes.Add(node->NodeID(), node);
    // A first level costing nothing is granted during the build. The node must already be in
    // `nodes`, since Upgrade looks it up by id.
    if (design->upgradeCosts && design->upgradeCosts->Item(0) <= 0) Upgrade(node->NodeID(), 1);
    for (const auto* link : design->childLinks) queue.push_back(link->child);
  }
  nodesReplaced_.OnNext({});
}

// Swaps in a ready set of nodes and leaves the stage as it is, so a later SetStage with that same
// stage keeps them.
void BaseNodeFactory::SetNodesForSerialization(const Dictionary& value) {
  nodes = value;
  nodesReplaced_.OnNext({});
}

std::shared_ptr<BaseNode> BaseNodeFactory::Create(const Mintwell::Stage& stage,
                                                  const StageGraphNode& stageNode) {
  const auto* maker = NodeTypes().TryGetValue(stageNode.type);
  if (!maker)
    throw KeyNotFoundException("No node class for the machine kind '" + stageNode.type + "' of '" +
                               stageNode.Name() + "'");
  auto node = (*maker)(container_);
  node->SetNodeID(stageNode.Name());
  node->SetStageID(stage.stageName);

  const auto& children = ChildNodeTypes();
  // The lookup uses the exact class of the node just made, so a class derived from a listed
  // composite would get no workers.
  auto childMaker = children.find(std::type_index(typeid(*node)));
  if (childMaker == children.end()) return node;
  // Workers are made up front for the largest count of any level; the composite decides how many work.
  if (!stageNode.attributes || stageNode.attributes->Count() == 0)
    throw KeyNotFoundException("Composite '" + stageNode.Name() +
                               "' has no level ability giving its worker count");
  const auto last = stageNode.attributes->MakeAbility(stageNode.attributes->Count() - 1);
  const auto workerCount = last->Item(AttributeKeys::WORKER_COUNT);
  if (!workerCount)
    throw KeyNotFoundException("Composite '" + stageNode.Name() + "' has no \"" +
                               AttributeKeys::WORKER_COUNT + "\" at its last level");
  // The unchecked cast holds only while every key of ChildNodeTypes derives from CompositeNode.
  auto composite = std::static_pointer_cast<CompositeNode>(node);
  // A count of 3 makes the ids "<name>_child0" to "<name>_child2". The workers enter `nodes` here,
  // ahead of their composite, which SetStage adds after this returns.
  for (BigInteger i = 0; i < workerCount->Value(); ++i) {
    auto child = childMaker->second(container_);
    child->SetNodeID(node->NodeID() + "_child" + i.ToString());
    child->SetStageID(stage.stageName);
    composite->AddChild(child);
    nodes.Add(child->NodeID(), child);
  }
  return node;
}

const std::shared_ptr<BaseNode>& BaseNodeFactory::RootNode() const {
  if (!stage_ || !stage_->RootNode())
    throw Velmora::Platform::InvalidOperationException("The node factory has no stage");
  return nodes.At(stage_->RootNode()->Name());
}

const StageGraphNode& BaseNodeFactory::DesignNode(const std::string& id) const {
  if (!stage_) throw Velmora::Platform::InvalidOperationException("The node factory has no stage");
  return *stage_->Item(id);
}

// The source is held weakly, and once it is gone the multiplier is 1. A stage must be set; Upgrade
// ensures this by calling DesignNode first.
float BaseNodeFactory::PrestigeMultiplier() const {
  const auto prestige = prestigeController_.lock();
  return prestige ? prestige->GetPrestigeMultiplier(stage_->stageName) : 1.0f;
}

// Raises the node's level, applies that level's ability with prestige worked in, and on the first
// upgrade connects the node to its parent. A parent left at a lower level is pulled up too if
// catching up is free, and this can repeat towards the root.
void BaseNodeFactory::Upgrade(const std::string& id, int32_t deltaLevel) {
  const auto target = nodes.At(id);
  const int32_t newLevel = target->Level() + deltaLevel;
  target->SetLevel(newLevel);
  const auto& design = DesignNode(id);

  if (design.attributes) {
    auto ability = design.attributes->MakeAbility(newLevel);
    if (!ability->effects.empty()) {
      const float multiplier = PrestigeMultiplier();
      for (const auto& effect : ability->effects)
        if (effect && IsPrestigeScaled(effect->Attribute()))
          effect->SetValue(NumberUtil::Scale(effect->Value(), multiplier));
      ability->Apply(target);
    }
  }

  // A node that already has an output is done here, so connecting and the parent's catch-up happen
  // only on the first upgrade or the first after a reset. The root has no parent link and ends the
  // climb.
  if (!target->outputs().empty() || !design.parentLink) return;
  const auto* parentDesign = design.parentLink->parent;
  const auto parent = nodes.At(parentDesign->Name());
  target->ConnectOutput(parent, design.parentLink->weight);
  // With a child going from 0 to 1 and its parent at 0, the parent's entry 0 decides: if free, the
  // parent is upgraded as well, otherwise it stays at 0.
  if (parent->Level() >= newLevel) return;
  // The child's cost multiplier prices the parent's catch-up levels.
  const auto [raw, scaled] =
      parentDesign->GetUpgradeCost(parent->Level(), newLevel, target->UpgradeCostMultiplier());
  if (scaled <= 0) Upgrade(parentDesign->Name(), deltaLevel);
}

void BaseNodeFactory::ResetNode(const std::string& id) {
  const auto node = nodes.At(id);
  const auto& design = DesignNode(id);
  node->Reset();
  if (!design.parentLink) return;
  // The output has to go before the upgrade below, which reconnects the node only when it has
  // none. The root returned earlier, so it gets no free level here.
  node->DisconnectOutput(nodes.At(design.parentLink->parent->Name()));
  if (design.upgradeCosts && design.upgradeCosts->Item(0) <= 0) Upgrade(id, 1);
}

// The price starts at the live node's current level and uses its own cost multiplier; levels
// beyond the table add nothing.
std::pair<BigInteger, BigInteger> BaseNodeFactory::GetNodeUpgradeCost(const std::string& id,
                                                                      int32_t deltaLevel) const {
  const auto& node = nodes.At(id);
  const int32_t from = node->Level();
  return DesignNode(id).GetUpgradeCost(from, from + deltaLevel, node->UpgradeCostMultiplier());
}

bool BaseNodeFactory::TryGetValue(const std::string& key, std::shared_ptr<BaseNode>& node) const {
  const auto* found = nodes.TryGetValue(key);
  // On a miss the caller's pointer keeps its old value.
  if (found) node = *found;
  return found != nullptr;
}

std::vector<NodePtr> BaseNodeFactory::WeaklyTypedValues() const {
  std::vector<NodePtr> result;
  result.reserve(nodes.Count());
  for (const auto& [id, node] : nodes) result.push_back(node);
  return result;
}

NodeFactory::NodeFactory(NodeContextPtr container, std::shared_ptr<IDesignData> dataManager,
                         std::shared_ptr<IPrestigeMultiplierSource> prestigeController)
    : BaseNodeFactory(std::move(container), std::move(dataManager), std::move(prestigeController)) {}

// Keys must match StageGraphNode::type exactly, as Create throws for a kind not listed. The table
// is built on the first call and then shared by all factories of this class.
const BaseNodeFactory::NodeTypeTable& NodeFactory::NodeTypes() const {
  static const NodeTypeTable table = [] {
    NodeTypeTable t;
    t.Add("Warehouse", Maker<WarehouseSinkNode>());
    t.Add("Cart", Maker<WarehouseWorkerNode>());
    t.Add("WarehouseComposite", Maker<WarehouseCompositeNode>());
    t.Add("ElevatorStorage", Maker<TransportStorageNode>());
    t.Add("Elevator", Maker<TransportWorkerNode>());
    t.Add("WorkerStorage", Maker<ProductionStorageNode>());
    t.Add("Worker", Maker<ProductionWorkerNode>());
    t.Add("WorkerComposite", Maker<ProductionCompositeNode>());
    t.Add("Source", Maker<ProductionSourceNode>());
    return t;
  }();
  return table;
}

// Keyed by the composite's class rather than its kind string; a composite not listed here is
// created without workers.
const BaseNodeFactory::ChildNodeTypeTable& NodeFactory::ChildNodeTypes() const {
  static const ChildNodeTypeTable table = {
      {std::type_index(typeid(WarehouseCompositeNode)), Maker<WarehouseWorkerNode>()},
      {std::type_index(typeid(ProductionCompositeNode)), Maker<ProductionWorkerNode>()},
  };
  return table;
}

}  // namespace Velmora::Mintwell
