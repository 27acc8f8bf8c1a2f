#pragma once
// What a pointer event carries to its handlers, and one hit of a ray cast.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Velmora::Platform {

class IRaycaster;
class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
  SceneObject* gameObject = nullptr;
  const IRaycaster* module = nullptr;
  float distance = 0.0f;
  int index = 0;  // order within its raycaster's results
  int depth = 0;  // UI draw depth: higher is in front
  int sortingLayer = 0;
  int sortingOrder = 0;
  glm::vec3 worldPosition{0.0f};
  glm::vec3 worldNormal{0.0f};
  glm::vec2 screenPosition{0.0f};

  bool IsValid() const { return gameObject != nullptr && module != nullptr; }
};

class PointerEventData {
 public:
  int pointerId = -1;  // touches from 0; the mouse is -1
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous event of this pointer
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  // The objects the event system chose; none when nothing took the part.
  SceneObject* pointerEnter = nullptr;
  SceneObject* pointerPress = nullptr;
  SceneObject* rawPointerPress = nullptr;
  SceneObject* pointerDrag = nullptr;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  void Use() { used_ = true; }
  bool IsUsed() const { return used_; }
  void Reset() { used_ = false; }
  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

 private:
  bool used_ = false;
};

}  // namespace Velmora::Platform
