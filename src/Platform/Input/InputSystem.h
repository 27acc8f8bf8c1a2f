#pragma once
// The raw input of a world (a world service: world.Service<InputSystem>()): pointers (the mouse
// as id -1, touches from 0), the wheel and keys, fed by the window layer or a test, readable as
// state (held, pressed or released this frame). Each pointer event also goes on by the input
// mode: in Gestures mode to the gesture recognisers and the event system, in Pointer mode to the
// event system only. BeginFrame ends the frame's pressed and released marks.
#include <glm/vec2.hpp>
#include <vector>

#include "Platform/Input/PointerEventData.h"

namespace Velmora::Platform {

class EventSystem;
class GestureRecognizer;
class SceneWorld;

enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Count
};
enum class InputMode { Gestures, Pointer };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
};

class InputSystem {
 public:
  static constexpr int MouseId = -1;

  // Routes into the world's event system and gesture recognisers.
  explicit InputSystem(SceneWorld& world) : world_(&world) {}

  InputMode Mode() const { return mode_; }
  void SetMode(InputMode mode);

  // --- Feeding ---
  void BeginFrame();
  void PointerDown(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  void Scroll(glm::vec2 position, glm::vec2 delta);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Releases everything (focus lost).
  void ReleaseAll();

  // --- Reading ---
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }
  bool GetMouseButton(PointerButton button) const { return mouse_[static_cast<int>(button)].held; }
  bool GetMouseButtonDown(PointerButton button) const { return mouse_[static_cast<int>(button)].down; }
  bool GetMouseButtonUp(PointerButton button) const { return mouse_[static_cast<int>(button)].up; }
  glm::vec2 MousePosition() const { return mousePosition_; }
  glm::vec2 MouseScrollDelta() const { return scroll_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they went down.
  const Touch& GetTouch(int index) const;

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  friend class GestureRecognizer;
  enum class Phase { Down, Move, Up };
  EventSystem& Events() const;
  void ToGestures(Phase phase, int pointerId, glm::vec2 position);

  SceneWorld* world_;
  std::vector<GestureRecognizer*> gestures_;
  InputMode mode_ = InputMode::Gestures;
  Button keys_[static_cast<size_t>(KeyCode::Count)]{};
  Button mouse_[3]{};
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 scroll_{0.0f};
  std::vector<Touch> touches_;
};

}  // namespace Velmora::Platform
