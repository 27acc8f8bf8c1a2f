/*
 * Ties the window, the loop, the drawing and the input together into one frame per Step. Events go
 * in first so the loop's frame sees them; the result is drawn only if the window is visible, and
 * one of two pacers then waits. The cap in use is worked out from the window's own cap and the
 * graphics settings.
 */
#include "Platform/Window/GameWindow.h"

#include <SDL.h>

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Window/Window.h"

namespace Velmora::Platform {

GameWindow::GameWindow(Window& window, SceneWorld& world, GameLoop& loop, double frameCap)
    : window_(window),
      world_(world),
      loop_(loop),
      driver_(loop),
      overlay_(window, &world),
      input_(world, loop),
      pacer_(frameCap < 0 ? DefaultFrameCap : frameCap),
      unseenPacer_(frameCap == 0 ? 0.0 : UnseenFrameCap),
      windowCap_(frameCap < 0 ? DefaultFrameCap : frameCap),
      followDisplay_(frameCap < 0) {
  FitScreen();
  FollowRefreshRate();
  background_ = loop.SubscribeMoveToBackground([this] { window_.Minimise(); });
}

void GameWindow::FollowRefreshRate() {
  if (!followDisplay_) return;
  const int hertz = window_.RefreshRate();
  windowCap_ = hertz > 0 ? static_cast<double>(hertz) : DefaultFrameCap;
  ApplyFrameCap();
}

void GameWindow::FollowGraphics(std::shared_ptr<const GraphicsSettings> graphics) {
  graphics_ = std::move(graphics);
  ApplyFrameCap();
}

// A cap of 0 is no cap, so any positive target replaces it; otherwise the lower wins: 144 with a
// target of 30 gives 30.
void GameWindow::ApplyFrameCap() {
  double cap = windowCap_;
  const int target = graphics_ ? graphics_->TargetFrameRate() : 0;
  if (target > 0 && (cap <= 0 || target < cap)) cap = static_cast<double>(target);
  // Setting a cap restarts the pacer's schedule. Doing so every frame, even unchanged, would keep
  // Wait from ever sleeping.
  if (cap != pacer_.MaximumFramesPerSecond()) pacer_.SetMaximumFramesPerSecond(cap);
}

void GameWindow::FitScreen() {
  int units = 0, unitsHigh = 0;
  SDL_GetWindowSize(window_.Handle(), &units, &unitsHigh);
  const glm::ivec2 pixels = window_.DrawableSize();
  // 2880 pixels across 1440 units give 2 pixels per unit.
  input_.SetScreenSize(pixels, units > 0 ? static_cast<float>(pixels.x) / static_cast<float>(units) : 1.0f);
}

void GameWindow::PumpEvents() {
  input_.BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (overlay_.Handle(event)) continue;
    // Set before input_ handles the event, since it drops what is captured.
    input_.SetPointerCaptured(overlay_.WantsPointer());
    input_.SetKeysCaptured(overlay_.WantsKeys());
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      FollowRefreshRate();
    input_.Handle(event);
  }
  FitScreen();
}

void GameWindow::Draw() {
  if (graphics_) {
    renderer_.SetRenderScale(graphics_->RenderScale());
    scenes_.SetParticleBudget(graphics_->ParticleBudget());
    scenes_.SetDrawsShadows(graphics_->SceneLightShadows() != LightShadows::None);
  }
  scenes_.Render(world_);
  overlay_.Draw();
}

bool GameWindow::Step() {
  PumpEvents();
  // A driver that reports false ends the step before anything is drawn.
  if (!driver_.Step()) return false;
  // A minimised or hidden window still plays, but draws nothing and wakes less often.
  drew_ = !loop_.IsPaused() && window_.Visible();
  if (drew_) {
    ApplyFrameCap();
    Draw();
    window_.Present();
    // A vsynced present already waits for the display; the cap still bounds a fast one.
    pacer_.Wait();
  } else {
    unseenPacer_.Wait();
  }
  return !loop_.IsQuitting();
}

}  // namespace Velmora::Platform
