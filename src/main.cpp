/*
 * Runs the game from the command line: it parses the options, opens a window or falls back to
 * headless play, assembles the environment and boots the game process. Scene handlers subscribed
 * before the boot swap in a requested stage when the Init scene unloads and report when the main
 * scene opens. Frames then come from the window loop or the headless driver, both working on the
 * one shared game loop. Afterwards the wallet is printed, the loop's quit writes the save, and the
 * exit code tells whether that write succeeded.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "App/Localization/ILocalizationManager.h"
#include "App/Localization/Locale.h"
#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Installers/GameProcess.h"
#include "MainScene/Installers/GameScenes.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Application/SystemLanguage.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Backend/Firebase.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Cloud/InMemorySavedGamesClient.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Gui/GuiSystem.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Loop/QuitSignals.h"
#include "Platform/Notifications/DesktopNotifications.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Render/AtlasGlyphSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Sound/SdlAudioBackend.h"
#include "Platform/Text/GlyphAtlas.h"
#include "Platform/Text/TextShaper.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Web/LocalWebServer.h"
#include "Platform/Window/GameWindow.h"
#include "Platform/Window/Window.h"
#include "Platform/Window/WindowPlacement.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Tutorial/Installers/GameInstallHooks.h"

#ifndef VELMORA_DATA_DIR
// Both fallbacks are relative paths, so a build that defines neither macro finds its files from
// the working directory.
#define VELMORA_DATA_DIR "data"
#endif
#ifndef VELMORA_BUNDLE_ROOT
#define VELMORA_BUNDLE_ROOT "."
#endif

using namespace Velmora;
using Velmora::Platform::BigInteger;

namespace {

// Simulated seconds per headless frame, which makes 50 frames to the second.
constexpr double kHeadlessFrame = 0.02;

// The text of the window's UI shaped with the system's fonts for the player's language; without
// the fonts the UI keeps its stand-in measures.
struct WindowText {
  // Each member is built on the one before it. Members are destroyed in reverse order, so the
  // glyph source goes before the atlas and the atlas before the shaper; keep this order.
  std::shared_ptr<Platform::TextShaper> shaper;
  std::unique_ptr<Platform::GlyphAtlas> atlas;
  std::unique_ptr<Platform::AtlasGlyphSource> glyphs;
};

// A failure is logged and does not stop the game. The caller tests `glyphs`, which stays null if
// the shaper or the atlas could not be made, and the UI receives the shaper only after all three
// exist.
WindowText MakeWindowText(Grillhaus::GameProcess& game) {
  WindowText text;
  try {
    const auto locale = game.Container().Resolve<Localization::ILocalizationManager>()->GetLocale();
    text.shaper = std::make_shared<Platform::TextShaper>(Localization::Extensions::GetCode(locale));
    text.atlas = std::make_unique<Platform::GlyphAtlas>(*text.shaper);
    text.glyphs = std::make_unique<Platform::AtlasGlyphSource>(*text.atlas);
    game.Gui().SetGlyphs(text.shaper);
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "No text shaping");
  }
  return text;
}

// Gives an empty string when there is no active factory or the factory has no stage yet, so the
// closing report still works if the boot got nowhere.
std::string StageCurrency(Platform::DiContainer& container) {
  auto collection = container.Resolve<Mintwell::NodeFactoryCollection>();
  auto factory = collection->ActiveFactory();
  return factory && factory->Stage() ? factory->Stage()->Currency() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Grillhaus: an idle factory game"};
  // CLI11 writes straight into these variables, so their initial values are the defaults when an
  // option is absent.
  std::string dataDir = VELMORA_DATA_DIR;
  std::string stageId;
  int seconds = 120;
  app.add_option("--data", dataDir, "folder holding GameData");
  bool headless = false;
  app.add_option("--stage", stageId, "stage to play (default: the saved one)");
  // The option is kept because its count later tells a given --seconds from the default 120: a
  // window has no time limit unless one was asked for. Values outside 1 to 86400 are rejected
  // while parsing.
  auto* secondsOption =
      app.add_option("--seconds", seconds, "seconds to play (headless: simulated; default 120)")
          ->check(CLI::Range(1, 24 * 3600));
  app.add_flag("--headless", headless, "play without a window even when a display is there");
  // Returns from main on --help or a bad argument, before a window is opened or the save settings
  // are read.
  CLI11_PARSE(app, argc, argv);

  // The window, when there is a display for it; else the game plays headless.
  // The settings kept between runs hold where the window was.
  const auto save = GameSave::SaveSettings::FromConfiguration(Platform::AppConfiguration());
  // One store serves both the window placement and the game's own settings, so it is created ahead
  // of the window and shared with the environment below.
  auto storedSettings = std::make_shared<Platform::StoredSettings>(save.basePath);
  std::unique_ptr<Platform::Window> window;
  if (headless) {
    std::cout << "Playing headless, as asked.\n";
  } else {
    std::string why;
    Platform::WindowOptions options;
    options.fitDisplay = true;
    options.placement = Platform::WindowPlacement::Load(*storedSettings);
    window = Platform::Window::TryOpen(options, why);
    // Without a display SDL may fall back to its offscreen driver: a window nobody sees. Only an
    // explicit SDL_VIDEODRIVER=offscreen (scripted checks) keeps it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (window && window->VideoDriver() == "offscreen" &&
        (asked == nullptr || std::string(asked) != "offscreen")) {
      // From here on a null window is what selects headless play, so dropping it is all the
      // fallback needs.
      window.reset();
      why = "no display";
    }
    if (window)
      std::cout << "Playing in a window (video driver \"" << window->VideoDriver()
                << "\"). Close it to stop.\n";
    else
      std::cout << "Playing headless: " << why << ".\n";
  }
  try {
    // No analytics or remote service is reachable here: the back-end client (bound by the services'
    // hooks) talks to a stand-in of its native side, the other outlets keep what they are sent, the
    // remote configuration answers as offline, nothing is downloaded.
    auto loop = std::make_shared<Platform::GameLoop>();
    // SIGTERM and SIGINT end the game as closing its window does, with its quit save.
    Platform::QuitSignals quitSignals(*loop);
    auto clock = std::make_shared<Platform::SystemUtcClock>();
    Grillhaus::Installers::ProjectInstaller::Environment environment;
    // These values are matched by position, so the nulls have to stay in place for the saved games
    // client to land in its own slot. The generator is seeded from the random device, so runs
    // differ.
    environment.model = Mintwell::ModelInstaller::Settings{
        dataDir,
        save,
        loop,
        clock,
        std::make_shared<Platform::RandomGenerator>(std::random_device{}()),
        std::make_shared<Platform::RecordingBackendAnalytics>(),
        std::make_shared<Platform::RecordingSocialAppEvents>(false),  // started by the Init scene
        std::make_shared<Platform::FirebaseStandIn>(),
        nullptr,
        nullptr,
        nullptr,
        std::make_shared<Platform::InMemorySavedGamesClient>(clock)};
    environment.storedSettings = storedSettings;
    environment.assets = std::make_shared<Platform::AssetStore>(dataDir);
    // A local handle is kept because the window's frame pacing needs the same object after the
    // environment has been moved away.
    auto graphics = std::make_shared<Platform::GraphicsSettings>();
    environment.graphics = graphics;
    environment.systemLanguage = Platform::CurrentSystemLanguage();
    environment.web = std::make_shared<Platform::LocalWebServer>();
    environment.bundles = {VELMORA_BUNDLE_ROOT, "grillhaus-desktop"};
    auto remote = std::make_shared<Platform::ScriptedRemoteConfig>();
    remote->SetReachability(Platform::NetworkReachability::NotReachable);
    environment.remoteConfig = remote;
    environment.urlOpener = std::make_shared<Platform::SystemUrlOpener>();
    // Reminders reach the desktop's notification area when there is a session bus.
    environment.notifications = Platform::MakeLocalNotificationService();
    environment.hooks = std::make_shared<Platform::InstallHooks>();
    // The hooks must be filled in before the game process takes the environment.
    Tutorial::AddGameInstallHooks(*environment.hooks);

    // The environment is moved from here and must not be read again; the loop, the stored settings
    // and the graphics settings are still reached through their own pointers.
    Grillhaus::GameProcess game(std::move(environment));
    auto& container = game.Container();
    const auto data = container.Resolve<Mintwell::DataManager>();
    std::cout << "Loaded " << data->MapData()->Count() << " maps and " << data->StageData()->Count()
              << " stages from " << dataDir << ".\n";
    auto saves = container.Resolve<GameSave::PlayerSaveDataManager>();

    // The boot loads the save in the Init scene; a stage asked for replaces the saved one before
    // the main scene opens.
    bool reachedMain = false;
    // Both subscriptions must be in place before Boot, which sets off the scene changes they wait
    // for. The handlers capture locals by reference, so they are disposed before those locals go.
    auto unloaded = game.Loader().SceneUnloaded.Subscribe([&](Platform::Scene& scene) {
      if (scene.Name() != "Init" || stageId.empty()) return;
      bool found = false;
      for (const auto& map : data->MapData()->Values())
        if (map->ContainsKey(stageId)) {
          saves->SetCurrentStage(map->Name(), stageId);
          saves->AddStageUnlockRecord(stageId);
          found = true;
        }
      // With no match nothing has been changed, so the saved stage stands.
      if (!found) std::cerr << "No stage named \"" << stageId << "\"; playing the saved one.\n";
    });
    auto loaded = game.Loader().SceneLoaded.Subscribe([&](Platform::Scene& scene, Platform::LoadSceneMode) {
      std::cout << "Scene: " << scene.Path() << "\n";
      // Only the first arrival in the main scene is announced; later loads of it print their path
      // and stop here.
      if (scene.Path() != Grillhaus::GameScenes::Main || reachedMain) return;
      reachedMain = true;
      // More than one unlocked stage counts as a game being continued.
      std::cout << (saves->PlayerSaveData()->StageUnlockRecord.size() > 1 ? "Continuing" : "Playing")
                << " on " << saves->CurrentStageId() << ".\n";
    });
    game.Boot();

    // Taken after Boot returns, so the time spent in that call is not counted as play.
    const double start = loop->RealtimeSinceStartup();
    double played = seconds;
    if (window) {
      // Declared ahead of `frames`, which is given a raw pointer to the glyph source: locals are
      // destroyed in reverse, so the frames go first.
      WindowText text = MakeWindowText(game);
      std::shared_ptr<Platform::SdlAudioBackend> sound;
      try {
        // If the sound device cannot be opened, the error is logged and the game plays on without
        // this backend.
        sound = std::make_shared<Platform::SdlAudioBackend>();
        game.World().Service<Platform::AudioSystem>().SetBackend(sound);
      } catch (const std::exception& error) {
        Platform::Log::Exception(error, "No sound");
      }
      Platform::GameWindow frames(*window, game.World(), *loop);
      // The quality level's frame rate caps the window's.
      frames.FollowGraphics(graphics);
      if (text.glyphs) frames.Scenes().UiBuilder().SetGlyphSource(text.glyphs.get());
      // The limit is tested after a whole frame, so with --seconds 30 the loop ends on the first
      // frame that finishes at or past 30 seconds. Otherwise it runs until Step returns false.
      while (frames.Step())
        if (secondsOption->count() != 0 && loop->RealtimeSinceStartup() - start >= seconds) break;
      played = loop->RealtimeSinceStartup() - start;
      // The placement is read from the window, so this has to come before the window is reset.
      Platform::WindowPlacement::Save(*storedSettings, window->Placement());
    } else {
      // The default 120 seconds gives 120 / 0.02 = 6000 frames; the largest value allowed, 86400,
      // gives 4,320,000, which still fits an int.
      Platform::HeadlessDriver(*loop).RunFrames(static_cast<int>(seconds / kHeadlessFrame), kHeadlessFrame);
      played = loop->RealtimeSinceStartup() - start;  // less when asked to stop
    }
    if (const int signal = Platform::QuitSignals::Received())
      std::cout << "Asked to stop (" << (signal == SIGTERM ? "SIGTERM" : "SIGINT") << ").\n";
    const std::string currency = StageCurrency(container);
    BigInteger wallet;
    container.Resolve<Mintwell::InventoryManager>()->Wallet()->TryGetValue(currency, wallet);
    std::cout << "After " << static_cast<long long>(played) << " s "
              << (reachedMain ? "in the main scene" : "the boot had not reached the main scene") << ": "
              << Mintwell::NumberUtil::ToFriendlyString(wallet) << " " << currency << " in the wallet.\n";
    // Disposed before Quit so that scene changes made while quitting cannot run the handlers.
    unloaded.Dispose();
    loaded.Dispose();
    // Quitting writes the save once, synchronously; a failure is in the log.
    loop->Quit();
    // `frames`, which was built on this window, ended with the block above, so the window can
    // close here while the game object still exists.
    window.reset();
    // Meaningful only after Quit, which does the writing. A failed write makes the process return
    // 1, so a calling script can notice it.
    if (!saves->LastWriteSucceeded()) {
      std::cerr << "Quit: the save could not be written (the log says why); the last saved game is kept.\n";
      return 1;
    }
    std::cout << "Quit: the game was saved and continues on " << saves->CurrentStageId() << " next time.\n";
    return 0;
  } catch (const std::exception& error) {
    Platform::Log::Exception(error, "Start-up failed");
    return 1;
  }
}
