/*
 * Answers what a draw pass asks about an object's particles: which mesh and material to use, which
 * system holds them and whether a camera sees them. The quad and the default spot material are
 * built on first use and then shared, so a change to that material shows in each renderer with
 * none of its own.
 */
#include "Platform/Particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Platform {

namespace {

// White, opaque in the middle and fading to nothing at the rim, so that squares read as round.
std::shared_ptr<Texture2D> MakeSpot() {
  constexpr int Size = 32;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Size * Size * 4), 255);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // Sampled at pixel centres to keep the spot symmetric: x = 0 gives -0.96875, x = 31 gives
      // 0.96875.
      const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
      // Full strength out to 0.55 of the radius, then down to 0 at the rim and in the corners
      // beyond it. At 0.775, rim is 0.5 and alpha comes out at about half.
      const float rim = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.45f, 0.0f, 1.0f);
      rgba[static_cast<std::size_t>((y * Size + x) * 4 + 3)] =
          static_cast<std::uint8_t>(std::lround(rim * rim * (3.0f - 2.0f * rim) * 255.0f));
    }
  return std::make_shared<Texture2D>("particle_spot", Size, Size, std::move(rgba));
}

}  // namespace

const std::shared_ptr<const Mesh>& ParticleRenderer::Quad() {
  static const std::shared_ptr<const Mesh> quad = [] {
    auto mesh = std::make_shared<Mesh>("particle_quad");
    // Clockwise as the camera sees it, looking along +z.
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
    mesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
  }();
  return quad;
}

const std::shared_ptr<Material>& ParticleRenderer::SpotMaterial() {
  static const std::shared_ptr<Material> spot = [] {
    auto material = std::make_shared<Material>("particle_spot", MaterialShading::Unlit);
    material->SetTransparent(true);
    material->SetMainTexture(MakeSpot());
    return material;
  }();
  return spot;
}

const std::shared_ptr<Material>& ParticleRenderer::SharedMaterial() const {
  return material_ ? material_ : SpotMaterial();
}

const ParticleSystem* ParticleRenderer::System() const { return GetComponent<ParticleSystem>(); }

bool ParticleRenderer::IsVisibleTo(int cullingMask) const {
  if (!IsActiveAndEnabled()) return false;
  // Unsigned, so that a mask of -1 shifts in zeros. Mask 8 on layer 3 leaves 1, which is drawn.
  return (static_cast<unsigned>(cullingMask) >> GameObject().Layer() & 1u) != 0;
}

}  // namespace Velmora::Platform
