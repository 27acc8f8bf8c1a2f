/*
 * Sells research levels for wallet currency and turns each node's level into abilities registered
 * with the boost controller. Initialize walks the design trees and indexes nodes by name, while
 * progress and payments are keyed by the prefixed node id. A purchase checks, pays, raises the
 * level, records the payment, then applies the ability; a refund reads those payments, removes the
 * ability and credits the wallet. Level queries need a progress record, so the trees have to be
 * indexed first. Replacing the progress afterwards applies no ability by itself.
 */
#include "Economy/Research/ResearchController.h"

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Core/Log.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

// Keeps the totals free of zero entries: a zero amount adds no currency, and a sum that cancels
// out is removed again.
void Add(ResearchController::CurrencyAmounts& totals, const std::string& currency, const BigInteger& value) {
  if (value == 0) return;
  if (auto* found = totals.TryGetValue(currency)) {
    *found += value;
    if (*found == 0) totals.Remove(currency);
  } else {
    totals.Add(currency, value);
  }
}

void AddNodesOf(std::vector<ResearchController::ReceiverPtr>& targets, const INodeFactory& factory) {
  for (const auto& node : factory.Values()) targets.push_back(node);
}

}  // namespace

ResearchController::ResearchController(
    std::shared_ptr<const DataManager> dataManager, std::shared_ptr<BoostController> boostController,
    std::shared_ptr<const BaseNodeFactoryCollection> nodeFactoryCollection,
    std::shared_ptr<GlobalAttributesContainer> globalAttrContainer,
    std::shared_ptr<InventoryManager> inventoryManager,
    std::shared_ptr<const ManagerCollection> managerCollection,
    std::shared_ptr<const StageContainerController> stageContainerController,
    std::shared_ptr<AnalyticsEventController> analyticsEventController)
    : dataManager_(std::move(dataManager)),
      boostController_(std::move(boostController)),
      nodeFactoryCollection_(std::move(nodeFactoryCollection)),
      globalAttrContainer_(std::move(globalAttrContainer)),
      inventoryManager_(std::move(inventoryManager)),
      managerCollection_(std::move(managerCollection)),
      stageContainerController_(std::move(stageContainerController)),
      analyticsEventController_(std::move(analyticsEventController)) {}

void ResearchController::Initialize() {
  for (const auto& [name, tree] : *dataManager_->ResearchData())
    if (tree->RootNode()) AddNode(*tree->RootNode());
}

// Depth first: a node is indexed before its children but applied after them. A child reachable by
// two paths, or a cycle, hits the duplicate name check and throws instead of recursing on.
void ResearchController::AddNode(ResearchGraphNode& node) {
  if (nodeAssetDict_.ContainsKey(node.Name()))
    throw Velmora::Platform::ArgumentException("Two research nodes are named '" + node.Name() + "'");
  // Only a pointer is stored, so the design data has to outlive this index.
  nodeAssetDict_.Add(node.Name(), &node);
  const std::string id = GetResearchGraphNodeId(node);
  // An existing record is kept, so progress loaded before Initialize survives and is applied
  // below.
  if (!nodeDataDict_.ContainsKey(id)) nodeDataDict_.Add(id, ResearchNodeData{id, 0});
  for (const ResearchGraphLink* link : node.childLinks)
    if (link && link->child) AddNode(*link->child);
  ApplyResearch(node);
}

// Records whose node is not in the design data stay in the dictionary. Called before Initialize,
// the loop finds no nodes and AddNode fills the gaps later.
void ResearchController::SetNodeDataDict(NodeDataDictionary value) {
  nodeDataDict_ = std::move(value);
  payments_.clear();
  // A node added to the design data after the save was written starts unbought.
  for (const auto& [name, node] : nodeAssetDict_) {
    const std::string id = GetResearchGraphNodeId(*node);
    if (!nodeDataDict_.ContainsKey(id)) nodeDataDict_.Add(id, ResearchNodeData{id, 0});
  }
}

ResearchNodeData& ResearchController::Data(const ResearchGraphNode& node) {
  return nodeDataDict_.At(GetResearchGraphNodeId(node));
}

const ResearchNodeData& ResearchController::Data(const ResearchGraphNode& node) const {
  return nodeDataDict_.At(GetResearchGraphNodeId(node));
}

int32_t ResearchController::GetNodeLevel(const ResearchGraphNode& node) const { return Data(node).level; }

// Climbs the parent links to the root; one ancestor at level 0 is enough to block the node. A root
// has no parent and is reachable at once, and the node's own level plays no part.
bool ResearchController::IsNodeReachable(const ResearchGraphNode& node) const {
  for (const ResearchGraphLink* link = node.parentLink; link && link->parent; link = link->parent->parentLink)
    if (GetNodeLevel(*link->parent) <= 0) return false;
  return true;
}

// The number of listed costs is the top level: with three costs, levels 0 to 2 can still be
// raised. A node without a cost list can never be bought.
bool ResearchController::IsNodeUpgradable(const ResearchGraphNode& node) const {
  return node.upgradeCosts && GetNodeLevel(node) < node.upgradeCosts->Count();
}

std::pair<std::string, BigInteger> ResearchController::GetCost(const ResearchGraphNode& node,
                                                               bool superCash) const {
  // Costs are indexed from zero by the current level, so a node at level 2 reads Item(2), the
  // price of level 3.
  BigInteger value = IsNodeUpgradable(node) ? node.upgradeCosts->Item(GetNodeLevel(node)) : BigInteger(-1);
  if (!superCash) return {node.currency, value};
  return {CurrencyKeys::super,
          value * BigInteger(dataManager_->researchSettings()->researchPurchaseCostSuperCashPerPoint)};
}

bool ResearchController::IsNodeAffordable(const ResearchGraphNode& node, bool superCash) {
  const auto [currency, value] = GetCost(node, superCash);
  auto& wallet = *inventoryManager_->Wallet();
  if (!wallet.ContainsKey(currency)) wallet.Add(currency, BigInteger(0));
  return IInventoryExtensions::IsAffordable(wallet, currency, value);
}

// The cost has to be read before the level rises, since GetCost prices the level after the current
// one.
bool ResearchController::PurchaseResearchNode(ResearchGraphNode& node, bool superCash) {
  if (!IsNodeReachable(node) || !IsNodeUpgradable(node) || !IsNodeAffordable(node, superCash)) return false;
  auto [currency, value] = GetCost(node, superCash);
  DeductCost(currency, value);
  UnapplyResearch(node);
  ResearchNodeData& data = Data(node);
  data.level += 1;
  // Filed under the level just reached, which is the number GetRefundValue looks up. The moves
  // come after DeductCost, the last use of both values.
  payments_[data.id][data.level] = Payment{std::move(currency), std::move(value)};
  // Must follow the increment, because ApplyResearch picks the ability by the stored level.
  ApplyResearch(node);
  auto parameters = analyticsEventController_->GetAccumulatedSessionTime(std::nullopt);
  parameters.Set("research_id", node.Name());
  parameters.Set("research_level", std::to_string(data.level));
  analyticsEventController_->LogEvent("research_unlocked", parameters);
  return true;
}

// Does not check the balance; the callers here test affordability first.
void ResearchController::DeductCost(const std::string& currency, const BigInteger& value) {
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, -value);
}

// Removes the earlier ability before installing the current one, so repeated calls do not stack.
// At level 0 it returns before that removal, so whoever lowers a level to 0 has to unapply the
// node, as RefundResearchNode does.
void ResearchController::ApplyResearch(const ResearchGraphNode& node) {
  const int32_t level = GetNodeLevel(node);
  if (level <= 0) return;
  UnapplyResearch(node);
  const std::string id = GetResearchGraphNodeId(node);
  for (const ReceiverPtr& target : GetResearchGraphNodeTargets(node)) {
    // Abilities are indexed by the level itself, unlike costs: level 3 takes ability Item(3) but
    // was bought at cost Item(2). Abilities that are not attribute effects are skipped.
    AbilityPtr ability = node.ability->Item(level);
    if (!std::dynamic_pointer_cast<AttributeEffectAbility>(ability)) continue;
    boostController_->ApplyAbility(id, RESEARCH_GROUP, ability, target);
  }
}

void ResearchController::UnapplyResearch(const ResearchGraphNode& node) {
  boostController_->UnapplyAbility(GetResearchGraphNodeId(node));
}

// Compares exact dynamic types, so an object of a derived class does not match its base kind.
// Needs a non-null node and at least one factory, because the first factory supplies the kind
// table.
bool ResearchController::IsOfKind(const std::shared_ptr<BaseNode>& node, const std::string& kind) const {
  auto found = kindTypes_.find(kind);
  if (found == kindTypes_.end()) {
    const auto& factory = dynamic_cast<const BaseNodeFactory&>(*nodeFactoryCollection_->Values().front());
    const auto* maker = factory.NodeTypes().TryGetValue(kind);
    if (!maker) return true;  // a kind the factories do not know narrows nothing
    // The probe is built only to learn the type its maker produces; the answer is cached, so each
    // known kind is probed once.
    const auto probe = (*maker)(nullptr);
    found = kindTypes_.emplace(kind, std::type_index(typeid(*probe))).first;
  }
  return std::type_index(typeid(*node)) == found->second;
}

std::vector<ResearchController::ReceiverPtr> ResearchController::GetResearchGraphNodeTargets(
    const ResearchGraphNode& node) const {
  std::vector<ReceiverPtr> targets;
  if (node.targetType == "stage") {
    for (const auto& [stageId, container] : *stageContainerController_) {
      // The map and stage filters both have to pass; with neither set, every stage container is a
      // target.
      if (node.targetMap && !node.targetMap->ContainsKey(stageId)) continue;
      if (node.targetStage && node.targetStage->Name() != stageId) continue;
      targets.push_back(container);
    }
  } else if (node.targetType == "manager") {
    for (const auto& [key, record] : *inventoryManager_->ManagerInventory()) {
      // NodeType::None accepts managers of any type. A record without a matching entry in the
      // manager collection adds no target.
      if (!record || (node.targetManagerType != NodeType::None && record->Type != node.targetManagerType))
        continue;
      std::shared_ptr<Manager> manager;
      if (managerCollection_->TryGetValue(record->Id, manager)) targets.push_back(manager);
    }
  } else if (node.targetType == "global") {
    targets.push_back(globalAttrContainer_);
  } else if (node.targetType == "node") {
    // A target stage takes precedence over a target map; with neither, the nodes of all factories
    // are collected.
    if (node.targetStage) {
      AddNodesOf(targets, *nodeFactoryCollection_->Item(node.targetStage->Name()));
    } else if (node.targetMap) {
      for (const auto& [name, mapNode] : *node.targetMap) {
        std::shared_ptr<INodeFactory> factory;
        if (mapNode->stage && nodeFactoryCollection_->TryGetValue(mapNode->stage->Name(), factory))
          AddNodesOf(targets, *factory);
      }
    } else {
      for (const auto& [stageId, factory] : *nodeFactoryCollection_) AddNodesOf(targets, *factory);
    }
    // The count check protects IsOfKind, which reads the first factory.
    if (!node.targetNodeType.empty() && nodeFactoryCollection_->Count() > 0) {
      std::erase_if(targets, [&](const ReceiverPtr& target) {
        return !IsOfKind(std::dynamic_pointer_cast<BaseNode>(target), node.targetNodeType);
      });
    }
  } else {
    Velmora::Platform::Log::Error("Research target type is null");
  }
  return targets;
}

// Maps and stages are matched by object identity, not by name. A node without a target map is
// returned for any arguments.
std::vector<ResearchGraphNode*> ResearchController::GetResearchGraphNode(const Map* map,
                                                                         const Stage* stage) const {
  std::vector<ResearchGraphNode*> result;
  for (const auto& [name, node] : nodeAssetDict_) {
    if (!node->targetMap ||
        (node->targetMap.get() == map && (!node->targetStage || node->targetStage.get() == stage)))
      result.push_back(node);
  }
  return result;
}

// Levels count from 1 and costs from 0, hence bought - 1. At level 3 with costs 100, 200 and 300,
// where level 2 was paid with 40 super, the refund is 400 in the node's currency and 40 super.
ResearchController::CurrencyAmounts ResearchController::GetRefundValue(const ResearchGraphNode& node) const {
  CurrencyAmounts refund;
  const int32_t level = GetNodeLevel(node);
  const auto paid = payments_.find(GetResearchGraphNodeId(node));
  for (int32_t bought = 1; bought <= level; ++bought) {
    const Payment* payment = nullptr;
    if (paid != payments_.end()) {
      const auto found = paid->second.find(bought);
      if (found != paid->second.end()) payment = &found->second;
    }
    if (payment)
      Add(refund, payment->currency, payment->value);
    else
      Add(refund, node.currency, node.upgradeCosts->Item(bought - 1));
  }
  return refund;
}

ResearchController::CurrencyAmounts ResearchController::GetRefundValue(const std::string& branch) const {
  CurrencyAmounts total;
  for (const auto& [name, node] : nodeAssetDict_) {
    if (!branch.empty() && node->type != branch) continue;
    for (const auto& [currency, value] : GetRefundValue(*node)) Add(total, currency, value);
  }
  return total;
}

// The refund is computed first, since clearing the level and payments destroys what it is computed
// from.
ResearchController::CurrencyAmounts ResearchController::RefundResearchNode(const ResearchGraphNode& node) {
  if (GetNodeLevel(node) <= 0) return {};
  CurrencyAmounts refund = GetRefundValue(node);
  UnapplyResearch(node);
  ResearchNodeData& data = Data(node);
  data.level = 0;
  payments_.erase(data.id);
  for (const auto& [currency, value] : refund)
    IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, value);
  return refund;
}

ResearchController::CurrencyAmounts ResearchController::RefundResearchNode(const std::string& branch) {
  CurrencyAmounts total = GetRefundValue(branch);
  bool anything = false;
  for (const auto& [currency, value] : total) anything = anything || value > 0;
  // Stops before the price is taken when no level would return anything.
  if (!anything) return {};
  const ResearchSettings& settings = *dataManager_->researchSettings();
  const std::string& currency = branch.empty() ? settings.resetResearchCostAllCurrecyType
                                               : settings.resetResearchCostSingleBranchCurrecyType;
  const BigInteger price = branch.empty()
                               ? settings.resetResearchCostAllCurrencyValue.ToBigInteger()
                               : settings.resetResearchCostSingleBranchCurrencyValue.ToBigInteger();
  // The price must be covered by the wallet as it stands: with 10 held, a price of 50 fails even
  // if 500 would come back.
  if (!IInventoryExtensions::IsAffordable(*inventoryManager_->Wallet(), currency, price)) return {};
  DeductCost(currency, price);
  for (const auto& [name, node] : nodeAssetDict_)
    if (branch.empty() || node->type == branch) RefundResearchNode(*node);
  // The gross refund; the price paid for the reset is not subtracted.
  return total;
}

}  // namespace Velmora::Mintwell
