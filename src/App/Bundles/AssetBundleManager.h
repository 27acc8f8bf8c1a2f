#pragma once
// The process-wide cache of loaded asset bundles, by lower-case name. A bundle is opened once
// however many users load it; each load is one reference that the user gives back with one
// unload of the same name, and the last unload closes it. Bundles live as files in
// <persistent data>/AssetBundles, by name, or by hash text while a manifest is loaded; a name
// ending in ".encrypted" is read whole and deciphered first. With a manifest, a bundle's file
// must match the manifest's hash before it is opened, and its dependencies load and unload
// with it. The asynchronous forms run one at a time per name. The second half of the class
// keeps the folder in step with a manifest: manifest install, download, the once-per-build check.
// Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Pools/Referable.h"
#include "Platform/Bundles/AssetBundle.h"
#include "Platform/Bundles/AssetBundleManifest.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Platform {
class AsyncLock;
class IWebRequestFactory;
class StoredSettings;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus {

class AssetBundleManager : public Platform::IInitializable {
 public:
  static constexpr const char* BASE_PATH = "AssetBundles";
  static constexpr const char* MANIFEST_NAME = "manifest";
  static constexpr const char* ENCRYPTED_VARIANT = ".encrypted";
  static constexpr const char* ASSET_PACK_GUID_KEY = "ASSET_PACK_GUID";

  using Variants = std::vector<std::string>;
  using BundlePtr = std::shared_ptr<Platform::AssetBundle>;
  // Hash text -> bundle name, in the manifest's order.
  using MissingBundles = Platform::OrderedDictionary<std::string, std::string>;
  struct DownloadProgress {
    float fraction = 0.0f;
    int finished = 0;
    int total = 0;
  };

  struct Settings {
    std::filesystem::path persistentDataPath;
    std::string buildGuid;  // the unique identifier of this build of the app
  };

  AssetBundleManager(std::shared_ptr<Platform::IWebRequestFactory> webRequestFactory,
                     std::shared_ptr<Platform::StoredSettings> storedSettings, Settings settings);
  ~AssetBundleManager() override;
  AssetBundleManager(const AssetBundleManager&) = delete;
  AssetBundleManager& operator=(const AssetBundleManager&) = delete;

  void Initialize() override {}

  // Names of bundles, clips and effects compare in lower case (ASCII).
  static std::string Lower(std::string_view text);

  const std::string& BaseUrl() const { return baseUrl_; }
  void SetBaseUrl(std::string url) { baseUrl_ = std::move(url); }
  const std::shared_ptr<Platform::AssetBundleManifest>& AssetBundleManifest() const {
    return assetBundleManifest_;
  }
  const std::filesystem::path& AssetBundlePath() const { return assetBundlePath_; }
  // Loads not yet given back; 0 when the bundle is not loaded.
  int ReferenceCount(std::string_view name) const;

  // --- Bundles ---
  BundlePtr LoadAssetBundle(std::string_view name);
  // Each variant in order ("name.variant"), then the plain name.
  BundlePtr LoadAssetBundle(std::string_view name, const Variants& variants);
  Platform::Task<BundlePtr> LoadAssetBundleAsync(std::string name);
  Platform::Task<BundlePtr> LoadAssetBundleAsync(std::string name, Variants variants);
  Platform::Task<void> UnloadAssetBundleAsync(std::string name);
  // Starts the release without waiting; a failure is logged, never thrown.
  void UnloadAssetBundle(std::string_view name);
  // Forgets every bundle at once, whatever its count.
  void UnloadAllAssetBundles();

  // --- Assets ---
  // `release` gives the bundle reference back after taking the asset; the three-argument forms
  // release. The asset outlives its bundle. A bundle without the asset is given back at once, so
  // a caller holds a reference exactly when it got an asset.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view bundle, std::string_view asset,
                               const Variants& variants = {}) {
    return LoadAsset<T>(bundle, asset, true, variants);
  }
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view bundle, std::string_view asset, bool release,
                               const Variants& variants) {
    auto handle = LoadAssetBundle(bundle, variants);
    if (!handle) return nullptr;
    auto loaded = handle->template LoadAsset<T>(asset);
    if (release || !loaded) UnloadAssetBundle(ReleaseName(*handle, bundle));
    return loaded;
  }
  // The plain name only: the variants are not tried.
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> LoadAllAssets(std::string_view bundle, bool release,
                                                               const Variants& /*variants*/ = {}) {
    auto handle = LoadAssetBundle(bundle);
    if (!handle) return std::nullopt;
    auto loaded = handle->template LoadAllAssets<T>();
    if (release) UnloadAssetBundle(ReleaseName(*handle, bundle));
    return loaded;
  }
  template <class T>
  Platform::Task<std::shared_ptr<T>> LoadAssetAsync(std::string bundle, std::string asset,
                                                    Variants variants = {}) {
    return LoadAssetAsync<T>(std::move(bundle), std::move(asset), true, std::move(variants));
  }
  template <class T>
  Platform::Task<std::shared_ptr<T>> LoadAssetAsync(std::string bundle, std::string asset, bool release,
                                                    Variants variants) {
    auto handle = co_await LoadAssetBundleAsync(bundle, std::move(variants));
    if (!handle) co_return nullptr;
    auto loaded = co_await handle->template LoadAssetAsync<T>(asset);
    if (release || !loaded) co_await UnloadAssetBundleAsync(ReleaseName(*handle, bundle));
    co_return loaded;
  }
  template <class T>
  Platform::Task<std::optional<std::vector<std::shared_ptr<T>>>> LoadAllAssetsAsync(std::string bundle,
                                                                                    bool release,
                                                                                    Variants variants = {}) {
    auto handle = co_await LoadAssetBundleAsync(bundle, std::move(variants));
    if (!handle) co_return std::nullopt;
    auto loaded = co_await handle->template LoadAllAssetsAsync<T>();
    // Under the name of the bundle that was loaded: with a variant it is not the name asked for.
    if (release) co_await UnloadAssetBundleAsync(ReleaseName(*handle, bundle));
    co_return loaded;
  }

  // --- Keeping the folder in step with a manifest ---
  // Installs the manifest from the gzip-compressed manifest bundle and writes it to the file
  // "manifest" (atomically).
  Platform::Task<void> LoadManifestAsync(std::vector<std::uint8_t> compressed);
  // Once per build: loads the manifest from the folder and deletes the files it does not list.
  Platform::Task<void> ExtractAssetPackAsync();
  // Deletes stale files (not listed, or not matching their hash) and lists the bundles whose
  // files are missing. Needs a manifest and the folder.
  Platform::Task<MissingBundles> EnumerateMissingAssetBundlesAsync();
  // Fetches each missing bundle (gzip-compressed, under BaseUrl/<hash text>), at most 10 at a
  // time; a file that does not match its hash is deleted and fails the download naming the bundle.
  Platform::Task<void> DownloadAssetBundlesAsync(MissingBundles missing,
                                                 std::function<void(const DownloadProgress&)> progress);
  Platform::Task<void> DeleteAssetBundlesAsync();

 private:
  using Holder = ReferableOf<BundlePtr>;

  static std::string ReleaseName(const Platform::AssetBundle& handle, std::string_view given);
  std::filesystem::path FileOf(const std::string& name) const;
  Platform::Hash128 ExpectedHash(const std::string& name) const;
  BundlePtr Open(const std::string& name);
  Platform::Task<BundlePtr> OpenAsync(std::string name);
  std::shared_ptr<Platform::AsyncLock> LockOf(const std::string& name);
  void DropLockIfFree(const std::string& name, const std::shared_ptr<Platform::AsyncLock>& lock);
  Platform::Task<void> DownloadOneAsync(std::string hash, std::string name, int& permits, float& fraction,
                                        int& finished, int total,
                                        const std::function<void(const DownloadProgress&)>& progress);

  std::shared_ptr<Platform::IWebRequestFactory> webRequestFactory_;
  std::shared_ptr<Platform::StoredSettings> storedSettings_;
  std::string buildGuid_;
  std::filesystem::path assetBundlePath_;
  std::string baseUrl_;
  std::shared_ptr<Platform::AssetBundleManifest> assetBundleManifest_;
  std::map<std::string, std::unique_ptr<Holder>, std::less<>> loadedAssetBundles_;
  std::map<std::string, std::shared_ptr<Platform::AsyncLock>, std::less<>> semaphores_;
  std::shared_ptr<Platform::AsyncLock> semaphore_;
};

}  // namespace Velmora::Grillhaus
