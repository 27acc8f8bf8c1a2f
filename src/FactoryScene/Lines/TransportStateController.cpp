/*
 * Sets up and runs the elevator's line: one machine model, one car and the storage view that
 * belongs to the model. Init finds the elevator in the active stage, builds the views around it
 * and ends with the base class's outfit handling. Update then passes each frame to the model, the
 * car and the storage view in that order. Reload refreshes only the storage view.
 */
#include "FactoryScene/Lines/TransportStateController.h"

#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"

namespace Velmora::Grillhaus::Transport {

using Mintwell::NodeFactoryUtility;

TransportStateController::TransportStateController(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
    std::shared_ptr<TransportLineModel::Factory> transportFactory,
    std::shared_ptr<TransportWorker::Factory> workerFactory)
    : StateController(std::move(dataManager), std::move(nodeFactories), std::move(inventoryManager),
                      std::move(looks)),
      transportFactory_(std::move(transportFactory)),
      workerFactory_(std::move(workerFactory)) {
  // Both factories are checked here because Init uses them without asking again.
  if (!transportFactory_ || !workerFactory_)
    throw Velmora::Platform::ArgumentException("The transport line needs its line model and car factories");
}

void TransportStateController::Init(const Velmora::Platform::Transform& transportLinePoint,
                                    const Velmora::Platform::Transform& productionLineStartPoint,
                                    const Velmora::Platform::Transform& productionLineOffsetPoint) {
  transportLinePoint_ = &transportLinePoint;
  const auto factory = nodeFactories_->ActiveFactory();
  if (!factory) throw Velmora::Platform::InvalidOperationException("No stage is active");
  // The elevator is looked up before anything is created, so a stage without one throws with no
  // new model or car left in the scene.
  const auto elevator = NodeFactoryUtility::FindElevatorWorkerNode(*factory);
  if (!elevator) throw Velmora::Platform::InvalidOperationException("The active stage has no elevator");

  mainTransportLineModel_ = transportFactory_->Create();
  mainTransportLineModel_->GameObject().SetActive(true);
  // Has to come before UpdateSkillState and the base Init, which both reach the machine through
  // MainModel.
  SetMainModel(mainTransportLineModel_.get());
  SubscribeClicks(*mainTransportLineModel_);
  mainTransportLineModel_->GetTransform().SetPosition(transportLinePoint.Position());

  // A borrowed pointer to a part of the model, null when the model has no storage view. Update and
  // Reload check for that.
  storageNodeAnimator_ = mainTransportLineModel_->StorageNodeAnimator;
  if (storageNodeAnimator_) storageNodeAnimator_->Init(NodeFactoryUtility::FindElevatorStoargeNode(*factory));

  transportWorker_ = workerFactory_->Create();
  transportWorker_->GameObject().SetActive(true);
  // The car's path has three points: the line's own point, the first floor and the offset point,
  // which is where the second floor stands.
  transportWorker_->Init(elevator, {transportLinePoint.Position(), productionLineStartPoint.Position(),
                                    productionLineOffsetPoint.Position()});
  // The car works with the model's own packer, so the model has to exist before the car is
  // connected.
  transportWorker_->SetPackerAnimator(mainTransportLineModel_->PackerAnimator);
  mainTransportLineModel_->Init(elevator);
  UpdateSkillState(elevator.get());
  StateController::Init();
}

void TransportStateController::Update(Mintwell::SimFrameStats stats) {
  // Before Init there is neither a model nor a car, and the frame is ignored.
  if (!mainTransportLineModel_) return;
  mainTransportLineModel_->UpdateModelState();
  transportWorker_->NodeUpdate(stats);
  if (storageNodeAnimator_) storageNodeAnimator_->NodeUpdate(stats);
}

// Looks the storage node up again in the active factory and initialises the view with it. The
// machine and the car are left alone.
void TransportStateController::Reload() {
  const auto factory = nodeFactories_->ActiveFactory();
  if (storageNodeAnimator_ && factory)
    storageNodeAnimator_->Init(NodeFactoryUtility::FindElevatorStoargeNode(*factory));
}

}  // namespace Velmora::Grillhaus::Transport
