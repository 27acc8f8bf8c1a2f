/*
 * Trays advance by a progress per fixed step, and the storage node is credited when one passes the
 * end. Working trays and their progresses are parallel lists, so a change to one must be matched
 * in the other at the same index. The node counts its store and the part still to be handed out,
 * and shows its product group while the latter is above 0. T_PL instead schedules a tray's whole
 * run when it creates it, from times ReCalculate must have worked out first.
 */
#include "FactoryScene/Prototype/ProductionLine.h"

#include <algorithm>

#include "Platform/Reactive/IScheduler.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/SceneTweens.h"

// --- CollectBinOut ---

void CollectBinOut::TurnTo(const glm::vec3& euler) {
  if (binObject == nullptr) return;
  if (tweens_ == nullptr) {
    binObject->SetLocalEulerAngles(euler);
    return;
  }
  Velmora::Platform::TweenLocalRotation(*tweens_, *binObject, euler, rotateDuration);
}

void CollectBinOut::RollOutAnimation() { TurnTo(rollOutRotation); }
void CollectBinOut::TurnBackAnimation() { TurnTo(originalRotation); }

// --- ProductionLineStorageNode ---

namespace {
constexpr double GroupTurnDelaySeconds = 0.02;
}

void ProductionLineStorageNode::Inject(Velmora::Platform::IScheduler* scheduler,
                                       Velmora::Platform::TweenRunner* tweens) {
  scheduler_ = scheduler;
  tweens_ = tweens;
}

void ProductionLineStorageNode::Start() {
  deltaStorage = storage;
  disposable_.Clear();
}

void ProductionLineStorageNode::Update() {
  if (mcnuggetGroup == nullptr) return;
  const bool shown = deltaStorage > 0;
  if (mcnuggetGroup->ActiveSelf() != shown) mcnuggetGroup->SetActive(shown);
}

void ProductionLineStorageNode::AddProduct(int64_t value) {
  storage += value;
  Refill();
}

void ProductionLineStorageNode::Refill() {
  deltaStorage = storage;
  disposable_.Clear();
}

// The waiting turn is held in disposable_, so Refill and OnDestroy cancel it if it has not begun;
// a tween already running is not held there.
void ProductionLineStorageNode::TurnGroup(const glm::vec3& euler, float duration) {
  auto* group = mcnuggetGroup;
  if (group == nullptr) return;
  auto turn = [this, group, euler, duration] {
    if (tweens_ != nullptr)
      Velmora::Platform::TweenLocalRotation(*tweens_, group->GetTransform(), euler, duration);
    else
      group->GetTransform().SetLocalEulerAngles(euler);
  };
  if (scheduler_ == nullptr) {
    turn();
    return;
  }
  disposable_.Add(scheduler_->Schedule(GroupTurnDelaySeconds, std::move(turn)));
}

void ProductionLineStorageNode::PlayUnloadAnimation(float duration) {
  // Seconds throughout: a load with no duration tilts in a quarter second, not 250 seconds.
  const float d = duration > 0 ? duration * 0.5f : 0.25f;
  if (collectBin != nullptr) {
    collectBin->AssignRotateDuration(d);
    collectBin->RollOutAnimation();
  }
  if (mcnuggetGroup != nullptr && mcnuggetGroup->ActiveInHierarchy()) TurnGroup({0, 0, 10}, d);
}

// Takes longer the more is left: 500 products at turnBackSpeed 1 give 500 / 1000 / 1 + 0.5 = 1
// second. The group is turned even while hidden, so it is not still tilted when Update shows it
// again.
void ProductionLineStorageNode::PlayTurnBackAnimation() {
  const float d =
      deltaStorage <= 0 ? 0.5f : static_cast<float>(deltaStorage) / 1000.0f / turnBackSpeed + 0.5f;
  if (collectBin != nullptr) {
    collectBin->AssignRotateDuration(d);
    collectBin->TurnBackAnimation();
  }
  TurnGroup({0, 0, 0}, d);
}

// --- ProductionLine ---

void ProductionLine::Start() {
  // The key points must be read before the trays are made: NewTray hands them to Init, which
  // throws on fewer than five.
  keyPoints.clear();
  for (auto* point : testPoints) keyPoints.push_back(point->Position());
  for (int i = 0; i < m_numOfTrayToAdd; ++i) NewTray();
  m_startProcess = true;
  addInterval = m_interval;  // the first tray comes with the first step
}

void ProductionLine::FixedUpdate() { UpdateTrayWorkers(static_cast<float>(World().Time().fixedDeltaTime)); }

void ProductionLine::NewTray() {
  if (trayPrefab == nullptr) return;
  auto copy = World().Instantiate(trayPrefab->GameObject(), &GameObject());
  auto* tray = copy->GetComponent<TrayWorker>();
  tray->Init(trayWorkerData, keyPoints);
  tray->ShowNothing();
  tray->onProcess = [this](int processId, float t) { Tray_OnProcess(processId, t); };
  idleTrays.push_back(tray);
}

// Progress and spacing both grow by dt * speed, so a change of speed keeps the gap between trays:
// with the defaults, 1 / 10 = 0.1 of a run.
void ProductionLine::UpdateTrayWorkers(float dt) {
  if (!m_startProcess) return;
  for (size_t i = 0; i < workingTrays.size();) {
    trayProgresses[i] += dt * speed / timeNeeded;
    if (trayProgresses[i] > 1) {
      // RemoveTray erases only the tray, so its progress is erased here. i stays put because the
      // next tray has moved into this slot.
      trayProgresses.erase(trayProgresses.begin() + static_cast<std::ptrdiff_t>(i));
      RemoveTray(i);
      if (productionLineStorageNode != nullptr) productionLineStorageNode->AddProduct(100);
      continue;
    }
    workingTrays[i]->Progress(trayProgresses[i]);
    ++i;
  }
  addInterval += dt * speed;
  if (addInterval >= m_interval) {
    // The remainder is kept, so the spacing does not drift with the step size: at 1.015 with an
    // interval of 1, the tray starts 0.015 into its run.
    addInterval -= m_interval;
    AddTray(addInterval);
  }
}

TrayWorker* ProductionLine::GetTray() {
  if (idleTrays.empty()) return nullptr;
  TrayWorker* tray = idleTrays.front();
  idleTrays.erase(idleTrays.begin());
  tray->GameObject().SetActive(true);
  return tray;
}

// With no idle tray the slot is skipped, not queued, as the caller has already taken the interval
// off. Init runs again on each reuse to hide the rows and reset the state the last run left.
void ProductionLine::AddTray(float deltaT) {
  TrayWorker* tray = GetTray();
  if (tray == nullptr) return;
  tray->Init(trayWorkerData, keyPoints);
  const float progress = deltaT / timeNeeded;
  tray->Progress(progress);
  workingTrays.push_back(tray);
  trayProgresses.push_back(progress);
}

void ProductionLine::RemoveTray(size_t idx) {
  TrayWorker* tray = workingTrays[idx];
  workingTrays.erase(workingTrays.begin() + static_cast<std::ptrdiff_t>(idx));
  idleTrays.push_back(tray);
  tray->GameObject().SetActive(true);
}

void ProductionLine::StartProcess() {
  m_startProcess = true;
  addInterval = m_interval;
}

void ProductionLine::Tray_OnProcess(int processId, float t) {
  if (processId != 1 || crusher == nullptr || crusherStartPoint == nullptr || crusherEndPoint == nullptr)
    return;
  // t = 0.5 and t = 1.5 both give 0.5, half way between the points; t = 1 is the end point.
  const float down = t <= 1 ? t : 2 - t;  // down and back up once per row
  const glm::vec3 from = crusherStartPoint->Position();
  const glm::vec3 to = crusherEndPoint->Position();
  crusher->SetPosition(from + (to - from) * std::clamp(down, 0.0f, 1.0f));
}

// --- T_PL ---

void T_PL::Inject(Velmora::Platform::IScheduler* scheduler, Velmora::Platform::TweenRunner* tweens) {
  scheduler_ = scheduler;
  tweens_ = tweens;
}

void T_PL::Start() {
  Setup();
  StartSimuation();
}

// The track legs take 3/6, 2/6 and 1/6 of trackMoveTime, the two machine stops half the process
// time each. The defaults give 1 + 2 + 1 + 1.33 + 0 + 0.67 = 6 seconds, so the spacing is 6 for
// one tray and 2 for three. Trays under way keep the times they were scheduled with.
void T_PL::ReCalculate() {
  tA = FoodMachinceProcessTime / machineBoost * 0.5f;
  tA2B = trackMoveTime * 3 / moveBoost / 6;
  tB = tA;
  tB2C = trackMoveTime * 2 / moveBoost / 6;
  tC = 0;
  tC2F = trackMoveTime / moveBoost / 6;
  collectTimeSpacing = (tA + tA2B + tB + tB2C + tC + tC2F) / static_cast<float>(numberOfTray);
}

void T_PL::Setup() {
  ReCalculate();
  trays.clear();
  traysStates.clear();
  disposables_.Clear();
}

void T_PL::StartSimuation() {
  if (trays.empty()) CreateNewChicken();
  isSimulating = true;
}

void T_PL::Update() {
  if (!isSimulating) return;
  // Tested before this frame's time is added and reset to 0 rather than reduced, so time beyond
  // the spacing is not carried over.
  if (collectTimeSpacing < deltaCollectTimeSpacing) {
    CreateNewChicken();
    deltaCollectTimeSpacing = 0;
  }
  deltaCollectTimeSpacing += static_cast<float>(World().Time().deltaTime);
}

void T_PL::SetState(TrayWorker* tray, PLState state) {
  const auto found = std::find(trays.begin(), trays.end(), tray);
  if (found != trays.end()) traysStates[static_cast<size_t>(found - trays.begin())] = state;
}

void T_PL::MoveTray(TrayWorker* tray, const glm::vec3& to, float duration) {
  auto& transform = tray->GetTransform();
  if (tweens_ == nullptr) {
    transform.SetPosition(to);
    return;
  }
  Velmora::Platform::TweenPosition(*tweens_, transform, to, duration)
      .SetEase(Velmora::Platform::Ease::Linear);
}

void T_PL::CreateNewChicken() {
  if (trayAnimationPrefab == nullptr || startPoint == nullptr || scheduler_ == nullptr) return;
  auto copy = World().Instantiate(trayAnimationPrefab->GameObject(), &GameObject());
  copy->GetTransform().SetPosition(startPoint->Position());
  TrayWorker* tray = copy->GetComponent<TrayWorker>();
  trays.push_back(tray);
  traysStates.push_back(PLState::tA);
  auto fitted = [this](Velmora::Platform::Transform* point) {
    return point->Position() - glm::vec3(trayFit, 0, 0);
  };
  if (pointA != nullptr) MoveTray(tray, fitted(pointA), tA);
  struct Leg {
    float at;
    PLState state;
    Velmora::Platform::Transform* to;
    bool fit;
    float duration;
  };
  // Start times count from now, each the sum of the legs before it: with the defaults 1, 3, 4,
  // 5.33 and 5.33 seconds. The last two coincide because tC is 0.
  const Leg legs[] = {{tA, PLState::tA2B, pointB, false, tA2B},
                      {tA + tA2B, PLState::tB, pointB, true, tB},
                      {tA + tA2B + tB, PLState::tB2C, pointC, false, tB2C},
                      {tA + tA2B + tB + tB2C, PLState::tC, nullptr, false, 0},
                      {tA + tA2B + tB + tB2C + tC, PLState::tC2D, pointFinish, false, tC2F}};
  for (const Leg& leg : legs) {
    disposables_.Add(scheduler_->Schedule(leg.at, [this, tray, leg, fitted] {
      SetState(tray, leg.state);
      if (leg.to != nullptr) MoveTray(tray, leg.fit ? fitted(leg.to) : leg.to->Position(), leg.duration);
    }));
  }
  const float end = tA + tA2B + tB + tB2C + tC + tC2F;
  disposables_.Add(scheduler_->Schedule(end, [this, tray] {
    // The finished tray leaves the lists with its object, so they hold only live trays.
    const auto found = std::find(trays.begin(), trays.end(), tray);
    if (found != trays.end()) {
      traysStates.erase(traysStates.begin() + (found - trays.begin()));
      trays.erase(found);
    }
    World().Destroy(tray->GameObject());
  }));
}
