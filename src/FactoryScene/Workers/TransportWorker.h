#pragma once
// The elevator car: rides a shaft of 30 stops (the top rest point, then one per floor), carries
// a stack of packed products that fills while it collects, and starts the packing line when it
// unloads a load at the top.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "App/Pools/ComponentFromTemplateFactory.h"
#include "FactoryScene/Visuals/ViewSettings.h"
#include "FactoryScene/Workers/BaseWorkerNodeAnimator.h"
#include "FactoryScene/Workers/ProductGrid.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Disposable.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
class IAttributeData;
class TransportWorkerNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class AnimatorCloner;
class ObjectStepAnimator;
}  // namespace Velmora::Grillhaus

namespace Velmora::Grillhaus::Transport {

class TransportWorker : public BaseWorkerNodeAnimator {
 public:
  static constexpr int32_t ShaftPoints = 30;

  using Settings = TransportWorkerViewSettings;

  using SettingsSource = std::function<Settings()>;

  class Factory : public ComponentFromTemplateFactory<TransportWorker> {
   public:
    using ComponentFromTemplateFactory::ComponentFromTemplateFactory;
  };

  // The shaft through the rest point p0 and the first two floor stops: p0, p1, then
  // p1 + (n - 1) x (p2 - p1) for n = 2 ... 29.
  static std::array<glm::vec3, ShaftPoints> ShaftPath(const glm::vec3& p0, const glm::vec3& p1,
                                                      const glm::vec3& p2);

  void Inject(std::shared_ptr<ProductModelContent::Factory> productModelFactory,
              SettingsSource settingsManager);

  using BaseWorkerNodeAnimator::Init;
  using BaseWorkerNodeAnimator::NodeUpdate;
  // The node must be the elevator's worker and the path its rest point and first two floors;
  // anything else throws ArgumentException.
  void Init(const std::shared_ptr<Mintwell::INode>& workerNode, const std::vector<glm::vec3>& path) override;
  void NodeUpdate(Mintwell::INode& node) override;
  // Lays the stack's models out again and hides them.
  void SetupProducts();

  // The line's packing conveyor, given by the transport line's controller.
  void SetPackerAnimator(AnimatorCloner* packer) { packerAnimator_ = packer; }
  AnimatorCloner* GetPackerAnimator() const { return packerAnimator_; }

  const std::array<glm::vec3, ShaftPoints>& Shaft() const { return shaft_; }
  const std::string& LastTrigger() const { return lastTrigger_; }
  double StorageValue() const { return storageValue_; }
  bool OutputResourceNoneZero() const { return outputResourceNoneZero_; }

  // Set when the scene is authored.
  std::vector<Velmora::Platform::Animator*> animators;
  ObjectStepAnimator* CapacityAnimator = nullptr;
  Velmora::Platform::Transform* HUDAnchor = nullptr;
  Velmora::Platform::Transform* StorageVolumeUIAnchor = nullptr;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
  void OnDestroy() override;

 private:
  void PlaceCar();
  void StandOn(int32_t point);
  void UpdateCapacityAnimator();
  double Capacity();
  float PhaseProgress() const;

  std::shared_ptr<ProductModelContent::Factory> productModelFactory_;
  SettingsSource settingsManager_;
  Settings settings_;
  // A copy of a template has its authored parts, never a subscription.
  Velmora::Platform::NotCopied<std::shared_ptr<Mintwell::TransportWorkerNode>> workerNode_;
  Velmora::Platform::NotCopied<AnimatorCloner*> packerAnimator_;
  Velmora::Platform::NotCopied<std::array<glm::vec3, ShaftPoints>> shaft_;
  Velmora::Platform::NotCopied<Velmora::Platform::Disposable> stateSubscription_;
  Velmora::Platform::NotCopied<Mintwell::WorkerState, Mintwell::WorkerState::MovingToInput>
      currentWorkerState_;
  Velmora::Platform::NotCopied<Mintwell::WorkerState, Mintwell::WorkerState::MovingToInput> lastState_;
  Velmora::Platform::NotCopied<bool> initialized_;
  Velmora::Platform::NotCopied<bool> outputResourceNoneZero_;
  Velmora::Platform::NotCopied<std::string> lastTrigger_;
  Velmora::Platform::NotCopied<float> lastT_;
  Velmora::Platform::NotCopied<double> storageValue_;
  Velmora::Platform::NotCopied<Velmora::Platform::BigInteger> scratch_;
  // The capacity record, looked up again only when the node's attribute set is replaced.
  Velmora::Platform::NotCopied<const void*> capacitySet_;
  Velmora::Platform::NotCopied<std::shared_ptr<Mintwell::IAttributeData>> capacity_;
  Velmora::Platform::NotCopied<std::vector<Velmora::Platform::SceneObject*>> stack_;
};

}  // namespace Velmora::Grillhaus::Transport
