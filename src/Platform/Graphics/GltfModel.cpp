/*
 * Loads a glTF file into textures, materials, meshes, a node tree and animator controllers, and
 * builds scene objects from them. Load follows the references: images come before the materials
 * that use them, materials before primitives, meshes before nodes, and the tree is checked for
 * cycles before animators climb it and Build recurses through it. Reader turns accessors into
 * floats and indices, and AnimatorReader uses it to make controllers and clips from a node's
 * extras. Positions, normals and rotations pass through Mirror in meshes, nodes and curves alike,
 * so all of them must change together. Content that is refused ends in Reader::Fail, which names
 * the model's path.
 */
#include "Platform/Graphics/GltfModel.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {

namespace {

// glTF's x, y, -z.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }
// Flipping z reverses turns about x and y but leaves turns about z alone. A quarter turn about x
// takes y to z; mirrored it must take y to -z, which is the opposite turn, so x changes sign.
glm::quat Mirror(glm::quat q) { return {q.w, -q.x, -q.y, q.z}; }

// Reads typed data out of the model's raw buffers. It keeps only references, so the model and the
// path string must outlive it.
class Reader {
 public:
  Reader(const tinygltf::Model& model, const std::string& path) : model_(model), path_(path) {}

  // The accessor's elements as floats, `width` per element (normalised integers scaled to 0..1).
  std::vector<float> Floats(int index, int width) const {
    const tinygltf::Accessor& accessor = Accessor(index);
    // Walk derives the element size from the width, so a mismatch has to be refused before it
    // would step through the bytes wrongly.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width)
      Fail("accessor " + std::to_string(index) + " has the wrong number of components");
    std::vector<float> out(accessor.count * static_cast<std::size_t>(width));
    Walk(accessor, width, [&](std::size_t element, int component, const unsigned char* p) {
      float value = 0;
      switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
          // Copied rather than cast, because the bytes need not be aligned for a float.
          std::memcpy(&value, p, 4);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          // The full byte range maps to 0..1, so 51 becomes 0.2.
          value = *p / 255.0f;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, p, 2);
          value = v / 65535.0f;
          break;
        }
        default:
          // Signed integers and 32-bit unsigned integers end here too.
          Fail("accessor " + std::to_string(index) + " holds a type read as no float");
      }
      out[element * width + component] = value;
    });
    return out;
  }

  // Widens 8, 16 and 32-bit indices to 32 bits without scaling. Whether they lie within the
  // vertices is checked by Load, which knows the vertex count.
  std::vector<std::uint32_t> Indices(int index) const {
    const tinygltf::Accessor& accessor = Accessor(index);
    if (accessor.type != TINYGLTF_TYPE_SCALAR) Fail("indices must be scalars");
    std::vector<std::uint32_t> out(accessor.count);
    Walk(accessor, 1, [&](std::size_t element, int, const unsigned char* p) {
      switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          out[element] = *p;
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, p, 2);
          out[element] = v;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
          std::memcpy(&out[element], p, 4);
          break;
        default:
          Fail("indices of an unknown type");
      }
    });
    return out;
  }

  // AnimatorReader::Read recognises these failures by the words "The model" at the start, so the
  // two texts must change together. Being noreturn, it may also end a function that has to return
  // a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ArgumentException("The model '" + path_ + "' cannot be read: " + what);
  }

 private:
  const tinygltf::Accessor& Accessor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size())
      Fail("no accessor " + std::to_string(index));
    const tinygltf::Accessor& accessor = model_.accessors[static_cast<std::size_t>(index)];
    // A sparse accessor replaces some elements with values stored elsewhere; reading just its base
    // data would give wrong numbers.
    if (accessor.sparse.isSparse) Fail("sparse accessors are not read");
    return accessor;
  }

  // Calls visit(element, component, bytes) for each component, checking every byte is inside
  // its buffer view and buffer.
  template <class Visit>
  void Walk(const tinygltf::Accessor& accessor, int width, Visit visit) const {
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size())
      Fail("an accessor without data");
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
      Fail("no such buffer");
    const std::vector<unsigned char>& data = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // Checked before the conversion to size_t, which would turn a negative size into a huge one.
    if (componentSize <= 0) Fail("an unknown component type");
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(width);
    // A stride of zero means tightly packed elements; otherwise the view interleaves them with
    // other data.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
    // Leaves before `count - 1` would wrap around for an empty accessor.
    if (accessor.count == 0) return;
    // One past the last byte used, counted from the start of the view. The last element needs its
    // own size, not a whole stride: three elements of 12 bytes at offset 4 and stride 16 end at 4
    // + 32 + 12 = 48.
    const std::size_t last = accessor.byteOffset + stride * (accessor.count - 1) + elementSize;
    if (stride < elementSize || last > view.byteLength || view.byteOffset + view.byteLength > data.size())
      Fail("an accessor reaches past its data");
    const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t e = 0; e < accessor.count; ++e)
      for (int c = 0; c < width; ++c)
        visit(e, c, base + e * stride + static_cast<std::size_t>(c) * componentSize);
  }

  const tinygltf::Model& model_;
  const std::string& path_;
};

// Widens an image of one to four 8-bit components to RGBA and turns it upside down. Load flips the
// v coordinate to match, so neither flip can be dropped alone.
std::shared_ptr<Texture2D> ReadImage(const tinygltf::Image& image, const std::string& name,
                                     const Reader& reader) {
  if (image.width < 1 || image.height < 1 || image.bits != 8 || image.component < 1 || image.component > 4)
    reader.Fail("image '" + image.name + "' is not 8-bit");
  const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // Checked before the loop below indexes the pixels; surplus data is ignored.
  if (image.image.size() < count * static_cast<std::size_t>(image.component))
    reader.Fail("image '" + image.name + "' is short of pixels");
  std::vector<std::uint8_t> rgba(count * 4);
  for (int y = 0; y < image.height; ++y) {
    // With a height of 4, row 0 of the result comes from row 3 of the source.
    const int from = image.height - 1 - y;  // bottom row first
    for (int x = 0; x < image.width; ++x) {
      const std::size_t src = (static_cast<std::size_t>(from) * image.width + x) * image.component;
      const std::size_t dst = (static_cast<std::size_t>(y) * image.width + x) * 4;
      const unsigned char* p = &image.image[src];
      // One component is gray and two are gray with alpha, so the pair (200, 128) becomes (200,
      // 200, 200, 128). One and three components carry no alpha and become opaque.
      const bool gray = image.component <= 2;
      rgba[dst + 0] = p[0];
      rgba[dst + 1] = gray ? p[0] : p[1];
      rgba[dst + 2] = gray ? p[0] : p[2];
      rgba[dst + 3] = image.component == 4 ? p[3] : image.component == 2 ? p[1] : 255;
    }
  }
  return std::make_shared<Texture2D>(name, image.width, image.height, std::move(rgba));
}

// ---- animators

const tinygltf::Value* Member(const tinygltf::Value& object, const char* key) {
  // Null stands for both a missing key and a value that is no object, so callers need a single
  // test. The pointer refers into the model's own data and lasts no longer than that.
  return object.IsObject() && object.Has(key) ? &object.Get(key) : nullptr;
}

std::string Text(const tinygltf::Value& object, const char* key, const std::string& otherwise = {}) {
  // A member of the wrong type counts as missing: a name given as the number 5 yields the
  // fallback, not an error. Number and Flag treat theirs the same way.
  const tinygltf::Value* v = Member(object, key);
  return v != nullptr && v->IsString() ? v->Get<std::string>() : otherwise;
}

float Number(const tinygltf::Value& object, const char* key, float otherwise) {
  const tinygltf::Value* v = Member(object, key);
  // Accepts whole numbers as well as fractions, so 1 and 1.0 read alike.
  return v != nullptr && v->IsNumber() ? static_cast<float>(v->GetNumberAsDouble()) : otherwise;
}

bool Flag(const tinygltf::Value& object, const char* key, bool otherwise) {
  const tinygltf::Value* v = Member(object, key);
  return v != nullptr && v->IsBool() ? v->Get<bool>() : otherwise;
}

// The elements of an array member (none when it is missing).
std::vector<const tinygltf::Value*> Items(const tinygltf::Value& object, const char* key) {
  // The pointers refer to the elements inside the model, so nothing is copied.
  std::vector<const tinygltf::Value*> out;
  if (const tinygltf::Value* v = Member(object, key); v != nullptr && v->IsArray())
    for (std::size_t i = 0; i < v->ArrayLen(); ++i) out.push_back(&v->Get(static_cast<int>(i)));
  return out;
}

// Turns the "animator" object in a node's extras into a controller with its clips. `parents` holds
// each node's parent, or -1 for a root, and must be free of cycles because PathBelow climbs it
// until it meets the ancestor or a root.
class AnimatorReader {
 public:
  AnimatorReader(const tinygltf::Model& model, const Reader& reader, const std::vector<int>& parents)
      : model_(model), reader_(reader), parents_(parents) {}

  std::shared_ptr<AnimatorController> Read(int node, const tinygltf::Value& json) const {
    // Names the node in the error messages below. The node index must be valid; it is not checked
    // here.
    const std::string where = "the animator of '" + model_.nodes[static_cast<std::size_t>(node)].name + "'";
    auto controller = std::make_shared<AnimatorController>(Text(json, "name", "animator"));
    // An ArgumentException from the controller's own methods knows neither the file nor the node,
    // so the handler below adds both.
    try {
      for (const tinygltf::Value* p : Items(json, "parameters")) {
        AnimatorParameter parameter;
        parameter.name = Text(*p, "name");
        // A parameter without a type is a float.
        const std::string type = Text(*p, "type", "float");
        if (type == "float") {
          parameter.type = AnimatorParameterType::Float;
          parameter.defaultFloat = Number(*p, "default", 0.0f);
        } else if (type == "int") {
          parameter.type = AnimatorParameterType::Int;
          // The fraction is cut off: a default of 2.7 becomes 2.
          parameter.defaultInt = static_cast<int>(Number(*p, "default", 0.0f));
        } else if (type == "bool") {
          parameter.type = AnimatorParameterType::Bool;
          parameter.defaultBool = Flag(*p, "default", false);
        } else if (type == "trigger") {
          // A trigger takes no default; one given in the file is ignored.
          parameter.type = AnimatorParameterType::Trigger;
        } else {
          reader_.Fail(where + " has a parameter of the unknown type '" + type + "'");
        }
        controller->AddParameter(std::move(parameter));
      }
      for (const tinygltf::Value* s : Items(json, "states")) {
        AnimatorState state;
        state.name = Text(*s, "name");
        state.length = Number(*s, "length", 1.0f);
        state.loop = Flag(*s, "loop", true);
        state.speed = Number(*s, "speed", 1.0f);
        state.timeParameter = Text(*s, "timeParameter");
        state.speedParameter = Text(*s, "speedParameter");
        // The clip's paths are taken relative to `node`, the one that carries the animator. A
        // state that names no clip keeps its motion unset.
        if (const std::string clip = Text(*s, "clip"); !clip.empty()) state.motion = Clip(node, clip, where);
        controller->AddState(std::move(state));
      }
      // Read after the states, which `from` and `to` refer to by name.
      for (const tinygltf::Value* t : Items(json, "transitions")) {
        AnimatorTransition transition;
        transition.from = Text(*t, "from");
        transition.to = Text(*t, "to");
        transition.exitTime = Number(*t, "exitTime", -1.0f);
        transition.duration = Number(*t, "duration", 0.0f);
        for (const tinygltf::Value* c : Items(*t, "conditions")) {
          static const std::map<std::string, AnimatorConditionMode> modes = {
              {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
              {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
              {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual}};
          // A condition without a mode is "if". An unknown mode is refused rather than replaced by
          // a default, as it would change when the transition fires.
          const std::string mode = Text(*c, "mode", "if");
          const auto found = modes.find(mode);
          if (found == modes.end())
            reader_.Fail(where + " has a condition of the unknown mode '" + mode + "'");
          transition.conditions.push_back(
              {Text(*c, "parameter"), found->second, Number(*c, "threshold", 0.0f)});
        }
        controller->AddTransition(std::move(transition));
      }
    } catch (const ArgumentException& e) {
      // Looking backwards from position 0 tests only for a prefix. An error that came through Fail
      // already names the model and passes unchanged; any other is wrapped once.
      if (std::string(e.what()).rfind("The model", 0) == 0) throw;
      reader_.Fail(where + ": " + e.what());
    }
    if (controller->States().empty()) reader_.Fail(where + " has no state");
    return controller;
  }

 private:
  // The names from `ancestor` down to `node` ("a/b"), or false when it is not below it.
  bool PathBelow(int ancestor, int node, std::string& path) const {
    // Collected from the bottom up and joined in reverse. If a holds b and b holds c, then from a
    // to c the chain is c, b and the path "b/c". The ancestor itself gives an empty path and true.
    std::vector<int> chain;
    for (int at = node; at != ancestor; at = parents_[static_cast<std::size_t>(at)]) {
      // Climbed past a root without meeting the ancestor.
      if (at < 0) return false;
      chain.push_back(at);
    }
    path.clear();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      path += (path.empty() ? "" : "/") + model_.nodes[static_cast<std::size_t>(*it)].name;
    return true;
  }

  // Builds the named animation as a clip whose curves address nodes by their path below `node`. A
  // channel that targets a node outside that subtree fails the load, since no such path exists for
  // it.
  std::shared_ptr<const AnimationClip> Clip(int node, const std::string& name,
                                            const std::string& where) const {
    const tinygltf::Animation* animation = nullptr;
    // The search runs to the end, so the last of several animations with the same name is taken.
    for (const tinygltf::Animation& a : model_.animations)
      if (a.name == name) animation = &a;
    if (animation == nullptr) reader_.Fail(where + " plays the missing clip '" + name + "'");
    std::vector<AnimationCurve> curves;
    for (const tinygltf::AnimationChannel& channel : animation->channels) {
      AnimationCurve curve;
      if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= model_.nodes.size() ||
          !PathBelow(node, channel.target_node, curve.path))
        reader_.Fail("the clip '" + name + "' moves a node outside " + where);
      // Translation and scale have three components and rotation has four. Other targets, such as
      // morph weights, are refused.
      int width = 3;
      if (channel.target_path == "translation") {
        curve.property = AnimatedProperty::Position;
      } else if (channel.target_path == "rotation") {
        curve.property = AnimatedProperty::Rotation;
        width = 4;
      } else if (channel.target_path == "scale") {
        curve.property = AnimatedProperty::Scale;
      } else {
        reader_.Fail("the clip '" + name + "' animates " + channel.target_path + ", which is not read");
      }
      if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= animation->samplers.size())
        reader_.Fail("the clip '" + name + "' has a channel without a sampler");
      const tinygltf::AnimationSampler& sampler =
          animation->samplers[static_cast<std::size_t>(channel.sampler)];
      curve.times = reader_.Floats(sampler.input, 1);
      const std::vector<float> out = reader_.Floats(sampler.output, width);
      // A cubic spline keeps an in-tangent, the value and an out-tangent per key.
      const bool cubic = sampler.interpolation == "CUBICSPLINE";
      // Cubic splines are played as linear ones: their values are kept and their tangents dropped.
      curve.interpolation =
          sampler.interpolation == "STEP" ? CurveInterpolation::Step : CurveInterpolation::Linear;
      const std::size_t perKey = cubic ? 3 : 1;
      // Guards the indexing below. Five cubic rotation keys need 5 * 3 * 4 = 60 floats, five
      // linear ones 20.
      if (out.size() != curve.times.size() * perKey * static_cast<std::size_t>(width))
        reader_.Fail("the clip '" + name + "' has a sampler whose values do not match its times");
      for (std::size_t k = 0; k < curve.times.size(); ++k) {
        // The extra 1 skips the in-tangent. For cubic key 2 of a translation the value starts at
        // float (2 * 3 + 1) * 3 = 21.
        const float* v = &out[(k * perKey + (cubic ? 1 : 0)) * static_cast<std::size_t>(width)];
        if (curve.property == AnimatedProperty::Position) {
          curve.values.emplace_back(Mirror(glm::vec3(v[0], v[1], v[2])), 0.0f);
        } else if (curve.property == AnimatedProperty::Rotation) {
          // glTF stores x, y, z, w while this constructor takes w first. The curve value goes back
          // to x, y, z, w.
          const glm::quat q = Mirror(glm::quat(v[3], v[0], v[1], v[2]));
          curve.values.emplace_back(q.x, q.y, q.z, q.w);
        } else {
          // Scale is not mirrored: flipping z before and after scaling along the axes cancels out.
          curve.values.emplace_back(v[0], v[1], v[2], 0.0f);
        }
      }
      curves.push_back(std::move(curve));
    }
    try {
      return std::make_shared<const AnimationClip>(name, std::move(curves));
    } catch (const ArgumentException& e) {
      // Adds the model's path to the message, so the handler in Read passes it on unchanged.
      reader_.Fail(e.what());
    }
  }

  const tinygltf::Model& model_;
  const Reader& reader_;
  const std::vector<int>& parents_;
};

}  // namespace

// Reads the file and checks the references between its parts before returning. A file that the
// loader cannot parse gives an IOException, and content refused afterwards an ArgumentException.
// The model is returned only when complete.
GltfModel GltfModel::Load(const std::string& path) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  // Only a lower-case ".glb" selects the binary reader; other names are read as JSON text.
  const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                         : loader.LoadASCIIFromFile(&model, &error, &warning, path);
  if (!ok) throw IOException("Cannot read the model '" + path + "': " + (error.empty() ? warning : error));
  const Reader reader(model, path);
  GltfModel out;

  // One texture per image in the same order, so an image index also serves as an index into
  // textures_. The index in the name keeps the images of one file apart.
  for (std::size_t i = 0; i < model.images.size(); ++i)
    out.textures_.push_back(ReadImage(model.images[i], path + "#image" + std::to_string(i), reader));

  for (const tinygltf::Material& source : model.materials) {
    const bool unlit = source.extensions.count("KHR_materials_unlit") != 0;
    auto material =
        std::make_shared<Material>(source.name, unlit ? MaterialShading::Unlit : MaterialShading::Lit);
    // Only BLEND makes a material transparent; MASK and OPAQUE do not.
    material->SetTransparent(source.alphaMode == "BLEND");
    material->SetShadow(Flag(source.extras, "shadow", false));
    const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
    // Without four factors the material keeps the colour it was constructed with.
    if (factor.size() == 4)
      material->SetColor({static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                          static_cast<float>(factor[2]), static_cast<float>(factor[3])});
    const int textureIndex = source.pbrMetallicRoughness.baseColorTexture.index;
    // The index leads to a texture entry, whose source is the image. A negative index means the
    // material has no texture.
    if (textureIndex >= 0) {
      if (static_cast<std::size_t>(textureIndex) >= model.textures.size()) reader.Fail("no such texture");
      const int image = model.textures[static_cast<std::size_t>(textureIndex)].source;
      if (image < 0 || static_cast<std::size_t>(image) >= out.textures_.size()) reader.Fail("no such image");
      material->SetMainTexture(out.textures_[static_cast<std::size_t>(image)]);
    }
    out.materials_.push_back(std::move(material));
  }

  for (const tinygltf::Mesh& source : model.meshes) {
    std::vector<Primitive> primitives;
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
      const tinygltf::Primitive& primitive = source.primitives[p];
      // A mode of -1 means none was set, and the glTF default is triangles.
      if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        reader.Fail("only triangles are read");
      const auto position = primitive.attributes.find("POSITION");
      if (position == primitive.attributes.end()) reader.Fail("a primitive without positions");
      // A mesh named Tree with three primitives gives Tree, Tree_1 and Tree_2.
      auto mesh = std::make_shared<Mesh>(source.name + (p == 0 ? "" : "_" + std::to_string(p)));
      const std::vector<float> xyz = reader.Floats(position->second, 3);
      std::vector<glm::vec3> vertices(xyz.size() / 3);
      for (std::size_t v = 0; v < vertices.size(); ++v)
        vertices[v] = Mirror(glm::vec3(xyz[v * 3], xyz[v * 3 + 1], xyz[v * 3 + 2]));
      // Taken before the vertices are moved away. The other attributes and the indices are checked
      // against it.
      const std::size_t count = vertices.size();
      mesh->SetVertices(std::move(vertices));
      const auto check = [&](std::size_t n, const char* what) {
        if (n != count) reader.Fail(std::string("a primitive's ") + what + " do not match its positions");
      };
      if (const auto n = primitive.attributes.find("NORMAL"); n != primitive.attributes.end()) {
        const std::vector<float> f = reader.Floats(n->second, 3);
        check(f.size() / 3, "normals");
        std::vector<glm::vec3> normals(count);
        for (std::size_t v = 0; v < count; ++v)
          normals[v] = Mirror(glm::vec3(f[v * 3], f[v * 3 + 1], f[v * 3 + 2]));
        mesh->SetNormals(std::move(normals));
      }
      if (const auto t = primitive.attributes.find("TEXCOORD_0"); t != primitive.attributes.end()) {
        const std::vector<float> f = reader.Floats(t->second, 2);
        check(f.size() / 2, "texture coordinates");
        std::vector<glm::vec2> uv(count);
        // Follows the flipped rows of ReadImage: a v of 0.25 becomes 0.75.
        for (std::size_t v = 0; v < count; ++v) uv[v] = {f[v * 2], 1.0f - f[v * 2 + 1]};
        mesh->SetUv(std::move(uv));
      }
      if (const auto c = primitive.attributes.find("COLOR_0"); c != primitive.attributes.end()) {
        const auto& accessor = model.accessors[static_cast<std::size_t>(c->second)];
        // Colours come with or without alpha, and those without get an alpha of 1. Other types are
        // read as four components, which Floats then refuses.
        const int width = accessor.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
        const std::vector<float> f = reader.Floats(c->second, width);
        check(f.size() / static_cast<std::size_t>(width), "colours");
        std::vector<glm::vec4> colors(count);
        for (std::size_t v = 0; v < count; ++v) {
          const float* e = &f[v * width];
          colors[v] = {e[0], e[1], e[2], width == 4 ? e[3] : 1.0f};
        }
        mesh->SetColors(std::move(colors));
      }
      std::vector<std::uint32_t> indices;
      if (primitive.indices >= 0) {
        indices = reader.Indices(primitive.indices);
      } else {
        // Without indices the vertices form triangles in file order: 0, 1, 2, then 3, 4, 5.
        indices.resize(count);
        for (std::size_t v = 0; v < count; ++v) indices[v] = static_cast<std::uint32_t>(v);
      }
      // Must precede the swap, which would reach past the end on an incomplete triangle.
      if (indices.size() % 3 != 0) reader.Fail("a primitive's indices are not in threes");
      // The mirror turns faces inside out: reverse each triangle so its front stays its front.
      for (std::size_t t = 0; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
      for (std::uint32_t index : indices)
        if (index >= count) reader.Fail("an index past the vertices");
      mesh->SetTriangles(std::move(indices));
      // A negative index passes and means no material; Build then assigns none.
      if (primitive.material >= static_cast<int>(out.materials_.size())) reader.Fail("no such material");
      primitives.push_back({std::move(mesh), primitive.material});
    }
    out.meshes_.push_back(std::move(primitives));
  }

  for (const tinygltf::Node& source : model.nodes) {
    Node node;
    node.name = source.name;
    // Negative for a node without a mesh, which Build tests for.
    node.mesh = source.mesh;
    if (node.mesh >= static_cast<int>(out.meshes_.size())) reader.Fail("a node's mesh is missing");
    for (int child : source.children) {
      if (child < 0 || static_cast<std::size_t>(child) >= model.nodes.size())
        reader.Fail("a node's child is missing");
      node.children.push_back(child);
    }
    glm::vec3 position(0.0f), scale(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // A full matrix takes precedence over separate parts. Both glTF and glm store it column by
    // column, so the 16 numbers are copied in order.
    if (source.matrix.size() == 16) {
      glm::mat4 m;
      for (int i = 0; i < 16; ++i)
        glm::value_ptr(m)[i] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
      glm::vec3 skew;
      glm::vec4 perspective;
      // Only scale, rotation and position are kept; skew and perspective are dropped.
      glm::decompose(m, scale, rotation, position, skew, perspective);
    } else {
      // Parts that are absent keep the identity values set above.
      if (source.translation.size() == 3)
        position = {source.translation[0], source.translation[1], source.translation[2]};
      if (source.rotation.size() == 4)
        rotation = glm::quat(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                             static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
      if (source.scale.size() == 3) scale = {source.scale[0], source.scale[1], source.scale[2]};
    }
    // Mirrored only here, so both the matrix and the separate parts pass through it exactly once.
    node.position = Mirror(position);
    node.rotation = Mirror(rotation);
    node.scale = scale;
    out.nodes_.push_back(std::move(node));
  }

  // The nodes must form trees: one parent at most, and every node reachable from a parentless
  // one (else there is a cycle, which would never end when instantiated).
  std::vector<int> parents(out.nodes_.size());
  for (const Node& node : out.nodes_)
    for (int child : node.children)
      if (++parents[static_cast<std::size_t>(child)] > 1) reader.Fail("a node has two parents");
  std::vector<bool> reached(out.nodes_.size());
  std::vector<int> pending;
  // Starts from the roots. With at most one parent per node, none is queued twice, so the walk
  // ends. If 1 holds 2 and 2 holds 1, neither is a root nor below one, and both stay unreached.
  for (std::size_t i = 0; i < parents.size(); ++i)
    if (parents[i] == 0) pending.push_back(static_cast<int>(i));
  while (!pending.empty()) {
    const auto index = static_cast<std::size_t>(pending.back());
    pending.pop_back();
    reached[index] = true;
    for (int child : out.nodes_[index].children) pending.push_back(child);
  }
  for (bool r : reached)
    if (!r) reader.Fail("its nodes form a cycle");

  // Above, `parents` counts a node's parents; this one says which node the parent is, with -1 for
  // none.
  std::vector<int> parentOf(out.nodes_.size(), -1);
  for (std::size_t i = 0; i < out.nodes_.size(); ++i)
    for (int child : out.nodes_[i].children) parentOf[static_cast<std::size_t>(child)] = static_cast<int>(i);
  const AnimatorReader animators(model, reader, parentOf);
  // Runs after the cycle check, which PathBelow relies on to end. nodes_ has the order of the
  // model's nodes, so one index serves both.
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    if (const tinygltf::Value* json = Member(model.nodes[i].extras, "animator"))
      out.nodes_[i].animator = animators.Read(static_cast<int>(i), *json);

  if (!model.scenes.empty()) {
    // With no default chosen, the first scene is used. Nodes outside the chosen scene are still
    // loaded, but Instantiate does not build them.
    const std::size_t scene = model.defaultScene >= 0 ? static_cast<std::size_t>(model.defaultScene) : 0;
    if (scene >= model.scenes.size()) reader.Fail("no such scene");
    for (int root : model.scenes[scene].nodes) {
      if (root < 0 || static_cast<std::size_t>(root) >= out.nodes_.size())
        reader.Fail("a scene's node is missing");
      // Such a node could be built twice, once as a root and once below its parent.
      if (parents[static_cast<std::size_t>(root)] != 0) reader.Fail("a scene's root has a parent");
      out.roots_.push_back(root);
    }
  } else {
    // No scene: every node that is nobody's child.
    for (std::size_t i = 0; i < parents.size(); ++i)
      if (parents[i] == 0) out.roots_.push_back(static_cast<int>(i));
  }
  return out;
}

// Each call makes new objects under `parent` from the same loaded data and returns those of the
// roots, in the order of roots_. The returned pointers do not own them.
std::vector<SceneObject*> GltfModel::Instantiate(SceneObject& parent) const {
  std::vector<SceneObject*> made;
  for (int root : roots_) {
    const Node& node = nodes_[static_cast<std::size_t>(root)];
    auto object = parent.CreateChild(node.name);
    Build(*object, node);
    made.push_back(object.get());
  }
  return made;
}

// Fills an object already created for the node, then creates and fills its children recursively.
// It ends because Load refuses cycles.
void GltfModel::Build(SceneObject& object, const Node& node) const {
  Transform& transform = object.GetTransform();
  transform.SetLocalPositionAndRotation(node.position, node.rotation);
  transform.SetLocalScale(node.scale);
  if (node.mesh >= 0) {
    const auto& primitives = meshes_[static_cast<std::size_t>(node.mesh)];
    for (std::size_t p = 0; p < primitives.size(); ++p) {
      SceneObject* holder = &object;
      std::shared_ptr<SceneObject> extra;
      // Each primitive needs its own renderer. The first sits on the node's object and the rest on
      // extra children, so a node Tree gains Tree_1, Tree_2 and so on, ahead of its own children.
      if (p > 0) {
        extra = object.CreateChild(node.name + "_" + std::to_string(p));
        holder = extra.get();
      }
      auto& renderer = holder->AddComponent<MeshRenderer>();
      renderer.SetMesh(primitives[p].mesh);
      if (primitives[p].material >= 0)
        renderer.SetSharedMaterial(materials_[static_cast<std::size_t>(primitives[p].material)]);
    }
  }
  for (int child : node.children) {
    const Node& below = nodes_[static_cast<std::size_t>(child)];
    // The temporary pointer from CreateChild lives until the end of the statement, so the object
    // stays valid throughout the nested call.
    Build(*object.CreateChild(below.name), below);
  }
  // Added once the nodes below stand, though it finds them only when it first steps.
  if (node.animator) object.AddComponent<Animator>().SetRuntimeAnimatorController(node.animator);
}

void RegisterModelKind(AssetStore& store) {
  // Errors thrown by Load pass through this function to whoever calls it.
  store.RegisterFileKind<GltfModel>(".gltf", [](const std::filesystem::path& file) {
    return std::make_shared<GltfModel>(GltfModel::Load(file.string()));
  });
}

}  // namespace Velmora::Platform
