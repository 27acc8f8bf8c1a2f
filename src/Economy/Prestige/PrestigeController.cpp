#include "Economy/Prestige/PrestigeController.h"

#include <vector>

#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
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
    : dataManager(std::move(dataManager)),
      inventoryManager(std::move(inventoryManager)),
      boostController(std::move(boostController)),
      simulationController(std::move(simulationController)),
      stageContainerController(std::move(stageContainerController)),
      managerCollection(std::move(managerCollection)),
      nodeFactoryCollection(std::move(nodeFactoryCollection)),
      nodeBarrierController(std::move(nodeBarrierController)),
      analyticsEventController(std::move(analyticsEventController)) {}

int32_t PrestigeController::GetPrestigeLevel(const std::string& stageId) const {
  return stageContainerController->Item(stageId)->stageData.prestigeLevel;
}

BigInteger PrestigeController::GetPrestigeCost(const std::string& stageId) const {
  const auto& table = dataManager->StageData()->Item(stageId)->PrestigeCost();
  const int32_t next = GetPrestigeLevel(stageId) + 1;
  if (!table || next >= table->Count()) return BigInteger(-1);
  const auto& attributes = stageContainerController->Item(stageId)->Attributes();
  const BigInteger& multiplier = attributes->Item(StageContainer::PRESTIGE_MULTIPLIER_KEY)->CurrentValue();
  return AttributeScale::ScaleBy(table->Item(next), multiplier);
}

bool PrestigeController::IsPrestigeAffordable(const std::string& stageId) const {
  const auto& stage = *dataManager->StageData()->Item(stageId);
  const auto& table = stage.PrestigeCost();
  if (!table || GetPrestigeLevel(stageId) + 1 >= table->Count()) return false;
  return IInventoryExtensions::IsAffordable(*inventoryManager->Wallet(), stage.Currency(),
                                            GetPrestigeCost(stageId));
}

float PrestigeController::GetPrestigeMultiplier(const std::string& stageId) const {
  const auto& stage = *dataManager->StageData()->Item(stageId);
  const auto ability = LevelAbility(stage, GetPrestigeLevel(stageId));
  for (const auto& effect : ability->effects)
    if (effect) return NumberUtil::ToMultiplierValue(effect->Value());
  throw Velmora::Platform::InvalidOperationException("The prestige ability of stage '" + stageId +
                                                     "' has no effect");
}

bool PrestigeController::PrestigeStage(const std::string& stageId) {
  if (!IsPrestigeAffordable(stageId)) return false;
  const auto& stage = *dataManager->StageData()->Item(stageId);
  const BigInteger price = GetPrestigeCost(stageId);
  IInventoryExtensions::Increment(*inventoryManager->Wallet(), stage.Currency(), -price);
  auto& stageData = stageContainerController->Item(stageId)->stageData;
  stageData.prestigeLevel += 1;
  ResetSimulation(stageId);
  ApplyPrestigeMultiplier(stageId, stageData.prestigeLevel);
  IInventoryExtensions::Increment(*inventoryManager->Wallet(), CurrencyKeys::super,
                                  BigInteger(dataManager->generalSettings()->PRESTIGE_REWARD));
  StagePrestigeSubject.OnNext(stageId);
  auto parameters = analyticsEventController->GetAccumulatedSessionTime(std::nullopt);
  parameters = analyticsEventController->GetStageCommonParameters(std::move(parameters),
                                                                 dataManager->StageData()->Item(stageId));
  analyticsEventController->LogEvent("prestige", parameters);
  return true;
}

void PrestigeController::ApplyPrestigeMultiplier(const std::string& stageId, int32_t level) {
  const auto ability = LevelAbility(*dataManager->StageData()->Item(stageId), level);
  const auto simulation = simulationController->GetSimulation(stageId);
  if (!simulation || simulation->Registrations().empty()) return;
  auto root = std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(simulation->Registrations().front());
  if (!root) return;
  boostController->UnapplyAbility(GetPrestigeBoostId(stageId));
  boostController->ApplyAbility(GetPrestigeBoostId(stageId), PRESTIGE_GROUP, ability, root);
}

void PrestigeController::ResetSimulation(const std::string& stageId) {
  std::vector<NodePtr> roots;
  if (const auto simulation = simulationController->GetSimulation(stageId)) {
    for (const NodePtr& node : simulation->Registrations())
      if (std::dynamic_pointer_cast<BaseNode>(node)) roots.push_back(node);
  }
  const auto nodes = GraphUtil::GetAllNodesFromGraph<NodePtr>(roots, [](const NodePtr& node) {
    std::vector<NodePtr> upstream;
    for (const NodeLinkPtr& link : node->inputs())
      if (auto next = link->Upstream()) upstream.push_back(std::move(next));
    return upstream;
  });
  auto& factory = dynamic_cast<BaseNodeFactory&>(*nodeFactoryCollection->Item(stageId));
  for (const NodePtr& node : nodes) factory.ResetNode(node->NodeID());

  std::vector<std::string> hired;
  for (const auto& [id, record] : *inventoryManager->ManagerInventory())
    if (record && record->StageId == stageId) hired.push_back(id);
  for (const std::string& id : hired) managerCollection->Fire(id);
  // The reset took every manager off the stage's machines; a super manager's record would
  // otherwise still name its old machine and put it back there on the next load.
  for (const auto& [id, record] : *inventoryManager->SuperManagerInventory()) {
    if (!record || record->StageId != stageId) continue;
    record->StageId.clear();
    record->NodeId.clear();
  }

  nodeBarrierController->ResetStage(stageId);
}

}  // namespace Velmora::Mintwell
