#pragma once
// Turns SDL's events into the engine's: mouse buttons, motion and the wheel, touches (fingers as
// pointers 0, 1, ... in the order they went down, so two fingers make the gesture recognisers'
// pinch) and keys into the world's input system; the window's size into the world's screen;
// focus into the world (and a release of everything held when focus goes), and closing into the
// loop's quit. A minimised window keeps playing (the game window stops drawing it). SDL's
// positions run from the top left; the engine's from the bottom left.
#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

union SDL_Event;

namespace Velmora::Platform {

class GameLoop;
class InputSystem;
class SceneWorld;

class InputBridge {
 public:
  InputBridge(SceneWorld& world, GameLoop& loop);

  // The drawable size in pixels, and how many of them per window unit (mouse positions come in
  // window units).
  void SetScreenSize(glm::ivec2 pixels, float pixelsPerUnit = 1.0f);
  // Mouse and touch events reach the game only while this is off (the debug overlay has them).
  void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
  void SetKeysCaptured(bool captured) { keysCaptured_ = captured; }

  // Before a frame's events: ends the last frame's pressed and released marks.
  void BeginFrame();
  // True when the event meant something to the game.
  bool Handle(const SDL_Event& event);

 private:
  glm::vec2 FromWindow(int x, int y) const;
  glm::vec2 FromTouch(float x, float y) const;
  int FingerPointer(std::int64_t finger, bool add);
  void Resized(int width, int height);

  SceneWorld& world_;
  GameLoop& loop_;
  InputSystem& input_;
  glm::ivec2 screen_{0};
  float pixelsPerUnit_ = 1.0f;
  bool pointerCaptured_ = false;
  bool keysCaptured_ = false;
  std::unordered_map<std::int64_t, int> fingers_;
};

}  // namespace Velmora::Platform
