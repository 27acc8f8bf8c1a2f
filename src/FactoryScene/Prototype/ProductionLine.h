#pragma once
// The prototype tray line: trays from a pool run along the key points on a progress that grows
// with each fixed step; a finished tray goes back to the pool and puts 100 products into the
// line's storage node, whose bin a porter empties. T_PL is a second, time-driven driver that
// moves trays between four points with tweens.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "FactoryScene/Prototype/TrayWorker.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class IScheduler;
class TweenRunner;
}  // namespace Velmora::Platform

class CollectBin : public Velmora::Platform::Component {
 public:
  enum class CollectBinState { idle = 0, rollOut = 1, turnBack = 2 };

  void AssignRotateDuration(float d) { rotateDuration = d; }

  glm::vec3 originalRotation{0, 0, 0};
  glm::vec3 rollOutRotation{0, 0, -15};
  float rotateDuration = 0.2f;  // seconds
};

// The bin that tilts out to hand its products over and back when done.
class CollectBinOut : public CollectBin {
 public:
  // Without a runner the bin turns at once.
  void Inject(Velmora::Platform::TweenRunner* tweens) { tweens_ = tweens; }
  void RollOutAnimation();
  void TurnBackAnimation();

  Velmora::Platform::Transform* binObject = nullptr;

 private:
  void TurnTo(const glm::vec3& euler);

  Velmora::Platform::TweenRunner* tweens_ = nullptr;
};

class ProductionLineStorageNode : public Velmora::Platform::Component {
 public:
  // The timers of the bin's animations; a runner for the product group's turn (none: at once).
  void Inject(Velmora::Platform::IScheduler* scheduler, Velmora::Platform::TweenRunner* tweens);

  void AddProduct(int64_t value);
  // What a porter may take is the whole store again; pending bin animations are cancelled.
  void Refill();
  void PassToTransporter(int64_t tarStorage) { deltaStorage -= tarStorage; }
  int64_t GetStorageCount() const { return deltaStorage; }
  // Tilts the bin out over half the given seconds (a quarter second when none is given).
  void PlayUnloadAnimation(float duration);
  void PlayTurnBackAnimation();

  int64_t storage = 0;
  int64_t deltaStorage = 0;  // not yet taken by a porter
  CollectBinOut* collectBin = nullptr;
  float turnBackSpeed = 1;
  Velmora::Platform::SceneObject* mcnuggetGroup = nullptr;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { disposable_.Dispose(); }

 private:
  void TurnGroup(const glm::vec3& euler, float duration);

  Velmora::Platform::IScheduler* scheduler_ = nullptr;
  Velmora::Platform::TweenRunner* tweens_ = nullptr;
  Velmora::Platform::CompositeDisposable disposable_;
};

// Global-namespace prototype; the live line is Velmora::Grillhaus::Production::ProductionLine.
class ProductionLine : public Velmora::Platform::Component {
 public:
  int NumOfTrayToAdd() const { return m_numOfTrayToAdd; }
  void NewTray();
  void UpdateTrayWorkers(float dt);
  void AddTray(float deltaT);
  void RemoveTray(size_t idx);
  void CreateNewTray() { NewTray(); }
  void StartProcess();
  void Tray_OnProcess(int processId, float t);  // NOLINT(readability-identifier-naming)

  TrayWorker* trayPrefab = nullptr;
  int m_numOfTrayToAdd = 1;  // NOLINT(readability-identifier-naming)
  float m_interval = 1;      // NOLINT(readability-identifier-naming): progress-time between two trays
  std::vector<TrayWorker*> idleTrays;
  std::vector<TrayWorker*> workingTrays;
  float speed = 1;
  float timeNeeded = 10;  // one tray's whole run at speed 1
  std::vector<glm::vec3> keyPoints;
  std::vector<Velmora::Platform::Transform*> testPoints;
  bool m_startProcess = false;  // NOLINT(readability-identifier-naming)
  TrayWorkerData trayWorkerData;
  Velmora::Platform::Transform* crusher = nullptr;
  Velmora::Platform::Transform* crusherStartPoint = nullptr;
  Velmora::Platform::Transform* crusherEndPoint = nullptr;
  ProductionLineStorageNode* productionLineStorageNode = nullptr;
  float addInterval = 0;
  std::vector<float> trayProgresses;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  TrayWorker* GetTray();
};

// The time-driven driver: a new tray every collectTimeSpacing seconds, moved by tweens from the
// start point past stations A, B and C to the finish, where it is destroyed.
class T_PL : public Velmora::Platform::Component {  // NOLINT(readability-identifier-naming)
 public:
  enum class PLState { tA = 0, tA2B = 1, tB = 2, tB2C = 3, tC = 4, tC2D = 5, finish = 6 };

  void Inject(Velmora::Platform::IScheduler* scheduler, Velmora::Platform::TweenRunner* tweens);
  void Setup();
  void ReCalculate();
  void StartSimuation();
  void CreateNewChicken();

  float trackMoveTime = 4;
  float FoodMachinceProcessTime = 2;  // NOLINT(readability-identifier-naming)
  float moveBoost = 1;
  float machineBoost = 1;
  int numberOfTray = 1;
  float tA = 0, tA2B = 0, tB = 0, tB2C = 0, tC = 0, tC2F = 0;
  float collectTimeSpacing = 0;
  float deltaCollectTimeSpacing = 0;
  bool isSimulating = false;
  Velmora::Platform::Transform* startPoint = nullptr;
  float trayFit = 0.6f;
  Velmora::Platform::Transform* pointA = nullptr;
  Velmora::Platform::Transform* pointB = nullptr;
  Velmora::Platform::Transform* pointC = nullptr;
  Velmora::Platform::Transform* pointFinish = nullptr;
  TrayWorker* trayAnimationPrefab = nullptr;
  std::vector<TrayWorker*> trays;
  std::vector<PLState> traysStates;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { disposables_.Dispose(); }

 private:
  void SetState(TrayWorker* tray, PLState state);
  void MoveTray(TrayWorker* tray, const glm::vec3& to, float duration);

  Velmora::Platform::IScheduler* scheduler_ = nullptr;
  Velmora::Platform::TweenRunner* tweens_ = nullptr;
  Velmora::Platform::CompositeDisposable disposables_;
};
