/*
 * Runs a group in one of two modes that testAnimation selects at Start: porters that work through
 * their own runs, or animations placed by distanceTravelled. Base speeds, capacity and boosts are
 * combined in UpdateCalculation and handed to porters that are not running. Simulate starts those
 * porters for one run, and the derived controllers decide on a further run when the unload report
 * arrives. Reports are matched by index, so the order of transporters must not change once ids are
 * given.
 */
#pragma once
// Controllers that place and run a group of porters, or in test mode a group of distance-driven
// porter animations. SellLineWorkerController lines its shuttling workers up side by side;
// TransportLineController sends its transporters round the storage nodes.
#include <cstdint>
#include <vector>

#include "FactoryScene/Prototype/PorterAnimations.h"
#include "FactoryScene/Prototype/Porters.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Visual3D::Controller {

// T is the porter type and V the animation type; SetEnabled and UpdatePosition are needed on both.
template <class T, class V>
class BasePorterController : public Platform::Component {
 public:
  virtual void TransporterAnimationSetUp() {}
  virtual void Simulate() {
    if (testAnimation || transporters.empty()) return;
    // Done before the start, because a porter already running is passed over.
    UpdateCalculation();
    CallTransportersSimulateOnce();
  }
  virtual void CallTransportersSimulateOnce() {
    for (T* porter : transporters)
      if (!porter->IsSimulating()) porter->SimulateOnce();
  }
  // Checks the id, then goes through the virtual overload below, so a derived setup applies here
  // as well.
  virtual void InitialSetupNewTransporter(int id) {
    if (!testAnimation && id >= 0 && id < static_cast<int>(transporters.size()))
      InitialSetupNewTransporter(*transporters[static_cast<size_t>(id)]);
  }
  virtual void InitialSetupNewTransporter(T& transporter) {
    if (!testAnimation) transporter.GetTransform().SetParent(transportersParent);
  }
  // Speed and boost are stored apart, so boosts do not pile up: speed 2 with boost 1.5 gives 3,
  // and a later boost of 2 gives 4, not 6.
  virtual void SetMovingSpeed(float newSpeed) {
    originalMovingSpeed = newSpeed;
    UpdateCalculation();
  }
  virtual void SetLoadingSpeed(float newSpeed) {
    originalLoadingSpeed = newSpeed;
    UpdateCalculation();
  }
  virtual void SetMovingBoost(float boostRate) {
    deltaMovingBoost = boostRate;
    UpdateCalculation();
  }
  virtual void SetLoadingBoost(float boostRate) {
    deltaLoadingBoost = boostRate;
    UpdateCalculation();
  }
  // A porter on a run is skipped and gets the values from a later call that finds it at rest. The
  // capacity is cut to a whole number: 25 with boost 1.5 becomes 37.
  virtual void UpdateCalculation() {
    const auto capacity = static_cast<int64_t>(deltaCapacityBoost * static_cast<float>(maxCapacityPerNode));
    const float moving = originalMovingSpeed * deltaMovingBoost;
    const float loading = originalLoadingSpeed * deltaLoadingBoost;
    for (T* porter : transporters)
      if (!porter->IsSimulating()) porter->UpdateFurtherData(capacity, moving, loading);
  }

  // Left null, it becomes the controller's own transform at Start.
  Platform::Transform* transportersParent = nullptr;
  std::vector<T*> transporters;
  std::vector<V*> transportersAnimations;
  int64_t maxCapacityPerNode = 0;
  float originalMovingSpeed = 1;
  float originalLoadingSpeed = 1;
  // With -1 porters repeat without end; with 0 they do one run per Simulate.
  // TransportLineController treats everything except -1 like 0.
  int loop = 0;
  float deltaMovingBoost = 1;
  float deltaLoadingBoost = 1;
  float deltaCapacityBoost = 1;
  float distanceTravelled = 0;
  bool testAnimation = false;

 protected:
  // The parent is settled before the setup calls that attach porters to it. The mode is applied
  // here only, so changing testAnimation later does not switch what is enabled.
  void Start() override {
    if (transportersParent == nullptr) transportersParent = &GetTransform();
    for (T* porter : transporters) porter->SetEnabled(!testAnimation);
    for (V* animation : transportersAnimations) animation->SetEnabled(testAnimation);
    if (testAnimation) {
      if (!transportersAnimations.empty()) TransporterAnimationSetUp();
    } else {
      for (T* porter : transporters) InitialSetupNewTransporter(*porter);
    }
  }
  // Porters without controlBySim move themselves and must not be placed here as well.
  void Update() override {
    if (testAnimation) {
      for (V* animation : transportersAnimations) animation->UpdatePosition(distanceTravelled);
    } else {
      for (T* porter : transporters)
        if (porter->controlBySim) porter->UpdatePosition(distanceTravelled);
    }
  }
  // The report handlers capture this controller, so they are released with it.
  void OnDestroy() override { subscriptions_.Dispose(); }

  Platform::CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Visual3D::Controller

class SellLineWorkerController
    : public Velmora::Visual3D::Controller::BasePorterController<SellLineWorker,
                                                                 Velmora::Visual3D::SellLineWorkerAnimation> {
 public:
  // The porters' timers and walks.
  void Inject(Velmora::Platform::IScheduler* scheduler, Velmora::Platform::TweenRunner* tweens);
  // Lines numOfWorkers workers up side by side along z, each shuttling between its start and
  // collect points; makes the missing ones from the template.
  void GenerateWorkers();
  void Simulate() override;
  // Leaves loop at -1, so later Simulate calls are endless too until loop is changed.
  void SimulateLoop();
  // Runs a worker again after its report until it has done `loop` runs (for ever with -1).
  void HandleWorkerUnloadSubmitted(int workerId);
  void ClearWorkers() { transporters.clear(); }
  void UpdateWorkerData() {}

  int numOfWorkers = 1;
  // Copied, like the two speeds below, into a worker when it is made; later changes do not reach
  // existing workers.
  int64_t loadPerWorker = 100;
  float loadingSpeed = 1;
  float movingSpeed = 1;
  // Counts restarts, not time, and is indexed by worker id.
  std::vector<int> workerLoopTime;
  // Added to the template's depth: depth 0.5 and gap 1 put workers 1.5 apart.
  float workersGap = 1;
  Velmora::Platform::Transform* originStartPoint = nullptr;
  Velmora::Platform::Transform* originCollectPoint = nullptr;
  Velmora::Platform::SceneObject* workerPrefab = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  float TemplateDepth() const;

  Velmora::Platform::IScheduler* scheduler_ = nullptr;
  Velmora::Platform::TweenRunner* tweens_ = nullptr;
};

class TransportLineController
    : public Velmora::Visual3D::Controller::BasePorterController<Transporter,
                                                                 Velmora::Visual3D::TransporterAnimation> {
 public:
  void TransporterAnimationSetUp() override;
  // Hides the base overload that takes an id, which the using declaration brings back.
  void InitialSetupNewTransporter(Transporter& transporter) override;
  using BasePorterController::InitialSetupNewTransporter;
  // Tours again after each unload only in endless mode (loop -1).
  void HandleTransporterUnloadSubmitted(int id);
  void TransporterUnload();
  void TransporterUnloadFinish();

  std::vector<ProductionLineStorageNode*> targettedStorageNode;
  // In milliseconds; passed to the animations, not to the transporters.
  int64_t loadDuration = 0;

 protected:
  void Start() override;
};
