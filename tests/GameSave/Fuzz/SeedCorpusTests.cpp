// Every seed of the fuzz corpus goes through the fuzz entry, so CI replays it with the
// sanitizers of the normal build. The seeds were written by the store itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "GameSave/Crypto/Gzip.h"
#include "GameSave/Store/EncryptedGameSave.h"
#include "SaveInputFuzz.h"

namespace Velmora::GameSave::Fuzz {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(VELMORA_TEST_DIR) / "corpus";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SeedCorpus, EverySeedRunsThroughTheFuzzEntry) {
  int seeds = 0;
  for (const auto& file : std::filesystem::directory_iterator(kCorpus)) {
    SCOPED_TRACE(file.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFile(file.path());
    EXPECT_EQ(FuzzSaveInput(bytes.data(), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GE(seeds, 4);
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

// Rewrites the corpus: --gtest_also_run_disabled_tests --gtest_filter=SeedCorpus.DISABLED_Write
TEST(SeedCorpus, DISABLED_Write) {
  EncryptedGameSave store("Seed", SaveSettings{std::filesystem::temp_directory_path().string(), kPassword},
                          std::make_shared<DefaultSaveConverter>());
  store.Write("CurrentMapId", std::string("map_1"));
  store.Write("CurrentStageId", std::string("stage_1"));
  store.Write("StageUnlockRecord", std::vector<std::string>{"stage_1", "stage_2"});
  store.Write("ManagerHireCounts",
              std::map<std::string, std::map<std::string, int32_t>>{{"stage_1", {{"Production", 2}}}});
  store.Write("LAST_ONLINE_TIME", int64_t{1'767'000'000'000});
  store.Write("Rates", std::unordered_map<int64_t, double>{{3, 0.25}});
  store.Write("LinkedToCloud", false);
  const std::vector<uint8_t> exported = store.ExportBytes();

  GameSaveProto::SaveContainer entries;
  (*entries.mutable_entries())["CurrentStageId"].set_typeinfo(TypeOf<std::string>().Name());
  (*entries.mutable_entries())["CurrentStageId"].set_data("\"stage_1\"");
  (*entries.mutable_entries())["Counts"].set_typeinfo(TypeOf<std::vector<std::string>>().Name());
  (*entries.mutable_entries())["Counts"].set_data("[\"a\",\"b\"]");
  const std::string plain = entries.SerializeAsString();
  const std::vector<uint8_t> plainBytes(plain.begin(), plain.end());

  auto write = [](const char* name, Entry entry, const std::vector<uint8_t>& bytes) {
    std::ofstream out(kCorpus / name, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(entry));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  std::filesystem::create_directories(kCorpus);
  write("import-player", Entry::ImportBytes, exported);
  write("savefile-player", Entry::SaveFile, exported);
  write("cipher-gzip-entries", Entry::CipherPayload, Compression::GzipCompress(plainBytes));
  write("entry-map", Entry::EntryMap, plainBytes);
}

}  // namespace
}  // namespace Velmora::GameSave::Fuzz
