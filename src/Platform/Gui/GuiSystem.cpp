/*
 * Runs the UI of one scene world as a frame pass: root canvases are fitted to the screen, fades
 * stepped, queued layouts rebuilt, and the canvas trees walked into flat draw lists. Components
 * feed it between passes by registering canvases, starting fades and marking rects for layout. A
 * draw list points into drawItems_ by index, and an item into holes_ the same way, so the three
 * are always cleared and filled together. Hit tests redo the walk and read the same items, so what
 * can be hit follows what is drawn.
 */
#include "Platform/Gui/GuiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Core/Exceptions.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/CanvasScaler.h"
#include "Platform/Gui/Graphic.h"
#include "Platform/Gui/Layout.h"
#include "Platform/Gui/LayoutGroup.h"
#include "Platform/Gui/RectMask.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Gui/Unmask.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform::Gui {
namespace {

// One system per world; the entry goes with the system, so a test's world leaves nothing behind.
std::unordered_map<const SceneWorld*, GuiSystem*>& Systems() {
  static std::unordered_map<const SceneWorld*, GuiSystem*> systems;
  return systems;
}

// A canvas under a disabled canvas shows nothing.
bool HiddenByParentCanvas(const Canvas& canvas) {
  for (const Canvas* parent = canvas.ParentCanvas(); parent != nullptr; parent = parent->ParentCanvas())
    if (!parent->Enabled()) return true;
  return false;
}

}  // namespace

GuiSystem::GuiSystem(SceneWorld& world) : world_(world), glyphs_(std::make_shared<HeadlessGlyphLayout>()) {
  // emplace leaves an existing entry alone. When the constructor throws, the destructor does not
  // run, so the first system's entry stays in place.
  auto [it, added] = Systems().emplace(&world, this);
  if (!added) throw InvalidOperationException("The scene world already has a UI system");
  // Canvases that came on before the system did.
  std::vector<Canvas*> found;
  const auto collect = [&found](const Scene& scene) {
    for (const auto& root : scene.RootObjects()) root->GetComponentsInChildren(found);
  };
  for (const auto& scene : world.Scenes()) collect(*scene);
  collect(world.PersistentScene());
  // Disabled canvases are passed over here.
  for (Canvas* canvas : found)
    if (canvas->IsActiveAndEnabled()) Register(*canvas);
}

GuiSystem::~GuiSystem() {
  // The loop's callback holds this and the event system holds this raycaster, so both are let go
  // before the members are destroyed.
  Detach();
  SetEventSystem(nullptr);
  Systems().erase(&world_);
}

GuiSystem* GuiSystem::For(const SceneWorld& world) {
  auto found = Systems().find(&world);
  return found == Systems().end() ? nullptr : found->second;
}

void GuiSystem::SetGlyphs(std::shared_ptr<IGlyphLayout> glyphs) {
  // Null is ignored, which keeps glyphs_ set for Glyphs() to dereference.
  if (glyphs) glyphs_ = std::move(glyphs);
}

void GuiSystem::Attach(GameLoop& loop) {
  // Dropping the old subscription first keeps Update from running twice a frame after a second
  // Attach.
  Detach();
  loopSubscription_ = loop.SubscribeLateUpdate([this] { Update(); });
}

void GuiSystem::Detach() { loopSubscription_.Dispose(); }

void GuiSystem::SetEventSystem(EventSystem* eventSystem) {
  if (eventSystem_ != nullptr) eventSystem_->RemoveRaycaster(*this);
  eventSystem_ = eventSystem;
  if (eventSystem_ != nullptr) eventSystem_->AddRaycaster(*this);
}

void GuiSystem::Register(Canvas& canvas) {
  // A canvas is listed once however often it registers; a duplicate would be walked and drawn
  // twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void GuiSystem::Unregister(Canvas& canvas) { std::erase(canvases_, &canvas); }

void GuiSystem::StartFading(Graphic& graphic) {
  if (std::find(fading_.begin(), fading_.end(), &graphic) == fading_.end()) fading_.push_back(&graphic);
}

void GuiSystem::StopFading(Graphic& graphic) { std::erase(fading_, &graphic); }

void GuiSystem::MarkLayoutForRebuild(RectTransform& rect) {
  // What lies inside the layout being rebuilt is settled by that rebuild.
  if (rebuildRoot_ != nullptr &&
      (&rect.GameObject() == rebuildRoot_ || rect.GameObject().IsChildOf(*rebuildRoot_)))
    return;
  // A rect already waiting is not queued again. An expired entry locks to null and so matches
  // nothing.
  for (const auto& queued : layoutQueue_)
    if (queued.lock().get() == &rect) return;
  // The queue holds weak pointers, so waiting for layout does not keep a removed rect alive.
  layoutQueue_.push_back(std::static_pointer_cast<Component>(rect.shared_from_this()));
}

void GuiSystem::Update() {
  // Fitting goes first so that layout and the draw lists work with this frame's canvas size, and
  // fades step before the walk reads their alpha.
  FitRootCanvases();
  StepFades();
  RunLayout();
  // The walk finds layout groups whose children changed; their layout runs this frame too.
  CollectDrawLists();
  // The lists just made show the old layout, so they are made again after it. This happens once:
  // what the second walk queues waits for the next Update.
  if (IsLayoutQueued()) {
    RunLayout();
    CollectDrawLists();
  }
}

void GuiSystem::FitRootCanvases() {
  const ScreenInfo& screen = world_.GetScreen();
  const auto width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  for (Canvas* canvas : canvases_) {
    if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    if (canvas->RenderMode() == CanvasRenderMode::WorldSpace) continue;
    RectTransform* rect = canvas->GetRectTransform();
    if (rect == nullptr) continue;
    float scale = canvas->ScaleFactor();
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler != nullptr && scaler->Enabled())
      scale = scaler->ComputeScaleFactor(screen);
    // Written as a negated test so that NaN falls back to 1 as well as zero and negative values;
    // the scale is a divisor below.
    if (!(scale > 0)) scale = 1;
    canvas->SetScaleFactor(scale);
    // The size is in canvas units and the local scale brings it back to pixels. A 1920 by 1080
    // screen at scale 2 gives a 960 by 540 rectangle, drawn twice as large and centred on (960,
    // 540).
    const Vector2 size{width / scale, height / scale};
    const Vector2 zero{0, 0}, half{0.5f, 0.5f};
    const Vector2 centre{width / 2, height / 2};
    // Each value is written only when it differs, so with an unchanged screen these lines leave
    // the rect untouched.
    if (rect->AnchorMin() != zero) rect->SetAnchorMin(zero);
    if (rect->AnchorMax() != zero) rect->SetAnchorMax(zero);
    if (rect->Pivot() != half) rect->SetPivot(half);
    if (rect->LocalScale() != glm::vec3(scale)) rect->SetLocalScale(glm::vec3(scale));
    if (rect->AnchoredPosition() != centre) rect->SetAnchoredPosition(centre);
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
  }
}

void GuiSystem::StepFades() {
  if (fading_.empty()) return;
  const FrameTime& time = world_.Time();
  for (Graphic* graphic : fading_)
    graphic->StepFade(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
  // Finished fades go after the loop, since erasing inside it would upset the iteration.
  std::erase_if(fading_, [](const Graphic* g) { return !g->IsFading(); });
}

void GuiSystem::RunLayout() {
  // A rebuild can size what another layout measures: go round until nothing is queued, within bounds.
  for (int round = 0; round < 8 && !layoutQueue_.empty(); ++round) {
    // The swap leaves an empty queue for marks made during this round, so they are not pushed into
    // the vector being iterated.
    rebuilding_.swap(layoutQueue_);
    layoutQueue_.clear();
    for (const auto& weak : rebuilding_) {
      const auto component = weak.lock();
      // A shared pointer elsewhere can keep a destroyed or detached component alive, so a
      // successful lock is not enough.
      if (!component || component->IsDestroyed() || !component->IsAttached()) continue;
      // The static cast holds because MarkLayoutForRebuild is the one place that fills the queue,
      // and it takes a RectTransform.
      auto& rect = static_cast<RectTransform&>(*component);
      if (!rect.GameObject().ActiveInHierarchy()) continue;
      // While this is set, MarkLayoutForRebuild drops marks from this object and those below it.
      rebuildRoot_ = &rect.GameObject();
      LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
      rebuildRoot_ = nullptr;
      ++layoutPasses_;
    }
    rebuilding_.clear();
  }
}

// A walk starts at its canvas and so never meets the groups above it; their effect is gathered
// here. It is read from the parent because Walk applies a group on the canvas object itself:
// counting that twice would turn an alpha of 0.5 into 0.25. Clipping is not carried over, so the
// walk starts unclipped.
GuiSystem::WalkState GuiSystem::InheritedState(const Canvas& canvas) const {
  WalkState state;
  if (const SceneObject* parent = canvas.GameObject().Parent()) {
    const CanvasGroup::State groups = CanvasGroup::Effective(*parent);
    state.alpha = groups.alpha;
    state.interactable = groups.interactable;
    state.blocksRaycasts = groups.blocksRaycasts;
  }
  return state;
}

void GuiSystem::CollectDrawLists() {
  drawLists_.clear();
  drawItems_.clear();
  holes_.clear();
  sorted_.clear();
  // A nested canvas that does not sort on its own is left out, as the walk of the canvas around it
  // draws its graphics.
  for (Canvas* canvas : canvases_)
    if (canvas->IsActiveAndEnabled() && canvas->SortsOnItsOwn() && !HiddenByParentCanvas(*canvas))
      sorted_.push_back(canvas);
  // On equal sorting orders the canvas with the lower enable serial comes first and is drawn
  // behind.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
    const int oa = a->EffectiveSortingOrder(), ob = b->EffectiveSortingOrder();
    return oa != ob ? oa < ob : a->EnableSerial() < b->EnableSerial();
  });
  for (Canvas* canvas : sorted_) {
    // The first index is taken before the walk and the count from how far drawItems_ grew during
    // it, so a canvas's items are one unbroken range.
    CanvasDrawList list{canvas, canvas->EffectiveSortingOrder(), static_cast<uint32_t>(drawItems_.size()), 0};
    Walk(canvas->GameObject(), *canvas, InheritedState(*canvas), true);
    list.itemCount = static_cast<uint32_t>(drawItems_.size()) - list.firstItem;
    drawLists_.push_back(list);
  }
}

// Adds an object's graphic before its children, so children draw over their parent and later
// siblings over earlier ones. The state is passed by value: what one branch changes reaches its
// descendants but not its siblings.
void GuiSystem::Walk(SceneObject& object, Canvas& canvas, WalkState state, bool isCanvasRoot) {
  if (!object.ActiveInHierarchy()) return;
  Graphic* graphic = nullptr;
  RectMask* mask = nullptr;
  // Gives the reference below something lasting to bind to when an object has no rect transform.
  // Such an object adds no item, but its children are still walked.
  static const std::vector<GuiPart> kNoParts;
  const RectTransform* rect = RectTransform::Of(object);
  const std::vector<GuiPart>& parts = rect != nullptr ? rect->Parts() : kNoParts;
  for (const GuiPart& part : parts) {
    if (part.behaviour == nullptr || part.behaviour->IsDestroyed()) continue;
    if (part.canvas != nullptr) {
      // A nested canvas that is off hides its subtree; one that sorts on its own draws apart.
      if (!isCanvasRoot && (!part.canvas->Enabled() || part.canvas->OverrideSorting())) return;
      continue;
    }
    // Asked before the enabled test, so a disabled layout group is asked too.
    if (part.layoutGroup != nullptr) part.layoutGroup->DetectChildChanges();
    if (!part.behaviour->IsActiveAndEnabled()) continue;
    if (part.canvasGroup != nullptr) {
      const CanvasGroup::State groups =
          part.canvasGroup->Apply({state.alpha, state.interactable, state.blocksRaycasts});
      state.alpha = groups.alpha;
      state.interactable = groups.interactable;
      state.blocksRaycasts = groups.blocksRaycasts;
    } else if (part.graphic != nullptr) {
      graphic = part.graphic;
    } else if (part.mask != nullptr) {
      mask = part.mask;
    }
  }
  // The item is built after the whole loop, so a canvas group counts for a graphic on the same
  // object whichever component comes first.
  if (graphic != nullptr) {
    // The alphas multiply: a group at 0.5 and a fade tint at 0.5 give 0.25.
    DrawItem item{graphic, state.alpha * graphic->FadeColor().a, state.blocksRaycasts, state.clipped,
                  state.clip};
    // Only direct children can cut holes in this graphic. Their rectangles are stored next to each
    // other, so a start and a count describe them.
    item.holeBegin = static_cast<uint32_t>(holes_.size());
    for (const auto& child : object.Children()) {
      const RectTransform* childRect = RectTransform::Of(*child);
      if (childRect == nullptr || !child->ActiveInHierarchy()) continue;
      for (const GuiPart& part : childRect->Parts())
        if (part.unmask != nullptr && part.unmask->IsActiveAndEnabled())
          holes_.push_back(RectTransformUtility::ScreenRect(*childRect));
    }
    item.holeCount = static_cast<uint32_t>(holes_.size()) - item.holeBegin;
    graphic->depth_ = static_cast<int>(drawItems_.size());
    drawItems_.push_back(item);
  }
  if (mask != nullptr && rect != nullptr) {
    const Rect bounds = RectTransformUtility::ScreenRect(*rect);
    // Nested masks leave only their overlap. This comes after the item is stored, so a mask clips
    // the children and not the graphic beside it.
    state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  for (const auto& child : object.Children()) Walk(*child, canvas, state, false);
}

bool GuiSystem::HitsItem(const DrawItem& item, Vector2 point) const {
  const Graphic& graphic = *item.graphic;
  if (!item.blocksRaycasts || !graphic.RaycastTarget() || !graphic.IsActiveAndEnabled()) return false;
  if (item.clipped && !item.clip.Contains(point)) return false;
  // A point inside a cut-out misses this graphic and can reach what lies behind it.
  for (uint32_t h = 0; h < item.holeCount; ++h)
    if (holes_[item.holeBegin + h].Contains(point)) return false;
  return graphic.Raycast(point, nullptr);
}

void GuiSystem::RaycastGraphics(Vector2 screenPoint, std::vector<Graphic*>& hits) {
  // Replaces the draw data of the last pass but runs no layout; layouts queued by this walk wait
  // for a later RunLayout.
  CollectDrawLists();
  for (auto list = drawLists_.rbegin(); list != drawLists_.rend(); ++list) {
    // Testing before the decrement lets an unsigned index count down to 0: three items give 2, 1,
    // 0, and an empty list none.
    for (uint32_t i = list->itemCount; i-- > 0;) {
      const DrawItem& item = drawItems_[list->firstItem + i];
      if (HitsItem(item, screenPoint)) hits.push_back(item.graphic);
    }
  }
}

void GuiSystem::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  CollectDrawLists();
  const Vector2 point = eventData.position;
  // Hits are appended back to front, the reverse of RaycastGraphics; sortingOrder and depth carry
  // the front-to-back order.
  for (const CanvasDrawList& list : drawLists_) {
    for (uint32_t i = 0; i < list.itemCount; ++i) {
      const DrawItem& item = drawItems_[list.firstItem + i];
      if (!HitsItem(item, point)) continue;
      RaycastResult hit;
      hit.gameObject = &item.graphic->GameObject();
      hit.module = this;
      // Counts on from results already in the list when the call began.
      hit.index = static_cast<int>(resultAppendList.size());
      // Draw position across all canvases, so equal sorting orders still tell front from back.
      hit.depth = static_cast<int>(list.firstItem + i);
      hit.sortingOrder = list.sortingOrder;
      hit.worldPosition = {point.x, point.y, 0};
      hit.screenPosition = point;
      resultAppendList.push_back(hit);
    }
  }
}

}  // namespace Velmora::Platform::Gui
