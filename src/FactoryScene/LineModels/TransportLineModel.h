#pragma once
// The lift's machine: the packing station at the top of the shaft, with its packing conveyor
// and wrapping machine, and the lift storage's view.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Products/ProductModelContent.h"

namespace Velmora::Platform {
class AssetStore;
}

namespace Velmora::Grillhaus {
class AnimatorCloner;
class AnimatorTimeStep;
class StorageNodeAnimator;
}  // namespace Velmora::Grillhaus

namespace Velmora::Grillhaus::Transport {

class TransportLineModel : public FactoryMachine {
 public:
  class Factory : public ComponentFromTemplateFactory<TransportLineModel> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  std::shared_ptr<ProductModelContent::Factory> productModelFactory;
  std::vector<Platform::Transform*> packingPath;
  // Its template is a PackingAnimator.
  AnimatorCloner* PackerAnimator = nullptr;
  Grillhaus::StorageNodeAnimator* StorageNodeAnimator = nullptr;
  AnimatorTimeStep* WrapAnimator = nullptr;
  Platform::Transform* UpgradeUIAnchor = nullptr;
  Platform::Transform* SkillUIAnchor = nullptr;
  Platform::Transform* StorageAnchor = nullptr;

  void Init(const std::shared_ptr<Mintwell::INode>& node) override;
  void UpdateModelState() override;
  // The world positions of the packing path, the last one twice.
  std::vector<glm::vec3> GetPackingPath() const;
  ProductModelContent* PackedProduct() const { return packed_.get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  // Made at the first Init and kept for the later ones.
  Platform::NotCopied<std::shared_ptr<ProductModelContent>> packed_;
};

}  // namespace Velmora::Grillhaus::Transport
