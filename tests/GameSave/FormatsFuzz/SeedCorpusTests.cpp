// Every seed of the readers' fuzz corpus goes through the fuzz entry, so CI replays it with the
// sanitizers of the normal build. The seeds were written by the controllers' writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FormatsInputFuzz.h"

namespace Velmora::GameSave::Fuzz {
namespace {

const std::filesystem::path kCorpus = std::filesystem::path(VELMORA_TEST_DIR) / "corpus";

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// First, before any seed has been read into the live model.
TEST(FormatsSeedCorpus, TheWritersStillWriteTheCommittedSeeds) {
  // A seed that differs means the saved format changed under the committed corpus.
  const auto seeds = WriterSeeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    SCOPED_TRACE(FormatKeys()[i]);
    EXPECT_EQ(ReadFile(kCorpus / ("writer-" + FormatKeys()[i])), seeds[i]);
  }
}

TEST(FormatsSeedCorpus, EverySeedRunsThroughTheFuzzEntry) {
  int seeds = 0;
  for (const auto& file : std::filesystem::directory_iterator(kCorpus)) {
    SCOPED_TRACE(file.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFile(file.path());
    EXPECT_EQ(FuzzFormatsInput(bytes.data(), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GE(seeds, static_cast<int>(FormatKeys().size()));
}

}  // namespace
}  // namespace Velmora::GameSave::Fuzz
