#pragma once
// Progress passed on to other progress animators: all at once (AnimatorSynchronizer), one
// after the other (AnimatorSequence), or staggered by an offset (OffsetAnimatorSequence).
#include <vector>

#include "FactoryScene/Animators/DecoAnimator.h"

namespace Velmora::Grillhaus {

class AnimatorSynchronizer : public DecoAnimator {
 public:
  std::vector<DecoAnimator*> Animators;

 protected:
  void InterpValue(float t) override;
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

// With n members, member i plays over [i / n, (i + 1) / n].
class AnimatorSequence : public AnimatorSynchronizer {
 public:
  // False: members not yet started are left alone.
  bool updateAll = true;

 protected:
  void InterpValue(float t) override;
};

// Each member starts Offset after the one before it; looping members wrap around instead.
class OffsetAnimatorSequence : public AnimatorSynchronizer {
 public:
  float Offset = 0.1f;
  bool loop = false;
  int loopCount = 1;

 protected:
  void InterpValue(float t) override;
};

}  // namespace Velmora::Grillhaus
