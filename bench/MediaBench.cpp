// Bundles, clips and effects on their hot paths: a repeated load of a loaded bundle (a look-up
// and a count), opening a bundle from memory (checksum and parse), and an effect played and
// taken back into its pool.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "App/Bundles/AssetBundleManager.h"
#include "App/Effects/VisualEffectManager.h"
#include "Platform/Bundles/AssetBundle.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using namespace Velmora::Grillhaus;
namespace fs = std::filesystem;

namespace {

// Times bundle loading and effect playing on small bundles made up in memory. Two of the
// benchmarks write their bundle into a temporary folder and load it through a manager rooted
// there; the third parses the bytes directly. In the first two, the load from disk happens before
// the loop, so the timings cover the warm path only.
std::vector<std::uint8_t> Bundle(const std::string& name, const std::string& kind, const std::string& asset,
                                 std::vector<std::uint8_t> bytes) {
  return BundleFile::Write(BundleContents{name, {BundleEntry{asset, kind, std::move(bytes)}}});
}

// The process id keeps parallel runs apart. Within one process the path is the same each time, so
// only one Folder may be alive at once: the first to be destroyed deletes the tree for both.
struct Folder {
  fs::path root = fs::temp_directory_path() / ("media-bench-" + std::to_string(getpid()));
  // The effects subfolder is made here because opening an output stream does not create missing
  // directories, and Put is called with "effects/flash".
  Folder() { fs::create_directories(root / "AssetBundles" / "effects"); }
  ~Folder() { fs::remove_all(root); }
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(root / "AssetBundles" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

std::shared_ptr<AssetBundleManager> Manager(const Folder& folder) {
  return std::make_shared<AssetBundleManager>(std::make_shared<LocalWebServer>(),
                                              std::make_shared<StoredSettings>(),
                                              AssetBundleManager::Settings{folder.root, "bench"});
}

void BM_LoadLoadedBundle(benchmark::State& state) {
  Folder folder;
  folder.Put("icons", Bundle("icons", "TextAsset", "a.txt", std::vector<std::uint8_t>(1024, 'x')));
  auto manager = Manager(folder);
  manager->LoadAssetBundle("icons");
  // The name differs in case from the one loaded above, so this is a repeated load only as long as
  // the manager ignores case.
  for (auto _ : state) benchmark::DoNotOptimize(manager->LoadAssetBundle("Icons"));
}
BENCHMARK(BM_LoadLoadedBundle);

void BM_OpenBundleFromMemory(benchmark::State& state) {
  const auto bytes = Bundle("music", "TextAsset", "a.txt",
                            std::vector<std::uint8_t>(static_cast<size_t>(state.range(0)), 'x'));
  for (auto _ : state) benchmark::DoNotOptimize(AssetBundle::LoadFromMemory(bytes, "music"));
  // Counts the whole written bundle, not just the payload of 65,536 or 1,048,576 bytes, so the
  // reported rate includes the wrapping.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenBundleFromMemory)->Arg(64 << 10)->Arg(1 << 20);

void BM_PlayEffectAndTakeItBack(benchmark::State& state) {
  Folder folder;
  const std::string json = R"({"kind": "group"})";
  folder.Put("effects/flash",
             Bundle("effects/flash", "VisualEffectTemplate", "flash.prefab", {json.begin(), json.end()}));
  GameLoop loop;
  SceneWorld world;
  auto scene = world.CreateScene("Main");
  Subject<Unit> frames;
  // Nothing is ever pushed into frames, so the loop plays effects without a frame passing between
  // them.
  VisualEffectManager effects(Manager(folder), {}, scene->CreateObject("parent"), frames.AsObservable());
  effects.Load({"effects/flash"});
  for (auto _ : state)
    benchmark::DoNotOptimize(effects.Play("effects/flash", glm::vec3(0), glm::quat(1, 0, 0, 0)));
}
BENCHMARK(BM_PlayEffectAndTakeItBack);

}  // namespace
