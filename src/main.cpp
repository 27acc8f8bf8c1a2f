#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

#include "Economy/Data/DataManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Cloud/InMemorySavedGamesClient.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "Platform/Window/Window.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "StageWindow.h"

#ifndef VELMORA_DATA_DIR
#define VELMORA_DATA_DIR "data"
#endif

using namespace Velmora::Mintwell;
using Velmora::Platform::BigInteger;

namespace {

// The factory scene's rule after a level-up: the first worker-count children may work.
void UnlockWorkers(const BaseNode& node) {
  const auto& line = dynamic_cast<const CompositeNode&>(node);
  const auto count = line.WorkerCount();
  for (size_t i = 0; i < line.Children().size(); ++i) {
    const bool locked = BigInteger(static_cast<long long>(i)) >= count;
    if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line.Children()[i])) worker->SetLocked(locked);
  }
}

// Plays a stage: taps every resting machine and buys the first floor's next level whenever the
// takings cover it, frame by frame; reports what the sink paid.
class StagePlayer {
 public:
  explicit StagePlayer(NodeFactory& stage)
      : stage_(stage),
        sink_(std::dynamic_pointer_cast<SinkNode>(stage.RootNode())),
        floor_(stage["WorkerComposite_01"]),
        carts_(stage["WarehouseComposite"]),
        lift_(stage["Elevator"]) {
    if (!sink_) throw std::runtime_error("The stage has no sink at its root.");
    connection_ = sink_->Connect();
    subscription_ = sink_->Subscribe([this](const VLResource& delivered) {
      wallet_ += delivered.Value();
      earned_ += delivered.Value();
    });
    UnlockWorkers(*floor_);
    UnlockWorkers(*carts_);
    std::cout << "The first floor starts at level " << floor_->Level() << ".\n";
  }
  ~StagePlayer() {
    subscription_.Dispose();
    connection_.Dispose();
  }

  void Step(int ms) {
    for (const auto& machine : {floor_, carts_, lift_})
      if (!machine->Active()) machine->SetActive(true);
    sink_->Visit(ms);
    const auto price = stage_.GetNodeUpgradeCost("WorkerComposite_01", 1).second;
    if (wallet_ >= price) {
      wallet_ -= price;
      stage_.Upgrade("WorkerComposite_01", 1);
      UnlockWorkers(*floor_);
    }
  }

  void Report(double seconds) const {
    std::cout << "After " << static_cast<long long>(seconds) << " s of play the first floor is at level "
              << floor_->Level() << "; the sink paid " << NumberUtil::ToFriendlyString(earned_) << " in all, "
              << NumberUtil::ToFriendlyString(wallet_) << " left in the wallet.\n";
  }

 private:
  NodeFactory& stage_;
  std::shared_ptr<SinkNode> sink_;
  std::shared_ptr<BaseNode> floor_, carts_, lift_;
  BigInteger wallet_;
  BigInteger earned_;
  Velmora::Platform::Disposable connection_;
  Velmora::Platform::Disposable subscription_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Grillhaus: an idle factory game"};
  std::string dataDir = VELMORA_DATA_DIR;
  std::string stageId = "stage1";
  int seconds = 120;
  app.add_option("--data", dataDir, "folder holding GameData");
  bool headless = false;
  auto* stageOption = app.add_option("--stage", stageId, "stage to play (default: the saved one)");
  auto* secondsOption =
      app.add_option("--seconds", seconds, "seconds to play (headless: simulated; default 120)")
          ->check(CLI::Range(1, 24 * 3600));
  app.add_flag("--headless", headless, "play without a window even when a display is there");
  CLI11_PARSE(app, argc, argv);

  // The window, when there is a display for it; else the game plays headless.
  std::unique_ptr<Velmora::Platform::Window> window;
  if (headless) {
    std::cout << "Playing headless, as asked.\n";
  } else {
    std::string why;
    Velmora::Platform::WindowOptions options;
    window = Velmora::Platform::Window::TryOpen(options, why);
    // Without a display SDL may fall back to its offscreen driver: a window nobody sees. Only an
    // explicit SDL_VIDEODRIVER=offscreen (scripted checks) keeps it.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (window && window->VideoDriver() == "offscreen" &&
        (asked == nullptr || std::string(asked) != "offscreen")) {
      window.reset();
      why = "no display";
    }
    if (window)
      std::cout << "Playing in a window (video driver \"" << window->VideoDriver()
                << "\"). Close it to stop.\n";
    else
      std::cout << "Playing headless: " << why << ".\n";
  }
  std::cout << "The factory scene and the screens are not built yet: the game loads the design data, builds\n"
               "every stage's factory and plays one stage, tapping its machines and buying levels of its\n"
               "first floor"
            << (window ? "; the window shows its floors as boxes.\n\n" : ".\n\n");
  try {
    // The whole model, as the game will hold it. In a window the loop runs on the real clock;
    // headless nothing drives it, so the game clock stands still while the stage is played by
    // hand below. No analytics service is reachable here: the outlets only keep what they are sent.
    auto loop = std::make_shared<Velmora::Platform::GameLoop>();
    auto clock = std::make_shared<Velmora::Platform::SystemUtcClock>();
    Velmora::Platform::DiContainer container;
    container.Install<ModelInstaller>(ModelInstaller::Settings{
        dataDir, Velmora::GameSave::SaveSettings::FromConfiguration(Velmora::Platform::AppConfiguration()),
        loop, clock, std::make_shared<Velmora::Platform::RandomGenerator>(std::random_device{}()),
        std::make_shared<Velmora::Platform::RecordingBackendAnalytics>(),
        std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
        std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>(), nullptr, nullptr, nullptr,
        std::make_shared<Velmora::Platform::InMemorySavedGamesClient>(clock)});
    container.Start();
    const auto data = container.Resolve<DataManager>();
    const auto collection = container.Resolve<NodeFactoryCollection>();
    std::cout << "Loaded " << data->MapData()->Count() << " maps and " << data->StageData()->Count()
              << " stages from " << dataDir << ".\n";
    // The player's save, in the folder "GameSaveBasePath" names: every controller's state and
    // the player's records, restored before the stage is played.
    auto saves = container.Resolve<Velmora::GameSave::PlayerSaveDataManager>();
    const bool restored = saves->LoadPlayerSave();
    std::cout << (restored ? "Continuing the saved game" : "A new player") << " on "
              << saves->CurrentStageId() << " (" << saves->PlayerSaveData()->StageUnlockRecord.size()
              << " stages unlocked).\n";
    if (stageOption->count() == 0) stageId = saves->CurrentStageId();
    std::shared_ptr<INodeFactory> factory;
    if (!collection->TryGetValue(stageId, factory)) {
      std::cerr << "No stage named \"" << stageId << "\".\n";
      return 1;
    }
    // Recorded before playing: closing the window quits the loop, which saves.
    for (const auto& map : data->MapData()->Values()) {
      if (map->ContainsKey(stageId)) saves->SetCurrentStage(map->Name(), stageId);
    }
    saves->AddStageUnlockRecord(stageId);
    auto& stage = dynamic_cast<NodeFactory&>(*factory);
    StagePlayer player(stage);
    double played = seconds;
    if (window) {
      played = Velmora::Grillhaus::RunStageWindow(
          *window, *loop, stage, [&](int ms) { player.Step(ms); },
          secondsOption->count() != 0 ? std::optional<int>(seconds) : std::nullopt);
      window.reset();
    } else {
      constexpr int kFrameMs = 20;
      for (int frame = 0; frame < seconds * 1000 / kFrameMs; ++frame) player.Step(kFrameMs);
    }
    player.Report(played);
    // Quitting writes the save once, synchronously; a failure is in the log.
    loop->Quit();
    if (!saves->LastWriteSucceeded()) {
      std::cerr << "Quit: the save could not be written (the log says why); the last saved game is kept.\n";
      return 1;
    }
    std::cout << "Quit: the game was saved and continues on " << saves->CurrentStageId() << " next time.\n";
    return 0;
  } catch (const std::exception& error) {
    Velmora::Platform::Log::Exception(error, "Start-up failed");
    return 1;
  }
}
