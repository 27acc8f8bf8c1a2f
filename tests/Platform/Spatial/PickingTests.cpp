/*
 * Follows picking from a screen point to the object beneath it: the camera turns the point into a
 * ray, Physics intersects that ray with box colliders, and the PhysicsRaycaster lets the event
 * system deliver clicks to what was hit. The fixture sets up one camera at the origin and places
 * boxes by position, size and layer, so the expected hits can be worked out by hand. Camera
 * projections, render targets and overlay stacks are checked alongside.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/Physics.h"
#include "Platform/Spatial/PhysicsRaycaster.h"

using namespace Velmora::Platform;

namespace {

// Compares each component on its own against the tolerance, and prints both vectors because a bare
// boolean check would not show them.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Sits on the same object as a collider, so its count tells whether a click got as far as that
// object.
struct Clicks : Component, IPointerClickHandler {
  int count = 0;
  void OnPointerClick(PointerEventData&) override { ++count; }
};

// A camera at the origin looking down +z at a 1000 x 500 screen, boxes in front of it.
class PickingTest : public ::testing::Test {
 protected:
  // The raycaster shares the camera's object, and without it pointer events would not reach the
  // boxes.
  PickingTest() {
    world_.SetScreen({1000, 500});
    auto eye = scene_->CreateObject("camera");
    eye->SetTag(Camera::MainCameraTag);
    camera_ = &eye->AddComponent<Camera>();
    raycaster_ = &eye->AddComponent<PhysicsRaycaster>();
  }
  // The box is centred on its position: with the default size of 1, one placed at z 5 has its
  // front face at 4.5. The scene keeps the object, so the returned reference outlives the local
  // pointer.
  BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), int layer = 0) {
    auto o = scene_->CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->SetLayer(layer);
    auto& box = o->AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // Must stay ahead of scene_, whose initializer creates the scene in this world.
  SceneWorld world_;
  std::shared_ptr<Scene> scene_ = world_.CreateScene("Main");
  Camera* camera_ = nullptr;
  PhysicsRaycaster* raycaster_ = nullptr;
  std::vector<RaycastHit> hits_;
};

struct RayCase {
  const char* name;
  bool orthographic;
  glm::vec2 screen;
  const char* expected;  // nearest box hit, or "" for none
};

// Joins the shared camera setup with a parameter, so every case gets a fresh world.
class ScreenRayTest : public PickingTest, public ::testing::WithParamInterface<RayCase> {};

// All three boxes are present for both projections, so a ray built with the wrong projection hits
// a different box or none.
TEST_P(ScreenRayTest, AScreenPointRayHitsTheBoxUnderIt) {
  const RayCase& c = GetParam();
  camera_->SetOrthographic(c.orthographic);
  camera_->SetFieldOfView(90.0f);  // half height at distance d is d
  camera_->SetOrthographicSize(5.0f);
  Box("centre", {0, 0, 10});
  Box("upRight", {8, 4, 10});     // perspective: x 8 of a 20 half-width -> 700, y 4 of 10 -> 350
  Box("orthoRight", {7, 3, 10});  // orthographic: half-width 10 -> 850, half-height 5 -> 400
  RaycastHit hit;
  const bool found = Physics::Raycast(world_, camera_->ScreenPointToRay(c.screen), hit);
  // Tests the first character, since comparing the pointer with "" would compare addresses.
  if (*c.expected == '\0') {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->GameObject().Name(), c.expected);
}

// The two misses swap the points of the hits. In perspective (850, 400) lies at x 14, y 6 at depth
// 10, beyond both right-hand boxes; orthographically (700, 350) lies at x 4, y 2, between the
// centre box and the others.
INSTANTIATE_TEST_SUITE_P(Cameras, ScreenRayTest,
                         ::testing::Values(RayCase{"PerspectiveCentre", false, {500, 250}, "centre"},
                                           RayCase{"PerspectiveUpRight", false, {700, 350}, "upRight"},
                                           RayCase{"PerspectiveMiss", false, {850, 400}, ""},
                                           RayCase{"OrthographicCentre", true, {500, 250}, "centre"},
                                           RayCase{"OrthographicRight", true, {850, 400}, "orthoRight"},
                                           RayCase{"OrthographicMiss", true, {700, 350}, ""}),
                         [](const ::testing::TestParamInfo<RayCase>& info) {
                           return std::string(info.param.name);
                         });

// The camera is moved and turned about two axes, so a swapped axis or a forgotten offset breaks
// the round trip. The z of a screen point carries the depth, without which the way back would be
// ambiguous.
TEST_F(PickingTest, WorldAndScreenPointsRoundTripThroughBothProjections) {
  camera_->GetTransform().SetPosition({1, 2, -3});
  camera_->GetTransform().SetEulerAngles({20, 30, 0});
  for (bool ortho : {false, true}) {
    camera_->SetOrthographic(ortho);
    const glm::vec3 point{2.0f, 1.0f, 6.0f};
    const glm::vec3 screen = camera_->WorldToScreenPoint(point);
    ExpectNear(camera_->ScreenToWorldPoint(screen), point);
    const glm::vec3 viewport = camera_->WorldToViewportPoint(point);
    ExpectNear(camera_->ViewportToScreenPoint(viewport), screen);
  }
  // A render target sets the pixel size instead of the screen.
  camera_->SetTargetTexture(std::make_shared<RenderTexture>("rt", 256, 128));
  // 256 / 128 gives 2, which happens to equal the 1000 x 500 screen, so the width check that
  // follows is what proves the target is in use.
  EXPECT_FLOAT_EQ(camera_->Aspect(), 2.0f);
  EXPECT_EQ(camera_->PixelRect().z, 256.0f);
}

// The result is not sorted by distance: far was enabled first and comes before near. The box at 40
// has its front face at 39.5, past the limit of 30.
TEST_F(PickingTest, CastAllFindsEveryBoxOnTheMaskInEnableOrder) {
  auto& far = Box("far", {0, 0, 20});
  Box("near", {0, 0, 5});
  Box("otherLayer", {0, 0, 8}, glm::vec3(1.0f), 3);
  auto& trigger = Box("trigger", {0, 0, 12});
  trigger.SetIsTrigger(true);
  Box("beyond", {0, 0, 40});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  Physics::RaycastAll(world_, ray, 30.0f, AllLayers, QueryTriggerInteraction::UseGlobal, hits_);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits_) names.push_back(h.collider->GameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"far", "near", "otherLayer", "trigger"}));
  // Entry 1 is near: 5 minus half its size is 4.5, and the normal of the face points back at the
  // ray.
  EXPECT_NEAR(hits_[1].distance, 4.5f, 1e-4f);
  ExpectNear(hits_[1].normal, {0, 0, -1});

  // The same list is passed again and ends with two entries, so each call replaces the earlier
  // results instead of adding to them.
  Physics::RaycastAll(world_, ray, 30.0f, 1 << 0, QueryTriggerInteraction::Ignore, hits_);
  EXPECT_EQ(hits_.size(), 2u);  // far and near: no layer 3, no trigger
  // A disabled collider drops out of queries at once, leaving only near.
  far.SetEnabled(false);
  Physics::RaycastAll(world_, ray, 30.0f, 1 << 0, QueryTriggerInteraction::Ignore, hits_);
  EXPECT_EQ(hits_.size(), 1u);
}

TEST_F(PickingTest, TurnedAndScaledBoxesAreHitWhereTheyAre) {
  auto& box = Box("turned", {0, 0, 10}, {4, 1, 1});
  box.GetTransform().SetEulerAngles({0, 0, 90});  // now tall, not wide
  box.GameObject().CreateChild("child");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(world_, Ray({1.5f, 0, 0}, {0, 0, 1}), hit));
  EXPECT_TRUE(Physics::Raycast(world_, Ray({0, 1.5f, 0}, {0, 0, 1}), hit));
  // Scale applies along the box's own axes before the turn: 1 times 3 gives a half extent of 1.5
  // across x, so 1.4 is now inside.
  box.GetTransform().SetLocalScale({1, 3, 1});  // the short side, now across x, grows to 3
  EXPECT_TRUE(Physics::Raycast(world_, Ray({1.4f, 0, 0}, {0, 0, 1}), hit));
}

// A click needs a press and a release on the same object, and only the nearest collider receives
// it. An inactive front box lets the next click through to the back, and a disabled raycaster
// stops clicks altogether, leaving the count at 1.
TEST_F(PickingTest, ATapOnTheSceneReachesTheFrontColliderThroughTheEventSystem) {
  auto& front = Box("front", {0, 0, 5});
  auto& back = Box("back", {0, 0, 9});
  auto& frontClicks = front.GameObject().AddComponent<Clicks>();
  auto& backClicks = back.GameObject().AddComponent<Clicks>();
  EventSystem& events = world_.Service<EventSystem>();
  events.PointerDown(0, {500, 250});
  events.PointerUp(0, {500, 250});
  EXPECT_EQ(frontClicks.count, 1);
  EXPECT_EQ(backClicks.count, 0);
  front.GameObject().SetActive(false);
  events.PointerDown(0, {500, 250});
  events.PointerUp(0, {500, 250});
  EXPECT_EQ(backClicks.count, 1);
  raycaster_->SetEnabled(false);
  events.PointerDown(0, {500, 250});
  events.PointerUp(0, {500, 250});
  EXPECT_EQ(backClicks.count, 1);
}

TEST_F(PickingTest, TheMainCameraIsTheTaggedOneAndStacksTakeOnlyOverlays) {
  auto second = scene_->CreateObject("ui");
  auto& overlay = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world_), camera_);
  // A new camera is not an overlay by default, so it is refused until its render type changes.
  EXPECT_THROW(camera_->AddToStack(overlay), InvalidOperationException);
  overlay.SetRenderType(CameraRenderType::Overlay);
  camera_->AddToStack(overlay);
  camera_->AddToStack(overlay);
  EXPECT_EQ(camera_->Stack().size(), 2u);  // appended again, as a second assign does
  // Destroying the camera's object clears both of its entries from the stack; the overlay
  // reference must not be used after this.
  world_.DestroyImmediate(*second);
  EXPECT_TRUE(camera_->Stack().empty());
  // A near plane at 0 is rejected, as a perspective projection needs a positive near distance to
  // tell depths apart.
  EXPECT_THROW(camera_->SetClipPlanes(0.0f, 10.0f), ArgumentException);
}

}  // namespace
