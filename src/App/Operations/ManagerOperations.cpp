/*
 * Checks and carries out manager requests in pairs: a const quote method looks up the line or
 * manager, fills in ids and amounts and names a refusal, and the matching execute starts from that
 * quote. A refused execute reports through events_ and returns before changing a line or the
 * wallet; an allowed one applies its changes and raises its event last. Lines are looked up in the
 * active stage on each call, whereas a sale starts from the manager's inventory id and so also
 * reaches managers of other stages.
 */
#include "App/Operations/ManagerOperations.h"

#include <cmath>
#include <utility>

#include "App/Operations/OperationEvents.h"
#include "App/Operations/OperationSupport.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/INodeFactory.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Grillhaus::Operations {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

// The key names the entry in the data manager's defaults that holds the pool id. It is null for a
// node that is none of the three line kinds, and the type then carries no meaning.
struct Pool {
  const char* key;
  NodeType type;
};

// The pool a line kind's managers are drawn from, and the kind they serve.
Pool PoolOf(const BaseNode& node) {
  if (dynamic_cast<const ProductionCompositeNode*>(&node)) return {"MINE_MANAGER_POOL_ID", NodeType::Mine};
  if (dynamic_cast<const TransportWorkerNode*>(&node))
    return {"ELEVATOR_MANAGER_POOL_ID", NodeType::Elevator};
  if (dynamic_cast<const WarehouseCompositeNode*>(&node))
    return {"WAREHOUSE_MANAGER_POOL_ID", NodeType::Warehouse};
  return {nullptr, NodeType::Mine};
}

// Looks among the ordinary managers first, then among the super managers. An entry that exists but
// holds null counts as not found.
ManagerInventoryItemPtr Record(const InventoryManager& inventory, const std::string& id) {
  ManagerInventoryItemPtr record;
  if (inventory.ManagerInventory()->TryGetValue(id, record) && record) return record;
  if (inventory.SuperManagerInventory()->TryGetValue(id, record) && record) return record;
  return nullptr;
}

// The lines a skill can be fired on: the warehouse, the elevator and whole production floors.
bool HasSkillSlot(const BaseNode& node) {
  return dynamic_cast<const WarehouseCompositeNode*>(&node) ||
         dynamic_cast<const TransportWorkerNode*>(&node) ||
         dynamic_cast<const ProductionCompositeNode*>(&node);
}

}  // namespace

ManagerOperations::ManagerOperations(std::shared_ptr<DataManager> dataManager,
                                     std::shared_ptr<ManagerCollection> managerCollection,
                                     std::shared_ptr<InventoryManager> inventoryManager,
                                     std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                     std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                     std::shared_ptr<GlobalAttributesContainer> globalAttributesContainer,
                                     std::shared_ptr<OperationEvents> events,
                                     RandomTextureName randomTextureName)
    : dataManager_(std::move(dataManager)),
      managerCollection_(std::move(managerCollection)),
      inventoryManager_(std::move(inventoryManager)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      nodeFactories_(std::move(nodeFactories)),
      globalAttributesContainer_(std::move(globalAttributesContainer)),
      events_(std::move(events)),
      randomTextureName_(std::move(randomTextureName)) {
  // The texture picker is left out of this check because it is optional; GetManagerVisualId tests
  // it before calling it.
  if (!dataManager_ || !managerCollection_ || !inventoryManager_ || !playerSaveDataManager_ ||
      !nodeFactories_ || !globalAttributesContainer_ || !events_)
    throw Velmora::Platform::ArgumentException("ManagerOperations is missing a collaborator");
}

// Null when the active stage has no such node, so callers test the result before using it.
std::shared_ptr<BaseNode> ManagerOperations::Line(const std::string& nodeId) const {
  return ActiveNode(*nodeFactories_, nodeId);
}

// ---- hire

BigInteger ManagerOperations::GetManagerHireCost(const std::string& stageId,
                                                 const std::string& nodeId) const {
  // The design comes from the active stage, while stageId only selects the hire count. Both must
  // mean the same stage for the price to be right, which is why QuoteManagerHire passes the active
  // stage's own name.
  const auto factory = ActiveFactory(*nodeFactories_);
  const StageGraphNode* design = factory ? DesignNode(*factory, nodeId) : nullptr;
  // An unknown node is priced at 0 instead of failing, so a caller that must tell it from a free
  // hire checks the node first, as QuoteManagerHire does.
  if (design == nullptr) return BigInteger(0);
  // Hires are counted per stage and node type, not per node: a hire for one production floor also
  // moves the price of the other floors of that type.
  const int32_t count = playerSaveDataManager_->GetManagerHireCount(stageId, design->Type());
  // Stays 1, which leaves the price unscaled, when there are no attributes or the multiplier is
  // not among them.
  double factor = 1.0;
  // The value is stored in units of SCALE, and subtracting the logarithms divides by it: a value
  // of half SCALE gives exp(ln 0.5) = 0.5.
  if (const auto& attributes = globalAttributesContainer_->Attributes())
    if (auto value = attributes->TryGetValue(GlobalAttributesContainer::MANAGER_HIRE_COST_MULTIPLIER_KEY))
      // In logarithms: the multiplier may lie beyond a double's range.
      factor =
          std::exp(BigInteger::Log(value->CurrentValue()) - std::log(static_cast<double>(NumberUtil::SCALE)));
  return design->GetManagerHireCost(count, static_cast<float>(factor));
}

// A line that already has a manager is not refused here; HireManager then leaves the new one
// unassigned.
ManagerQuote ManagerOperations::QuoteManagerHire(const std::string& nodeId) const {
  ManagerQuote quote;
  quote.nodeId = nodeId;
  const auto node = Line(nodeId);
  if (!node) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  const Stage& stage = *ActiveFactory(*nodeFactories_)->Stage();
  quote.amount = GetManagerHireCost(stage.StageName(), nodeId);
  quote.currency = stage.Currency();
  // Checked after the amount and currency are filled in, so a refused caller can still show the
  // price.
  if (!IsAffordable(*inventoryManager_, quote.currency, quote.amount))
    quote.refusal = NotEnoughCash(quote.currency);
  return quote;
}

ManagerQuote ManagerOperations::HireManager(const std::string& nodeId) {
  ManagerQuote quote = QuoteManagerHire(nodeId);
  std::shared_ptr<Manager> manager;
  const auto node = Line(nodeId);
  // Empty only without a node, and the quote is then already refused, so the empty name never
  // reaches the hire.
  const std::string stageId = node ? ActiveFactory(*nodeFactories_)->Stage()->StageName() : std::string();
  if (!quote.refusal) {
    // Drawn before it is paid for: a pool that yields nobody costs nothing.
    const Pool pool = PoolOf(*node);
    const std::string poolId = pool.key ? dataManager_->Default(pool.key) : "";
    manager = managerCollection_->Hire(stageId, pool.type, poolId);
    if (!manager)
      quote.refusal = Logged(RefusalReason::NobodyToHire, "The manager pool '" + poolId + "' yielded nobody");
  }
  if (quote.refusal) {
    events_->Refuse("HireManager", *quote.refusal);
    return quote;
  }
  quote.managerInvId = manager->ID();
  // The hire cost stored here is what QuoteManagerSale later works out the refund from, so it must
  // be the amount really charged.
  if (const auto record = Record(*inventoryManager_, manager->ID())) {
    record->Name = GenerateManagerName();
    record->VisualId = GetManagerVisualId(manager->ManagerID);
    record->HireCost = quote.amount;
  }
  // Read before Assign, since afterwards the line has a manager either way. The event needs to
  // know whether the place was free.
  const bool assigned = !node->ActiveManager();
  if (assigned) managerCollection_->Assign(manager->ID(), stageId, node);
  // The price was fixed in the quote before the count goes up, so this hire pays the old price and
  // the next one is priced with the higher count.
  playerSaveDataManager_->AddManagerHireCount(stageId,
                                              DesignNode(*ActiveFactory(*nodeFactories_), nodeId)->Type());
  Charge(*inventoryManager_, quote.currency, quote.amount);
  events_->Raise(ManagerHired{nodeId, quote.managerInvId, quote.amount, quote.currency, assigned});
  return quote;
}

std::string ManagerOperations::GenerateManagerName() const {
  // std::stoi throws when the configured default does not start with a number.
  const int32_t names = std::stoi(dataManager_->Default("NUM_MANAGER_NAMES"));
  return "manager_name_" + std::to_string(Velmora::Platform::RandomUtil::Range(0, names));
}

// Takes the id of the manager's design, not the inventory id that the other methods use. The look
// has the form setting/texture: "a/b" is returned as it stands, "a" or "a/" gets a random texture,
// and "/b" gets the default setting.
std::string ManagerOperations::GetManagerVisualId(const std::string& managerId) const {
  const std::string& visualId = dataManager_->ManagerData()->Item(managerId)->visualId;
  const auto slash = visualId.find('/');
  std::string setting = slash == std::string::npos ? visualId : visualId.substr(0, slash);
  std::string texture = slash == std::string::npos ? "" : visualId.substr(slash + 1);
  if (!setting.empty() && !texture.empty() && texture.find('/') == std::string::npos) return visualId;
  if (setting.empty()) setting = dataManager_->Default("MANAGER_VISUAL_SETTING_ID");
  // The setting has to be complete by now, because the texture is chosen from it. Without a picker
  // the texture stays empty and the result ends in a slash.
  if (texture.empty() && randomTextureName_) texture = randomTextureName_(setting);
  return setting + "/" + texture;
}

// ---- assign and unassign

ManagerQuote ManagerOperations::QuoteManagerAssign(const std::string& nodeId,
                                                   const std::string& managerInvId) const {
  ManagerQuote quote;
  quote.nodeId = nodeId;
  quote.managerInvId = managerInvId;
  const auto node = Line(nodeId);
  std::shared_ptr<Manager> manager;
  // The manager must be both in the collection and in one of the two inventories; either one
  // missing is treated like an unknown line.
  if (!node || !managerCollection_->TryGetValue(managerInvId, manager) || !manager ||
      !Record(*inventoryManager_, managerInvId)) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  if (node->ActiveManager()) quote.replacedInvId = node->ActiveManager()->ID();
  // Tested before the manager's own node: a manager already on this line has a node too and would
  // otherwise be reported as AlreadyAssigned instead of AlreadyDone.
  if (quote.replacedInvId == managerInvId)
    quote.refusal = Silent(RefusalReason::AlreadyDone);
  else if (manager->Node())
    // A manager works on one line at a time.
    quote.refusal = Silent(RefusalReason::AlreadyAssigned);
  return quote;
}

ManagerQuote ManagerOperations::AssignManager(const std::string& nodeId, const std::string& managerInvId) {
  ManagerQuote quote = QuoteManagerAssign(nodeId, managerInvId);
  if (quote.refusal) {
    events_->Refuse("AssignManager", *quote.refusal);
    return quote;
  }
  const auto node = Line(nodeId);
  // The quote has already noted the old manager's id, which the event still needs once the line
  // has been cleared.
  if (!quote.replacedInvId.empty()) managerCollection_->Unassign(node);
  managerCollection_->Assign(managerInvId, ActiveFactory(*nodeFactories_)->Stage()->StageName(), node);
  events_->Raise(ManagerAssigned{nodeId, managerInvId, quote.replacedInvId});
  return quote;
}

ManagerQuote ManagerOperations::QuoteManagerUnassign(const std::string& nodeId) const {
  ManagerQuote quote;
  quote.nodeId = nodeId;
  const auto node = Line(nodeId);
  if (!node)
    quote.refusal = Silent(RefusalReason::UnknownTarget);
  else if (!node->ActiveManager())
    quote.refusal = Silent(RefusalReason::NoManager);
  else
    quote.managerInvId = node->ActiveManager()->ID();
  return quote;
}

ManagerQuote ManagerOperations::UnassignManager(const std::string& nodeId) {
  ManagerQuote quote = QuoteManagerUnassign(nodeId);
  if (quote.refusal) {
    events_->Refuse("UnassignManager", *quote.refusal);
    return quote;
  }
  managerCollection_->Unassign(Line(nodeId));
  // The id comes from the quote because the line no longer has a manager to ask.
  events_->Raise(ManagerUnassigned{nodeId, quote.managerInvId});
  return quote;
}

// ---- sale

ManagerQuote ManagerOperations::QuoteManagerSale(const std::string& managerInvId, bool fullPrice) const {
  ManagerQuote quote;
  quote.managerInvId = managerInvId;
  ManagerInventoryItemPtr record;
  // Only the ordinary inventory is searched, so a super manager's id is refused as unknown.
  if (!inventoryManager_->ManagerInventory()->TryGetValue(managerInvId, record) || !record) {
    quote.refusal = Silent(RefusalReason::UnknownTarget);
    return quote;
  }
  quote.nodeId = record->NodeId;
  // A manager hired for 1000 brings back 500, or the whole 1000 at full price.
  quote.amount = fullPrice ? record->HireCost : NumberUtil::Scale(record->HireCost, 0.5);
  const auto active = ActiveFactory(*nodeFactories_);
  // The refund is in the currency of the manager's own stage, even while another stage is active.
  // The active stage only stands in when the record names none.
  const std::string stageId = !record->StageId.empty() ? record->StageId
                              : active                 ? active->Stage()->StageName()
                                                       : std::string();
  std::shared_ptr<INodeFactory> factory;
  if (stageId.empty() || !nodeFactories_->TryGetValue(stageId, factory) || !factory || !factory->Stage()) {
    quote.refusal = Logged(RefusalReason::UnknownTarget,
                           "Manager '" + managerInvId + "' belongs to no stage to refund it in");
    return quote;
  }
  quote.currency = factory->Stage()->Currency();
  return quote;
}

ManagerQuote ManagerOperations::SellManager(const std::string& managerInvId, bool fullPrice) {
  ManagerQuote quote = QuoteManagerSale(managerInvId, fullPrice);
  if (quote.refusal) {
    events_->Refuse("SellManager", *quote.refusal);
    return quote;
  }
  // Off the line it works on, whichever stage that is: a sold manager must not keep working.
  std::shared_ptr<Manager> manager;
  if (managerCollection_->TryGetValue(managerInvId, manager) && manager)
    if (const auto node = manager->Node()) managerCollection_->Unassign(node);
  // The refund and the event below use only the quote's copies, so nothing is read from the
  // manager or its record after this call.
  managerCollection_->Fire(managerInvId);
  Mintwell::IInventoryExtensions::Increment(*inventoryManager_->Wallet(), quote.currency, quote.amount);
  events_->Raise(ManagerSold{managerInvId, quote.nodeId, quote.amount, quote.currency});
  return quote;
}

// ---- skills

ManagerQuote ManagerOperations::QuoteManagerSkill(const std::string& nodeId) const {
  ManagerQuote quote;
  quote.nodeId = nodeId;
  const auto node = Line(nodeId);
  // An active manager of another type than Manager fails the cast and is treated as no manager.
  const auto manager = node ? std::dynamic_pointer_cast<Manager>(node->ActiveManager()) : nullptr;
  if (!node)
    quote.refusal = Silent(RefusalReason::UnknownTarget);
  else if (!manager)
    quote.refusal = Silent(RefusalReason::NoManager);
  else if (manager->RemainingTime > 0)
    quote.refusal = Silent(RefusalReason::OnCooldown);
  // Filled in during a cooldown as well, so the caller can tell whose skill is not ready.
  if (manager) quote.managerInvId = manager->ID();
  return quote;
}

ManagerQuote ManagerOperations::UseManagerSkill(const std::string& nodeId) {
  ManagerQuote quote = QuoteManagerSkill(nodeId);
  if (quote.refusal) {
    events_->Refuse("UseManagerSkill", *quote.refusal);
    return quote;
  }
  // The allowed quote has just shown that the line exists and that its manager passes this cast,
  // so neither is tested again.
  std::dynamic_pointer_cast<Manager>(Line(nodeId)->ActiveManager())->TriggerActiveAbilities();
  events_->Raise(ManagerSkillUsed{nodeId, quote.managerInvId});
  return quote;
}

std::vector<std::string> ManagerOperations::ReadyManagerSkills() const {
  std::vector<std::string> ready;
  const auto factory = ActiveFactory(*nodeFactories_);
  if (!factory) return ready;
  // Nodes that are not one of the three line kinds are skipped before the quote is asked, even if
  // they have a manager with a ready skill.
  for (const auto& [id, node] : *factory)
    if (node && HasSkillSlot(*node) && QuoteManagerSkill(id).IsAllowed()) ready.push_back(id);
  return ready;
}

int32_t ManagerOperations::UseAllManagerSkills() {
  // All ids are gathered before the first skill fires, so event handlers that run during
  // UseManagerSkill cannot disturb the walk over the factory.
  const auto ready = ReadyManagerSkills();
  if (ready.empty()) {
    // Running cooldowns, lines without a manager and the lack of an active stage all end here and
    // share one reason and message.
    events_->Refuse("UseAllManagerSkills",
                    Refusal{RefusalReason::OnCooldown, {"NO_MANAGER_EFFECTS_READY", "Message", {}}});
    return 0;
  }
  for (const std::string& nodeId : ready) UseManagerSkill(nodeId);
  return static_cast<int32_t>(ready.size());
}

}  // namespace Velmora::Grillhaus::Operations
