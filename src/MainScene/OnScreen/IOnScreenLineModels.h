#pragma once
// What the on-screen layer needs of the factory's line models: the world anchors its widgets
// follow, and the model-state changes that go with a rebuild. The factory's line views implement
// it; an anchor a model lacks is none.
#include <string>

namespace Velmora::Platform {
class Transform;
}

namespace Velmora::Grillhaus::Scenes::MainScene {

struct ProductionLineAnchors {
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* CrusherVolumeAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
  Platform::Transform* StorageAnchor = nullptr;
  Platform::Transform* unlockAnchor = nullptr;
};

struct TransportLineAnchors {
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* StorageAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
  Platform::Transform* StorageVolumeUIAnchor = nullptr;  // of the transport worker
  Platform::Transform* HUDAnchor = nullptr;              // of the transport worker
};

struct WarehouseLineAnchors {
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
};

class IOnScreenLineModels {
 public:
  virtual ~IOnScreenLineModels() = default;
  virtual ProductionLineAnchors GetProductionLineAnchors(const std::string& lineNodeId) = 0;
  virtual TransportLineAnchors GetTransportLineAnchors() = 0;
  virtual WarehouseLineAnchors GetWarehouseLineAnchors() = 0;
  // The HUD anchor of the warehouse cart of that node id.
  virtual Platform::Transform* GetWarehouseWorkerHUDAnchor(const std::string& cartNodeId) = 0;

  virtual void UpdateProductionLineModelState(const std::string& lineNodeId) = 0;
  virtual void UpdateTransportLineModelState() = 0;
  virtual void UpdateWarehouseLineModelState() = 0;
  // The next line's model: what it shows while the line can be built, or nothing behind a barrier.
  virtual void ShowNewLineContent(const std::string& lineNodeId) = 0;
  virtual void HideContent(const std::string& lineNodeId) = 0;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene
