/*
 * Shows 3D targets in canvas images through cameras that draw into textures. An image asks the
 * manager for its target's entry; the manager places an asset through the showcase, builds the
 * camera and hands back the entry, whose viewport the image copies into its UV rectangle. Images
 * subscribe to viewport changes because the shared grid can be cut anew while they are showing.
 * Users are counted in the entry and again in the showcase, so each Add needs a matching Remove
 * with the same transform. Grid changes are mostly just flagged and take effect in Resize.
 */
#include "UI/Widgets/RenderImages.h"

#include <algorithm>
#include <cmath>

#include "Platform/Animation/Animator.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Input/PointerEventData.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::UI {

namespace {
// A target that no loaded scene holds is an asset: it is shown through a placed copy.
bool IsAsset(const Platform::Transform& t) {
  const Platform::Scene* scene = t.GameObject().GetScene();
  return scene == nullptr || !scene->IsLoaded();
}
}  // namespace

RenderImageData::RenderImageData(Platform::Camera& camera, bool dynamicQuality)
    : dynamicQuality_(dynamicQuality) {
  camera_.Set(&camera);
}

// The data owns the camera it was given and destroys its whole object, unless the camera is
// already gone.
RenderImageData::~RenderImageData() {
  if (auto* camera = camera_.Get()) camera->GameObject().Destroy();
}

glm::vec4 RenderImageData::Rect() const {
  auto* camera = camera_.Get();
  // Without a camera the whole texture counts as the viewport.
  return camera != nullptr ? camera->Rect() : glm::vec4(0, 0, 1, 1);
}

void RenderImageData::SetRect(glm::vec4 rect) {
  if (auto* camera = camera_.Get()) camera->SetRect(rect);
  // Fires even when the camera is gone, so listeners should read Rect() again and not assume the
  // value passed in.
  RectChanged.Invoke(*this);
}

void RenderImageData::SetState(const std::string& trigger) {
  if (auto* camera = camera_.Get())
    if (auto* animator = camera->GameObject().GetComponent<Platform::Animator>())
      animator->SetTrigger(trigger);
}

// Only lowers the count. The camera is destroyed when the manager erases the entry that owns this
// data.
bool RenderImageData::Release() { return --referenceCount_ <= 0; }

// Must run before the first Add, or placed objects get no parent. The root is held weakly, so the
// persistent scene has to keep it alive.
void ShowcaseManager::Initialize() {
  auto root = world_->PersistentScene().CreateObject("Showcase Root");
  root->GetTransform().SetLocalPosition({0, 0, 0});
  root->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  root->GetTransform().SetLocalScale({1, 1, 1});
  root_ = root;
}

ShowcaseManager::Showcase* ShowcaseManager::Find(const Platform::Transform& transform) {
  for (auto& s : showcases_)
    if (s.key == &transform && !s.keyObject.expired()) return &s;
  return nullptr;
}

const ShowcaseManager::Showcase* ShowcaseManager::Find(const Platform::Transform& transform) const {
  return const_cast<ShowcaseManager*>(this)->Find(transform);
}

// Steps along all three axes at once: index 2 is at (2000, 2000, 2000).
glm::vec3 ShowcaseManager::GetPosition(int index) { return glm::vec3(static_cast<float>(index) * 1000.0f); }

Platform::SceneObject* ShowcaseManager::Add(Platform::Transform& transform, int layer) {
  // A known transform only gains a user; its layer and place stay as they are.
  if (Showcase* existing = Find(transform)) {
    ++existing->references;
    return existing->placed.lock().get();
  }
  auto root = root_.lock();
  // An asset is instantiated as a copy, while an object from a loaded scene is itself moved under
  // the root.
  const bool copy = IsAsset(transform);
  std::shared_ptr<Platform::SceneObject> placed =
      copy ? InstantiateInjected(container_, transform.GameObject(), root.get())
           : transform.GameObject().SharedFromThis();
  placed->SetLayer(layer);
  if (root != nullptr) placed->SetParent(root.get(), false);
  // The size before the push is the new index, so the third object lands at 2000. The parent is
  // set first because this position is relative to it.
  placed->GetTransform().SetLocalPosition(GetPosition(static_cast<int>(showcases_.size())));
  placed->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  placed->GetTransform().SetLocalScale({1, 1, 1});
  showcases_.push_back({&transform, transform.GameObject().SharedFromThis(), placed, copy, 1});
  return placed.get();
}

// Matches by address alone, unlike Find, so an entry whose object has been destroyed can still be
// removed. Only copies are destroyed; an object taken from a scene is left alone.
void ShowcaseManager::Remove(Platform::Transform& transform) {
  auto found = std::find_if(showcases_.begin(), showcases_.end(),
                            [&](const Showcase& s) { return s.key == &transform; });
  if (found == showcases_.end() || --found->references > 0) return;
  if (auto placed = found->placed.lock(); placed && found->copied) placed->Destroy();
  showcases_.erase(found);
  // Closes the gap so that position stays index times 1000. After the middle of three goes, the
  // third moves from 2000 to 1000 and the next Add can use 2000. The counter advances past dead
  // entries too, as they still hold an index.
  float c = 0.0f;
  for (auto& s : showcases_) {
    if (auto placed = s.placed.lock(); placed && !s.keyObject.expired())
      placed->GetTransform().SetLocalPosition(glm::vec3(c));
    c += 1000.0f;
  }
}

Platform::SceneObject* ShowcaseManager::Get(const Platform::Transform& transform) const {
  const Showcase* s = Find(transform);
  return s != nullptr ? s->placed.lock().get() : nullptr;
}

int ShowcaseManager::ReferenceCount(const Platform::Transform& transform) const {
  const Showcase* s = Find(transform);
  return s != nullptr ? s->references : 0;
}

void ShowcaseManager::Clear() {
  for (auto& s : showcases_)
    if (auto placed = s.placed.lock(); placed && s.copied) placed->Destroy();
  showcases_.clear();
}

// The subscription captures this, so the manager must stay at its address. frames_ is the last
// member, so everything Resize touches is built before it and destroyed after it.
RenderImageManager::RenderImageManager(Settings settings, std::shared_ptr<ShowcaseManager> showcaseManager,
                                       Platform::DiContainer* container,
                                       Platform::Observable<Platform::Unit> frames)
    : settings_(std::move(settings)),
      showcaseManager_(std::move(showcaseManager)),
      container_(container),
      frames_(frames.Subscribe([this](Platform::Unit) { Resize(); })) {}

RenderImageManager::Entry* RenderImageManager::Find(const Platform::Transform& target) {
  for (auto& e : entries_)
    if (e.target == &target) return &e;
  return nullptr;
}

const RenderImageManager::Entry* RenderImageManager::Find(const Platform::Transform& target) const {
  return const_cast<RenderImageManager*>(this)->Find(target);
}

RenderImageData& RenderImageManager::Add(Platform::Transform& target, Platform::Camera* cameraTemplate,
                                         bool dynamicQuality, int fixedSize) {
  if (Entry* existing = Find(target)) {
    existing->data->Retain();
    return *existing->data;
  }
  // The template is settled before anything is placed or created, so the throw leaves no half-made
  // entry behind.
  if (cameraTemplate == nullptr) cameraTemplate = settings_.DefaultCamera;
  if (cameraTemplate == nullptr)
    throw Platform::InvalidOperationException("No camera template for a render image");
  const bool asset = IsAsset(target);
  Platform::SceneObject* placed =
      asset && showcaseManager_ != nullptr ? showcaseManager_->Add(target, LAYER) : &target.GameObject();
  auto cameraObject = InstantiateInjected(container_, cameraTemplate->GameObject(), placed);
  cameraObject->SetName("Render Texture Camera");
  cameraObject->SetLayer(placed->Layer());
  auto* camera = cameraObject->GetComponent<Platform::Camera>();
  // Dynamic entries draw into the one texture from the settings. A fixed entry gets a square of
  // its own, sized by the image that first asked.
  std::shared_ptr<Platform::RenderTexture> texture =
      dynamicQuality ? settings_.RenderTexture
                     : std::make_shared<Platform::RenderTexture>("Render Image", fixedSize, fixedSize, 16);
  camera->SetTargetTexture(texture);
  // One bit for the placed object's layer: layer 13 gives 8192. The camera therefore also sees
  // other objects on that layer within its view.
  camera->SetCullingMask(1 << (placed->Layer() % 32));
  const auto& templateRoot = cameraTemplate->GameObject().GetTransform();
  cameraObject->GetTransform().SetLocalPositionAndRotation(templateRoot.LocalPosition(),
                                                           templateRoot.LocalRotation());
  cameraObject->GetTransform().SetLocalScale({1, 1, 1});
  // The data sits behind a unique_ptr, so the returned reference survives growth of the vector and
  // ends only when the entry is erased.
  entries_.push_back({&target, asset, std::make_unique<RenderImageData>(*camera, dynamicQuality)});
  RenderImageData& data = *entries_.back().data;
  const int n = Count();
  // An entry that fits the present grid gets its viewport now; otherwise Resize deals out the
  // cells later.
  if (sqrt_ * sqrt_ < n)
    resizeDirty_ = true;
  else
    data.SetRect(dynamicQuality ? GetRect(n - 1) : glm::vec4(0, 0, 1, 1));
  return data;
}

void RenderImageManager::Remove(Platform::Transform& target) {
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.target == &target; });
  if (found == entries_.end()) return;
  // The texture is the entry's, shared by every image of the target: it goes with the last one.
  if (found->data->Release()) {
    // An own texture is detached before its camera is destroyed; the shared one needs no such
    // step.
    if (!found->data->DynamicQuality())
      if (auto* camera = found->data->Object()) camera->SetTargetTexture(nullptr);
    // Copied out because erase invalidates the iterator. Erasing first also destroys the camera
    // before the showcase may destroy the placed copy.
    const bool asset = found->asset;
    entries_.erase(found);
    if (asset && showcaseManager_ != nullptr) showcaseManager_->Remove(target);
  }
  resizeDirty_ = true;
}

RenderImageData* RenderImageManager::Get(const Platform::Transform& target) const {
  const Entry* e = Find(target);
  return e != nullptr ? e->data.get() : nullptr;
}

// Returns the cells per side: a power of two, except that 5 to 9 give 3 instead of 4. So 1 gives
// 1, 2 to 4 give 2, 10 to 16 give 4 and 17 to 64 give 8.
int RenderImageManager::GridSide(int v) {
  if (v >= 5 && v <= 9) return 3;
  if (v <= 0) return 0;
  const int root = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(v))));
  int side = 1;
  while (side < root) side *= 2;
  return side;
}

// Dynamic entries are packed into cells from 0 in the order they were added, with fixed ones
// taking no index. Each SetRect notifies the images that show the entry.
void RenderImageManager::SetCapacity(int value) {
  sqrt_ = GridSide(value);
  int i = 0;
  for (auto& e : entries_)
    if (e.data->DynamicQuality()) e.data->SetRect(GetRect(i++));
}

glm::vec4 RenderImageManager::GetRect(int index) const {
  // At least 1, as an empty grid would divide by zero. With 4 per side, index 5 is column 1, row
  // 1: (0.25, 0.25, 0.25, 0.25).
  const int n = std::max(sqrt_, 1);
  const float size = 1.0f / static_cast<float>(n);
  return {static_cast<float>(index % n) * size, static_cast<float>(index / n) * size, size, size};
}

void RenderImageManager::Resize() {
  // Several changes between two calls cost one recalculation.
  if (!resizeDirty_) return;
  SetCapacity(static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.data->DynamicQuality(); })));
  resizeDirty_ = false;
}

// Drops entries whatever their user counts. The showcase gets one Remove per asset entry, matching
// the single Add made when that entry was created.
void RenderImageManager::Clear() {
  for (auto& e : entries_)
    if (e.asset && showcaseManager_ != nullptr)
      showcaseManager_->Remove(const_cast<Platform::Transform&>(*e.target));
  entries_.clear();
  SetCapacity(0);
  resizeDirty_ = true;
}

void RenderImage::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<RenderImageManager>());
}

void RenderImage::SetTarget(Platform::Transform* target) {
  // The old user is given back before target_ changes, as it is the key. Setting the same target
  // again also releases it, which rebuilds the camera if this was the last user.
  if (target_ != nullptr && holds_ && renderImageManager_ != nullptr) renderImageManager_->Remove(*target_);
  holds_ = false;
  target_ = target;
  Render();
}

void RenderImage::SetState(const std::string& trigger) {
  if (target_ == nullptr || renderImageManager_ == nullptr) return;
  if (auto* data = renderImageManager_->Get(*target_)) data->SetState(trigger);
}

void RenderImage::Render() {
  // Ends the subscription to the former entry before a new one replaces it.
  disposable_.Dispose();
  if (target_ == nullptr || renderImageManager_ == nullptr) {
    SetTexture(nullptr);
    return;
  }
  // One user per image: a render while already holding takes no second one.
  RenderImageData* data = holds_ ? renderImageManager_->Get(*target_) : nullptr;
  // Also reached while holding if the manager was cleared in between; a new entry is then taken.
  if (data == nullptr) {
    // Rounded up and at least 1, so 299.2 gives 300 and an image not yet laid out still gets a
    // valid texture size.
    const auto width =
        static_cast<int>(std::ceil(GetRectTransform() != nullptr ? GetRectTransform()->GetRect().width : 0));
    data = &renderImageManager_->Add(*target_, cameraTemplate_, dynamicQuality, std::max(width, 1));
    holds_ = true;
  }
  // Viewport and UV rectangle both count in fractions of the texture, so the image shows exactly
  // its camera's cell. The lambda captures this, so DisposeImage must end the subscription before
  // the image goes.
  auto uv = [this](RenderImageData& d) {
    const glm::vec4 r = d.Rect();
    SetUvRect({r.x, r.y, r.z, r.w});
  };
  // Applied once by hand, since the viewport may have been set before the subscription existed.
  uv(*data);
  disposable_ = data->RectChanged.Subscribe(uv);
  SetTexture(data->Object() != nullptr ? data->Object()->TargetTexture() : nullptr);
}

// Clearing holds_ makes a second call harmless to the count, as when a hidden image is later
// destroyed.
void RenderImage::DisposeImage() {
  disposable_.Dispose();
  if (target_ != nullptr && holds_ && renderImageManager_ != nullptr) renderImageManager_->Remove(*target_);
  holds_ = false;
}

void RenderImage::Start() {
  RawImage::Start();
  // A SetTarget before Start may already have rendered.
  if (GetTexture() == nullptr) Render();
}

void RenderImage::Update() {
  RawImage::Update();
  if (renderImageManager_ == nullptr) return;
  // Until a canvas group is found among the parents, each frame searches again and the image
  // counts as visible.
  if (auto* group = myCanvasGroup_.Get(); group != nullptr && target_ != nullptr) {
    const bool visible = group->Alpha() > 0.0f;
    if (cameraEnabled_ != visible) {
      cameraEnabled_ = visible;
      enableDirty_ = true;
    }
  } else if (group == nullptr) {
    myCanvasGroup_.Set(GameObject().GetComponentInParent<Platform::Gui::CanvasGroup>());
  }
  // Acts only when visibility flips: alpha reaching 0 gives the user back, and may destroy the
  // camera, while a rise above 0 takes a new one.
  if (!enableDirty_) return;
  if (!cameraEnabled_)
    DisposeImage();
  else if (!holds_)
    Render();
  enableDirty_ = false;
}

void RenderImage::OnDrag(Platform::PointerEventData& eventData) {
  if (!draggable || dragTransform == nullptr) return;
  const glm::vec3 e = dragTransform->LocalEulerAngles();
  // One degree per unit dragged, against the drag: 10 to the right turns y from 90 to 80. Pitch is
  // kept and roll is reset to 0.
  dragTransform->SetLocalEulerAngles({e.x, e.y - eventData.delta.x, 0.0f});
}

void RenderImage::OnPointerDown(Platform::PointerEventData& /*eventData*/) {
  for (auto* c : pauseOnDragBehaviours)
    if (c != nullptr) c->SetEnabled(false);
}

// No earlier state is remembered, so each listed component ends up enabled after the release.
void RenderImage::OnPointerUp(Platform::PointerEventData& /*eventData*/) {
  for (auto* c : pauseOnDragBehaviours)
    if (c != nullptr) c->SetEnabled(true);
}

}  // namespace Velmora::UI
