#pragma once
// What draws a frame: passes of 3D meshes, each into the screen or a render texture through a
// camera's matrices and viewport, then the 2D draw list on the screen. The GL renderer draws;
// the recording renderer keeps the calls for tests.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>

namespace Velmora::Platform {

class Material;
class Mesh;
class RenderTexture;
struct UiDrawList;

struct CameraMatrices {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
};

// The light of a pass: towards the light in world space, its colour, and the ambient colour.
struct PassLight {
  glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};
  glm::vec3 color{0.55f};
  glm::vec3 ambient{0.45f};
};

struct RenderPass {
  const RenderTexture* target = nullptr;  // none for the screen
  glm::ivec4 viewport{0};                 // pixels: x, y, width, height from the bottom left
  bool clearColor = false;
  glm::vec4 clearColorValue{0.0f};
  bool clearDepth = true;
  CameraMatrices camera;
  // The scene's light; none: the renderer's own.
  std::optional<PassLight> light;
};

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // The screen's size in pixels for this frame.
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  virtual void BeginPass(const RenderPass& pass) = 0;
  // A mesh at `model` in the current pass; a null material draws unlit white. `color` multiplies
  // the material's colour.
  virtual void DrawMesh(const Mesh& mesh, const Material* material, const glm::mat4& model,
                        glm::vec4 color) = 0;
  // The 2D draw list over the whole screen, on top of everything drawn so far.
  virtual void DrawUi(const UiDrawList& list) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace Velmora::Platform
