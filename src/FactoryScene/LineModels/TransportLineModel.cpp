/*
 * Runs the packing side of the elevator's machine. Init hands a product model to the packing
 * template and then sets up the cloner, and UpdateModelState steps both animators by the frame's
 * delta time. Init can be called again; the product it made is kept between calls.
 */
#include "FactoryScene/LineModels/TransportLineModel.h"

#include "FactoryScene/Animators/AnimatorCloner.h"
#include "FactoryScene/Animators/AnimatorTimeStep.h"
#include "FactoryScene/Products/PackingAnimator.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Grillhaus::Transport {

void TransportLineModel::ForEachRef(const Platform::RefVisitor& visit) {
  FactoryMachine::ForEachRef(visit);
  visit(packingPath, PackerAnimator, StorageNodeAnimator, WrapAnimator, UpgradeUIAnchor, SkillUIAnchor,
        StorageAnchor);
}

void TransportLineModel::Init(const std::shared_ptr<Mintwell::INode>& node) {
  FactoryMachine::Init(node);
  auto* packing =
      PackerAnimator != nullptr ? dynamic_cast<PackingAnimator*>(PackerAnimator->animatorToClone) : nullptr;
  if (packing != nullptr) {
    // A new product is made only when none is held or the held one has been destroyed.
    if ((!packed_ || packed_->IsDestroyed()) && productModelFactory) packed_ = productModelFactory->Create();
    if (packed_) packing->Setup(*packed_);
  }
  if (PackerAnimator != nullptr) PackerAnimator->Setup();
}

void TransportLineModel::UpdateModelState() {
  FactoryMachine::UpdateModelState();
  if (!IsAttached()) return;
  const auto dt = static_cast<float>(World().Time().deltaTime);
  if (PackerAnimator != nullptr) PackerAnimator->Step(dt);
  if (WrapAnimator != nullptr) WrapAnimator->Step(dt);
}

std::vector<glm::vec3> TransportLineModel::GetPackingPath() const {
  std::vector<glm::vec3> path;
  for (const Platform::Transform* point : packingPath)
    if (point != nullptr) path.push_back(point->Position());
  // The end point is doubled, so A, null, B gives A, B, B. An empty path stays empty.
  if (!path.empty()) path.push_back(path.back());
  return path;
}

}  // namespace Velmora::Grillhaus::Transport
