#pragma once
// Draws a mesh at its object's transform with a material (shared: changing it changes every
// renderer that uses it) and a colour of its own that multiplies the material's, so objects
// can differ in colour without a material each. Drawn by the cameras whose culling mask holds
// its object's layer.
#include <glm/vec4.hpp>
#include <memory>

#include "Platform/Scene/Component.h"

namespace Velmora::Platform {

class Material;
class Mesh;

class MeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  // Whether a camera with this culling mask draws it: active, enabled, with a mesh, on a layer
  // in the mask.
  bool IsVisibleTo(int cullingMask) const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
  glm::vec4 color_{1.0f};
};

}  // namespace Velmora::Platform
