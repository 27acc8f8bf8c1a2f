/*
 * Plays packed products along staggered paths and spreads them over a requested number of boxes.
 * StartTweening sets the count and runs a tween from 0 to 1, whose value reaches InterpValue,
 * which gives each packing animator its own shifted time. With fewer boxes than animators,
 * SetCount puts the stagger into the animators' cut-offs; otherwise InterpValue computes it. Each
 * packing animator switches its product's look on the events of its own trigger.
 */
#include "FactoryScene/Products/PackingAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "FactoryScene/Animators/AnimatorEventTrigger.h"
#include "FactoryScene/Animators/AnimatorTimeStep.h"
#include "FactoryScene/Animators/MovementAnimator.h"
#include "FactoryScene/Products/ProductModelContent.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus {

void PackingAnimator::ForEachRef(const Platform::RefVisitor& visit) {
  AnimatorSynchronizer::ForEachRef(visit);
  visit(WrapingAnimator, product_);
}

PathMoveAnimator* PackingAnimator::PathMove() const {
  return Animators.empty() ? nullptr : dynamic_cast<PathMoveAnimator*>(Animators[0]);
}

AnimatorEventTrigger* PackingAnimator::EventTrigger() const {
  return Animators.size() < 2 ? nullptr : dynamic_cast<AnimatorEventTrigger*>(Animators[1]);
}

ProductModelContent* PackingAnimator::Product() {
  // The search runs again once the stored product is destroyed, so a replacement placed under this
  // object is picked up.
  if (product_ == nullptr || product_->IsDestroyed())
    product_ = GameObject().GetComponentInChildren<ProductModelContent>(true);
  return product_;
}

void PackingAnimator::Setup(ProductModelContent& product) {
  product_ = &product;
  product.GameObject().SetParent(&GameObject(), false);
  product.GetTransform().SetLocalPositionAndRotation(
      glm::vec3(0.0f), glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, -1.0f, 0.0f)));
  product.ShowNothing();
}

void PackingAnimator::OnEnable() {
  AnimatorSynchronizer::OnEnable();
  // Cleared first, so that enabling twice without a disable between does not handle each event
  // twice.
  subscription_.Clear();
  if (AnimatorEventTrigger* trigger = EventTrigger())
    subscription_.Add(
        trigger->OnEventTrigger.Subscribe([this](const std::string& value) { OnEvent(value); }));
}

void PackingAnimator::OnDisable() { subscription_.Clear(); }

void PackingAnimator::OnEvent(const std::string& value) {
  if (value == "start") {
    if (ProductModelContent* product = Product()) product->ShowNothing();
  } else if (value == "pack") {
    if (ProductModelContent* product = Product()) product->ShowPacked();
  } else if (value == "end") {
    if (WrapingAnimator != nullptr) WrapingAnimator->AddTime(0.1f);
  }
}

// The tween's setter calls back into this object, so the tween has to be killed before the object
// goes.
PackerAnimator::~PackerAnimator() { KillTween(); }

void PackerAnimator::ForEachRef(const Platform::RefVisitor& visit) { visit(animatorList, wrapingAnimator); }

void PackerAnimator::OnDestroy() { KillTween(); }

void PackerAnimator::KillTween() {
  if (tweener_ == nullptr) return;
  Platform::Tween* running = tweener_;
  // The field is emptied before Kill, so the kill callback finds no match and has nothing to
  // clear.
  tweener_ = nullptr;
  running->Kill();
}

void PackerAnimator::StartTweening(int count, int64_t duration) {
  KillTween();
  // The count takes effect even without a runner; only the playback is left out.
  SetCount(count);
  if (runner_ == nullptr) return;
  // Both tween callbacks outlive this call, so they share the value on the heap.
  auto value = std::make_shared<float>(0.0f);
  Platform::Tween& tween = runner_->To([value] { return *value; },
                                       [this, value](const float& v) {
                                         *value = v;
                                         // The duration is turned into seconds with a floor of
                                         // one: 3500 plays for 3.5, 500 for 1.
                                         Interp(v);
                                       },
                                       1.0f, std::max(1.0f, static_cast<float>(duration) / 1000.0f));
  // Only the tween still on record clears the field, so the end of an older one cannot erase its
  // successor.
  tween.OnKill([this, &tween] {
    if (tweener_ == &tween) tweener_ = nullptr;
  });
  tweener_ = &tween;
}

void PackerAnimator::SetCount(int count) {
  loopCount = count;
  const int n = static_cast<int>(animatorList.size());
  for (int i = 0; i < n; ++i) {
    PackingAnimator* animator = animatorList[static_cast<std::size_t>(i)];
    if (animator == nullptr) continue;
    // Too few boxes for all animators: with an Offset of 0.1, four animators and a count of 3, the
    // start cut-offs are 0, 0.1 and 0.2, the end cut-offs 0.2, 0.1 and 0, and the fourth is
    // switched off.
    if (count < n) {
      animator->StartCutOff = Offset * static_cast<float>(i);
      animator->EndCutOff = Offset * static_cast<float>(count - 1 - i);
      animator->GameObject().SetActive(i < count);
    } else {
      animator->StartCutOff = 0.0f;
      animator->EndCutOff = 0.0f;
      animator->GameObject().SetActive(true);
    }
  }
  // The length in passes of one path: one pass, plus an Offset for each box beyond the animators.
  // Four animators, 14 boxes and an Offset of 0.1 give 2.
  totalPackageT_ = Offset * static_cast<float>(std::max(count - n, 0)) + 1.0f;
  if (count < n && wrapingAnimator != nullptr)
    wrapingAnimator->StartCutOff = Offset * static_cast<float>(count);
}

// Half a pass as a share of the whole: 0.25 for a length of 2. When the animators are enough for
// the boxes, it is counted back from 1 and scaled by the share in use, so 2 boxes on 4 animators
// give 0.75.
float PackerAnimator::GetCapacityStartCutOff() const {
  const auto n = static_cast<float>(animatorList.size());
  if (n < static_cast<float>(loopCount)) return 0.5f / totalPackageT_;
  return 1.0f - (0.5f / totalPackageT_) * (static_cast<float>(loopCount) / n);
}

void PackerAnimator::InterpValue(float t) {
  if (wrapingAnimator != nullptr) wrapingAnimator->Interp(t);
  const int n = static_cast<int>(animatorList.size());
  if (loopCount < n) {
    for (PackingAnimator* animator : animatorList)
      if (animator != nullptr) animator->Interp(t);
    return;
  }
  const float u = totalPackageT_ * t;
  const float f = u - std::floor(u);
  // Animators wrap round only when more than half a pass from both ends; nearer the ends they are
  // clamped, so a later one waits at 0 for its turn.
  const bool looping = u > 0.5f && totalPackageT_ - u > 0.5f;
  const float spread = Offset * static_cast<float>(std::min(n, loopCount)) + 1.0f;
  for (int i = 0; i < n; ++i) {
    PackingAnimator* animator = animatorList[static_cast<std::size_t>(i)];
    if (animator == nullptr) continue;
    const float shift = Offset * static_cast<float>(i);
    if (looping) {
      float at = f - shift;
      // One added pass is enough only while Offset times the index is no more than 1.
      if (at < 0.0f) at += 1.0f;
      animator->Interp(at);
    } else {
      // With four animators, an Offset of 0.1 and f at 0.25, the spread is 1.4 and the times are
      // 0.35, 0.25, 0.15 and 0.05.
      animator->Interp(std::clamp(f * spread - shift, 0.0f, 1.0f));
    }
  }
}

}  // namespace Velmora::Grillhaus
