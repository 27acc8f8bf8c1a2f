#pragma once
// A worker of a production floor, shown as its group of products travelling through the
// floor's machine in step with the worker's cycle.
#include <memory>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Workers/BaseWorkerNodeAnimator.h"

namespace Velmora::Grillhaus {
class ProductAnimator;
}

namespace Velmora::Grillhaus::Production {

class ProductionWorker : public BaseWorkerNodeAnimator {
 public:
  // The stage's look has nothing for floor workers yet; kept so every view reads its look alike.
  struct Settings {};

  class Factory : public ComponentFromTemplateFactory<ProductionWorker> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  using BaseWorkerNodeAnimator::Init;
  using BaseWorkerNodeAnimator::NodeUpdate;
  void Init(const std::shared_ptr<Mintwell::INode>& workerNode, const std::vector<glm::vec3>& path) override;
  void NodeUpdate(Mintwell::INode& node) override;
  // Reads the worker's time estimates again (after a level-up) and restarts the products on them.
  void SetupAnimation();
  void Reload() {}

  float MoveTime() const { return moveTime_; }
  float LoadingTime() const { return loadingTime_; }
  float UnloadingTime() const { return unloadingTime_; }

  // The product animator on the same object, found by SetupAnimation.
  ProductAnimator* GetProductAnimator() const { return productAnimator_; }
  // Followed by the factory screen's on-screen layer; set when the scene is authored.
  Velmora::Platform::Transform* HUDAnchor = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  Settings settings_;
  ProductAnimator* productAnimator_ = nullptr;
  bool initialized_ = false;
  float moveTime_ = 1;
  float loadingTime_ = 1;
  float unloadingTime_ = 1;
};

}  // namespace Velmora::Grillhaus::Production
