/*
 * Builds small scenes, draws them through SceneRenderer into a RecordingRenderer, and inspects the
 * recorded passes and mesh calls instead of pixels. Cameras decide which passes exist and in what
 * order; layers, enabled state, view bounds, transparency and the shadow setting decide which
 * meshes land in them and where. Particles come last and are limited by a budget. Records describe
 * the latest Render, so a test reads them before it draws again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Graphics/Light.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/RecordingRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"

namespace Velmora::Platform {
namespace {

// Supplies one world with one scene, and a renderer that writes to the recorder. The 400 by 300
// screen is the base for the viewports expected in pixels.
class SceneRendererTest : public ::testing::Test {
 protected:
  SceneRendererTest() { world_.SetScreen({400, 300}); }

  Camera& MakeCamera(const char* name, float depth, CameraRenderType type = CameraRenderType::Base) {
    auto object = scene_->CreateObject(name);
    auto& camera = object->AddComponent<Camera>();
    camera.SetDepth(depth);
    camera.SetRenderType(type);
    return camera;
  }
  // The boxes share one cube and, at first, one material, so tests tell their calls apart by
  // colour or by a replaced material.
  MeshRenderer& MakeBox(const char* name, int layer) {
    auto object = scene_->CreateObject(name);
    object->SetLayer(layer);
    auto& renderer = object->AddComponent<MeshRenderer>();
    renderer.SetMesh(cube_);
    renderer.SetSharedMaterial(material_);
    return renderer;
  }

  // Members are initialised in this order: the scene is created from the world, and the renderer
  // takes the recorder, so both sources must come first.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  std::shared_ptr<const Mesh> cube_ = std::make_shared<Mesh>(Mesh::Cube("cube"));
  std::shared_ptr<Material> material_ = std::make_shared<Material>("m");
  RecordingRenderer recorder_;
  SceneRenderer renderer_{recorder_};
};

TEST_F(SceneRendererTest, RenderTexturesFirstThenEachBaseWithItsStack) {
  Camera& main = MakeCamera("Main", 0);
  Camera& hud = MakeCamera("Hud", 5, CameraRenderType::Overlay);
  Camera& loose = MakeCamera("Loose", 6, CameraRenderType::Overlay);  // in no stack: not drawn
  Camera& later = MakeCamera("Later", 1);
  later.SetRect({0.5f, 0, 0.5f, 0.5f});
  // Has the highest depth of the five cameras, yet its pass is expected first: drawing into a
  // texture takes precedence over depth.
  Camera& image = MakeCamera("Image", 10);
  auto texture = std::make_shared<RenderTexture>("rt", 64, 32);
  image.SetTargetTexture(texture);
  main.AddToStack(hud);
  (void)loose;

  renderer_.Render(world_);
  const auto& passes = recorder_.Passes();
  // Five cameras give four passes: Image, Main, Hud in Main's stack, then Later. The loose overlay
  // gets none, although its depth is the second highest.
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_EQ(passes[0].target, texture.get());
  EXPECT_EQ(passes[0].viewport, glm::ivec4(0, 0, 64, 32));
  EXPECT_EQ(passes[0].clearColorValue.a, 0.0f);  // the UI shows what is behind the picture
  EXPECT_EQ(passes[1].target, nullptr);
  EXPECT_TRUE(passes[1].clearColor);
  EXPECT_FALSE(passes[2].clearColor);  // the overlay keeps the base's picture
  EXPECT_TRUE(passes[2].clearDepth);
  // The rect is in fractions of the screen: x is 0.5 * 400 = 200, and the size is 0.5 * 400 by 0.5
  // * 300, or 200 by 150.
  EXPECT_EQ(passes[3].viewport, glm::ivec4(200, 0, 200, 150));
  EXPECT_EQ(passes[1].camera.projection, main.ProjectionMatrix());
  // The renderer must have closed the frame it opened.
  EXPECT_FALSE(recorder_.FrameOpen());
}

TEST_F(SceneRendererTest, CamerasDrawOnlyTheLayersInTheirMask) {
  Camera& world = MakeCamera("World", 0);
  // All layers except 13; the showcase camera gets layer 13 alone, so no box is visible to both.
  world.SetCullingMask(~(1 << 13));
  Camera& showcase = MakeCamera("Showcase", 1);
  showcase.SetCullingMask(1 << 13);
  showcase.SetTargetTexture(std::make_shared<RenderTexture>("rt", 16, 16));
  MeshRenderer& floorBox = MakeBox("Floor", 0);
  floorBox.SetColor({1, 0, 0, 1});
  MakeBox("Shown", 13);
  // This box and the next lie on a layer the world camera does draw, so only the disabled
  // component and the inactive object can keep them out.
  MakeBox("Hidden", 0).SetEnabled(false);
  MakeBox("Inactive", 0).GameObject().SetActive(false);

  renderer_.Render(world_);
  const auto& meshes = recorder_.Meshes();
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0].pass, 0u);  // the showcase's texture comes first
  EXPECT_EQ(meshes[1].pass, 1u);
  // The red colour identifies the floor box, since the boxes share mesh and material.
  EXPECT_EQ(meshes[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(meshes[1].material, material_.get());
}

TEST_F(SceneRendererTest, SeeThroughMeshesComeAfterTheOpaqueOnesUnderTheScenesLightAndShadowsMayBeLeftOut) {
  MakeCamera("Main", 0);
  auto haze = std::make_shared<Material>("haze");
  haze->SetTransparent(true);
  // See-through and solid boxes are created in turn, so creation order alone would give haze,
  // solid, haze, solid and fail the order check below.
  MakeBox("Puff", 0).SetSharedMaterial(haze);
  MakeBox("Floor", 0);
  MakeBox("Shadow", 0).SetSharedMaterial(haze);
  MakeBox("Wall", 0);
  renderer_.Render(world_);
  ASSERT_FALSE(recorder_.Passes()[0].light.has_value()) << "no light: the renderer's own";

  auto sun = scene_->CreateObject("Sun");
  // The light looks down, so the direction towards it points up: the y expected further on is +1,
  // not -1.
  sun->GetTransform().LookAt(glm::vec3(0, -1, 0));
  auto& light = sun->AddComponent<Light>();
  light.SetColor({0.7f, 0.6f, 0.5f});
  // A disabled light must not be picked; the colour checked at the end is the Sun's.
  scene_->CreateObject("Moon")->AddComponent<Light>().SetEnabled(false);
  renderer_.Render(world_);
  std::vector<std::string> order;
  for (const auto& call : recorder_.Meshes()) order.push_back(call.material == haze.get() ? "haze" : "solid");
  EXPECT_EQ(order, (std::vector<std::string>{"solid", "solid", "haze", "haze"}));
  // With shadows off, a shadow's mesh is left out and nothing else.
  haze->SetShadow(true);
  renderer_.SetDrawsShadows(false);
  renderer_.Render(world_);
  // Puff and Shadow use the same haze material, so marking it as a shadow drops both, and 4 calls
  // become 2. Turning shadows on again brings back all 4.
  EXPECT_EQ(recorder_.Meshes().size(), 2u);
  renderer_.SetDrawsShadows(true);
  renderer_.Render(world_);
  EXPECT_EQ(recorder_.Meshes().size(), 4u);
  const auto& lit = recorder_.Passes()[0].light;
  ASSERT_TRUE(lit.has_value());
  EXPECT_NEAR(lit->towardsLight.y, 1.0f, 1e-5f);
  EXPECT_EQ(lit->color, glm::vec3(0.7f, 0.6f, 0.5f));
}

TEST_F(SceneRendererTest, MeshesWhollyOutOfACamerasViewAreNotDrawn) {
  // Looking along +z from the origin through a 60 degree view, near 0.3, far 1000.
  Camera& camera = MakeCamera("Main", 0);
  // At depth 5 half of this angle reaches 5 * tan(30°), about 2.9 from the view axis, so a box 20
  // above is far outside.
  camera.SetFieldOfView(60);
  struct Case {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
    bool drawn;
  };
  const Case cases[] = {
      {"Ahead", {0, 0, 5}, {1, 1, 1}, true},
      {"Behind", {0, 0, -5}, {1, 1, 1}, false},
      {"FarLeft", {-20, 0, 5}, {1, 1, 1}, false},
      {"Above", {0, 20, 5}, {1, 1, 1}, false},
      {"BeyondFar", {0, 0, 1500}, {1, 1, 1}, false},
      {"ReachingIn", {-5, 0, 5}, {4, 1, 1}, true},      // its corner lies in the view, its middle not
      {"AroundTheEye", {0, 0, 0}, {50, 50, 50}, true},  // every corner outside, on different sides
      {"ASlabAcrossTheView", {0, 0, 5}, {100, 0.1f, 0.1f}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    MeshRenderer& box = MakeBox(cases[i].name, 0);
    box.GetTransform().SetPosition(cases[i].at);
    box.GetTransform().SetLocalScale(cases[i].size);
    // The index goes into the red channel and is read back from each recorded call to find its
    // case. Small whole numbers survive the trip through float exactly.
    box.SetColor({static_cast<float>(i), 0, 0, 1});  // which case a call is
  }
  renderer_.Render(world_);
  std::vector<std::string> drawn, expected;
  for (const auto& call : recorder_.Meshes())
    drawn.push_back(cases[static_cast<std::size_t>(call.color.r)].name);
  for (const Case& c : cases)
    if (c.drawn) expected.push_back(c.name);
  // Compares order as well as content: the visible boxes, all opaque, must be recorded in the
  // order they were created.
  EXPECT_EQ(drawn, expected);
}

// Particles are squares facing the camera, after every mesh, in the colour and size of their age,
// and no more of them than the budget.
TEST_F(SceneRendererTest, ParticlesAreSquaresFacingTheCameraWithinTheBudget) {
  Camera& camera = MakeCamera("Main", 0);
  // Turned on two axes, so squares aligned with the world instead of the camera would fail the
  // normal check.
  camera.GetTransform().SetEulerAngles({30, 45, 0});
  auto haze = std::make_shared<Material>("haze");
  haze->SetTransparent(true);
  auto makeSystem = [&](const char* name, int layer, int count) -> ParticleSystem& {
    auto object = scene_->CreateObject(name);
    object->SetLayer(layer);
    // Kept inactive until the fields are set, so that activation already finds playOnAwake off and
    // the test alone starts the system.
    object->SetActive(false);
    auto& system = object->AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    // No particles arrive over time, so the number comes from Emit alone.
    system.rateOverTime = 0.0f;
    system.startSize = 0.5f;
    system.startLifetime = 2.0f;
    system.startColor = {1, 0.5f, 0, 1};
    system.sizeAtEnd = 0.0f;
    system.colorAtEnd = {1, 0, 1, 0};
    object->AddComponent<ParticleRenderer>();
    object->SetActive(true);
    system.Play(false);
    system.Emit(count);
    // One second of a two second life is halfway: size goes from 0.5 to 0.25, green from 0.5 to
    // 0.25 and alpha from 1 to 0.5.
    system.Step(1.0f);  // half way through their lives
    return system;
  };
  makeSystem("Sparks", 0, 3);
  MakeBox("Puff", 0).SetSharedMaterial(haze);
  makeSystem("Hidden", 5, 2);
  // Only bit 0 is set, so the system on layer 5 stays out. That leaves 1 box and 3 particles, 4
  // calls in all.
  camera.SetCullingMask(1);
  renderer_.Render(world_);

  const auto& calls = recorder_.Meshes();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].material, haze.get()) << "particles come after the see-through meshes";
  for (std::size_t i = 1; i < calls.size(); ++i) {
    const auto& call = calls[i];
    EXPECT_EQ(call.mesh, ParticleRenderer::Quad().get());
    EXPECT_EQ(call.material, ParticleRenderer::SpotMaterial().get());
    EXPECT_NEAR(call.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(call.color.g, 0.25f, 1e-5f);  // 0.5 on its way to 0
    // The square's normal is the camera's forward, its side a quarter (half of 0.5).
    const glm::vec3 normal = glm::normalize(glm::vec3(call.model * glm::vec4(0, 0, 1, 0)));
    EXPECT_NEAR(glm::dot(normal, camera.GetTransform().Forward()), 1.0f, 1e-4f);
    // The first column of the model matrix is where the square's x axis ends up, so its length is
    // the drawn width.
    EXPECT_NEAR(glm::length(glm::vec3(call.model[0])), 0.25f, 1e-5f);
  }

  // The budget limits particles, not meshes: a budget of 2 gives the box plus 2 squares, and 0
  // leaves the box alone.
  renderer_.SetParticleBudget(2);
  renderer_.Render(world_);
  EXPECT_EQ(recorder_.Meshes().size(), 3u);
  renderer_.SetParticleBudget(0);
  renderer_.Render(world_);
  EXPECT_EQ(recorder_.Meshes().size(), 1u);
}

}  // namespace
}  // namespace Velmora::Platform
