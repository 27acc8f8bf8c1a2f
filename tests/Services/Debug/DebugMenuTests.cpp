/*
 * Tests the on-screen debug menu, from its bare button grid up to the cheats it runs on the real
 * game model. The first fixture needs a world and a recording GUI; the second starts the whole
 * project container, puts the menu and InGameOnGuiDebug on one scene object and injects the
 * controllers they act on. A click is queued on the recording GUI and takes effect in the next
 * Draw, after which the tests look at the wallet, the graphics, the save folder or the log. The
 * console's currency actions are a second way to the same cheats and need that scene object alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "../../Platform/Window/Screenshot.h"
#include "App/Quality/QualityManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Backend/Firebase.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Immediate/DebugConsole.h"
#include "Platform/Immediate/ImmediateGui.h"
#include "Platform/Render/GlRenderer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Window/DebugOverlay.h"
#include "Platform/Window/Window.h"
#include "Services/Debug/DebugConsoleOptions.h"
#include "Services/Debug/InGameOnGuiDebug.h"
#include "Services/Debug/OnGuiDebugManager.h"
#include "Services/Firebase/FirebaseIntegration.h"
#include "Services/Installers/ServicesInstallHooks.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Debug {
namespace {

using Platform::BigInteger;
using Platform::RecordingImmediateGui;

// --- The button grid alone ---

class OnGuiDebugManagerTest : public ::testing::Test {
 protected:
  // The screen is set before AddComponent because the component sizes its buttons from it: a test
  // can read width and height without drawing a frame. The component belongs to the scene's
  // object, so the reference is good as long as scene_ keeps that object.
  OnGuiDebugManager& Make(int screenWidth, OnGuiDebugManager::Alignment alignment) {
    world_.SetScreen({screenWidth, 1920});
    auto object = scene_->CreateObject("Menu");
    auto& menu = object->AddComponent<OnGuiDebugManager>();
    menu.alignment = alignment;
    return menu;
  }
  // Runs one GUI pass, which also delivers the clicks queued since the last one. The result is the
  // member itself, so its lists describe the latest pass.
  RecordingImmediateGui& Draw() {
    gui_.Draw(world_.Service<Platform::ImmediateGuiPasses>());
    return gui_;
  }

  // Declared before scene_, whose initialiser calls it; members are built in this order.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Main");
  RecordingImmediateGui gui_{1080, 1920};
};

TEST_F(OnGuiDebugManagerTest, ButtonsAreSquareAndSizedToTheScreen) {
  auto& menu = Make(1080, OnGuiDebugManager::Alignment::Left);
  // A twentieth of the 1080 wide screen, so 20 buttons make a full row.
  EXPECT_EQ(menu.width, 54);
  EXPECT_EQ(menu.height, 54);
  EXPECT_EQ(menu.fontSize, 7);
  const auto& drawn = Draw().Drawn();
  ASSERT_EQ(drawn.size(), 1u) << "collapsed: the expand button alone";
  EXPECT_EQ(drawn[0].label, "Expand");
  EXPECT_EQ(drawn[0].rect, (Platform::GuiRect{0, 0, 54, 54}));
  EXPECT_EQ(drawn[0].style.fontSize, 7);
}

TEST_F(OnGuiDebugManagerTest, ARightAlignedMenuStartsAtTheTopRightAndWrapsRows) {
  auto& menu = Make(1080, OnGuiDebugManager::Alignment::Right);
  // Alone in its row, the button ends at the right edge: 1080 - 54 = 1026.
  EXPECT_EQ(Draw().Drawn()[0].rect, (Platform::GuiRect{1026, 0, 54, 54}));
  for (int i = 0; i < 24; ++i) menu.AddOnGUIButton([] {}, "b" + std::to_string(i));
  menu.collapsed = false;
  std::vector<Platform::GuiRect> cells;
  for (const auto& control : Draw().Drawn())
    if (control.kind == RecordingImmediateGui::Kind::Button) cells.push_back(control.rect);
  // The 24 added buttons and the collapse button. Indexes 0 to 19 fill the first row (20 * 54 =
  // 1080) and index 20 opens the second at y 54, again from the left edge although that row is not
  // full.
  ASSERT_EQ(cells.size(), 25u);
  EXPECT_EQ(cells[0], (Platform::GuiRect{0, 0, 54, 54})) << "a full row starts at the left edge";
  EXPECT_EQ(cells[20], (Platform::GuiRect{0, 54, 54, 54})) << "the 21st wraps to the next row";
  EXPECT_EQ(Draw().ButtonLabels().back(), "Collapse") << "right aligned: the collapse button comes last";
}

TEST_F(OnGuiDebugManagerTest, SubmenusHaveAnEntryAndABackButtonAheadOfTheOthers) {
  auto& menu = Make(1080, OnGuiDebugManager::Alignment::Left);
  std::vector<std::string> pressed;
  menu.AddOnGUIButton([&] { pressed.push_back("main"); }, "Main");
  menu.AddOnGUIButton([&] { pressed.push_back("one"); }, "One", "Sub");
  menu.AddOnGUIButton([&] { pressed.push_back("two"); }, "Two", "Sub");
  menu.collapsed = false;
  EXPECT_EQ(Draw().ButtonLabels(), (std::vector<std::string>{"Collapse", "Sub", "Main"}));
  gui_.Click("Sub");
  // This pass handles the click and switches the submenu; the next one draws the new list.
  Draw();
  EXPECT_EQ(Draw().ButtonLabels(), (std::vector<std::string>{"Collapse", "Back", "One", "Two"}));
  // Both clicks go into one pass: the action of Two runs, and Back still leads to the main list.
  gui_.Click("Two");
  gui_.Click("Back");
  Draw();
  EXPECT_EQ(pressed, std::vector<std::string>{"two"});
  EXPECT_EQ(Draw().ButtonLabels(), (std::vector<std::string>{"Collapse", "Sub", "Main"}));
  // RemoveAll also folds the menu: it was open before, yet now the expand button alone is drawn.
  menu.RemoveAll();
  EXPECT_EQ(Draw().ButtonLabels(), std::vector<std::string>{"Expand"});
}

// --- The game's menu on the real model ---

class InGameOnGuiDebugTest : public Testing::ProjectFixture {
 protected:
  // The order matters. The hooks go into the environment before it is moved into the installer,
  // the save is loaded before an active factory is looked for, and Inject comes before the first
  // frame, because that frame builds the menu.
  void SetUp() override {
    auto environment = Environment();
    environment.hooks = std::make_shared<Platform::InstallHooks>();
    Services::AddInstallHooks(*environment.hooks);
    Installers::InstallProjectContext(*container_, std::move(environment));
    container_->Start();
    Get<GameSave::PlayerSaveDataManager>()->LoadPlayerSave();
    auto factories = Get<Mintwell::NodeFactoryCollection>();
    // Keeps a factory that is already active and picks stage1 only when there is none.
    if (!factories->ActiveFactoryId()) factories->SetActiveFactoryId("stage1");
    world_.SetScreen({1080, 1920});
    auto object = scene_->CreateObject("InGameOnGuiDebug");
    menu_ = &object->AddComponent<OnGuiDebugManager>();
    debug_ = &object->AddComponent<InGameOnGuiDebug>();
    InGameOnGuiDebug::Services s;
    s.nodeFactories = factories;
    s.rewardedVideoController = Get<Mintwell::RewardedVideoController>();
    s.dailyRewardManager = Get<Mintwell::DailyRewardManager>();
    s.inventoryManager = Get<Mintwell::InventoryManager>();
    s.gameTimeManager = Get<Mintwell::GameTimeManager>();
    s.researchController = Get<Mintwell::ResearchController>();
    s.boostController = Get<Mintwell::BoostController>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.zephraMediationController = Get<Mintwell::ZephraMediationController>();
    s.qualityManager = Get<QualityManagement::IQualityManager>();
    s.adBoostController = Get<Mintwell::AdBoostController>();
    s.graphics = graphics_;
    s.saveFolder = folder_.Path();
    debug_->Inject(std::move(s));
    world_.Frame(0.02);  // starts it: the menu is built
  }

  // The result of TryGetValue is dropped, so this cannot tell a missing currency from a balance;
  // HasEntry answers that.
  BigInteger Wallet(const std::string& currency) {
    BigInteger amount;
    Get<Mintwell::InventoryManager>()->Wallet()->TryGetValue(currency, amount);
    return amount;
  }
  bool HasEntry(const std::string& currency) {
    return Get<Mintwell::InventoryManager>()->Wallet()->ContainsKey(currency);
  }
  // Opens the submenu (or stays in the main menu) and presses the label there.
  void Press(const std::string& label, const std::string& submenu = {}) {
    // Sets the menu's state directly instead of clicking through it, so a press does not depend on
    // what was open before. Clearing the submenu afterwards also undoes a switch made by the
    // pressed button itself.
    menu_->collapsed = false;
    menu_->currentSubmenu = submenu;
    gui_.Click(label);
    gui_.Draw(world_.Service<Platform::ImmediateGuiPasses>());
    menu_->currentSubmenu.clear();
  }
  // Unlike Press, this leaves the given submenu open; the next Press or Labels call sets its own.
  std::vector<std::string> Labels(const std::string& submenu) {
    menu_->collapsed = false;
    menu_->currentSubmenu = submenu;
    gui_.Draw(world_.Service<Platform::ImmediateGuiPasses>());
    auto labels = gui_.ButtonLabels();
    // Right for this menu, which puts that button first; a right-aligned menu puts it last, and
    // this would then drop a real entry.
    labels.erase(labels.begin());  // the collapse button
    return labels;
  }

  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Main");
  // Neither pointer owns its component: both belong to the scene object made in SetUp and go with
  // it.
  OnGuiDebugManager* menu_ = nullptr;
  InGameOnGuiDebug* debug_ = nullptr;
  RecordingImmediateGui gui_{1080, 1920};
};

TEST_F(InGameOnGuiDebugTest, TheMenusListTheirButtonsInOrder) {
  EXPECT_EQ(InGameOnGuiDebug::Instance(), debug_);
  // The currency's name is itself a label in the main menu, so it is read from the model rather
  // than written out.
  const std::string stageCurrency = debug_->StageCurrency();
  ASSERT_FALSE(stageCurrency.empty());
  EXPECT_EQ(Labels(""),
            (std::vector<std::string>{"Game Save", "Cash", "Rendering", "researh1", "RewardedVideo",
                                      "ClaimDaily", stageCurrency, "Idle Cash", "BoostInfo"}));
  EXPECT_EQ(Labels("Game Save"), (std::vector<std::string>{"Back", "SaveAsync", "Save", "Delete",
                                                           "Pull From Cloud", "Push To Cloud"}));
  const auto cash = Labels("Cash");
  // Back, nine amounts, Clear Cash, five super amounts and Clear Super make 17. So indexes 1 to 9
  // are the amounts, 10 is the clear button and 11 the first super amount.
  ASSERT_EQ(cash.size(), 1u + 9 + 1 + 5 + 1);
  EXPECT_EQ(cash[1], "Add Cash 1K");
  EXPECT_EQ(cash[10], "Clear Cash");
  EXPECT_EQ(cash[11], "Add Super 10");
  EXPECT_EQ(Labels("Rendering"),
            (std::vector<std::string>{"Back", "Scale x1", "Scale x0.8", "Scale x0.5", "Scale x0.3",
                                      "Shadow Hard", "Shadow Soft", "Shadow Off"}));
}

TEST_F(InGameOnGuiDebugTest, TheCheatsChangeTheModel) {
  const std::string currency = debug_->StageCurrency();
  // The check is on the difference, so a balance the wallet already holds does not matter.
  const BigInteger before = Wallet(currency);
  Press("Add Cash 1K", "Cash");
  EXPECT_EQ(Wallet(currency), before + BigInteger(1000));
  // From 1000^4 on the amounts are single-precision values.
  Press("Clear Cash", "Cash");
  // Index 9 is the last of the nine amounts: from 1K = 1000^1 in steps of 1000 it comes to 1000^9
  // = 1e27.
  Press(Labels("Cash")[9], "Cash");
  // The expected value goes through float as well: 1e27f is only the nearest float to 10^27, so a
  // BigInteger of the exact power of ten would not match.
  EXPECT_EQ(Wallet(currency), BigInteger(static_cast<double>(1e27f)));
  Press("Clear Cash", "Cash");
  EXPECT_TRUE(HasEntry(currency)) << "cleared to 0, not removed";
  EXPECT_EQ(Wallet(currency), BigInteger(0));
  Press("Add Super 30", "Cash");
  EXPECT_EQ(Wallet("super"), BigInteger(30));
  Press("Clear Super", "Cash");
  EXPECT_EQ(Wallet("super"), BigInteger(0));

  // The label is just the button's text; the press credits ResearchCurrency, whose key differs
  // from the label.
  Press("researh1");
  EXPECT_EQ(Wallet(InGameOnGuiDebug::ResearchCurrency), BigInteger(100'000));
  EXPECT_FALSE(HasEntry("research1")) << "no currency of that name exists";

  // Declared ahead of the subscription, whose callback writes to it by reference, so it is
  // destroyed later. The check below also demands that one press reports exactly one absence.
  std::vector<int64_t> away;
  auto subscription = Get<Mintwell::GameTimeManager>()->offlineTime().Subscribe(
      [&](const Mintwell::FrameStats& frame) { away.push_back(frame.FrameDelta); });
  Press("Idle Cash");
  EXPECT_EQ(away, std::vector<int64_t>{86'400'000});
}

TEST_F(InGameOnGuiDebugTest, BoostInfoBuysResearchAndDeleteRemovesEverySavedGame) {
  // Captures from here on, so the check for errors covers the button press and not the set-up.
  Platform::LogCapture log;
  Press("BoostInfo");
  const auto& research = *Get<Mintwell::ResearchController>();
  EXPECT_GT(research.GetNodeLevel(research.GetNodeWithId("root_speed")), 0);
  EXPECT_LT(Wallet("super"), BigInteger(1'000'000)) << "the research was paid with super cash";
  // Starts at -1 so that the 0 expected below has to come from the call.
  int32_t left = -1;
  Get<Mintwell::InventoryManager>()->BoostInventory()->TryGetValue("boost_x2_1h", left);
  EXPECT_EQ(left, 0) << "the boost given was used at once";
  EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty());

  Press("Scale x0.5", "Rendering");
  EXPECT_FLOAT_EQ(graphics_->RenderScale(), 0.5f);
  Press("Shadow Off", "Rendering");
  EXPECT_EQ(graphics_->SceneLightShadows(), Platform::LightShadows::None);

  Press("Save", "Game Save");
  // One save in a subfolder and one unrelated file: Delete has to look through the folders below
  // and go by the extension. The temporary streams close at the end of their statements, so both
  // files are complete before they are counted.
  std::filesystem::create_directories(std::filesystem::path(folder_.Path()) / "old");
  std::ofstream(std::filesystem::path(folder_.Path()) / "old" / "other.savegame") << "x";
  std::ofstream(std::filesystem::path(folder_.Path()) / "keep.txt") << "x";
  auto count = [this] {
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
      if (entry.path().extension() == ".savegame") ++n;
    return n;
  };
  // The save planted in the subfolder plus at least one written by Save; how many files a save
  // takes is left open.
  EXPECT_GE(count(), 2);
  Press("Delete", "Game Save");
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder_.Path()) / "keep.txt"));
}

// --- The console's options ---

TEST_F(InGameOnGuiDebugTest, TheConsoleListsTheOptionsAndForwardsToTheMenu) {
  auto containers = world_.Service<Platform::DebugConsole>().OptionContainers();
  ASSERT_EQ(containers.size(), 1u) << "registered by the services' hooks";
  const auto& options = *containers[0];
  // ASSERT_NE returns from the lambda alone, which therefore has to return void. With a missing
  // action the failure is recorded, nothing is run and the test goes on.
  auto run = [&](const char* name) {
    ASSERT_NE(options.FindAction(name), nullptr) << name;
    options.FindAction(name)->run();
  };
  auto& current = DebugConsoleOptions::Current();
  current.SetCurrencyToModify("cash1");
  // Power 1 makes the gain 10^10 and power 0, set further down, makes it 10^5. AddSuperCash uses
  // the same gain but ignores the chosen currency: super is credited while cash1 is selected.
  current.SetCashGainPower(1);
  run("AddCurrency");
  EXPECT_EQ(Wallet("cash1"), BigInteger(10'000'000'000));
  current.SetCashGainPower(0);
  run("AddSuperCash");
  EXPECT_EQ(Wallet("super"), BigInteger(100'000));
  EXPECT_EQ(current.CashGain(), BigInteger(100'000));

  const std::string stageCurrency = debug_->StageCurrency();
  // Gives the stage currency a small balance, so that a clear aimed at the wrong currency would
  // show.
  debug_->AddCurrency(stageCurrency, BigInteger(5));
  current.SetCurrencyToModify("research1");
  run("ClearCash");
  EXPECT_TRUE(HasEntry("research1"));
  EXPECT_EQ(Wallet("research1"), BigInteger(0));
  EXPECT_EQ(Wallet(stageCurrency), BigInteger(5)) << "the stage currency is left alone";

  const auto* scale = options.FindProperty("RenderScale");
  ASSERT_NE(scale, nullptr);
  // std::get throws if the option holds another kind of value. The 0.05 lies below the range and
  // is raised to 0.1, not refused.
  std::get<Platform::ConsoleFloatValue>(scale->value).set(0.05f);
  EXPECT_FLOAT_EQ(graphics_->RenderScale(), 0.1f) << "the range's minimum";
  // The options are reached through the static Current() and not through the fixture, so the
  // choices go back to the cash1 and power 1 used at the top.
  current.SetCurrencyToModify("cash1");
  current.SetCashGainPower(1);
}

TEST_F(InGameOnGuiDebugTest, WithoutTheMenusObjectTheForwardingActionsFail) {
  // Both components go with their object, so menu_ and debug_ must not be used from here on.
  debug_->GameObject().Destroy();
  world_.Frame(0.02);
  EXPECT_EQ(InGameOnGuiDebug::Instance(), nullptr);
  EXPECT_THROW(DebugConsoleOptions::Current().ClearSuperCash(), Platform::InvalidOperationException);
}

TEST_F(InGameOnGuiDebugTest, TheMessagingTokenIsNeverLogged) {
  auto firebase =
      std::dynamic_pointer_cast<Platform::FirebaseStandIn>(Get<FirebaseIntegration>()->Firebase());
  ASSERT_NE(firebase, nullptr);
  Platform::LogCapture log;
  // The request comes first and IssueMessagingToken answers it. Searching for the token's first
  // part also catches a shortened copy, and the "Received" message shows that the answer arrived;
  // without it, a log free of the token would prove nothing.
  DebugConsoleOptions::Current().GetFirebaseMessagingToken();
  firebase->IssueMessagingToken("fcm-secret-0123456789");
  EXPECT_FALSE(log.Contains("fcm-secret")) << "the token is a credential";
  EXPECT_TRUE(log.Contains("Received a Firebase Messaging token"));

  DebugConsoleOptions::Current().LogSampleEvent();
  EXPECT_TRUE(log.Contains("Firebase Analytics Id:local-instance"));
  ASSERT_FALSE(firebase->Events().empty());
  EXPECT_EQ(firebase->Events().back().name, "TestEvent");
}

// The game's menu, expanded, over the window with the console beside it.
TEST_F(InGameOnGuiDebugTest, TheOpenMenuInTheWindow) {
  constexpr int Width = 360;
  constexpr int Height = 640;
  // The final 0 keeps a driver that is already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  // Declared before the renderer and the overlay, so it is destroyed after them; GL calls need the
  // window's context.
  auto window = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, Height), error);
  ASSERT_NE(window, nullptr) << error;
  world_.SetScreen({Width, Height});
  menu_->numberOfButtons = 5;
  // The button size was worked out for the 1080 wide screen of SetUp, so it is computed again once
  // the screen and the button count have changed.
  menu_->FitToScreen();
  menu_->collapsed = false;
  Platform::GlRenderer renderer;
  Platform::DebugOverlay overlay(*window, &world_);
  overlay.SetVisible(true);
  std::vector<std::uint8_t> pixels;
  // ImGui settles its windows' layout over the first frames.
  for (int frame = 0; frame < 3; ++frame) {
    renderer.BeginFrame(Width, Height);
    Platform::RenderPass pass;
    pass.viewport = {0, 0, Width, Height};
    pass.clearColor = true;
    pass.clearColorValue = {0.2f, 0.4f, 0.6f, 1.0f};
    pass.clearDepth = true;
    renderer.BeginPass(pass);
    renderer.EndFrame();
    // Drawn after EndFrame so that the menu lies over the cleared picture, and before ReadPixels
    // so that it is in the pixels. Each turn overwrites them, so the third frame is the one
    // compared.
    overlay.Draw();
    pixels = renderer.ReadPixels();
  }
  EXPECT_TRUE(Platform::MatchesScreenshot("debug_menu", Width, Height, pixels));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Debug
