/*
 * Turns the calls of a frame into stored data, in the order they arrive, and throws when a frame
 * begins while one is open or when a pass, the UI or the end comes outside one.
 */
#include "Platform/Render/RecordingRenderer.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

void RecordingRenderer::BeginFrame(int screenWidth, int screenHeight) {
  if (open_) throw InvalidOperationException("A frame is already being drawn");
  open_ = true;
  screen_ = {screenWidth, screenHeight};
  // Cleared here and not in EndFrame, so a finished frame can still be read until the next begins.
  passes_.clear();
  meshes_.clear();
  ui_.Clear();
}

void RecordingRenderer::BeginPass(const RenderPass& pass) {
  if (!open_) throw InvalidOperationException("A pass begins outside a frame");
  passes_.push_back(pass);
}

void RecordingRenderer::DrawMesh(const Mesh& mesh, const Material* material, const glm::mat4& model,
                                 glm::vec4 color) {
  if (passes_.empty()) throw InvalidOperationException("A mesh is drawn outside a pass");
  // A mesh belongs to the pass begun last: after two passes the index is 1.
  meshes_.push_back({passes_.size() - 1, &mesh, material, model, color});
}

void RecordingRenderer::DrawUi(const UiDrawList& list) {
  if (!open_) throw InvalidOperationException("The UI is drawn outside a frame");
  ui_ = list;
}

void RecordingRenderer::EndFrame() {
  if (!open_) throw InvalidOperationException("No frame is being drawn");
  open_ = false;
  ++frames_;
}

}  // namespace Velmora::Platform
