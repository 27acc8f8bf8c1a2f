#pragma once
// The transport line: the elevator's machine at the top of the shaft, its car and the pile on
// the elevator's storage.
#include <memory>

#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/Lines/StateController.h"
#include "FactoryScene/Workers/TransportWorker.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus::Transport {

class TransportStateController : public StateController {
 public:
  TransportStateController(std::shared_ptr<Mintwell::DataManager> dataManager,
                           std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                           std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
                           std::shared_ptr<TransportLineModel::Factory> transportFactory,
                           std::shared_ptr<TransportWorker::Factory> workerFactory);

  using StateController::Init;
  // The car rides from the line's point down past the first two floors' points.
  void Init(const Velmora::Platform::Transform& transportLinePoint,
            const Velmora::Platform::Transform& productionLineStartPoint,
            const Velmora::Platform::Transform& productionLineOffsetPoint);
  void Update(Mintwell::SimFrameStats stats);
  // The elevator's storage pile follows the elevator's new capacity.
  void Reload();

  TransportLineModel* MainTransportLineModel() const { return mainTransportLineModel_.get(); }
  TransportWorker* transportWorker() const { return transportWorker_.get(); }
  StorageNodeAnimator* GetStorageNodeAnimator() const { return storageNodeAnimator_; }

 private:
  std::shared_ptr<TransportLineModel::Factory> transportFactory_;
  std::shared_ptr<TransportWorker::Factory> workerFactory_;
  const Velmora::Platform::Transform* transportLinePoint_ = nullptr;
  std::shared_ptr<TransportLineModel> mainTransportLineModel_;
  std::shared_ptr<TransportWorker> transportWorker_;
  StorageNodeAnimator* storageNodeAnimator_ = nullptr;
};

}  // namespace Velmora::Grillhaus::Transport
