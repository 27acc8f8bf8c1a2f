#pragma once
// A piece of behaviour on a scene object. The world runs its hooks:
//   Awake        once, when the object is first active in the hierarchy (at once if it is);
//   OnEnable     each time it becomes active and enabled; OnDisable when it stops being so;
//   Start        once, before its first Update (or FixedUpdate), while active and enabled;
//   Update, LateUpdate each frame and FixedUpdate each fixed step, while active and enabled;
//   OnDestroy    once when destroyed, only if Awake ran;
//   OnApplicationPause, OnApplicationFocus, OnApplicationQuit on every active and enabled one.
// A hook that throws is logged; the others still run.
#include <memory>
#include <string>

#include "Platform/Core/NotCopied.h"

namespace Velmora::Platform {

class CloneMap;
class RefVisitor;
class SceneObject;
class SceneWorld;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies a template's settings (the enabled flag, and a derived class's fields), never its
  // place in a scene or its lifecycle state: used by SceneWorld::Instantiate. A derived class
  // keeps the defaulted copy: its settings are plain members, its references are named in
  // ForEachRef, and state of its own that a copy must not share is held as NotCopied.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // The owner; valid for as long as the component is on it.
  bool IsAttached() const { return owner_ != nullptr; }
  SceneObject& GameObject() const { return *owner_; }
  Transform& GetTransform() const;
  SceneWorld& World() const;
  const std::string& Name() const;
  int GetInstanceID() const { return instanceId_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }
  bool IsDestroyed() const { return destroyed_ || destroyPending_; }

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Names every member that may point at parts of the copied tree (`visit(target_, items_)`),
  // after the base's: once the whole tree is copied, Instantiate re-points the copy's at its own
  // parts. A reference to anything outside the template keeps pointing there.
  virtual void ForEachRef(const RefVisitor& /*visit*/) {}
  // After Instantiate, once every copy's references are re-pointed: for a copy that must do more
  // than that (re-join or rebuild something from its references).
  virtual void OnCloned(const CloneMap& /*map*/) {}

 private:
  friend class SceneObject;
  friend class SceneWorld;
  using Cloner = std::shared_ptr<Component> (*)(const Component&);

  SceneObject* owner_ = nullptr;
  Cloner cloner_ = nullptr;
  int instanceId_ = 0;
  int updateSlot_ = -1;  // index in the world's update list, -1 when not in it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable delivered and no OnDisable since
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

}  // namespace Velmora::Platform
