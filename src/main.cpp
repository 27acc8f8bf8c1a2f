#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <random>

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
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"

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

// Plays a stage headless: taps every resting machine and buys the first floor's next level
// whenever the takings cover it. Prints what the sink paid.
int PlayStage(NodeFactory& stage, int seconds) {
  auto sink = std::dynamic_pointer_cast<SinkNode>(stage.RootNode());
  if (!sink) {
    std::cerr << "The stage has no sink at its root.\n";
    return 1;
  }
  BigInteger wallet;
  BigInteger earned;
  auto connection = sink->Connect();
  auto subscription = sink->Subscribe([&](const VLResource& delivered) {
    wallet += delivered.Value();
    earned += delivered.Value();
  });
  const auto floor = stage["WorkerComposite_01"];
  const auto carts = stage["WarehouseComposite"];
  const auto lift = stage["Elevator"];
  UnlockWorkers(*floor);
  UnlockWorkers(*carts);
  std::cout << "The first floor starts at level " << floor->Level() << ".\n";
  constexpr int kFrameMs = 20;
  for (int frame = 0; frame < seconds * 1000 / kFrameMs; ++frame) {
    for (const auto& machine : {floor, carts, lift})
      if (!machine->Active()) machine->SetActive(true);
    sink->Visit(kFrameMs);
    const auto price = stage.GetNodeUpgradeCost("WorkerComposite_01", 1).second;
    if (wallet >= price) {
      wallet -= price;
      stage.Upgrade("WorkerComposite_01", 1);
      UnlockWorkers(*floor);
    }
  }
  std::cout << "After " << seconds << " s of play the first floor is at level " << floor->Level()
            << "; the sink paid " << NumberUtil::ToFriendlyString(earned) << " in all, "
            << NumberUtil::ToFriendlyString(wallet) << " left in the wallet.\n";
  subscription.Dispose();
  connection.Dispose();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Grillhaus: an idle factory game"};
  std::string dataDir = VELMORA_DATA_DIR;
  std::string stageId = "stage1";
  int seconds = 120;
  app.add_option("--data", dataDir, "folder holding GameData");
  auto* stageOption = app.add_option("--stage", stageId, "stage to play headless (default: the saved one)");
  app.add_option("--seconds", seconds, "simulated seconds to play")->check(CLI::Range(1, 24 * 3600));
  CLI11_PARSE(app, argc, argv);

  std::cout
      << "Grillhaus cannot open its window yet: the factory scene and the screens are not built.\n"
         "What runs so far is the game's model. It loads the design data, builds every stage's factory\n"
         "and plays one stage headless, tapping its machines and buying levels of its first floor.\n\n";
  try {
    // The whole model, as the game will hold it; nothing drives the loop yet, so the game clock
    // stands still while the stage is played by hand below. No analytics service is reachable
    // here: the outlets only keep what they are sent.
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
    const int result = PlayStage(dynamic_cast<NodeFactory&>(*factory), seconds);
    for (const auto& map : data->MapData()->Values()) {
      if (map->ContainsKey(stageId)) saves->SetCurrentStage(map->Name(), stageId);
    }
    saves->AddStageUnlockRecord(stageId);
    // Quitting writes the save once, synchronously; a failure is in the log.
    loop->Quit();
    std::cout << "Quit: the game was saved and continues on " << saves->CurrentStageId() << " next time.\n";
    return result;
  } catch (const std::exception& error) {
    Velmora::Platform::Log::Exception(error, "Start-up failed");
    return 1;
  }
}
