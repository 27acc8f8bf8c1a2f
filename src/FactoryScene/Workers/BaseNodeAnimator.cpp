/*
 * Ties an animator to the node it follows and starts animation triggers for workers. Init hands
 * over the node, and until then the per-frame update does nothing.
 */
#include "FactoryScene/Workers/BaseNodeAnimator.h"

#include "FactoryScene/Workers/BaseWorkerNodeAnimator.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Nodes/INode.h"

namespace Velmora::Grillhaus {

void BaseNodeAnimator::Init(const std::shared_ptr<Mintwell::INode>& node) { node_ = node; }

void BaseNodeAnimator::NodeUpdate(Mintwell::INode& /*node*/) {}

void BaseNodeAnimator::NodeUpdate(const Mintwell::SimFrameStats& /*frame*/) {
  if (node_) NodeUpdate(*node_);
}

void BaseWorkerNodeAnimator::Init(const std::shared_ptr<Mintwell::INode>& workerNode,
                                  const std::vector<glm::vec3>& path) {
  BaseNodeAnimator::Init(workerNode);
  path_ = path;
  // Taken once here, so Init must run before code that uses the cached transform.
  cacheTransform_ = &GetTransform();
}

// Calling this every frame with the same trigger fires it once. The caller owns lastTrigger, which
// is updated even if no animator can play.
void BaseWorkerNodeAnimator::FireTrigger(const std::vector<Velmora::Platform::Animator*>& animators,
                                         std::string& lastTrigger, std::string_view trigger) {
  if (trigger == lastTrigger) return;
  lastTrigger.assign(trigger);
  for (auto* animator : animators) {
    if (animator == nullptr || !animator->RuntimeAnimatorController()) continue;
    // Set before the trigger so the new state starts with it; each animator draws its own, which
    // keeps them out of step.
    animator->SetFloat("offset", Velmora::Platform::RandomUtil::value() * 0.5f);
    animator->SetTrigger(trigger);
  }
}

}  // namespace Velmora::Grillhaus
