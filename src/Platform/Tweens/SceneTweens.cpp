/*
 * Builds tweens that read and write a transform or a material through a pair of lambdas, and hands
 * them to a TweenRunner that steps them. The transform lambdas hold a plain reference, so those
 * tweens pass through Bound, which ties them to the life of the scene object. The material tween
 * holds shared ownership instead and needs no such check. The returned reference is for chaining
 * further settings before the tween starts.
 */
#include "Platform/Tweens/SceneTweens.h"

#include "Platform/Graphics/Material.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

namespace {

// Ends the tween once its object is gone, so no setter runs on a destroyed transform.
template <class T>
Tweener<T>& Bound(Tweener<T>& tween, Transform& target) {
  // A weak pointer, so a running tween does not keep the object in memory.
  std::weak_ptr<SceneObject> owner = target.GameObject().SharedFromThis();
  // Tweens ask this before they touch the transform. IsDestroyed is tested as well because an
  // object can be marked destroyed while someone still holds a pointer to it.
  tween.SetAlive([owner] {
    auto o = owner.lock();
    return o && !o->IsDestroyed();
  });
  return tween;
}

}  // namespace

Tweener<glm::vec3>& TweenPosition(TweenRunner& runner, Transform& t, glm::vec3 end, float duration) {
  return Bound(
      runner.To([&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration),
      t);
}

Tweener<glm::vec3>& TweenLocalPosition(TweenRunner& runner, Transform& t, glm::vec3 end, float duration) {
  return Bound(runner.To([&t] { return t.LocalPosition(); },
                         [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end, duration),
               t);
}

Tweener<glm::vec3>& TweenScale(TweenRunner& runner, Transform& t, glm::vec3 end, float duration) {
  return Bound(runner.To([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); },
                         end, duration),
               t);
}

Tweener<glm::vec3>& TweenScale(TweenRunner& runner, Transform& t, float end, float duration) {
  // One factor for all three axes: 2 becomes (2, 2, 2).
  return TweenScale(runner, t, glm::vec3(end), duration);
}

Tweener<glm::quat>& TweenRotation(TweenRunner& runner, Transform& t, glm::vec3 endEuler, float duration) {
  // The angles become one quaternion before the tween is made, so full turns are lost: from no
  // rotation, an end of 270 degrees about one axis turns 90 degrees the other way.
  return Bound(runner.To([&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); },
                         QuaternionFromEuler(endEuler), duration),
               t);
}

Tweener<glm::quat>& TweenLocalRotation(TweenRunner& runner, Transform& t, glm::quat end, float duration) {
  return Bound(runner.To([&t] { return t.LocalRotation(); },
                         [&t](const glm::quat& q) { t.SetLocalRotation(q); }, end, duration),
               t);
}

Tweener<glm::quat>& TweenLocalRotation(TweenRunner& runner, Transform& t, glm::vec3 endEuler,
                                       float duration) {
  return TweenLocalRotation(runner, t, QuaternionFromEuler(endEuler), duration);
}

// The scale to return to is read when the punch first plays, not here. A punch that begins while
// another is swinging takes the swung scale as its rest value.
Tweener<glm::vec3>& PunchScale(TweenRunner& runner, Transform& t, glm::vec3 punch, float duration,
                               int vibrato, float elasticity) {
  return Bound(runner.Punch([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); },
                            punch, duration, vibrato, elasticity),
               t);
}

Tweener<glm::vec3>& PunchPosition(TweenRunner& runner, Transform& t, glm::vec3 punch, float duration,
                                  int vibrato, float elasticity) {
  return Bound(
      runner.Punch([&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); },
                   punch, duration, vibrato, elasticity),
      t);
}

Tweener<glm::vec2>& TweenMaterialOffset(TweenRunner& runner, std::shared_ptr<Material> material,
                                        glm::vec2 end, float duration) {
  // The setter can use a raw pointer because the getter, stored in the same tween, owns a share of
  // the material for as long as the tween exists.
  Material* m = material.get();
  return runner.To([material] { return material->MainTextureOffset(); },
                   [m](const glm::vec2& v) { m->SetMainTextureOffset(v); }, end, duration);
}

}  // namespace Velmora::Platform
