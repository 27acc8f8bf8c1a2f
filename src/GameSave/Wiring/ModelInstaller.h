#pragma once
// The game's whole model bound into the process-wide container: the design data, the node
// factories, the simulations on one shared clock, the game clock on its encrypted "GameTime"
// store, the wallet, the boosts, the managers, the countdowns, the barriers, the idle cash, the
// analytics fan-out over the given outlets, the rewarded videos, instant cash, the shop,
// prestige, research and outfits, and the player's save: the saved formats of every controller
// and the save manager over them. The executable and the wiring tests install it; the application
// frame adds its own bindings beside it.
#include <filesystem>
#include <memory>

#include "GameSave/Store/SaveSettings.h"
#include "Platform/DI/Installer.h"

namespace Velmora::Platform {
class GameLoop;
class IUtcClock;
class RandomGenerator;
class IBackendAnalytics;
class ISocialAppEvents;
class IFirebaseAnalytics;
class IBackendClient;
class IDimViewController;
class ISavedGamesClient;
}  // namespace Velmora::Platform

namespace Velmora::GameSave {
class SaveFileSystem;
}

namespace Velmora::Mintwell {

class IAudioMute;

class ModelInstaller final : public Velmora::Platform::Installer {
 public:
  // Hooks run after the cloud save manager and before the player's save (the Firebase wrapper).
  static constexpr const char* FirebaseHookPoint = "Model.Firebase";

  struct Settings {
    std::filesystem::path dataRoot;  // holds "GameData"
    GameSave::SaveSettings save;
    std::shared_ptr<Velmora::Platform::GameLoop> loop;           // the engine's, outliving the container
    std::shared_ptr<Velmora::Platform::IUtcClock> utc;           // what the game clock and the managers read
    std::shared_ptr<Velmora::Platform::RandomGenerator> random;  // the gacha's draws, the hire ids
    std::shared_ptr<Velmora::Platform::IBackendAnalytics> backend;
    std::shared_ptr<Velmora::Platform::ISocialAppEvents> social;
    std::shared_ptr<Velmora::Platform::IFirebaseAnalytics> firebase;
    // The rewarded videos' service (started by its owner once the container has started), dim
    // layer and sound; each missing one is a stand-in that answers every video with success,
    // shows nothing and mutes nothing.
    std::shared_ptr<Velmora::Platform::IBackendClient> backendClient = nullptr;
    std::shared_ptr<Velmora::Platform::IDimViewController> dimLayer = nullptr;
    std::shared_ptr<IAudioMute> audio = nullptr;
    // The cloud saved-games service the save is mirrored to; none: the save stays on this machine.
    std::shared_ptr<Velmora::Platform::ISavedGamesClient> savedGames = nullptr;
    // The file system the saves are kept on; none: the machine's own.
    std::shared_ptr<GameSave::SaveFileSystem> saveFiles = nullptr;
    // Whether the model binds the rewarded videos' adapter and the analytics fan-out itself
    // (GameSave/Wiring/BackendBindings.h); the process-wide installer binds them in its own order.
    bool bindBackendAdapters = true;
  };

  // Every setting above the video ones is needed: a missing one throws ArgumentException naming it.
  explicit ModelInstaller(Settings settings);
  void InstallBindings(Velmora::Platform::DiContainer& container) override;

 private:
  Settings settings_;
};

}  // namespace Velmora::Mintwell
