/*
 * Turns a travelled distance into a position by finding the last node passed and interpolating
 * towards the next one. A status update sets the loading duration and position first and the
 * worker state last, and a change of state fires the load or unload hooks. Leg lengths are
 * measured from startStationPos when the nodes are assigned, so the start has to be set before the
 * nodes. The sell-line variant adds turning towards its target and the transporter variant tilts
 * its fork; both act at once without a tween runner.
 */
#include "FactoryScene/Prototype/PorterAnimations.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/SceneTweens.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Visual3D {

// With no startStation, a position given earlier through AssignStartStationPos is kept.
void BasePorterAnimation::Start() {
  lastWorkerState = WorkerState::MovingToInput;
  if (startStation != nullptr) AssignStartStationPos(startStation->Position());
}

void BasePorterAnimation::UpdateWorkerStatus(bool isActive, WorkerState ws, float distanceTravelled,
                                             int64_t loadDuration, const Platform::BigInteger& capacity) {
  active = isActive;
  // Set before the state, because a hook fired by UpdateWorkerState may use the duration, as Tilt
  // does.
  SetLoadingDuration(loadDuration);
  stationIndex = GetCurrentCollectNodeIdByDistance(distanceTravelled);
  UpdatePosition(distanceTravelled);
  UpdateWorkerState(ws);
  UpdateStorageVisualDisplay(capacity);
}

// A repeated state plays nothing. The new state's opening hook runs before the old state's
// finishing hook: going from Sending to Receiving calls CollectStorageAnimation, then
// UnloadStorageFinishAnimation.
void BasePorterAnimation::UpdateWorkerState(WorkerState ws) {
  workerState = ws;
  if (ws == lastWorkerState) return;
  if (ws == WorkerState::Sending) UnloadStorageAnimation();
  if (ws == WorkerState::Receiving) CollectStorageAnimation();
  if (lastWorkerState == WorkerState::Sending) UnloadStorageFinishAnimation();
  if (lastWorkerState == WorkerState::Receiving) CollectStorageFinishAnimation();
  lastWorkerState = ws;
}

float BasePorterAnimation::GetDistanceFromStartStationToNodes(int nodeIndex) const {
  float sum = 0;
  for (int i = 0; i <= nodeIndex && i < static_cast<int>(nodesDistance.size()); ++i) sum += nodesDistance[i];
  return sum;
}

// Gives -1 before node 0 is reached. With legs of 3 and 4, distance 2 gives -1, 5 gives 0 and
// exactly 7 gives 1.
int BasePorterAnimation::GetCurrentCollectNodeIdByDistance(float distance) const {
  int index = -1;
  for (int i = 0; i < static_cast<int>(nodesDistance.size()); ++i)
    if (GetDistanceFromStartStationToNodes(i) <= distance) index = i;
  return index;
}

void BasePorterAnimation::UpdatePosition(float distance) {
  if (stationsPos.empty()) return;
  stationIndex = GetCurrentCollectNodeIdByDistance(distance);
  const glm::vec3 from = stationIndex < 0 ? startStationPos : stationsPos[static_cast<size_t>(stationIndex)];
  // Past the last node both ends are that node, so the porter stays there.
  const size_t toIndex = std::min(static_cast<size_t>(stationIndex + 1), stationsPos.size() - 1);
  const glm::vec3 to = stationsPos[toIndex];
  const float along = stationIndex < 0 ? 0.0f : GetDistanceFromStartStationToNodes(stationIndex);
  float length = glm::distance(from, to);
  // Avoids dividing by zero when both ends coincide; t then has no effect, as to - from is zero.
  if (length <= 0) length = 1;
  const float t = std::min((distance - along) / length, 1.0f);
  GetTransform().SetPosition(from + (to - from) * t);
}

void BasePorterAnimation::AssignStartStation(Platform::Transform* startPoint) {
  startStation = startPoint;
  if (startPoint != nullptr) startStationPos = startPoint->Position();
}

// Null nodes are dropped and later ones move up: from a, null, b, station 1 is b.
void BasePorterAnimation::AssignCollectionNode(const std::vector<Platform::Transform*>& nodes) {
  std::vector<glm::vec3> points;
  for (auto* node : nodes)
    if (node != nullptr) points.push_back(node->Position());
  AssignCollectionNodePos(points);
}

// Both lists are replaced together, since an index found in nodesDistance is used to read
// stationsPos.
void BasePorterAnimation::AssignCollectionNodePos(const std::vector<glm::vec3>& nodes) {
  nodesDistance.clear();
  stationsPos = nodes;
  glm::vec3 from = startStationPos;
  for (const glm::vec3& at : stationsPos) {
    nodesDistance.push_back(glm::distance(from, at));
    from = at;
  }
}

void SellLineWorkerAnimation::UpdatePosition(float distance) {
  BasePorterAnimation::UpdatePosition(distance);
  if (stationsPos.empty()) return;
  const bool back = workerState == WorkerState::MovingToOutput || workerState == WorkerState::Sending;
  const glm::vec3 target =
      back ? startStationPos
           : stationsPos[std::min(static_cast<size_t>(stationIndex + 1), stationsPos.size() - 1)];
  auto& transform = GetTransform();
  // At the target there is no direction to look in, so the rotation is left alone.
  if (glm::distance(target, transform.Position()) <= 0.001f) return;
  if (tweens_ == nullptr) {
    transform.LookAt(target);
    return;
  }
  const glm::quat start = transform.Rotation();
  // LookAt serves only to compute the final rotation; the old one is put back so the tween has
  // something to turn from.
  transform.LookAt(target);
  const glm::quat end = transform.Rotation();
  transform.SetRotation(start);
  auto* t = &transform;
  // Asked every frame: the newest turn replaces the one before.
  const std::string id = "porter-turn-" + std::to_string(GetInstanceID());
  tweens_->Kill(id);
  tweens_->To([t] { return t->Rotation(); }, [t](const glm::quat& r) { t->SetRotation(r); }, end, 0.1f)
      .SetId(id);
}

void TransporterAnimation::Tilt(const glm::vec3& euler) {
  if (ForkLiftCore == nullptr) return;
  // The loading duration is in milliseconds, like every other load time of the porters.
  const float seconds = static_cast<float>(loadingDuration) * 0.5f / 1000.0f;
  if (tweens_ == nullptr || seconds <= 0) {
    ForkLiftCore->SetLocalEulerAngles(euler);
    return;
  }
  Platform::TweenLocalRotation(*tweens_, *ForkLiftCore, euler, seconds).SetEase(Platform::Ease::Linear);
}

void TransporterAnimation::UnloadStorageAnimation() { Tilt({25, 0, 0}); }
// Returns to zero local angles, not to a remembered pose.
void TransporterAnimation::UnloadStorageFinishAnimation() { Tilt({0, 0, 0}); }

void BasePorterAnimation::ForEachRef(const Platform::RefVisitor& visit) { visit(startStation); }

// The base call is needed for startStation to be visited too.
void TransporterAnimation::ForEachRef(const Platform::RefVisitor& visit) {
  BasePorterAnimation::ForEachRef(visit);
  visit(ForkLiftCore);
}

}  // namespace Velmora::Visual3D
