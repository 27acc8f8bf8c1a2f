// A new player's first minutes in a hidden window, played with the mouse through the window's
// input system on a stepped clock: boot through the story (skipped with the down arrow), tap the
// first machine, and so on; a picture of each step is compared with a stored one. The whole
// session plays in English on a 360 x 640 phone; its first pages also in Japanese and in a
// 1280 x 720 landscape window.
// Rewrite the stored pictures after an intended change of looks with VELMORA_UPDATE_SCREENSHOTS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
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
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/OnScreen/StatusWidgets.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "MainScene/Panels/InGameManagerPanel.h"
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
#include "WindowSession.h"

namespace Velmora::Grillhaus::Testing {
namespace {

namespace Views = Scenes::MainScene::Views;

constexpr double FrameTime = WindowSession::FrameTime;
constexpr const char* SessionLine = "WorkerComposite_01";

struct Shot {
  std::string name;
  std::vector<std::uint8_t> rgba;
};

// The language and window a session plays in; only the whole one plays past the managers' page.
struct SessionCase {
  const char* name;
  const char* locale;
  int width, height;
  bool whole;
  // Its pictures' names start with this.
  std::string Prefix() const {
    return whole ? ""
                 : std::string(locale) + "_" + std::to_string(width) + "x" + std::to_string(height) + "_";
  }
};
void PrintTo(const SessionCase& session, std::ostream* out) { *out << session.name; }
constexpr SessionCase kSessions[] = {{"English_360x640", "en", 360, 640, true},
                                     {"Japanese_360x640", "ja", 360, 640, false},
                                     {"English_1280x720", "en", 1280, 720, false},
                                     {"Japanese_1280x720", "ja", 1280, 720, false}};

class NewPlayerWindowTest : public ProjectFixture, public ::testing::WithParamInterface<SessionCase> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    const SessionCase& session = GetParam();
    window_ =
        Platform::Window::TryOpen(Platform::WindowOptions::Hidden(session.width, session.height), error);
    ASSERT_NE(window_, nullptr) << error;
    ASSERT_EQ(window_->DrawableSize(), glm::ivec2(session.width, session.height));
    storedSettings_->SetString("LOCALE", session.locale);
  }

  // A second install on this machine: its own save folder, settings and clocks.
  Installers::ProjectInstaller::Environment FreshInstall() {
    Mintwell::GlobalAttributesContainer::ResetInstance();
    loop_ = std::make_shared<Platform::GameLoop>(FrameTime);
    utc_ = std::make_shared<Platform::ManualUtcClock>(Platform::DateTime(2026, 3, 14, 12, 0, 0));
    storedSettings_ = std::make_shared<Platform::StoredSettings>();
    storedSettings_->SetString("LOCALE", GetParam().locale);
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
    const SessionCase& played = GetParam();
    WindowSession session(std::move(environment), *window_, *loop_, played.locale);
    bool going = true;
    // Each step acts as the player and checks what it did; its picture is taken after it. A step
    // that fails ends the session: the later ones build on it.
    const auto step = [&](const std::string& name, const std::function<::testing::AssertionResult()>& act) {
      if (!going) return;
      const ::testing::AssertionResult done = act();
      going = static_cast<bool>(done);
      if (going)
        shots.push_back({played.Prefix() + name, session.Picture()});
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
    auto line = session.Node(SessionLine);
    step("new_player_2_machine_tapped", [&] {
      if (line->Active()) return AssertionFailure() << "a new player's first machine waits for a tap";
      auto* machine = session.Machine(SessionLine);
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
      session.Earn(factory->GetNodeUpgradeCost(SessionLine, 3).second);
      const std::string badge = session.BadgePath(SessionLine);
      if (badge.empty()) return AssertionFailure() << "no badge over the first floor";
      if (!session.Press(badge)) return AssertionFailure() << "the badge is not on screen";
      session.Play(1);
      if (!session.Shown(levelUpPage))
        return AssertionFailure() << "the badge did not open the level-up page";
      return AssertionSuccess();
    });
    step("new_player_3_level_up_x10", [&] {
      // Ten levels at once: the rows show what they add, the button what it buys.
      if (!session.Press(levelUpPage + "/Card/Content/Options/LEVELUP_X10"))
        return AssertionFailure() << "no x10 option";
      session.Play(0.5);
      auto* panel = session.Object(levelUpPage)->GetComponent<Views::InGameLevelUpPanel>();
      if (panel->LevelIncrease() != 10) return AssertionFailure() << "the step is " << panel->LevelIncrease();
      const auto rows = panel->Rows()->ActiveItems();
      if (rows.size() != 5) return AssertionFailure() << rows.size() << " statistics rows";
      if (rows[0]->Data().increaseVolume.empty()) return AssertionFailure() << "x10 adds no production";
      return AssertionSuccess();
    });
    step("new_player_4_level_4", [&] {
      if (!session.Press(levelUpPage + "/Card/Content/Options/LEVELUP_X1"))
        return AssertionFailure() << "no x1 option";
      session.Play(0.5);
      for (int level = 2; level <= 4; ++level) {
        if (!session.Press(levelUpPage + "/Card/Content/BuyRow/LevelUp"))
          return AssertionFailure() << "no level-up button";
        if (line->Level() != level)
          return AssertionFailure() << "the press left the line at level " << line->Level();
      }
      session.Play(1);
      return AssertionSuccess();
    });
    step("new_player_5_level_up_page_closed", [&] {
      if (!session.Press(levelUpPage + "/Card/Header/Close")) return AssertionFailure() << "no close button";
      session.Play(1);
      if (session.Shown(levelUpPage)) return AssertionFailure() << "the level-up page stayed open";
      return AssertionSuccess();
    });
    const std::string managerPage = "GameView/InGameManagerPanel";
    step("new_player_6_manager_page", [&] {
      // The floor's manager slot waits for a tutorial step, so the player opens the managers from the
      // top bar, which shows the first floor's.
      if (!session.Press("MainView/TopChrome/TopBar/Managers"))
        return AssertionFailure() << "no staff button";
      session.Play(1);
      if (!session.Shown(managerPage))
        return AssertionFailure() << "the staff button did not open the managers";
      auto* panel = session.Object(managerPage)->GetComponent<Views::InGameManagerPanel>();
      for (int page = 0; page < 4 && panel->NodeId() != SessionLine; ++page) {
        if (!session.Press(managerPage + "/Card/Content/Heading/Next"))
          return AssertionFailure() << "no next button";
        session.Play(0.5);
      }
      if (panel->NodeId() != SessionLine)
        return AssertionFailure() << "the pages did not reach the first floor (at \"" << panel->NodeId()
                                  << "\")";
      return AssertionSuccess();
    });
    if (!played.whole) return shots;
    const Platform::BigInteger beforeHiring = session.Wallet();
    step("new_player_7_manager_hired", [&] {
      auto* panel = session.Object(managerPage)->GetComponent<Views::InGameManagerPanel>();
      if (panel->HireCost().volume.Sign() <= 0) return AssertionFailure() << "hiring costs nothing";
      session.Earn(panel->HireCost().volume);
      if (!session.Press(managerPage + "/Card/Content/Hire")) return AssertionFailure() << "no hire button";
      session.Play(1);
      if (!line->ActiveManager()) return AssertionFailure() << "the press did not hire a manager";
      if (session.Wallet() != beforeHiring) return AssertionFailure() << "the hire was not paid";
      return AssertionSuccess();
    });
    step("new_player_8_waited", [&] {
      if (!session.Press(managerPage + "/Card/Header/Close")) return AssertionFailure() << "no close button";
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

TEST_P(NewPlayerWindowTest, ANewPlayersSessionLooksAsStoredAndTheSameEveryRun) {
  const SessionCase& played = GetParam();
  const std::vector<Shot> shots = PlaySession(Environment());
  for (const Shot& shot : shots)
    EXPECT_TRUE(Platform::MatchesScreenshot(shot.name, played.width, played.height, shot.rgba)) << shot.name;
  if (!played.whole) return;

  // Nothing on screen may follow the real clock, the machine's load or the order of threads.
  const std::vector<Shot> again = PlaySession(FreshInstall());
  ASSERT_EQ(again.size(), shots.size());
  for (std::size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(DifferingPixels(again[i].rgba, shots[i].rgba), 0) << shots[i].name << " in the second run";
}

INSTANTIATE_TEST_SUITE_P(Sessions, NewPlayerWindowTest, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
