/*
 * Lets a stage start over at a higher prestige level in exchange for its currency. PrestigeStage
 * checks the price, raises the level, resets the stage's nodes, managers and barriers, puts the
 * new level's boost on the stage's root node, and only then moves the wallet and tells listeners.
 * Costs and abilities come from the design data, while the level lives in the stage container, so
 * the cost and multiplier queries follow the level as soon as it changes.
 */
#include "Economy/Prestige/PrestigeController.h"

#include <vector>

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/GraphUtil.h"
#include "Simulation/Numbers/AttributeScale.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

namespace {

std::shared_ptr<AttributeEffectAbility> LevelAbility(const Stage& stage, int32_t level) {
  // Another ability type would come out of the cast as null; the exception names the stage and
  // level so the design entry can be found.
  auto ability = std::dynamic_pointer_cast<AttributeEffectAbility>(stage.Prestige()->Item(level));
  if (!ability)
    throw Velmora::Platform::InvalidCastException("The prestige ability of stage '" + stage.Name() +
                                                  "' at level " + std::to_string(level) +
                                                  " is not an attribute effect ability");
  return ability;
}

}  // namespace

PrestigeController::PrestigeController(std::shared_ptr<const DataManager> dataManager,
                                       std::shared_ptr<InventoryManager> inventoryManager,
                                       std::shared_ptr<BoostController> boostController,
                                       std::shared_ptr<const SimulationController> simulationController,
                                       std::shared_ptr<StageContainerController> stageContainerController,
                                       std::shared_ptr<ManagerCollection> managerCollection,
                                       std::shared_ptr<BaseNodeFactoryCollection> nodeFactoryCollection,
                                       std::shared_ptr<NodeBarrierController> nodeBarrierController,
                                       std::shared_ptr<AnalyticsEventController> analyticsEventController)
    : dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      boostController_(std::move(boostController)),
      simulationController_(std::move(simulationController)),
      stageContainerController_(std::move(stageContainerController)),
      managerCollection_(std::move(managerCollection)),
      nodeFactoryCollection_(std::move(nodeFactoryCollection)),
      nodeBarrierController_(std::move(nodeBarrierController)),
      analyticsEventController_(std::move(analyticsEventController)) {}

int32_t PrestigeController::GetPrestigeLevel(const std::string& stageId) const {
  return stageContainerController_->Item(stageId)->stageData.prestigeLevel;
}

// Gives the price of the next level, or -1 when the stage has no price table or is at its last
// level. With a table of 4 entries, level 2 reads entry 3, while level 3 would need entry 4 and
// gets -1.
BigInteger PrestigeController::GetPrestigeCost(const std::string& stageId) const {
  const auto& table = dataManager_->StageData()->Item(stageId)->PrestigeCost();
  const int32_t next = GetPrestigeLevel(stageId) + 1;
  if (!table || next >= table->Count()) return BigInteger(-1);
  const auto& attributes = stageContainerController_->Item(stageId)->Attributes();
  const BigInteger& multiplier = attributes->Item(AttributeKeys::PRESTIGE_COST_MULTIPLIER)->CurrentValue();
  // The table holds base prices; the stage's own cost multiplier attribute scales them, so the
  // same level can cost a different amount as that attribute changes.
  return AttributeScale::ScaleBy(table->Item(next), multiplier);
}

bool PrestigeController::IsPrestigeAffordable(const std::string& stageId) const {
  const auto& stage = *dataManager_->StageData()->Item(stageId);
  const auto& table = stage.PrestigeCost();
  // Repeats the limit check of GetPrestigeCost because its -1 is a marker and must not be compared
  // with the wallet as a price.
  if (!table || GetPrestigeLevel(stageId) + 1 >= table->Count()) return false;
  return IInventoryExtensions::IsAffordable(*inventoryManager_->Wallet(), stage.Currency(),
                                            GetPrestigeCost(stageId));
}

// Reads the first effect present on the current level's ability. Level 0 is looked up like any
// other, so the design needs an ability for it too.
float PrestigeController::GetPrestigeMultiplier(const std::string& stageId) const {
  const auto& stage = *dataManager_->StageData()->Item(stageId);
  const auto ability = LevelAbility(stage, GetPrestigeLevel(stageId));
  for (const auto& effect : ability->effects)
    if (effect) return NumberUtil::ToMultiplierValue(effect->Value());
  throw Velmora::Platform::InvalidOperationException("The prestige ability of stage '" + stageId +
                                                     "' has no effect");
}

bool PrestigeController::PrestigeStage(const std::string& stageId) {
  if (!IsPrestigeAffordable(stageId)) return false;
  const auto& stage = *dataManager_->StageData()->Item(stageId);
  // Read before the level goes up, since the cost is always that of the next level. At level 2
  // this is entry 3; after the increment the same call would ask for entry 4.
  const BigInteger price = GetPrestigeCost(stageId);
  // A reference into the stage container, so the increment changes the stored level and not a
  // copy.
  auto& stageData = stageContainerController_->Item(stageId)->stageData;
  stageData.prestigeLevel += 1;
  ResetSimulation(stageId);
  // Comes after the reset, so the reset cannot disturb the boost just applied.
  ApplyPrestigeMultiplier(stageId, stageData.prestigeLevel);
  // The wallet moves last, so whoever hears of it finds the stage started over.
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), stage.Currency(), -price);
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), CurrencyKeys::super,
                                  BigInteger(dataManager_->generalSettings()->PRESTIGE_REWARD));
  // Sent once the level, the stage and the wallet have all settled, so a listener can query any of
  // them.
  stagePrestigeSubject_.OnNext(stageId);
  auto parameters = analyticsEventController_->GetAccumulatedSessionTime(std::nullopt);
  parameters = analyticsEventController_->GetStageCommonParameters(std::move(parameters),
                                                                   dataManager_->StageData()->Item(stageId));
  analyticsEventController_->LogEvent("prestige", parameters);
  return true;
}

// Replaces the stage's prestige boost with that of the given level. The ability is looked up
// first, so a wrong asset throws while the old boost is still on.
void PrestigeController::ApplyPrestigeMultiplier(const std::string& stageId, int32_t level) {
  const auto ability = LevelAbility(*dataManager_->StageData()->Item(stageId), level);
  const auto simulation = simulationController_->GetSimulation(stageId);
  // A stage with no simulation or no registered node has nothing to carry the boost, so the call
  // ends without applying it.
  if (!simulation || simulation->Registrations().empty()) return;
  auto root = std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation->Registrations().front());
  if (!root) return;
  // Both calls use the same boost id, so the old level's boost comes off before the new one goes
  // on and the two do not add up.
  boostController_->UnapplyAbility(GetPrestigeBoostId(stageId));
  boostController_->ApplyAbility(GetPrestigeBoostId(stageId), PRESTIGE_GROUP, ability, root);
}

// Resets every node reachable from the stage's registered nodes, fires its managers, frees its
// super managers and resets its barriers. Currency and prestige level are left to PrestigeStage.
void PrestigeController::ResetSimulation(const std::string& stageId) {
  std::vector<NodePtr> roots;
  if (const auto simulation = simulationController_->GetSimulation(stageId)) {
    for (const NodePtr& node : simulation->Registrations())
      if (std::dynamic_pointer_cast<BaseNode>(node)) roots.push_back(node);
  }
  // Walks from the roots against the flow, through each node's inputs, and skips links with no
  // upstream node. The full list is gathered before the first reset, so resetting nodes cannot cut
  // the walk short.
  const auto nodes = GraphUtil::GetAllNodesFromGraph<NodePtr>(roots, [](const NodePtr& node) {
    std::vector<NodePtr> upstream;
    for (const NodeLinkPtr& link : node->inputs())
      if (auto next = link->Upstream()) upstream.push_back(std::move(next));
    return upstream;
  });
  // A cast to a reference throws std::bad_cast if the stage's factory is of another type, before
  // any node is reset.
  auto& factory = dynamic_cast<BaseNodeFactory&>(*nodeFactoryCollection_->Item(stageId));
  for (const NodePtr& node : nodes) factory.ResetNode(node->NodeID());

  // The ids are collected first so that Fire may remove entries without breaking the loop over the
  // inventory.
  std::vector<std::string> hired;
  for (const auto& [id, record] : *inventoryManager_->ManagerInventory())
    if (record && record->StageId == stageId) hired.push_back(id);
  for (const std::string& id : hired) managerCollection_->Fire(id);
  // The reset took every manager off the stage's machines; a super manager's record would
  // otherwise still name its old machine and put it back there on the next load.
  for (const auto& [id, record] : *inventoryManager_->SuperManagerInventory()) {
    if (!record || record->StageId != stageId) continue;
    // Only the posting is cleared; the record stays in the inventory, so the player keeps the
    // super manager and can assign it again.
    record->StageId.clear();
    record->NodeId.clear();
  }

  nodeBarrierController_->ResetStage(stageId);
}

}  // namespace Velmora::Mintwell
