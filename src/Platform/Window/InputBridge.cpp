/*
 * Sorts each SDL event by type, converts its position to pixels from the bottom left and passes it
 * to the input system, the world or the loop. BeginFrame comes before a frame's events, and
 * SetScreenSize must have given a size before positions make sense. The finger map links SDL's
 * finger ids to small pointer ids from touch to lift, or until focus is lost.
 */
#include "Platform/Window/InputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneWorld.h"

namespace Velmora::Platform {

namespace {

// Keys without an entry become None, which Handle ignores.
KeyCode ToKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // a phone's back button
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

// Leaves out untouched when it returns false, as for a mouse's extra buttons.
bool ToButton(Uint8 button, PointerButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = PointerButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = PointerButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = PointerButton::Middle;
      return true;
    default:
      return false;
  }
}

}  // namespace

InputBridge::InputBridge(SceneWorld& world, GameLoop& loop)
    : world_(world), loop_(loop), input_(world.Service<InputSystem>()) {}

void InputBridge::SetScreenSize(glm::ivec2 pixels, float pixelsPerUnit) {
  pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  Resized(pixels.x, pixels.y);
}

void InputBridge::Resized(int width, int height) {
  // Called every frame through SetScreenSize, so an unchanged size stops here and the world is
  // told only of real changes. An empty size is ignored too, which keeps the last usable one.
  if (width <= 0 || height <= 0 || (width == screen_.x && height == screen_.y)) return;
  screen_ = {width, height};
  // Starts from the current values so that fields not set here survive. The safe area becomes the
  // whole window.
  ScreenInfo screen = world_.GetScreen();
  screen.width = width;
  screen.height = height;
  screen.safeX = 0;
  screen.safeY = 0;
  screen.safeWidth = static_cast<float>(width);
  screen.safeHeight = static_cast<float>(height);
  world_.SetScreen(screen);
}

void InputBridge::BeginFrame() { input_.BeginFrame(); }

// Scales before flipping, because screen_ is in pixels: with 2 pixels per unit and a height of
// 1000, y = 100 becomes 1000 - 200 = 800.
glm::vec2 InputBridge::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * pixelsPerUnit_,
          static_cast<float>(screen_.y) - static_cast<float>(y) * pixelsPerUnit_};
}

// SDL gives touches as fractions of the window, so no unit scale is needed: y = 0.25 at a height
// of 1000 becomes 750.
glm::vec2 InputBridge::FromTouch(float x, float y) const {
  return {x * static_cast<float>(screen_.x), (1.0f - y) * static_cast<float>(screen_.y)};
}

// Finds the finger's pointer id, or allots one when add is set. An unknown finger otherwise gives
// -2, which Handle takes as no pointer.
int InputBridge::FingerPointer(std::int64_t finger, bool add) {
  const auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  if (!add) return -2;
  // The lowest id no finger holds, so ids stay small and a lifted finger's id comes back.
  int id = 0;
  // With ids 0 and 2 held, the search passes 0 and settles on 1.
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; }))
    ++id;
  fingers_[finger] = id;
  return id;
}

bool InputBridge::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      loop_.Quit();
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL reports the new size in window units, so it is converted with the last known
          // scale.
          Resized(static_cast<int>(event.window.data1 * pixelsPerUnit_),
                  static_cast<int>(event.window.data2 * pixelsPerUnit_));
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          world_.SetFocused(true);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_.ReleaseAll();
          // Forgetting the fingers makes their later motion or lift find no id, so a press already
          // released is not reported again.
          fingers_.clear();
          world_.SetFocused(false);
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      PointerButton button;
      // Touches come as fingers too; SDL's mouse copies of them would press twice.
      if (pointerCaptured_ || event.button.which == SDL_TOUCH_MOUSEID ||
          !ToButton(event.button.button, button))
        return false;
      // ToButton is tested last in the condition above, so button has been set once this line is
      // reached.
      const glm::vec2 at = FromWindow(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input_.PointerDown(InputSystem::MouseId, at, button);
      else
        input_.PointerUp(InputSystem::MouseId, at, button);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (pointerCaptured_ || event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.PointerMove(InputSystem::MouseId, FromWindow(event.motion.x, event.motion.y));
      return true;
    case SDL_MOUSEWHEEL: {
      if (pointerCaptured_ || event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // A flipped wheel reports its amounts reversed; multiplying by -1 turns them back.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The scroll is placed at the input system's mouse position, not at one taken from the
      // event.
      input_.Scroll(input_.MousePosition(),
                    {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (pointerCaptured_) return false;
      const glm::vec2 at = FromTouch(event.tfinger.x, event.tfinger.y);
      // Only a finger going down may get a new id; motion and lift must match one already held.
      const int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return false;  // a finger that went down before focus came back
      if (event.type == SDL_FINGERDOWN) {
        input_.PointerDown(id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        input_.PointerMove(id, at);
      } else {
        input_.PointerUp(id, at);
        // Frees the id for the next finger, after the lift has been reported under it.
        fingers_.erase(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = ToKey(event.key.keysym.sym);
      // Held keys repeat their down event; only the first counts as a press.
      if (keysCaptured_ || key == KeyCode::None || event.key.repeat != 0) return false;
      if (event.type == SDL_KEYDOWN)
        input_.KeyDown(key);
      else
        input_.KeyUp(key);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace Velmora::Platform
