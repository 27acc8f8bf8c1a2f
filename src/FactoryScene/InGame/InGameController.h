#pragma once
// The driver of the stage on screen: at start it selects the current stage's factory, sets
// which lines and workers run, builds the floor stack, pays the root sink into the wallet,
// makes the simulations of unlocked stages and starts the active one. Its operations (build
// and level machines, remove barriers, unlock and change stages, fire manager skills) are the
// player operations' own; the driver answers their events with the scene's part: it reloads
// the lines, grows the floor stack, puts the managers' figures on their machines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/PlayerOperations.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Platform {
class GameLoop;
}

namespace Velmora::Mintwell {
class IdleCashCalculator;
class NotificationController;
class BaseNode;
class DataManager;
class GameTimeManager;
class InventoryManager;
class MapGraphNode;
class NodeBarrierController;
class NodeFactory;
class NodeFactoryCollection;
class SimulationController;
class Stage;
class TransportWorkerNode;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Grillhaus {

class IFactorySceneView;
class InGameCameraController;
class InGameSceneSettings;
class VisualSettingsManager;

// The scene around the driver. Each part may be missing (headless runs, or a scene that does
// not have it yet); its set-up step is then skipped.
struct InGameSceneServices {
  std::shared_ptr<VisualSettingsManager> visualSettingsManager;
  InGameCameraController* camera = nullptr;
  InGameSceneSettings* sceneSettings = nullptr;
  std::shared_ptr<Mintwell::NotificationController> notificationController;
  std::shared_ptr<Mintwell::IdleCashCalculator> idleCashCalculator;
  // Its pause stream saves; its game-time scheduler runs the autosave.
  std::shared_ptr<Velmora::Platform::GameLoop> loop;
  std::function<void()> reloadDebugMenu;
};

class InGameController : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  struct NodeArgs {
    std::string nodeId;
  };
  struct NodeLevelUpArgs : NodeArgs {
    // The level-up built the machine: a node at level 0 raised by exactly one level.
    bool unlock = false;
  };

  // The truck leaves after this many sink values, and not sooner than frequencyLimit seconds
  // after it last left.
  static constexpr int32_t TargetLeaveCount = 12;
  static constexpr int32_t FrequencyLimit = 20;
  static constexpr int32_t FloorSlots = 30;
  static constexpr double AutosaveSeconds = 30.0;
  // The first autosave comes this soon after the scene starts, so a kill early in a session loses
  // no more than the period.
  static constexpr double FirstAutosaveSeconds = 2.0;
  // Once this stage is open the idle-cash reminder is always set again.
  static constexpr const char* IdleReminderStage = "stage2";

  using SceneServices = InGameSceneServices;

  InGameController(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                   std::shared_ptr<Mintwell::SimulationController> simulationController,
                   std::shared_ptr<Mintwell::DataManager> dataManager,
                   std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                   std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager,
                   std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController,
                   std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager,
                   Operations::PlayerOperations operations, std::shared_ptr<IFactorySceneView> view,
                   SceneServices scene = {});
  ~InGameController() override;

  void Initialize() override;
  // Ends the subscriptions made at start; the active simulation keeps running.
  void Dispose() override;

  void StartSim();
  void UpdateRendering(const Mintwell::SimFrameStats& stats);
  void InitializeBrassworks();
  void CreateSimulation(const std::string& stageId);
  void SetupNodes();
  void SetupProductionNode(const Mintwell::TransportWorkerNode& transportWorker);
  void SetupWarehouseNode();
  // The first floor still closed by a barrier; the number of floors when none is.
  int32_t FindBarrierFloorIndex() const;
  // Every 30 seconds: the idle-cash reminder, then a save write that keeps the save interval.
  void Autosave();

  // Player operations, as the operations run them; true when they were allowed.
  bool LevelupNode(const std::string& nodeId, int32_t levelIncrease, bool superCash);
  bool StartBarrierRemoval(const std::string& nodeId);
  // False, changing nothing, unless a finished countdown completed the removal.
  bool RemoveBarrier(const std::string& nodeId);
  void UnlockStage(const Mintwell::MapGraphNode& stage);
  // Faults when a step throws; the curtain comes down and the simulation runs again then.
  Velmora::Platform::Task<void> ChangeStageAsync(std::string mapId, std::string stageId, bool force);
  bool TriggerManagerActiveAbilities(const std::string& nodeId);
  bool TriggerManagerActiveAbilities(const std::shared_ptr<Mintwell::BaseNode>& node);

  // Taps, as the line views report them; a tap on a manager slot asks the screen for the
  // manager page (OnManagerSlotClicked). Manager moves put the figure on the machine.
  void HandleOnClickMachine(const std::shared_ptr<Mintwell::BaseNode>& node);
  void HandleOnClickManager(const std::shared_ptr<Mintwell::BaseNode>& node);
  void HandleOnClickManagerSkill(const std::shared_ptr<Mintwell::BaseNode>& node);
  void HandleOnAssignManager(const std::string& nodeId, const std::string& managerInvId);
  void HandleOnUnassignManager(const std::string& nodeId);

  Velmora::Platform::Observable<NodeLevelUpArgs> OnNodeLeveluped() const {
    return onNodeLeveluped_.AsObservable();
  }
  Velmora::Platform::Observable<NodeArgs> OnBarrierRemovalStarted() const {
    return onBarrierRemovalStarted_.AsObservable();
  }
  Velmora::Platform::Observable<NodeArgs> OnBarrierRemoved() const {
    return onBarrierRemoved_.AsObservable();
  }
  Velmora::Platform::Observable<NodeArgs> OnManagerActiveAbilitiesTriggered() const {
    return onManagerActiveAbilitiesTriggered_.AsObservable();
  }
  Velmora::Platform::Observable<NodeArgs> OnManagerSlotClicked() const {
    return onManagerSlotClicked_.AsObservable();
  }

  int32_t WalletAddCount() const { return walletAddCount_; }

 private:
  std::shared_ptr<Mintwell::NodeFactory> ActiveFactory() const;
  const Mintwell::Stage& ActiveStage() const;
  void OnSinkValue();
  void PayOut(const Velmora::Platform::BigInteger& value);
  // The scene's answers to the operations' events.
  void SubscribeOperations();
  void ReloadLine(const std::string& nodeId, bool unlock);

  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::SimulationController> simulationController_;
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
  std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController_;
  std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager_;
  Operations::PlayerOperations operations_;
  std::shared_ptr<IFactorySceneView> view_;
  SceneServices scene_;

  Velmora::Platform::CompositeDisposable disposables_;
  Velmora::Platform::Disposable frames_;
  int32_t walletAddCount_ = 0;
  std::optional<Velmora::Platform::DateTime> lastTruckLeaveTime_;

  Velmora::Platform::Subject<NodeLevelUpArgs> onNodeLeveluped_;
  Velmora::Platform::Subject<NodeArgs> onBarrierRemovalStarted_;
  Velmora::Platform::Subject<NodeArgs> onBarrierRemoved_;
  Velmora::Platform::Subject<NodeArgs> onManagerActiveAbilitiesTriggered_;
  Velmora::Platform::Subject<NodeArgs> onManagerSlotClicked_;
};

}  // namespace Velmora::Grillhaus
