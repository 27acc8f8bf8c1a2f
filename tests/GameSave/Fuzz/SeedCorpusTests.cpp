// Every seed of the fuzz corpus goes through the fuzz entry, so CI replays it with the
// sanitizers of the normal build. The seeds were written by the store itself
// (tools/WriteSaveSeedCorpus.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "GameSave/Store/EncryptedGameSave.h"
#include "SaveInputFuzz.h"

namespace Velmora::GameSave::Fuzz {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(VELMORA_TEST_DIR) / "corpus";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each seed gets past the layer it was made for and reads every one of its entries untyped.
TEST(SeedCorpus, EverySeedReachesItsEntries) {
  const std::set<std::string> player = {"CurrentMapId",      "CurrentStageId",   "StageUnlockRecord",
                                        "ManagerHireCounts", "LAST_ONLINE_TIME", "Rates",
                                        "LinkedToCloud"};
  const std::set<std::string> handMade = {"CurrentStageId", "Counts"};
  const std::map<std::string, std::set<std::string>> expected = {
      {"import-player", player},
      {"savefile-player", player},
      {"cipher-gzip-entries", handMade},
      {"entry-map", handMade},
  };
  std::set<std::string> seen;
  for (const auto& file : std::filesystem::directory_iterator(kCorpus)) {
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    seen.insert(name);
    const auto keys = expected.find(name);
    ASSERT_NE(keys, expected.end()) << "a seed without a row here";
    const std::vector<uint8_t> bytes = ReadFile(file.path());
    const FuzzOutcome outcome = RunSaveInput(bytes.data(), bytes.size());
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.keys, keys->second);
    EXPECT_EQ(outcome.readable, keys->second);
  }
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(SeedCorpus, StoreWrittenSeedsStillImport) {
  // A seed that stops importing means the format changed under the committed corpus.
  for (const char* name : {"import-player", "savefile-player"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> seed = ReadFile(kCorpus / name);
    ASSERT_FALSE(seed.empty());
    EncryptedGameSave store("Seed", SaveSettings{std::filesystem::temp_directory_path().string(), kPassword},
                            std::make_shared<DefaultSaveConverter>());
    store.ImportBytes(std::vector<uint8_t>(seed.begin() + 1, seed.end()));
    EXPECT_EQ(store.Read<std::string>("CurrentStageId"), "stage_1");
  }
}

}  // namespace
}  // namespace Velmora::GameSave::Fuzz
