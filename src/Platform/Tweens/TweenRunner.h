#pragma once
// Makes and steps tweens. Each Update steps every playing tween by the frame's scaled or
// unscaled delta; a tween made during an Update first steps at the next one. Ended tweens are
// dropped after the pass. Nothing is allocated per Update once the lists have reached the
// capacity (grown as needed; SetCapacity reserves ahead). Main thread only.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/Tween.h"

namespace Velmora::Platform {

class GameLoop;

class TweenRunner {
 public:
  static constexpr int DefaultTweenerCapacity = 200;
  static constexpr int DefaultSequenceCapacity = 50;

  TweenRunner();
  // Kills every remaining tween (kill callbacks run, awaiters end).
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void SetCapacity(int tweeners, int sequences);
  int Capacity() const { return capacity_; }

  Tweener<float>& To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                     float duration);
  Tweener<glm::vec2>& To(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                         glm::vec2 endValue, float duration);
  Tweener<glm::vec3>& To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                         glm::vec3 endValue, float duration);
  // Colours (r, g, b, a) and any other four-component value.
  Tweener<glm::vec4>& To(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                         glm::vec4 endValue, float duration);
  // Rotations along the shortest arc; relative ends turn by the given rotation.
  Tweener<glm::quat>& To(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                         glm::quat endValue, float duration);
  // A decaying oscillation around the start value: out by `punch` and back, vibrato half-swings,
  // the swings past the start scaled by elasticity (0 to 1). Ends on the start value.
  Tweener<glm::vec3>& Punch(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                            glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  Sequence& CreateSequence();
  // Takes a tween made elsewhere (a subclass of Tween) into the runner.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    T& added = *tween;
    Adopt(std::move(tween));
    return added;
  }

  void Update(float deltaTime, float unscaledDeltaTime);
  // Steps with the loop's Update from then on.
  void Attach(GameLoop& loop);

  // Kills the tweens with this id (complete: moving them to their end first); returns how many.
  int Kill(std::string_view id, bool complete = false);
  int Complete(std::string_view id) { return Kill(id, true); }
  int KillAll(bool complete = false);
  bool IsTweening(std::string_view id) const;
  int ActiveCount() const;

 private:
  void Adopt(std::shared_ptr<Tween> tween);

  std::vector<std::shared_ptr<Tween>> active_;
  int capacity_ = DefaultTweenerCapacity + DefaultSequenceCapacity;
  int iterating_ = 0;
  CompositeDisposable subscriptions_;
};

}  // namespace Velmora::Platform
