/*
 * Feeds presses, moves and releases to the pointer components and checks what they make of them:
 * drags, pinches, presses handed to an object behind, a scaled target and a fitted click box.
 * PointerScene puts a handler in front of a camera and collects its callbacks in lists that the
 * tests read afterwards. Tests that go through the input system set pointer mode first and aim at
 * pixels projected by the camera. The zoom test needs no camera, as it calls the trigger's entries
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FactoryScene/Pointer/ClickableObject.h"
#include "FactoryScene/Pointer/DragAndPinchHandler.h"
#include "FactoryScene/Pointer/InputController.h"
#include "FactoryScene/Pointer/PinchZoom.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/MeshRenderer.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/PhysicsRaycaster.h"

namespace Velmora::Grillhaus {
namespace {

using namespace Velmora::Platform;

// A camera at the origin looking along z at the handler (z 5) and an object behind it (z 10).
struct PointerScene {
  PointerScene() {
    auto eye = scene->CreateObject("Main Camera");
    eye->SetTag(Camera::MainCameraTag);
    camera = &eye->AddComponent<Camera>();
    eye->AddComponent<PhysicsRaycaster>();
    front = scene->CreateObject("Handler");
    front->GetTransform().SetPosition({0, 0, 5});
    front->AddComponent<BoxCollider>();
    handler = &front->AddComponent<DragAndPinchHandler>();
    // Both callbacks capture this and write to the lists below, so a PointerScene has to stay
    // where it was built. In a copy they would still fill the first one's lists.
    handler->OnDragAction = [this](glm::vec2 d) { drags.push_back(d); };
    handler->OnPinchAction = [this](float f) { pinches.push_back(f); };
    input().SetMode(InputMode::Pointer);
  }
  InputSystem& input() { return world.Service<InputSystem>(); }
  glm::vec2 Centre() const {
    // Projecting the handler's position keeps the tests independent of the screen's size. The
    // depth in z is dropped.
    const glm::vec3 p = camera->WorldToScreenPoint({0, 0, 5});
    return {p.x, p.y};
  }

  SceneWorld world;
  // Made from world, so it must be declared after it. The constructor's body then finds both
  // ready.
  std::shared_ptr<Scene> scene = world.CreateScene("Main");
  Camera* camera = nullptr;
  std::shared_ptr<SceneObject> front;
  DragAndPinchHandler* handler = nullptr;
  std::vector<glm::vec2> drags;
  std::vector<float> pinches;
};

// Records what reaches the object behind the handler.
class Behind : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
  std::vector<std::string> seen;
};

TEST(DragAndPinchHandlerTest, PassesPressesAndClicksToTheObjectBehindUnlessADragCameBetween) {
  struct Case {
    const char* label;
    bool behind;
    float dragBy;
    std::vector<std::string> expected;
  };
  // The press is passed on before it is known whether a drag will follow, so the drag case still
  // expects "down". Once the pointer has been dragged, the release and the click are held back.
  const Case cases[] = {{"tap", true, 0, {"down", "up", "click"}},
                        {"drag", true, 40, {"down"}},
                        {"nothing behind", false, 0, {}}};
  for (const Case& c : cases) {
    // Each case gets a scene of its own, so no drags or presses carry over from the case before.
    PointerScene s;
    Behind* behind = nullptr;
    if (c.behind) {
      auto back = s.scene->CreateObject("Machine");
      back->GetTransform().SetPosition({0, 0, 10});
      back->AddComponent<BoxCollider>();
      behind = &back->AddComponent<Behind>();
    }
    const glm::vec2 at = s.Centre();
    s.input().PointerDown(InputSystem::MouseId, at);
    if (c.dragBy > 0) {
      // A dragBy of 40 sends moves at 10, 20, 30 and 40, so the drag arrives in steps and the
      // release comes where the last move ended.
      for (float dx = 10; dx <= c.dragBy; dx += 10)
        s.input().PointerMove(InputSystem::MouseId, at + glm::vec2(dx, 0));
    }
    s.input().PointerUp(InputSystem::MouseId, at + glm::vec2(c.dragBy, 0));
    // With nothing behind there is no record to read, and an empty list takes its place. That case
    // shows that a tap runs through without a target.
    EXPECT_EQ(behind ? behind->seen : std::vector<std::string>{}, c.expected) << c.label;
    EXPECT_EQ(s.drags.empty(), c.dragBy == 0) << c.label << ": one finger reports its drag";
    EXPECT_FALSE(s.handler->Dragged()) << c.label << ": cleared once the pointer is up";
  }
}

TEST(DragAndPinchHandlerTest, TwoFingersSpreadingFrom100To120GiveAPinchOfMinusPointTwo) {
  PointerScene s;
  const glm::vec2 at = s.Centre();
  s.input().PointerDown(0, at);
  s.input().PointerDown(1, at + glm::vec2(100, 0));
  s.input().PointerMove(1, at + glm::vec2(120, 0));
  // The two presses give no pinch by themselves, only the move does. Its value is the change over
  // the first spread: (100 - 120) / 100 = -0.2.
  ASSERT_EQ(s.pinches.size(), 1u);
  EXPECT_NEAR(s.pinches[0], -0.2f, 1e-5f) << "fingers apart give less than 0";
  EXPECT_TRUE(s.drags.empty()) << "two fingers do not pan";

  // The wheel pinches too, a tenth of its turn.
  PointerEventData wheel;
  wheel.scrollDelta = {0, 3};
  // Called on the handler directly, so neither the input system nor a raycast takes part. The turn
  // keeps its sign, so 3 gives 0.3, while fingers moving apart give a value below 0.
  s.handler->OnScroll(wheel);
  EXPECT_FLOAT_EQ(s.pinches.back(), 0.3f);
}

TEST(PinchZoomTest, ScalesWithTheSpreadOfTwoPointersWithinItsLimits) {
  SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto panel = scene->CreateObject("Panel");
  auto& trigger = panel->AddComponent<EventTrigger>();
  auto content = panel->CreateChild("Content");
  auto holder = scene->CreateObject("Zoom");
  // The holder is inactive while the component is added, so that eventTrigger and target are
  // filled in before it wakes and adds its entries to the trigger.
  holder->SetActive(false);
  auto& zoom = holder->AddComponent<PinchZoom>();
  zoom.eventTrigger = &trigger;
  zoom.target = &content->GetTransform();
  holder->SetActive(true);
  ASSERT_EQ(trigger.triggers.size(), 3u);

  // Does the work of the event system: builds the event data and calls every entry registered for
  // that type.
  auto raise = [&](EventTriggerType type, int id, glm::vec2 at) {
    PointerEventData e;
    e.pointerId = id;
    e.position = at;
    for (auto& entry : trigger.triggers)
      if (entry.eventID == type) entry.callback.OnNext(e);
  };
  raise(EventTriggerType::PointerDown, 0, {0, 0});
  raise(EventTriggerType::PointerDown, 1, {100, 0});
  // Against the spread of 100 at the second press, 150 gives a scale of 1.5, 300 gives 3 and is
  // held at 2, and 10 gives 0.1 and is held at 0.5. Each check reads another axis, so all three
  // are seen to scale.
  raise(EventTriggerType::Drag, 1, {150, 0});
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, 1.5f);
  raise(EventTriggerType::Drag, 1, {300, 0});
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().y, 2.0f) << "a pinch of 3 stops at the largest scale";
  raise(EventTriggerType::Drag, 1, {10, 0});
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().z, 0.5f);
  raise(EventTriggerType::PointerUp, 1, {10, 0});
  raise(EventTriggerType::Drag, 0, {500, 0});
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, 0.5f) << "one pointer left does nothing";
  // Only pointer 1 was released, so pointer 0 is still tracked and a new second finger could start
  // another pinch.
  EXPECT_EQ(zoom.Pointers().size(), 1u);
}

TEST(ClickableObjectTest, FitsABoxAroundItsMeshesAndTagsTheMachine) {
  SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto machine = scene->CreateObject("Machine");
  // Away from the origin on purpose. The unit cubes at -1 and 1 span 18.5 to 21.5 in world x,
  // which is 3 wide. A box grown from an empty one at the origin would reach from 0 to 21.5.
  machine->GetTransform().SetPosition({20, 0, 0});
  auto mesh = std::make_shared<Mesh>(Mesh::Cube("cube"));
  for (float x : {-1.0f, 1.0f}) {
    auto part = machine->CreateChild("Part");
    part->GetTransform().SetLocalPosition({x, 0, 0});
    part->AddComponent<MeshRenderer>().SetMesh(mesh);
  }
  machine->AddComponent<ClickableObject>();
  // Gives the component a frame to do its work before the box and the tag are read.
  world.Frame(0.02);
  auto* box = machine->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->Size().x, 3.0f) << "both parts and no more: the world origin is not taken in";
  EXPECT_FLOAT_EQ(box->Center().x, 0.0f);
  EXPECT_TRUE(machine->CompareTag("Machine"));

  // The probe names only tagged objects under the pointer.
  auto eye = scene->CreateObject("Main Camera");
  eye->SetTag(Camera::MainCameraTag);
  auto& camera = eye->AddComponent<Camera>();
  eye->AddComponent<InputController>();
  auto crate = scene->CreateObject("Crate");
  crate->GetTransform().SetPosition({0, 0, 8});
  crate->AddComponent<BoxCollider>();
  auto& input = world.Service<InputSystem>();
  input.SetMode(InputMode::Pointer);
  // The probe's result is read from the log alone, so capturing has to begin before the frame that
  // probes.
  LogCapture log;
  const glm::vec3 onCrate = camera.WorldToScreenPoint({0, 0, 8});
  // Press and release are both sent before the world's frame, so the controller meets the finished
  // click in that one frame.
  input.BeginFrame();
  input.PointerDown(InputSystem::MouseId, {onCrate.x, onCrate.y});
  input.PointerUp(InputSystem::MouseId, {onCrate.x, onCrate.y});
  world.Frame(0.02);
  // This shows that the probe ran at all. Without it, the missing "Hit" below would prove nothing.
  EXPECT_TRUE(log.Contains("...")) << "the release is probed";
  EXPECT_FALSE(log.Contains("Hit")) << "the crate carries no tag";
}

}  // namespace
}  // namespace Velmora::Grillhaus
