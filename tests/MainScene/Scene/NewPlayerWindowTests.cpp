// A new player's first minutes in a hidden 360 x 640 window, played with the mouse through the
// window's input system on a stepped clock: boot through the story (skipped with the down arrow),
// tap the first machine, and so on; a picture of each step is compared with a stored one.
// Rewrite the stored pictures after an intended change of looks with VELMORA_UPDATE_SCREENSHOTS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "../../Platform/Window/Screenshot.h"
#include "App/Scenes/LoadingViewController.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/Lines/TransportStateController.h"
#include "FactoryScene/Lines/WarehouseStateController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/LinesView/FactoryLinesView.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "MainScene/Game/InGameManagerPanel.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/BoxCollider.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/GameWindow.h"
#include "Platform/Window/Window.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Testing {
namespace {

namespace Views = Scenes::MainScene::Views;

constexpr int Width = 360;
constexpr int Height = 640;
constexpr double FrameTime = 0.02;
constexpr const char* FirstLine = "WorkerComposite_01";

// The game in the window, stepped frame by frame with the test's clock instead of the real one,
// drawn as the window draws it, with the player's presses fed where the window's input bridge
// feeds them.
class WindowSession {
 public:
  WindowSession(Installers::ProjectInstaller::Environment environment, Platform::Window& window,
                Platform::GameLoop& loop)
      : loop_(loop), game_(std::move(environment)), frames_(window, game_.World(), loop) {
    // The UI's text shaped with the system's fonts, as the game does in a window.
    shaper_ = std::make_shared<Platform::TextShaper>("en");
    atlas_ = std::make_unique<Platform::GlyphAtlas>(*shaper_);
    glyphs_ = std::make_unique<Platform::AtlasGlyphSource>(*atlas_);
    game_.Gui().SetGlyphs(shaper_);
    frames_.Scenes().UiBuilder().SetGlyphSource(glyphs_.get());
  }

  GameProcess& Game() { return game_; }
  Platform::InputSystem& Input() { return game_.World().Service<Platform::InputSystem>(); }

  void Frame() {
    loop_.Frame(FrameTime);
    Input().BeginFrame();
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += FrameTime) Frame();
  }
  // Frames until `done` holds, at most `seconds` of them.
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += FrameTime) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The boot up to the factory: the story is skipped with the down arrow, as a player would.
  bool BootToTheFactory() {
    game_.Boot();
    const bool reached = PlayUntil(
        [&] {
          if (game_.Loader().GetSceneByName("Intro")) {
            Input().KeyUp(Platform::KeyCode::DownArrow);
            Input().KeyDown(Platform::KeyCode::DownArrow);
          }
          return Lines() != nullptr && !CurtainShown();
        },
        30);
    Input().KeyUp(Platform::KeyCode::DownArrow);
    return reached;
  }

  // A mouse press and release at a screen point (pixels from the bottom left), a frame apart.
  void Click(glm::vec2 at) {
    Input().PointerMove(Platform::InputSystem::MouseId, at);
    Input().PointerDown(Platform::InputSystem::MouseId, at);
    Frame();
    Input().PointerUp(Platform::InputSystem::MouseId, at);
    Frame();
  }

  bool CurtainShown() const {
    auto curtain = game_.Container().Resolve<SceneManagement::LoadingViewController>();
    return curtain->IsShowing() || curtain->GetView()->Visible();
  }
  std::shared_ptr<Platform::Scene> MainScene() const { return game_.Loader().GetSceneByName("Main"); }
  const FactoryLines* Lines() const {
    auto scene = MainScene();
    if (!scene) return nullptr;
    auto view =
        std::dynamic_pointer_cast<FactorySceneView>(scene->Container()->TryResolve<IFactorySceneView>());
    return view ? view->Lines() : nullptr;
  }
  std::shared_ptr<Mintwell::BaseNode> Node(const std::string& id) const {
    return (*game_.Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory())[id];
  }

  FactoryMachine* Machine(const std::string& nodeId) const {
    auto node = Node(nodeId);
    return Lines() != nullptr && node ? Lines()->View().GetModel(*node) : nullptr;
  }
  const std::string& Currency() const {
    return game_.Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory()->Stage()->Currency();
  }
  Platform::BigInteger Wallet() const {
    Platform::BigInteger amount;
    game_.Container().Resolve<Mintwell::InventoryManager>()->Wallet()->TryGetValue(Currency(), amount);
    return amount;
  }
  // The stage currency a step needs, as if the player had earned it.
  void Earn(const Platform::BigInteger& amount) {
    game_.Container().Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem(Currency(), Wallet() + amount);
  }

  // Where the main camera shows the middle of a tap box of the factory; none when it is not on screen.
  std::optional<glm::vec2> TapPoint(const Platform::PointerClickTrigger* trigger) const {
    auto* camera = Platform::Camera::Main(game_.World());
    if (trigger == nullptr || camera == nullptr || !trigger->GameObject().ActiveInHierarchy()) return {};
    auto* box = trigger->GameObject().GetComponent<Platform::BoxCollider>();
    if (box == nullptr) return {};
    const glm::vec3 at = camera->WorldToScreenPoint(box->GetBounds().center);
    if (at.z <= 0 || at.x < 0 || at.x >= Width || at.y < 0 || at.y >= Height) return {};
    return glm::vec2(at.x, at.y);
  }
  // A tap on a tap box; false when it is not on screen.
  bool Tap(const Platform::PointerClickTrigger* trigger) {
    const auto at = TapPoint(trigger);
    if (at) Click(*at);
    return at.has_value();
  }

  // A UI object of the main scene by its path from a root object ("GameView/InGameManagerPanel").
  Platform::SceneObject* Object(const std::string& path) const {
    auto scene = MainScene();
    if (!scene) return nullptr;
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& object : scene->RootObjects())
      if (object->Name() == root)
        return slash == std::string::npos ? object.get() : object->Find(path.substr(slash + 1));
    return nullptr;
  }
  // The badge over a line's floor, which opens its level-up page.
  std::string BadgePath(const std::string& nodeId) const {
    const std::string list = "GameView/GamePlayPanel/ProductionBadges";
    auto* badges = Object(list);
    if (badges == nullptr) return {};
    for (const auto& child : badges->Children()) {
      auto* badge = child->GetComponent<Views::Elements::MachineStatusPopup>();
      if (badge != nullptr && child->ActiveInHierarchy() && badge->Data().Node &&
          badge->Data().Node->NodeID() == nodeId)
        return list + "/" + child->Name();
    }
    return {};
  }
  // A page is up once its fade-in is past half way and it takes presses.
  bool Shown(const std::string& path) const {
    auto* object = Object(path);
    auto* group = object != nullptr ? object->GetComponent<Platform::Gui::CanvasGroup>() : nullptr;
    return group != nullptr && group->Alpha() > 0.5f && group->BlocksRaycasts();
  }
  // A click in the middle of a UI object, where the player sees it; false when there is none.
  bool Press(const std::string& path) {
    auto* object = Object(path);
    auto* rect = object != nullptr ? Platform::Gui::RectTransform::Of(*object) : nullptr;
    if (rect == nullptr || !object->ActiveInHierarchy()) return false;
    Click(Platform::Gui::RectTransformUtility::ScreenPointOf(*rect, {0.5f, 0.5f}));
    return true;
  }

  std::vector<std::uint8_t> Picture() {
    frames_.Scenes().Render(game_.World());
    return frames_.Renderer().ReadPixels();
  }

 private:
  Platform::GameLoop& loop_;
  GameProcess game_;
  Platform::GameWindow frames_;
  std::shared_ptr<Platform::TextShaper> shaper_;
  std::unique_ptr<Platform::GlyphAtlas> atlas_;
  std::unique_ptr<Platform::AtlasGlyphSource> glyphs_;
};

struct Shot {
  std::string name;
  std::vector<std::uint8_t> rgba;
};

class NewPlayerWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, Height), error);
    ASSERT_NE(window_, nullptr) << error;
    ASSERT_EQ(window_->DrawableSize(), glm::ivec2(Width, Height));
  }

  // A second install on this machine: its own save folder, settings and clocks.
  Installers::ProjectInstaller::Environment FreshInstall() {
    Mintwell::GlobalAttributesContainer::ResetInstance();
    loop_ = std::make_shared<Platform::GameLoop>(FrameTime);
    utc_ = std::make_shared<Platform::ManualUtcClock>(Platform::DateTime(2026, 3, 14, 12, 0, 0));
    storedSettings_ = std::make_shared<Platform::StoredSettings>();
    remote_ = std::make_shared<Platform::ScriptedRemoteConfig>();
    secondFolder_ = std::make_unique<GameSave::Testing::SaveTestFolder>();
    auto environment = Environment();
    environment.model.save.basePath = secondFolder_->Path();
    return environment;
  }

  // One whole session from a fresh install: its pictures, step by step.
  std::vector<Shot> PlaySession(Installers::ProjectInstaller::Environment environment) {
    std::vector<Shot> shots;
    // Products' turns and carts' lanes are drawn at random: the same draws every run.
    Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
    WindowSession session(std::move(environment), *window_, *loop_);
    bool going = true;
    // Each step acts as the player and checks what it did; its picture is taken after it. A step
    // that fails ends the session: the later ones build on it.
    const auto step = [&](const std::string& name, const std::function<::testing::AssertionResult()>& act) {
      if (!going) return;
      const ::testing::AssertionResult done = act();
      going = static_cast<bool>(done);
      if (going)
        shots.push_back({name, session.Picture()});
      else
        ADD_FAILURE() << name << ": " << done.message();
    };
    using ::testing::AssertionFailure;
    using ::testing::AssertionSuccess;

    step("new_player_1_factory", [&] {
      if (!session.BootToTheFactory()) return AssertionFailure() << "the boot did not reach the factory";
      session.Play(1);
      return AssertionSuccess();
    });
    auto line = session.Node(FirstLine);
    step("new_player_2_machine_tapped", [&] {
      if (line->Active()) return AssertionFailure() << "a new player's first machine waits for a tap";
      auto* machine = session.Machine(FirstLine);
      if (!session.Tap(machine ? machine->MachineClickTrigger : nullptr))
        return AssertionFailure() << "the first machine is not on screen";
      if (!line->Active()) return AssertionFailure() << "the tap did not reach the machine";
      session.Play(2);
      return AssertionSuccess();
    });
    const std::string levelUpPage = "GameView/InGameLevelUpPanel";
    step("new_player_3_level_up_page", [&] {
      // The player has saved up for three levels before opening the page.
      const auto factory =
          session.Game().Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory();
      session.Earn(factory->GetNodeUpgradeCost(FirstLine, 3).second);
      const std::string badge = session.BadgePath(FirstLine);
      if (badge.empty()) return AssertionFailure() << "no badge over the first floor";
      if (!session.Press(badge)) return AssertionFailure() << "the badge is not on screen";
      session.Play(1);
      if (!session.Shown(levelUpPage))
        return AssertionFailure() << "the badge did not open the level-up page";
      return AssertionSuccess();
    });
    step("new_player_4_level_4", [&] {
      for (int level = 2; level <= 4; ++level) {
        if (!session.Press(levelUpPage + "/Box/LevelUp")) return AssertionFailure() << "no level-up button";
        if (line->Level() != level)
          return AssertionFailure() << "the press left the line at level " << line->Level();
      }
      session.Play(1);
      return AssertionSuccess();
    });
    step("new_player_5_level_up_page_closed", [&] {
      if (!session.Press(levelUpPage + "/Box/Close")) return AssertionFailure() << "no close button";
      session.Play(1);
      if (session.Shown(levelUpPage)) return AssertionFailure() << "the level-up page stayed open";
      return AssertionSuccess();
    });
    const std::string managerPage = "GameView/InGameManagerPanel";
    step("new_player_6_manager_page", [&] {
      // The floor's manager slot waits for a tutorial step, so the player opens the managers from the
      // top bar and pages to the first floor.
      if (!session.Press("MainView/Managers")) return AssertionFailure() << "no staff button";
      session.Play(1);
      if (!session.Shown(managerPage))
        return AssertionFailure() << "the staff button did not open the managers";
      auto* panel = session.Object(managerPage)->GetComponent<Views::InGameManagerPanel>();
      for (int page = 0; page < 4 && panel->NodeId() != FirstLine; ++page) {
        if (!session.Press(managerPage + "/Box/Next")) return AssertionFailure() << "no next button";
        session.Play(0.5);
      }
      if (panel->NodeId() != FirstLine)
        return AssertionFailure() << "the pages did not reach the first floor (at \"" << panel->NodeId()
                                  << "\")";
      return AssertionSuccess();
    });
    const Platform::BigInteger beforeHiring = session.Wallet();
    step("new_player_7_manager_hired", [&] {
      auto* panel = session.Object(managerPage)->GetComponent<Views::InGameManagerPanel>();
      if (panel->HireCost().Sign() <= 0) return AssertionFailure() << "hiring costs nothing";
      session.Earn(panel->HireCost());
      panel->Refresh();
      if (!session.Press(managerPage + "/Box/Hire")) return AssertionFailure() << "no hire button";
      session.Play(1);
      if (!line->ActiveManager()) return AssertionFailure() << "the press did not hire a manager";
      if (session.Wallet() != beforeHiring) return AssertionFailure() << "the hire was not paid";
      return AssertionSuccess();
    });
    step("new_player_8_waited", [&] {
      if (!session.Press(managerPage + "/Box/Close")) return AssertionFailure() << "no close button";
      session.Play(1);
      if (session.Shown(managerPage)) return AssertionFailure() << "the manager page stayed open";
      // The manager keeps the floor working without taps.
      session.Play(20);
      return AssertionSuccess();
    });
    step("new_player_9_collected", [&] {
      // The player taps the lift and the warehouse along until the goods are paid.
      auto* lift = session.Lines()->View().Transport().MainModel();
      auto* warehouse = session.Lines()->View().Warehouse().MainModel();
      for (int second = 0; second < 120 && session.Wallet() <= beforeHiring; ++second) {
        if (!session.Tap(lift ? lift->MachineClickTrigger : nullptr))
          return AssertionFailure() << "the lift is not on screen";
        if (!session.Tap(warehouse ? warehouse->MachineClickTrigger : nullptr))
          return AssertionFailure() << "the warehouse is not on screen";
        session.Play(1);
      }
      if (session.Wallet() <= beforeHiring) return AssertionFailure() << "nothing was paid into the wallet";
      session.Play(1);
      return AssertionSuccess();
    });
    return shots;
  }

  std::unique_ptr<Platform::Window> window_;
  std::unique_ptr<GameSave::Testing::SaveTestFolder> secondFolder_;
};

// Pixels that differ at all between two pictures of the same size.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int count = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++count;
  return count;
}

TEST_F(NewPlayerWindowTest, ANewPlayersSessionLooksAsStoredAndTheSameEveryRun) {
  const std::vector<Shot> shots = PlaySession(Environment());
  for (const Shot& shot : shots)
    EXPECT_TRUE(Platform::MatchesScreenshot(shot.name, Width, Height, shot.rgba)) << shot.name;

  // Nothing on screen may follow the real clock, the machine's load or the order of threads.
  const std::vector<Shot> again = PlaySession(FreshInstall());
  ASSERT_EQ(again.size(), shots.size());
  for (std::size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(DifferingPixels(again[i].rgba, shots[i].rgba), 0) << shots[i].name << " in the second run";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
