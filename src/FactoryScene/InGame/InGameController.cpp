/*
 * Runs one stage on screen, from the start of the scene to the change to another stage. Initialize
 * selects the factory, wires the root sink to the wallet and makes the simulations, then has the
 * view build its lines, listens to the operations and starts the active simulation, in that order.
 * From then on the simulation's frames go straight to the view, while the sink's values drive the
 * payouts and the truck. Player calls go to the operations, whose events come back through
 * SubscribeOperations and update the scene. ChangeStageAsync ends the cycle by loading the scene
 * again.
 */
#include "FactoryScene/InGame/InGameController.h"

#include <exception>
#include <utility>

#include "App/Operations/BarrierOperations.h"
#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/LineActivity.h"
#include "App/Operations/ManagerOperations.h"
#include "App/Operations/OperationEvents.h"
#include "App/Operations/StageOperations.h"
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

InGameController::InGameController(std::shared_ptr<NodeFactoryCollection> nodeFactories,
                                   std::shared_ptr<SimulationController> simulationController,
                                   std::shared_ptr<DataManager> dataManager,
                                   std::shared_ptr<InventoryManager> inventoryManager,
                                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                                   std::shared_ptr<NodeBarrierController> nodeBarrierController,
                                   std::shared_ptr<GameTimeManager> gameTimeManager,
                                   Operations::PlayerOperations operations,
                                   std::shared_ptr<IFactorySceneView> view, SceneServices scene)
    : nodeFactories_(std::move(nodeFactories)),
      simulationController_(std::move(simulationController)),
      dataManager_(std::move(dataManager)),
      inventoryManager_(std::move(inventoryManager)),
      playerSaveDataManager_(std::move(playerSaveDataManager)),
      nodeBarrierController_(std::move(nodeBarrierController)),
      gameTimeManager_(std::move(gameTimeManager)),
      operations_(std::move(operations)),
      view_(std::move(view)),
      scene_(std::move(scene)) {
  // The parameters have been moved from by now, so the members are tested. The operations listed
  // are dereferenced later without a check and so must be there, while the parts of scene_ may be
  // absent and are tested where they are used.
  if (!nodeFactories_ || !simulationController_ || !dataManager_ || !inventoryManager_ ||
      !playerSaveDataManager_ || !nodeBarrierController_ || !gameTimeManager_ || !operations_.events ||
      !operations_.levelUps || !operations_.barriers || !operations_.stages || !operations_.managers ||
      !view_)
    throw Velmora::Platform::ArgumentException("InGameController is missing a collaborator");
}

// The subscriptions in disposables_ capture this, so they are ended before the members they use go
// away.
InGameController::~InGameController() { Dispose(); }

// ---- set-up

void InGameController::Initialize() {
  // Comes first because ActiveFactory throws while no factory is active, and the steps below read
  // both it and ActiveStage.
  nodeFactories_->SetActiveFactoryId(playerSaveDataManager_->CurrentStageId());
  // The line views read the look while they are made.
  if (scene_.visualSettingsManager)
    scene_.visualSettingsManager->SetCurrentVisualSettingsId(ActiveStage().VisualSettingsId());
  // Sets the workers' activity and picks the active simulation. InitLines needs the first done,
  // and StartSim would return without starting anything if the second were missing.
  InitializeBrassworks();
  playerSaveDataManager_->UpdatePlayerData(*ActiveFactory());
  if (scene_.camera != nullptr && !scene_.camera->IsDestroyed() && scene_.sceneSettings != nullptr &&
      scene_.sceneSettings->CameraOriginPoint != nullptr)
    scene_.camera->Init(*scene_.sceneSettings->CameraOriginPoint);
  view_->InitLines();
  // The answers to the operations' events work on the lines, so they are subscribed once the lines
  // are built.
  SubscribeOperations();
  if (scene_.loop) {
    // Going into the pause writes a save, coming back does not. The write is not awaited, so the
    // callback does not wait for it to end.
    disposables_.Add(scene_.loop->OnApplicationPause().Subscribe([this](bool paused) {
      if (paused) Velmora::Platform::Forget(playerSaveDataManager_->WritePlayerSaveAsync(false));
    }));
    // Together with the interval below this gives autosaves at about 2, 30, 60 and 90 seconds; the
    // interval alone would leave the first 30 seconds without one.
    disposables_.Add(
        Velmora::Platform::Timer(FirstAutosaveSeconds, scene_.loop->Scheduler()).Subscribe([this](int64_t) {
          Autosave();
        }));
    disposables_.Add(
        Velmora::Platform::Interval(AutosaveSeconds, scene_.loop->Scheduler()).Subscribe([this](int64_t) {
          Autosave();
        }));
  }
  // Frames reach UpdateLines from here on, so the lines have to exist by now.
  StartSim();
  if (scene_.reloadDebugMenu) scene_.reloadDebugMenu();
}

// The save is written whether or not a reminder is set. A reminder needs IdleReminderStage to be
// unlocked or, failing that, idle cash other than zero in the active simulation. With stage2
// closed and an idle cash of 0 none is added; with stage2 open the amount is not even worked out.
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

// Covers what was added to disposables_. The frame subscription is held apart in frames_, since
// StartSim replaces it on its own.
void InGameController::Dispose() { disposables_.Dispose(); }

// Sets activity and floors first, then the payouts, then the simulations. Meant to run once per
// driver: a second call would subscribe to the root again and pay each value twice.
void InGameController::InitializeBrassworks() {
  auto root = NodeFactoryUtility::FindRootNode(*ActiveFactory());
  if (!root)
    throw Velmora::Platform::InvalidOperationException("The active stage has no warehouse sink at its root");
  SetupNodes();
  const std::string currency = ActiveStage().Currency();
  auto& wallet = *inventoryManager_->Wallet();
  // A currency the wallet does not know yet starts at zero; a balance already there is kept.
  if (!wallet.ContainsKey(currency)) wallet.Add(currency, BigInteger());
  // The sink's resource only counts towards the truck, and the money comes from the root's own
  // stream on the next line. Connect comes after both, so that both are listening when the root is
  // connected.
  disposables_.Add(root->Resource().Subscribe([this](const VLResource&) { OnSinkValue(); }));
  disposables_.Add(root->Subscribe([this](const VLResource& value) { PayOut(value.Value()); }));
  disposables_.Add(root->Connect());
  // Unlocked stages other than the current one get a simulation too. One that exists already is
  // kept and not made anew.
  for (const std::string& stageId : dataManager_->StageData()->Keys()) {
    if (playerSaveDataManager_->IsStageUnlocked(stageId) && !simulationController_->GetSimulation(stageId))
      CreateSimulation(stageId);
  }
  // After the loop, so that the current stage's simulation has been made before it is chosen as
  // the active one.
  simulationController_->SetActive(playerSaveDataManager_->CurrentStageId());
}

// The flag passed on tells whether this is the current stage. If the stage's factory is not a
// NodeFactory the cast gives null, and no root node is registered here.
void InGameController::CreateSimulation(const std::string& stageId) {
  simulationController_->CreateSimulation(stageId, stageId == playerSaveDataManager_->CurrentStageId());
  auto simulation = simulationController_->GetSimulation(stageId);
  auto factory = std::dynamic_pointer_cast<NodeFactory>(nodeFactories_->Item(stageId));
  if (simulation && factory) simulation->RegisterRootNode(factory->RootNode());
}

// Also called when a failed stage change is undone. The old frame subscription is ended before the
// new one is made, as otherwise a frame could be drawn twice.
void InGameController::StartSim() {
  const auto& active = simulationController_->Active();
  if (!active) return;
  frames_.Dispose();
  frames_ = active->StartSim().Subscribe([this](const SimFrameStats& stats) { UpdateRendering(stats); });
}

void InGameController::UpdateRendering(const SimFrameStats& stats) { view_->UpdateLines(stats); }

// The production lines are set only when the factory has an elevator; the warehouse and the floors
// are set either way.
void InGameController::SetupNodes() {
  auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*ActiveFactory());
  if (elevator) SetupProductionNode(*elevator);
  SetupWarehouseNode();
  // The index of the first closed floor is also the number of open ones: with a barrier standing
  // on floor 3, floors 0 to 2 are shown out of the 30 slots.
  view_->SetupFloors(FloorSlots, FindBarrierFloorIndex());
}

// The elevator only decides whether this is called; the activity is applied to the whole factory.
void InGameController::SetupProductionNode(const TransportWorkerNode& /*transportWorker*/) {
  Operations::ApplyProductionLineActivity(*ActiveFactory());
}

void InGameController::SetupWarehouseNode() { Operations::ApplyWarehouseActivity(*ActiveFactory()); }

// Searches upwards from index 0 and stops at the first barrier still standing, whatever lies above
// it. With 5 floors, barriers on 2 and 4 and only the one on 2 unlocked, the result is 4; once
// both are unlocked it is 5. The stage graph has to hold a line for each index below FloorCount.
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
  // The count goes on rising while the time limit holds the truck back and returns to zero only
  // when the truck leaves.
  ++walletAddCount_;
  if (walletAddCount_ < TargetLeaveCount) return;
  // The game clock, so that the truck follows the same time as the rest of the economy.
  const auto now = gameTimeManager_->Now();
  // Before the first departure there is no time to compare, so the 12th value sends the truck.
  // After that, exactly 20 seconds is still too soon: if it left at 100 s, a value at 120 s is
  // held back and one at 121 s lets it go, provided 12 have been counted.
  if (lastTruckLeaveTime_ && (now - *lastTruckLeaveTime_).TotalSeconds() <= FrequencyLimit) return;
  walletAddCount_ = 0;
  view_->TriggerTruckLeaveAnimation();
  lastTruckLeaveTime_ = now;
}

// The wallet is credited with the full number; the friendly string serves the display alone.
void InGameController::PayOut(const BigInteger& value) {
  const std::string& currency = ActiveStage().Currency();
  IInventoryExtensions::Increment(*inventoryManager_->Wallet(), currency, value);
  view_->ShowCashReceived(currency, NumberUtil::ToFriendlyString(value));
}

// ---- operations

bool InGameController::LevelupNode(const std::string& nodeId, int32_t levelIncrease, bool superCash) {
  // The scene is not touched here. The level-up event reloads the line, so a level-up that reaches
  // the same operations by another way updates the scene as well.
  return operations_.levelUps->LevelUp(nodeId, levelIncrease, superCash).IsAllowed();
}

bool InGameController::StartBarrierRemoval(const std::string& nodeId) {
  return operations_.barriers->StartBarrierRemoval(nodeId).IsAllowed();
}

// The floors grow in the answer to the removal event, not here.
bool InGameController::RemoveBarrier(const std::string& nodeId) {
  return operations_.barriers->RemoveBarrier(nodeId).IsAllowed();
}

void InGameController::UnlockStage(const MapGraphNode& stage) { operations_.stages->UnlockStage(stage); }

// The ids are taken by value so that they live with the coroutine, whatever the caller does with
// its strings. The quote comes first, so a refused change leaves the curtain and the simulation
// alone.
Velmora::Platform::Task<void> InGameController::ChangeStageAsync(std::string mapId, std::string stageId,
                                                                 bool force) {
  auto& stages = *operations_.stages;
  const auto quote = stages.QuoteStageChange(mapId, stageId, force);
  if (!quote.IsAllowed()) {
    stages.ChangeStage(mapId, stageId, force);  // tells of the refusal
    co_return;
  }
  // The reload ends this scene and this driver with it: past it only what the task holds is used.
  const auto view = view_;
  view->SetLoadingProgress(0, 0, 0);
  view->ShowCurtain(true);
  // Stopped before the change and the save, so that the old stage does not run on behind the
  // curtain. The pointer also tells the recovery whether there was a simulation to start again.
  auto active = simulationController_->Active();
  if (active) active->StopSim();
  bool failed = false;
  std::exception_ptr error;
  try {
    // Before the save and the reload, because the new driver's Initialize reads the current stage
    // from the save data.
    stages.ChangeStage(mapId, stageId, force);
    view->SetLoadingProgress(0.2f, 0.5f, 0.5f);
    co_await playerSaveDataManager_->WritePlayerSaveAsync(false);
    view->SetLoadingProgress(0.5f, 0.9f, 1.0f);
    co_await view->LoadMainSceneAsync();
    view->SetLoadingProgress(1, 1, 0);
    co_return;
  } catch (...) {
    // Only recorded here; the recovery below rethrows it at its end, so the task faults with the
    // first error.
    failed = true;
    error = std::current_exception();
  }
  // If ChangeStage threw before it moved the player, the ids still match the quote and nothing is
  // changed back. A failed save or scene load comes after the move, so there the return is forced.
  if (failed) {
    // Back on the stage the player left, with its curtain down and its simulation running.
    if (playerSaveDataManager_->CurrentMapId() != quote.fromMapId ||
        playerSaveDataManager_->CurrentStageId() != quote.fromStageId)
      stages.ChangeStage(quote.fromMapId, quote.fromStageId, true);
    if (active) StartSim();
    view_->ShowCurtain(false);
    std::rethrow_exception(error);
  }
}

bool InGameController::TriggerManagerActiveAbilities(const std::string& nodeId) {
  return operations_.managers->UseManagerSkill(nodeId).IsAllowed();
}

// A null node counts as refused.
bool InGameController::TriggerManagerActiveAbilities(const std::shared_ptr<BaseNode>& node) {
  return node && TriggerManagerActiveAbilities(node->NodeID());
}

// The node is switched on before the view is told, so the view is handed a node already set
// active.
void InGameController::HandleOnClickMachine(const std::shared_ptr<BaseNode>& node) {
  if (!node) return;
  node->SetActive(true);
  view_->PlayOnAnimation(*node);
}

void InGameController::HandleOnClickManager(const std::shared_ptr<BaseNode>& node) {
  if (node) onManagerSlotClicked_.OnNext(NodeArgs{node->NodeID()});
}

void InGameController::HandleOnClickManagerSkill(const std::shared_ptr<BaseNode>& node) {
  if (node) TriggerManagerActiveAbilities(node->NodeID());
}

// Changes the picture only. It does nothing when the node is not in the active factory or the
// manager is in neither inventory.
void InGameController::HandleOnAssignManager(const std::string& nodeId, const std::string& managerInvId) {
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return;
  ManagerInventoryItemPtr item;
  // Super managers are looked up first, the other inventory only when they have no such id.
  if (!inventoryManager_->SuperManagerInventory()->TryGetValue(managerInvId, item) &&
      !inventoryManager_->ManagerInventory()->TryGetValue(managerInvId, item))
    return;
  if (!item) return;
  const auto& asset = dataManager_->ManagerData()->Item(item->ManagerId);
  // Above rarity 0 the look comes from the manager's data, otherwise from the inventory item. So
  // two items of one rarity 0 manager can look different, while two of a rarity 2 manager share a
  // figure.
  const std::string figure = asset->rarity > 0 ? asset->visualId : item->VisualId;
  if (NodeUtility::GetNodeType(*node) != NodeType::None) {
    view_->ApplyManager(*node, figure);
    view_->UpdateSkillState(*node);
  }
}

// Needs no inventory lookup, so it also works when the manager is no longer in the inventory.
void InGameController::HandleOnUnassignManager(const std::string& nodeId) {
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return;
  if (NodeUtility::GetNodeType(*node) != NodeType::None) {
    view_->ApplyManager(*node, "");
    view_->UpdateSkillState(*node);
  }
}

// ---- the scene's answers

void InGameController::ReloadLine(const std::string& nodeId, bool unlock) {
  // A node of another stage is not in the active factory and is skipped. Otherwise its type picks
  // the view: a production line is found by its index in the stage graph, the warehouse needs
  // none.
  std::shared_ptr<BaseNode> node;
  if (!ActiveFactory()->TryGetValue(nodeId, node)) return;
  // The elevator's views follow the node on every frame.
  if (dynamic_cast<ProductionCompositeNode*>(node.get()))
    view_->ReloadProductionLine(
        *node, NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactories_, nodeId)->Index(), unlock);
  else if (dynamic_cast<WarehouseCompositeNode*>(node.get()))
    view_->ReloadWarehouseAndTransport();
}

// Where a handler both updates the scene and passes the event on, the scene comes first, so this
// driver's own subscribers find it up to date. Level-up and skill events are passed on even when
// the node is not in the active factory.
void InGameController::SubscribeOperations() {
  const auto& events = *operations_.events;
  disposables_.Add(events.OnNodeLeveledUp().Subscribe([this](const Operations::NodeLeveledUp& e) {
    ReloadLine(e.nodeId, e.unlock);
    std::shared_ptr<BaseNode> node;
    if (ActiveFactory()->TryGetValue(e.nodeId, node)) view_->PlayLevelUpEffect(*node);
    // The inner braces fill the nodeId of the NodeArgs base.
    onNodeLeveluped_.OnNext(NodeLevelUpArgs{{e.nodeId}, e.unlock});
  }));
  disposables_.Add(
      events.OnBarrierRemovalStarted().Subscribe([this](const Operations::BarrierRemovalStarted& e) {
        onBarrierRemovalStarted_.OnNext(NodeArgs{e.nodeId});
      }));
  disposables_.Add(events.OnBarrierRemoved().Subscribe([this](const Operations::BarrierRemoved& e) {
    // Worked out anew from the barrier records, so the removal has to be recorded before the event
    // is sent. If the next barrier stands on floor 6, floors 0 to 5 are shown.
    view_->ExpandFloors(FindBarrierFloorIndex());
    view_->ResetDragBounds();
    onBarrierRemoved_.OnNext(NodeArgs{e.nodeId});
  }));
  disposables_.Add(events.OnManagerSkillUsed().Subscribe([this](const Operations::ManagerSkillUsed& e) {
    std::shared_ptr<BaseNode> node;
    if (ActiveFactory()->TryGetValue(e.nodeId, node) && NodeUtility::GetNodeType(*node) != NodeType::None) {
      view_->UpdateSkillState(*node);
      view_->PlaySkillEffect(*node);
    }
    onManagerActiveAbilitiesTriggered_.OnNext(NodeArgs{e.nodeId});
  }));
  disposables_.Add(events.OnManagerHired().Subscribe([this](const Operations::ManagerHired& e) {
    // A manager hired without being assigned has no machine to show a figure on.
    if (e.assigned) HandleOnAssignManager(e.nodeId, e.managerInvId);
  }));
  disposables_.Add(events.OnManagerAssigned().Subscribe(
      [this](const Operations::ManagerAssigned& e) { HandleOnAssignManager(e.nodeId, e.managerInvId); }));
  disposables_.Add(events.OnManagerUnassigned().Subscribe(
      [this](const Operations::ManagerUnassigned& e) { HandleOnUnassignManager(e.nodeId); }));
  disposables_.Add(events.OnManagerSold().Subscribe([this](const Operations::ManagerSold& e) {
    // An empty node id means there is no machine to clear.
    if (!e.nodeId.empty()) HandleOnUnassignManager(e.nodeId);
  }));
}

// ---- helpers

std::shared_ptr<NodeFactory> InGameController::ActiveFactory() const {
  // Throws instead of returning null, so callers dereference the result without a test.
  auto factory = nodeFactories_->ActiveFactory();
  if (!factory) throw Velmora::Platform::InvalidOperationException("No stage is active");
  return factory;
}

const Stage& InGameController::ActiveStage() const {
  return *NodeFactoryUtility::GetActiveStage(*nodeFactories_);
}

}  // namespace Velmora::Grillhaus
