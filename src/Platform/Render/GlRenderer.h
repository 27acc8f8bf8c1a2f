#pragma once
// The OpenGL 3.3 core renderer. Needs a current context when made and whenever it is used; GL
// objects of meshes, textures and render targets are made on first use, made again when their
// version moves, and freed when unused for a while. Meshes face clockwise (seen from the front),
// lit ones by a directional light and an ambient term (the pass's, else the renderer's own), with
// flat normals when the mesh has none; see-through ones write no depth. The meshes of a pass are
// drawn when the pass ends: the opaque ones that share a mesh and a material as one instanced
// call, in the order each such group was first asked for, then the see-through ones in the order
// they were asked for (neighbours that share a mesh and a material as one call). Below a render
// scale of 1 the passes into the screen are drawn into a picture that much smaller and stretched
// over the screen before the UI, which keeps the screen's resolution.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace Velmora::Platform {

class Texture;

class GlRenderer final : public IRenderer {
 public:
  // Frames a GL object may go unused before it is freed.
  static constexpr std::uint64_t EvictAfterFrames = 600;

  // Throws InvalidOperationException when there is no GL 3.3 context or a shader fails.
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void BeginFrame(int screenWidth, int screenHeight) override;
  void BeginPass(const RenderPass& pass) override;
  void DrawMesh(const Mesh& mesh, const Material* material, const glm::mat4& model, glm::vec4 color) override;
  void DrawUi(const UiDrawList& list) override;
  void EndFrame() override;

  // The share of the screen's width and height the 3D passes into the screen are drawn at,
  // clamped to 0.1 to 1; from the next frame.
  float RenderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  // The pixels the last frame's passes into the screen were drawn at.
  glm::ivec2 SceneSize() const { return sceneSize_; }

  // Towards the light, in world space, and the share of light every face gets.
  void SetLight(glm::vec3 towardsLight, float ambient);

  // GL draw calls of the last frame.
  int MeshDrawCalls() const { return meshDrawCalls_; }
  int UiDrawCalls() const { return uiDrawCalls_; }

  // RGBA rows, bottom first, of the screen or of a render texture (none for the screen).
  std::vector<std::uint8_t> ReadPixels(const RenderTexture* target = nullptr) const;
  // Blocks until the GL has done everything asked so far (for timing).
  void Finish() const;

  std::size_t CachedMeshes() const { return meshes_.size(); }
  std::size_t CachedTextures() const { return textures_.size(); }

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct GpuTarget;
  // What one instanced call shares.
  struct DrawKey {
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;
    glm::vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
    bool lit = false;
    bool seeThrough = false;
    bool mirrored = false;
    bool operator==(const DrawKey&) const = default;
  };
  struct DrawKeyHash {
    std::size_t operator()(const DrawKey& key) const;
  };
  // Per instance, as the vertex shader reads it.
  struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
  };
  struct QueuedMesh {
    DrawKey key;
    Instance instance;
  };
  struct MeshUniforms {
    int viewProjection = -1, uvTransform = -1, texture = -1, lit = -1, hasNormals = -1;
    int towardsLight = -1, lightColor = -1, ambientColor = -1;
  };
  unsigned TextureFor(const Texture* texture);
  const GpuMesh& MeshFor(const Mesh& mesh);
  GpuTarget& TargetFor(const RenderTexture& texture);
  // Draws what the current pass queued.
  void FlushMeshes();
  // Stretches the smaller picture of the 3D passes over the screen, once a frame.
  void ResolveScene();
  void Evict();

  unsigned meshProgram_ = 0;
  MeshUniforms meshUniforms_;
  int uiScreenUniform_ = -1;
  unsigned instanceVbo_ = 0;
  std::vector<QueuedMesh> queued_;
  std::vector<std::uint32_t> drawOrder_;
  std::vector<std::uint32_t> groupOf_;
  std::vector<std::uint32_t> groupStarts_;
  std::vector<Instance> instances_;
  std::unordered_map<DrawKey, std::uint32_t, DrawKeyHash> groups_;
  unsigned uiProgram_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  unsigned white_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
  float renderScale_ = 1.0f;
  glm::ivec2 sceneSize_{0};
  std::unique_ptr<GpuTarget> scene_;  // the smaller picture, while the scale is below 1
  bool sceneResolved_ = true;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 towardsLight_;
  float ambient_ = 0.45f;
  // The light of the current pass.
  PassLight passLight_;
  std::uint64_t frame_ = 0;
  int meshDrawCalls_ = 0;
  int uiDrawCalls_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<std::uint64_t, std::unique_ptr<GpuTarget>> targets_;
};

}  // namespace Velmora::Platform
