/*
 * Opens bundles and hands out their assets. Each way of opening ends in BundleFile::Read, run on
 * the caller's thread or on a worker, and the resulting contents are moved into an AssetBundle.
 * Lookups turn a name and kind into an index, and Load uses that index both for the entry's bytes
 * and for the cached object, so the two vectors must stay the same length and order.
 */
#include "Platform/Bundles/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/RunOnWorker.h"

namespace Velmora::Platform {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Cuts at the last dot only when it lies in the final path part: "ui/icon.png" gives "ui/icon",
// while "ui.v2/icon" stays whole.
std::string_view Stem(std::string_view name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  return dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)
             ? name
             : name.substr(0, dot);
}

// None when there is no file; throws IOException when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  // With the error code overload a failed lookup does not throw; it counts as no file, and so does
  // a directory.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("Cannot open the asset bundle file " + path.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IOException("Cannot read the asset bundle file " + path.string());
  return bytes;
}

// The worker's part of the asynchronous opens. Made outside the coroutines: GCC 12 destroys a
// lambda temporary of a co_await expression twice.
Task<std::optional<BundleContents>> ReadFileOnWorker(std::filesystem::path path, std::string label) {
  // Path and label are moved into the lambda, so the worker owns them and does not depend on the
  // caller's variables.
  return RunOnWorker([path = std::move(path), label = std::move(label)]() -> std::optional<BundleContents> {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return BundleFile::Read(*bytes, label);
  });
}

Task<BundleContents> ReadBytesOnWorker(std::vector<std::uint8_t> bytes, std::string label) {
  return RunOnWorker(
      [bytes = std::move(bytes), label = std::move(label)] { return BundleFile::Read(bytes, label); });
}

}  // namespace

// The cache is sized from the entries_ member, which is declared and so initialised before it;
// contents.entries has already been moved from by then.
AssetBundle::AssetBundle(BundleContents contents)
    : name_(std::move(contents.name)), entries_(std::move(contents.entries)), loaded_(entries_.size()) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path,
                                                       std::string_view label) {
  auto bytes = ReadFile(path);
  if (!bytes) return nullptr;
  // The temporary path string lives until the end of this full expression, so the view stays valid
  // throughout the call.
  return LoadFromMemory(*bytes, label.empty() ? std::string_view(path.string()) : label);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                         std::string_view label) {
  return std::make_shared<AssetBundle>(BundleFile::Read(bytes, label));
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFileAsync(std::filesystem::path path,
                                                                  std::string label) {
  // The label must be filled in before the next line moves the path away.
  if (label.empty()) label = path.string();
  auto contents = co_await ReadFileOnWorker(std::move(path), std::move(label));
  co_return contents ? std::make_shared<AssetBundle>(std::move(*contents)) : nullptr;
}

Task<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                    std::string label) {
  auto contents = co_await ReadBytesOnWorker(std::move(bytes), std::move(label));
  co_return std::make_shared<AssetBundle>(std::move(contents));
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (unloaded_) return names;
  for (const BundleEntry& entry : entries_) names.push_back(entry.name);
  return names;
}

// A full name match anywhere beats a match without extensions, hence two passes. "Icon" finds
// "icon.png" only when no entry of that kind is called "icon". Within a pass the first entry wins.
int AssetBundle::Find(std::string_view name, const std::string& kind) const {
  if (unloaded_) return -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == kind && SameName(entries_[i].name, name)) return static_cast<int>(i);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == kind && SameName(Stem(entries_[i].name), Stem(name))) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<void> AssetBundle::Load(size_t index, Decode decode) {
  // An empty slot means not decoded yet. If the decoder returns null or throws, the slot stays
  // empty and the next load tries again.
  if (!loaded_[index]) {
    const BundleEntry& entry = entries_[index];
    loaded_[index] = decode(BundleAsset{entry.name, entry.bytes});
  }
  return loaded_[index];
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  unloaded_ = true;
  // Clearing both vectors releases the bundle's own references. Find and the bulk calls check the
  // flag first, so later requests come back empty; the bundle's name remains readable.
  entries_.clear();
  loaded_.clear();
}

}  // namespace Velmora::Platform
