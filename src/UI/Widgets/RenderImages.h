#pragma once
// Live 3D objects inside canvas screens. The process-wide RenderImageManager gives each target
// one camera that renders only the target's layer into a texture: dynamic-quality targets share
// one texture cut into a square grid of viewports, the others get one of their own. Targets that
// are not in a loaded scene are first placed, as copies, in the showcase area by the
// ShowcaseManager, 1000 units apart. Entries and copies count their users and go with the last.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Spatial/Camera.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Platform {
class DiContainer;
class RenderTexture;
class SceneObject;
namespace Gui {
class CanvasGroup;
}
}  // namespace Velmora::Platform

namespace Velmora::UI {

// One target's camera, shared by every image of that target.
class RenderImageData {
 public:
  explicit RenderImageData(Platform::Camera& camera, bool dynamicQuality);
  ~RenderImageData();
  RenderImageData(const RenderImageData&) = delete;
  RenderImageData& operator=(const RenderImageData&) = delete;

  Platform::Event<RenderImageData&> RectChanged;
  bool DynamicQuality() const { return dynamicQuality_; }
  Platform::Camera* Object() const { return camera_.Get(); }
  glm::vec4 Rect() const;
  void SetRect(glm::vec4 rect);
  void SetState(const std::string& trigger);
  int ReferenceCount() const { return referenceCount_; }
  void Retain() { ++referenceCount_; }
  // True when that was the last user: the camera's object is then destroyed.
  bool Release();

 private:
  Platform::Gui::ComponentRef<Platform::Camera> camera_;
  bool dynamicQuality_;
  int referenceCount_ = 1;
};

class ShowcaseManager : public Platform::IInitializable {
 public:
  explicit ShowcaseManager(Platform::SceneWorld& world, Platform::DiContainer* container = nullptr)
      : world_(&world), container_(container) {}

  // The container's initialise step: makes the persistent "Showcase Root" in the world.
  void Initialize() override;
  // The placed object of the transform, one more user.
  Platform::SceneObject* Add(Platform::Transform& transform, int layer);
  void Remove(Platform::Transform& transform);
  Platform::SceneObject* Get(const Platform::Transform& transform) const;
  int ReferenceCount(const Platform::Transform& transform) const;
  static glm::vec3 GetPosition(int index);
  void Clear();
  Platform::SceneObject* Root() const { return root_.lock().get(); }

 private:
  struct Showcase {
    const Platform::Transform* key;
    std::weak_ptr<Platform::SceneObject> keyObject;
    std::weak_ptr<Platform::SceneObject> placed;
    bool copied;
    int references;
  };
  Showcase* Find(const Platform::Transform& transform);
  const Showcase* Find(const Platform::Transform& transform) const;

  Platform::SceneWorld* world_;
  Platform::DiContainer* container_;
  std::weak_ptr<Platform::SceneObject> root_;
  std::vector<Showcase> showcases_;  // in the order they were added
};

class RenderImageManager {
 public:
  static constexpr int LAYER = 13;

  struct Settings {
    Platform::Camera* DefaultCamera = nullptr;
    std::shared_ptr<Platform::RenderTexture> RenderTexture;
  };

  // With frames, the shared grid is recomputed once a frame after a change (see Resize).
  RenderImageManager(Settings settings, std::shared_ptr<ShowcaseManager> showcaseManager,
                     Platform::DiContainer* container = nullptr,
                     Platform::Observable<Platform::Unit> frames = {});

  // The target's entry with one more user; the other arguments count only for a new entry.
  RenderImageData& Add(Platform::Transform& target, Platform::Camera* cameraTemplate, bool dynamicQuality,
                       int fixedSize);
  void Remove(Platform::Transform& target);
  RenderImageData* Get(const Platform::Transform& target) const;
  int Capacity() const { return sqrt_ * sqrt_; }
  void SetCapacity(int value);
  static int GridSide(int capacity);
  glm::vec4 GetRect(int index) const;
  // Once per rendered frame: recomputes the shared grid after a change.
  void Resize();
  void Clear();
  int Count() const { return static_cast<int>(entries_.size()); }
  const Settings& GetSettings() const { return settings_; }

 private:
  struct Entry {
    const Platform::Transform* target;
    bool asset;
    std::unique_ptr<RenderImageData> data;
  };
  Entry* Find(const Platform::Transform& target);
  const Entry* Find(const Platform::Transform& target) const;

  Settings settings_;
  std::shared_ptr<ShowcaseManager> showcaseManager_;
  Platform::DiContainer* container_;
  std::vector<Entry> entries_;  // in the order they were added
  bool resizeDirty_ = false;
  int sqrt_ = 0;
  Platform::Disposable frames_;
};

// A raw image that shows a target through the manager; it holds one user of the entry while
// its canvas group is visible, and turns its drag transform by horizontal drags.
class RenderImage : public Platform::Gui::RawImage,
                    public Platform::IDragHandler,
                    public Platform::IPointerDownHandler,
                    public Platform::IPointerUpHandler,
                    public IContainerInjectable {
 public:
  void Inject(std::shared_ptr<RenderImageManager> manager) { renderImageManager_ = std::move(manager); }
  void InjectFrom(Platform::DiContainer& container) override;

  bool dynamicQuality = true;
  bool draggable = false;
  Platform::Transform* dragTransform = nullptr;
  std::vector<Platform::Component*> pauseOnDragBehaviours;

  Platform::Transform* Target() const { return target_; }
  void SetTarget(Platform::Transform* target);
  Platform::Camera* CameraTemplate() const { return cameraTemplate_; }
  void SetCameraTemplate(Platform::Camera* camera) { cameraTemplate_ = camera; }
  void SetState(const std::string& trigger);
  void Render();
  virtual void DisposeImage();
  bool Holds() const { return holds_; }

  void OnDrag(Platform::PointerEventData& eventData) override;
  void OnPointerDown(Platform::PointerEventData& eventData) override;
  void OnPointerUp(Platform::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { DisposeImage(); }
  void ForEachRef(const Platform::RefVisitor& visit) override {
    visit(dragTransform, pauseOnDragBehaviours, cameraTemplate_, target_);
  }

 private:
  std::shared_ptr<RenderImageManager> renderImageManager_;
  Platform::NotCopied<Platform::Gui::ComponentRef<Platform::Gui::CanvasGroup>> myCanvasGroup_;
  Platform::Camera* cameraTemplate_ = nullptr;
  Platform::Transform* target_ = nullptr;
  Platform::NotCopied<Platform::Disposable> disposable_;
  Platform::NotCopied<bool> holds_;  // one user of the target's entry is ours
  Platform::NotCopied<bool, true> cameraEnabled_;
  Platform::NotCopied<bool> enableDirty_;
};

}  // namespace Velmora::UI
