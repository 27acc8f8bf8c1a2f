/*
 * Shows a storage node's content as a pile of product models whose visible part follows the stored
 * amount. Init finds the neighbouring composite if asked to, settles how much one pile step stands
 * for, builds the models and hands them to the step animator. Each update then adds what sending
 * workers have partly delivered, converts the sum to steps and passes a fraction from 0 to 1 on.
 * The highest fraction so far is kept between updates, so the pile only drops once the stored
 * amount is zero.
 */
#include "FactoryScene/Workers/StorageNodeAnimator.h"

#include <algorithm>
#include <cmath>

#include "FactoryScene/Animators/ObjectStepAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/INodeLink.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Grillhaus {

using Mintwell::WorkerState;

void StorageNodeAnimator::Inject(std::shared_ptr<ProductModelContent::Factory> productModelFactory,
                                 SettingsSource settingsManager) {
  productModelFactory_ = std::move(productModelFactory);
  settingsManager_ = std::move(settingsManager);
}

void StorageNodeAnimator::ForEachRef(const Velmora::Platform::RefVisitor& visit) { visit(subAnimator); }

namespace {

std::shared_ptr<Mintwell::CompositeNode> CompositeAt(const std::vector<Mintwell::NodeLinkPtr>& links,
                                                     bool upstream) {
  if (links.empty() || !links.front()) return nullptr;
  return std::dynamic_pointer_cast<Mintwell::CompositeNode>(upstream ? links.front()->Upstream()
                                                                     : links.front()->Downstream());
}

}  // namespace

void StorageNodeAnimator::FindCompositeNode(Mintwell::INode& node) {
  // A floor's storage is fed by its floor's workers; the elevator's storage is emptied by the carts.
  compositeNode_ = CompositeAt(node.inputs(), true);
  if (!compositeNode_) compositeNode_ = CompositeAt(node.outputs(), false);
  // A storage with no composite beside it shows an empty pile rather than failing.
  if (!compositeNode_ || compositeNode_->Children().empty()) return;
  // The first child's capacity stands for all the workers, and replaces any DisplayCapacity set
  // before.
  const auto& attributes = compositeNode_->Children().front()->Attributes();
  if (!attributes) return;
  if (auto capacity = attributes->TryGetValue(Mintwell::AttributeKeys::CAPACITY))
    DisplayCapacity = capacity->CurrentValue().ToDouble();
}

void StorageNodeAnimator::Init(const std::shared_ptr<Mintwell::INode>& node) {
  settings_ = settingsManager_ ? settingsManager_() : Settings{};
  compositeNode_.reset();
  // These raw pointers belong to the composite's children, so the list is emptied together with
  // the composite and filled again from the new one.
  workers_.clear();
  if (UseWorkerCapacity && node && !node->inputs().empty()) FindCompositeNode(*node);
  if (compositeNode_)
    for (const auto& child : compositeNode_->Children())
      if (const auto* worker = dynamic_cast<const Mintwell::WorkerNode*>(child.get()))
        workers_.push_back(worker);
  // The look's value is only a fallback: a capacity set on the scene or found beside the storage
  // wins.
  if (DisplayCapacity == 0) DisplayCapacity = settings_.DisplayCapacity;
  BuildPile();
  BaseNodeAnimator::Init(node);
  // NodeUpdate does nothing without this pointer, so it is set before the first update below.
  baseNode_ = dynamic_cast<const Mintwell::BaseNode*>(node.get());
  if (node) NodeUpdate(*node);
}

void StorageNodeAnimator::BuildPile() {
  if (!CreateProduct || subAnimator == nullptr) return;
  // The old models are destroyed before new ones are made, skipping those already gone. The
  // animator's list is cleared as well, so it keeps no pointers to them, and it stays empty when
  // there is no factory.
  for (auto* model : pile_)
    if (model != nullptr && !model->IsDestroyed()) World().DestroyImmediate(*model);
  pile_.clear();
  subAnimator->objects.clear();
  if (productModelFactory_) {
    const ProductGridLayout layout{settings_.StorageStep, settings_.Offset, settings_.LayerSize};
    pile_ = BuildProductGrid(layout, *productModelFactory_, GameObject());
  }
  subAnimator->objects = pile_;
}

void StorageNodeAnimator::NodeUpdate(Mintwell::INode& /*node*/) {
  if (subAnimator == nullptr || !subAnimator->GameObject().ActiveInHierarchy() || baseNode_ == nullptr)
    return;
  storageValue_ = baseNode_->OutputAmount(scratch_).ToDouble();
  // Tested before the workers' shares are added: only the stored amount decides whether the
  // remembered height is dropped.
  if (storageValue_ == 0) lastT_ = 0;
  // Stays 0 without a composite, which is what empties the pile in that case.
  float weight = 0;
  if (compositeNode_) {
    weight = 1;
    float most = 0;
    for (const auto* worker : workers_) {
      const float progress = worker->Progress();
      // Written as a negation so that a progress that is not a number is skipped too.
      if (worker->State() != WorkerState::Sending || !(progress > 0.3f)) continue;
      storageValue_ += worker->TargetAmount().ToDouble() * progress;
      most = std::max(most, progress);
      weight = most;
    }
  }
  // With a capacity of 10, a MinStep of 1 and 24 steps, 35 stored and nobody sending gives 3.5 + 1
  // = 4.5, so 4 / 24. A worker halfway through sending 10 makes it (4 + 1) x 0.5 = 2.5, so 2 / 24,
  // but the remembered 4 / 24 is still shown.
  auto fill = static_cast<float>(storageValue_ / DisplayCapacity);
  if (fill > 0) fill = (fill + static_cast<float>(settings_.MinStep)) * std::clamp(weight, 0.0f, 1.0f);
  float t = 1;
  // A fill above the step count shows the full pile and leaves lastT_ as it was.
  if (!(fill > static_cast<float>(settings_.StorageStep)) && settings_.StorageStep > 0) {
    t = std::floor(fill) / static_cast<float>(settings_.StorageStep);
    lastT_ = std::max(lastT_, t);
    t = lastT_;
  }
  subAnimator->Interp(t);
}

}  // namespace Velmora::Grillhaus
