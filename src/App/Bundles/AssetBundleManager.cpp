/*
 * Opens, counts and closes asset bundles, and fetches or deletes the files behind them. A load
 * lower-cases the name, looks in the map of holders, and on a miss finds the file through the
 * manifest, checks its hash, deciphers it if needed and then loads its dependencies. Unloading
 * walks the same dependencies back when the count runs out. File reading, inflating and sweeping
 * run on workers with their own copies of the data, while the map, the manifest and the locks are
 * touched only outside them. The manifest decides file names, hashes and dependencies, so it has
 * to be installed before the folder can be swept.
 */
#include "App/Bundles/AssetBundleManager.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "GameSave/Crypto/CompressionExtensions.h"
#include "GameSave/Crypto/CryptoErrors.h"
#include "GameSave/Crypto/CryptographyExtensions.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/RunOnWorker.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"
#include "Platform/Web/WebRequest.h"

namespace Velmora::Grillhaus {

using Platform::AssetBundle;
using Platform::Hash128;
using Platform::Task;
namespace fs = std::filesystem;

namespace {

constexpr int kDownloadPermits = 10;
constexpr int kDownloadTimeoutSeconds = 90;
// Size of the output buffer for inflating; the compressed body is already whole in memory by then.
constexpr size_t kDownloadChunk = 81920;

// Looks only at the last extension of the last path segment: "ui/icons.encrypted" is encrypted,
// "ui.encrypted/icons" and "icons.encrypted.hd" are not. The comparison is case-sensitive, so it
// relies on the loaders having lower-cased the name.
bool IsEncrypted(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = last.find_last_of('.');
  return dot != std::string_view::npos && last.substr(dot) == AssetBundleManager::ENCRYPTED_VARIANT;
}

// Keeps two outcomes apart: a path that is not a regular file gives nullopt, which the loaders
// turn into a null bundle, while a file that exists but cannot be opened or read throws.
std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Platform::IOException("Cannot open the asset bundle file " + path.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Platform::IOException("Cannot read the asset bundle file " + path.string());
  return bytes;
}

// Writes through a staging file and a rename, so a reader never sees half a file.
void WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The staging file sits beside the target, so the rename stays within one folder. The inner
  // block closes the stream before the rename, and the flush makes buffered write errors show up
  // in the check that follows it.
  const fs::path staging = path.string() + ".temp";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw Platform::IOException("Cannot write " + staging.string());
  }
  fs::rename(staging, path);
}

// An invalid expected hash means there is nothing to compare with, and the bytes pass unchecked.
// This is the case without a manifest or for a bundle the manifest gives no valid hash.
void CheckHash(const Hash128& expected, const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (expected.IsValid() && Hash128::Compute(bytes) != expected)
    throw Platform::AssetBundleException("Asset bundle '" + name + "' does not match its manifest hash " +
                                         expected.ToString());
}

// What opening a bundle reads, checks and deciphers before the bundle is made from it.
std::optional<std::vector<std::uint8_t>> ReadChecked(const fs::path& path, const Hash128& expected,
                                                     const std::string& name, bool encrypted) {
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  // The hash covers the bytes as stored, so for an encrypted bundle it is compared before
  // deciphering. Swapping the two steps would make the hash of the enciphered file fail to match.
  CheckHash(expected, *bytes, name);
  if (encrypted) return Cryptography::Extensions::GetDecrypted(*bytes);
  return bytes;
}

// Inflates a gzip body into the file 81920 bytes at a time.
void InflateToFile(const std::vector<std::uint8_t>& body, const fs::path& target) {
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw Platform::IOException("Cannot write " + target.string());
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of a zlib
  // one.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
    throw Platform::IOException("Cannot start gzip decompression");
  stream.next_in = const_cast<Bytef*>(body.data());
  stream.avail_in = static_cast<uInt>(body.size());
  std::vector<std::uint8_t> chunk(kDownloadChunk);
  int result = Z_OK;
  // Each round fills at most one chunk: 200000 inflated bytes come out as 81920, 81920 and 36160.
  // A full chunk may leave output pending inside zlib even with no input left, so the loop goes on
  // then. Input used up with room left in the chunk means the body was cut short, and the loop
  // ends without Z_STREAM_END.
  do {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    out.write(reinterpret_cast<const char*>(chunk.data()),
              static_cast<std::streamsize>(chunk.size() - stream.avail_out));
  } while (result != Z_STREAM_END && (stream.avail_in > 0 || stream.avail_out == 0));
  // Runs before the checks below, so the zlib state is released on the failing path too.
  inflateEnd(&stream);
  if (result != Z_STREAM_END)
    throw Compression::InvalidDataException("The downloaded body of " + target.filename().string() +
                                            " is not a whole gzip stream");
  out.flush();
  if (!out) throw Platform::IOException("Cannot write " + target.string());
}

// The worker parts of the asynchronous operations, made outside the coroutines: GCC 12 destroys
// a lambda temporary of a co_await expression twice.
Task<std::optional<std::vector<std::uint8_t>>> ReadCheckedOnWorker(fs::path path, Hash128 expected,
                                                                   std::string name, bool encrypted) {
  return Platform::RunOnWorker([path = std::move(path), expected, name = std::move(name), encrypted] {
    return ReadChecked(path, expected, name, encrypted);
  });
}

// Counts regular files directly in the folder, the manifest file included, and does not descend
// into subfolders. A missing folder throws from the iterator.
Task<int> CountFilesOnWorker(fs::path folder) {
  return Platform::RunOnWorker([folder = std::move(folder)] {
    int count = 0;
    for (const auto& item : fs::directory_iterator(folder))
      if (item.is_regular_file()) ++count;
    return count;
  });
}

// Deletes the files the map does not list (or that do not match their hash) and leaves in the
// map what has no file.
Task<AssetBundleManager::MissingBundles> SweepOnWorker(fs::path folder,
                                                       AssetBundleManager::MissingBundles wanted) {
  return Platform::RunOnWorker([folder = std::move(folder), wanted = std::move(wanted)]() mutable {
    if (!fs::is_directory(folder))
      throw Platform::IOException("The asset bundle folder " + folder.string() + " does not exist");
    // The paths are collected first, so that no file is deleted while the directory is still being
    // iterated.
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder))
      if (item.is_regular_file()) files.push_back(item.path());
    for (const fs::path& file : files) {
      const std::string stem = file.stem().string();
      // The manifest is stored under its own name and not under a hash, so without this test the
      // sweep would delete it.
      if (stem == AssetBundleManager::MANIFEST_NAME) continue;
      // A file under a listed hash that holds other bytes is as good as missing.
      const auto hash = Hash128::Parse(stem);
      // Only a file whose stem is a wanted, parsable hash is read; the others go to deletion
      // without the cost of reading them.
      const auto bytes = wanted.ContainsKey(stem) && hash ? ReadFile(file) : std::nullopt;
      if (bytes && Hash128::Compute(*bytes) == *hash) {
        wanted.Remove(stem);
      } else {
        // A failed delete is ignored: the entry stays in the map, so the bundle still counts as
        // missing.
        std::error_code ignored;
        fs::remove(file, ignored);
      }
    }
    return wanted;
  });
}

Task<void> InflateOnWorker(std::vector<std::uint8_t> body, fs::path target, std::string hash,
                           std::string name) {
  return Platform::RunOnWorker(
      [body = std::move(body), target = std::move(target), hash = std::move(hash), name = std::move(name)] {
        // The body is inflated straight into the target and then read back, so the hash covers
        // what reached the disk. On a mismatch the file is still there when this throws;
        // DownloadOneAsync deletes it.
        InflateToFile(body, target);
        const auto written = ReadFile(target);
        if (!written || Hash128::Compute(*written).ToString() != hash)
          throw Platform::AssetBundleException("Downloaded asset bundle '" + name +
                                               "' does not match its manifest hash " + hash);
      });
}

Task<void> DeleteFolderOnWorker(fs::path folder) {
  return Platform::RunOnWorker([folder = std::move(folder)] {
    if (!fs::is_directory(folder))
      throw Platform::IOException("The asset bundle folder " + folder.string() + " does not exist");
    fs::remove_all(folder);
  });
}

}  // namespace

AssetBundleManager::AssetBundleManager(std::shared_ptr<Platform::IWebRequestFactory> webRequestFactory,
                                       std::shared_ptr<Platform::StoredSettings> storedSettings,
                                       Settings settings)
    : webRequestFactory_(std::move(webRequestFactory)),
      storedSettings_(std::move(storedSettings)),
      buildGuid_(std::move(settings.buildGuid)),
      assetBundlePath_(settings.persistentDataPath / BASE_PATH),
      semaphore_(std::make_shared<Platform::AsyncLock>()) {}

AssetBundleManager::~AssetBundleManager() = default;

std::string AssetBundleManager::Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: passing tolower a negative char, as bytes above 127 can
  // be, is undefined behaviour.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// A load with variants may have opened "ui.hd" for a request of "ui", and the reference is counted
// under the opened name. The bundle's own name therefore comes first, and the requested one serves
// only when the bundle reports none.
std::string AssetBundleManager::ReleaseName(const AssetBundle& handle, std::string_view given) {
  return handle.Name().empty() ? std::string(given) : handle.Name();
}

int AssetBundleManager::ReferenceCount(std::string_view name) const {
  const auto found = loadedAssetBundles_.find(Lower(name));
  return found == loadedAssetBundles_.end() ? 0 : found->second->ReferenceCount();
}

// Without a manifest this is a default Hash128, so callers test IsValid before they use it as a
// file name or a check.
Hash128 AssetBundleManager::ExpectedHash(const std::string& name) const {
  return assetBundleManifest_ ? assetBundleManifest_->GetAssetBundleHash(name) : Hash128();
}

fs::path AssetBundleManager::FileOf(const std::string& name) const {
  if (const Hash128 hash = ExpectedHash(name); hash.IsValid()) return assetBundlePath_ / hash.ToString();
  return assetBundlePath_ / fs::path(name);  // "ui/icons" is the file "icons" in the folder "ui"
}

// --- Synchronous ---

AssetBundleManager::BundlePtr AssetBundleManager::Open(const std::string& name) {
  const Hash128 expected = ExpectedHash(name);
  const bool encrypted = IsEncrypted(name);
  // With nothing to check or decipher, the bundle is opened directly from its file. Otherwise the
  // whole file is read into memory, because both steps need all the bytes.
  if (!encrypted && !expected.IsValid()) return AssetBundle::LoadFromFile(FileOf(name), name);
  auto bytes = ReadChecked(FileOf(name), expected, name, encrypted);
  return bytes ? AssetBundle::LoadFromMemory(*bytes, name) : nullptr;
}

AssetBundleManager::BundlePtr AssetBundleManager::LoadAssetBundle(std::string_view given) {
  const std::string name = Lower(given);
  // A cached bundle only gains a reference. Its dependencies were loaded when it was first opened
  // and are given back once, at its last unload, so loading them again here would unbalance their
  // counts.
  if (const auto found = loadedAssetBundles_.find(name); found != loadedAssetBundles_.end()) {
    found->second->Retain();
    return found->second->Object();
  }
  BundlePtr handle = Open(name);
  if (!handle) return nullptr;
  // The bundle enters the map before its dependencies load, so a dependency chain that leads back
  // to this name finds the entry and does not open the file again.
  loadedAssetBundles_.emplace(name, std::make_unique<Holder>(handle));
  if (!handle->Name().empty() && assetBundleManifest_)
    for (const std::string& dependency : assetBundleManifest_->GetAllDependencies(handle->Name()))
      LoadAssetBundle(dependency);
  return handle;
}

AssetBundleManager::BundlePtr AssetBundleManager::LoadAssetBundle(std::string_view name,
                                                                  const Variants& variants) {
  // A variant without a file gives null and the search moves on: "ui" with "hd" and "sd" tries
  // "ui.hd", "ui.sd", then "ui". A file that fails its hash check throws and ends the search.
  for (const std::string& variant : variants)
    if (auto handle = LoadAssetBundle(std::string(name) + "." + variant)) return handle;
  return LoadAssetBundle(name);
}

// Dependencies need no separate walk, since each has its own entry in the map. Passes true to
// Unload, where the counted unload passes false.
void AssetBundleManager::UnloadAllAssetBundles() {
  for (auto& [name, holder] : loadedAssetBundles_) holder->Object()->Unload(true);
  loadedAssetBundles_.clear();
}

// --- Asynchronous ---

std::shared_ptr<Platform::AsyncLock> AssetBundleManager::LockOf(const std::string& name) {
  auto& slot = semaphores_[name];
  if (!slot) slot = std::make_shared<Platform::AsyncLock>();
  return slot;
}

// Keeps the lock map from growing with every name ever loaded. Call it after releasing the permit,
// as a lock still held is not dropped. The identity test protects a newer lock made under the same
// name after this one was removed.
void AssetBundleManager::DropLockIfFree(const std::string& name,
                                        const std::shared_ptr<Platform::AsyncLock>& lock) {
  const auto found = semaphores_.find(name);
  if (found != semaphores_.end() && found->second == lock && !lock->IsLocked() && lock->WaitingCount() == 0)
    semaphores_.erase(found);
}

Task<AssetBundleManager::BundlePtr> AssetBundleManager::OpenAsync(std::string name) {
  // Hash, path and encryption are settled before the first wait, so a manifest installed meanwhile
  // cannot mix with the old one halfway through an open.
  const Hash128 expected = ExpectedHash(name);
  const bool encrypted = IsEncrypted(name);
  const fs::path path = FileOf(name);
  if (!encrypted && !expected.IsValid()) co_return co_await AssetBundle::LoadFromFileAsync(path, name);
  auto bytes = co_await ReadCheckedOnWorker(path, expected, name, encrypted);
  if (!bytes) co_return nullptr;
  co_return co_await AssetBundle::LoadFromMemoryAsync(std::move(*bytes), name);
}

Task<AssetBundleManager::BundlePtr> AssetBundleManager::LoadAssetBundleAsync(std::string given) {
  const std::string name = Lower(given);
  auto lock = LockOf(name);
  BundlePtr handle;
  bool opened = false;
  {
    // A second load of the same name waits here, then finds the finished entry in the map and only
    // adds a reference.
    auto permit = co_await lock->LockAsync();
    std::exception_ptr failure;
    try {
      if (const auto found = loadedAssetBundles_.find(name); found != loadedAssetBundles_.end()) {
        found->second->Retain();
        handle = found->second->Object();
      } else if ((handle = co_await OpenAsync(name))) {
        loadedAssetBundles_.emplace(name, std::make_unique<Holder>(handle));
        opened = true;
      }
    } catch (...) {
      // The exception is kept so that success and failure share one ending: release the permit,
      // drop the lock if nobody waits for it, then rethrow.
      failure = std::current_exception();
    }
    permit.Release();
    DropLockIfFree(name, lock);
    if (failure) std::rethrow_exception(failure);
  }
  // Dependencies load after the permit is released, so no lock on this name is held while waiting
  // for others. Only the call that opened the bundle loads them, which matches the single release
  // at the last unload.
  if (opened && !handle->Name().empty() && assetBundleManifest_)
    for (const std::string& dependency : assetBundleManifest_->GetAllDependencies(handle->Name()))
      co_await LoadAssetBundleAsync(dependency);
  co_return handle;
}

Task<AssetBundleManager::BundlePtr> AssetBundleManager::LoadAssetBundleAsync(std::string name,
                                                                             Variants variants) {
  for (const std::string& variant : variants)
    if (auto handle = co_await LoadAssetBundleAsync(name + "." + variant)) co_return handle;
  co_return co_await LoadAssetBundleAsync(name);
}

// Gives back one reference; a name that is not loaded is ignored. The permit is held until the
// bundle is closed, so an asynchronous load of the same name waits and then opens it afresh.
Task<void> AssetBundleManager::UnloadAssetBundleAsync(std::string given) {
  const std::string name = Lower(given);
  auto lock = LockOf(name);
  auto permit = co_await lock->LockAsync();
  std::exception_ptr failure;
  try {
    const auto found = loadedAssetBundles_.find(name);
    if (found != loadedAssetBundles_.end()) {
      found->second->Release();
      if (found->second->ReferenceCount() <= 0) {
        // Holding the handle keeps the bundle alive across the waits below, whatever happens to
        // its entry in the map.
        BundlePtr handle = found->second->Object();
        if (!handle->Name().empty() && assetBundleManifest_)
          for (const std::string& dependency : assetBundleManifest_->GetAllDependencies(handle->Name()))
            co_await UnloadAssetBundleAsync(dependency);
        handle->Unload(false);
        // Erased by name and not through the iterator found earlier, since the map may have
        // changed during the waits.
        loadedAssetBundles_.erase(name);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  permit.Release();
  DropLockIfFree(name, lock);
  if (failure) std::rethrow_exception(failure);
}

void AssetBundleManager::UnloadAssetBundle(std::string_view name) {
  // The lambda captures nothing and takes the manager and the name as parameters, because
  // parameters live in the coroutine frame while captures would end with the lambda when this
  // method returns. The name is copied into a string for the same reason. The manager itself must
  // outlive the task.
  auto run = [](AssetBundleManager* self, std::string bundle) -> Task<void> {
    try {
      co_await self->UnloadAssetBundleAsync(std::move(bundle));
    } catch (const std::exception& error) {
      Platform::Log::Exception(error, "Unloading asset bundle");
    }
  };
  Platform::Forget(run(this, std::string(name)));
}

// --- The folder and its manifest ---

Task<void> AssetBundleManager::LoadManifestAsync(std::vector<std::uint8_t> compressed) {
  fs::create_directories(assetBundlePath_);
  auto bytes = co_await Compression::Extensions::GetDecompressedAsync(std::move(compressed));
  BundlePtr bundle;
  try {
    // The bundle is opened straight from memory, outside the cache and its counts, so it is
    // unloaded by hand below.
    bundle = co_await AssetBundle::LoadFromMemoryAsync(bytes, MANIFEST_NAME);
  } catch (const Platform::AssetBundleException& error) {
    throw Platform::InvalidOperationException(std::string("Failed to load manifest asset bundle: ") +
                                              error.what());
  }
  auto manifests = co_await bundle->LoadAllAssetsAsync<Platform::AssetBundleManifest>();
  // Replaces the current manifest at once; if the bundle holds none, the member is left null and
  // the call throws.
  assetBundleManifest_ = manifests.empty() ? nullptr : manifests.front();
  bundle->Unload(false);
  if (!assetBundleManifest_)
    throw Platform::InvalidOperationException("Failed to load asset bundle manifest");
  // Written last and in inflated form, so a bundle without a usable manifest does not overwrite
  // the file from an earlier install.
  WriteFileAtomically(assetBundlePath_ / MANIFEST_NAME, bytes);
}

Task<void> AssetBundleManager::ExtractAssetPackAsync() {
  // One permit for the whole check, so overlapping calls run one after the other.
  auto permit = co_await semaphore_->LockAsync();
  const std::string guid = buildGuid_;
  // The check is skipped only when the stored identifier is not empty, equals this build's and the
  // folder holds at least one file. A matching identifier with an empty folder still runs it.
  bool check = true;
  if (!fs::exists(assetBundlePath_)) {
    fs::create_directories(assetBundlePath_);
  } else if (const std::string stored = storedSettings_->GetString(ASSET_PACK_GUID_KEY);
             !stored.empty() && stored == guid) {
    check = co_await CountFilesOnWorker(assetBundlePath_) == 0;
  }
  if (check) {
    // Passes true for release, so the manifest object stays in the member while its bundle's
    // reference is given back.
    assetBundleManifest_ = co_await LoadAssetAsync<Platform::AssetBundleManifest>(
        MANIFEST_NAME, "AssetBundleManifest", true, {});
    co_await EnumerateMissingAssetBundlesAsync();
    // Stored only after the sweep has succeeded. If the folder has no manifest, the sweep throws
    // first, the identifier stays as it was and the next call checks again.
    storedSettings_->SetString(ASSET_PACK_GUID_KEY, guid);
    storedSettings_->Save();
  }
}

Task<AssetBundleManager::MissingBundles> AssetBundleManager::EnumerateMissingAssetBundlesAsync() {
  if (!assetBundleManifest_) throw Platform::InvalidOperationException("No asset bundle manifest is loaded");
  MissingBundles wanted;
  for (const std::string& name : assetBundleManifest_->GetAllAssetBundles())
    if (const Hash128 hash = assetBundleManifest_->GetAssetBundleHash(name); hash.IsValid())
      wanted.Set(hash.ToString(), name);
  co_return co_await SweepOnWorker(assetBundlePath_, std::move(wanted));
}

// The counters and the callback are references into the frame of DownloadAssetBundlesAsync, which
// must stay alive until this task ends.
Task<void> AssetBundleManager::DownloadOneAsync(
    std::string hash, std::string name, int& permits, float& fraction, int& finished, int total,
    const std::function<void(const DownloadProgress&)>& progress) {
  std::function<bool()> permitFree = [&permits] { return permits > 0; };
  co_await Platform::WaitUntil(std::move(permitFree));
  --permits;
  const fs::path target = assetBundlePath_ / hash;
  std::exception_ptr failure;
  try {
    if (baseUrl_.empty())
      throw Platform::InvalidOperationException("No BaseUrl is set to download asset bundles from");
    const std::string url = baseUrl_ + (baseUrl_.back() == '/' ? "" : "/") + hash;
    auto request = webRequestFactory_->Create(url, kDownloadTimeoutSeconds);
    Platform::IWebRequest::Progress received = [&fraction, &finished, total, &progress](float value) {
      // The fraction is shared by the parallel downloads and shows the furthest one. With 0.6
      // stored, a report of 0.3 is ignored; once it has reached 1.0, the next report replaces it,
      // so 0.2 starts the climb again.
      if (fraction >= 1.0f || value > fraction) fraction = value;
      if (progress) progress({fraction, finished, total});
    };
    co_await request->SendAsync(std::move(received));
    std::vector<std::uint8_t> body = request->Stream();
    request->Dispose();
    co_await InflateOnWorker(std::move(body), target, hash, name);
    // Counted only after the file has been inflated and its hash has matched.
    ++finished;
    if (progress) progress({fraction, finished, total});
  } catch (...) {
    failure = std::current_exception();
    std::error_code ignored;
    // Removes a partly written or mismatching file, so that it is not left under a valid hash
    // name.
    fs::remove(target, ignored);
  }
  // The permit goes back on failure as well; otherwise each failed download would leave one slot
  // fewer for those still waiting.
  ++permits;
  if (failure) std::rethrow_exception(failure);
}

Task<void> AssetBundleManager::DownloadAssetBundlesAsync(
    MissingBundles missing, std::function<void(const DownloadProgress&)> progress) {
  if (missing.Count() == 0) co_return;
  fs::create_directories(assetBundlePath_);
  const int total = static_cast<int>(missing.Count());
  // The first report has a total of 0; the real total comes with the reports of the downloads.
  // With nothing missing there is no report at all.
  if (progress) progress({0.0f, 0, 0});
  int permits = kDownloadPermits;
  float fraction = 0.0f;
  int finished = 0;
  std::vector<Task<void>> downloads;
  // Hash and name are passed by value, so the tasks do not depend on the map.
  for (const auto& [hash, name] : missing)
    downloads.push_back(DownloadOneAsync(hash, name, permits, fraction, finished, total, progress));
  co_await Platform::WhenAll(std::move(downloads));
}

// Removes the whole folder, manifest file included, and throws if it does not exist. The manifest
// in memory and the loaded bundles are left as they are.
Task<void> AssetBundleManager::DeleteAssetBundlesAsync() { co_await DeleteFolderOnWorker(assetBundlePath_); }

}  // namespace Velmora::Grillhaus
