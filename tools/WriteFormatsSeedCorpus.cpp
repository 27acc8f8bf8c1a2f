// Writes the seed corpus of the saved-records fuzz target into a folder:
//   WriteFormatsSeedCorpus <folder>      (the tracked corpus is tests/GameSave/FormatsFuzz/corpus)
// One seed per saved key, "writer-<key>": a byte naming the controller's reader (see
// FormatsInputFuzz.h) followed by what its writer gives for the fuzz target's live model.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "FormatsInputFuzz.h"

int main(int argc, char** argv) {
  using namespace Velmora::GameSave::Fuzz;
  if (argc != 2) {
    std::cerr << "usage: WriteFormatsSeedCorpus <folder>\n";
    return 1;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto seeds = WriterSeeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
      const std::filesystem::path path = folder / ("writer-" + FormatKeys()[i]);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(seeds[i].data()),
                static_cast<std::streamsize>(seeds[i].size()));
      if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 2;
  }
}
