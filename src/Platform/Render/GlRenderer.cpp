/*
 * Draws a frame in OpenGL: passes of 3D meshes first, then the UI over them. BeginFrame opens the
 * frame, BeginPass sets the framebuffer, camera and light, and DrawMesh only queues; FlushMeshes
 * draws the queue when the next pass, the UI or the end of the frame comes. MeshFor, TextureFor
 * and TargetFor turn engine objects into cached GL objects by id and stamp the frame they are used
 * in, which Evict later compares. With a reduced render scale, screen passes go to scene_ until
 * ResolveScene stretches it over the screen. Calls must keep the order BeginFrame, passes with
 * their meshes, DrawUi, EndFrame.
 */
#include "Platform/Render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Render/UiDrawList.h"

namespace Velmora::Platform {

namespace {

// The locations are a contract with the C++ side: 0 to 3 are filled by MeshFor, 4 to 8 by
// FlushMeshes from the Instance struct. The UV transform scales before it offsets, so a scale of 2
// and an offset of 0.5 take u = 0.25 to 1.0.
constexpr const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix by columns and the tint.
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor * aTint;
  gl_Position = uViewProjection * world;
}
)";

// Light scales only the colour, never the alpha. With ambient 0.45, light 0.55 and a face whose
// normal has a dot product of 0.5 with the light direction, the factor is 0.45 + 0.55 * 0.5 =
// 0.725; a face turned away keeps the ambient 0.45.
constexpr const char* MeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uHasNormals;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
out vec4 fragColor;
void main() {
  vec4 color = texture(uTexture, vUv) * vColor;
  if (uLit != 0) {
    // The face's own normal when the mesh has none; the cross product of the screen-space
    // derivatives points away from a clockwise front face in this left-handed world.
    vec3 n = uHasNormals != 0 ? normalize(vNormal) : normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    float diffuse = max(dot(n, normalize(uTowardsLight)), 0.0);
    color.rgb *= uAmbientColor + uLightColor * diffuse;
  }
  fragColor = color;
}
)";

// Positions are screen pixels with the origin at the bottom left, the same origin glScissor uses.
// On a screen 1920 wide, x = 0 becomes -1 and x = 960 becomes 0. The fill arrives as a float, so
// adding 0.5 before the cut to int guards against a value just below the whole number.
constexpr const char* UiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = int(aFill + 0.5);
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fill 1 multiplies the vertex colour by the texture, fill 2 takes the red channel as coverage and
// scales only the alpha, and any other value draws the plain vertex colour.
constexpr const char* UiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (vFill == 1) color *= texture(uTexture, vUv);
  else if (vFill == 2) color.a *= texture(uTexture, vUv).r;
  fragColor = color;
}
)";

// Throws with the driver's log when a shader or program did not build, deleting it.
template <class GetStatus, class GetLog, class Delete>
void CheckBuilt(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove,
                const char* what) {
  // The getters and the delete function are passed in so that shaders and programs share this
  // check. The log has to be read before the object is deleted, and the zeroed buffer keeps it a
  // valid string even when the driver writes nothing.
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok) return;
  char log[1024] = {};
  getLog(object, sizeof log, nullptr, log);
  remove(object);
  throw InvalidOperationException(std::string(what) + log);
}

// Returns a shader the caller owns; on failure CheckBuilt has already deleted it before throwing.
unsigned Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  CheckBuilt(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader,
             "A shader does not compile: ");
  return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it, so the program keeps working and the shaders go
  // away together with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  CheckBuilt(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram,
             "A shader program does not link: ");
  return program;
}

// Gives -1 for a name the linked program does not use, and glUniform calls silently ignore
// location -1.
GLint Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// The first location of the per-instance attributes: four columns of the model matrix, then the
// tint.
constexpr GLuint InstanceLocation = 4;
// A vertex attribute holds at most four floats, so the matrix takes four locations and the tint a
// fifth: 4 to 8.
constexpr GLuint InstanceAttributes = 5;

// Acts on the texture bound at the moment, so it must follow glBindTexture. The filters must not
// be mipmap ones: only level 0 is uploaded, and GL's default minifying filter would make such a
// texture incomplete.
void SetSampling(bool smooth) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// The GL copy of one mesh. A vao of 0 means nothing has been made yet; version is the mesh version
// last uploaded, and a different one makes MeshFor fill the buffers again.
struct GlRenderer::GpuMesh {
  std::uint64_t version = 0;
  std::uint64_t lastFrame = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool hasNormals = false;
  // GL ignores the name 0 in deletes, so a half-filled entry can be destroyed too. The context
  // must be current here, as in the other two destructors.
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

// The GL copy of one Texture2D, uploaded again by TextureFor when version no longer matches.
struct GlRenderer::GpuTexture {
  std::uint64_t version = 0;
  std::uint64_t lastFrame = 0;
  GLuint texture = 0;
  ~GpuTexture() { glDeleteTextures(1, &texture); }
};

// A framebuffer with its colour texture and depth buffer, used both for render textures and for
// the scaled scene. Width and height are the allocated size; a different wanted size means new
// storage under the same GL names.
struct GlRenderer::GpuTarget {
  std::uint64_t version = 0;
  std::uint64_t lastFrame = 0;
  int width = 0, height = 0;
  GLuint framebuffer = 0, color = 0, depth = 0;
  ~GpuTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
};

GlRenderer::GlRenderer() : towardsLight_(glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f))) {
  // Epoxy reports the version as ten times the major plus the minor, so 3.3 is 33. The check comes
  // before the shaders, which need that version to compile.
  if (epoxy_gl_version() < 33)
    throw InvalidOperationException("The renderer needs OpenGL 3.3, the context has " +
                                    std::to_string(epoxy_gl_version() / 10) + "." +
                                    std::to_string(epoxy_gl_version() % 10));
  meshProgram_ = Link(MeshVertexShader, MeshFragmentShader);
  uiProgram_ = Link(UiVertexShader, UiFragmentShader);
  meshUniforms_ =
      MeshUniforms{Uniform(meshProgram_, "uViewProjection"), Uniform(meshProgram_, "uUvTransform"),
                   Uniform(meshProgram_, "uTexture"),        Uniform(meshProgram_, "uLit"),
                   Uniform(meshProgram_, "uHasNormals"),     Uniform(meshProgram_, "uTowardsLight"),
                   Uniform(meshProgram_, "uLightColor"),     Uniform(meshProgram_, "uAmbientColor")};
  uiScreenUniform_ = Uniform(uiProgram_, "uScreen");
  // glUniform writes to the program in use, so each one is made current first. Both samplers stay
  // on texture unit 0 for good, which is why drawing only has to select GL_TEXTURE0.
  glUseProgram(meshProgram_);
  glUniform1i(meshUniforms_.texture, 0);
  glUseProgram(uiProgram_);
  glUniform1i(Uniform(uiProgram_, "uTexture"), 0);
  glUseProgram(0);
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  // The vertex array remembers the index buffer and, for each attribute, the array buffer bound
  // when its pointer was set. Both buffers must therefore be bound before the pointers below, and
  // DrawUi later needs only the vertex array to find them.
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiDrawVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiDrawVertex, position)));  // NOLINT
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiDrawVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so a byte of 255 reaches the shader as 1.0. The fill below is not, so a byte of 2
  // arrives as 2.0 and can be compared as a number.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(UiDrawVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiDrawVertex, fill)));
  glBindVertexArray(0);

  // One white texel stands in where there is no texture: multiplying by it leaves the colour
  // unchanged, so the shader needs no untextured case.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(false);
}

// Clearing the maps runs the destructors that free the GL objects, so the context must still be
// current.
GlRenderer::~GlRenderer() {
  scene_.reset();
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &uiIbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(uiProgram_);
}

// Used by BeginPass for passes that bring no light of their own, so a change shows from the next
// such pass. The direction need not have length 1 but must not be zero, as it cannot be normalised
// then.
void GlRenderer::SetLight(glm::vec3 towardsLight, float ambient) {
  towardsLight_ = glm::normalize(towardsLight);
  ambient_ = ambient;
}

void GlRenderer::SetRenderScale(float scale) {
  // NaN falls to the smallest scale rather than through the clamp.
  renderScale_ = scale >= 0.1f ? std::min(scale, 1.0f) : 0.1f;
}

void GlRenderer::BeginFrame(int screenWidth, int screenHeight) {
  ++frame_;
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  meshDrawCalls_ = 0;
  uiDrawCalls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  // glClear obeys the scissor box, so a box left on would leave part of the screen uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Assume full resolution first: a resolved scene makes BeginPass draw straight into the screen.
  sceneSize_ = {screenWidth, screenHeight};
  sceneResolved_ = true;
  // At full scale the smaller picture is freed rather than kept. A screen without area also ends
  // here, since there is nothing to scale and BeginPass would otherwise divide by its size.
  if (renderScale_ >= 1.0f || screenWidth <= 0 || screenHeight <= 0) {
    scene_.reset();
    return;
  }
  // Rounded up and kept at 1 or more, so that the picture always has storage: 1920 by 1080 at 0.5
  // gives 960 by 540, and 5 pixels at 0.1 give 1.
  sceneSize_ = glm::max(glm::ivec2(glm::ceil(glm::vec2(screenWidth, screenHeight) * renderScale_)), 1);
  if (!scene_) {
    scene_ = std::make_unique<GpuTarget>();
    glGenFramebuffers(1, &scene_->framebuffer);
    glGenTextures(1, &scene_->color);
    glGenRenderbuffers(1, &scene_->depth);
  }
  // Storage is made only when the size changes, so a steady scale and window cost no allocation
  // per frame.
  if (scene_->width != sceneSize_.x || scene_->height != sceneSize_.y) {
    scene_->width = sceneSize_.x;
    scene_->height = sceneSize_.y;
    glBindTexture(GL_TEXTURE_2D, scene_->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scene_->width, scene_->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    SetSampling(true);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, scene_->width, scene_->height);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_->depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw InvalidOperationException("The scaled picture of the scene cannot be drawn into");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene_->framebuffer);
  glViewport(0, 0, sceneSize_.x, sceneSize_.y);
  // The smaller picture needs its own clear; the clear values set above still hold.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  sceneResolved_ = false;
}

void GlRenderer::ResolveScene() {
  // Works once a frame: the flag is set first, so EndFrame after DrawUi does not stretch the scene
  // again over the finished UI. Passes into the screen begun after this go to it directly, at full
  // resolution.
  if (sceneResolved_ || !scene_) return;
  sceneResolved_ = true;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A blit is cut by the scissor box of the framebuffer it writes to. Only colour is copied;
  // linear filtering is not allowed for depth.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, screenWidth_, screenHeight_, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives the framebuffer for a render texture, making or resizing it when needed. New storage loses
// the earlier picture. When it has to build, it leaves the target's framebuffer bound, so callers
// must bind what they want afterwards.
GlRenderer::GpuTarget& GlRenderer::TargetFor(const RenderTexture& texture) {
  auto& slot = targets_[texture.Id()];
  if (!slot) slot = std::make_unique<GpuTarget>();
  GpuTarget& target = *slot;
  target.lastFrame = frame_;
  if (target.framebuffer != 0 && target.width == texture.Width() && target.height == texture.Height())
    return target;
  if (target.framebuffer == 0) {
    glGenFramebuffers(1, &target.framebuffer);
    glGenTextures(1, &target.color);
    glGenRenderbuffers(1, &target.depth);
  }
  target.width = texture.Width();
  target.height = texture.Height();
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  SetSampling(true);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER,
                        texture.DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, target.width,
                        target.height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw InvalidOperationException("The render texture '" + texture.Name() + "' cannot be drawn into");
  return target;
}

void GlRenderer::BeginPass(const RenderPass& pass) {
  // Queued meshes belong to the pass before and rely on its viewport and uniforms, so they must be
  // drawn before any of that is replaced.
  FlushMeshes();
  const bool scaled = pass.target == nullptr && !sceneResolved_;
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target != nullptr ? TargetFor(*pass.target).framebuffer
                                    : scaled               ? scene_->framebuffer
                                                           : 0);
  glm::ivec4 v = pass.viewport;
  if (scaled) {
    const glm::vec2 ratio = glm::vec2(sceneSize_) / glm::vec2(screenWidth_, screenHeight_);
    // The two edges are scaled and rounded, not the size, so viewports that touch on the screen
    // still touch in the smaller picture. With 101 pixels scaled to 51, the ranges 0 to 50 and 50
    // to 101 become 0 to 25 and 25 to 51, without gap or overlap.
    const glm::ivec2 from(glm::round(glm::vec2(v.x, v.y) * ratio));
    const glm::ivec2 to(glm::round(glm::vec2(v.x + v.z, v.y + v.w) * ratio));
    v = {from, glm::max(to - from, 1)};
  }
  glViewport(v.x, v.y, v.z, v.w);
  // glClear ignores the viewport, so the scissor box is what keeps a pass from clearing pixels
  // outside its own area. It is switched off again once the clear is done.
  glScissor(v.x, v.y, v.z, v.w);
  glEnable(GL_SCISSOR_TEST);
  GLbitfield clear = 0;
  if (pass.clearColor) {
    glClearColor(pass.clearColorValue.r, pass.clearColorValue.g, pass.clearColorValue.b,
                 pass.clearColorValue.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  // A depth clear does nothing while depth writes are off.
  glDepthMask(GL_TRUE);
  if (clear != 0) glClear(clear);
  glDisable(GL_SCISSOR_TEST);
  viewProjection_ = pass.camera.projection * pass.camera.view;
  glUseProgram(meshProgram_);
  glUniformMatrix4fv(meshUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  // Without a light of its own the pass gets the renderer's, where direct and ambient light add up
  // to 1: an ambient of 0.45 leaves 0.55, so a face turned fully to the light keeps its exact
  // colour.
  passLight_ = pass.light.value_or(PassLight{towardsLight_, glm::vec3(1.0f - ambient_), glm::vec3(ambient_)});
  const glm::vec3 towards = glm::normalize(passLight_.towardsLight);
  glUniform3fv(meshUniforms_.towardsLight, 1, glm::value_ptr(towards));
  glUniform3fv(meshUniforms_.lightColor, 1, glm::value_ptr(passLight_.color));
  glUniform3fv(meshUniforms_.ambientColor, 1, glm::value_ptr(passLight_.ambient));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up properly in the target: alpha 0.5 over an
  // empty pixel gives 0.5, where the colour factors would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The reference stays valid while other meshes are added, because the map holds pointers; the
// queue depends on this until it is flushed.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto& slot = meshes_[mesh.Id()];
  if (!slot) slot = std::make_unique<GpuMesh>();
  GpuMesh& gpu = *slot;
  gpu.lastFrame = frame_;
  if (gpu.vao != 0 && gpu.version == mesh.Version()) return gpu;
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  gpu.version = mesh.Version();
  gpu.hasNormals = !mesh.Normals().empty();
  // One buffer, one channel after the other; missing channels read constants.
  const std::size_t count = mesh.Vertices().size();
  // Sizes in bytes, where an absent channel counts 0. Four vertices with UVs alone take 48 bytes
  // of positions and then 32 of UVs, so the UV pointer starts at 48 and the buffer is 80 long.
  const std::size_t positions = count * sizeof(glm::vec3);
  const std::size_t normals = mesh.Normals().size() * sizeof(glm::vec3);
  const std::size_t uvs = mesh.Uv().size() * sizeof(glm::vec2);
  const std::size_t colors = mesh.Colors().size() * sizeof(glm::vec4);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions + normals + uvs + colors), nullptr,
               GL_STATIC_DRAW);
  std::size_t offset = 0;
  // Appends one channel at the running offset, so the calls below must add up to the size
  // allocated above. The pointer's stride of 0 means tightly packed values.
  const auto channel = [&](GLuint location, int size, std::size_t bytes, const void* data,
                           glm::vec4 constant) {
    if (bytes == 0) {
      glDisableVertexAttribArray(location);
      glVertexAttrib4f(location, constant.x, constant.y, constant.z, constant.w);
      return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(offset));  // NOLINT
    offset += bytes;
  };
  channel(0, 3, positions, mesh.Vertices().data(), glm::vec4(0.0f));
  channel(1, 3, normals, mesh.Normals().data(), glm::vec4(0, 1, 0, 0));
  channel(2, 2, uvs, mesh.Uv().data(), glm::vec4(0.0f));
  // White as the missing colour leaves the instance tint as it is.
  channel(3, 4, colors, mesh.Colors().data(), glm::vec4(1.0f));
  // The instance attributes read the instance buffer where each draw points them.
  for (GLuint i = 0; i < InstanceAttributes; ++i) {
    glEnableVertexAttribArray(InstanceLocation + i);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    glVertexAttribDivisor(InstanceLocation + i, 1);
  }
  // The index buffer binding is part of the vertex array, so it is set while that array is bound,
  // and the array is unbound straight after filling to keep later bindings out of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(std::uint32_t)),
               mesh.Triangles().data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
  glBindVertexArray(0);
  return gpu;
}

unsigned GlRenderer::TextureFor(const Texture* texture) {
  // No texture, or a kind handled by neither case below, gives the white texel, so the mesh shows
  // its plain colour.
  if (texture == nullptr) return white_;
  if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
    const auto found = targets_.find(target->Id());
    // A render texture no camera has drawn into yet shows nothing.
    return found != targets_.end() ? found->second->color : TargetFor(*target).color;
  }
  const auto* pixels = dynamic_cast<const Texture2D*>(texture);
  if (pixels == nullptr) return white_;
  auto& slot = textures_[texture->Id()];
  if (!slot) slot = std::make_unique<GpuTexture>();
  GpuTexture& gpu = *slot;
  gpu.lastFrame = frame_;
  if (gpu.texture != 0 && gpu.version == texture->Version()) return gpu.texture;
  if (gpu.texture == 0) glGenTextures(1, &gpu.texture);
  gpu.version = texture->Version();
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  // RGBA rows are whole multiples of 4 bytes at any width, so this alignment adds no padding
  // between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->Width(), pixels->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels->Pixels().data());
  SetSampling(true);
  return gpu.texture;
}

std::size_t GlRenderer::DrawKeyHash::operator()(const DrawKey& key) const {
  // Covers the same fields as the key's equality, so equal keys hash alike. The mesh counts by its
  // address, which is stable while it is cached.
  std::size_t hash = std::hash<const void*>()(key.mesh);
  const auto mix = [&](std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  mix(key.texture);
  for (int i = 0; i < 4; ++i) mix(std::hash<float>()(key.uvTransform[i]));
  // The three flags are packed into separate bits, so lit and mirrored together give 5 and no two
  // combinations collide before mixing.
  mix((key.lit ? 1U : 0U) | (key.seeThrough ? 2U : 0U) | (key.mirrored ? 4U : 0U));
  return hash;
}

// Resolves the mesh and texture now, uploading them if they changed, and leaves the drawing to
// FlushMeshes. A null material means white, untextured, unlit and opaque.
void GlRenderer::DrawMesh(const Mesh& mesh, const Material* material, const glm::mat4& model,
                          glm::vec4 color) {
  // Returns before the cache is touched, so an empty mesh makes no GL objects.
  if (mesh.Triangles().empty()) return;
  QueuedMesh& queued = queued_.emplace_back();
  DrawKey& key = queued.key;
  // A plain pointer is enough, as cached meshes are freed only by Evict, which runs after the
  // queue has been flushed.
  key.mesh = &MeshFor(mesh);
  key.texture = TextureFor(material != nullptr ? material->BaseTexture().get() : nullptr);
  if (material != nullptr)
    key.uvTransform = glm::vec4(material->MainTextureScale(), material->MainTextureOffset());
  key.lit = material != nullptr && material->Shading() == MaterialShading::Lit;
  key.seeThrough = material != nullptr && material->Transparent();
  // A mirrored transform turns faces inside out.
  key.mirrored = glm::determinant(glm::mat3(model)) < 0;
  queued.instance.model = model;
  queued.instance.tint = (material != nullptr ? material->Color() : glm::vec4(1.0f)) * color;
}

void GlRenderer::FlushMeshes() {
  if (queued_.empty()) return;
  const auto count = static_cast<std::uint32_t>(queued_.size());
  // The opaque ones by group, each group where it first came and in the order asked within it
  // (a counting sort), then the see-through ones as asked.
  groups_.clear();
  groupOf_.resize(count);
  std::vector<std::uint32_t>& starts = groupStarts_;
  starts.clear();
  // First walk: gives each new opaque key the next group number and counts its members. Keys A, B,
  // A, S, B with S see-through give A the group 0, B the group 1, and counts of 2 and 2.
  for (std::uint32_t i = 0; i < count; ++i) {
    if (queued_[i].key.seeThrough) continue;
    const auto [at, added] = groups_.try_emplace(queued_[i].key, static_cast<std::uint32_t>(starts.size()));
    if (added) starts.push_back(0);
    groupOf_[i] = at->second;
    ++starts[at->second];
  }
  std::uint32_t opaque = 0;
  // Turns each count into the group's first slot. In the example the counts 2 and 2 become starts
  // 0 and 2, and opaque ends at 4, where the see-through meshes begin.
  for (std::uint32_t& start : starts) opaque += std::exchange(start, opaque);
  instances_.resize(count);
  std::vector<std::uint32_t>& order = drawOrder_;
  order.resize(count);
  std::uint32_t seeThrough = opaque;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Each mesh takes the next free slot of its group, so the starts move forward as they are
    // used. The example ends in the order 0, 2, 1, 4, 3: both A, both B, then S.
    const std::uint32_t slot = queued_[i].key.seeThrough ? seeThrough++ : starts[groupOf_[i]]++;
    order[slot] = i;
    instances_[slot] = queued_[i].instance;
  }

  glUseProgram(meshProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // All instances of the flush go up in one buffer, already in draw order, so each run below is
  // one contiguous stretch of it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
  // State is set only when a group needs it changed.
  const DrawKey* last = nullptr;
  int hasNormals = -1;
  // Each round draws one run of neighbours with equal keys. Opaque groups lie together after the
  // sort, while see-through meshes join only when they were asked for one after the other, which
  // keeps their blending order.
  for (std::uint32_t first = 0; first < count;) {
    const DrawKey& key = queued_[order[first]].key;
    std::uint32_t end = first + 1;
    while (end < count && queued_[order[end]].key == key) ++end;
    if (last == nullptr || last->texture != key.texture) glBindTexture(GL_TEXTURE_2D, key.texture);
    if (last == nullptr || last->uvTransform != key.uvTransform)
      glUniform4fv(meshUniforms_.uvTransform, 1, glm::value_ptr(key.uvTransform));
    if (last == nullptr || last->lit != key.lit) glUniform1i(meshUniforms_.lit, key.lit ? 1 : 0);
    if (hasNormals != (key.mesh->hasNormals ? 1 : 0)) {
      hasNormals = key.mesh->hasNormals ? 1 : 0;
      glUniform1i(meshUniforms_.hasNormals, hasNormals);
    }
    if (last == nullptr || last->mirrored != key.mirrored) glFrontFace(key.mirrored ? GL_CCW : GL_CW);
    if (last == nullptr || last->seeThrough != key.seeThrough)
      glDepthMask(key.seeThrough ? GL_FALSE : GL_TRUE);
    glBindVertexArray(key.mesh->vao);
    // The run's instances are chosen by moving the attribute pointers, as OpenGL 3.3 has no base
    // instance for draws. An Instance is 80 bytes, so a run starting at 3 reads its matrix columns
    // from 240, 256, 272 and 288 and its tint from 304.
    const std::size_t offset = first * sizeof(Instance);
    for (GLuint i = 0; i < InstanceAttributes; ++i)
      glVertexAttribPointer(InstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(offset + i * sizeof(glm::vec4)));  // NOLINT
    glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    ++meshDrawCalls_;
    last = &key;
    first = end;
  }
  glBindVertexArray(0);
  // Depth writes must be back on before the next frame, because BeginFrame clears depth without
  // setting the mask.
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);
  // The keys behind the last pointer live in the queue, so it is emptied only after the loop. The
  // vectors keep their capacity for the next pass.
  queued_.clear();
}

void GlRenderer::DrawUi(const UiDrawList& list) {
  // The scene has to be complete and on the screen before the UI is blended over it. Both steps
  // run even when the list has no commands.
  FlushMeshes();
  ResolveScene();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth_, screenHeight_);
  // Without a depth test the commands simply cover one another in list order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (list.commands.empty()) return;
  glUseProgram(uiProgram_);
  glUniform2f(uiScreenUniform_, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiDrawVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& command : list.commands) {
    if (command.clipped) {
      // The box is rounded outwards so that partly covered pixels at the edge still get drawn: a
      // clip from 10.3 to 20.6 becomes 10 to 21, which is 11 wide. An inverted clip becomes an
      // empty box, since GL rejects negative sizes and would keep the previous one.
      const int x0 = static_cast<int>(std::floor(command.clip.XMin()));
      const int y0 = static_cast<int>(std::floor(command.clip.YMin()));
      const int x1 = static_cast<int>(std::ceil(command.clip.XMax()));
      const int y1 = static_cast<int>(std::ceil(command.clip.YMax()));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture));
    // The command counts its offset in indices while GL wants bytes: offset 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.indexOffset) * 4));  // NOLINT
    ++uiDrawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Flushes and resolves for frames that had no UI; after DrawUi with no further pass both do
// nothing. Evict comes last because queued keys point into the mesh cache.
void GlRenderer::EndFrame() {
  FlushMeshes();
  ResolveScene();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Evict();
}

void GlRenderer::Evict() {
  // A mesh last used in frame 100 survives the end of frame 700 and is freed at the end of 701.
  // The stamp is never ahead of the frame counter, so the unsigned difference cannot wrap.
  const auto stale = [&](const auto& entry) { return frame_ - entry.second->lastFrame > EvictAfterFrames; };
  std::erase_if(meshes_, stale);
  std::erase_if(textures_, stale);
  std::erase_if(targets_, stale);
}

// Reads what GL holds now and flushes nothing, so queued meshes and a scaled scene not yet
// stretched are missing from the result; call it after EndFrame. A render texture without a cached
// target throws.
std::vector<std::uint8_t> GlRenderer::ReadPixels(const RenderTexture* target) const {
  int width = screenWidth_, height = screenHeight_;
  GLuint framebuffer = 0;
  if (target != nullptr) {
    const auto found = targets_.find(target->Id());
    if (found == targets_.end())
      throw InvalidOperationException("Nothing was drawn into '" + target->Name() + "'");
    framebuffer = found->second->framebuffer;
    // The size comes from the allocated target, as that is what the framebuffer really holds.
    width = found->second->width;
    height = found->second->height;
  }
  // Widened before multiplying so that a large picture cannot overflow int; 2 by 3 pixels take 24
  // bytes.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

void GlRenderer::Finish() const { glFinish(); }

}  // namespace Velmora::Platform
