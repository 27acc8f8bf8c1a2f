#pragma once
// The research trees: each node is bought level by level once its ancestors are, and each
// level installs the node's ability, through the boost registry, on what the node targets
// (stage containers, hired managers, the global container or machines). A branch or every
// branch can be reset for a price, giving back what its levels cost in the currency paid.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Abilities/IAbilityReceiver.h"
#include "Simulation/Design/Research.h"

namespace Velmora::Mintwell {

class AnalyticsEventController;
class BaseNode;
class BaseNodeFactoryCollection;
class BoostController;
class DataManager;
class GlobalAttributesContainer;
class InventoryManager;
class ManagerCollection;
class StageContainerController;

class ResearchController : public Velmora::Platform::IInitializable {
 public:
  using BigInteger = Velmora::Platform::BigInteger;
  using ReceiverPtr = std::shared_ptr<IAttributeEffectAbilityReceiver>;
  using NodeAssetDictionary = Velmora::Platform::OrderedDictionary<std::string, ResearchGraphNode*>;
  using NodeDataDictionary = Velmora::Platform::OrderedDictionary<std::string, ResearchNodeData>;
  // Currency id -> amount, in the order the currencies first appear.
  using CurrencyAmounts = Velmora::Platform::OrderedDictionary<std::string, BigInteger>;

  static constexpr const char* RESEARCH_GROUP = "Research";

  ResearchController(std::shared_ptr<const DataManager> dataManager,
                     std::shared_ptr<BoostController> boostController,
                     std::shared_ptr<const BaseNodeFactoryCollection> nodeFactoryCollection,
                     std::shared_ptr<GlobalAttributesContainer> globalAttrContainer,
                     std::shared_ptr<InventoryManager> inventoryManager,
                     std::shared_ptr<const ManagerCollection> managerCollection,
                     std::shared_ptr<const StageContainerController> stageContainerController,
                     std::shared_ptr<AnalyticsEventController> analyticsEventController);

  // Indexes every node of every tree (a name used twice throws ArgumentException) and gives
  // each node without progress level 0.
  void Initialize() override;

  static std::string GetResearchGraphNodeId(const ResearchGraphNode& node) {
    return "research_" + node.Name();
  }
  ResearchGraphNode& GetNodeWithId(const std::string& name) const { return *nodeAssetDict_.At(name); }
  int32_t GetNodeLevel(const ResearchGraphNode& node) const;
  bool IsNodeReachable(const ResearchGraphNode& node) const;
  bool IsNodeUpgradable(const ResearchGraphNode& node) const;
  // (currency, price of the next level); the price is -1 at the top level.
  std::pair<std::string, BigInteger> GetCost(const ResearchGraphNode& node, bool superCash) const;
  // Adds an empty wallet entry for a currency the wallet never held.
  bool IsNodeAffordable(const ResearchGraphNode& node, bool superCash);
  // False, changing nothing, when the node is not reachable, at its top level or too dear.
  bool PurchaseResearchNode(ResearchGraphNode& node, bool superCash);
  void DeductCost(const std::string& currency, const BigInteger& value);

  void ApplyResearch(const ResearchGraphNode& node);
  void UnapplyResearch(const ResearchGraphNode& node);
  // The targets present now; ones made later receive nothing until the node is applied again.
  std::vector<ReceiverPtr> GetResearchGraphNodeTargets(const ResearchGraphNode& node) const;
  std::vector<ResearchGraphNode*> GetResearchGraphNode(const Map* map, const Stage* stage) const;

  // What a reset gives back per currency: each level's price in the currency it was paid in,
  // or the node's normal price in its own currency for a level whose payment is not known.
  // An empty branch means every branch.
  CurrencyAmounts GetRefundValue(const std::string& branch) const;
  CurrencyAmounts GetRefundValue(const ResearchGraphNode& node) const;
  // Resets a branch (every branch when empty) for its price; empty, changing nothing, when
  // nothing is to be given back or the price cannot be paid.
  CurrencyAmounts RefundResearchNode(const std::string& branch);
  // Resets one node without a price.
  CurrencyAmounts RefundResearchNode(const ResearchGraphNode& node);

  // The saved progress. Setting it (a loaded save) forgets the payments of this session, so
  // the levels it holds refund at their normal price in the node's currency.
  const NodeDataDictionary& nodeDataDict() const { return nodeDataDict_; }
  void SetNodeDataDict(NodeDataDictionary value);
  const NodeAssetDictionary& nodeAssetDict() const { return nodeAssetDict_; }

 private:
  struct Payment {
    std::string currency;
    BigInteger value;
  };

  void AddNode(ResearchGraphNode& node);
  ResearchNodeData& Data(const ResearchGraphNode& node);
  const ResearchNodeData& Data(const ResearchGraphNode& node) const;
  bool IsOfKind(const std::shared_ptr<BaseNode>& node, const std::string& kind) const;

  std::shared_ptr<const DataManager> dataManager_;
  std::shared_ptr<BoostController> boostController_;
  std::shared_ptr<const BaseNodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<GlobalAttributesContainer> globalAttrContainer_;
  std::shared_ptr<InventoryManager> inventoryManager_;
  std::shared_ptr<const ManagerCollection> managerCollection_;
  std::shared_ptr<const StageContainerController> stageContainerController_;
  std::shared_ptr<AnalyticsEventController> analyticsEventController_;
  NodeAssetDictionary nodeAssetDict_;
  NodeDataDictionary nodeDataDict_;
  // Node id -> level -> what buying that level cost in this session. The saved record keeps
  // only the level, so this does not outlive the process.
  std::map<std::string, std::map<int32_t, Payment>> payments_;
  mutable std::map<std::string, std::type_index> kindTypes_;
};

}  // namespace Velmora::Mintwell
