#pragma once
// A glTF 2.0 model (.gltf with its buffers and images, or .glb) read into meshes, materials and
// textures, with its node tree, and turned into scene objects with mesh renderers. glTF's
// right-handed axes become this engine's left-handed ones by mirroring z, and each triangle's
// order is reversed so that its front stays its front (counter-clockwise there, clockwise
// here); image rows are flipped to bottom first. A material
// with the unlit extension is unlit, one blended by its alpha mode is see-through; the base
// colour factor and texture become the material's colour and "_MainTex".
//
// A node may carry an animator: its extras hold "animator", a controller written as JSON
// (parameters with their types and defaults, states naming the model's animations as their
// clips, transitions with their conditions), and the object made for the node gets an Animator
// playing it. A clip moves only the animator's node and the nodes below it, found by their names'
// path; cubic-spline keys are read as their values, linearly between.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class AnimatorController;
class AssetStore;
class Material;
class Mesh;
class SceneObject;
class Texture2D;

class GltfModel {
 public:
  struct Primitive {
    std::shared_ptr<Mesh> mesh;
    int material = -1;  // none: the renderer's default
  };
  struct Node {
    std::string name;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    std::vector<int> children;
    std::shared_ptr<AnimatorController> animator;
  };

  // Throws IOException naming the file when it cannot be read, and ArgumentException for a
  // model this reader does not take (triangles only; no sparse or out-of-range data; no morph
  // weights animated; an animator that names a missing clip, parameter or state).
  static GltfModel Load(const std::string& path);

  const std::vector<std::vector<Primitive>>& Meshes() const { return meshes_; }
  const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
  const std::vector<std::shared_ptr<Texture2D>>& Textures() const { return textures_; }
  const std::vector<Node>& Nodes() const { return nodes_; }
  // The nodes of the default scene.
  const std::vector<int>& Roots() const { return roots_; }

  // One child object of `parent` per root node, and so on down, each with a mesh renderer per
  // primitive of its mesh (the second and later on children of their own) and its animator.
  // Returns the objects made for the roots.
  std::vector<SceneObject*> Instantiate(SceneObject& parent) const;

 private:
  void Build(SceneObject& object, const Node& node) const;

  std::vector<std::vector<Primitive>> meshes_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<std::shared_ptr<Texture2D>> textures_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
};

// Models in the asset store: root/<path>.gltf loads as a GltfModel,
// cached by path like every asset.
void RegisterModelKind(AssetStore& store);

}  // namespace Velmora::Platform
