#pragma once
// The game's model bound into one container the way the process-wide container holds it: the
// design data, the node factories, the simulations on one shared clock, the game clock on its
// encrypted "GameTime" store, the wallet, the boosts, the managers, the countdowns, the barriers,
// the idle cash and the analytics fan-out over recording outlets.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Platform/DI/Installer.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Mintwell::Testing {

// Runs a piece's own Initialize and Dispose as the container's steps, for the pieces that have
// them without implementing the container's step interfaces.
template <class T>
class LifecycleOf final : public Velmora::Platform::IInitializable, public Velmora::Platform::IDisposable {
 public:
  explicit LifecycleOf(std::shared_ptr<T> piece) : piece_(std::move(piece)) {}
  void Initialize() override {
    if constexpr (requires(T & t) { t.Initialize(); }) piece_->Initialize();
  }
  void Dispose() override {
    if constexpr (requires(T & t) { t.Dispose(); }) piece_->Dispose();
  }

 private:
  std::shared_ptr<T> piece_;
};

class WiringInstaller final : public Velmora::Platform::Installer {
 public:
  struct Settings {
    std::filesystem::path dataRoot;  // holds "GameData"
    std::string saveFolder;
    std::string saveKey;
    std::shared_ptr<Velmora::Platform::GameLoop> loop;  // the engine's, outliving the container
    std::shared_ptr<Velmora::Platform::ManualUtcClock> utc;
    std::shared_ptr<Velmora::Platform::RecordingBackendAnalytics> backend;
    std::shared_ptr<Velmora::Platform::RecordingSocialAppEvents> social;
    std::shared_ptr<Velmora::Platform::RecordingFirebaseAnalytics> firebase;
  };

  explicit WiringInstaller(Settings settings) : settings_(std::move(settings)) {}
  void InstallBindings(Velmora::Platform::DiContainer& container) override;

 private:
  Settings settings_;
};

}  // namespace Velmora::Mintwell::Testing
