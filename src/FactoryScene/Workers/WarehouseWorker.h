#pragma once
// A warehouse cart: walks its lane from the elevator's storage to the sink, turned around and
// loaded on the way out, empty on the way back.
#include <memory>
#include <string>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Workers/BaseWorkerNodeAnimator.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class WorkerNode;
}

namespace Velmora::Grillhaus {
class ObjectStepAnimator;
}

namespace Velmora::Grillhaus::Warehouse {

class WarehouseWorker : public BaseWorkerNodeAnimator {
 public:
  // The stage's look has nothing for carts yet.
  struct Settings {};

  class Factory : public ComponentFromTemplateFactory<WarehouseWorker> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  using BaseWorkerNodeAnimator::Init;
  using BaseWorkerNodeAnimator::NodeUpdate;
  // The path is the cart's lane: its two ends.
  void Init(const std::shared_ptr<Mintwell::INode>& workerNode, const std::vector<glm::vec3>& path) override;
  void NodeUpdate(Mintwell::INode& node) override;

  const std::string& LastTrigger() const { return lastTrigger_; }

  // Set when the scene is authored.
  std::vector<Velmora::Platform::Animator*> animators;
  ObjectStepAnimator* CapacityAnimator = nullptr;
  Velmora::Platform::Transform* HUDAnchor = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  Settings settings_;
  const Mintwell::WorkerNode* worker_ = nullptr;
  std::string lastTrigger_;
  Velmora::Platform::BigInteger scratch_;
};

}  // namespace Velmora::Grillhaus::Warehouse
