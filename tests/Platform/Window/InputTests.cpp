/*
 * Runs a real SDL window with a scene, a GUI and a game loop, and feeds it synthetic events. The
 * fixture's helpers push events onto SDL's queue; PumpEvents then delivers them, while Step
 * delivers them and also runs a frame. The tests then look at what came out the other end: click
 * counts, touches, focus calls, frame counts and whether the window drew. An event that has been
 * pushed has no effect until one of those two calls is made.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Input/EventHandlers.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Input/Gestures.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Spatial/PhysicsRaycaster.h"
#include "Platform/Window/GameWindow.h"
#include "WindowFixture.h"

namespace Velmora::Platform {
namespace {

struct Clicks : Component, IPointerClickHandler {
  int count = 0;
  void OnPointerClick(PointerEventData&) override { ++count; }
};

struct FocusLog : Component {
  // Keeps every focus change in order, so a repeated or missing call shows.
  std::vector<bool> seen;
  void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

// Events go through SDL's own queue, as the window's would.
class InputTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    // A fatal assertion in the base only leaves the base's own function, so without this check the
    // set-up would go on with no window.
    if (HasFatalFailure()) return;
    // Drops events left in SDL's process-wide queue, such as those from creating the window, so
    // that each test sees its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    world_.Attach(loop_);
    // The GUI and the world share one event system, so a click goes either to a button or to a
    // collider.
    gui_.SetEventSystem(&world_.Service<EventSystem>());
    gui_.Attach(loop_);
    game_ = std::make_unique<GameWindow>(*window_, world_, loop_, 0.0);
  }
  void TearDown() override {
    // The window object was built on the world and the loop, so it goes before they are detached.
    // Resetting is harmless when SetUp returned early and it is still null.
    game_.reset();
    gui_.Detach();
    world_.Detach();
  }
  // SDL's window coordinates run from the top left.
  void PushMouse(Uint32 type, int x, int yFromBottom) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window_->Handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    // Tests count y from the bottom, so a click at 30 is sent as Height - 30.
    event.button.y = Height - yFromBottom;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }
  void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    // SDL window events name their window, so the id has to be that of the window under test.
    event.window.windowID = SDL_GetWindowID(window_->Handle());
    SDL_PushEvent(&event);
  }
  // Press and release are both queued before a single pump, so the whole click is handled without
  // a frame in between.
  void Click(int x, int y) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    game_->PumpEvents();
  }

  GameLoop loop_;
  Gui::GuiSystem gui_{world_};
  // Declared last and so destroyed first, before the loop and GUI it works with.
  std::unique_ptr<GameWindow> game_;
};

TEST_F(InputTest, ClicksReachAButtonAndACollider) {
  auto eye = scene_->CreateObject("Camera");
  eye->SetTag(Camera::MainCameraTag);
  // The camera stands ten units in front of the box at the origin, which puts the box in the
  // middle of the picture.
  eye->GetTransform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  eye->AddComponent<PhysicsRaycaster>();
  auto boxObject = scene_->CreateObject("Box");
  boxObject->AddComponent<BoxCollider>();
  auto& boxClicks = boxObject->AddComponent<Clicks>();

  auto canvasObject = scene_->CreateObject("Canvas");
  canvasObject->AddComponent<Gui::RectTransform>();
  canvasObject->AddComponent<Gui::Canvas>();
  auto buttonObject = canvasObject->CreateChild("Button");
  auto& rect = buttonObject->AddComponent<Gui::RectTransform>();
  // Both anchors sit in the lower-left corner, so the anchored position counts from there and a
  // click at (40, 30) lands on the button.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetSizeDelta({60, 40});
  rect.SetAnchoredPosition({40, 30});
  buttonObject->AddComponent<Gui::Image>();
  auto& button = buttonObject->AddComponent<Gui::Button>();
  int pressed = 0;
  auto subscription = button.OnClick.Subscribe([&] { ++pressed; });
  ASSERT_TRUE(game_->Step());

  Click(40, 30);  // on the button, in the lower-left corner
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(boxClicks.count, 0);
  Click(Width / 2, Height / 2);  // on the box in the middle
  EXPECT_EQ(boxClicks.count, 1);
  EXPECT_EQ(pressed, 1);
  // Near the upper-right corner there is neither button nor box, so both counts stay as they were.
  Click(Width - 5, Height - 5);  // on neither
  EXPECT_EQ(boxClicks.count, 1);
  EXPECT_EQ(pressed, 1);
}

TEST_F(InputTest, TwoFingersPinch) {
  auto object = scene_->CreateObject("Pinch");
  auto& gesture = object->AddComponent<ScreenTransformGesture>();
  std::vector<TransformEventArgs> seen;
  // The arguments arrive by reference, so copies are stored for checking after the pump.
  auto subscription = gesture.Transformed.Subscribe(
      [&](const ScreenTransformGesture&, const TransformEventArgs& a) { seen.push_back(a); });
  ASSERT_TRUE(game_->Step());
  PushFinger(SDL_FINGERDOWN, 7, 0.4f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 9, 0.6f, 0.5f);
  // One finger moves from 0.6 to 0.8 while the other stays at 0.4, so the gap doubles from 0.2 to
  // 0.4 of the width and the scale exceeds 1.
  PushFinger(SDL_FINGERMOTION, 9, 0.8f, 0.5f);
  game_->PumpEvents();
  auto& input = world_.Service<InputSystem>();
  // Stops the test here if a touch is missing, as the lines below index into the touches.
  ASSERT_EQ(input.TouchCount(), 2);
  // SDL's own finger id 7 is replaced by a small number that starts at 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).position, glm::vec2(0.8f * Width, 0.5f * Height));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().NumPointers, 2);
  EXPECT_GT(seen.back().DeltaScale, 1.0f);  // the fingers spread
  PushFinger(SDL_FINGERUP, 7, 0.4f, 0.5f);
  PushFinger(SDL_FINGERUP, 9, 0.8f, 0.5f);
  game_->PumpEvents();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, WindowEventsFocusResizeAndQuit) {
  auto& log = scene_->CreateObject("Log")->AddComponent<FocusLog>();
  ASSERT_TRUE(game_->Step());
  std::vector<bool> pauses;
  auto subscription = loop_.SubscribePause([&](bool paused) { pauses.push_back(paused); });
  // Minimised or hidden, the game plays on but draws nothing.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Read before Step, since Step both handles the queued event and advances the count.
  const auto frames = loop_.FrameCount();
  EXPECT_TRUE(game_->Step());
  EXPECT_EQ(loop_.FrameCount(), frames + 1);
  EXPECT_FALSE(game_->Drew());
  SDL_ShowWindow(window_->Handle());
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(game_->Step());
  EXPECT_TRUE(game_->Drew());
  // No event is pushed by hand here; hiding the real window is enough to stop the drawing.
  SDL_HideWindow(window_->Handle());
  EXPECT_TRUE(game_->Step());
  EXPECT_FALSE(game_->Drew());
  // Neither minimising nor hiding the window may raise a pause.
  EXPECT_TRUE(pauses.empty());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  game_->PumpEvents();
  EXPECT_EQ(log.seen, std::vector<bool>{false});

  // Held keys are let go when focus goes, so none sticks.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  game_->PumpEvents();
  auto& input = world_.Service<InputSystem>();
  // Proves that the key was really down, without which the check after the focus loss would mean
  // nothing.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  game_->PumpEvents();
  EXPECT_FALSE(input.GetKey(KeyCode::Space));

  // SDL queues the resize event itself, and the pump passes the new size on to the world's screen.
  SDL_SetWindowSize(window_->Handle(), 200, 100);
  game_->PumpEvents();
  EXPECT_EQ(world_.GetScreen().width, 200);
  EXPECT_EQ(world_.GetScreen().height, 100);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Step returns false once quitting has been asked for, which is how a caller's frame loop knows
  // to end.
  EXPECT_FALSE(game_->Step());
  EXPECT_TRUE(loop_.IsQuitting());
}

TEST_F(InputTest, TheBackKeyMinimisesTheWindowAndTheGamePlaysOn) {
  SDL_ShowWindow(window_->Handle());
  ASSERT_TRUE(game_->Step());
  ASSERT_TRUE(game_->Drew());
  loop_.MoveToBackground();
  // The count is taken after the move to the background, so the increase shows that frames still
  // run there.
  const auto frames = loop_.FrameCount();
  EXPECT_TRUE(game_->Step());
  EXPECT_EQ(loop_.FrameCount(), frames + 1);
  EXPECT_FALSE(loop_.IsQuitting());
  // The offscreen driver cannot minimise (nor can X without a window manager); where the window
  // did go, nothing is drawn.
  if ((SDL_GetWindowFlags(window_->Handle()) & SDL_WINDOW_MINIMIZED) != 0) EXPECT_FALSE(game_->Drew());
}

TEST_F(InputTest, TheWindowDrawsAtTheRenderScaleShadowsAndParticleBudgetOfTheGraphicsSettings) {
  auto graphics = std::make_shared<GraphicsSettings>();
  game_->FollowGraphics(graphics);
  // Drawn once with the settings untouched, to fix the full size as the starting point.
  game_->Draw();
  EXPECT_EQ(game_->Renderer().SceneSize(), glm::ivec2(Width, Height));
  // The settings are changed after FollowGraphics, and the next Draw picks them up without another
  // call. A scale of 0.5 halves each side, so a quarter of the pixels remain.
  graphics->SetRenderScale(0.5f);
  graphics->SetParticleBudget(100);
  graphics->SetSceneLightShadows(LightShadows::None);
  game_->Draw();
  EXPECT_EQ(game_->Renderer().SceneSize(), glm::ivec2(Width / 2, Height / 2));
  EXPECT_EQ(game_->Scenes().ParticleBudget(), 100);
  EXPECT_FALSE(game_->Scenes().DrawsShadows());
}

TEST_F(InputTest, TheDebugOverlayTogglesByItsKeyAndTakesMenus) {
  // Only a window someone can see is drawn.
  SDL_ShowWindow(window_->Handle());
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  int drawn = 0;
  auto menu = game_->Overlay().AddMenu("Cheats", [&] { ++drawn; });
  ASSERT_TRUE(game_->Step());
  // A menu's callback is not run while the overlay is hidden.
  EXPECT_EQ(drawn, 0);
  SDL_PushEvent(&f1);
  ASSERT_TRUE(game_->Step());
  EXPECT_TRUE(game_->Overlay().Visible());
  // The key is handled before drawing within the same Step, so the menu appears at once.
  EXPECT_EQ(drawn, 1);
  menu.Dispose();
  EXPECT_EQ(game_->Overlay().MenuCount(), 0u);
  // The overlay is still visible, so the unchanged count shows that the disposed menu is no longer
  // called.
  ASSERT_TRUE(game_->Step());
  EXPECT_EQ(drawn, 1);
  // SDL copies an event when it is pushed, so the same variable can be sent again; the second
  // press hides the overlay.
  SDL_PushEvent(&f1);
  game_->PumpEvents();
  EXPECT_FALSE(game_->Overlay().Visible());
}

}  // namespace
}  // namespace Velmora::Platform
