#pragma once
// A renderer that draws nothing and keeps what it was asked to draw, for tests of what a frame
// is made of.
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/UiDrawList.h"

namespace Velmora::Platform {

class RecordingRenderer final : public IRenderer {
 public:
  struct MeshCall {
    std::size_t pass = 0;  // index into Passes()
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
  };

  void BeginFrame(int screenWidth, int screenHeight) override;
  void BeginPass(const RenderPass& pass) override;
  void DrawMesh(const Mesh& mesh, const Material* material, const glm::mat4& model, glm::vec4 color) override;
  void DrawUi(const UiDrawList& list) override;
  void EndFrame() override;

  int Frames() const { return frames_; }
  glm::ivec2 ScreenSize() const { return screen_; }
  // The last frame's calls.
  const std::vector<RenderPass>& Passes() const { return passes_; }
  const std::vector<MeshCall>& Meshes() const { return meshes_; }
  const UiDrawList& Ui() const { return ui_; }
  bool FrameOpen() const { return open_; }

 private:
  int frames_ = 0;
  bool open_ = false;
  glm::ivec2 screen_{0};
  std::vector<RenderPass> passes_;
  std::vector<MeshCall> meshes_;
  UiDrawList ui_;
};

}  // namespace Velmora::Platform
