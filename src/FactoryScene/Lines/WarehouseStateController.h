#pragma once
// The warehouse line: its machine and one cart per lane, each walking from the elevator's
// storage to the sink.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FactoryScene/LineModels/WarehouseLineModel.h"
#include "FactoryScene/Lines/StateController.h"
#include "FactoryScene/Workers/WarehouseWorker.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Mintwell {
class WarehouseCompositeNode;
}

namespace Velmora::Grillhaus::Warehouse {

class WarehouseStateController : public StateController {
 public:
  WarehouseStateController(std::shared_ptr<Mintwell::DataManager> dataManager,
                           std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                           std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
                           std::shared_ptr<WarehouseLineModel::Factory> warehouseFactory,
                           std::shared_ptr<WarehouseWorker::Factory> workerFactory);

  using StateController::Init;
  void Init(const Velmora::Platform::Transform& warehouseLinePoint);
  void Update(Mintwell::SimFrameStats stats);
  // Carts shown by the line's new cart count.
  void Reload();
  // Every node of the warehouse line shows on its one machine.
  void UpdateSkillState(const Mintwell::INode* node) override;

  WarehouseLineModel* MainWarehouseLineModel() const { return mainWarehouseLineModel_.get(); }
  WarehouseWorker* GetWarehouseWorker(const std::string& nodeId) const;

 private:
  std::shared_ptr<WarehouseLineModel::Factory> warehouseFactory_;
  std::shared_ptr<WarehouseWorker::Factory> workerFactory_;
  const Velmora::Platform::Transform* warehouseLinePoint_ = nullptr;
  std::shared_ptr<Mintwell::WarehouseCompositeNode> composite_;
  std::shared_ptr<WarehouseLineModel> mainWarehouseLineModel_;
  std::vector<std::shared_ptr<WarehouseWorker>> warehouseWorkers_;
  std::unordered_map<std::string, WarehouseWorker*> warehouseWorkerCat_;
};

}  // namespace Velmora::Grillhaus::Warehouse
