/*
 * Tests AssetBundleManager on real files in a temporary folder, watching reference counts, the
 * files left on disk and the failure texts. The fixture writes small bundles straight into the
 * manager's folder, either under their names or, once a manifest is installed, under their hashes.
 * Asynchronous calls return tasks that the helpers drive to their end on a game loop. The download
 * tests add an in-process web server that hands out compressed bundles.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../../Support/TaskPump.h"
#include "App/Bundles/AssetBundleManager.h"
#include "GameSave/Crypto/CryptographyExtensions.h"
#include "GameSave/Crypto/Gzip.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Web/LocalWebServer.h"

using namespace Velmora::Platform;
using Velmora::Grillhaus::AssetBundleManager;
namespace fs = std::filesystem;

namespace {

// Builds a bundle with a single text asset, note.txt. The same name with another text gives other
// bytes and so another hash, which is how the tests make a well-formed bundle that is not the one
// listed.
std::vector<std::uint8_t> BundleBytes(const std::string& ownName, const std::string& text = "payload") {
  return BundleFile::Write(
      BundleContents{ownName, {BundleEntry{"note.txt", "TextAsset", {text.begin(), text.end()}}}});
}

class AssetBundleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that was cut short may have left files behind, and the manager must start from an
    // empty folder.
    fs::remove_all(root_);
    manager_ = std::make_shared<AssetBundleManager>(server_, settings_,
                                                    AssetBundleManager::Settings{root_, "build-1"});
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Folder() const { return manager_->AssetBundlePath(); }
  // Bundle names may hold a slash, as in ui/icons, so the parent folder is made first. The stream
  // is a temporary that closes at the end of its statement, so the file is complete before a load
  // reads it. A file already there is overwritten.
  void Put(const fs::path& relative, const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories((Folder() / relative).parent_path());
    std::ofstream(Folder() / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Installs a manifest of the given bundles, each stored under its hash.
  void UseManifest(const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles) {
    // The hash is taken over the plain, uncompressed bytes and serves both as the file name and as
    // the manifest entry. The text includes the bundle's name, so bundles differ in content too.
    // Dependencies are given by name, not by hash.
    std::vector<AssetBundleManifest::Bundle> listed;
    for (const auto& [name, dependencies] : bundles) {
      const auto bytes = BundleBytes(name, "content of " + name);
      Put(Hash128::Compute(bytes).ToString(), bytes);
      listed.push_back({name, Hash128::Compute(bytes), dependencies});
    }
    Install(AssetBundleManifest(listed));
  }
  // The manifest travels as JSON in an asset of an ordinary bundle, which is then gzip-compressed,
  // the form LoadManifestAsync takes.
  void Install(const AssetBundleManifest& manifest) {
    const std::string json = manifest.ToJson();
    const auto bundle = BundleFile::Write(BundleContents{
        "manifest", {BundleEntry{"AssetBundleManifest", "AssetBundleManifest", {json.begin(), json.end()}}}});
    Run(manager_->LoadManifestAsync(Velmora::Compression::GzipCompress(bundle)));
  }
  // Runs the loop until the task is done. It is separate from Run because ASSERT_TRUE can only be
  // used in a function that returns void.
  template <class T>
  void Settle(Task<T>& task) {
    ASSERT_TRUE(Velmora::Testing::Settle(loop_, task));
  }
  // Taking the task by value keeps it alive until its result is read. Result throws the task's
  // failure, so an unexpected one fails the test.
  template <class T>
  T Run(Task<T> task) {
    Settle(task);
    return task.Result();
  }
  // Gives the text of the exception a task ended with. A task that succeeds gives "no failure",
  // which then shows up in the failed comparison.
  std::string FailureOf(Task<void> task) {
    Settle(task);
    try {
      task.Result();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no failure";
  }

  GameLoop loop_;
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path root_ = fs::temp_directory_path() / ("bundle-manager-" + std::to_string(getpid()));
  std::shared_ptr<LocalWebServer> server_ = std::make_shared<LocalWebServer>();
  std::shared_ptr<StoredSettings> settings_ = std::make_shared<StoredSettings>();
  std::shared_ptr<AssetBundleManager> manager_;
};

TEST_F(AssetBundleManagerTest, OneBundleIsOpenedOnceAndCountedPerLoadWhateverTheCase) {
  Put("ui/icons", BundleBytes("ui/icons"));
  // The file lies under the lower-case name, so the name asked for has to be folded to it, both
  // for finding the file and for counting. The two loads below make 2, and the two unloads, in
  // different spellings, bring it back to 0.
  auto first = manager_->LoadAssetBundle("UI/Icons");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager_->LoadAssetBundle("ui/icons"), first);
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 2);
  manager_->UnloadAssetBundle("ui/icons");
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 1);
  manager_->UnloadAssetBundle("UI/ICONS");
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 0);
  manager_->UnloadAssetBundle("ui/icons");  // not loaded: nothing

  // A load with release afterwards opens and closes a bundle nobody holds; the asset lives on.
  auto asset = manager_->LoadAsset<TextAsset>("ui/icons", "note.txt");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->text, "payload");
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 0);
  // Kept without release only when an asset came back.
  EXPECT_EQ(manager_->LoadAsset<TextAsset>("ui/icons", "absent.txt", false, {}), nullptr);
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 0);
}

TEST_F(AssetBundleManagerTest, VariantsAreTriedBeforeThePlainNameAndMissingFilesGiveNone) {
  Put("scene", BundleBytes("scene"));
  // Only the plain file exists yet, so the hd variant is tried in vain and the load falls back to
  // scene. Once scene.hd is there, the same call gives that one.
  EXPECT_EQ(manager_->LoadAssetBundle("scene", {"hd"})->Name(), "scene");
  Put("scene.hd", BundleBytes("scene.hd"));
  EXPECT_EQ(manager_->LoadAssetBundle("scene", {"hd"})->Name(), "scene.hd");
  // The plain name only, whatever the variants.
  EXPECT_EQ(manager_->LoadAllAssets<TextAsset>("scene", false, {"hd"})->size(), 1u);
  // One reference comes from the first fallback load and one from LoadAllAssets, which was told
  // not to release.
  EXPECT_EQ(manager_->ReferenceCount("scene"), 2);
  // The asynchronous form does try them, and gives its reference back when asked.
  EXPECT_EQ(Run(manager_->LoadAllAssetsAsync<TextAsset>("scene", false, {"hd"}))->size(), 1u);
  EXPECT_EQ(manager_->ReferenceCount("scene.hd"), 2);
  // The count of scene.hd rises from 2 to 3 for this load and returns to 2 with the release.
  EXPECT_TRUE(Run(manager_->LoadAllAssetsAsync<TextAsset>("scene", true, {"hd"})).has_value());
  EXPECT_EQ(manager_->ReferenceCount("scene.hd"), 2);
  EXPECT_EQ(manager_->ReferenceCount("scene"), 2) << "the bundle asked for is not the one released";

  EXPECT_EQ(manager_->LoadAssetBundle("absent"), nullptr);
  EXPECT_EQ(manager_->LoadAssetBundle("absent", {"encrypted"}), nullptr);
  // A failed lookup must leave no count behind under either of the names it tried.
  EXPECT_EQ(manager_->ReferenceCount("absent"), 0);
  EXPECT_EQ(manager_->ReferenceCount("absent.encrypted"), 0);
}

TEST_F(AssetBundleManagerTest, EncipheredBundlesAreDecipheredWithTheConfiguredKey) {
  // No key is passed here and the settings in SetUp name none, so the test relies on both sides
  // using the same default. The variant is part of the file name: asking for secret as encrypted
  // opens secret.encrypted.
  Put("secret.encrypted", Velmora::Cryptography::Extensions::GetEncrypted(BundleBytes("secret.encrypted")));
  auto asset = manager_->LoadAsset<TextAsset>("secret", "note.txt", {"encrypted"});
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->text, "payload");
  EXPECT_EQ(manager_->ReferenceCount("secret.encrypted"), 0) << "released under the bundle's own name";

  auto async = Run(manager_->LoadAssetAsync<TextAsset>("secret", "note.txt", {"encrypted"}));
  ASSERT_NE(async, nullptr);
}

TEST_F(AssetBundleManagerTest, ADamagedBundleFailsNamingIt) {
  auto bytes = BundleBytes("ui/icons");
  // One flipped bit in the last byte is enough. No manifest is loaded, so the damage has to be
  // found from the bundle alone.
  bytes.back() ^= 1;
  Put("ui/icons", bytes);
  try {
    manager_->LoadAssetBundle("ui/icons");
    // Reached only if the load did not throw; without it, a missing exception would pass
    // unnoticed.
    ADD_FAILURE();
  } catch (const AssetBundleException& error) {
    EXPECT_NE(std::string(error.what()).find("'ui/icons'"), std::string::npos) << error.what();
  }
  EXPECT_EQ(manager_->ReferenceCount("ui/icons"), 0);
}

TEST_F(AssetBundleManagerTest, WithAManifestFilesGoByHashAndMustMatchIt) {
  UseManifest({{"ui/icons", {}}, {"tampered", {}}});
  ASSERT_NE(manager_->AssetBundleManifest(), nullptr);
  auto icons = manager_->LoadAssetBundle("ui/icons");
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->LoadAsset<TextAsset>("note.txt")->text, "content of ui/icons");

  // Another valid bundle under the hash of "tampered": whole and well formed, but not the one listed.
  const auto hash = manager_->AssetBundleManifest()->GetAssetBundleHash("tampered").ToString();
  // Overwrites the file that UseManifest stored under this hash, so the file name still matches
  // the manifest and only the content gives the change away.
  Put(hash, BundleBytes("tampered", "something else"));
  const std::string expected = "Asset bundle 'tampered' does not match its manifest hash " + hash;
  try {
    manager_->LoadAssetBundle("tampered");
    ADD_FAILURE();
  } catch (const AssetBundleException& error) {
    EXPECT_EQ(error.what(), expected);
  }
  // The wrapper turns a load that returns a bundle into the Task<void> that FailureOf takes. The
  // manager comes in as a parameter, since parameters are kept in the coroutine's frame while
  // captures stay in the lambda object.
  EXPECT_EQ(FailureOf([](AssetBundleManager& m) -> Task<void> {
              co_await m.LoadAssetBundleAsync("tampered");
            }(*manager_)),
            expected);
  EXPECT_EQ(manager_->ReferenceCount("tampered"), 0);
}

// One bundle is loaded synchronously and the other asynchronously, so both forms must take a
// reference on shared. Its count goes from 2 to 1 when a is unloaded, and to 0 only with b.
TEST_F(AssetBundleManagerTest, DependenciesLoadWithABundleAndStayWhileAnotherHoldsThem) {
  UseManifest({{"shared", {}}, {"a", {"shared"}}, {"b", {"shared"}}});
  ASSERT_NE(manager_->LoadAssetBundle("a"), nullptr);
  ASSERT_NE(Run(manager_->LoadAssetBundleAsync("b")), nullptr);
  EXPECT_EQ(manager_->ReferenceCount("shared"), 2);
  Run(manager_->UnloadAssetBundleAsync("a"));
  EXPECT_EQ(manager_->ReferenceCount("a"), 0);
  EXPECT_EQ(manager_->ReferenceCount("shared"), 1);
  Run(manager_->UnloadAssetBundleAsync("b"));
  EXPECT_EQ(manager_->ReferenceCount("shared"), 0);
}

TEST_F(AssetBundleManagerTest, TwoAsynchronousLoadsStartedTogetherOpenTheBundleOnce) {
  Put("music", BundleBytes("music"));
  // Both tasks are started before either is run to its end, so the second request arrives without
  // waiting for the first. They must share one bundle and still count two references.
  auto first = manager_->LoadAssetBundleAsync("music");
  auto second = manager_->LoadAssetBundleAsync("MUSIC");
  EXPECT_EQ(Run(std::move(first)), Run(std::move(second)));
  EXPECT_EQ(manager_->ReferenceCount("music"), 2);
}

TEST_F(AssetBundleManagerTest, TheManifestIsInstalledOnlyFromAWholeManifestBundle) {
  // Three inputs fail at three successive stages: bytes that are not gzip, gzip data that is not a
  // bundle, and a bundle without the manifest asset. None of them may leave a manifest file in the
  // folder.
  EXPECT_NE(FailureOf(manager_->LoadManifestAsync({1, 2, 3})).find("gzip"), std::string::npos);
  const std::vector<std::uint8_t> notABundle{'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'};
  // A result of 0 from rfind with start 0 means that the text begins with this phrase; what
  // follows it is left open.
  EXPECT_EQ(FailureOf(manager_->LoadManifestAsync(Velmora::Compression::GzipCompress(notABundle)))
                .rfind("Failed to load manifest asset bundle", 0),
            0u);
  const auto empty = BundleFile::Write(BundleContents{"manifest", {}});
  EXPECT_EQ(FailureOf(manager_->LoadManifestAsync(Velmora::Compression::GzipCompress(empty))),
            "Failed to load asset bundle manifest");
  EXPECT_FALSE(fs::exists(Folder() / "manifest"));

  UseManifest({{"a", {}}});
  EXPECT_TRUE(fs::exists(Folder() / "manifest"));
  EXPECT_FALSE(fs::exists(Folder() / "manifest.temp"));
}

TEST_F(AssetBundleManagerTest, EnumerationDeletesStaleFilesAndListsTheMissingOnes) {
  // The folder is brought into four states: a is intact, b is gone, c has content that does not
  // match its hash, and stray.bin is in no manifest. The damaged c is both deleted and listed as
  // missing, so that it can be fetched again. The manifest file stays although it is no listed
  // bundle.
  UseManifest({{"a", {}}, {"b", {}}, {"c", {}}});
  const auto& manifest = *manager_->AssetBundleManifest();
  fs::remove(Folder() / manifest.GetAssetBundleHash("b").ToString());
  Put(manifest.GetAssetBundleHash("c").ToString(), BundleBytes("c", "damaged"));
  Put("stray.bin", {1, 2, 3});
  const auto missing = Run(manager_->EnumerateMissingAssetBundlesAsync());
  EXPECT_EQ(missing.Values(), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(fs::exists(Folder() / "manifest"));
  EXPECT_TRUE(fs::exists(Folder() / manifest.GetAssetBundleHash("a").ToString()));
  EXPECT_FALSE(fs::exists(Folder() / "stray.bin"));
  EXPECT_FALSE(fs::exists(Folder() / manifest.GetAssetBundleHash("c").ToString()));
}

TEST_F(AssetBundleManagerTest, TheAssetPackIsCheckedOncePerBuild) {
  fs::create_directories(Folder());
  Put("old", {1});
  EXPECT_EQ(FailureOf(manager_->ExtractAssetPackAsync()), "No asset bundle manifest is loaded");
  // The build id is stored only after a successful check, so a failed one is repeated next time.
  EXPECT_FALSE(settings_->HasKey(AssetBundleManager::ASSET_PACK_GUID_KEY));

  UseManifest({{"a", {}}});
  Run(manager_->ExtractAssetPackAsync());
  EXPECT_EQ(settings_->GetString(AssetBundleManager::ASSET_PACK_GUID_KEY), "build-1");
  EXPECT_FALSE(fs::exists(Folder() / "old"));

  // Same build, files present: nothing is touched, not even a new stray file.
  Put("new-stray", {2});
  // A new manager on the same settings acts like a restart of the game. It finds build-1 already
  // stored and skips the work, which is why it has no manifest afterwards.
  manager_ = std::make_shared<AssetBundleManager>(server_, settings_,
                                                  AssetBundleManager::Settings{root_, "build-1"});
  Run(manager_->ExtractAssetPackAsync());
  EXPECT_EQ(manager_->AssetBundleManifest(), nullptr);
  EXPECT_TRUE(fs::exists(Folder() / "new-stray"));
}

class AssetBundleDownloadTest : public AssetBundleManagerTest {
 protected:
  // Serves `count` bundles gzip-compressed under their hashes and returns the missing map.
  AssetBundleManager::MissingBundles Serve(int count) {
    // Maps each hash to its bundle name. The server hands out compressed data while the hash
    // belongs to the plain bytes, so a download can be verified only after it is unpacked.
    AssetBundleManager::MissingBundles missing;
    for (int i = 0; i < count; ++i) {
      const auto bytes = BundleBytes("bundle" + std::to_string(i));
      const auto hash = Hash128::Compute(bytes).ToString();
      server_->Serve("http://cdn.local/bundles/" + hash, Velmora::Compression::GzipCompress(bytes));
      missing.Add(hash, "bundle" + std::to_string(i));
    }
    return missing;
  }
  std::vector<AssetBundleManager::DownloadProgress> reports_;
  // Reports are appended in the order they arrive, so front and back are the first and the last
  // one. The callback holds the fixture's address and must not outlive it.
  std::function<void(const AssetBundleManager::DownloadProgress&)> Record() {
    return [this](const AssetBundleManager::DownloadProgress& p) { reports_.push_back(p); };
  }
};

TEST_F(AssetBundleDownloadTest, ManyDownloadsRunTenAtATimeAndEndWithAFullReport) {
  manager_->SetBaseUrl("http://cdn.local/bundles");
  // Small chunks spread each download over several steps, so that many overlap and the limit of 10
  // is actually reached by the 25 files.
  server_->SetChunkSize(16);
  const auto missing = Serve(25);
  Run(manager_->DownloadAssetBundlesAsync(missing, Record()));
  EXPECT_EQ(server_->MostInFlight(), 10);
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.front().total, 0);
  EXPECT_EQ(reports_.back().finished, 25);
  EXPECT_EQ(reports_.back().total, 25);
  for (const auto& [hash, name] : missing) EXPECT_TRUE(fs::exists(Folder() / hash)) << name;
  EXPECT_EQ(server_->Requested().front(), "http://cdn.local/bundles/" + missing.begin()->first);

  reports_.clear();
  Run(manager_->DownloadAssetBundlesAsync({}, Record()));
  EXPECT_TRUE(reports_.empty()) << "an empty map reports nothing";
}

TEST_F(AssetBundleDownloadTest, AFailedOrMismatchedDownloadLeavesNoFileAndFailsTheWhole) {
  // This base address ends with a slash and the one in the test above does not; both must lead to
  // the same file addresses.
  manager_->SetBaseUrl("http://cdn.local/bundles/");
  auto missing = Serve(3);
  // The expected message pairs keys[1] with bundle1, so the test counts on the keys coming in the
  // order in which Serve added them.
  const auto keys = missing.Keys();
  // Bundle 1 is served with bytes that are not the listed bundle; bundle 2 is not served at all,
  // over a file already there.
  server_->Serve("http://cdn.local/bundles/" + keys[1],
                 Velmora::Compression::GzipCompress(BundleBytes("evil")));
  server_->Remove("http://cdn.local/bundles/" + keys[2]);
  Put(keys[2], {9, 9});
  const std::string failure = FailureOf(manager_->DownloadAssetBundlesAsync(missing, Record()));
  // Bundles 1 and 2 both fail, and the error of bundle 1 is the one passed on. Bundle 0 is kept
  // and is the only one counted as finished, while the old file of bundle 2 is removed although
  // nothing replaced it.
  EXPECT_EQ(failure, "Downloaded asset bundle 'bundle1' does not match its manifest hash " + keys[1]);
  EXPECT_TRUE(fs::exists(Folder() / keys[0]));
  EXPECT_FALSE(fs::exists(Folder() / keys[1]));
  EXPECT_FALSE(fs::exists(Folder() / keys[2]));
  EXPECT_EQ(reports_.back().finished, 1);

  manager_->SetBaseUrl("");
  EXPECT_NE(FailureOf(manager_->DownloadAssetBundlesAsync(Serve(1), nullptr)).find("BaseUrl"),
            std::string::npos);
}

TEST_F(AssetBundleManagerTest, DeletingTheFolderNeedsOne) {
  Put("a", {1});
  Run(manager_->DeleteAssetBundlesAsync());
  EXPECT_FALSE(fs::exists(Folder()));
  // The first call removed the folder itself, so a second one has nothing to delete and must fail
  // instead of passing silently.
  EXPECT_NE(FailureOf(manager_->DeleteAssetBundlesAsync()).find("does not exist"), std::string::npos);
}

}  // namespace
