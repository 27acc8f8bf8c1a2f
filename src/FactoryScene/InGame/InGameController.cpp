#include "FactoryScene/InGame/InGameController.h"

#include <utility>
#include <vector>

#include "App/Localization/ILocalizationManager.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Notifications/NotificationController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Camera/InGameSceneSettings.h"
#include "FactoryScene/InGame/IFactorySceneView.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Visuals/VisualSettingsManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Timer.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"
#include "Simulation/Stage/StageContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Grillhaus {

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::Log;

namespace {

// The "defaults" entry that names the super-cash currency.
constexpr const char* kSuperCashKey = "SUPER_CASH_KEY";

// A level-up reward waiting for its flight to land. It is credited exactly once: when the
// flight lands, when the view drops the flight unrun, or when the driver ends.
class PendingReward {
 public:
  PendingReward(std::shared_ptr<InventoryManager> inventory, std::string currency, BigInteger amount)
      : inventory_(std::move(inventory)), currency_(std::move(currency)), amount_(std::move(amount)) {}
  PendingReward(const PendingReward&) = delete;
  PendingReward& operator=(const PendingReward&) = delete;
  ~PendingReward() { Credit(); }

  void Credit() noexcept {
    if (credited_) return;
    credited_ = true;
    try {
      IInventoryExtensions::Increment(*inventory_->Wallet(), currency_, amount_);
    } catch (const std::exception& error) {
      Log::Exception(error, "crediting a level-up reward");
    }
  }

 private:
  std::shared_ptr<InventoryManager> inventory_;
  std::string currency_;
  BigInteger amount_;
  bool credited_ = false;
};

void SetParameter(AnalyticsEventController::AnalyticsParameters& parameters, const std::string& key,
                  std::string value) {
  parameters.Set(key, std::move(value));
}

}  // namespace

struct InGameController::Pending {
  std::vector<std::weak_ptr<PendingReward>> rewards;
};

InGameController::InGameController(std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                   std::shared_ptr<SimulationController> simulationController,
                                   std::shared_ptr<DataManager> dataManager,
                                   std::shared_ptr<InventoryManager> inventoryManager,
                                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                   std::shared_ptr<NodeBarrierController> nodeBarrierController,
                                   std::shared_ptr<StageContainerController> stageContainerController,
                                   std::shared_ptr<AnalyticsEventController> analyticsEventController,
                                   std::shared_ptr<GameTimeManager> gameTimeManager,
                                   std::shared_ptr<Localization::ILocalizationManager> localizationManager,
                                   std::shared_ptr<IFactorySceneView> view, SceneServices scene)
    : nodeFactories_(std::move(nodeFactories)),
      simulationController_(std::move(simulationController)),
      dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      nodeBarrierController_(std::move(nodeBarrierController)),
      stageContainerController_(std::move(stageContainerController)),
      analyticsEventController_(std::move(analyticsEventController)),
      gameTimeManager_(std::move(gameTimeManager)),
      localizationManager_(std::move(localizationManager)),
      view_(std::move(view)),
      scene_(std::move(scene)),
      pending_(std::make_unique<Pending>()) {
  if (!nodeFactories_ || !simulationController_ || !dataManager_ || !inventoryManager_ ||
      !playerSaveDataManager_ || !nodeBarrierController_ || !stageContainerController_ ||
      !analyticsEventController_ || !gameTimeManager_ || !localizationManager_ || !view_)
    throw Velmora::Platform::ArgumentException("InGameController is missing a collaborator");
}

InGameController::~InGameController() { Dispose(); }

// ---- set-up

void InGameController::Initialize() {
  nodeFactories_->SetActiveFactoryId(playerSaveDataManager_->CurrentStageId());
  // The line views read the look while they are made.
  if (scene_.visualSettingsManager)
    scene_.visualSettingsManager->SetCurrentVisualSettingsId(ActiveStage().VisualSettingsId());
  InitializeBrassworks();
  playerSaveDataManager_->UpdatePlayerData(*ActiveFactory());
  if (scene_.camera != nullptr && !scene_.camera->IsDestroyed() && scene_.sceneSettings != nullptr &&
      scene_.sceneSettings->CameraOriginPoint != nullptr)
    scene_.camera->Init(*scene_.sceneSettings->CameraOriginPoint);
  view_->InitLines();
  if (scene_.loop) {
    disposables_.Add(scene_.loop->OnApplicationPause().Subscribe([this](bool paused) {
      if (paused) Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(false));
    }));
    disposables_.Add(
        Velmora::Platform::Interval(AutosaveSeconds, scene_.loop->Scheduler()).Subscribe([this](int64_t) {
          Autosave();
        }));
  }
  StartSim();
  if (scene_.reloadDebugMenu) scene_.reloadDebugMenu();
}

void InGameController::Autosave() {
  if (scene_.notificationController) {
    bool remind = playerSaveDataManager_->IsStageUnlocked(IdleReminderStage);
    if (!remind && scene_.idleCashCalculator) {
      const auto& active = simulationController_->Active();
      remind = active && !scene_.idleCashCalculator->GetIdleCash(*active, false).IsZero();
    }
    if (remind) scene_.notificationController->AddIdleCashCollectNotification();
  }
  Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(false));
}

void InGameController::Dispose() {
  disposables_.Dispose();
  // A reward still in flight when the scene ends is the player's all the same.
  for (const auto& weak : pending_->rewards)
    if (auto reward = weak.lock()) reward->Credit();
  pending_->rewards.clear();
}

void InGameController::InitializeBrassworks() {
  auto root = NodeFactoryUtility::FindRootNode(*ActiveFactory());
  if (!root)
    throw Velmora::Platform::InvalidOperationException("The active stage has no warehouse sink at its root");
  SetupNodes();
  const std::string currency = ActiveStage().Currency();
  auto& wallet = *inventoryManager_->Wallet();
  if (!wallet.ContainsKey(currency)) wallet.Add(currency, BigInteger());
  disposables_.Add(root->Resource().Subscribe([this](const VLResource&) { OnSinkValue(); }));
  disposables_.Add(root->Subscribe([this](const VLResource& value) { PayOut(value.Value()); }));
  disposables_.Add(root->Connect());
  for (const std::string& stageId : dataManager_->StageData()->Keys()) {
    if (playerSaveDataManager_->IsStageUnlocked(stageId) && !simulationController_->GetSimulation(stageId))
      CreateSimulation(stageId);
  }
  simulationController_->SetActive(playerSaveDataManager_->CurrentStageId());
}

void InGameController::CreateSimulation(const std::string& stageId) {
  simulationController_->CreateSimulation(stageId, stageId == playerSaveDataManager_->CurrentStageId());
  auto simulation = simulationController_->GetSimulation(stageId);
  auto factory = std::dynamic_pointer_cast<NodeFactory>(nodeFactories_->Item(stageId));
  if (simulation && factory) simulation->RegisterRootNode(factory->RootNode());
}

void InGameController::StartSim() {
  const auto& active = simulationController_->Active();
  if (!active) return;
  frames_.Dispose();
  frames_ = active->StartSim().Subscribe([this](const SimFrameStats& stats) { UpdateRendering(stats); });
}

void InGameController::UpdateRendering(const SimFrameStats& stats) { view_->UpdateLines(stats); }

void InGameController::SetupNodes() {
  auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*ActiveFactory());
  if (elevator) SetupProductionNode(*elevator);
  SetupWarehouseNode();
  view_->SetupFloors(FloorSlots, FindBarrierFloorIndex());
}

// A line without a manager stands still; workers beyond its current worker count are locked.
void InGameController::SetupComposite(BaseNode& node, const std::string& graphNodeId) {
  auto* composite = dynamic_cast<CompositeNode*>(&node);
  if (!composite) throw Velmora::Platform::InvalidOperationException("'" + graphNodeId + "' is not a line");
  const bool managed = composite->ActiveManager() != nullptr;
  composite->SetActive(managed);
  const BigInteger current = composite->WorkerCount();
  const auto& children = composite->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    auto worker = std::dynamic_pointer_cast<WorkerNode>(children[i]);
    if (!worker) continue;
    worker->SetActive(managed);
    worker->SetLocked(BigInteger(static_cast<long long>(i)) >= current);
  }
}

void InGameController::SetupProductionNode(const TransportWorkerNode& transportWorker) {
  const auto factory = ActiveFactory();
  const auto* elevatorGraph = ActiveStage().Item(transportWorker.NodeID());
  const auto floors = static_cast<int32_t>(elevatorGraph->ChildLinks().size());
  for (int32_t i = 0; i < floors; ++i) {
    const auto* line = StageUtility::FindMineShaftGraphNodeFromElevator(*elevatorGraph, i);
    std::shared_ptr<BaseNode> node;
    if (factory->TryGetValue(line->Name(), node)) SetupComposite(*node, line->Name());
  }
}

void InGameController::SetupWarehouseNode() {
  auto carts = NodeFactoryUtility::FindWarehouseCompositeNode(*ActiveFactory());
  if (carts) SetupComposite(*carts, carts->NodeID());
}

int32_t InGameController::FindBarrierFloorIndex() const {
  const Stage& stage = ActiveStage();
  const auto floors = StageUtility::FloorCount(stage);
  for (int32_t i = 0; i < floors; ++i) {
    const auto* line = StageUtility::FindMineShaftGraphNode(*stage.RootNode(), i);
    // Barrier records are keyed by the stage's name, as the removal writes them.
    if (StageUtility::IsBarrier(*line) &&
        !nodeBarrierController_->isBarrierUnlocked(stage.StageName(), line->Name()))
      return i;
  }
  return floors;
}

// ---- root sink

void InGameController::OnSinkValue() {
  ++walletAddCount_;
  if (walletAddCount_ < TargetLeaveCount) return;
  // The game clock, so that the truck follows the same time as the rest of the economy.
  const auto now = gameTimeManager_->Now();
  if (lastTruckLeaveTime_ && (now - *lastTruckLeaveTime_).TotalSeconds() <= FrequencyLimit) return;
  walletAddCount_ = 0;
  view_->TriggerTruckLeaveAnimation();
  lastTruckLeaveTime_ = now;
}

void InGameController::PayOut(const BigInteger& value) {
  const std::string& currency = ActiveStage().Currency();
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, value);
  view_->ShowCashReceived(currency, NumberUtil::ToFriendlyString(value));
}

// ---- operations

void InGameController::ShowNotEnoughCash(const std::string& currency) {
  std::string text = localizationManager_->Get("not_enough_cash", "Message");
  const std::string name = localizationManager_->Get("currency_" + currency, "Currency");
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, name);
  else
    text += " " + name;
  view_->ShowToast(text);
}

bool InGameController::LevelupNode(const std::string& nodeId, int32_t levelIncrease, bool superCash) {
  const auto factory = ActiveFactory();
  std::shared_ptr<BaseNode> node;
  if (!factory->TryGetValue(nodeId, node)) return false;
  if (levelIncrease <= 0) {
    Log::Error("A level increase of " + std::to_string(levelIncrease) + " for '" + nodeId +
               "' is not a level-up");
    return false;
  }
  const StageGraphNode& graphNode = *NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactories_, nodeId);
  if (node->Level() >= graphNode.GetMaxLevel()) {
    view_->ShowToast(localizationManager_->Get("MAX_LEVEL_REACHED", "Common"));
    return false;
  }
  const int32_t level = node->Level();
  const bool unlock = level == 0 && levelIncrease == 1;

  BigInteger price;
  std::string currency;
  if (superCash) {
    if (!unlock) {
      Log::Error("Cannot use supercash to upgrade");
      return false;
    }
    price = graphNode.GetUnlockCostSuperCash(1.0f);
    currency = dataManager_->Default(kSuperCashKey);
  } else {
    price = factory->GetNodeUpgradeCost(nodeId, levelIncrease).second;
    currency = ActiveStage().Currency();
  }
  if (!IInventoryExtensions::TryDeduct(*inventoryManager_->Wallet(), currency, price)) {
    ShowNotEnoughCash(currency);
    return false;
  }

  std::shared_ptr<StageContainer> container;
  const bool firstTime = !stageContainerController_->TryGetValue(ActiveStage().StageName(), container) ||
                         container->stageData.prestigeLevel == 0;
  const BigInteger reward = graphNode.GetUpgradeSuperCashReward(level, level + levelIncrease, firstTime);
  if (reward.Sign() > 0) {
    const std::string& superCash = dataManager_->Default(kSuperCashKey);
    auto pending = std::make_shared<PendingReward>(inventoryManager_, superCash, reward);
    pending_->rewards.push_back(pending);
    view_->FlySuperCashReward(superCash, reward, [pending] { pending->Credit(); });
  }

  factory->Upgrade(nodeId, levelIncrease);
  if (dynamic_cast<ProductionCompositeNode*>(node.get())) {
    if (auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*factory)) SetupProductionNode(*elevator);
    view_->ReloadProductionLine(*node, graphNode.Index(), unlock);
  } else if (dynamic_cast<WarehouseCompositeNode*>(node.get())) {
    SetupWarehouseNode();
    view_->ReloadWarehouseAndTransport();
  }
  playerSaveDataManager_->UpdatePlayerData(*factory);
  onNodeLeveluped_.OnNext(NodeLevelUpArgs{{nodeId}, unlock});
  view_->RefreshGamePlayPanel();

  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
  SetParameter(parameters, "machine_id", nodeId);
  if (unlock) SetParameter(parameters, "supercash_used", superCash ? "True" : "False");
  analyticsEventController_->LogEvent(unlock ? "machine_created" : "machine_upgraded", parameters);
  return true;
}

bool InGameController::StartBarrierRemoval(const std::string& nodeId) {
  const auto factory = ActiveFactory();
  std::shared_ptr<BaseNode> node;
  if (!factory->TryGetValue(nodeId, node)) return false;
  const Stage& stage = ActiveStage();
  const StageGraphNode& graphNode = *stage.Item(nodeId);
  BigInteger cost = graphNode.Barrier().Cost();
  int64_t duration = graphNode.Barrier().Duration();
  const BigInteger scale(10'000'000'000LL);
  if (const auto& attributes = node->Attributes()) {
    if (auto factor = attributes->TryGetValue(AttributeKeys::BARRIER_REMOVAL_COST_MULTIPLIER))
      cost = cost * factor->CurrentValue() / scale;
    if (auto factor = attributes->TryGetValue(AttributeKeys::BARRIER_REMOVAL_DURATION_MULTIPLIER))
      duration = (BigInteger(static_cast<long long>(duration)) * factor->CurrentValue() / scale).ToInt64();
  }
  // Refuse what the countdown would ignore before any money moves.
  if (duration <= 0) {
    Log::Error("The barrier of '" + nodeId + "' has no duration to count down");
    return false;
  }
  if (nodeBarrierController_->isBarrierUnlocked(stage.StageName(), nodeId) ||
      nodeBarrierController_->GetBarrierRemovalDuration(stage.StageName(), nodeId) >= 0) {
    Log::Error("The barrier of '" + nodeId + "' is already being removed");
    return false;
  }
  auto& wallet = *inventoryManager_->Wallet();
  if (!IInventoryExtensions::TryDeduct(wallet, stage.Currency(), cost)) {
    ShowNotEnoughCash(stage.Currency());
    return false;
  }
  nodeBarrierController_->StartBarrierRemoval(stage.StageName(), nodeId, duration);
  if (nodeBarrierController_->GetBarrierRemovalDuration(stage.StageName(), nodeId) < 0) {
    // The controller kept an old record and started nothing: give the money back.
    IInventoryExtensions::Increment(wallet, stage.Currency(), cost);
    Log::Error("The barrier removal of '" + nodeId + "' did not start");
    return false;
  }

  auto parameters = analyticsEventController_->GetAccumulatedSessionTime(std::nullopt);
  SetParameter(parameters, "nodeId", nodeId);
  SetParameter(parameters, "stageId", stage.StageName());
  analyticsEventController_->LogEvent("barrier_unlock_started", parameters);
  view_->ScheduleBarrierCompleteNotification(
      gameTimeManager_->Now() + Velmora::Platform::TimeSpan::FromMilliseconds(static_cast<double>(duration)));
  onBarrierRemovalStarted_.OnNext(NodeArgs{nodeId});
  return true;
}

bool InGameController::RemoveBarrier(const std::string& nodeId) {
  const Stage& stage = ActiveStage();
  nodeBarrierController_->RemoveBarrier(stage.StageName(), nodeId);
  if (!nodeBarrierController_->isBarrierUnlocked(stage.StageName(), nodeId)) return false;
  playerSaveDataManager_->UpdatePlayerData(*ActiveFactory());
  view_->ExpandFloors(FindBarrierFloorIndex());
  view_->ResetDragBounds();
  onBarrierRemoved_.OnNext(NodeArgs{nodeId});
  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt));
  SetParameter(parameters, "barrier_id", nodeId);
  analyticsEventController_->LogEvent("barrier_unlocked", parameters);
  return true;
}

void InGameController::UnlockStage(const MapGraphNode& stage) {
  if (!stage.Stage()) throw Velmora::Platform::ArgumentException("The map node has no stage");
  const auto* parentLink = stage.ParentLink();
  const MapGraphNode* parent = parentLink ? parentLink->Parent() : nullptr;
  if (parent && parent->Stage() && !playerSaveDataManager_->IsStageUnlocked(parent->Stage()->Name())) {
    Log::Error("Unlock Parent Stage First Prompt");
    return;
  }
  const Stage& unlocked = *stage.Stage();
  auto& wallet = *inventoryManager_->Wallet();
  BigInteger amount;
  wallet.TryGetValue(unlocked.UnlockCurrency(), amount);
  if (amount < unlocked.UnlockCost()) {
    Log::Error("Not Enough X Cash Prompt");
    return;
  }
  IInventoryExtensions::Increment(wallet, unlocked.UnlockCurrency(), -unlocked.UnlockCost());
  playerSaveDataManager_->AddStageUnlockRecord(unlocked.Name());
  // The event describes the stage that was unlocked, not the one it hangs from.
  auto parameters = analyticsEventController_->GetStageCommonParameters(
      analyticsEventController_->GetAccumulatedSessionTime(std::nullopt), stage.Stage());
  analyticsEventController_->LogEvent("stage_unlocked", parameters);
}

Velmora::Platform::Task<void> InGameController::ChangeStageAsync(std::string mapId, std::string stageId,
                                                                 bool force) {
  if (!force && mapId == playerSaveDataManager_->CurrentMapId() &&
      stageId == playerSaveDataManager_->CurrentStageId())
    co_return;
  const std::string previousMap = playerSaveDataManager_->CurrentMapId();
  const std::string previousStage = playerSaveDataManager_->CurrentStageId();
  view_->SetLoadingProgress(0, 0, 0);
  view_->ShowCurtain(true);
  auto active = simulationController_->Active();
  if (active) active->StopSim();
  bool failed = false;
  std::exception_ptr error;
  try {
    playerSaveDataManager_->SetCurrentStage(mapId, stageId);
    view_->SetLoadingProgress(0.2f, 0.5f, 0.5f);
    co_await playerSaveDataManager_->WritePlayerSaveAsync(false);
    view_->SetLoadingProgress(0.5f, 0.9f, 1.0f);
    co_await view_->LoadMainSceneAsync();
    view_->SetLoadingProgress(1, 1, 0);
  } catch (...) {
    failed = true;
    error = std::current_exception();
  }
  if (failed) {
    // Back on the stage the player left, with its curtain down and its simulation running.
    playerSaveDataManager_->SetCurrentStage(previousMap, previousStage);
    if (active) StartSim();
    view_->ShowCurtain(false);
    std::rethrow_exception(error);
  }
}

bool InGameController::TriggerManagerActiveAbilities(const std::string& nodeId) {
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return false;
  return TriggerManagerActiveAbilities(node);
}

bool InGameController::TriggerManagerActiveAbilities(const std::shared_ptr<BaseNode>& node) {
  if (!node) return false;
  auto manager = std::dynamic_pointer_cast<Manager>(node->ActiveManager());
  if (!manager || manager->RemainingTime > 0) return false;
  manager->TriggerActiveAbilities();
  onManagerActiveAbilitiesTriggered_.OnNext(NodeArgs{node->NodeID()});
  if (NodeUtility::GetNodeType(*node) != NodeType::None) view_->UpdateSkillState(*node);
  view_->RefreshGamePlayPanel();
  return true;
}

void InGameController::HandleOnClickMachine(const std::shared_ptr<BaseNode>& node) {
  if (!node) return;
  node->SetActive(true);
  view_->PlayOnAnimation(*node);
}

void InGameController::HandleOnClickManager(const std::shared_ptr<BaseNode>& node) {
  if (node) view_->ShowManagerPanel(node->NodeID());
}

void InGameController::HandleOnClickManagerSkill(const std::shared_ptr<BaseNode>& node) {
  if (node) TriggerManagerActiveAbilities(node->NodeID());
}

void InGameController::HandleOnAssignManager(const std::string& nodeId, const std::string& managerInvId) {
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return;
  ManagerInventoryItemPtr item;
  if (!inventoryManager_->SuperManagerInventory()->TryGetValue(managerInvId, item) &&
      !inventoryManager_->ManagerInventory()->TryGetValue(managerInvId, item))
    return;
  if (!item) return;
  const auto& asset = dataManager_->ManagerData()->Item(item->ManagerId);
  const std::string figure = asset->rarity > 0 ? asset->visualId : item->VisualId;
  if (NodeUtility::GetNodeType(*node) != NodeType::None) {
    view_->ApplyManager(*node, figure);
    view_->UpdateSkillState(*node);
  }
  view_->RefreshGamePlayPanel();
}

void InGameController::HandleOnUnassignManager(const std::string& nodeId) {
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return;
  if (NodeUtility::GetNodeType(*node) != NodeType::None) {
    view_->ApplyManager(*node, "");
    view_->UpdateSkillState(*node);
  }
  view_->RefreshGamePlayPanel();
}

// ---- helpers

std::shared_ptr<NodeFactory> InGameController::ActiveFactory() const {
  auto factory = nodeFactories_->ActiveFactory();
  if (!factory) throw Velmora::Platform::InvalidOperationException("No stage is active");
  return factory;
}

const Stage& InGameController::ActiveStage() const {
  return *NodeFactoryUtility::GetActiveStage(*nodeFactories_);
}

}  // namespace Velmora::Grillhaus
