/*
 * Creates tweens, keeps them in one list and steps that list on each update. Ending a tween or
 * adding it to a sequence only marks it; Update removes marked entries once its outermost pass is
 * over, so callbacks may create and kill tweens during a pass. Stepping, killing and counting all
 * skip a tween inside a sequence, because the sequence acts for it.
 */
#include "Platform/Tweens/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Loop/GameLoop.h"

namespace Velmora::Platform {

namespace {

// Progress outside 0 to 1 extrapolates, which lets back and elastic eases overshoot: from 10 to 20
// at 1.1 gives 21.
template <class T>
T LerpLinear(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

glm::quat LerpRotation(const glm::quat& from, const glm::quat& to, float t) {
  // Normalized because rounding, and the linear blend slerp uses for nearly equal rotations, can
  // leave a length other than 1.
  return glm::normalize(glm::slerp(from, to, t));
}

// Adding quaternions does not combine turns, so a relative end multiplies them. With the offset on
// the right, the turn is about the object's own rotated axes.
glm::quat TurnBy(const glm::quat& start, const glm::quat& by) { return glm::normalize(start * by); }

// Swings a value along a vector and back with fading strength. Vibrato counts half swings. With
// vibrato 10 and elasticity 0.5, progress 0.05 gives 0.95 of the punch and progress 0.15 gives
// -0.425 of it.
class PunchTween : public Tweener<glm::vec3> {
 public:
  PunchTween(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato, float elasticity)
      : Tweener<glm::vec3>(std::move(getter), std::move(setter), punch, duration, LerpLinear<glm::vec3>),
        punch_(punch),
        vibrato_(std::max(vibrato, 1)),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

 protected:
  void Startup() override {
    Tweener<glm::vec3>::Startup();
    // Valid only after the base Startup, which reads the getter unless From supplied a value.
    origin_ = StartValue();
  }
  void Apply(float t) override {
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato_) * t);
    // Elasticity weakens only the swings to the far side; at 0 the value does not cross its
    // origin.
    if (swing < 0.0f) swing *= elasticity_;
    // The fade reaches zero at progress 1, so the value lands exactly on its origin.
    ApplyValue(origin_ + punch_ * ((1.0f - t) * swing));
  }

 private:
  glm::vec3 punch_;
  glm::vec3 origin_{0.0f};
  int vibrato_;
  float elasticity_;
};

}  // namespace

TweenRunner::TweenRunner() { active_.reserve(static_cast<size_t>(capacity_)); }

TweenRunner::~TweenRunner() {
  // Comes first so that the loop can no longer call Update on a runner being torn down. KillAll
  // then runs the kill callbacks and releases tasks waiting in AwaitKill.
  subscriptions_.Dispose();
  KillAll(false);
}

void TweenRunner::SetCapacity(int tweeners, int sequences) {
  // One list holds both kinds, so the two counts are summed. This is only reserved room: the list
  // can grow past it, and a smaller value does not shrink it.
  capacity_ = std::max(tweeners, 0) + std::max(sequences, 0);
  active_.reserve(static_cast<size_t>(capacity_));
}

void TweenRunner::Adopt(std::shared_ptr<Tween> tween) {
  tween->runner_ = this;
  active_.push_back(std::move(tween));
}

Tweener<float>& TweenRunner::To(std::function<float()> getter, std::function<void(const float&)> setter,
                                float endValue, float duration) {
  return Add<Tweener<float>>(std::move(getter), std::move(setter), endValue, duration, LerpLinear<float>);
}

Tweener<glm::vec2>& TweenRunner::To(std::function<glm::vec2()> getter,
                                    std::function<void(const glm::vec2&)> setter, glm::vec2 endValue,
                                    float duration) {
  return Add<Tweener<glm::vec2>>(std::move(getter), std::move(setter), endValue, duration,
                                 LerpLinear<glm::vec2>);
}

Tweener<glm::vec3>& TweenRunner::To(std::function<glm::vec3()> getter,
                                    std::function<void(const glm::vec3&)> setter, glm::vec3 endValue,
                                    float duration) {
  return Add<Tweener<glm::vec3>>(std::move(getter), std::move(setter), endValue, duration,
                                 LerpLinear<glm::vec3>);
}

Tweener<glm::vec4>& TweenRunner::To(std::function<glm::vec4()> getter,
                                    std::function<void(const glm::vec4&)> setter, glm::vec4 endValue,
                                    float duration) {
  return Add<Tweener<glm::vec4>>(std::move(getter), std::move(setter), endValue, duration,
                                 LerpLinear<glm::vec4>);
}

Tweener<glm::quat>& TweenRunner::To(std::function<glm::quat()> getter,
                                    std::function<void(const glm::quat&)> setter, glm::quat endValue,
                                    float duration) {
  // Rotations are the one type here that passes its own offset function for relative ends.
  return Add<Tweener<glm::quat>>(std::move(getter), std::move(setter), endValue, duration, LerpRotation,
                                 TurnBy);
}

Tweener<glm::vec3>& TweenRunner::Punch(std::function<glm::vec3()> getter,
                                       std::function<void(const glm::vec3&)> setter, glm::vec3 punch,
                                       float duration, int vibrato, float elasticity) {
  auto& tween = Add<PunchTween>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
  // Linear progress spaces the swings evenly; the default OutQuad would crowd them at the
  // beginning.
  tween.SetEase(Ease::Linear);
  return tween;
}

Sequence& TweenRunner::CreateSequence() { return Add<Sequence>(); }

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  // Counts nested passes, since a callback may call Update. Erasing in an inner pass would shift
  // the entries under the outer loop's index.
  ++iterating_;
  const size_t count = active_.size();  // tweens made during the pass step from the next one
  for (size_t i = 0; i < count; ++i) {
    // Read by index because a callback can add tweens and make the vector move its storage; the
    // tween itself stays in place.
    Tween* tween = active_[i].get();
    if (tween->parent_ != nullptr || tween->killed_) continue;
    tween->Step(tween->unscaled_ ? unscaledDeltaTime : deltaTime);
  }
  --iterating_;
  if (iterating_ > 0) return;
  // A child that joined a sequence is dropped too, as the sequence holds its own shared pointer to
  // it.
  active_.erase(
      std::remove_if(active_.begin(), active_.end(),
                     [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->parent_ != nullptr; }),
      active_.end());
}

void TweenRunner::Attach(GameLoop& loop) {
  // The callback refers to this runner and to the loop by address, so the loop must outlive the
  // subscription.
  subscriptions_.Add(loop.SubscribeUpdate([this, &loop] {
    Update(static_cast<float>(loop.DeltaTime()), static_cast<float>(loop.UnscaledDeltaTime()));
  }));
}

int TweenRunner::Kill(std::string_view id, bool complete) {
  int killed = 0;
  // The size is read again each time round, so a tween with this id that a callback creates is
  // killed as well.
  for (size_t i = 0; i < active_.size(); ++i) {
    // This copy keeps the tween alive while its callbacks run, even if they cause the list to drop
    // it.
    std::shared_ptr<Tween> tween = active_[i];
    if (tween->killed_ || tween->parent_ != nullptr || tween->id_ != id) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

// Tweens created by callbacks during the pass are ended too. The result counts a sequence as one,
// whatever it contains.
int TweenRunner::KillAll(bool complete) {
  int killed = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    std::shared_ptr<Tween> tween = active_[i];
    if (tween->killed_ || tween->parent_ != nullptr) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

// Paused tweens and those still in their delay count as tweening.
bool TweenRunner::IsTweening(std::string_view id) const {
  return std::any_of(active_.begin(), active_.end(), [&](const std::shared_ptr<Tween>& t) {
    return !t->killed_ && t->parent_ == nullptr && t->id_ == id;
  });
}

// Counted rather than taken from the list's size, because ended tweens stay listed until an update
// removes them.
int TweenRunner::ActiveCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const std::shared_ptr<Tween>& t) {
    return !t->killed_ && t->parent_ == nullptr;
  }));
}

}  // namespace Velmora::Platform
