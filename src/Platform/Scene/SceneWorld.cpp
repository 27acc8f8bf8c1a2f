/*
 * Owns the scenes and runs the lifecycle of their components. Activate, Enable and Disable change
 * a component's state and keep the start queue and the update list in step with it; the frame
 * passes run those two. Destroy marks and queues, and FlushDestroyed carries it out through
 * DestroyNow after the late updates. Frames come from direct calls of Frame and FixedStep or from
 * an attached game loop, which then supplies the clock. Hooks can change the lists while they are
 * walked, so the update list is indexed and a removed entry leaves an empty slot.
 */
#include "Platform/Scene/SceneWorld.h"

#include <algorithm>
#include <functional>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/CloneMap.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

namespace {

// A hook that throws must not stop the others: log it and go on.
template <class F>
void Guarded(Component& c, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    // Name reads the owner, so a component that has left its object is logged with an empty name.
    Log::Exception(e, std::string(hook) + " of '" + (c.IsAttached() ? c.Name() : std::string()) + "'");
  }
}

}  // namespace

SceneWorld::SceneWorld() {
  // Kept out of scenes_, so FindScene does not return it and closing the ordinary scenes leaves it
  // open.
  persistent_ = std::make_shared<Scene>(Scene::Key{}, *this, PersistentSceneName, std::string(), -1);
}

SceneWorld::~SceneWorld() {
  // The loop's callbacks capture this, so they go before the scenes do. The persistent scene
  // closes last, so its objects are still there for the hooks of the others.
  Detach();
  while (!scenes_.empty()) CloseScene(*scenes_.back());
  CloseScene(*persistent_);
  // Services may be used by the last OnDisable and OnDestroy calls above.
  services_.clear();
}

std::shared_ptr<Scene> SceneWorld::CreateScene(std::string name, std::string path, int buildIndex) {
  // Must come before the name is moved into the scene.
  if (path.empty()) path = name;
  auto scene = std::make_shared<Scene>(Scene::Key{}, *this, std::move(name), std::move(path), buildIndex);
  scenes_.push_back(scene);
  if (activeScene_ == nullptr) activeScene_ = scene.get();
  return scene;
}

void SceneWorld::CloseScene(Scene& scene) {
  if (!scene.loaded_) return;
  // DestroyNow takes the root out of the list, which ends the loop. A root that a hook adds
  // meanwhile is destroyed too, since the scene still counts as loaded.
  while (!scene.roots_.empty()) {
    std::shared_ptr<SceneObject> root = scene.roots_.back();
    DestroyNow(*root);
  }
  // Cleared once the objects are gone and before the container ends, so their last hooks still
  // have the container while later CreateObject calls throw.
  scene.loaded_ = false;
  if (scene.container_) scene.container_->Dispose();
  // The world may hold the last reference to the scene; this one keeps the argument valid for the
  // comparison below.
  std::shared_ptr<Scene> keep;
  auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (found != scenes_.end()) {
    keep = *found;
    scenes_.erase(found);
  }
  // The oldest scene still open takes over.
  if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* SceneWorld::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

void SceneWorld::SetActiveScene(Scene& scene) {
  // A copy made without a parent goes to the active scene, so the persistent one as active would
  // make such copies outlive scene loads.
  if (!scene.loaded_ || &scene == persistent_.get())
    throw InvalidOperationException("Scene '" + scene.Name() + "' cannot be made the active scene");
  activeScene_ = &scene;
}

void SceneWorld::DontDestroyOnLoad(SceneObject& object) {
  if (object.destroyed_) return;
  // A scene holds roots, so the whole tree around the object moves, not just the object.
  SceneObject* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  std::shared_ptr<SceneObject> self = root->shared_from_this();
  auto& roots = root->scene_->roots_;
  roots.erase(std::find(roots.begin(), roots.end(), self));
  // Both scenes are loaded, so the active state stays as it was and no hook has to run.
  root->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(self);
}

namespace {

SceneObject* FindActive(const std::vector<std::shared_ptr<SceneObject>>& objects, std::string_view name) {
  for (const auto& o : objects) {
    // Nothing below an inactive object is active, so its subtree is skipped.
    if (!o->ActiveInHierarchy()) continue;
    if (o->Name() == name) return o.get();
    if (SceneObject* found = FindActive(o->Children(), name)) return found;
  }
  return nullptr;
}

SceneObject* FindActivePath(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view path,
                            bool rootsOnly) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& o : roots) {
    if (o->ActiveInHierarchy() && o->Name() == first) {
      // With no rest the result is the root itself. Find also returns inactive objects, so the
      // result is checked again, and a root that fails leaves the next of the same name to try.
      SceneObject* found = o->Find(rest);
      if (found != nullptr && found->ActiveInHierarchy()) return found;
    }
    // Without a leading slash the path may start at any depth: "a/b" also finds "x/a/b".
    if (!rootsOnly && o->ActiveInHierarchy())
      if (SceneObject* found = FindActivePath(o->Children(), path, false)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* SceneWorld::Find(std::string_view nameOrPath) const {
  const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
  // "/a" has no slash left after this, so rooted is kept to send it to the path search, which then
  // looks at roots alone.
  if (rooted) nameOrPath.remove_prefix(1);
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  auto search = [&](const Scene& scene) -> SceneObject* {
    if (!isPath && !rooted) return FindActive(scene.roots_, nameOrPath);
    return FindActivePath(scene.roots_, nameOrPath, rooted);
  };
  // Scenes are searched in the order they were made, and the persistent one last.
  for (const auto& s : scenes_)
    if (SceneObject* found = search(*s)) return found;
  return search(*persistent_);
}

std::shared_ptr<SceneObject> SceneWorld::Instantiate(const SceneObject& original, SceneObject* parent,
                                                     bool worldPositionStays) {
  if (original.destroyed_)
    throw InvalidOperationException("'" + original.name_ + "' is destroyed and cannot be copied");
  if (parent == nullptr && activeScene_ == nullptr)
    throw InvalidOperationException("No scene is loaded to hold a copy of '" + original.name_ + "'");
  CloneMap map;
  std::vector<Component*> copies;
  // Copy the whole tree first, unplaced (so nothing wakes), then place it: Awake sees a finished copy.
  std::function<std::shared_ptr<SceneObject>(const SceneObject&)> copy = [&](const SceneObject& from) {
    auto to = std::make_shared<SceneObject>(SceneObject::Key{}, *this, from.name_);
    to->tag_ = from.tag_;
    to->layer_ = from.layer_;
    to->activeSelf_ = from.activeSelf_;
    // Objects and components both go in the map, from original to copy, so that references to
    // either kind can be re-pointed.
    map.Add(&from, to.get());
    for (size_t i = 0; i < from.components_.size(); ++i) {
      const Component& c = *from.components_[i];
      if (c.destroyed_) continue;
      // Types that cannot be copy constructed have no cloner. The throw comes before the copy is
      // placed, so no scene is left with half a tree.
      if (c.cloner_ == nullptr)
        throw InvalidOperationException("A component of '" + from.name_ + "' cannot be copied");
      std::shared_ptr<Component> made = c.cloner_(c);
      // The copy constructor leaves the cloner null; without this line a copy could not be copied
      // in turn. The lifecycle flags also start fresh, so the copy gets its own Awake and Start.
      made->cloner_ = c.cloner_;
      map.Add(&c, made.get());
      copies.push_back(made.get());
      // Slot 0 is the transform. The new object's constructor has already made one, so the copy
      // replaces it instead of being appended.
      if (i == 0) {
        auto transform = std::static_pointer_cast<Transform>(made);
        transform->owner_ = to.get();
        transform->instanceId_ = NextInstanceId();
        to->components_.front()->owner_ = nullptr;
        to->components_.front() = transform;
        to->transform_ = transform.get();
      } else {
        made->owner_ = to.get();
        made->instanceId_ = NextInstanceId();
        to->components_.push_back(std::move(made));
      }
    }
    for (const auto& child : from.children_) {
      if (child->destroyed_) continue;
      std::shared_ptr<SceneObject> c = copy(*child);
      // Linked directly, as SetParent would throw while the tree has no scene.
      c->parent_ = to.get();
      to->children_.push_back(std::move(c));
    }
    return to;
  };
  std::shared_ptr<SceneObject> root = copy(original);
  root->name_ += "(Clone)";
  const RefVisitor visit(map);
  // All references are re-pointed before the first OnCloned, since that hook may follow one into
  // another copy.
  for (Component* c : copies) Guarded(*c, "ForEachRef", [&] { c->ForEachRef(visit); });
  for (Component* c : copies) Guarded(*c, "OnCloned", [&] { c->OnCloned(map); });

  if (parent != nullptr) {
    root->SetParent(parent, false);  // the copy keeps the original's local pose
    // Position and rotation are carried over but the scale stays local, so the copy's world size
    // can differ under a scaled parent.
    if (worldPositionStays) {
      root->transform_->SetPosition(original.transform_->Position());
      root->transform_->SetRotation(original.transform_->Rotation());
    }
  } else {
    root->scene_ = activeScene_;
    root->SetSceneRecursive(activeScene_);
    // A root's local pose is its world pose, so the original's world values are used: local x 1
    // under an unturned, unscaled parent at x 5 puts the copy at 6.
    root->transform_->localPosition_ = original.transform_->Position();
    root->transform_->localRotation_ = original.transform_->Rotation();
    root->transform_->localScale_ = original.transform_->LossyScale();
    root->transform_->MarkWorldDirty();
    activeScene_->roots_.push_back(root);
    // Activated last, so Awake sees the copy in its scene and in its final pose.
    root->UpdateActiveInHierarchy();
  }
  return root;
}

void SceneWorld::Destroy(SceneObject& object) {
  if (object.destroyed_ || object.destroyPending_) return;
  // The whole subtree reports IsDestroyed at once, but just the top object is queued, as
  // DestroyNow ends what is below it.
  MarkDestroyed(object);
  destroyObjects_.push_back(object.shared_from_this());
}

void SceneWorld::MarkDestroyed(SceneObject& object) {
  object.destroyPending_ = true;
  for (auto& child : object.children_) MarkDestroyed(*child);
}

void SceneWorld::Destroy(Component& component) {
  if (component.destroyed_ || component.destroyPending_) return;
  // Other code dereferences the transform without a check, so an object must keep one.
  if (component.IsAttached() && &component == &component.GameObject().GetTransform())
    throw InvalidOperationException("The transform of '" + component.Name() + "' cannot be destroyed");
  component.destroyPending_ = true;
  destroyComponents_.push_back(component.shared_from_this());
}

void SceneWorld::DestroyImmediate(SceneObject& object) { DestroyNow(object); }

void SceneWorld::DestroyImmediate(Component& component) {
  if (component.IsAttached() && &component == &component.GameObject().GetTransform())
    throw InvalidOperationException("The transform of '" + component.Name() + "' cannot be destroyed");
  DestroyNow(component);
}

// A component destroyed before its first frame leaves the start queue at once, so the queue does
// not keep it (and whatever it owns) alive past its destruction. Its slot is emptied rather than
// erased: a Start in the running pass may be the one destroying it.
void SceneWorld::ForgetStart(Component& c) {
  // The flag spares a search of the queue for components that are not in it.
  if (!c.startQueued_) return;
  c.startQueued_ = false;
  for (auto& queued : startQueue_) {
    if (queued.get() == &c) queued.reset();
  }
}

void SceneWorld::DestroyNow(SceneObject& object) {
  if (object.destroyed_) return;
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
  // Everything below leaves the hierarchy first (OnDisable), then ends (OnDestroy), top down.
  object.destroyed_ = true;
  // With destroyed_ set this works out as inactive, so the walk disables the components of the
  // tree before the first OnDestroy.
  object.UpdateActiveInHierarchy();
  std::function<void(SceneObject&)> end = [&](SceneObject& o) {
    o.destroyed_ = true;
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      std::shared_ptr<Component> c = o.components_[i];
      if (c->destroyed_) continue;
      // One that is still live after that walk gets its OnDisable here, before its OnDestroy.
      if (c->live_) Disable(*c);
      // Set before OnDestroy, so GetComponent skips the component and a destroy from inside the
      // hook returns at once.
      c->destroyed_ = true;
      RemoveFromUpdate(*c);
      ForgetStart(*c);
      if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
      std::shared_ptr<SceneObject> child = o.children_[i];
      end(*child);
    }
  };
  end(object);
  if (object.parent_ != nullptr || object.scene_ != nullptr) {
    auto& siblings = object.Siblings();
    auto found = std::find(siblings.begin(), siblings.end(), keep);
    if (found != siblings.end()) siblings.erase(found);
  }
  // Cleared after the hooks and the erase, because Siblings needs the parent or the scene to find
  // the list.
  object.parent_ = nullptr;
  object.SetSceneRecursive(nullptr);
}

void SceneWorld::DestroyNow(Component& component) {
  if (component.destroyed_) return;
  std::shared_ptr<Component> keep = component.shared_from_this();
  if (component.live_) Disable(component);
  component.destroyed_ = true;
  RemoveFromUpdate(component);
  ForgetStart(component);
  if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
  if (SceneObject* owner = component.owner_) {
    auto& list = owner->components_;
    auto found = std::find(list.begin(), list.end(), keep);
    // A transform being replaced has already left the list, so not finding the component is a
    // normal case.
    if (found != list.end()) list.erase(found);
  }
  // The owner stays until here so that OnDisable and OnDestroy can still use the object.
  component.owner_ = nullptr;
}

void SceneWorld::Activate(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so an activation started from inside Awake does not run Awake again.
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    // Awake may have destroyed the component or made its object inactive; OnEnable must not follow
    // then.
    if (c.destroyed_ || c.owner_ == nullptr || !c.owner_->activeInHierarchy_) return;
  }
  // It can be live already if Awake switched it off and on again.
  if (c.enabled_ && !c.live_) Enable(c);
}

void SceneWorld::Enable(Component& c) {
  c.live_ = true;
  // The list holds plain pointers; they stay valid because Disable and DestroyNow take the
  // component out.
  if (c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
  }
  // A component switched off and on before its first frame is already queued and must not be
  // queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(c.shared_from_this());
  }
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void SceneWorld::Disable(Component& c) {
  c.live_ = false;
  RemoveFromUpdate(c);
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void SceneWorld::RemoveFromUpdate(Component& c) {
  if (c.updateSlot_ < 0) return;
  // Emptied, not erased: an erase would shift the entries behind it, making their stored slots
  // wrong and a running pass skip one.
  updateList_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  ++updateHoles_;
}

void SceneWorld::Compact() {
  // A running pass goes by index, so entries may move only once the outermost pass has ended.
  if (updateHoles_ == 0 || iterating_ > 0) return;
  size_t out = 0;
  // Closes the gaps in place and keeps the order: A, empty, C becomes A, C and C's slot goes from
  // 2 to 1. The write position is at or behind the read position, so no unread entry is lost.
  for (Component* c : updateList_) {
    if (c == nullptr) continue;
    c->updateSlot_ = static_cast<int>(out);
    updateList_[out++] = c;
  }
  updateList_.resize(out);
  updateHoles_ = 0;
}

void SceneWorld::RunStarts() {
  // Starts made by a Start run in the same pass; the queue keeps its capacity.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // Held by its own reference, since Start may add to the queue and move its storage, or empty
    // this very slot.
    std::shared_ptr<Component> c = startQueue_[i];
    if (!c) continue;  // destroyed before its start
    c->startQueued_ = false;
    if (c->destroyed_ || !c->live_ || c->started_) continue;  // a later OnEnable queues it again
    // Set before the call, so a Start that switches its component off and on does not queue it
    // again.
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

// One pass over the update list; those enabled during it wait for the next pass.
void SceneWorld::RunPass(void (Component::*hook)(), const char* name) {
  ++iterating_;
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    // Starts do not run before the late pass, so a component first enabled in an Update is in the
    // list by then but is skipped until it has started.
    if (c != nullptr && c->started_) Guarded(*c, name, [&] { (c->*hook)(); });
  }
  --iterating_;
  Compact();
}

void SceneWorld::RunFixedUpdate() {
  // Whichever comes first, a fixed step or a frame, runs the waiting starts.
  RunStarts();
  RunPass(&Component::FixedUpdate, "FixedUpdate");
}

void SceneWorld::RunUpdate() {
  RunStarts();
  RunPass(&Component::Update, "Update");
}

void SceneWorld::RunLateUpdate() { RunPass(&Component::LateUpdate, "LateUpdate"); }

void SceneWorld::FlushDestroyed() {
  // A destroy asked for by an OnDestroy runs in this flush too.
  for (size_t i = 0; i < destroyComponents_.size(); ++i) {
    // An OnDestroy may queue more and move the storage, so the entry is copied out. One already
    // destroyed directly is passed over by DestroyNow.
    std::shared_ptr<Component> c = destroyComponents_[i];
    DestroyNow(*c);
  }
  destroyComponents_.clear();
  for (size_t i = 0; i < destroyObjects_.size(); ++i) {
    std::shared_ptr<SceneObject> o = destroyObjects_[i];
    DestroyNow(*o);
  }
  destroyObjects_.clear();
}

void SceneWorld::FixedStep() {
  // Advanced first, so the hooks read the time of the step they run in.
  time_.fixedTime += time_.fixedDeltaTime;
  RunFixedUpdate();
}

void SceneWorld::Frame(double deltaSeconds) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = deltaSeconds;
  // With a time scale of 0.5, a frame of 0.02 s gives a deltaTime of 0.01, while the unscaled
  // times advance by the full 0.02.
  time_.deltaTime = deltaSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += deltaSeconds;
  RunUpdate();
  RunLateUpdate();
  // After both passes, so an object destroyed in Update still gets its LateUpdate in that frame.
  FlushDestroyed();
}

void SceneWorld::Attach(GameLoop& loop) {
  // Drops earlier subscriptions, so attaching twice does not run the hooks twice a frame.
  Detach();
  loop_ = &loop;
  // Copies the loop's clock, so the hooks see its values instead of those kept by Frame and
  // FixedStep. Late updates do not read it again and use the values from Update.
  auto read = [this] {
    time_.time = loop_->Time();
    time_.deltaTime = loop_->DeltaTime();
    time_.unscaledDeltaTime = loop_->UnscaledDeltaTime();
    time_.unscaledTime = loop_->RealtimeSinceStartup();
    time_.fixedTime = loop_->FixedTime();
    time_.fixedDeltaTime = loop_->FixedDeltaTime();
    time_.timeScale = loop_->TimeScale();
    time_.frameCount = loop_->FrameCount();
  };
  loopSubscriptions_.Add(loop.SubscribeFixedUpdate([this, read] {
    read();
    RunFixedUpdate();
  }));
  loopSubscriptions_.Add(loop.SubscribeUpdate([this, read] {
    read();
    RunUpdate();
  }));
  loopSubscriptions_.Add(loop.SubscribeLateUpdate([this] {
    RunLateUpdate();
    FlushDestroyed();
  }));
  loopSubscriptions_.Add(loop.SubscribePause([this](bool paused) { SetPaused(paused); }));
  loopSubscriptions_.Add(loop.SubscribeQuit([this] { Quit(); }));
}

void SceneWorld::Detach() {
  loopSubscriptions_.Clear();
  loop_ = nullptr;
}

// Walks the scene trees, parents before children and the persistent scene last. The live flag is
// tested right before the hook, so a component that an earlier hook switched off is left out.
template <class Hook>
void SceneWorld::Broadcast(Hook hook) {
  std::function<void(const std::vector<std::shared_ptr<SceneObject>>&)> walk =
      [&](const std::vector<std::shared_ptr<SceneObject>>& objects) {
        for (size_t i = 0; i < objects.size(); ++i) {
          std::shared_ptr<SceneObject> o = objects[i];
          if (!o->activeInHierarchy_) continue;
          for (size_t k = 0; k < o->components_.size(); ++k) {
            std::shared_ptr<Component> c = o->components_[k];
            if (c->live_) hook(*c);
          }
          walk(o->children_);
        }
      };
  for (size_t i = 0; i < scenes_.size(); ++i) {
    std::shared_ptr<Scene> scene = scenes_[i];
    walk(scene->roots_);
  }
  walk(persistent_->roots_);
}

void SceneWorld::SetPaused(bool paused) {
  Broadcast([&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void SceneWorld::SetFocused(bool focused) {
  Broadcast([&](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

// Tells the components and destroys nothing; the objects end when their scenes close.
void SceneWorld::Quit() {
  Broadcast([&](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

}  // namespace Velmora::Platform
