/*
 * Drives a porter through a cycle of states: idle, move, collect, move again, unload and back to
 * idle. IdentifyStep carries out the current state, and when its timer or walk ends, GoNextStep
 * adopts nextState and calls it again. SellLineWorker shuttles between two points, while
 * Transporter goes from node to node until it is full or has no usable node left, then returns to
 * its start. Reaching idle sends one report through unloadSubmit. Without a scheduler or tween
 * runner the waits and walks finish at once, inside the call that began them.
 */
#include "FactoryScene/Prototype/Porters.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "FactoryScene/Prototype/ProductionLine.h"
#include "Platform/Reactive/IScheduler.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Visual3D {

void BasePorter::Inject(Platform::IScheduler* scheduler, Platform::TweenRunner* tweens) {
  scheduler_ = scheduler;
  tweens_ = tweens;
}

// Meant for a porter at rest: the pending timer is dropped before StartSimulation checks the
// state, so a porter busy loading would lose the callback that moves it on.
void BasePorter::SimulateOnce() {
  RenewDisposable();
  StartSimulation();
}

// Only claims the run. The overrides call this first, and go on to IdentifyStep if it returns
// true.
bool BasePorter::StartSimulation() {
  if (isMoving || state != porterState::idle) return false;
  isMoving = true;
  return true;
}

void BasePorter::IdentifyStep() {
  // Drops what is left of the previous step's timer, so a porter waits on one step at a time.
  RenewDisposable();
  switch (state) {
    case porterState::idle:
      nextState = porterState::move;
      GoNextStep();
      break;
    case porterState::move:
      // Must come before the move: it sets nextStationPos and nextState, and without a tween
      // runner the walk calls GoNextStep immediately.
      AllocateNextStation();
      MoveToNextPoint();
      break;
    case porterState::collect:
      ArriveCollectStation();
      break;
    case porterState::unload:
      ArriveUnloadStation();
      break;
  }
}

void BasePorter::GoNextStep() {
  state = nextState;
  UpdateStorageVisualDisplay();
  // Idle has to stop here, since IdentifyStep would treat it as the start of another run.
  if (state != porterState::idle) {
    IdentifyStep();
    return;
  }
  // The run is over: reported here, once.
  isMoving = false;
  // Comes last because a handler may call SimulateOnce straight away, which is refused unless the
  // state is idle and isMoving is false.
  SendUnloadFinishFeedBack();
}

void BasePorter::ArriveUnloadStation() {
  // The wait is worked out from the full load, which is emptied only when it ends. UnloadStorage
  // precedes GoNextStep so that the display refresh there sees an empty porter.
  After(CalculateLoadingTime(deltaStorage), [this] {
    nextState = porterState::idle;
    UnloadStorage();
    GoNextStep();
  });
}

void BasePorter::UnloadStorage() {
  // Reporting the run is left to the step back to idle that follows, so one run is one report.
  state = porterState::idle;
  isMoving = false;
  deltaStorage = 0;
}

// Covers timers only; walking tweens are not kept in disposable_.
void BasePorter::RenewDisposable() { disposable_.Clear(); }

void BasePorter::SendUnloadFinishFeedBack() { unloadSubmit.Invoke(*this, UnloadSumbitEventArgs{nodeId}); }

// Writes the next values only; the speeds used by the steps in this file are not touched.
void BasePorter::UpdateFurtherData(int64_t capacity, float newMoveSpeed, float newLoadSpeed) {
  nextMaxCapacity = capacity;
  nextMovingSpeed = newMoveSpeed;
  nextLoadingSpeed = newLoadSpeed;
}

// The result is in milliseconds, which makes loadingSpeed units per millisecond: 100 units at
// speed 2 take 50. The speed must be above zero.
float BasePorter::CalculateLoadingTime(int64_t targettedStorage) const {
  if (targettedStorage <= 0) return 0;
  return static_cast<float>(targettedStorage) / loadingSpeed;
}

// Without a scheduler the action has already run when this returns, so callers set up what it
// needs beforehand.
void BasePorter::After(float milliseconds, std::function<void()> action) {
  if (scheduler_ == nullptr) {
    action();
    return;
  }
  disposable_.Add(scheduler_->Schedule(milliseconds / 1000.0, std::move(action)));
}

void BasePorter::WalkTo(const glm::vec3& to, bool face) {
  auto& transform = GetTransform();
  // Measured from curStationPos, not from the transform, so AllocateNextStation has to keep it
  // current. A distance of 6 at speed 3 takes 2 seconds; movingSpeed must not be zero.
  const float seconds = glm::distance(curStationPos, to) / movingSpeed;
  if (tweens_ == nullptr) {
    if (face) transform.LookAt(to);
    transform.SetPosition(to);
    GoNextStep();
    return;
  }
  if (face) {
    auto* t = &transform;
    const glm::quat start = t->Rotation();
    // Turns for a moment to read the final rotation, then goes back so the tween can make the
    // turn.
    t->LookAt(to);
    const glm::quat end = t->Rotation();
    t->SetRotation(start);
    tweens_->To([t] { return t->Rotation(); }, [t](const glm::quat& r) { t->SetRotation(r); }, end, 0.1f);
  }
  // The porter may be gone before the walk ends, so the callback checks this before using any
  // member.
  auto self = weak_from_this();
  Platform::TweenPosition(*tweens_, transform, to, seconds)
      .SetEase(Platform::Ease::Linear)
      .OnComplete([this, self] {
        if (!self.expired()) GoNextStep();
      });
}

}  // namespace Velmora::Visual3D

using Velmora::Visual3D::BasePorter;

// --- SellLineWorker ---

bool SellLineWorker::StartSimulation() {
  if (!BasePorter::StartSimulation()) return false;
  RenewDisposable();
  if (deltaStorage > 0) {
    UnloadStorage();
    isMoving = true;  // the leftovers are dropped, the run goes on
  }
  IdentifyStep();
  return true;
}

void SellLineWorker::AllocateNextStation() {
  curStationPos = GetTransform().Position();
  // The nearer point decides, not the load. With unload at 0 and collect at 10, a worker at 7
  // heads for unload; at 5, a tie, it heads for collect.
  if (glm::distance(curStationPos, collectPoint) < glm::distance(curStationPos, unloadPoint)) {
    nextState = porterState::unload;
    nextStationPos = unloadPoint;
  } else {
    nextState = porterState::collect;
    nextStationPos = collectPoint;
  }
}

void SellLineWorker::MoveToNextPoint() {
  if (nextStationPos == GetTransform().Position()) return;  // stays in the move state
  WalkTo(nextStationPos, true);
}

void SellLineWorker::ArriveCollectStation() {
  // Capped at 100: a maxStorage of 250 loads 100, one of 60 loads 60. The callback keeps this
  // amount, so the load matches the time waited.
  const int64_t amount = std::min<int64_t>(maxStorage, 100);
  After(CalculateLoadingTime(amount), [this, amount] {
    nextState = porterState::move;
    deltaStorage = amount;
    GoNextStep();
  });
}

// Applies from the next choice of station; a walk already under way keeps its target.
void SellLineWorker::SetStepPoint(const glm::vec3& unloadPos, const glm::vec3& collectPos) {
  unloadPoint = unloadPos;
  collectPoint = collectPos;
}

void SellLineWorker::SetupWorkerData(float newLoadingSpeed, float newMovingSpeed, int64_t newMaxStorage) {
  loadingSpeed = newLoadingSpeed;
  movingSpeed = newMovingSpeed;
  maxStorage = newMaxStorage;
}

// --- Transporter ---

glm::vec3 Transporter::NodePosition(size_t index) const {
  return collectionNode[index]->GetTransform().Position();
}

// A startStation gives a fixed place; without one the answer is wherever the transporter stands
// when asked.
glm::vec3 Transporter::StartPosition() const {
  return startStation != nullptr ? startStation->Position() : GetTransform().Position();
}

void Transporter::Start() {
  state = porterState::idle;
  curStationPos = GetTransform().Position();
  if (!collectionNode.empty()) nextStationPos = NodePosition(0);
}

// Each leg starts where the previous one ended, and UpdatePosition pairs the lengths with
// collectionNode by index.
void Transporter::AssignCollectionNode(std::vector<ProductionLineStorageNode*> nodes) {
  collectionNode = std::move(nodes);
  // Measured afresh: a second assignment must not leave the first one's distances in front.
  nodesDistance.clear();
  glm::vec3 from = StartPosition();
  for (size_t i = 0; i < collectionNode.size(); ++i) {
    const glm::vec3 at = NodePosition(i);
    nodesDistance.push_back(glm::distance(from, at));
    from = at;
  }
  if (!collectionNode.empty()) nextStationPos = NodePosition(0);
}

bool Transporter::StartSimulation() {
  if (!BasePorter::StartSimulation()) return false;
  // No node visited yet, so AllocateNextStation tries node 0 first.
  currentStationIndex = -1;
  curStationPos = StartPosition();
  if (!collectionNode.empty()) nextStationPos = NodePosition(0);
  if (deltaStorage > 0) {
    UnloadStorage();
    isMoving = true;
  }
  UpdateStorageVisualDisplay();
  IdentifyStep();
  return true;
}

void Transporter::AllocateNextStation() {
  // The node just served becomes the origin of the next walk. On the first leg StartSimulation has
  // already set the origin.
  if (currentStationIndex >= 0) curStationPos = nextStationPos;
  const size_t next = static_cast<size_t>(currentStationIndex + 1);
  // A full load, the end of the list or an inactive node ends the collecting. Nodes after an
  // inactive one are not visited on this tour.
  if (deltaStorage >= maxStorage || next >= collectionNode.size() || collectionNode[next] == nullptr ||
      !collectionNode[next]->GameObject().ActiveInHierarchy()) {
    nextState = porterState::unload;
    currentStationIndex = -1;
    nextStationPos = StartPosition();
    return;
  }
  nextState = porterState::collect;
  ++currentStationIndex;
  nextStationPos = NodePosition(next);
}

void Transporter::MoveToNextPoint() {
  if (nextStationPos == GetTransform().Position()) return;
  WalkTo(nextStationPos, false);
}

void Transporter::ArriveCollectStation() {
  ProductionLineStorageNode* node = collectionNode[static_cast<size_t>(currentStationIndex)];
  // Takes what the node holds, up to the room left. With maxStorage 100 and nodes holding 60 and
  // 70, it takes 60, then 40, and returns.
  const int64_t amount = std::min(node->GetStorageCount(), maxStorage - deltaStorage);
  const float t = CalculateLoadingTime(amount);
  node->PlayUnloadAnimation(t / 1000);
  After(t, [this, node, amount] {
    nextState = porterState::move;
    // Adds to deltaStorage before GoNextStep, because AllocateNextStation reads it to see whether
    // the porter is full.
    CollectStorage(*node, amount);
    GoNextStep();
  });
}

void Transporter::CollectStorage(ProductionLineStorageNode& node, int64_t collectStorage) {
  node.PassToTransporter(collectStorage);
  deltaStorage += collectStorage;
  node.PlayTurnBackAnimation();
}

// With maxStorage 100, a load of 0 shows neither object, 1 to 49 shows storageLow and 50 or more
// shows storageMiddle.
void Transporter::UpdateStorageVisualDisplay() {
  const bool low = deltaStorage <= 0 || deltaStorage < maxStorage / 2;
  if (storageLow != nullptr) storageLow->SetActive(low && deltaStorage > 0);
  if (storageMiddle != nullptr) storageMiddle->SetActive(!low);
}

// Includes the leg that ends at nodeIndex; -1 gives 0, and an index past the end gives the whole
// route.
float Transporter::GetDistanceFromStartStationToNodes(int nodeIndex) const {
  float sum = 0;
  for (int i = 0; i <= nodeIndex && i < static_cast<int>(nodesDistance.size()); ++i) sum += nodesDistance[i];
  return sum;
}

int Transporter::GetCurrentCollectNodeIdByDistance(float distance) const {
  int index = -1;
  for (int i = 0; i < static_cast<int>(nodesDistance.size()); ++i)
    if (GetDistanceFromStartStationToNodes(i) <= distance) index = i;
  return index;
}

// With the start at 0 and nodes at 4 and 10, distance 7 has passed node 0, and (7 - 4) / 6 puts it
// halfway along the second leg. Beyond the last node it stays there.
void Transporter::UpdatePosition(float distance) {
  if (collectionNode.empty()) return;
  const int index = GetCurrentCollectNodeIdByDistance(distance);
  const glm::vec3 from = index < 0 ? StartPosition() : NodePosition(static_cast<size_t>(index));
  const size_t toIndex = std::min(static_cast<size_t>(index + 1), collectionNode.size() - 1);
  const glm::vec3 to = NodePosition(toIndex);
  const float along = index < 0 ? 0.0f : GetDistanceFromStartStationToNodes(index);
  const float length = glm::distance(from, to);
  const float t = length > 0 ? std::min((distance - along) / length, 1.0f) : 1.0f;
  GetTransform().SetPosition(from + (to - from) * t);
}

// Here distanceTravelled is a fraction of the way from curStationPos, not a length: 0.5 means
// halfway. A tempTargetNode outside the list changes nothing.
void Transporter::HardAssignPosition() {
  if (tempTargetNode < 0 || static_cast<size_t>(tempTargetNode) >= collectionNode.size()) return;
  const glm::vec3 to = NodePosition(static_cast<size_t>(tempTargetNode));
  GetTransform().SetPosition(curStationPos + (to - curStationPos) * distanceTravelled);
}
