/*
 * Covers the bundle format from bytes to assets. A sample bundle is written and read back, damaged
 * on purpose, opened as an object that creates assets on demand, and loaded from disk both
 * directly and on a worker. Further tests read WAV headers and resolve dependencies in a manifest.
 * Missing files and assets come back as null, while damaged or malformed data throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../../Support/WavBytes.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Bundles/AssetBundle.h"
#include "Platform/Bundles/AssetBundleManifest.h"
#include "Platform/Bundles/BundleFile.h"
#include "Platform/Bundles/Hash128.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"

using namespace Velmora::Platform;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

using Velmora::Testing::WavBytes;

// The sound has 2 channels of 16 bits, so 4 bytes per frame; 22050 * 4 bytes at 22050 Hz make
// exactly one second. Two text entries allow the order of assets to be checked.
BundleContents Sample() {
  return BundleContents{"audio/music/theme",
                        {BundleEntry{"theme.wav", "AudioClip", WavBytes(1, 2, 22050, 16, 22050 * 4)},
                         BundleEntry{"notes.txt", "TextAsset", Bytes("hello")},
                         BundleEntry{"other.txt", "TextAsset", Bytes("second")}}};
}

}  // namespace

TEST(BundleFileTest, WhatIsWrittenReadsBackWholly) {
  // The "theme" passed here serves to name the bundle in errors; the name in the result comes from
  // the written bytes.
  const auto contents = BundleFile::Read(BundleFile::Write(Sample()), "theme");
  EXPECT_EQ(contents.name, "audio/music/theme");
  ASSERT_EQ(contents.entries.size(), 3u);
  EXPECT_EQ(contents.entries[1].name, "notes.txt");
  EXPECT_EQ(contents.entries[1].kind, "TextAsset");
  EXPECT_EQ(contents.entries[1].bytes, Bytes("hello"));
}

TEST(BundleFileTest, DamagedOrForeignBytesAreRefusedNamingTheBundle) {
  const auto good = BundleFile::Write(Sample());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  // The damaged variants start from the same good bytes and differ in one respect, so a message
  // can be traced to its cause. The byte at offset 8 belongs to the version, which is why the
  // message reports 9.
  auto flipped = good;
  flipped[flipped.size() - 3] ^= 0x40;
  auto truncated = good;
  truncated.resize(good.size() - 10);
  auto version = good;
  version[8] = 9;
  const Case cases[] = {
      {"a flipped bit in an asset", flipped, "Asset bundle 'theme' is damaged: its checksum does not match"},
      {"cut short", truncated, "Asset bundle 'theme' is damaged: its checksum does not match"},
      {"another version", version, "Asset bundle 'theme' has version 9, this build reads version 1"},
      {"not a bundle", Bytes("RIFF....WAVEfmt and then some more text"),
       "Asset bundle 'theme' is not a bundle file"},
      {"empty", {}, "Asset bundle 'theme' is not a bundle file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      BundleFile::Read(c.bytes, "theme");
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "read";
    } catch (const AssetBundleException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(AssetBundleTest, AssetsByNameKindAndStemAreMadeOnceAndShared) {
  AssetBundle bundle(Sample());
  auto clip = bundle.LoadAsset<AudioClip>("theme.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  EXPECT_EQ(clip->Channels(), 2);
  // With no exact match the name is compared without its extension, and the clip made earlier is
  // returned, not a second one.
  EXPECT_EQ(bundle.LoadAsset<AudioClip>("theme.prefab"), clip) << "the name without its extension matches";
  EXPECT_EQ(bundle.LoadAsset<AudioClip>("notes.txt"), nullptr) << "an asset of another kind is not a clip";
  EXPECT_EQ(bundle.LoadAsset<TextAsset>("missing"), nullptr);
  const auto texts = bundle.LoadAllAssets<TextAsset>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, "second");

  // Afterwards the bundle hands out nothing more, but the clip stays alive through the caller's
  // shared pointer.
  bundle.Unload(false);
  EXPECT_EQ(bundle.LoadAsset<AudioClip>("theme.wav"), nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f) << "what a caller took outlives the unload";
}

TEST(AssetBundleTest, FilesOpenSynchronouslyAndOnAWorker) {
  const auto folder = std::filesystem::temp_directory_path() / ("bundle-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    const auto bytes = BundleFile::Write(Sample());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is opened. Binary mode keeps the bytes as they are.
    std::ofstream(folder / "theme", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(AssetBundle::LoadFromFile(folder / "missing"), nullptr);
  auto bundle = AssetBundle::LoadFromFile(folder / "theme");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->Name(), "audio/music/theme");

  GameLoop loop;
  HeadlessDriver driver(loop);
  auto opened = AssetBundle::LoadFromFileAsync(folder / "theme");
  auto missing = AssetBundle::LoadFromFileAsync(folder / "missing");
  // The results are read only once both operations have completed, which happens while frames run;
  // the assertion stops the test if they do not.
  ASSERT_TRUE(driver.RunFramesUntil([&] { return opened.IsCompleted() && missing.IsCompleted(); }));
  EXPECT_EQ(opened.Result()->GetAllAssetNames().size(), 3u);
  EXPECT_EQ(missing.Result(), nullptr);
  std::filesystem::remove_all(folder);
}

TEST(AudioClipTest, WavHeadersGiveLengthOrANamedRefusal) {
  // Length is data bytes divided by bytes per frame and rate: 88200 / 4 / 44100 = 0.5 s. The float
  // file below has one channel of 4 bytes: 64000 / 4 / 8000 = 2 s.
  const auto stereo = AudioClip::FromWav("a.wav", WavBytes(1, 2, 44100, 16, 44100 * 4 / 2));
  EXPECT_FLOAT_EQ(stereo->Length(), 0.5f);
  EXPECT_EQ(stereo->Frequency(), 44100);
  EXPECT_FALSE(stereo->EncodedData().empty());
  EXPECT_FLOAT_EQ(AudioClip::FromWav("f.wav", WavBytes(3, 1, 8000, 32, 8000 * 4 * 2))->Length(), 2.0f);

  // Zero channels would make a frame zero bytes long and leave the length without a meaning, so
  // such a header is refused like a compressed one.
  const std::pair<const char*, std::vector<std::uint8_t>> bad[] = {
      {"not RIFF", Bytes("hello world, not a wave file")},
      {"compressed", WavBytes(2, 1, 8000, 4, 100)},
      {"no channels", WavBytes(1, 0, 8000, 16, 100)},
  };
  for (const auto& [what, bytes] : bad) {
    SCOPED_TRACE(what);
    EXPECT_THROW(AudioClip::FromWav("bad.wav", bytes), FormatException);
  }
}

TEST(AssetBundleManifestTest, HashesAndDependenciesReadBackInManifestOrder) {
  const auto hash = Hash128::Compute(Bytes("abc"));
  ASSERT_TRUE(hash.IsValid());
  EXPECT_EQ(Hash128::Parse(hash.ToString()), hash);
  EXPECT_FALSE(Hash128::Parse("xyz").has_value());

  // The entries cover a chain, a bundle that lists itself, a pair that depend on each other and a
  // default hash, which has to stay invalid through JSON.
  const AssetBundleManifest written({{"shared", hash, {}},
                                     {"ui/atlas", Hash128(), {"shared"}},
                                     {"ui/icons", hash, {"ui/atlas", "ui/icons"}},
                                     {"loop/a", hash, {"loop/b"}},
                                     {"loop/b", hash, {"loop/a"}}});
  const auto manifest = AssetBundleManifest::FromJson(written.ToJson());
  EXPECT_EQ(manifest.GetAllAssetBundles().size(), 5u);
  EXPECT_EQ(manifest.GetAssetBundleHash("ui/icons"), hash);
  EXPECT_FALSE(manifest.GetAssetBundleHash("ui/atlas").IsValid());
  EXPECT_FALSE(manifest.GetAssetBundleHash("unknown").IsValid());
  // "shared" is reached only through "ui/atlas" yet comes first, because the result follows the
  // manifest and not the search. The bundle's own name is left out.
  EXPECT_EQ(manifest.GetAllDependencies("ui/icons"), (std::vector<std::string>{"shared", "ui/atlas"}));
  // The search has to remember what it visited, or the two loop entries would send it round
  // without end.
  EXPECT_EQ(manifest.GetAllDependencies("loop/a"), std::vector<std::string>{"loop/b"});
  EXPECT_THROW(AssetBundleManifest::FromJson("{\"bundles\": 3}"), FormatException);
}
