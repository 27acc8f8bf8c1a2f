/*
 * Lends out copies of one original and takes them back. A waiting copy sits in inactive_, which
 * holds it for reuse, while out_ merely records the effects on loan; Spawn moves a copy one way
 * and Despawn the other.
 */
#include "App/Effects/VisualEffectPool.h"

#include <algorithm>
#include <string>

#include "App/Effects/VisualEffect.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Grillhaus {

VisualEffectObjectPool::VisualEffectObjectPool(std::shared_ptr<Platform::SceneObject> original,
                                               Platform::SceneObject& parent,
                                               VisualEffectPoolSettings settings)
    : original_(std::move(original)), parent_(parent), settings_(settings) {
  // An initial size of 10 with a maximum of 4 makes 4 copies, and a negative one makes none. The
  // maximum itself must not be negative, as clamp needs ordered bounds.
  Grow(std::clamp(settings_.initialSize, 0, settings_.maxSize));
}

VisualEffectObjectPool::~VisualEffectObjectPool() = default;

void VisualEffectObjectPool::Grow(int count) {
  for (int i = 0; i < count; ++i) {
    auto copy = original_->World().Instantiate(*original_, &parent_);
    copy->SetActive(false);
    // Checked here because Spawn dereferences the component without asking.
    if (!copy->GetComponent<VisualEffect>()) {
      original_->World().DestroyImmediate(*copy);
      throw Platform::InvalidOperationException("The effect template " + original_->Name() +
                                                " has no effect");
    }
    inactive_.push_back(std::move(copy));
  }
}

VisualEffect& VisualEffectObjectPool::Spawn() {
  if (destroyed_)
    throw Platform::InvalidOperationException("The pool of " + original_->Name() + " was destroyed");
  if (inactive_.empty()) {
    const int total = NumActive();
    if (settings_.expandMethod == PoolExpandMethod::Disabled || total >= settings_.maxSize)
      throw Platform::InvalidOperationException("The pool of " + original_->Name() +
                                                " is empty and may not grow past " + std::to_string(total));
    // No copy is waiting at this point, so the copies out are the whole pool. With 4 out and a
    // maximum of 6, Double wants 4 more and gets 2; with none out it wants 1, since doubling zero
    // would add nothing.
    const int wanted = settings_.expandMethod == PoolExpandMethod::Double ? std::max(1, total) : 1;
    Grow(std::min(wanted, settings_.maxSize - total));
  }
  auto object = std::move(inactive_.back());
  inactive_.pop_back();
  object->SetActive(true);
  VisualEffect* effect = object->GetComponent<VisualEffect>();
  out_.insert(effect);
  return *effect;
}

void VisualEffectObjectPool::Despawn(VisualEffect& effect) {
  // A copy returned twice, or one from another pool, is ignored; otherwise the same object could
  // wait twice and be lent to two users.
  if (out_.erase(&effect) == 0) return;
  Platform::SceneObject& object = effect.GameObject();
  if (destroyed_) {
    object.World().Destroy(object);
    return;
  }
  object.SetActive(false);
  inactive_.push_back(object.SharedFromThis());
}

void VisualEffectObjectPool::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  for (auto& object : inactive_) object->World().Destroy(*object);
  inactive_.clear();
  original_->World().Destroy(*original_);
}

void VisualEffectPool::Dispose() {
  ReferableOf::Dispose();
  // Destroyed explicitly, because effects still playing may hold the pool too and would put off
  // its destructor.
  Object()->Destroy();
}

}  // namespace Velmora::Grillhaus
