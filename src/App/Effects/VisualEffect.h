#pragma once
// A visual effect on a scene object: it plays, stops and tells whether it is still active. The
// base kind drives its child effects; the others drive an animator, tween animations or a
// particle system, and count as active while that part runs, then as the base does.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class Animator;
class Camera;
class ParticleSystem;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class VisualEffect : public Platform::Component {
 public:
  std::vector<VisualEffect*> children;
  bool lockRotation = false;
  bool LockRotation() const { return lockRotation; }

  virtual bool Active() const;
  virtual void Play();
  virtual void Stop();

  // A screen-space rectangle follows the camera's view of the point (nothing without a camera);
  // any other transform moves to it.
  void SetPosition(glm::vec3 worldPosition, const Platform::Camera* camera);
  // Unless the rotation is locked.
  void SetRotation(const glm::quat& worldRotation);

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

class AnimatorVisualEffect : public VisualEffect {
 public:
  static constexpr const char* RESET_TRIGGER = "Reset";
  static constexpr const char* STOP_TRIGGER = "Stop";

  Platform::Animator* component = nullptr;

  bool Active() const override;
  void Play() override;
  void Stop() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

// What a tween animation on an effect's object offers it.
class ITweenAnimation {
 public:
  virtual ~ITweenAnimation() = default;
  virtual bool IsComplete() const = 0;
  virtual void Restart() = 0;
  virtual void Rewind() = 0;
};

class TweenAnimationVisualEffect : public VisualEffect {
 public:
  bool Active() const override;
  void Play() override;
  void Stop() override;

 protected:
  // Gathers the tween animations on the object.
  void Awake() override;

 private:
  std::vector<ITweenAnimation*> animations_;
};

class ParticleVisualEffect : public VisualEffect {
 public:
  Platform::ParticleSystem* component = nullptr;

  bool Active() const override;
  void Play() override;
  // Stops emitting; living particles run out.
  void Stop() override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus
