#include "Platform/Window/GameWindow.h"

#include <SDL.h>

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
      pacer_(frameCap) {
  FitScreen();
}

void GameWindow::FitScreen() {
  int units = 0, unitsHigh = 0;
  SDL_GetWindowSize(window_.Handle(), &units, &unitsHigh);
  const glm::ivec2 pixels = window_.DrawableSize();
  input_.SetScreenSize(pixels, units > 0 ? static_cast<float>(pixels.x) / static_cast<float>(units) : 1.0f);
}

void GameWindow::PumpEvents() {
  input_.BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (overlay_.Handle(event)) continue;
    input_.SetPointerCaptured(overlay_.WantsPointer());
    input_.SetKeysCaptured(overlay_.WantsKeys());
    input_.Handle(event);
  }
  FitScreen();
}

void GameWindow::Draw() {
  scenes_.Render(world_);
  overlay_.Draw();
}

bool GameWindow::Step() {
  PumpEvents();
  if (!driver_.Step()) return false;
  if (!loop_.IsPaused()) {
    Draw();
    window_.Present();
  }
  // A vsynced present already waits for the display; the cap still bounds a fast one, and
  // keeps a paused (minimised) game from spinning.
  pacer_.Wait();
  return !loop_.IsQuitting();
}

}  // namespace Velmora::Platform
