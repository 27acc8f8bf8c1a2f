#pragma once
// A loaded bundle: its own name and its assets, each made from its bytes by the decoder of
// its kind (AssetBundleTypes) on first load and shared by later loads. Opened from a file or
// from bytes; the asynchronous forms read and check the file on a worker of the running game
// loop. Unload drops the bundle's assets: what callers took from it lives on with them.
// Main thread only once opened.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Bundles/AssetBundleTypes.h"
#include "Platform/Bundles/BundleFile.h"
#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

class AssetBundle {
 public:
  explicit AssetBundle(BundleContents contents);

  // None when no file is at the path; a file that is not a whole, valid bundle throws AssetBundleException
  // naming `label` (the path when empty).
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                   std::string_view label = {});
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                     std::string_view label);
  static Task<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::filesystem::path path,
                                                              std::string label = {});
  static Task<std::shared_ptr<AssetBundle>> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                std::string label);

  // The name the bundle was packed under.
  const std::string& Name() const { return name_; }
  std::vector<std::string> GetAllAssetNames() const;
  bool IsUnloaded() const { return unloaded_; }

  // The asset of T's kind named `name` (or named so without its extension), in any letter case;
  // none when there is none or the bundle was unloaded.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    const std::string* kind = AssetBundleTypes::KindOf<T>();
    const int index = kind ? Find(name, *kind) : -1;
    return index < 0 ? nullptr
                     : std::static_pointer_cast<T>(Load(static_cast<size_t>(index), [](const BundleAsset& a) {
                         return std::static_pointer_cast<void>(AssetBundleTypes::Decode<T>(a));
                       }));
  }
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> assets;
    const std::string* kind = AssetBundleTypes::KindOf<T>();
    for (size_t i = 0; kind && !unloaded_ && i < entries_.size(); ++i)
      if (entries_[i].kind == *kind)
        assets.push_back(std::static_pointer_cast<T>(Load(i, [](const BundleAsset& a) {
          return std::static_pointer_cast<void>(AssetBundleTypes::Decode<T>(a));
        })));
    return assets;
  }
  template <class T>
  Task<std::shared_ptr<T>> LoadAssetAsync(std::string name) {
    co_return LoadAsset<T>(name);
  }
  template <class T>
  Task<std::vector<std::shared_ptr<T>>> LoadAllAssetsAsync() {
    co_return LoadAllAssets<T>();
  }

  // Forgets the assets; `unloadAllLoadedObjects` is the engine's flag for destroying them too,
  // which values shared with callers cannot be, so both forms keep what callers hold.
  void Unload(bool unloadAllLoadedObjects);

 private:
  using Decode = std::shared_ptr<void> (*)(const BundleAsset&);
  int Find(std::string_view name, const std::string& kind) const;
  std::shared_ptr<void> Load(size_t index, Decode decode);

  std::string name_;
  std::vector<BundleEntry> entries_;
  std::vector<std::shared_ptr<void>> loaded_;
  bool unloaded_ = false;
};

}  // namespace Velmora::Platform
