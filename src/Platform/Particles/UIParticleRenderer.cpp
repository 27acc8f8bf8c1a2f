/*
 * Turns the live particles of the system on the same object into tinted quads of a UI mesh.
 * LateUpdate marks the geometry dirty, and OnPopulateMesh later rebuilds it from a copy of the
 * particles. They share drewParticles_, which the rebuild sets and LateUpdate reads, so that the
 * last quads are wiped once their particles are gone.
 */
#include "Platform/Particles/UIParticleRenderer.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

void UIParticleRenderer::SetSprites(std::vector<std::shared_ptr<const Sprite>> sprites) {
  sprites_ = std::move(sprites);
  SetVerticesDirty();
}

const Texture* UIParticleRenderer::MainTexture() const {
  return sprites_.empty() || !sprites_.front() ? nullptr : sprites_.front()->GetTexture().get();
}

void UIParticleRenderer::LateUpdate() {
  const auto* system = GetComponent<ParticleSystem>();
  const bool alive = system != nullptr && system->ParticleCount() > 0;
  if (alive || static_cast<bool>(drewParticles_)) SetVerticesDirty();
}

const Sprite* UIParticleRenderer::SpriteOf(const ParticleSystem& system, const Particle& particle) const {
  if (sprites_.empty()) return nullptr;
  const Sprite* first = sprites_.front().get();
  const int frame = system.textureSheetEnabled ? system.TextureSheetFrame(particle) : 0;
  // With fewer sprites than frames the list repeats: frame 5 of 4 sprites shows sprite 1. The
  // result is null when the first sprite is needed but null.
  const Sprite* chosen = sprites_[static_cast<size_t>(frame) % sprites_.size()].get();
  return chosen != nullptr && first != nullptr && chosen->GetTexture() == first->GetTexture() ? chosen
                                                                                              : first;
}

void UIParticleRenderer::OnPopulateMesh(Gui::UIMesh& mesh) {
  // Reset ahead of the early return, so that an empty rebuild ends the requests from LateUpdate.
  drewParticles_ = false;
  const auto* system = GetComponent<ParticleSystem>();
  if (system == nullptr || system->ParticleCount() == 0) return;
  // The buffer is a member so that its storage can be reused by later rebuilds.
  scratch_.resize(static_cast<size_t>(system->ParticleCount()));
  const int count = system->GetParticles(scratch_.data(), system->ParticleCount());
  // Particles are in world space; the geometry is in the object's own.
  const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorldMatrix());
  const Gui::Color tint = GetColor();
  for (int i = 0; i < count; ++i) {
    const Particle& p = scratch_[static_cast<size_t>(i)];
    const float size = system->SizeOf(p);
    if (p.remainingLifetime <= 0.0f || size <= 0.0f) continue;
    // Just the position is converted; size stays in local units. The local z is not used, so the
    // quads lie flat in the object's plane.
    const glm::vec4 at = toLocal * glm::vec4(p.position, 1.0f);
    const float half = size * 0.5f;
    const float radians = p.rotation * glm::pi<float>() / 180.0f;
    const glm::vec2 x = glm::vec2(std::cos(radians), std::sin(radians)) * half;
    // A quarter turn of x, so the two half-edges stay perpendicular. Size 2 at 90 degrees gives x
    // = (0, 1) and y = (-1, 0).
    const glm::vec2 y{-x.y, x.x};
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (const Sprite* sprite = SpriteOf(*system, p)) uv = sprite->Uv();
    const glm::vec4 now = system->ColorOf(p);
    const Gui::Color color = tint * Gui::Color{now.r, now.g, now.b, now.a};
    const glm::vec2 centre{at.x, at.y};
    // The corners go round the square in order, each paired with its own corner of uv, whose x, y
    // is the low end and z, w the high end.
    mesh.AddQuad({centre - x - y, {uv.x, uv.y}, color}, {centre - x + y, {uv.x, uv.w}, color},
                 {centre + x + y, {uv.z, uv.w}, color}, {centre + x - y, {uv.z, uv.y}, color});
    drewParticles_ = true;
  }
}

}  // namespace Velmora::Platform
