#pragma once
// The game in a window: each Step takes SDL's events (to the debug overlay first, then to the
// game), runs one frame of the loop on the real clock, draws the world's cameras and UI and the
// overlay, presents, and waits for the frame cap. The window's context must stay current. With
// graphics settings to follow, the cap is also at most their target frame rate (the quality
// level's), read every frame.
#include <memory>

#include "Platform/Loop/RealtimeDriver.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Window/DebugOverlay.h"
#include "Platform/Window/FramePacer.h"
#include "Platform/Window/InputBridge.h"

namespace Velmora::Platform {

class GameLoop;
class GraphicsSettings;
class SceneWorld;
class Window;

class GameWindow {
 public:
  // The display's refresh rate, or DefaultFrameCap when the driver does not tell it.
  static constexpr double FollowDisplay = -1.0;
  static constexpr double DefaultFrameCap = 60.0;
  // While nobody can see the window the game still runs, at this many frames a second.
  static constexpr double UnseenFrameCap = 10.0;

  // A frame cap of 0 means none.
  GameWindow(Window& window, SceneWorld& world, GameLoop& loop, double frameCap = FollowDisplay);

  GlRenderer& Renderer() { return renderer_; }
  SceneRenderer& Scenes() { return scenes_; }
  DebugOverlay& Overlay() { return overlay_; }
  InputBridge& Input() { return input_; }
  FramePacer& Pacer() { return pacer_; }
  // The frame cap, the render scale, the shadows and the particle budget follow these settings.
  void FollowGraphics(std::shared_ptr<const GraphicsSettings> graphics);

  // One whole frame, drawn and presented only while the window can be seen; false once the
  // loop quit.
  bool Step();
  // Whether the last Step drew.
  bool Drew() const { return drew_; }
  // Its parts: the pending events; the drawing (without presenting).
  void PumpEvents();
  void Draw();

 private:
  void FitScreen();
  void FollowRefreshRate();
  void ApplyFrameCap();

  Window& window_;
  SceneWorld& world_;
  GameLoop& loop_;
  RealtimeDriver driver_;
  GlRenderer renderer_;
  SceneRenderer scenes_{renderer_};
  DebugOverlay overlay_;
  InputBridge input_;
  FramePacer pacer_;
  FramePacer unseenPacer_;
  std::shared_ptr<const GraphicsSettings> graphics_;
  double windowCap_ = 0.0;
  bool followDisplay_ = false;
  bool drew_ = false;
  // The back key minimises the window.
  Disposable background_;
};

}  // namespace Velmora::Platform
