/*
 * Rebuilds the panel's content from the active factory. Refresh walks from the elevator node to
 * the storages and lines, collects anchors and nodes in a Snapshot, and stores it in a shared
 * State before anything reads it. The fill functions then hand parts of that snapshot to the
 * panel, at once or when a tutorial checkpoint completes. Callbacks that can outlive a Refresh
 * hold the State weakly and check its alive flag, so Dispose silences them.
 */
#include "MainScene/OnScreen/OnScreenLayerData.h"

#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/IOnScreenLineModels.h"
#include "Platform/Core/Log.h"
#include "Platform/Reactive/Timer.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

using Mintwell::NodeFactoryUtility;
using Mintwell::NodeUtility;
using Mintwell::StageUtility;
using Views::GamePlayPanel;
using AnchorRef = Platform::Gui::ComponentRef<Platform::Transform>;
using NodePtr = GamePlayPanel::NodePtr;
using BadgeData = GamePlayPanel::BadgeData;

namespace {

AnchorRef Ref(Platform::Transform* anchor) {
  AnchorRef ref;
  ref.Set(anchor);
  return ref;
}

// Resolves the refs at the moment of filling, which may be long after the Refresh that stored
// them. An entry without an anchor keeps its place, so indices still match the node list passed
// alongside.
GamePlayPanel::Anchors Raw(const std::vector<AnchorRef>& refs) {
  GamePlayPanel::Anchors anchors;
  for (const auto& ref : refs) anchors.push_back(ref.Get());
  return anchors;
}

}  // namespace

// One rebuild's placements: what the gates fill when their tutorial completes.
struct Snapshot {
  std::shared_ptr<const Mintwell::Stage> stage;
  std::string currency;
  // Parallel lists: entry i of the badge, gauge, skill and storage anchors belongs to entry i of
  // lineData, lineNodes and storageNodes. workerAnchors pairs with workerNodes in the same way.
  std::vector<AnchorRef> badgeAnchors, gaugeAnchors, skillAnchors, storageAnchors, workerAnchors;
  std::vector<BadgeData> lineData;
  std::vector<NodePtr> lineNodes, storageNodes, workerNodes;
  AnchorRef elevatorBadge, elevatorVolume, elevatorStatus, elevatorSkill, warehouseBadge, warehouseSkill;
  BadgeData elevatorData, warehouseData;
  NodePtr elevator, warehouse;
  bool newLineOffered = false;
  AnchorRef unlockAnchor;
  NodePtr nextLine;
};

// Held by shared_ptr so that tutorial and timer callbacks can keep a weak reference to it instead
// of to the owning object.
struct OnScreenLayerData::State {
  struct Gate {
    // Set once the checkpoint callback is handed over, so later refreshes don't subscribe again.
    bool registered = false;
    bool complete = false;
  };
  // Cleared by Dispose. The State can still exist then, so a successful weak lock alone doesn't
  // mean a callback may act.
  bool alive = true;
  std::int32_t numOfProductionLineUnlocked = 0;
  Snapshot latest;
  Platform::Gui::ComponentRef<GamePlayPanel> panel;
  std::function<void()> refreshPanel;
  Gate statusGate, managerGate, newLineGate;
  Platform::CompositeDisposable saveTimers;

  void RefreshPanel() const {
    if (refreshPanel) refreshPanel();
  }
  // Reads only the latest snapshot and the stored panel, since it may run from a tutorial callback
  // after Refresh has returned. For the same reason it ends by refreshing the panel itself.
  void FillStatus() {
    GamePlayPanel* p = panel.Get();
    if (p == nullptr) return;
    const Snapshot& s = latest;
    p->SetStorageAnchors(s.stage, Raw(s.storageAnchors), s.storageNodes);
    p->SetProductionLineAnchors(Raw(s.badgeAnchors), s.lineData);
    p->SetProductionLineMachineVolumeAnchors(Raw(s.gaugeAnchors), s.lineNodes);
    p->SetElevatorStorageAnchors({s.elevatorBadge.Get()}, {s.elevatorData});
    p->SetElevatorStorageVolumeAnchors({s.elevatorVolume.Get()}, {});
    p->SetElevatorStorageStatusAnchors({s.elevatorStatus.Get()}, {s.elevator});
    p->SetWarehouseStorageAnchors({s.warehouseBadge.Get()}, {s.warehouseData});
    RefreshPanel();
  }
  void FillManagers() {
    GamePlayPanel* p = panel.Get();
    if (p == nullptr) return;
    const Snapshot& s = latest;
    p->SetManagerSkillAnchors(Raw(s.skillAnchors), s.lineNodes);
    p->SetElevatorManagerSkillAnchors({s.elevatorSkill.Get()}, {s.elevator});
    p->SetWarehouseManagerSkillAnchors({s.warehouseSkill.Get()}, {s.warehouse});
    RefreshPanel();
  }
  void FillNewLine() {
    GamePlayPanel* p = panel.Get();
    const Snapshot& s = latest;
    // A later rebuild may have put a barrier in front of the line meanwhile: that stays.
    if (p == nullptr || !s.newLineOffered) return;
    p->SetUnblockNewLineAnchors({s.unlockAnchor.Get()}, s.currency, {s.nextLine});
    // A next line is either on offer or behind a barrier, so filling one list empties the other.
    p->SetUnblockBarrierAnchors({}, {});
  }
};

OnScreenLayerData::OnScreenLayerData(Services services)
    : services_(std::move(services)), state_(std::make_shared<State>()) {
  // A save function given by the caller wins. The default holds the save manager weakly, so it
  // doesn't prolong its life and does nothing once it is gone. With neither, requestSave stays
  // empty and Refresh schedules no save.
  if (!services_.requestSave && services_.playerSaveDataManager) {
    std::weak_ptr<GameSave::PlayerSaveDataManager> saves = services_.playerSaveDataManager;
    services_.requestSave = [saves] {
      if (auto locked = saves.lock()) Platform::Forget(locked->WritePlayerSaveAsync(false));
    };
  }
}

OnScreenLayerData::~OnScreenLayerData() { Dispose(); }

void OnScreenLayerData::Dispose() {
  state_->alive = false;
  state_->saveTimers.Dispose();
}

std::int32_t OnScreenLayerData::NumOfProductionLineUnlocked() const {
  return state_->numOfProductionLineUnlocked;
}

void OnScreenLayerData::Refresh(GamePlayPanel& panel, std::function<void()> refreshPanel) {
  // Returning here or two lines below leaves the previous snapshot, panel and line count as they
  // were.
  if (!state_->alive || !services_.nodeFactoryCollection) return;
  auto factory = services_.nodeFactoryCollection->ActiveFactory();
  if (!factory || !factory->Stage()) return;
  State& state = *state_;
  state.panel.Set(&panel);
  state.refreshPanel = std::move(refreshPanel);
  IOnScreenLineModels* models = services_.lineModels.get();

  Snapshot s;
  s.stage = factory->Stage();
  s.currency = factory->Stage()->Currency();
  const std::int32_t n =
      services_.playerSaveDataManager ? services_.playerSaveDataManager->CurrentStageFloorsUnlocked() : 0;
  // Taken from the save, not from the walk below, so it can exceed the number of lines placed.
  state.numOfProductionLineUnlocked = n;

  auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*factory);
  auto warehouse = NodeFactoryUtility::FindWarehouseCompositeNode(*factory);
  if (elevator) {
    for (std::int32_t i = 0; i < n; ++i) {
      auto storage = NodeUtility::FindInputNode(*elevator, i);
      auto line = storage ? NodeUtility::FindInputNode(*storage) : nullptr;
      if (!line) break;
      // Without line models the anchors are empty, yet the line is still recorded, which keeps the
      // lists equally long.
      const ProductionLineAnchors anchors =
          models ? models->GetProductionLineAnchors(line->NodeID()) : ProductionLineAnchors{};
      s.badgeAnchors.push_back(Ref(anchors.UpgradeUIAnchor));
      s.lineData.push_back({s.stage, line, false});
      s.gaugeAnchors.push_back(Ref(anchors.CrusherVolumeAnchor));
      s.lineNodes.push_back(line);
      s.skillAnchors.push_back(Ref(anchors.SkillUIAnchor));
      s.storageAnchors.push_back(Ref(anchors.StorageAnchor));
      s.storageNodes.push_back(storage);
      if (models) models->UpdateProductionLineModelState(line->NodeID());
    }
  }

  s.elevator = elevator;
  const TransportLineAnchors transport = models ? models->GetTransportLineAnchors() : TransportLineAnchors{};
  s.elevatorBadge = Ref(transport.UpgradeUIAnchor);
  s.elevatorData = {s.stage, elevator, false};
  s.elevatorVolume = Ref(transport.StorageVolumeUIAnchor);
  s.elevatorStatus = Ref(transport.StorageAnchor);
  s.elevatorSkill = Ref(transport.SkillUIAnchor);
  if (models) models->UpdateTransportLineModelState();

  s.warehouse = warehouse;
  const WarehouseLineAnchors store = models ? models->GetWarehouseLineAnchors() : WarehouseLineAnchors{};
  s.warehouseBadge = Ref(store.UpgradeUIAnchor);
  s.warehouseData = {s.stage, warehouse, false};
  s.warehouseSkill = Ref(store.SkillUIAnchor);
  if (models) models->UpdateWarehouseLineModelState();

  if (warehouse) {
    for (const auto& cart : warehouse->Children()) {
      s.workerAnchors.push_back(Ref(models ? models->GetWarehouseWorkerHUDAnchor(cart->NodeID()) : nullptr));
      s.workerNodes.push_back(cart);
    }
  }
  // The elevator's tag comes last, after the carts. It is added even when no elevator was found,
  // so the two lists stay paired.
  s.workerAnchors.push_back(Ref(transport.HUDAnchor));
  s.workerNodes.push_back(elevator);

  // The next line, while the stage has room for one and its design has one more floor.
  const auto& root = s.stage->RootNode();
  // Built lines use indices 0 to n - 1, so n is the index of the next one. With 3 of 5 floors
  // built, index 3 is looked up; with 5 of 5 there is no next line.
  const bool hasNext = n < MaxProductionLines && root && n < StageUtility::FloorCount(*s.stage);
  std::string nextId;
  if (hasNext) {
    const Mintwell::StageGraphNode* nextGraph = StageUtility::FindMineShaftGraphNode(*root, n);
    nextId = nextGraph->Name();
    factory->TryGetValue(nextId, s.nextLine);
    s.unlockAnchor = Ref(models ? models->GetProductionLineAnchors(nextId).unlockAnchor : nullptr);
    // A barrier costing zero or less counts as down without asking the controller. One with a
    // positive cost stays up when there is no controller.
    const bool barrierDown =
        nextGraph->Barrier().Cost().Sign() <= 0 ||
        (services_.nodeBarrierController &&
         services_.nodeBarrierController->isBarrierUnlocked(s.stage->StageName(), nextId));
    s.newLineOffered = barrierDown;
  }
  // Must come before the gates, because a fill can run immediately and reads state.latest. The
  // move empties s, so the code below uses latest and the separately kept nextId.
  state.latest = std::move(s);
  const Snapshot& latest = state.latest;

  // Runs a fill now when there is no tutorial or its checkpoint has completed; otherwise
  // subscribes once and waits. Three refreshes before completion give one subscription, and its
  // fill uses the third snapshot.
  auto gate = [this](State::Gate State::*which, TutorialCheckpoint checkpoint, void (State::*fill)()) {
    State& st = *state_;
    State::Gate& g = st.*which;
    if (!services_.tutorialController) {
      (st.*fill)();
      return;
    }
    if (g.registered) {
      if (g.complete) (st.*fill)();
      return;
    }
    g.registered = true;
    std::weak_ptr<State> weak = state_;
    services_.tutorialController->DoOnComplete(checkpoint, [weak, which, fill] {
      auto locked = weak.lock();
      if (!locked || !locked->alive) return;
      ((*locked).*which).complete = true;
      ((*locked).*fill)();
    });
  };

  if (hasNext) {
    if (latest.newLineOffered) {
      // The line's model changes at once; only its panel widget waits for the tutorial.
      if (models) models->ShowNewLineContent(nextId);
      gate(&State::newLineGate, TutorialCheckpoint::EnableUnlockProductionLineUI, &State::FillNewLine);
    } else {
      panel.SetUnblockBarrierAnchors({latest.unlockAnchor.Get()}, {latest.nextLine});
      panel.SetUnblockNewLineAnchors({}, latest.currency, {});
      if (models) models->HideContent(nextId);
    }
  } else {
    panel.SetUnblockNewLineAnchors({}, latest.currency, {});
  }

  // Worker tags pass through no gate, so they are set even while the tutorial holds back the
  // status and manager widgets.
  panel.SetWorkerAnchors(latest.stage, Raw(latest.workerAnchors), latest.workerNodes);
  gate(&State::statusGate, TutorialCheckpoint::EnableFactoryStatusUI, &State::FillStatus);
  gate(&State::managerGate, TutorialCheckpoint::EnableManager, &State::FillManagers);
  // Needed even after the gates: a fill still waiting hasn't refreshed the panel, and the worker
  // and next-line lists have changed.
  state.RefreshPanel();

  if (services_.scheduler != nullptr && services_.requestSave) {
    std::weak_ptr<State> weak = state_;
    auto save = services_.requestSave;
    // The save is delayed by SaveDelaySeconds. The callback owns a copy of the save function and
    // doesn't use this object; Dispose drops pending timers, and the alive check covers one that
    // still fires.
    state.saveTimers.Add(
        Platform::Timer(SaveDelaySeconds, *services_.scheduler).Subscribe([weak, save](std::int64_t) {
          if (auto locked = weak.lock(); locked && locked->alive) save();
        }));
  }
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
