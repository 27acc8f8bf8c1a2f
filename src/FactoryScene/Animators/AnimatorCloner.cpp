/*
 * Runs a pool of clones in step with the frame time. Setup fills the pool, SetTime sets how long
 * to keep emitting, and Step moves clones from the pool to the running list and back. Setup has to
 * come before Step, since Step makes no clones itself.
 */
#include "FactoryScene/Animators/AnimatorCloner.h"

#include <algorithm>

#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus {

void AnimatorCloner::ForEachRef(const Platform::RefVisitor& visit) { visit(animatorToClone); }

void AnimatorCloner::Setup() {
  timeToAdd_ = 0.0f;
  playTime_ = 0.0f;
  lastAddTime_ = -1.0f;
  // The clock is reset even without a template; only the cloning is skipped.
  if (animatorToClone == nullptr || animatorToClone->IsDestroyed()) return;
  while (static_cast<int>(animatorPool_.size()) < poolSize) {
    DecoAnimator* clone = MakeClone();
    // A failed copy ends the loop, which would otherwise never reach poolSize.
    if (clone == nullptr) break;
    animatorPool_.push_back(clone);
  }
}

DecoAnimator* AnimatorCloner::MakeClone() {
  Platform::SceneObject& source = animatorToClone->GameObject();
  auto copy = World().Instantiate(source, source.Parent(), false);
  const Platform::Transform& from = source.GetTransform();
  Platform::Transform& to = copy->GetTransform();
  to.SetLocalScale(from.LocalScale());
  to.SetPosition(from.Position());
  to.SetRotation(from.Rotation());
  // The clone's animator sits where the template's sits among its object's components.
  const auto& components = source.Components();
  const auto at = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c.get() == animatorToClone; });
  const auto index = static_cast<std::size_t>(at - components.begin());
  // If the template is not found, index equals the component count and falls out of range here.
  if (index >= copy->Components().size()) return nullptr;
  return dynamic_cast<DecoAnimator*>(copy->Components()[index].get());
}

// With time = 1, SetTime(3) leaves 2 seconds of emitting, as a clone started at second 2 plays
// until second 3. A smaller request never shortens a longer one.
void AnimatorCloner::SetTime(float t) { timeToAdd_ = std::max<float>(timeToAdd_, t - time); }

void AnimatorCloner::Step(float dt) {
  playTime_ += Speed * dt;
  if (dt < timeToAdd_) {
    timeToAdd_ -= dt;
    // Setup puts lastAddTime_ at -1, so with an Offset up to 1 the first clone starts at once.
    // With an empty pool lastAddTime_ stays put, and the next clone starts as soon as one is back.
    if (playTime_ - lastAddTime_ >= Offset && !animatorPool_.empty()) {
      animatorInUse_.push_back(animatorPool_.back());
      animatorPool_.pop_back();
      lastAddTime_ = playTime_;
    }
  } else {
    timeToAdd_ = 0.0f;
  }
  // Clones already running play to their end even when no time is left. Erasing moves the next
  // clone to index i, so i advances only in the other branch.
  for (std::size_t i = 0; i < animatorInUse_.size();) {
    DecoAnimator* clone = animatorInUse_[i];
    if (clone->CurrentTime + dt > 1.0f) {
      // Rewinds the clone, so its next run starts from 0.
      clone->Interp(0.0f);
      animatorPool_.push_back(clone);
      animatorInUse_.erase(animatorInUse_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      clone->Interp(clone->CurrentTime + dt);
      ++i;
    }
  }
}

}  // namespace Velmora::Grillhaus
