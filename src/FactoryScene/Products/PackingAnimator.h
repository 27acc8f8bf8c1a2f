#pragma once
// Packing at the lift: PackingAnimator moves one product along a path while its event trigger
// shows it packed ("pack"), hides it ("start") and feeds the wrapping machine ("end");
// PackerAnimator staggers several of them over a count of boxes.
#include "FactoryScene/Animators/AnimatorSynchronizer.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {
class Tween;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class AnimatorEventTrigger;
class AnimatorTimeStep;
class OffsetAnimatorSequence;
class PathMoveAnimator;
class ProductModelContent;

class PackingAnimator : public AnimatorSynchronizer {
 public:
  AnimatorTimeStep* WrapingAnimator = nullptr;

  // Its first animator when that is a path, its second when that is an event trigger.
  PathMoveAnimator* PathMove() const;
  AnimatorEventTrigger* EventTrigger() const;
  // The stored product, else the first product model under it (then stored).
  ProductModelContent* Product();

  // Takes the product under itself (turned a quarter about the downward axis) and hides it.
  void Setup(ProductModelContent& product);
  using AnimatorSynchronizer::Setup;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void OnEvent(const std::string& value);

  ProductModelContent* product_ = nullptr;
  Platform::NotCopied<Platform::CompositeDisposable> subscription_;
};

class PackerAnimator : public DecoAnimator {
 public:
  std::vector<PackingAnimator*> animatorList;
  OffsetAnimatorSequence* wrapingAnimator = nullptr;
  float Offset = 0.1f;
  int loopCount = 1;

  ~PackerAnimator() override;

  void Inject(Platform::TweenRunner* runner) { runner_ = runner; }
  // Plays a count of boxes over a duration in milliseconds (at least one second).
  void StartTweening(int count, int64_t duration);
  void SetCount(int count);
  void SetCount() { SetCount(loopCount); }
  float GetCapacityStartCutOff() const;
  float TotalPackageT() const { return totalPackageT_; }

 protected:
  void InterpValue(float t) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
  void OnDestroy() override;

 private:
  void KillTween();

  Platform::TweenRunner* runner_ = nullptr;
  Platform::NotCopied<Platform::Tween*> tweener_;
  float totalPackageT_ = 1.0f;
};

}  // namespace Velmora::Grillhaus
