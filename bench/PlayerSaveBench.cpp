// A save point of the game, split as the save manager runs it: the main thread captures every
// record of a player with all seven stages unlocked and played (the controllers' MessagePack); the
// worker compresses the records into the store and commits (serialise, gzip, encrypt, write,
// flush, rename, flush the folder). The commit is measured beside its floor: the same bytes
// through the same file steps. Targets: the capture under 0.5 ms; the commit under 3 ms and within
// 1.5 times its floor. (The 1 MB store's commit is in GameSaveBench.)
//
// The store derives the next commit's key on a thread of its own after each commit. Between two
// save points of the game there are seconds: the "spaced" runs leave it that time (not counted),
// the back-to-back runs do not, and so show a commit that waits for its key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"
#include "PlayedStage.h"
#include "SaveFloor.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace {

namespace M = Velmora::Mintwell;
using namespace Velmora::GameSave;

// A player with every stage unlocked and played, saved once.
class PlayedGame {
 public:
  PlayedGame() {
    Velmora::Platform::Log::AddSink([](const Velmora::Platform::LogEntry&) {});
    M::GlobalAttributesContainer::ResetInstance();
    container_.Install<M::ModelInstaller>(M::ModelInstaller::Settings{
        VELMORA_DATA_DIR,
        {folder_.path, "save-bench"},
        loop_,
        std::make_shared<Velmora::Platform::ManualUtcClock>(Velmora::Platform::DateTime(2026, 3, 14)),
        std::make_shared<Velmora::Platform::RandomGenerator>(3),
        std::make_shared<Velmora::Platform::RecordingBackendAnalytics>(),
        std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
        std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()});
    container_.Start();
    saves_ = container_.Resolve<PlayerSaveDataManager>();
    saves_->LoadPlayerSave();
    for (const std::string& stage : container_.Resolve<M::NodeFactoryCollection>()->Keys()) {
      saves_->AddStageUnlockRecord(stage);
      Velmora::Bench::PlayStageFully(container_, stage);
    }
    // The record with the live controllers, as a write sets it.
    saves_->WritePlayerSave();
    record_ = *saves_->PlayerSaveData();
  }
  ~PlayedGame() { M::GlobalAttributesContainer::ResetInstance(); }

  // The main thread's share of a save point: every key captured from the live controllers.
  StagedWrites Capture() { return record_.Capture(*saves_->GameSave()); }
  // The worker's share before the commit: the captured records compressed into the store.
  void Put(StagedWrites writes) { std::move(writes).ApplyTo(*saves_->GameSave()); }
  void Commit() { saves_->GameSave()->Commit(); }
  std::string SavePath() { return *dynamic_cast<EncryptedGameSave&>(*saves_->GameSave()).FullSavePath(); }

 private:
  Velmora::Bench::TempFolder folder_;
  std::shared_ptr<Velmora::Platform::GameLoop> loop_ = std::make_shared<Velmora::Platform::GameLoop>();
  Velmora::Platform::DiContainer container_;
  std::shared_ptr<PlayerSaveDataManager> saves_;
  PlayerData record_;
};

PlayedGame& Game() {
  static PlayedGame game;
  return game;
}

void BM_CaptureWholeSave(benchmark::State& state) {
  PlayedGame& game = Game();
  for (auto _ : state) {
    StagedWrites writes = game.Capture();
    // As the worker does: the records go into the store, their buffers back for the next capture.
    state.PauseTiming();
    game.Put(std::move(writes));
    state.ResumeTiming();
  }
}

void BM_PutWholeSave(benchmark::State& state) {
  PlayedGame& game = Game();
  for (auto _ : state) {
    state.PauseTiming();
    StagedWrites writes = game.Capture();
    state.ResumeTiming();
    game.Put(std::move(writes));
  }
}

void BM_CommitWholeSave(benchmark::State& state) {
  PlayedGame& game = Game();
  const bool spaced = state.range(0) != 0;
  for (auto _ : state) {
    game.Commit();
    if (spaced) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      state.ResumeTiming();
    }
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(game.SavePath()));
}

void BM_FloorWholeSave(benchmark::State& state) { Velmora::Bench::CommitFloor(state, Game().SavePath()); }

void Medians(benchmark::internal::Benchmark* bench) { bench->Repetitions(5)->ReportAggregatesOnly(true); }

BENCHMARK(BM_CaptureWholeSave)->Unit(benchmark::kMicrosecond)->Apply(Medians);
BENCHMARK(BM_PutWholeSave)->Unit(benchmark::kMicrosecond)->Apply(Medians);
BENCHMARK(BM_CommitWholeSave)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("spaced")
    ->Unit(benchmark::kMillisecond)
    ->Apply(Medians);
BENCHMARK(BM_FloorWholeSave)->Unit(benchmark::kMillisecond)->Apply(Medians);

}  // namespace
