#pragma once
// Lines for the debug view of a world (a world service: world.Service<DebugLines>()): code
// draws rays and segments with a colour and a lifetime; a line of lifetime 0 lasts the frame it
// was drawn in. Whatever draws the debug view reads Lines(); nothing else looks at them.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Velmora::Platform {

class SceneWorld;

struct DebugLine {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
  glm::vec4 colour{1.0f};
  double until = 0.0;  // the world's unscaled time after which it is gone
};

class DebugLines {
 public:
  explicit DebugLines(SceneWorld& world) : world_(&world) {}

  void DrawLine(glm::vec3 start, glm::vec3 end, glm::vec4 colour, float duration = 0.0f);
  // From start along dir (its length included).
  void DrawRay(glm::vec3 start, glm::vec3 dir, glm::vec4 colour, float duration = 0.0f) {
    DrawLine(start, start + dir, colour, duration);
  }
  // The lines still alive at the world's current frame.
  const std::vector<DebugLine>& Lines();

 private:
  void Expire();

  SceneWorld* world_;
  std::vector<DebugLine> lines_;
};

}  // namespace Velmora::Platform
