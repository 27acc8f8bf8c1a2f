#pragma once
// The production floors: one line model per floor of the stage (built or not), the floor's
// worker views and its storage pile, advanced on every simulated frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/Lines/StateController.h"
#include "FactoryScene/Workers/ProductionWorker.h"
#include "Simulation/Runtime/SimFrameStats.h"

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Mintwell {
class ProductionCompositeNode;
}

namespace Velmora::Grillhaus {
class StorageNodeAnimator;
}

namespace Velmora::Grillhaus::Production {

class ProductionStateController : public StateController {
 public:
  ProductionStateController(std::shared_ptr<Mintwell::DataManager> dataManager,
                            std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                            std::shared_ptr<Mintwell::InventoryManager> inventoryManager, Looks looks,
                            std::shared_ptr<ProductionLineModel::Factory> productionFactory,
                            std::shared_ptr<ProductionWorker::Factory> workerFactory);

  // The first floor's line model; a stage always has floors.
  FactoryMachine* MainModel() const override;
  FactoryMachine* GetModel(const std::string& nodeId) const override;

  using StateController::Init;
  // Floor n stands at the start point plus n times the step from it to the offset point.
  void Init(const Velmora::Platform::Transform& startPoint, const Velmora::Platform::Transform& offsetPoint);
  void Update(Mintwell::SimFrameStats stats);
  // After a level-up of the floor: workers set up on their new times, and the create animation
  // when the level-up built it.
  void ReloadLine(const std::shared_ptr<Mintwell::ProductionCompositeNode>& composite, int32_t index,
                  bool unlock);

  ProductionLineModel* GetProductionLineModel(const std::string& nodeId) const;
  ProductionLineModel* GetProductionLineModel(int32_t index) const;
  ProductionWorker* GetProductionWorker(const std::string& nodeId) const;
  StorageNodeAnimator* GeStorageNodeAnimator(const std::string& nodeId) const;

  int32_t FloorCount() const { return static_cast<int32_t>(productionLineModleList_.size()); }

 private:
  void AddWorkers(const Mintwell::ProductionCompositeNode& composite, ProductionLineModel& model);

  std::shared_ptr<ProductionLineModel::Factory> productionFactory_;
  std::shared_ptr<ProductionWorker::Factory> workerFactory_;
  const Velmora::Platform::Transform* productionLineStartPoint_ = nullptr;
  const Velmora::Platform::Transform* productionLineOffsetPoint_ = nullptr;
  std::vector<std::shared_ptr<Mintwell::ProductionCompositeNode>> productionNodeList_;
  std::unordered_map<std::string, int32_t> productionLineModleIndexCat_;
  std::vector<std::shared_ptr<ProductionLineModel>> productionLineModleList_;
  // Registration order is the frame's update order: floor by floor, worker by worker.
  std::vector<std::shared_ptr<ProductionWorker>> productionWorkers_;
  std::unordered_map<std::string, ProductionWorker*> productionWorkerCat_;
  std::vector<StorageNodeAnimator*> storageNodeAnimators_;
  std::unordered_map<std::string, StorageNodeAnimator*> storageNodeAnimatorsCat_;
};

}  // namespace Velmora::Grillhaus::Production
