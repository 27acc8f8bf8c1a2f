#include "FactoryScene/Managers/ManagerController.h"

#include <cmath>

#include "App/Localization/ILocalizationManager.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Visuals/CharacterVisualSetting.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Grillhaus {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

std::string Format(std::string text, const std::string& argument) {
  if (const auto at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, argument);
  return text + " " + argument;
}

struct Pool {
  const char* key;
  NodeType type;
};

Pool PoolOf(const BaseNode& node) {
  if (dynamic_cast<const ProductionCompositeNode*>(&node)) return {"MINE_MANAGER_POOL_ID", NodeType::Mine};
  if (dynamic_cast<const TransportWorkerNode*>(&node))
    return {"ELEVATOR_MANAGER_POOL_ID", NodeType::Elevator};
  if (dynamic_cast<const WarehouseCompositeNode*>(&node))
    return {"WAREHOUSE_MANAGER_POOL_ID", NodeType::Warehouse};
  return {nullptr, NodeType::Mine};
}

}  // namespace

ManagerController::ManagerController(std::shared_ptr<DataManager> dataManager,
                                     std::shared_ptr<ManagerCollection> managerCollection,
                                     std::shared_ptr<InventoryManager> inventoryManager,
                                     std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                     std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                     std::shared_ptr<Localization::ILocalizationManager> localizationManager,
                                     std::shared_ptr<GlobalAttributesContainer> globalAttributesContainer,
                                     std::shared_ptr<PrestigeController> prestigeController,
                                     ShowToast showToast, RandomTextureName randomTextureName,
                                     std::shared_ptr<VisualSettingsManager> visualSettingsManager)
    : dataManager_(std::move(dataManager)),
      managerCollection_(std::move(managerCollection)),
      inventoryManager_(std::move(inventoryManager)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      nodeFactories_(std::move(nodeFactories)),
      localizationManager_(std::move(localizationManager)),
      globalAttributesContainer_(std::move(globalAttributesContainer)),
      prestigeController_(std::move(prestigeController)),
      showToast_(std::move(showToast)),
      randomTextureName_(std::move(randomTextureName)),
      visualSettingsManager_(std::move(visualSettingsManager)) {
  if (!randomTextureName_ && visualSettingsManager_)
    randomTextureName_ = [looks = visualSettingsManager_](const std::string& setting) {
      std::shared_ptr<CharacterVisualSetting> found;
      if (!looks->Characters() || !looks->Characters()->TryGetValue(setting, found) || !found)
        return std::string();
      return found->GetRandomTextureName();
    };
  if (!dataManager_ || !managerCollection_ || !inventoryManager_ || !playerSaveDataManager_ ||
      !nodeFactories_ || !localizationManager_ || !globalAttributesContainer_ || !prestigeController_ ||
      !showToast_)
    throw Velmora::Platform::ArgumentException("ManagerController is missing a collaborator");
}

ManagerController::~ManagerController() { Dispose(); }

void ManagerController::Initialize() {
  prestigeSubscription_.Dispose();
  prestigeSubscription_ = prestigeController_->StagePrestiged().Subscribe(
      [this](const std::string& stageId) { playerSaveDataManager_->ClearManagerHireCount(stageId); });
}

// Ends the prestige subscription with the scene, so a reloaded scene does not add a second.
void ManagerController::Dispose() { prestigeSubscription_.Dispose(); }

BigInteger ManagerController::GetManagerHireCost(const std::string& nodeId) const {
  return GetManagerHireCost(NodeFactoryUtility::GetActiveStage(*nodeFactories_)->StageName(), nodeId);
}

BigInteger ManagerController::GetManagerHireCost(const std::string& stageId,
                                                 const std::string& nodeId) const {
  const StageGraphNode& graphNode = *NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactories_, nodeId);
  const int32_t count = playerSaveDataManager_->GetManagerHireCount(stageId, graphNode.Type());
  double factor = 1.0;
  if (const auto& attributes = globalAttributesContainer_->Attributes()) {
    if (auto value = attributes->TryGetValue(GlobalAttributesContainer::MANAGER_HIRE_COST_MULTIPLIER_KEY))
      factor =
          std::exp(BigInteger::Log(value->CurrentValue()) - std::log(static_cast<double>(NumberUtil::SCALE)));
  }
  return graphNode.GetManagerHireCost(count, static_cast<float>(factor));
}

bool ManagerController::IsNodeManagerAssigned(const std::string& nodeId) const {
  auto node = ActiveNode(nodeId);
  return node && node->ActiveManager() != nullptr;
}

void ManagerController::AssignManager(const std::string& nodeId, const std::string& managerInvId) {
  if (auto node = ActiveNode(nodeId)) AssignManager(node, managerInvId);
}

void ManagerController::AssignManager(const std::shared_ptr<BaseNode>& node,
                                      const std::string& managerInvId) {
  if (!node) return;
  managerCollection_->Assign(managerInvId, NodeFactoryUtility::GetActiveStage(*nodeFactories_)->StageName(),
                             node);
  onAssignManager_.OnNext({node->NodeID(), managerInvId});
}

void ManagerController::UnassignManager(const std::string& nodeId) {
  if (auto node = ActiveNode(nodeId)) UnassignManager(node);
}

void ManagerController::UnassignManager(const std::shared_ptr<BaseNode>& node) {
  if (!node || !node->ActiveManager()) return;
  const std::string id = node->ActiveManager()->ID();
  managerCollection_->Unassign(node);
  onUnassignManager_.OnNext({node->NodeID(), id});
}

std::string ManagerController::HireNewManagerForNode(const std::string& nodeId) {
  auto node = ActiveNode(nodeId);
  return node ? HireNewManagerForNode(node) : std::string();
}

std::string ManagerController::HireNewManagerForNode(const std::shared_ptr<BaseNode>& node) {
  if (!node) return {};
  const Stage& stage = *NodeFactoryUtility::GetActiveStage(*nodeFactories_);
  const BigInteger price = GetManagerHireCost(stage.StageName(), node->NodeID());
  auto& wallet = *inventoryManager_->Wallet();
  BigInteger amount;
  wallet.TryGetValue(stage.Currency(), amount);
  if (amount < price) {
    showToast_(Format(localizationManager_->Get("not_enough_cash", "Message"),
                      localizationManager_->Get("currency_" + stage.Currency(), "Currency")));
    return {};
  }
  // Draw before paying: a pool that yields nobody costs nothing.
  const Pool pool = PoolOf(*node);
  const std::string poolId =
      pool.key ? DataManagerExtensions::GetDefaultsConfig(*dataManager_).Item(pool.key) : "";
  auto manager = managerCollection_->Hire(stage.StageName(), pool.type, poolId);
  if (!manager) {
    Velmora::Platform::Log::Error("The manager pool '" + poolId + "' yielded nobody");
    return {};
  }
  IInventoryExtensions::Increment(wallet, stage.Currency(), -price);
  ManagerInventoryItemPtr record;
  inventoryManager_->ManagerInventory()->TryGetValue(manager->ID(), record);
  if (record) {
    record->Name = GenerateManagerName();
    record->VisualId = GetManagerVisualId(manager->ManagerID);
    record->HireCost = price;
  }
  if (!node->ActiveManager()) AssignManager(node, manager->ID());
  playerSaveDataManager_->AddManagerHireCount(
      stage.StageName(),
      NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactories_, node->NodeID())->Type());
  onHireManager_.OnNext({node->NodeID(), manager->ID()});
  return manager->ID();
}

void ManagerController::FireManager(const std::string& manInvId, bool fullPrice) {
  ManagerInventoryItemPtr record;
  if (!inventoryManager_->ManagerInventory()->TryGetValue(manInvId, record) || !record) return;
  const ManagerInventoryItem copy = *record;
  if (!copy.NodeId.empty()) UnassignManager(copy.NodeId);
  managerCollection_->Fire(manInvId);
  const BigInteger refund = fullPrice ? copy.HireCost : NumberUtil::Scale(copy.HireCost, 0.5);
  const std::string stageId =
      copy.StageId.empty() ? NodeFactoryUtility::GetActiveStage(*nodeFactories_)->StageName() : copy.StageId;
  const auto& factory = nodeFactories_->Item(stageId);
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), factory->Stage()->Currency(), refund);
  showToast_(
      Format(localizationManager_->Get("manager_sold", "Message"), NumberUtil::ToFriendlyString(refund)));
}

std::string ManagerController::GenerateManagerName() const {
  const int32_t names =
      std::stoi(DataManagerExtensions::GetDefaultsConfig(*dataManager_).Item("NUM_MANAGER_NAMES"));
  return "manager_name_" + std::to_string(Velmora::Platform::RandomUtil::Range(0, names));
}

std::string ManagerController::GetManagerVisualId(const std::string& managerId) const {
  const std::string& visualId = dataManager_->ManagerData()->Item(managerId)->visualId;
  const auto slash = visualId.find('/');
  std::string setting = slash == std::string::npos ? visualId : visualId.substr(0, slash);
  std::string texture = slash == std::string::npos ? "" : visualId.substr(slash + 1);
  if (!setting.empty() && !texture.empty() && texture.find('/') == std::string::npos) return visualId;
  if (setting.empty())
    setting = DataManagerExtensions::GetDefaultsConfig(*dataManager_).Item("MANAGER_VISUAL_SETTING_ID");
  if (texture.empty() && randomTextureName_) texture = randomTextureName_(setting);
  return setting + "/" + texture;
}

std::shared_ptr<Velmora::Platform::SceneObject> ManagerController::GetManagerFigure(
    const std::string& visualId) const {
  const auto slash = visualId.find('/');
  if (slash == std::string::npos || !visualSettingsManager_ || !visualSettingsManager_->Characters())
    return nullptr;
  const std::string setting = visualId.substr(0, slash);
  const std::string texture = visualId.substr(slash + 1);
  if (setting.empty() || texture.empty()) return nullptr;
  std::shared_ptr<CharacterVisualSetting> found;
  if (!visualSettingsManager_->Characters()->TryGetValue(setting, found) || !found) return nullptr;
  return found->CreateCharacter(texture);
}

std::shared_ptr<BaseNode> ManagerController::ActiveNode(const std::string& nodeId) const {
  auto factory = nodeFactories_->ActiveFactory();
  std::shared_ptr<BaseNode> node;
  if (factory && factory->TryGetValue(nodeId, node)) return node;
  return nullptr;
}

}  // namespace Velmora::Grillhaus
