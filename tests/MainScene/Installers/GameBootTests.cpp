/*
 * Boots the whole game process without a window, plays it frame by frame and checks which scenes
 * load, what the main scene binds and shows, and what is saved and logged. Boot builds a new
 * process from the fixture's environment and returns the paths of the scenes loaded while it ran;
 * the tests then reach the running game through its container and the main scene's. Quit ends the
 * process but leaves the save folder, so a second Boot in the same test continues from what the
 * first one saved. The file system and the backend are read only inside Boot and have to be set
 * before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "../../App/Installers/ProjectFixture.h"
#include "../../GameSave/Store/ReadOnlyFileSystem.h"
#include "App/Effects/VisualEffectManager.h"
#include "App/Installers/SceneInstallers.h"
#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Boosts/AdBoostController.h"
#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Lines/ProductionStateController.h"
#include "FactoryScene/LinesView/FactoryLines.h"
#include "FactoryScene/Machines/FactoryMachine.h"
#include "FactoryScene/Workers/StorageNodeAnimator.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/Installers/GameScenes.h"
#include "MainScene/Installers/MainSceneInstaller.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MainScene/Panels/IdleIncomePanel.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "MainScene/Scene/FactorySceneView.h"
#include "MainScene/Scene/MainScene.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Gui/Text.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Particles/ParticleRenderer.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tasks/Task.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Controllers/Scene.h"
#include "UI/Dialogs/DimViewController.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class GameBootTest : public ProjectFixture {
 protected:
  // Boots a fresh process on the fixture's save folder and plays `seconds` of frames. The videos
  // answer through backend_ when it is set, through the game's own stand-in when it is set to null.
  std::vector<std::string> Boot(double seconds, std::shared_ptr<Platform::InstallHooks> hooks = nullptr) {
    // The old process goes before the shared attributes are reset and the new one is made. The
    // attributes are global to the test program, so without the reset a second boot would start
    // with the values the first one left.
    game_.reset();
    Mintwell::GlobalAttributesContainer::ResetInstance();
    auto environment = Environment();
    environment.hooks = std::move(hooks);
    environment.model.saveFiles = saveFiles_;
    // The outer optional says whether to replace the environment's client at all. An engaged
    // optional that holds null replaces it with null, which is different from leaving it alone.
    if (backend_) environment.model.backendClient = *backend_;
    game_ = std::make_unique<GameProcess>(std::move(environment));
    std::vector<std::string> scenes;
    // Subscribed before the boot so that the first scene is caught too. The handler writes to a
    // local list, so it has to be disposed of before this method returns.
    auto loaded = game_->Loader().SceneLoaded.Subscribe(
        [&](Platform::Scene& scene, Platform::LoadSceneMode) { scenes.push_back(scene.Path()); });
    game_->Boot();
    auto& input = game_->World().Service<Platform::InputSystem>();
    // Boot(15) plays about 750 frames; Boot(0) plays none and leaves the stepping to the caller.
    // The key goes down before a frame and up after it, so each frame of the intro sees a new
    // press instead of one long hold.
    for (double t = 0; t < seconds; t += 0.02) {
      // A player who skips the story leaves it with the down arrow.
      if (game_->Loader().GetSceneByName("Intro")) input.KeyDown(Platform::KeyCode::DownArrow);
      loop_->Frame(0.02);
      input.BeginFrame();
      input.KeyUp(Platform::KeyCode::DownArrow);
    }
    loaded.Dispose();
    return scenes;
  }
  // Quits as the player would: the save is written once.
  void Quit() {
    // The loop quits while the process still exists, so what the game does on quitting, the save
    // included, can run. A loop that has quit is not used again; a new one is ready for the next
    // Boot.
    loop_->Quit();
    game_.reset();
    loop_ = std::make_shared<Platform::GameLoop>(0.02);
  }
  // Null until the main scene has loaded, and another object after a reload. A caller that keeps
  // the returned pointer keeps the old scene object in memory, so comparing addresses tells the
  // two apart.
  std::shared_ptr<Platform::Scene> MainScene() const { return game_->Loader().GetSceneByName("Main"); }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) loop_->Frame(0.02);
  }
  // The save file's last write, or none.
  std::optional<std::filesystem::file_time_type> SavedAt() const {
    // The overload with an error code does not throw when the file is missing; any error comes
    // back as no time at all.
    std::error_code error;
    const auto time = std::filesystem::last_write_time(folder_.File("player.savegame"), error);
    return error ? std::nullopt : std::optional(time);
  }

  // The texts shown in the persistent scene, where the alerts stand.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& root : game_->World().PersistentScene().RootObjects()) {
      std::vector<Platform::Gui::Text*> found;
      root->GetComponentsInChildren(found);
      for (const auto* text : found) texts.push_back(text->GetText());
    }
    return texts;
  }

  std::unique_ptr<GameProcess> game_;
  std::shared_ptr<GameSave::SaveFileSystem> saveFiles_;  // null: the machine's own
  std::optional<std::shared_ptr<Platform::IBackendClient>> backend_;
};

TEST_F(GameBootTest, ANewPlayerBootsThroughTheIntroAndAPlayerPastTheFirstTutorialStraightToTheFactory) {
  const std::vector<std::string> newPlayer = Boot(15);
  EXPECT_EQ(newPlayer, (std::vector<std::string>{GameScenes::Preload, GameScenes::Init, GameScenes::Empty,
                                                 GameScenes::Intro, GameScenes::Empty, GameScenes::Main}));
  ASSERT_NE(MainScene(), nullptr);
  auto saves = game_->Container().Resolve<GameSave::PlayerSaveDataManager>();
  // The tutorial is marked complete, not played. The second process can learn of it only from the
  // save file, so this also checks that Quit writes the save and that the next boot reads it.
  saves->ReportCompleteTutorial("Tutorial1");
  Quit();

  const std::vector<std::string> savedPlayer = Boot(15);
  EXPECT_EQ(savedPlayer, (std::vector<std::string>{GameScenes::Preload, GameScenes::Init, GameScenes::Empty,
                                                   GameScenes::Main}));
}

// Nobody presses anything: the notice stays on the screen over the game, which plays on unsaved.
TEST_F(GameBootTest, ANewPlayerWhoseSaveFolderCannotBeWrittenIsToldAndPlaysOnWithoutSaving) {
  // Has to be set before Boot, which copies it into the environment. The log capture likewise
  // starts first, since the message is written during the boot.
  saveFiles_ = std::make_shared<GameSave::Testing::ReadOnlyFileSystem>();
  Platform::LogCapture log;
  const std::vector<std::string> scenes = Boot(15);
  // The same path as for a new player whose folder can be written: the failed save neither stops
  // the boot nor skips a scene.
  EXPECT_EQ(scenes, (std::vector<std::string>{GameScenes::Preload, GameScenes::Init, GameScenes::Empty,
                                              GameScenes::Intro, GameScenes::Empty, GameScenes::Main}));
  EXPECT_TRUE(log.Contains("the game plays on without saving"));
  const auto shown = ShownTexts();
  EXPECT_NE(
      std::find(shown.begin(), shown.end(),
                "Your progress cannot be saved: the save folder cannot be written. You can play on, but "
                "nothing will be kept."),
      shown.end());
  auto saves = game_->Container().Resolve<GameSave::PlayerSaveDataManager>();
  EXPECT_FALSE(saves->SavingAvailable());
  Quit();
  // Even the save on quitting must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.File("player.savegame")));
}

TEST_F(GameBootTest, TheMainSceneDrivesTheSavedStageAndShowsItsOpenFloors) {
  Boot(15);
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto& container = *scene->Container();
  ASSERT_NE(container.Resolve<InGameController>(), nullptr);
  auto floors = container.Resolve<SceneBuilder>();
  // A floor object exists for every slot from the start. Floors not yet open are switched off
  // rather than absent, so the count says nothing about progress, and ActiveSelf tells open from
  // closed.
  EXPECT_EQ(floors->Floors().size(), static_cast<size_t>(InGameController::FloorSlots));
  EXPECT_TRUE(floors->Floors().front()->ActiveSelf()) << "a new player's first floor is open";
  EXPECT_FALSE(floors->Floors().back()->ActiveSelf());
  EXPECT_NE(container.Resolve<UI::SceneRoot>().get(), nullptr);
  EXPECT_EQ(game_->World().Service<Platform::InputSystem>().Mode(), Platform::InputMode::Gestures)
      << "pointer input ends with the Init scene";
}

TEST_F(GameBootTest, TheLinesStandOnTheMainScenesFloorsAndATapOnTheFirstMachineStartsItsFloor) {
  Boot(15);
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto& container = *scene->Container();
  auto view = std::dynamic_pointer_cast<FactorySceneView>(container.Resolve<IFactorySceneView>());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Lines(), nullptr) << "the main scene stands the factory's lines on its floor stack";

  const auto factory = game_->Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory();
  const auto& floor = (*factory)["WorkerComposite_01"];
  auto* machine = view->Lines()->View().Production().GetModel(floor->NodeID());
  ASSERT_NE(machine, nullptr) << "the first floor has its machine";
  // Switched off first, or a floor that was already running would pass the check without the tap
  // doing anything. The machine's click event is raised directly, so the test covers the way from
  // the machine to the driver and not the pointer input.
  floor->SetActive(false);
  machine->OnClickMachine.Invoke(*machine, FactoryMachineEventArgs{floor});
  EXPECT_TRUE(floor->Active()) << "the tap reached the driver";

  // The piles take the stage's look (its layers are two by two, the views' default one by one).
  std::vector<StorageNodeAnimator*> piles;
  // The search includes hidden objects, so the piles of closed floors are in the list as well; the
  // loop checks only those that are active in the scene.
  view->Lines()->Root().GetComponentsInChildren(piles, true);
  ASSERT_FALSE(piles.empty());
  for (const auto* pile : piles) {
    if (pile->GameObject().ActiveInHierarchy()) {
      EXPECT_EQ(pile->CurrentSettings().LayerSize, glm::ivec2(2, 2));
    }
  }
}

// The effects played in the factory's own space: where they stand, once a frame has moved them.
std::vector<glm::vec3> LiveEffectsAt(Platform::SceneWorld& world) {
  // Effects live in the persistent scene, not in the main one. One counts only while its object is
  // active and its system has particles, so an effect that has run out, or a renderer without a
  // system, is left out.
  std::vector<glm::vec3> at;
  for (const auto& root : world.PersistentScene().RootObjects()) {
    std::vector<Platform::ParticleRenderer*> renderers;
    root->GetComponentsInChildren(renderers, false);
    for (const auto* renderer : renderers)
      if (renderer->System() != nullptr && renderer->System()->ParticleCount() > 0)
        at.push_back(renderer->GetTransform().Position());
  }
  return at;
}

TEST_F(GameBootTest, ALevelUpSparklesOverItsMachineAndAPayoutThrowsCoinsAtTheWarehouse) {
  Boot(15);
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto& container = *scene->Container();
  auto view = std::dynamic_pointer_cast<FactorySceneView>(container.Resolve<IFactorySceneView>());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Lines(), nullptr);
  auto effects = game_->Container().Resolve<VisualEffectManager>();
  // Exactly one reference: the effect is loaded before anything plays it, and loaded only once.
  EXPECT_EQ(effects->ReferenceCount(FactorySceneView::LevelUpEffect), 1)
      << "the main scene loads its effects";
  EXPECT_TRUE(LiveEffectsAt(game_->World()).empty());

  const auto factory = game_->Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory();
  const std::string floor = (*factory)["WorkerComposite_01"]->NodeID();
  auto& levelUps = *container.Resolve<Operations::PlayerOperations>()->levelUps;
  const auto quote = levelUps.QuoteLevelUp(floor, 1);
  // The wallet is raised by exactly the quoted cost in the quoted currency, so the level-up below
  // can be paid for whatever the stage charges.
  Mintwell::IInventoryExtensions::Increment(
      *game_->Container().Resolve<Mintwell::InventoryManager>()->Wallet(), quote.currency, quote.cost);
  ASSERT_TRUE(levelUps.LevelUp(floor, 1).IsAllowed());
  Frames(0.1);
  const auto sparkles = LiveEffectsAt(game_->World());
  ASSERT_FALSE(sparkles.empty());
  const glm::vec3 machine = view->Lines()->View().Production().GetModel(floor)->GetTransform().Position();
  // The sparkle may consist of several renderers that stand a little apart, so each is allowed up
  // to one unit from the machine. The coins further down are a single effect and must be at their
  // point within 0.01.
  for (const glm::vec3& at : sparkles) EXPECT_LT(glm::distance(at, machine), 1.0f);
  Frames(3);
  // The sparkle has to be over before the payout, or its renderers would be counted among the
  // coins.
  EXPECT_TRUE(LiveEffectsAt(game_->World()).empty()) << "the sparkle has run out";

  view->ShowCashReceived("cash_map1", "1");
  Frames(0.1);
  const auto coins = LiveEffectsAt(game_->World());
  ASSERT_EQ(coins.size(), 1u);
  const auto layout = FactorySceneLayout::Find(*scene);
  ASSERT_NE(layout.truckPoint, nullptr);
  EXPECT_LT(glm::distance(coins[0], layout.truckPoint->Position()), 0.01f);
}

TEST_F(GameBootTest, TheMainScenesRootShowsTheHeaderAndStartsTheFactoryScreenAsItsFirstPage) {
  using Scenes::MainScene::Controllers::GameViewController;
  using Scenes::MainScene::Controllers::MainViewController;
  using Scenes::MainScene::Views::GameView;
  Boot(15);
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto& container = *scene->Container();
  auto root = std::dynamic_pointer_cast<MainViewController>(
      container.Resolve<UI::SceneRoot>()->CurrentViewController());
  ASSERT_NE(root, nullptr) << "the scene root runs the main view's controller";
  // Page 0 is the only entry, so the root went straight to the factory screen and opened nothing
  // before it.
  EXPECT_EQ(root->History(), std::vector<int>{0});
  auto screen = container.Resolve<GameViewController>();
  EXPECT_TRUE(screen->Active()) << "the root starts the factory screen";
  EXPECT_EQ(screen->CurrentPage(), GameView::IN_GAME_PAGE);

  // The header's stage-cash cell follows the wallet.
  const std::string currency =
      game_->Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory()->Stage()->Currency();
  auto* cell = root->GetHeaderCurrencyItem(currency);
  ASSERT_NE(cell, nullptr);
  game_->Container().Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem(currency,
                                                                              Platform::BigInteger(1234));
  // The cell takes up the new amount during a frame, not inside SetItem. Only the digit 1 is
  // looked for, so the test does not depend on how 1234 is formatted.
  loop_->Frame(0.02);
  EXPECT_NE(cell->GameObject().Find("Pill/Amount")->GetComponent<Platform::Gui::Text>()->GetText().find("1"),
            std::string::npos);

  // Its toasts are the process-wide ones.
  using Prompts = Platform::Factory<Scenes::MainScene::Views::MessagePrompt, std::string>;
  // Comparing addresses shows that the scene container hands on the process's own object; a second
  // binding in the scene would resolve to a different one.
  EXPECT_EQ(container.Resolve<Prompts>().get(), game_->Container().Resolve<Prompts>().get());

  // A tap on a manager slot opens the screen's manager page.
  container.Resolve<InGameController>()->HandleOnClickManager(
      game_->Container().Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory()->Item(
          "WorkerComposite_01"));
  loop_->Frame(0.02);
  EXPECT_EQ(screen->CurrentPage(), GameView::IN_GAME_MANAGER_PANEL);
  // A delivery's amount rises at the delivery point and its effect goes back to the pool.
  Platform::SceneObject* parent = nullptr;
  for (const auto& object : scene->RootObjects())
    if (object->Name() == "BackwardParticleEffectView") parent = object->Find("CashReceiveEffects");
  ASSERT_NE(parent, nullptr);
  // A finished effect stays under the parent, switched off. Active children are therefore the
  // effects now playing, and all children together are the size of the pool.
  const auto shown = [parent] {
    std::vector<const Platform::SceneObject*> active;
    for (const auto& child : parent->Children())
      if (child->ActiveSelf()) active.push_back(child.get());
    return active;
  };
  ASSERT_EQ(parent->Children().size(), 1u) << "the scene makes one effect before the first payout";
  EXPECT_TRUE(shown().empty());
  container.Resolve<IFactorySceneView>()->ShowCashReceived(currency, "12");
  loop_->Frame(0.02);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->Find("Amount")->GetComponent<Platform::Gui::Text>()->GetText(), "12");
  // 200 frames of 0.02 s give the effect 4 s to finish.
  for (int frame = 0; frame < 200; ++frame) loop_->Frame(0.02);
  EXPECT_TRUE(shown().empty()) << "the effect ends after its timeline";
  container.Resolve<IFactorySceneView>()->ShowCashReceived(currency, "30");
  loop_->Frame(0.02);
  // Still one child after the second payout: a new effect would have made it two.
  EXPECT_EQ(parent->Children().size(), 1u) << "the pool hands the same effect out again";

  // A reload (as after a prestige) ends this scene's screens and starts the new scene's.
  Platform::Forget(container.Resolve<IFactorySceneView>()->LoadMainSceneAsync());
  // The test gives up its own hold on the controllers and keeps a weak pointer, or the old root
  // could not expire. It keeps the old scene object, so the root has to end through the scene's
  // unloading and not because the scene object is deleted.
  std::weak_ptr<MainViewController> oldRoot = root;
  root.reset();
  screen.reset();
  // Waits up to 10 s for the old scene to be replaced. The loop also stops if no main scene is
  // loaded for a moment, since null differs from the old address too; the 100 frames after it let
  // the new scene load and start.
  for (int frame = 0; frame < 500 && MainScene().get() == scene.get(); ++frame) loop_->Frame(0.02);
  for (int frame = 0; frame < 100; ++frame) loop_->Frame(0.02);
  auto reloaded = MainScene();
  ASSERT_NE(reloaded, nullptr);
  ASSERT_NE(reloaded.get(), scene.get());
  EXPECT_TRUE(oldRoot.expired()) << "the old scene's root controller ends with it";
  auto newRoot = std::dynamic_pointer_cast<MainViewController>(
      reloaded->Container()->Resolve<UI::SceneRoot>()->CurrentViewController());
  ASSERT_NE(newRoot, nullptr);
  EXPECT_TRUE(reloaded->Container()->Resolve<GameViewController>()->Active());
}

// A meta page as a library above the main scene would bind it.
class StartedPage final : public Scenes::MainScene::Controllers::EmptyPageViewController {
 public:
  using EmptyPageViewController::EmptyPageViewController;
  // Counts the call, then runs the ordinary start, so apart from the count the page behaves like
  // the empty one it replaces.
  void Start() override {
    ++starts;
    EmptyPageViewController::Start();
  }
  int starts = 0;
};

TEST_F(GameBootTest, TheLibrariesAboveTheMainSceneBindAtTheirPointsAndABoundMetaPageReplacesTheEmptyOne) {
  using Scenes::MainScene::Controllers::MetaPageIds;
  auto hooks = std::make_shared<Platform::InstallHooks>();
  std::vector<std::string> points;
  for (const char* point :
       {Installers::ProjectInstaller::ServicesHookPoint, Installers::ProjectInstaller::BackendHookPoint,
        Installers::InitSceneInstaller::FirstHookPoint, MainSceneInstaller::FirstHookPoint})
    hooks->Add(point, [&points, point](Platform::DiContainer&) { points.emplace_back(point); });
  // Stays null until the container runs the factory function below, which happens when something
  // resolves the shop page. A non-null pointer after the boot therefore proves that the page was
  // asked for, not just bound.
  std::shared_ptr<StartedPage> shop;
  hooks->Add(MainSceneInstaller::FirstHookPoint, [&shop](Platform::DiContainer& c) {
    // A second callback at a point that already has the recording one; both run. The page is built
    // with make_shared, so the function initializes it and registers it for disposal with the
    // scene container itself.
    c.Bind<UI::ViewController<>>()
        .To([&shop](Platform::DiContainer& scene) {
          shop = std::make_shared<StartedPage>(&scene, scene.Resolve<Platform::GameLoop>()->EveryUpdate());
          shop->Initialize();
          scene.AddDisposable(shop);
          return shop;
        })
        .AsSingle()
        .WithId(MetaPageIds::Shop);
  });
  Boot(15, hooks);
  ASSERT_NE(MainScene(), nullptr);
  // The whole list is compared, so a point that is missed, reached twice or reached out of order
  // fails the test.
  EXPECT_EQ(points, (std::vector<std::string>{Installers::ProjectInstaller::ServicesHookPoint,
                                              Installers::ProjectInstaller::BackendHookPoint,
                                              Installers::InitSceneInstaller::FirstHookPoint,
                                              MainSceneInstaller::FirstHookPoint}));
  ASSERT_NE(shop, nullptr) << "the main view takes the shop page bound under its id";
  EXPECT_EQ(shop->starts, 1) << "and starts it with the other pages";
}

TEST_F(GameBootTest, TheFirstAutosaveComesSoonAfterTheMainSceneHasLoaded) {
  // Boots without playing a frame, because Boot's own loop does not move the wall clock. The
  // frames are played below, where each one moves the loop and the clock by the same 20 ms.
  Boot(0);
  auto& input = game_->World().Service<Platform::InputSystem>();
  // The wall clock moves with the frames, as it does in the game.
  const auto frame = [&] {
    loop_->Frame(0.02);
    utc_->Advance(Platform::TimeSpan::FromMilliseconds(20));
  };
  // Gives the boot up to 2000 frames (40 s) but stops on the frame in which the main scene
  // appears, so the time waited below starts there.
  for (int i = 0; i < 2000 && MainScene() == nullptr; ++i) {
    if (game_->Loader().GetSceneByName("Intro")) input.KeyDown(Platform::KeyCode::DownArrow);
    frame();
    input.BeginFrame();
    input.KeyUp(Platform::KeyCode::DownArrow);
  }
  ASSERT_NE(MainScene(), nullptr);
  const auto before = SavedAt();
  // The boot must already have written a file, or the first write of any kind would pass for an
  // autosave.
  ASSERT_TRUE(before) << "the new player was saved at boot";
  // Soon: after the first delay, or the rest of the minimum time between saves, and well before a
  // whole period. The write runs on a worker, so the frames go on until it is on disk.
  const double soon = InGameController::FirstAutosaveSeconds +
                      GameSave::PlayerSaveDataManager::MinimumSaveIntervalMs / 1000.0 + 1.0;
  double waited = 0;
  // Any change of the file's write time ends the wait. If none comes, the loop gives up after one
  // full autosave period. The limit adds a second of slack: a first delay of 5 s and an interval
  // of 10000 ms would allow 16 s.
  for (; waited < InGameController::AutosaveSeconds && SavedAt() == before; waited += 0.02) frame();
  EXPECT_LT(waited, soon) << "the first autosave came " << waited << " s after the main scene";
}

// Every line a session logs, from the boot to the quit save, says what it is.
TEST_F(GameBootTest, EveryLineTheSessionLogsSaysWhatItIs) {
  Platform::LogCapture log;
  Boot(20);
  Quit();
  // Two letters in a row are the least a message needs: "Saved 3" passes, while "42" or "x=1" does
  // not.
  const std::regex word("[A-Za-z]{2,}");
  for (const auto& entry : log.Entries())
    EXPECT_TRUE(std::regex_search(entry.message, word)) << "a bare line: \"" << entry.message << "\"";
  // Without this, a session that logged nothing would pass the loop above unchecked.
  EXPECT_FALSE(log.Entries().empty());
}

// "Watch video" on the ads page and on the idle-income page: the game's stand-in answers, the
// reward comes and the screen is no longer dimmed.
TEST_F(GameBootTest, WatchingAVideoOnTheAdsAndIdleIncomePagesLiftsTheDim) {
  using Scenes::MainScene::Controllers::GameViewController;
  using Scenes::MainScene::Views::GameView;
  // Fills the optional with a null client, so Boot passes null on to the game. An empty optional
  // would have left the environment's own client in place.
  backend_ = nullptr;
  Boot(15);
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto screen = scene->Container()->Resolve<GameViewController>();
  auto* view = screen->GetView();
  ASSERT_NE(view, nullptr);
  auto dim = game_->Container().Resolve<UI::DimViewController>();
  auto boosts = game_->Container().Resolve<Mintwell::AdBoostController>();
  const std::string stage = game_->Container().Resolve<GameSave::PlayerSaveDataManager>()->CurrentStageId();
  // No boost is running yet, so time remaining after the video can only come from the video.
  ASSERT_EQ(boosts->GetRemainingTime(stage).first, 0);

  screen->GoTo(GameView::IN_GAME_ADS_BOOST_PANEL, true);
  Frames(1);
  auto* ads = view->inGameAdsBoostPanel.Get();
  // The panel's event is raised directly, as its button would raise it. The video and its reward
  // then have one second of frames to finish.
  ads->adsButtonClicked.Invoke(*ads, {});
  Frames(1);
  EXPECT_EQ(dim->DimCount(), 0);
  EXPECT_GT(boosts->GetRemainingTime(stage).first, 0) << "the watched video boosts the income";

  auto* idle = view->idleIncomePanel.Get();
  // The idle-income page is not opened first; its event alone has to take the screen to the page
  // for collected income.
  idle->adsBoostButtonClicked.Invoke(*idle);
  Frames(1);
  EXPECT_EQ(dim->DimCount(), 0);
  EXPECT_EQ(screen->CurrentPage(), GameView::IDLE_INCOME_AD_COLLECTED_PANEL);
}

// A video still waiting when its scene ends, or when the game quits, ends with them: a late answer
// resumes nothing of the old scene, the dim comes off, and nothing fails on the way out.
TEST_F(GameBootTest, AVideoWaitingWhenItsSceneOrTheGameEndsEndsWithThem) {
  using Scenes::MainScene::Controllers::GameViewController;
  // Two videos are left waiting in turn: the first outlasts its scene, the second is still open
  // when the game quits.
  auto backend = std::make_shared<Platform::ScriptedBackendClient>();  // answers only when told
  backend_ = backend;
  Boot(15);
  // This client does nothing by itself, so its start and the sign-in are completed by hand before
  // a video can be asked for.
  backend->Start();
  backend->auth->Succeed();
  Platform::LogCapture log;
  auto scene = MainScene();
  ASSERT_NE(scene, nullptr);
  auto dim = game_->Container().Resolve<UI::DimViewController>();
  // The task is not awaited, because it cannot finish until the backend answers. The dim count of
  // 1 shows that the request is waiting.
  Platform::Forget(scene->Container()->Resolve<GameViewController>()->ShowBoostAdAsync());
  Frames(1);
  EXPECT_EQ(dim->DimCount(), 1);

  Platform::Forget(scene->Container()->Resolve<IFactorySceneView>()->LoadMainSceneAsync());
  for (int frame = 0; frame < 500 && MainScene().get() == scene.get(); ++frame) loop_->Frame(0.02);
  ASSERT_NE(MainScene().get(), scene.get());
  // The test lets go of the old scene before the answer is delivered, so that its own pointer does
  // not keep alive what the late answer should no longer find.
  scene.reset();
  backend->mediation->Deliver();  // the answer comes after the scene that asked has gone
  Frames(1);
  EXPECT_EQ(dim->DimCount(), 0);

  // Asked from the new scene, which also shows that the first, abandoned video does not block
  // another one.
  Platform::Forget(MainScene()->Container()->Resolve<GameViewController>()->ShowBoostAdAsync());
  Frames(1);
  EXPECT_EQ(dim->DimCount(), 1);
  // The dim controller belongs to the process, so the test drops its pointer before Quit and the
  // process can tear it down in its own order.
  dim.reset();
  Quit();
  // The streamed front() is evaluated only when the check fails, that is, when the list has an
  // entry; on an empty list the call would be undefined.
  EXPECT_TRUE(log.Messages(Platform::LogLevel::Exception).empty())
      << log.Messages(Platform::LogLevel::Exception).front();
  EXPECT_TRUE(log.Messages(Platform::LogLevel::Error).empty())
      << log.Messages(Platform::LogLevel::Error).front();
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
