#pragma once
// The 2D UI of one scene world (drawn on the world's screen): its canvases, the once-per-frame pass
// (canvases fitted to the screen, cross fades, layout of what changed, draw lists) and the
// graphic raycaster that feeds the event system's pointer routing. Made by the app (or a test)
// for a world; the world's UI components find it through For(world). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/GlyphLayout.h"
#include "Platform/Input/IRaycaster.h"
#include "Platform/Reactive/Disposable.h"

namespace Velmora::Platform {
class Component;
class EventSystem;
class GameLoop;
class SceneObject;
class SceneWorld;
}  // namespace Velmora::Platform

namespace Velmora::Platform::Gui {

class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;

// One graphic in draw order, with what its ancestors do to it.
struct DrawItem {
  Graphic* graphic = nullptr;
  float alpha = 1;             // canvas groups' alpha multiplied down, times the fade tint's alpha
  bool blocksRaycasts = true;  // no group above switches raycasts off
  bool clipped = false;        // inside a rect mask
  Rect clip;                   // the masks' overlap in screen pixels when clipped
  uint32_t holeBegin = 0;      // cut-outs of unmasks, in Holes()
  uint32_t holeCount = 0;
};

// A canvas that sorts on its own and the items it draws, in draw order.
struct CanvasDrawList {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  uint32_t firstItem = 0;
  uint32_t itemCount = 0;
};

class GuiSystem final : public IRaycaster {
 public:
  explicit GuiSystem(SceneWorld& world);
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  // The system made for `world`, none when there is none.
  static GuiSystem* For(const SceneWorld& world);
  SceneWorld& World() const { return world_; }

  // The shaping engine text elements lay out with; the headless stand-in unless replaced.
  IGlyphLayout& Glyphs() const { return *glyphs_; }
  void SetGlyphs(std::shared_ptr<IGlyphLayout> glyphs);

  // Runs Update after each frame's late update of the loop. One loop at a time.
  void Attach(GameLoop& loop);
  void Detach();
  // Adds this system's raycaster to the event system (none removes it).
  void SetEventSystem(EventSystem* eventSystem);

  // The frame's pass; a test calls it after stepping the world.
  void Update();
  void RunLayout();
  void CollectDrawLists();

  // Draw data of the last pass, back to front.
  const std::vector<CanvasDrawList>& DrawLists() const { return drawLists_; }
  const std::vector<DrawItem>& DrawItems() const { return drawItems_; }
  const std::vector<Rect>& Holes() const { return holes_; }

  // Graphics under a screen point that take pointer hits, front-most first. Reads the scene as
  // it is now, not as the last pass saw it.
  void RaycastGraphics(Vector2 screenPoint, std::vector<Graphic*>& hits);
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;

  // --- For the UI components ---
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void MarkLayoutForRebuild(RectTransform& rect);
  bool IsLayoutQueued() const { return !layoutQueue_.empty(); }
  // Inside the layout pass. A mark made now inside the layout being rebuilt is dropped: that rebuild
  // settles it; elements that must see the result mark themselves again on a later frame.
  bool IsRebuildingLayout() const { return rebuildRoot_ != nullptr; }
  void StartFading(Graphic& graphic);
  void StopFading(Graphic& graphic);
  uint64_t NextCanvasSerial() { return ++canvasSerial_; }
  int LayoutPassCount() const { return layoutPasses_; }

 private:
  struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
  };
  void FitRootCanvases();
  void StepFades();
  void Walk(SceneObject& object, Canvas& canvas, WalkState state, bool isCanvasRoot);
  WalkState InheritedState(const Canvas& canvas) const;
  bool HitsItem(const DrawItem& item, Vector2 point) const;

  SceneWorld& world_;
  std::shared_ptr<IGlyphLayout> glyphs_;
  std::vector<Canvas*> canvases_;
  std::vector<std::weak_ptr<Component>> layoutQueue_;
  std::vector<std::weak_ptr<Component>> rebuilding_;
  std::vector<Graphic*> fading_;
  std::vector<CanvasDrawList> drawLists_;
  std::vector<DrawItem> drawItems_;
  std::vector<Rect> holes_;
  std::vector<Canvas*> sorted_;
  std::vector<Graphic*> hitScratch_;
  Disposable loopSubscription_;
  EventSystem* eventSystem_ = nullptr;
  uint64_t canvasSerial_ = 0;
  int layoutPasses_ = 0;
  SceneObject* rebuildRoot_ = nullptr;
};

}  // namespace Velmora::Platform::Gui
