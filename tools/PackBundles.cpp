// Packs the game's bundles from data/: every clip under data/Audio into a bundle of its own
// ("Audio/music/factory_theme.wav" -> bundle "audio/music/factory_theme" holding the asset
// "factory_theme.wav"), and every effect under data/Effects likewise ("effects/coin_burst"
// holding "coin_burst.prefab"). Bundles are written under the output folder by name.
// With --server DIR it also writes what a download server serves: each bundle gzip-compressed
// under its hash text, and "manifest.gz", the gzip-compressed manifest bundle listing them all.
//
//   PackBundles <data folder> <output folder> [--server <folder>]
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSave/Crypto/Gzip.h"
#include "Platform/Bundles/AssetBundleManifest.h"
#include "Platform/Bundles/BundleFile.h"
#include "Platform/Bundles/Hash128.h"

namespace fs = std::filesystem;
using namespace Velmora::Platform;

namespace {

struct Source {
  std::string folder;      // under the data folder
  std::string extension;   // of the files taken
  std::string bundlePath;  // prefix of the bundle names
  std::string kind;
  std::string assetExtension;  // replaces the file's extension in the asset name; empty keeps it
};

const Source kSources[] = {
    {"Audio", ".wav", "audio/", "AudioClip", ""},
    {"Effects", ".json", "effects/", "VisualEffectTemplate", ".prefab"},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  const fs::path staging = path.string() + ".temp";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + staging.string());
  }
  fs::rename(staging, path);
}

std::vector<BundleContents> Collect(const fs::path& data) {
  std::vector<BundleContents> bundles;
  for (const Source& source : kSources) {
    const fs::path root = data / source.folder;
    if (!fs::is_directory(root)) continue;
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
      if (item.is_regular_file() && item.path().extension() == source.extension) files.push_back(item.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      fs::path relative = fs::relative(file, root);
      const std::string name = Lower(source.bundlePath + relative.replace_extension().generic_string());
      std::string asset = file.filename().string();
      if (!source.assetExtension.empty()) asset = file.stem().string() + source.assetExtension;
      bundles.push_back(BundleContents{name, {BundleEntry{asset, source.kind, ReadAll(file)}}});
    }
  }
  return bundles;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--server")) {
    std::cerr << "usage: PackBundles <data folder> <output folder> [--server <folder>]\n";
    return 2;
  }
  try {
    const fs::path output = argv[2];
    std::vector<AssetBundleManifest::Bundle> listed;
    std::vector<std::pair<Hash128, std::vector<std::uint8_t>>> files;
    for (const BundleContents& bundle : Collect(argv[1])) {
      auto bytes = BundleFile::Write(bundle);
      WriteAll(output / bundle.name, bytes);
      const Hash128 hash = Hash128::Compute(bytes);
      listed.push_back({bundle.name, hash, {}});
      files.emplace_back(hash, std::move(bytes));
    }
    if (argc == 5) {
      const fs::path server = argv[4];
      using Velmora::Compression::GzipCompress;
      for (const auto& [hash, bytes] : files) WriteAll(server / hash.ToString(), GzipCompress(bytes));
      const std::string manifest = AssetBundleManifest(listed).ToJson();
      const auto manifestBundle = BundleFile::Write(BundleContents{
          "manifest",
          {BundleEntry{"AssetBundleManifest", "AssetBundleManifest", {manifest.begin(), manifest.end()}}}});
      WriteAll(server / "manifest.gz", GzipCompress(manifestBundle));
    }
    std::cout << "packed " << listed.size() << " bundles into " << output.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "PackBundles: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
