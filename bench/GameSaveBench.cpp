// Commit and reload of the encrypted save: a typical player store of a few kilobytes, and a
// store holding 1 MB of entries. Targets: under 5 ms and under 15 ms per commit. A commit flushes
// the file and the folder to the device; the floor runs write the same bytes through the same file
// steps without the store's own work, and the unflushed runs show how much of the time is the
// disk's. The store derives the next commit's key on a thread of its own after each commit; the
// "spaced" runs leave it the time a game leaves between two save points (not counted).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/SaveTypeRegistry.h"
#include "SaveFloor.h"

namespace {

using namespace Velmora::GameSave;

// Stands in for a controller's MessagePack bytes.
struct Blob {
  std::vector<uint8_t> bytes;
};

void RegisterBenchTypes(SaveTypeRegistry& types) {
  types.Register<Blob>("Velmora.GameSave.Bench.Blob, GameSave");
}

class BlobConverter : public GameSaveConverter {
 public:
  BlobConverter() { SaveTypeRegistry::Instance().RegisterOnce(&RegisterBenchTypes); }
  bool CanSerialize(const SaveType& type) override { return &type == &TypeOf<Blob>(); }
  SerializedValue Serialize(const SaveValue& value) override {
    return {TypeOf<Blob>().Name(), value.As<Blob>().bytes};
  }
  SaveValue Deserialize(const std::string&, const std::vector<uint8_t>& bytes) override {
    return SaveValue::From(Blob{bytes});
  }
};

// Field names, small integers and a share of random bytes, roughly as compressible as saved records.
Blob MakeBlob(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Blob blob;
  static const std::string names[] = {"level",    "capacity", "nodeId", "stage_1", "ProductionWorkerNode",
                                      "abilities"};
  while (blob.bytes.size() < size) {
    const std::string& name = names[random() % 6];
    blob.bytes.push_back(static_cast<uint8_t>(0xA0 | name.size()));
    blob.bytes.insert(blob.bytes.end(), name.begin(), name.end());
    for (int i = 0; i < 4; ++i) blob.bytes.push_back(static_cast<uint8_t>(random()));
    blob.bytes.push_back(static_cast<uint8_t>(random() % 128));
  }
  blob.bytes.resize(size);
  return blob;
}

using Folder = Velmora::Bench::TempFolder;

// The same file steps without the flushes to the device, to tell the store's own work from the
// disk's flush latency (two flushes per commit, file and folder, of several ms each on slow disks).
class UnflushedFileSystem : public SaveFileSystem {
 public:
  bool Exists(const std::string& path) const override { return real_->Exists(path); }
  std::vector<uint8_t> ReadAll(const std::string& path, size_t maxBytes) const override {
    return real_->ReadAll(path, maxBytes);
  }
  void WriteDurably(const std::string& path, std::span<const uint8_t> bytes) override {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Rename(const std::string& from, const std::string& to) override { real_->Rename(from, to); }
  void Remove(const std::string& path) override { real_->Remove(path); }
  void SyncDirectory(const std::string&) override {}

 private:
  std::shared_ptr<SaveFileSystem> real_ = LocalSaveFileSystem();
};

std::unique_ptr<EncryptedGameSave> MakeStore(
    const Folder& folder, std::shared_ptr<SaveFileSystem> fileSystem = LocalSaveFileSystem()) {
  auto store =
      std::make_unique<EncryptedGameSave>("Player", SaveSettings{folder.path, "benchpassword000000000000"},
                                          std::make_shared<DefaultSaveConverter>(), std::move(fileSystem));
  store->converters().push_back(std::make_shared<BlobConverter>());
  return store;
}

void FillTypical(EncryptedGameSave& store) {
  store.Write("CurrentMapId", std::string("map_1"));
  store.Write("CurrentStageId", std::string("stage_3"));
  store.Write("StageUnlockRecord", std::vector<std::string>{"stage_1", "stage_2", "stage_3"});
  store.Write("TutorialCompletionRecord", std::vector<std::string>{"Tutorial1", "Tutorial2", "Tutorial3"});
  store.Write("ManagerHireCounts", std::map<std::string, std::map<std::string, int32_t>>{
                                       {"stage_1", {{"Production", 4}, {"Transport", 2}}}});
  const std::pair<const char*, size_t> controllers[] = {
      {"SimState", 2400},       {"Inventory", 900}, {"NodeBarriers", 200},
      {"CountdownTimers", 150}, {"Boost", 300},     {"Research", 600},
      {"ShopPackage", 500},     {"AdBoost", 120},   {"Stage", 180}};
  uint32_t seed = 1;
  for (const auto& [key, size] : controllers) store.Write(key, MakeBlob(size, seed++));
}

void FillMegabyte(EncryptedGameSave& store) {
  for (uint32_t i = 0; i < 100; ++i) store.Write("Entry" + std::to_string(i), MakeBlob(10'486, i));
}

template <void (*Fill)(EncryptedGameSave&), bool Flush = true, bool Spaced = false>
void BM_Commit(benchmark::State& state) {
  Folder folder;
  auto store = Flush ? MakeStore(folder) : MakeStore(folder, std::make_shared<UnflushedFileSystem>());
  store->Reload();
  Fill(*store);
  for (auto _ : state) {
    store->Commit();
    if (Spaced) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      state.ResumeTiming();
    }
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder.path + "/Player.savegame"));
}

template <void (*Fill)(EncryptedGameSave&)>
void BM_Floor(benchmark::State& state) {
  Folder folder;
  auto store = MakeStore(folder);
  store->Reload();
  Fill(*store);
  store->Commit();
  Velmora::Bench::CommitFloor(state, folder.path + "/Player.savegame");
}

template <void (*Fill)(EncryptedGameSave&)>
void BM_Reload(benchmark::State& state) {
  Folder folder;
  {
    auto writer = MakeStore(folder);
    writer->Reload();
    Fill(*writer);
    writer->Commit();
  }
  for (auto _ : state) {
    auto store = MakeStore(folder);
    benchmark::DoNotOptimize(store->ContainsKey("CurrentMapId"));  // the first use loads the file
  }
}

BENCHMARK(BM_Commit<FillTypical>)
    ->Name("Commit/typical")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Commit<FillTypical, true, true>)
    ->Name("Commit/typical/spaced")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Floor<FillTypical>)
    ->Name("Floor/typical")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Commit<FillTypical, false>)
    ->Name("Commit/typical/unflushed")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Reload<FillTypical>)
    ->Name("Reload/typical")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Commit<FillMegabyte>)
    ->Name("Commit/1MB")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Commit<FillMegabyte, true, true>)
    ->Name("Commit/1MB/spaced")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Floor<FillMegabyte>)
    ->Name("Floor/1MB")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Commit<FillMegabyte, false>)
    ->Name("Commit/1MB/unflushed")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Reload<FillMegabyte>)
    ->Name("Reload/1MB")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
