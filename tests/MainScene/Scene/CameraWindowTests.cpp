// The factory's camera in a hidden window, handled as a player would: the events go through SDL's
// queue and the window's input bridge, and the test looks at where the factory is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/Camera.h"
#include "WindowSession.h"

namespace Velmora::Grillhaus::Testing {
namespace {

constexpr const char* FirstLine = "WorkerComposite_01";

// Opens a window, boots the game up to the factory and feeds it SDL events. Pushing an event only
// queues it; it takes effect in the next WindowFrame, so each helper or test has to run a frame
// before it looks at the camera.
class CameraWindowTest : public ProjectFixture {
 protected:
  void SetUp() override { Open({360, 640}); }
  // Separate from SetUp so that a derived fixture can choose another size before the window
  // exists.
  void Open(glm::ivec2 size) {
    width_ = size.x;
    height_ = size.y;
    // The last argument of 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(width_, height_), error);
    ASSERT_NE(window_, nullptr) << error;
    // Drops events queued so far, such as those from opening the window, so the game sees only
    // what a test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    session_ = std::make_unique<WindowSession>(Environment(), *window_, *loop_);
    ASSERT_TRUE(session_->BootToTheFactory());
    session_->Play(1);
    // A plain pointer into the session's container, to be used only while the session lives.
    camera_ = session_->MainScene()->Container()->Resolve<InGameCameraController>().get();
    ASSERT_NE(camera_, nullptr);
  }
  void TearDown() override {
    // The session was built with a reference to the window, so it has to end first.
    session_.reset();
    window_.reset();
  }

  Uint32 WindowId() const { return SDL_GetWindowID(window_->Handle()); }
  // SDL's window coordinates run from the top left; the game's from the bottom left.
  void PushMouse(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(at.x);
    // Turns the vertical axis over: in a window 640 high, a game position of 100 becomes 540 for
    // SDL.
    const int y = height_ - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = WindowId();
      event.motion.x = x;
      event.motion.y = y;
      // Motion reports the left button as held, which is what a drag looks like.
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.windowID = WindowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
  }
  void PushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window and not in pixels: (180, 320) in a 360
    // by 640 window becomes (0.5, 0.5), with the vertical axis turned over as for the mouse.
    event.tfinger.x = at.x / static_cast<float>(width_);
    event.tfinger.y = 1.0f - at.y / static_cast<float>(height_);
    SDL_PushEvent(&event);
  }
  void PushWheel(int notches, glm::vec2 at) {
    // The wheel event below is given no position, so the pointer is moved to the spot first.
    PushMouse(SDL_MOUSEMOTION, at);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
  }
  // A mouse drag in small steps, a frame each.
  void Drag(glm::vec2 from, glm::vec2 by) {
    constexpr int Steps = 8;
    PushMouse(SDL_MOUSEBUTTONDOWN, from);
    session_->WindowFrame();
    // The offset grows by an eighth per frame, and the eighth step lands on the end point. A drag
    // by (40, 30) advances 5 and 3.75 at a time, and the release at the same point adds no
    // movement.
    for (int i = 1; i <= Steps; ++i) {
      PushMouse(SDL_MOUSEMOTION, from + by * (static_cast<float>(i) / Steps));
      session_->WindowFrame();
    }
    PushMouse(SDL_MOUSEBUTTONUP, from + by);
    session_->WindowFrame();
  }

  // Where the first floor's machine is drawn.
  glm::vec2 MachineOnScreen() const {
    auto* machine = session_->Machine(FirstLine);
    const auto at = session_->TapPoint(machine ? machine->MachineClickTrigger : nullptr);
    return at ? *at : glm::vec2(-1.0f);
  }
  glm::vec3 View() const { return camera_->targetMoveTransform->LocalPosition(); }

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Platform::Window> window_;
  std::unique_ptr<WindowSession> session_;
  InGameCameraController* camera_ = nullptr;
};

// Finger right and up, factory right and up: the machine follows the pointer on both axes, in a
// small window and in one of twice its size.
class CameraDragTest : public CameraWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // Replaces the base SetUp instead of calling it, so only one window is opened: 360 by 640 or 720
  // by 1280.
  void SetUp() override { Open(glm::ivec2(360, 640) * GetParam()); }
};

TEST_P(CameraDragTest, ADragMovesTheFactoryTheWayThePointerMoves) {
  // Closer in, the view may also go sideways.
  session_->Press("GameView/SideButtons/ZoomIn");
  session_->Play(1);
  const glm::vec2 before = MachineOnScreen();
  ASSERT_GE(before.x, 0.0f) << "the first machine is on screen";
  // The drag grows with the window, (40, 30) or (80, 60), so it covers the same share of it at
  // either size.
  const glm::vec2 by = glm::vec2(40.0f, 30.0f) * static_cast<float>(GetParam());
  Drag(glm::vec2(width_, height_) * 0.5f, by);
  const glm::vec2 moved = MachineOnScreen() - before;
  // The bounds test direction and rough size, not an exact ratio. At scale 1 the machine must move
  // between 20 and 80 to the right and between 15 and 60 up; a movement the wrong way is negative
  // and misses the lower bound.
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_GT(moved[axis], by[axis] * 0.5f) << "axis " << axis << ": moved " << moved[axis];
    EXPECT_LT(moved[axis], by[axis] * 2.0f) << "axis " << axis << ": moved " << moved[axis];
  }
}

INSTANTIATE_TEST_SUITE_P(WindowScales, CameraDragTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Times" + std::to_string(info.param);
                         });

TEST_F(CameraWindowTest, TheZoomButtonsStepTheViewInAndOut) {
  const float wide = camera_->GetTargetCamera()->FieldOfView();
  ASSERT_FLOAT_EQ(camera_->ZoomFactor().Value(), 1.0f);
  // A factor of 1 is the widest view and 0 the closest. The third press expects 0 again, because
  // the factor stops there.
  const float steps[] = {0.5f, 0.0f, 0.0f};
  for (float expected : steps) {
    ASSERT_TRUE(session_->Press("GameView/SideButtons/ZoomIn"));
    session_->Play(1);
    EXPECT_FLOAT_EQ(camera_->ZoomFactor().Value(), expected);
  }
  EXPECT_LT(camera_->GetTargetCamera()->FieldOfView(), wide);
  ASSERT_TRUE(session_->Press("GameView/SideButtons/ZoomOut"));
  session_->Play(1);
  // One step out from the closest view gives 0.5 at once, so the surplus press at the limit was
  // not saved up.
  EXPECT_FLOAT_EQ(camera_->ZoomFactor().Value(), 0.5f);
}

TEST_F(CameraWindowTest, TheWheelZoomsInAwayFromThePlayerAndOutTowardsThem) {
  // Positive notches are the wheel turned away from the player, and zooming in lowers the factor
  // from 1.
  PushWheel(3, {180.0f, 300.0f});
  session_->WindowFrame();
  const float in = camera_->ZoomFactor().Value();
  EXPECT_LT(in, 0.9f);
  PushWheel(-1, {180.0f, 300.0f});
  session_->WindowFrame();
  EXPECT_GT(camera_->ZoomFactor().Value(), in);
  // Never past the widest view.
  PushWheel(-20, {180.0f, 300.0f});
  session_->WindowFrame();
  EXPECT_FLOAT_EQ(camera_->ZoomFactor().Value(), 1.0f);
}

TEST_F(CameraWindowTest, TwoFingersSpreadingZoomInAndPinchingZoomOut) {
  // Both fingers stay at equal distances from a fixed centre, so the gesture changes the spread
  // without moving its middle. For 100 to 250 they start at x 130 and 230 and end at 55 and 305.
  const auto pinch = [&](float fromSpread, float toSpread) {
    const glm::vec2 centre{180.0f, 320.0f};
    constexpr int Steps = 8;
    PushFinger(SDL_FINGERDOWN, 1, centre - glm::vec2(fromSpread / 2, 0));
    PushFinger(SDL_FINGERDOWN, 2, centre + glm::vec2(fromSpread / 2, 0));
    // Both touches are queued before this frame, so the game meets them together and not as a drag
    // with one finger first.
    session_->WindowFrame();
    for (int i = 1; i <= Steps; ++i) {
      const float spread = fromSpread + (toSpread - fromSpread) * static_cast<float>(i) / Steps;
      PushFinger(SDL_FINGERMOTION, 1, centre - glm::vec2(spread / 2, 0));
      PushFinger(SDL_FINGERMOTION, 2, centre + glm::vec2(spread / 2, 0));
      session_->WindowFrame();
    }
    PushFinger(SDL_FINGERUP, 1, centre - glm::vec2(toSpread / 2, 0));
    PushFinger(SDL_FINGERUP, 2, centre + glm::vec2(toSpread / 2, 0));
    session_->WindowFrame();
  };
  pinch(100.0f, 250.0f);
  const float in = camera_->ZoomFactor().Value();
  EXPECT_LT(in, 0.6f);
  // The second gesture starts with new touches at a spread of 250, so what counts is the change
  // within a gesture, not its width compared with the one before.
  pinch(250.0f, 150.0f);
  EXPECT_GT(camera_->ZoomFactor().Value(), in);
}

// However far the player drags, the view stops at the top of the stack and at the barrier below
// the last open floor.
TEST_F(CameraWindowTest, ALongDragStopsAtTheEndsOfTheOpenFloors) {
  auto builder = session_->MainScene()->Container()->Resolve<SceneBuilder>();
  auto* main = Platform::Camera::Main(session_->Game().World());
  const auto onScreen = [&](glm::vec3 world) {
    const glm::vec3 at = main->WorldToScreenPoint(world);
    // A point behind the camera can still project to screen coordinates, hence the test on z. The
    // x position is not checked because only the vertical limits matter here.
    return at.z > 0 && at.y >= 0 && at.y < height_;
  };
  // Each drag runs from y 100 to 550, inside the window, and pulls the factory up so that lower
  // floors appear. Six of them ask for 2700 pixels in all, meant to run into the limit.
  for (int i = 0; i < 6; ++i) Drag({180.0f, 100.0f}, {0.0f, 450.0f});
  EXPECT_TRUE(onScreen(builder->barrier->GetTransform().Position())) << "the barrier, at the bottom";
  // A point 12 units under the barrier must be out of view, which shows that the camera stopped
  // and did not just pass by.
  EXPECT_FALSE(onScreen(builder->barrier->GetTransform().Position() - glm::vec3(0, 12.0f, 0)))
      << "the closed floors far below it";
  // The same distance the other way brings the view back to the top of the stack.
  for (int i = 0; i < 6; ++i) Drag({180.0f, 550.0f}, {0.0f, -450.0f});
  EXPECT_GE(MachineOnScreen().x, 0.0f) << "the first machine, at the top";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
