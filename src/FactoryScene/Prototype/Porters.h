#pragma once
// The carrying half of the prototype line: porters that walk between stations, load, carry and
// unload on their own timed state machine. A SellLineWorker shuttles between a collect point
// and an unload point; a Transporter tours a row of storage nodes and returns to its start
// station to unload. Each finished run is reported once through unloadSubmit.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class IScheduler;
class SceneObject;
class Transform;
class TweenRunner;
}  // namespace Velmora::Platform

class ProductionLineStorageNode;

namespace Velmora::Visual3D {

class BasePorter : public Platform::Component {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the lower-case name its callers use
  enum class porterState {
    idle = 0,
    move = 1,
    collect = 2,
    unload = 3
  };  // NOLINT(readability-identifier-naming)
  struct UnloadSumbitEventArgs {
    int id = 0;
  };

  // The timers of its loads and, for its walks, a tween runner (none: it arrives at once).
  void Inject(Platform::IScheduler* scheduler, Platform::TweenRunner* tweens);

  void SimulateOnce();
  virtual bool StartSimulation();
  virtual void UpdatePosition(float /*distance*/) {}
  virtual void IdentifyStep();
  virtual void GoNextStep();
  virtual void AllocateNextStation() {}
  virtual void MoveToNextPoint() {}
  virtual void ArriveCollectStation() {}
  virtual void CollectStorage() {}
  virtual void ArriveUnloadStation();
  virtual void UnloadStorage();
  virtual void UpdateStorageVisualDisplay() {}
  virtual void RenewDisposable();
  virtual bool IsSimulating() const { return isMoving; }
  virtual void SendUnloadFinishFeedBack();
  virtual void UpdateFurtherData(int64_t capacity, float newMoveSpeed, float newLoadSpeed);
  virtual void OverridePositionFromSimulation(float /*distanceTravelledPercent*/) {}
  // Milliseconds to load or unload this many products; 0 for none.
  virtual float CalculateLoadingTime(int64_t targettedStorage) const;

  int64_t maxStorage = 0;
  float movingSpeed = 1;   // world units per second
  float loadingSpeed = 1;  // products per millisecond
  int loop = 0;
  bool controlBySim = false;
  int nodeId = 0;
  // A copy has the template's settings and injected services; its run, listeners and pending
  // timers stay behind.
  Platform::NotCopied<bool> isMoving;
  int64_t deltaStorage = 0;  // products carried
  int64_t nextMaxCapacity = 0;
  float nextMovingSpeed = 0;
  float nextLoadingSpeed = 0;
  Platform::NotCopied<porterState, porterState::idle> state;
  Platform::NotCopied<porterState, porterState::idle> nextState;
  glm::vec3 curStationPos{0.0f};
  glm::vec3 nextStationPos{0.0f};
  Platform::NotCopied<Platform::Event<BasePorter&, const UnloadSumbitEventArgs&>> unloadSubmit;

 protected:
  void Start() override { state = porterState::idle; }
  void OnDestroy() override { disposable_.Dispose(); }
  // After `milliseconds`, unless the state changes first.
  void After(float milliseconds, std::function<void()> action);
  // A linear walk to `to` at movingSpeed, facing it, then GoNextStep.
  void WalkTo(const glm::vec3& to, bool face);

  Platform::IScheduler* scheduler_ = nullptr;
  Platform::TweenRunner* tweens_ = nullptr;

 private:
  Platform::NotCopied<Platform::CompositeDisposable> disposable_;
};

}  // namespace Velmora::Visual3D

class SellLineWorker : public Velmora::Visual3D::BasePorter {
 public:
  bool StartSimulation() override;
  // Alternates: near the collect point it heads to unload, else to collect.
  void AllocateNextStation() override;
  void MoveToNextPoint() override;
  // Takes at most 100 products a visit.
  void ArriveCollectStation() override;
  void SetStepPoint(const glm::vec3& unloadPos, const glm::vec3& collectPos);
  void SetupWorkerData(float newLoadingSpeed, float newMovingSpeed, int64_t newMaxStorage);

  glm::vec3 unloadPoint{0.0f};
  glm::vec3 collectPoint{0.0f};
};

class Transporter : public Velmora::Visual3D::BasePorter {
 public:
  // The nodes it tours, in order; the distances are measured again from the start station.
  void AssignCollectionNode(std::vector<ProductionLineStorageNode*> nodes);
  bool StartSimulation() override;
  void GoNextStep() override { BasePorter::GoNextStep(); }
  // On to the next active node while it has room, else back to the start station to unload.
  void AllocateNextStation() override;
  void MoveToNextPoint() override;
  void ArriveCollectStation() override;
  void CollectStorage(ProductionLineStorageNode& node, int64_t collectStorage);
  void UpdateStorageVisualDisplay() override;
  // Placement by distance travelled along start station, node 0, node 1, ...
  void UpdatePosition(float distance) override;
  float GetDistanceFromStartStationToNodes(int nodeIndex) const;
  int GetCurrentCollectNodeIdByDistance(float distance) const;
  void HardAssignPosition();

  std::vector<ProductionLineStorageNode*> collectionNode;
  std::vector<float> nodesDistance;
  Velmora::Platform::Transform* startStation = nullptr;
  int currentStationIndex = -1;
  Velmora::Platform::SceneObject* storageLow = nullptr;
  Velmora::Platform::SceneObject* storageMiddle = nullptr;
  float distanceTravelled = 0;
  int tempTargetNode = 0;

 protected:
  void Start() override;

 private:
  glm::vec3 NodePosition(size_t index) const;
  glm::vec3 StartPosition() const;
};
