/*
 * Drives the in-game camera controller on a CameraRig that has no factory nodes, by calling its
 * handlers directly, by feeding pointers to the input system and by scripted moves. Each test
 * builds its own rig and calls Init before anything else. Zoom is the state most checks turn on: 1
 * is the widest view and 0 the closest, and it decides the pan area, the field of view, the
 * listener's place and the audio snapshot. Timed moves advance only through the rig's Step, while
 * the snapshot is chosen when the world runs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraRig.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/DebugLines.h"

namespace Velmora::Grillhaus {
namespace {

using Testing::CameraRig;
using Velmora::Platform::Ease;
using Velmora::Platform::SceneObject;
using Velmora::Platform::ScreenTransformGesture;
using Velmora::Platform::TransformEventArgs;

// Compares each axis on its own, so a failure names the axis, with a tolerance for the rounding of
// transforms.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Calls the handler without going through the gesture. One pointer pans by delta, two zoom by
// scale, where 1 means the spread has not changed.
void Transform(CameraRig& rig, int pointers, glm::vec2 delta, float scale = 1.0f) {
  rig.controller->HandleOnTransformed(*rig.transformGesture, TransformEventArgs{pointers, delta, scale});
}

TEST(InGameCameraControllerTest, InitStandsAtTheOriginTakesThePanAreaFromTheStackAndGoesToTheTop) {
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  ExpectVec(rig.rig->GetTransform().Position(), {0, 5, 0}, "rig at the origin point");
  // The drag points are taken into the rig's own space.
  ExpectVec(rig.controller->DragBounds().Min(), {-2, -5, -27}, "pan area min");
  // The start point holds the top z and the end point the bottom one, so the bounds are sorted per
  // axis: min takes x -2 from the start and z -27 from the end. With the rig at y 5, the points' y
  // of 0 becomes -5.
  ExpectVec(rig.controller->DragBounds().Max(), {2, -5, 3}, "pan area max");
  ExpectVec(rig.Position(), {0, -5, 3}, "the top of the stack, centred");
  EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 60.0f) << "widest view";
  ExpectVec(rig.camera->GetTransform().LocalPosition(), {0, 20, -5}, "camera placed by the setting");
  ExpectVec(rig.lookAt->GetTransform().LocalPosition(), {0, 0, 5}, "look-at placed by the setting");
  // The listener moves with the zoom, from z 28 here to 38 at zoom 0.
  ExpectVec(rig.listener->GetTransform().LocalPosition(), {0, 0, 28}, "listener at zoom 1");
  EXPECT_EQ(rig.controller->transformGesture, rig.transformGesture) << "found on the rig when unset";
}

// The view moves against the finger, at 0.02 units a pixel at zoom 1: a delta of (-50, 100) from
// (0, -5, 3) gives x 0 + 1 and z 3 - 2, so (1, -5, 1). At zoom 0 the setting's zoom-in bounds,
// centred on z -1 and 4 deep, add -3 and 1 to the ends, turning z -27..3 into -30..4.
TEST(InGameCameraControllerTest, AFingerPanNeverLeavesTheStacksPanAreaAtAnyZoom) {
  struct Case {
    float zoom;
    glm::vec2 delta;
    glm::vec3 expected;
  };
  // At zoom 0 the area is 1 wider on each side in x, 2 longer at each end in z and 1 further down.
  const Case cases[] = {
      {1.0f, {0, -1e5f}, {0, -5, 3}}, {1.0f, {0, 1e5f}, {0, -5, -27}}, {1.0f, {-1e5f, 0}, {2, -5, 3}},
      {1.0f, {1e5f, 0}, {-2, -5, 3}}, {0.0f, {0, 1e5f}, {0, -5, -30}}, {0.0f, {0, -1e5f}, {0, -5, 4}},
      {0.0f, {-1e5f, 0}, {3, -5, 3}}, {1.0f, {-50, 100}, {1, -5, 1}},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so every pan starts from the top of the stack.
    CameraRig rig;
    rig.controller->Init(rig.origin->GetTransform());
    // Zoom goes first because the area the pan is held to depends on it.
    rig.controller->SetZoomFactor(c.zoom);
    Transform(rig, 1, c.delta);
    ExpectVec(rig.Position(), c.expected, "zoom " + std::to_string(c.zoom));
  }

  // Zooming back out pulls a closer view into the smaller area.
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  rig.controller->SetZoomFactor(0);
  Transform(rig, 1, {-1e5f, 1e5f});
  ExpectVec(rig.Position(), {3, -5, -30}, "corner of the zoomed-in area");
  // No pan is made here, so the move from (3, -5, -30) to (2, -5, -27) comes only from holding the
  // view to the area of the new zoom.
  for (int i = 0; i < 20; ++i) Transform(rig, 2, {}, 0.5f);
  EXPECT_FLOAT_EQ(rig.Zoom(), 1.0f);
  ExpectVec(rig.Position(), {2, -5, -27}, "back inside the stack's box");

  // The real gesture, fed pointer by pointer, pans the same way.
  CameraRig fed;
  fed.controller->Init(fed.origin->GetTransform());
  auto& input = fed.world.Service<Velmora::Platform::InputSystem>();
  input.PointerDown(0, {500, 500});
  // 4500 pixels at 0.02 would be 90 units, three times the length of the stack, so the bottom is
  // reached even if the gesture uses up some of the first moves.
  for (float y = 510; y <= 5000; y += 10) input.PointerMove(0, {500, y});
  input.PointerUp(0, {500, 5000});
  ExpectVec(fed.Position(), {0, -5, -27}, "a long upward drag reaches the bottom and stops");
}

TEST(InGameCameraControllerTest, PinchesZoomBySpreadAndStayBetweenZeroAndOne) {
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  // A scale of 1.2 takes a tenth of its 0.2 excess off the zoom: 1 - 0.02 = 0.98.
  Transform(rig, 2, {}, 1.2f);
  EXPECT_NEAR(rig.Zoom(), 0.98f, 1e-6f) << "spreading the fingers zooms in";
  for (int i = 0; i < 100; ++i) Transform(rig, 2, {}, 2.0f);
  EXPECT_FLOAT_EQ(rig.Zoom(), 0.0f);
  EXPECT_FLOAT_EQ(rig.camera->FieldOfView(), 30.0f);
  ExpectVec(rig.listener->GetTransform().LocalPosition(), {0, 0, 38}, "listener at zoom 0");
  rig.controller->HandleOnPinch(30);
  EXPECT_FLOAT_EQ(rig.Zoom(), 1.0f);
  // The handler's amount is signed, positive for wider, and also counts a tenth: 1 - 0.05 = 0.95.
  // The calls with 30 and -30 would overshoot and stop at the ends.
  rig.controller->HandleOnPinch(-0.5f);
  EXPECT_FLOAT_EQ(rig.Zoom(), 0.95f);
  rig.controller->HandleOnPinch(-30);
  EXPECT_FLOAT_EQ(rig.Zoom(), 0.0f);

  std::vector<float> published;
  auto watch = rig.controller->ZoomFactor().Subscribe([&](float z) { published.push_back(z); });
  rig.controller->SetZoomFactor(0.25f);
  EXPECT_EQ(published, (std::vector<float>{0.0f, 0.25f})) << "watchers get the value, then every change";
}

TEST(InGameCameraControllerTest, TheTouchSwitchBlocksPanAndPinchWhicheverHandlerTheyCome) {
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  // The switch has to hold for the combined transform handler as well as for the separate drag and
  // pinch handlers, so all four calls must leave the view alone.
  rig.controller->SetDisableTouch(true);
  Transform(rig, 1, {0, 500});
  Transform(rig, 2, {}, 1.5f);
  rig.controller->HandleOnDrag({0, 500});
  rig.controller->HandleOnPinch(-1);
  ExpectVec(rig.Position(), {0, -5, 3}, "no pan");
  EXPECT_FLOAT_EQ(rig.Zoom(), 1.0f) << "no zoom";

  rig.controller->SetDisableTouch(false);
  rig.controller->HandleOnDrag({0, 500});
  // 500 pixels at 0.02 are 10 units, so z goes from 3 to -7. The drags made while touch was off
  // are not caught up on.
  ExpectVec(rig.Position(), {0, -5, -7}, "the pan of the drag handler");
}

TEST(InGameCameraControllerTest, StepButtonsZoomToTheNextStepFromTheNearestOne) {
  struct Case {
    float from;
    bool closer;
    float to;
    int step;
  };
  // The steps are 1, 0.5 and 0, numbered 0 to 2. The move counts from the nearest step and not
  // from the exact zoom: 0.52 is nearest to 0.5, so going closer leads to 0 and not to 0.5. At
  // either end a further press stays put.
  const Case cases[] = {{1.0f, true, 0.5f, 0},  {0.52f, true, 0.0f, 1},  {0.5f, true, 0.0f, 1},
                        {0.0f, true, 0.0f, 2},  {0.48f, false, 1.0f, 1}, {0.0f, false, 0.5f, 2},
                        {0.5f, false, 1.0f, 1}, {1.0f, false, 1.0f, 0}};
  for (const Case& c : cases) {
    CameraRig rig;
    rig.controller->Init(rig.origin->GetTransform());
    rig.controller->SetZoomFactor(c.from);
    if (c.closer)
      rig.controller->IncreaseZoomLevel();
    else
      rig.controller->DecreaseZoomLevel();
    // Read before any tween step, so it is still the step the zoom started from, not the one it is
    // heading for.
    EXPECT_EQ(rig.controller->CurrentZoomStep(), c.step) << c.from << (c.closer ? " closer" : " wider");
    rig.Step(0.1f);
    rig.Step(0.2f);
    EXPECT_FLOAT_EQ(rig.Zoom(), c.to) << c.from << (c.closer ? " closer" : " wider");
  }
}

TEST(InGameCameraControllerTest, ANewZoomEndsTheOneStillRunningAndScriptedPansAreNotClamped) {
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  rig.controller->ZoomCamera(0.0f, 2.0f, Ease::Linear);
  rig.Step(0.5f);
  // A quarter of the two seconds from 1 to 0 has passed.
  EXPECT_NEAR(rig.Zoom(), 0.75f, 1e-5f);
  rig.controller->ZoomCamera(1.0f, 0.5f, Ease::Linear);
  rig.Step(0.5f);
  // Two seconds have now passed since the first zoom began, enough for it to have written 0 if it
  // were still running.
  rig.Step(1.0f);
  EXPECT_FLOAT_EQ(rig.Zoom(), 1.0f) << "the first zoom no longer writes";
  EXPECT_EQ(rig.tweens.ActiveCount(), 0);

  // z 50 lies far above the stack's top at 3, where a finger pan would have been stopped.
  rig.controller->PanCamera({0, -5, 50}, 1.0f, Ease::Linear);
  rig.Step(0.5f);
  rig.Step(0.6f);
  ExpectVec(rig.Position(), {0, -5, 50}, "a scripted pan goes where it is told");
  rig.controller->MoveToBottom();
  ExpectVec(rig.Position(), {0, -5, -27}, "the bottom, centred");

  // Tweens of a destroyed rig end with it.
  rig.controller->ZoomCamera(0.0f, 1.0f, Ease::Linear);
  rig.controller->PanCamera({1, -5, -3}, 1.0f, Ease::Linear);
  // Destruction takes effect at the flush. The rig struct still holds a pointer to the object and
  // owns the tween runner, so the tweens must end by the destruction itself, not by memory being
  // freed.
  rig.rig->Destroy();
  rig.world.FlushDestroyed();
  EXPECT_EQ(rig.tweens.ActiveCount(), 0);
}

// An object on a given layer that counts its clicks and keeps the last position. The click handler
// captures this, so a Tappable must stay where it was built and not be copied or moved.
struct Tappable {
  Tappable(CameraRig& rig, const char* name, glm::vec3 at, int layer) {
    object = rig.scene->CreateObject(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(at);
    object->AddComponent<Velmora::Platform::BoxCollider>().SetIsTrigger(true);
    clicks =
        object->AddComponent<Velmora::Platform::PointerClickTrigger>().OnPointerClickAsObservable().Subscribe(
            [this](const Velmora::Platform::PointerEventData& e) {
              ++count;
              position = e.position;
              // Runs after the count is taken, so a test can destroy objects in the middle of a
              // tap.
              if (onClick) onClick();
            });
  }
  std::shared_ptr<SceneObject> object;
  Velmora::Platform::Disposable clicks;
  int count = 0;
  glm::vec2 position{0.0f};
  std::function<void()> onClick;
};

TEST(InGameCameraControllerTest, ATapClicksEachSelectableObjectUnderTheFingerOnce) {
  CameraRig rig;
  // A bit mask of layers: bit 8 lets through the button and the machine, while the decoration on
  // layer 3 stays out.
  rig.controller->selectableLayerMask = 1 << 8;
  rig.controller->Init(rig.origin->GetTransform());
  const auto& eye = rig.camera->GetTransform();
  const glm::vec3 machineAt = eye.Position() + eye.Forward() * 15.0f;
  Tappable skill(rig, "SkillButton", eye.Position() + eye.Forward() * 10.0f, 8);
  Tappable machine(rig, "Machine", machineAt, 8);
  Tappable other(rig, "Decoration", eye.Position() + eye.Forward() * 12.0f, 3);

  // All three objects lie on the eye's axis at 10, 12 and 15 units, so this one point covers them
  // all. The nearer ones must not hide the machine.
  const glm::vec3 screen = rig.camera->WorldToScreenPoint(machineAt);
  auto& input = rig.world.Service<Velmora::Platform::InputSystem>();
  input.PointerDown(0, {screen.x, screen.y});
  input.PointerUp(0, {screen.x, screen.y});
  EXPECT_EQ(machine.count, 1) << "the machine behind the button";
  EXPECT_EQ(skill.count, 1);
  EXPECT_EQ(other.count, 0) << "not on the selectable layer";
  EXPECT_NEAR(machine.position.x, screen.x, 1e-3f);
  EXPECT_NEAR(rig.controller->LastPos().y, screen.y, 1e-3f);
  EXPECT_FALSE(rig.world.Service<Velmora::Platform::DebugLines>().Lines().empty())
      << "the ray for the debug view";

  // A tap beside everything clicks nothing; one whose first click removes the other skips it.
  input.PointerDown(0, {5, 5});
  input.PointerUp(0, {5, 5});
  EXPECT_EQ(machine.count + skill.count, 2);
  // The button is nearer and gets its click first, so the machine is destroyed while the same tap
  // is still being handed out.
  skill.onClick = [&] { machine.object->Destroy(); };
  input.PointerDown(0, {screen.x, screen.y});
  input.PointerUp(0, {screen.x, screen.y});
  EXPECT_EQ(skill.count, 2);
  EXPECT_EQ(machine.count, 1) << "a destroyed object is not clicked";
}

TEST(InGameCameraControllerTest, TheSnapshotFollowsTheZoomAndAMissingFactoryIsToldOnce) {
  CameraRig rig;
  rig.controller->Init(rig.origin->GetTransform());
  rig.world.Frame(0.02);
  EXPECT_EQ(rig.Snapshot(), Deejay::BGM_SNAPSHOT);
  // 0.5 is exact in a float, so this tests the limit itself: only a zoom below it leaves the wide
  // view.
  rig.controller->SetZoomFactor(0.5f);
  rig.world.Frame(0.02);
  EXPECT_EQ(rig.Snapshot(), Deejay::BGM_SNAPSHOT) << "exactly half way is still the wide view";

  Velmora::Platform::LogCapture log;
  // This rig was built without nodes, so the closer view has no line to ask about a skill. Ten
  // frames run into that, and only the first may log it.
  rig.controller->SetZoomFactor(0.49f);
  for (int i = 0; i < 10; ++i) rig.world.Frame(0.02);
  EXPECT_EQ(rig.Snapshot(), Deejay::BGM_SNAPSHOT) << "without nodes the snapshot stays";
  EXPECT_EQ(log.Messages(Velmora::Platform::LogLevel::Error).size(), 1u) << "one line, not one a frame";
}

}  // namespace
}  // namespace Velmora::Grillhaus
