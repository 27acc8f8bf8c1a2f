/*
 * Loads small glTF models from a temporary file and checks the meshes, materials and animator
 * controllers that come out, then the scene objects instantiated from them. Two text builders wrap
 * a base64 buffer in JSON, with parameters for the parts that the bad cases break. glTF is
 * right-handed and the loader mirrors z, so expected positions and movements have the opposite z
 * sign and triangles the reverse order. Unsuitable content raises ArgumentException, while a file
 * that is missing or is not JSON raises IOException.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/GltfModel.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"

namespace Velmora::Platform {
namespace {

// One red unlit triangle (0,0,0), (1,0,0), (0,1,0) with texture coordinates, on the child of a
// node moved to (1, 2, 3).
constexpr const char* TriangleBuffer =
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAABAAIAAAA=";
// The same with an index of 5.
constexpr const char* BadIndexBuffer =
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAABAAUAAAA=";

// The defaults give a valid model, and each argument can break one thing: the index values, the
// node tree, or the size of the position data. The buffer views must match the buffer: 3 positions
// of 12 bytes make 36, 3 texture coordinates of 8 make 24, 3 indices of 2 make 6, and 2 spare
// bytes bring the total to 68.
std::string Model(const std::string& buffer = TriangleBuffer, const std::string& rootChildren = "[1]",
                  const std::string& childChildren = "[]", int positionCount = 3) {
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Root", "translation": [1, 2, 3], "children": )" +
         rootChildren + R"(}, {"name": "Tri", "mesh": 0, "children": )" + childChildren + R"(}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "indices": 2,
     "material": 0}]}],
  "materials": [{"name": "red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]},
     "extensions": {"KHR_materials_unlit": {}}}],
  "extensionsUsed": ["KHR_materials_unlit"],
  "buffers": [{"byteLength": 68, "uri": "data:application/octet-stream;base64,)" +
         buffer + R"("}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24},
     {"buffer": 0, "byteOffset": 60, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": )" +
         std::to_string(positionCount) + R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

// The triangle's node slides 2 along glTF's z in one second ("slide"), played by an animator on
// the root; `animator` is the root's controller as the extras hold it.
constexpr const char* AnimatedBuffer =
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/AAABAAIAAAAAAAAAAACAPwAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAQA==";

constexpr const char* SlidingAnimator = R"({"name": "slider",
  "parameters": [{"name": "on", "type": "bool"}, {"name": "pace", "type": "float", "default": 2}],
  "states": [{"name": "rest", "length": 1}, {"name": "slide", "clip": "slide", "loop": false,
              "speedParameter": "pace"}],
  "transitions": [{"to": "slide", "conditions": [{"parameter": "on"}]},
                  {"to": "rest", "conditions": [{"parameter": "on", "mode": "ifNot"}], "duration": 0.5}]})";

// `target` is the index of the node that the clip moves: 1 is "Tri" below the animator's node, 2
// is "Other", a second root outside it. After the 68 bytes of the triangle come 8 for two key
// times and 24 for two positions, 100 in all.
std::string AnimatedModel(const std::string& animator = SlidingAnimator, int target = 1,
                          const std::string& path = "translation") {
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 2]}],
  "nodes": [{"name": "Root", "children": [1], "extras": {"animator": )" +
         animator + R"(}}, {"name": "Tri", "mesh": 0}, {"name": "Other"}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 2}]}],
  "animations": [{"name": "slide", "channels": [{"sampler": 0, "target": {"node": )" +
         std::to_string(target) + R"(, "path": ")" + path + R"("}}],
     "samplers": [{"input": 3, "output": 4}]}],
  "buffers": [{"byteLength": 100, "uri": "data:application/octet-stream;base64,)" +
         AnimatedBuffer + R"("}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24},
     {"buffer": 0, "byteOffset": 60, "byteLength": 6}, {"buffer": 0, "byteOffset": 68, "byteLength": 8},
     {"buffer": 0, "byteOffset": 76, "byteLength": 24}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
    {"bufferView": 3, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
    {"bufferView": 4, "componentType": 5126, "count": 2, "type": "VEC3"}]})";
}

class GltfModelTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is fully written
    // before the path reaches Load.
    std::ofstream(path_) << text;
    return path_.string();
  }
  ~GltfModelTest() override { std::filesystem::remove(path_); }

  // The process id keeps test processes that run side by side from overwriting each other's model.
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("model-" + std::to_string(getpid()) + ".gltf");
};

TEST_F(GltfModelTest, ATriangleBecomesLeftHandedWithItsMaterial) {
  const GltfModel model = GltfModel::Load(Write(Model()));
  ASSERT_EQ(model.Meshes().size(), 1u);
  const Mesh& mesh = *model.Meshes()[0][0].mesh;
  // The triangle lies at z = 0, so the mirror leaves its vertices as they are; it shows in the
  // index order and in the root's z of -3.
  EXPECT_EQ(mesh.Vertices()[1], glm::vec3(1, 0, 0));
  // The mirror would turn the face inside out; reversing the order keeps its front.
  EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 2, 1}));
  EXPECT_EQ(mesh.Uv()[2], glm::vec2(0, 0));  // v flips with the image rows
  EXPECT_EQ(mesh.Uv()[0], glm::vec2(0, 1));
  const Material& material = *model.Materials()[0];
  EXPECT_EQ(material.Shading(), MaterialShading::Unlit);
  EXPECT_EQ(material.Color(), glm::vec4(1, 0, 0, 1));

  SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto holder = scene->CreateObject("Holder");
  const auto roots = model.Instantiate(*holder);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->GetTransform().LocalPosition(), glm::vec3(1, 2, -3));
  SceneObject* tri = holder->Find("Root/Tri");
  ASSERT_NE(tri, nullptr);
  const auto* renderer = tri->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The renderer uses the model's own mesh object, not a copy.
  EXPECT_EQ(renderer->GetMesh().get(), &mesh);
  EXPECT_EQ(renderer->SharedMaterial(), model.Materials()[0]);
}

TEST_F(GltfModelTest, ANodesAnimatorPlaysTheModelsClipsOnTheObjectsBelowIt) {
  const GltfModel model = GltfModel::Load(Write(AnimatedModel()));
  const auto& controller = model.Nodes()[0].animator;
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->States().size(), 2u);
  EXPECT_FLOAT_EQ(controller->States()[1].length, 1.0f);  // the clip's
  EXPECT_EQ(model.Nodes()[1].animator, nullptr);

  SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto holder = scene->CreateObject("Holder");
  model.Instantiate(*holder);
  auto* animator = holder->Find("Root")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Transform& tri = holder->Find("Root/Tri")->GetTransform();
  animator->SetBool("on", true);
  world.Frame(0.1);  // enters "slide"
  world.Frame(0.2);  // 0.2 s at twice the pace: 0.4 of the way, mirrored in z
  EXPECT_NEAR(tri.LocalPosition().z, -0.8f, 1e-4f);
  animator->SetBool("on", false);
  world.Frame(0.25);  // the blend back starts where the slide stands
  // The slide plays on during the blend: 0.4 + 0.25 x 2 = 0.9 of the way, and 0.9 x 2 = 1.8.
  EXPECT_NEAR(tri.LocalPosition().z, -1.8f, 1e-4f);
  world.Frame(0.25);  // half way from the slide's end back to where it stood
  // 0.9 + 0.5 runs past the end and the clip does not loop, so the slide holds at -2. The blend is
  // 0.25 s into its 0.5 s, and half of -2 is -1.
  EXPECT_NEAR(tri.LocalPosition().z, -1.0f, 1e-4f);
  // 0.25 + 0.3 s exceeds the 0.5 s blend, so nothing of the slide remains.
  world.Frame(0.3);
  EXPECT_EQ(tri.LocalPosition(), glm::vec3(0.0f));
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadModelCase {
  const char* name;
  std::string text;
};

class BadGltfModelTest : public GltfModelTest, public ::testing::WithParamInterface<BadModelCase> {};

TEST_P(BadGltfModelTest, IsRefusedWithAnError) {
  EXPECT_THROW(GltfModel::Load(Write(GetParam().text)), ArgumentException);
}

// The texts are valid JSON with one fault each. Index 5 exceeds 3 vertices; "[0]" makes the root a
// child of its own child; 9 positions need 108 bytes where the view has 36; target 2 is a node
// that the animator does not stand above. The remaining cases name a path, clip, parameter or type
// the loader does not accept, or leave out the states.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadGltfModelTest,
    ::testing::Values(
        BadModelCase{"IndexPastTheVertices", Model(BadIndexBuffer)},
        BadModelCase{"NodesInACycle", Model(TriangleBuffer, "[1]", "[0]")},
        BadModelCase{"AccessorPastItsData", Model(TriangleBuffer, "[1]", "[]", 9)},
        BadModelCase{"ClipMovingANodeOutsideItsAnimator", AnimatedModel(SlidingAnimator, 2)},
        BadModelCase{"MorphWeightsAnimated", AnimatedModel(SlidingAnimator, 1, "weights")},
        BadModelCase{"AnimatorPlayingAMissingClip", AnimatedModel(R"({"states": [{"clip": "fly"}]})")},
        BadModelCase{"AnimatorWithoutStates", AnimatedModel(R"({"name": "still"})")},
        BadModelCase{"TransitionTestingAnUnknownParameter", AnimatedModel(R"({"states": [{"name": "a"}],
                                                          "transitions": [{"to": "a",
                                                            "conditions": [{"parameter": "x"}]}]})")},
        BadModelCase{"ParameterOfAnUnknownType", AnimatedModel(R"({"parameters": [{"name": "a",
                                                          "type": "colour"}], "states": [{"name": "a"}]})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GltfModelTest, AMissingOrBrokenFileIsAnInputError) {
  EXPECT_THROW(GltfModel::Load("/nonexistent/model.gltf"), IOException);
  EXPECT_THROW(GltfModel::Load(Write("{ not json")), IOException);
}

}  // namespace
}  // namespace Velmora::Platform
