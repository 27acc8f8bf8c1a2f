/*
 * Lays out, creates and restarts groups of porters. The sell-line controller spaces its workers
 * evenly around the start point, creates the missing ones from a template and starts them itself,
 * while the transport line numbers its listed transporters, hands them the storage nodes and waits
 * for a Simulate call. In both, a porter's unload report comes back with its nodeId, which is used
 * as an index into transporters to start the next run. In test mode the same points go to the
 * animations, and no porter is run.
 */
#include "FactoryScene/Prototype/PorterControllers.h"

#include <algorithm>

#include "FactoryScene/Prototype/ProductionLine.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Maths/Bounds.h"
#include "Platform/Scene/SceneWorld.h"

using Velmora::Visual3D::BasePorter;

// --- SellLineWorkerController ---

void SellLineWorkerController::Inject(Velmora::Platform::IScheduler* scheduler,
                                      Velmora::Platform::TweenRunner* tweens) {
  scheduler_ = scheduler;
  tweens_ = tweens;
}

void SellLineWorkerController::Start() {
  BasePorterController::Start();
  // Runs before Simulate so that newly made workers are started along with the listed ones.
  if (numOfWorkers > 0) GenerateWorkers();
  if (!testAnimation) Simulate();
}

// Replaces the base version without its controlBySim branch, so distanceTravelled moves the
// animations only and workers keep to their own walks.
void SellLineWorkerController::Update() {
  for (auto* animation : transportersAnimations) animation->UpdatePosition(distanceTravelled);
}

// Measures the template along z to space the row. Mesh boxes are shifted by their renderer's
// position only, so rotation and scale do not enter the result. Without a template it is 0 and
// workersGap alone sets the spacing.
float SellLineWorkerController::TemplateDepth() const {
  if (workerPrefab == nullptr) return 0;
  Velmora::Platform::Bounds bounds;  // empty, at the world origin
  std::vector<Velmora::Platform::MeshRenderer*> renderers;
  workerPrefab->GetComponentsInChildren(renderers, true);
  for (auto* renderer : renderers) {
    if (!renderer->GetMesh()) continue;
    Velmora::Platform::Bounds part = renderer->GetMesh()->GetBounds();
    part.center += renderer->GetTransform().Position();
    bounds.Encapsulate(part);
  }
  return bounds.size.z;
}

void SellLineWorkerController::GenerateWorkers() {
  if (originStartPoint == nullptr || originCollectPoint == nullptr) return;
  const float step = TemplateDepth() + workersGap;
  const glm::vec3 start = originStartPoint->Position();
  const glm::vec3 collect = originCollectPoint->Position();
  // Centres the row on the start point: with 3 workers, a step of 2 and start z 10, z0 is 12 and
  // the workers stand at 12, 10 and 8. The collect point's own z is not used, so the paths run
  // parallel.
  const float z0 = start.z + step * static_cast<float>(numOfWorkers - 1) * 0.5f;
  auto pointsOf = [&](int i) {
    const float z = z0 - step * static_cast<float>(i);
    return std::pair{glm::vec3(start.x, start.y, z), glm::vec3(collect.x, collect.y, z)};
  };
  // Those already listed take the first places in the row, in list order; new ones continue from
  // there.
  if (testAnimation) {
    for (size_t i = 0; i < transportersAnimations.size(); ++i) {
      const auto [from, to] = pointsOf(static_cast<int>(i));
      transportersAnimations[i]->AssignStartStationPos(from);
      transportersAnimations[i]->AssignCollectionNodePos({to});
    }
  } else {
    for (size_t i = 0; i < transporters.size(); ++i) {
      const auto [from, to] = pointsOf(static_cast<int>(i));
      SellLineWorker& worker = *transporters[i];
      worker.SetStepPoint(from, to);
      // A worker picks its first trip by which point is nearer, so standing at its start sends it
      // to collect.
      worker.GetTransform().SetPosition(from);
      worker.GetTransform().LookAt(to);
    }
  }
  if (workerPrefab == nullptr) return;
  const size_t have = testAnimation ? transportersAnimations.size() : transporters.size();
  // Starting from the present count lets a repeated call add only what is missing; a lower
  // numOfWorkers removes nobody.
  for (int i = static_cast<int>(have); i < numOfWorkers; ++i) {
    const auto [from, to] = pointsOf(i);
    auto object = World().Instantiate(*workerPrefab, &GameObject());
    object->SetActive(true);
    object->GetTransform().SetPosition(from);
    object->GetTransform().LookAt(to);
    object->SetName("Sell Worker " + std::to_string(i));
    if (testAnimation) {
      if (auto* animation = object->GetComponent<Velmora::Visual3D::SellLineWorkerAnimation>()) {
        animation->AssignStartStationPos(from);
        animation->AssignCollectionNodePos({to});
        animation->nodeId = i;
        animation->Inject(tweens_);
        transportersAnimations.push_back(animation);
      }
    } else if (auto* worker = object->GetComponent<SellLineWorker>()) {
      worker->SetStepPoint(from, to);
      // Comes back in the unload report, where it serves as the index into transporters.
      worker->nodeId = i;
      worker->maxStorage = loadPerWorker;
      worker->movingSpeed = movingSpeed;
      worker->loadingSpeed = loadingSpeed;
      worker->Inject(scheduler_, tweens_);
      subscriptions_.Add(
          worker->unloadSubmit.Subscribe([this](BasePorter&, const BasePorter::UnloadSumbitEventArgs& args) {
            HandleWorkerUnloadSubmitted(args.id);
          }));
      transporters.push_back(worker);
    }
    workerLoopTime.push_back(0);
  }
}

void SellLineWorkerController::Simulate() {
  BasePorterController::Simulate();
  if (testAnimation) return;
  // Workers still on a run keep their count.
  for (size_t i = 0; i < transporters.size() && i < workerLoopTime.size(); ++i)
    if (!transporters[i]->IsSimulating()) workerLoopTime[i] = 0;
}

void SellLineWorkerController::SimulateLoop() {
  loop = -1;
  Simulate();
}

void SellLineWorkerController::HandleWorkerUnloadSubmitted(int workerId) {
  if (testAnimation || workerId < 0 || workerId >= static_cast<int>(transporters.size())) return;
  const auto index = static_cast<size_t>(workerId);
  // A worker without a counter yet starts from 0.
  if (index >= workerLoopTime.size()) workerLoopTime.resize(index + 1, 0);
  if (loop != -1 && workerLoopTime[index] >= loop) {
    workerLoopTime[index] = 0;  // rests until the next Simulate
    return;
  }
  transporters[index]->SimulateOnce();
  ++workerLoopTime[index];
}

// --- TransportLineController ---

void TransportLineController::Start() {
  // The base has to come first: it enables, numbers and subscribes the transporters before they
  // receive their nodes.
  BasePorterController::Start();
  if (!testAnimation)
    for (Transporter* transporter : transporters) transporter->AssignCollectionNode(targettedStorageNode);
}

void TransportLineController::TransporterAnimationSetUp() {
  std::vector<Velmora::Platform::Transform*> points;
  for (auto* node : targettedStorageNode)
    if (node != nullptr) points.push_back(&node->GetTransform());
  for (auto* animation : transportersAnimations) {
    animation->AssignCollectionNode(points);
    animation->SetLoadingDuration(loadDuration);
  }
}

void TransportLineController::InitialSetupNewTransporter(Transporter& transporter) {
  transporter.GetTransform().SetParent(transportersParent);
  // The transporter must already be in the list, as its place there becomes its nodeId. Call this
  // once per transporter, since each call adds another subscription.
  const auto found = std::find(transporters.begin(), transporters.end(), &transporter);
  transporter.nodeId = static_cast<int>(found - transporters.begin());
  subscriptions_.Add(
      transporter.unloadSubmit.Subscribe([this](BasePorter&, const BasePorter::UnloadSumbitEventArgs& args) {
        HandleTransporterUnloadSubmitted(args.id);
      }));
}

void TransportLineController::HandleTransporterUnloadSubmitted(int id) {
  if (loop != -1 || id < 0 || id >= static_cast<int>(transporters.size())) return;
  transporters[static_cast<size_t>(id)]->SimulateOnce();
}

// Plays the tilt on the listed animations directly, without touching their worker state.
void TransportLineController::TransporterUnload() {
  for (auto* animation : transportersAnimations) animation->UnloadStorageAnimation();
}

void TransportLineController::TransporterUnloadFinish() {
  for (auto* animation : transportersAnimations) animation->UnloadStorageFinishAnimation();
}
