#pragma once
// Draws the live particles of the particle system on its object in the 3D scene: each a square
// of its size that faces the camera, in its colour of the moment, with a see-through material
// (by default an unlit soft round spot). The scene renderer draws them after the see-through
// meshes, for the cameras whose culling mask holds the object's layer; the particles of one
// renderer go out as one batch.
#include <memory>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class Material;
class Mesh;
class ParticleSystem;

class ParticleRenderer : public Component {
 public:
  // The shared spot material unless another is set.
  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  // The system whose particles it draws, or none.
  const ParticleSystem* System() const;
  // Whether a camera with this culling mask draws it: active, enabled, on a layer in the mask.
  bool IsVisibleTo(int cullingMask) const;

  // A unit square centred on the origin, facing -z, which every renderer draws.
  static const std::shared_ptr<const Mesh>& Quad();
  static const std::shared_ptr<Material>& SpotMaterial();

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace Velmora::Platform
