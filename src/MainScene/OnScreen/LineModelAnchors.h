#pragma once
// The on-screen layer's view of the factory's line models: anchors and model-state changes read
// from the production, transport and warehouse line models and the worker views, found through
// lookups the scene gives (its line views own the models). A lookup that finds nothing gives no
// anchor and changes nothing.
#include <functional>
#include <string>

#include "MainScene/OnScreen/IOnScreenLineModels.h"

namespace Velmora::Grillhaus::Production {
class ProductionLineModel;
}
namespace Velmora::Grillhaus::Transport {
class TransportLineModel;
}
namespace Velmora::Grillhaus::Warehouse {
class WarehouseLineModel;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

class LineModelAnchors : public IOnScreenLineModels {
 public:
  using ProductionLineModel = Production::ProductionLineModel;
  using TransportLineModel = Transport::TransportLineModel;
  using WarehouseLineModel = Warehouse::WarehouseLineModel;

  struct Lookups {
    std::function<ProductionLineModel*(const std::string& lineNodeId)> productionLine;
    std::function<TransportLineModel*()> transportLine;
    std::function<WarehouseLineModel*()> warehouseLine;
    // The transport worker's view: its storage gauge point and its tag point.
    std::function<Platform::Transform*()> transportWorkerStorageVolumeAnchor;
    std::function<Platform::Transform*()> transportWorkerHUDAnchor;
    std::function<Platform::Transform*(const std::string& cartNodeId)> warehouseWorkerHUDAnchor;
  };

  explicit LineModelAnchors(Lookups lookups) : lookups_(std::move(lookups)) {}

  ProductionLineAnchors GetProductionLineAnchors(const std::string& lineNodeId) override;
  TransportLineAnchors GetTransportLineAnchors() override;
  WarehouseLineAnchors GetWarehouseLineAnchors() override;
  Platform::Transform* GetWarehouseWorkerHUDAnchor(const std::string& cartNodeId) override;
  void UpdateProductionLineModelState(const std::string& lineNodeId) override;
  void UpdateTransportLineModelState() override;
  void UpdateWarehouseLineModelState() override;
  void ShowNewLineContent(const std::string& lineNodeId) override;
  void HideContent(const std::string& lineNodeId) override;

 private:
  ProductionLineModel* Production(const std::string& id) const;
  Lookups lookups_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
