#pragma once
// The game in a window: each Step takes SDL's events (to the debug overlay first, then to the
// game), runs one frame of the loop on the real clock, draws the world's cameras and UI and the
// overlay, presents, and waits for the frame cap. The window's context must stay current.
#include <memory>

#include "Platform/Loop/RealtimeDriver.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Window/DebugOverlay.h"
#include "Platform/Window/FramePacer.h"
#include "Platform/Window/InputBridge.h"

namespace Velmora::Platform {

class GameLoop;
class SceneWorld;
class Window;

class GameWindow {
 public:
  static constexpr double DefaultFrameCap = 60.0;

  GameWindow(Window& window, SceneWorld& world, GameLoop& loop, double frameCap = DefaultFrameCap);

  GlRenderer& Renderer() { return renderer_; }
  SceneRenderer& Scenes() { return scenes_; }
  DebugOverlay& Overlay() { return overlay_; }
  InputBridge& Input() { return input_; }
  FramePacer& Pacer() { return pacer_; }

  // One whole frame; false once the loop quit.
  bool Step();
  // Its parts: the pending events; the drawing (without presenting).
  void PumpEvents();
  void Draw();

 private:
  void FitScreen();

  Window& window_;
  SceneWorld& world_;
  GameLoop& loop_;
  RealtimeDriver driver_;
  GlRenderer renderer_;
  SceneRenderer scenes_{renderer_};
  DebugOverlay overlay_;
  InputBridge input_;
  FramePacer pacer_;
};

}  // namespace Velmora::Platform
