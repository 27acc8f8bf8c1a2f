#pragma once
// The floor of a commit: the same bytes through the same file steps (a temporary file written and
// flushed, renamed over the save, the folder flushed), without the store's own work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSave/Store/SaveFileSystem.h"

namespace Velmora::Bench {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path;
};

// The bytes of the file at `savePath`, committed as a save would be, once per iteration.
inline void CommitFloor(benchmark::State& state, const std::string& savePath) {
  const auto files = Velmora::GameSave::LocalSaveFileSystem();
  const std::vector<uint8_t> bytes = files->ReadAll(savePath, size_t{64} << 20);
  TempFolder folder;
  const std::string staging = folder.path + "/floor.savegame.temp";
  const std::string target = folder.path + "/floor.savegame";
  for (auto _ : state) {
    files->WriteDurably(staging, bytes);
    files->Rename(staging, target);
    files->SyncDirectory(folder.path);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace Velmora::Bench
