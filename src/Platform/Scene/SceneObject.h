#pragma once
// A node of a scene: a name, tag and layer, an active flag, a transform (always its first
// component), further components and ordered children. Objects are made by Scene::CreateObject,
// SceneObject::CreateChild or SceneWorld::Instantiate; a parent owns its children and a scene
// its root objects. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

class Scene;
class SceneWorld;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  struct Key {};

 public:
  static constexpr int LayerCount = 32;

  SceneObject(Key, SceneWorld& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0 to 31; anything else throws ArgumentOutOfRangeException.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  int GetInstanceID() const { return instanceId_; }
  SceneWorld& World() const { return *world_; }
  // The scene of the root; none once destroyed.
  Scene* GetScene() const { return scene_; }

  // --- Activation ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- Hierarchy ---
  Transform& GetTransform() const { return *transform_; }
  SceneObject* Parent() const { return parent_; }
  // Null makes it a root of its current scene. worldPositionStays keeps the world pose.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& GetChild(int index) const;
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
  // A descendant by relative path of names ("a/b/c"), inactive ones included.
  SceneObject* Find(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Names from the root, joined by '/'.
  std::string Path() const;
  std::shared_ptr<SceneObject> CreateChild(std::string name);
  std::shared_ptr<SceneObject> SharedFromThis() { return shared_from_this(); }

  // --- Components ---
  // Adding a Transform subtype replaces the transform, keeping its local pose.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>)
      component->cloner_ = [](const Component& c) -> std::shared_ptr<Component> {
        return std::make_shared<T>(static_cast<const T&>(c));
      };
    T& added = *component;
    if constexpr (std::is_base_of_v<Transform, T>)
      ReplaceTransform(std::move(component));
    else
      Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyed_) return typed;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyed_) out.push_back(typed);
  }
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (const auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
      if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // --- Ending ---
  // Destroys the object and what is below it at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_ || destroyPending_; }

 private:
  friend class Component;
  friend class Scene;
  friend class SceneWorld;
  friend class Transform;

  void Attach(std::shared_ptr<Component> component);
  void ReplaceTransform(std::shared_ptr<Transform> transform);
  void SetSceneRecursive(Scene* scene);
  void UpdateActiveInHierarchy();
  std::vector<std::shared_ptr<SceneObject>>& Siblings() const;

  SceneWorld* world_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<SceneObject>> children_;
  int instanceId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once placed under an active parent or scene
  bool destroyPending_ = false;
  bool destroyed_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace Velmora::Platform
