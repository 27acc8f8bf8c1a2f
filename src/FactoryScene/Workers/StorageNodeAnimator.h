#pragma once
// The pile of packed products on a storage: one model per worker load (plus a minimum step),
// never shrinking while the storage holds anything, empty at once when it reaches zero.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "FactoryScene/Visuals/ViewSettings.h"
#include "FactoryScene/Workers/BaseNodeAnimator.h"
#include "FactoryScene/Workers/ProductGrid.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Mintwell {
class BaseNode;
class CompositeNode;
class WorkerNode;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {

class ObjectStepAnimator;

class StorageNodeAnimator : public BaseNodeAnimator {
 public:
  using Settings = StorageViewSettings;
  using SettingsSource = std::function<Settings()>;

  // The stage's product models and its storage look, read again at every Init.
  void Inject(std::shared_ptr<ProductModelContent::Factory> productModelFactory,
              SettingsSource settingsManager);

  using BaseNodeAnimator::NodeUpdate;
  // Builds the pile again and shows the current content.
  void Init(const std::shared_ptr<Mintwell::INode>& node) override;
  void NodeUpdate(Mintwell::INode& node) override;

  const Settings& CurrentSettings() const { return settings_; }
  // The adjacent composite whose workers fill or empty the storage; none when there is none.
  const std::shared_ptr<Mintwell::CompositeNode>& GetCompositeNode() const { return compositeNode_; }
  double StorageValue() const { return storageValue_; }
  float LastT() const { return lastT_; }

  // Set when the scene is authored.
  ObjectStepAnimator* subAnimator = nullptr;
  bool CreateProduct = true;
  // Size one pile step by the adjacent workers' capacity instead of the look's DisplayCapacity.
  bool UseWorkerCapacity = false;
  double DisplayCapacity = 0;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  void BuildPile();
  void FindCompositeNode(Mintwell::INode& node);

  std::shared_ptr<ProductModelContent::Factory> productModelFactory_;
  SettingsSource settingsManager_;
  Settings settings_;
  std::shared_ptr<Mintwell::CompositeNode> compositeNode_;
  // The composite's workers and the node's own amount, cast once per Init so a frame looks nothing up.
  std::vector<const Mintwell::WorkerNode*> workers_;
  const Mintwell::BaseNode* baseNode_ = nullptr;
  Velmora::Platform::BigInteger scratch_;
  std::vector<Velmora::Platform::SceneObject*> pile_;
  double storageValue_ = 0;
  float lastT_ = 0;
};

}  // namespace Velmora::Grillhaus
