#pragma once
// Distance-driven porter animations, and the controllers that place and run a group of porters
// (or, in test mode, of animations). A porter animation is placed along start station, node 0,
// node 1, ... by the distance travelled, and plays its load and unload animations when the
// worker state it is given changes.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "FactoryScene/Prototype/Porters.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Platform {
class Transform;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Visual3D {

using WorkerState = Mintwell::WorkerState;

class BasePorterAnimation : public Platform::Component {
 public:
  // Turns and lifts; without a runner they happen at once.
  void Inject(Platform::TweenRunner* tweens) { tweens_ = tweens; }

  virtual void UpdateWorkerStatus(bool isActive, WorkerState ws, float distanceTravelled,
                                  int64_t loadDuration, const Platform::BigInteger& capacity);
  virtual void SetLoadingDuration(int64_t loadDuration) { loadingDuration = loadDuration; }
  virtual void UpdateWorkerState(WorkerState ws);
  virtual void CollectStorageAnimation() {}
  virtual void CollectStorageFinishAnimation() {}
  virtual void UnloadStorageAnimation() {}
  virtual void UnloadStorageFinishAnimation() {}
  virtual void UpdatePosition(float distance);
  virtual void UpdateStorageVisualDisplay(const Platform::BigInteger& /*capacity*/) {}
  virtual void AssignStartStation(Platform::Transform* startPoint);
  virtual void AssignStartStationPos(const glm::vec3& startPos) { startStationPos = startPos; }
  virtual void AssignCollectionNode(const std::vector<Platform::Transform*>& nodes);
  virtual void AssignCollectionNodePos(const std::vector<glm::vec3>& nodes);
  virtual float GetDistanceFromStartStationToNodes(int nodeIndex) const;
  virtual int GetCurrentCollectNodeIdByDistance(float distance) const;

  std::vector<glm::vec3> stationsPos;
  std::vector<float> nodesDistance;
  Platform::Transform* startStation = nullptr;
  glm::vec3 startStationPos{0.0f};
  int nodeId = 0;
  bool active = false;
  WorkerState lastWorkerState = WorkerState::MovingToInput;
  WorkerState workerState = WorkerState::MovingToInput;
  int64_t loadingDuration = 0;  // milliseconds
  int stationIndex = -2;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  Platform::TweenRunner* tweens_ = nullptr;
};

class SellLineWorkerAnimation : public BasePorterAnimation {
 public:
  // Placed by distance, facing the station it walks to (its start on the way back).
  void UpdatePosition(float distance) override;
};

class TransporterAnimation : public BasePorterAnimation {
 public:
  // Tilts the fork up over half the loading time, and back.
  void UnloadStorageAnimation() override;
  void UnloadStorageFinishAnimation() override;

  Platform::Transform* ForkLiftCore = nullptr;  // NOLINT(readability-identifier-naming)

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Tilt(const glm::vec3& euler);
};

}  // namespace Velmora::Visual3D
