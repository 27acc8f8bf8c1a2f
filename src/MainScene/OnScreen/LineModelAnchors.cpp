/*
 * Answers the layer's anchor and state requests by asking the scene's lookups again on each call,
 * so no model pointer is kept between calls and a replaced model is picked up at the next request.
 * The line methods check twice: that the lookup was given at all, and that it found a model.
 */
#include "MainScene/OnScreen/LineModelAnchors.h"

#include "FactoryScene/LineModels/ProductionLineModel.h"
#include "FactoryScene/LineModels/TransportLineModel.h"
#include "FactoryScene/LineModels/WarehouseLineModel.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

// Calling an empty std::function throws, so a lookup the scene left out has to read as "no such
// line" here.
LineModelAnchors::ProductionLineModel* LineModelAnchors::Production(const std::string& id) const {
  return lookups_.productionLine ? lookups_.productionLine(id) : nullptr;
}

ProductionLineAnchors LineModelAnchors::GetProductionLineAnchors(const std::string& lineNodeId) {
  const ProductionLineModel* model = Production(lineNodeId);
  if (model == nullptr) return {};
  // Filled by position: the order must match the fields of ProductionLineAnchors. Those share one
  // type, so a swapped pair would still compile.
  return {model->UpgradeUIAnchor, model->CrusherVolumeAnchor, model->SkillUIAnchor, model->StorageAnchor,
          model->unlockAnchor};
}

TransportLineAnchors LineModelAnchors::GetTransportLineAnchors() {
  TransportLineAnchors anchors;
  // Three independent sources fill the result. Without a transport model, the two worker anchors
  // below can still be set.
  if (const TransportLineModel* model = lookups_.transportLine ? lookups_.transportLine() : nullptr) {
    anchors.UpgradeUIAnchor = model->UpgradeUIAnchor;
    anchors.StorageAnchor = model->StorageAnchor;
    anchors.SkillUIAnchor = model->SkillUIAnchor;
  }
  if (lookups_.transportWorkerStorageVolumeAnchor)
    anchors.StorageVolumeUIAnchor = lookups_.transportWorkerStorageVolumeAnchor();
  if (lookups_.transportWorkerHUDAnchor) anchors.HUDAnchor = lookups_.transportWorkerHUDAnchor();
  return anchors;
}

WarehouseLineAnchors LineModelAnchors::GetWarehouseLineAnchors() {
  const WarehouseLineModel* model = lookups_.warehouseLine ? lookups_.warehouseLine() : nullptr;
  if (model == nullptr) return {};
  // Positional as well: the upgrade anchor first, then the skill anchor.
  return {model->UpgradeUIAnchor, model->SkillUIAnchor};
}

Platform::Transform* LineModelAnchors::GetWarehouseWorkerHUDAnchor(const std::string& cartNodeId) {
  return lookups_.warehouseWorkerHUDAnchor ? lookups_.warehouseWorkerHUDAnchor(cartNodeId) : nullptr;
}

void LineModelAnchors::UpdateProductionLineModelState(const std::string& lineNodeId) {
  if (ProductionLineModel* model = Production(lineNodeId)) model->UpdateModelState();
}

void LineModelAnchors::UpdateTransportLineModelState() {
  if (TransportLineModel* model = lookups_.transportLine ? lookups_.transportLine() : nullptr)
    model->UpdateModelState();
}

void LineModelAnchors::UpdateWarehouseLineModelState() {
  if (WarehouseLineModel* model = lookups_.warehouseLine ? lookups_.warehouseLine() : nullptr)
    model->UpdateModelState();
}

void LineModelAnchors::ShowNewLineContent(const std::string& lineNodeId) {
  if (ProductionLineModel* model = Production(lineNodeId)) model->ShowNewLineContent();
}

void LineModelAnchors::HideContent(const std::string& lineNodeId) {
  if (ProductionLineModel* model = Production(lineNodeId)) model->HideContent();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
