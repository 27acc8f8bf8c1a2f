/*
 * Keeps the object tree consistent: which list owns a node, which scene it is in and whether it is
 * active in the hierarchy. Changes of parent or active flag end in UpdateActiveInHierarchy, which
 * derives the state from the node above and hands it to the components, through the world, and
 * then to the children. A move takes the object out of one sibling list and appends it to another,
 * so a local reference has to keep it alive in between.
 */
#include "Platform/Scene/SceneObject.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

SceneObject::SceneObject(Key, SceneWorld& world, std::string name)
    : world_(&world), name_(std::move(name)), instanceId_(world.NextInstanceId()) {
  // Made first so that it takes slot 0, which ReplaceTransform and Instantiate rely on. It does
  // not come through AddComponent, so its cloner is set here; without one Instantiate would refuse
  // to copy the object.
  auto transform = std::make_shared<Transform>();
  transform->cloner_ = [](const Component& c) -> std::shared_ptr<Component> {
    return std::make_shared<Transform>(static_cast<const Transform&>(c));
  };
  transform_ = transform.get();
  Attach(std::move(transform));
}

SceneObject::~SceneObject() {
  // Others may still hold a component by shared_ptr; clearing the owner makes IsAttached false
  // instead of leaving a dangling pointer.
  for (auto& c : components_) c->owner_ = nullptr;
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerCount)
    throw ArgumentOutOfRangeException("Layer " + std::to_string(layer) + " of '" + name_ +
                                      "' is not in 0 to 31");
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
  // With a parent, the parent's state alone decides; the scene counts only for a root. An object
  // with neither is inactive.
  const bool placed = parent_ != nullptr ? parent_->activeInHierarchy_ : scene_ != nullptr && scene_->loaded_;
  const bool active = activeSelf_ && placed && !destroyed_;
  // The children derive their state from this value, so when it is unchanged the whole subtree can
  // be skipped.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Hooks may change the hierarchy under us: walk by index and stop once the state flipped back.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
    // The hook may take the component off the object, so a reference is held during the call.
    std::shared_ptr<Component> c = components_[i];
    if (c->destroyed_) continue;
    if (active)
      world_->Activate(*c);
    else if (c->live_)
      world_->Disable(*c);
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_ == active; ++i) {
    std::shared_ptr<SceneObject> child = children_[i];
    child->UpdateActiveInHierarchy();
  }
}

std::vector<std::shared_ptr<SceneObject>>& SceneObject::Siblings() const {
  // Needs a parent or a scene; callers check for one first.
  return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (destroyed_) throw InvalidOperationException("'" + name_ + "' is destroyed and cannot be moved");
  // Null is a no-op only for an object that is already a root in a scene. An unplaced one goes on
  // and joins the active scene.
  if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return;
  // The walk starts at the new parent itself, so it catches both a cycle and an object placed
  // under itself.
  for (const SceneObject* o = parent; o != nullptr; o = o->parent_)
    if (o == this)
      throw InvalidOperationException("'" + name_ + "' cannot be placed under itself or its own child");
  if (parent != nullptr && parent->destroyed_)
    throw InvalidOperationException("'" + parent->name_ + "' is destroyed and cannot take children");

  // Read before the move: once the parent changes, the same local values stand for another world
  // pose.
  const glm::vec3 position = transform_->Position();
  const glm::quat rotation = transform_->Rotation();
  const glm::vec3 scale = transform_->LossyScale();

  // The sibling list may hold the last reference, and the erase below would then destroy the
  // object in the middle of the move.
  std::shared_ptr<SceneObject> self = shared_from_this();
  if (parent_ != nullptr || scene_ != nullptr) {
    auto& siblings = Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
  }
  Scene* scene = parent != nullptr ? parent->scene_ : (scene_ != nullptr ? scene_ : world_->ActiveScene());
  if (scene == nullptr) throw InvalidOperationException("No scene is loaded to hold '" + name_ + "'");
  // Siblings picks its list from parent_ and scene_, so both change after the erase from the old
  // list and before the push to the new one.
  parent_ = parent;
  SetSceneRecursive(scene);
  Siblings().push_back(self);

  if (worldPositionStays) {
    // Taking the parent's rotation off the world rotation leaves the local one: 120 degrees about
    // an axis under a parent turned 90 about the same axis gives 30.
    transform_->localRotation_ = parent != nullptr
                                     ? glm::normalize(glm::inverse(parent->transform_->Rotation()) * rotation)
                                     : rotation;
    const glm::vec3 parentScale = parent != nullptr ? parent->transform_->LossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be divided
    // out, so that axis becomes 0.
    transform_->localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0.0f,
                                        parentScale.y != 0 ? scale.y / parentScale.y : 0.0f,
                                        parentScale.z != 0 ? scale.z / parentScale.z : 0.0f);
    transform_->localPosition_ =
        parent != nullptr ? parent->transform_->InverseTransformPoint(position) : position;
  }
  transform_->worldDirty_ = false;  // force the walk below to reach every descendant
  transform_->Changed();
  // Last, so that hooks run by the move see the final parent, scene and pose.
  UpdateActiveInHierarchy();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

SceneObject& SceneObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount())
    throw ArgumentOutOfRangeException("Child " + std::to_string(index) + " of '" + name_ +
                                      "' does not exist");
  return *children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  // Empty steps are skipped, so "a//b" finds what "a/b" does, and an empty path gives this object
  // itself, which the world's path search uses.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    const SceneObject* next = nullptr;
    // The first live child of that name is taken and there is no going back: with two children
    // "a", "a/b" fails if just the second one has a "b".
    for (const auto& child : current->children_)
      if (!child->destroyed_ && child->name_ == step) {
        next = child.get();
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

// An object counts as a child of itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

int SceneObject::GetSiblingIndex() const {
  if (parent_ == nullptr && scene_ == nullptr) return 0;
  const auto& siblings = Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr && scene_ == nullptr) return;
  auto& siblings = Siblings();
  const int from = GetSiblingIndex();
  // With four siblings, -1 becomes 0 and 99 becomes 3.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  std::shared_ptr<SceneObject> self = siblings[static_cast<size_t>(from)];
  siblings.erase(siblings.begin() + from);
  // The index is the final position, counted after the erase: moving the first of A, B, C, D to 2
  // leaves B, C, D and then gives B, C, A, D.
  siblings.insert(siblings.begin() + to, std::move(self));
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) path = o->name_ + "/" + path;
  return path;
}

std::shared_ptr<SceneObject> SceneObject::CreateChild(std::string name) {
  if (destroyed_) throw InvalidOperationException("'" + name_ + "' is destroyed and cannot take children");
  auto child = std::make_shared<SceneObject>(Key{}, *world_, std::move(name));
  // Keeps the child's local pose, so it is placed relative to this object; SetParent also
  // activates it.
  child->SetParent(this, false);
  return child;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  if (destroyed_) throw InvalidOperationException("'" + name_ + "' is destroyed and cannot take components");
  // Owner and id are set before Activate, since Awake may use them. On an inactive object Awake
  // waits for UpdateActiveInHierarchy.
  component->owner_ = this;
  component->instanceId_ = world_->NextInstanceId();
  Component& added = *component;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) world_->Activate(added);
}

void SceneObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
  Transform* old = transform_;
  transform->localPosition_ = old->localPosition_;
  transform->localRotation_ = old->localRotation_;
  transform->localScale_ = old->localScale_;
  transform->owner_ = this;
  transform->instanceId_ = world_->NextInstanceId();
  std::shared_ptr<Component> previous = components_.front();
  // The new transform takes the front slot before the old one ends, so hooks run by DestroyNow
  // already get it from GetTransform. DestroyNow then does not find the old one in the list and
  // erases nothing.
  components_.front() = transform;
  transform_ = transform.get();
  world_->DestroyNow(*previous);
  transform_->Changed();
  if (activeInHierarchy_) world_->Activate(*transform);
}

void SceneObject::Destroy() { world_->Destroy(*this); }

}  // namespace Velmora::Platform
