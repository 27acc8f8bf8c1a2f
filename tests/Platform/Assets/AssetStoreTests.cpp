/*
 * Exercises loading of assets by path from a temporary data folder. The fixture registers a reader
 * that turns JSON into Note objects; tests write files, load them and look at the shared objects,
 * the error texts and the order of enable and disable hooks. References are loaded through the
 * same store, so one file yields one object however it is reached. Failed loads leave nothing
 * behind, which lets several tests rewrite one file and load it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Platform/Assets/AssetReader.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Platform {
namespace {

using ::testing::HasSubstr;

// Reports its hooks to a list owned by the fixture and can be made to fail on enabling. The name
// is already set when OnEnable runs, since the events contain it.
struct Note : DataAsset {
  std::string text;
  std::shared_ptr<Note> next;
  // Not owned, and null for notes made by readers that do not set it; the hooks then record
  // nothing.
  std::vector<std::string>* events = nullptr;
  void OnEnable() override {
    if (events) events->push_back("enable " + Name());
    if (text == "refuse") throw InvalidOperationException("Note '" + Name() + "' refuses to enable");
  }
  void OnDisable() override {
    if (events) events->push_back("disable " + Name());
  }
};

class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep tests that run at the same time out of each other's folders.
    // Leftovers of an earlier run are removed before the store opens.
    root_ = std::filesystem::temp_directory_path() /
            ("asset_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    store_ = std::make_unique<AssetStore>(root_);
    store_->RegisterKind<Note>([this](const AssetReader& r) {
      auto note = std::make_shared<Note>();
      note->text = r.String("text", "");
      // Reading the reference loads the other note first, so that one is finished and enabled
      // before this one.
      note->next = r.OptionalRef<Note>("next");
      note->events = &events_;
      return note;
    });
  }
  void TearDown() override {
    // The store goes first because ending it runs OnDisable, which writes to events_. As a member,
    // events_ would be destroyed before store_, and the hooks would then write to a dead list.
    store_.reset();
    std::filesystem::remove_all(root_);
  }
  // Takes the path as Load does, without extension. The stream is a temporary, so the file is
  // written and closed before the function returns.
  void Write(const std::string& path, const std::string& text) {
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Turns the outcome into text. A load that succeeds gives "no error", which then fails the
  // comparison with a readable message, and other exception types pass through to the test.
  std::string LoadError(const std::string& path) {
    try {
      store_->Load<Note>(path);
    } catch (const AssetLoadException& error) {
      return error.what();
    }
    return "no error";
  }

  std::filesystem::path root_;
  std::unique_ptr<AssetStore> store_;
  std::vector<std::string> events_;
};

TEST_F(AssetStoreTest, LoadsOncePerPathAndNamesTheAssetAfterItsPath) {
  Write("GameData/Notes/a", R"({"text": "hello", "next": "GameData/Notes/b"})");
  Write("GameData/Notes/b", R"({"text": "world"})");
  auto a = store_->Load<Note>("GameData/Notes/a");
  auto b = store_->Load<Note>("GameData/Notes/b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name(), "a");
  EXPECT_EQ(a->text, "hello");
  EXPECT_EQ(a->next, b);  // the reference and the direct load share one object
  EXPECT_EQ(store_->Load<Note>("GameData/Notes/a"), a);
  // A referenced asset is enabled before the one that refers to it, each once.
  EXPECT_THAT(events_, ::testing::ElementsAre("enable b", "enable a"));
}

TEST_F(AssetStoreTest, TwoSpellingsOfOnePathShareOneAsset) {
  Write("GameData/Notes/a", R"({"text": "hello"})");
  auto a = store_->Load<Note>("GameData/Notes/a");
  // The folder "Other" does not exist, so the ".." has to be resolved in the path itself, before
  // the file is opened. The cleaned path is the key under which the asset is shared.
  for (const char* spelling : {"GameData//Notes/a", "GameData/./Notes/a", "GameData/Other/../Notes/a"})
    EXPECT_EQ(store_->Load<Note>(spelling), a) << spelling;
  EXPECT_EQ(a->Name(), "a");
  EXPECT_EQ(store_->LoadedCount(), 1u);
}

TEST_F(AssetStoreTest, APathWithoutAFileYieldsNone) {
  EXPECT_EQ(store_->Load<Note>("GameData/Notes/none"), nullptr);
}

TEST_F(AssetStoreTest, FileKindsReadTheirOwnFormatByPathAndExtension) {
  struct Picture {
    std::string bytes;
  };
  int reads = 0;
  // A file kind gets the file's path and parses the bytes itself. Its exceptions reach the caller
  // as AssetLoadException, with the file name and the original text in the message.
  store_->RegisterFileKind<Picture>(".pic", [&reads](const std::filesystem::path& file) {
    ++reads;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.rfind("PIC", 0) != 0) throw InvalidOperationException("not a picture");
    return std::make_shared<Picture>(Picture{bytes});
  });
  EXPECT_TRUE(store_->HasKind<Picture>());
  std::filesystem::create_directories(root_ / "UI/Icons");
  std::ofstream(root_ / "UI/Icons/coin.pic") << "PIC coin";
  std::ofstream(root_ / "UI/Icons/bad.pic") << "JPEG";
  // A valid note, so the refusal at the end of the test comes from the path already being held as
  // a picture and not from a bad file.
  Write("UI/Icons/coin", R"({"text": "a note beside the picture"})");

  auto coin = store_->Load<Picture>("UI/Icons/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->bytes, "PIC coin");
  EXPECT_EQ(store_->Load<Picture>("UI//Icons/./coin"), coin);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(store_->Load<Picture>("UI/Icons/none"), nullptr);
  try {
    store_->Load<Picture>("UI/Icons/bad");
    FAIL() << "no error";
  } catch (const AssetLoadException& error) {
    EXPECT_THAT(error.what(), HasSubstr("UI/Icons/bad.pic"));
    EXPECT_THAT(error.what(), HasSubstr("not a picture"));
  }
  // A path that leaves the data folder is an error, whereas a missing file inside it just yields
  // null.
  EXPECT_THROW(store_->Load<Picture>("../outside"), AssetLoadException);
  // One path is one asset: the note of the same name is another kind.
  EXPECT_THROW(store_->Load<Note>("UI/Icons/coin"), AssetLoadException);
}

TEST_F(AssetStoreTest, DisableHooksRunOnUnloadAndWhenTheStoreEnds) {
  Write("GameData/a", R"({})");
  Write("GameData/b", R"({"next": "GameData/a"})");
  store_->Load<Note>("GameData/b");
  // Unloading "b" leaves "a" loaded although "b" referred to it, so the second load of "b" enables
  // only "b". When the store ends, "b" is disabled before the "a" it refers to.
  store_->Unload("GameData/b");
  EXPECT_FALSE(store_->IsLoaded("GameData/b"));
  EXPECT_TRUE(store_->IsLoaded("GameData/a"));
  store_->Load<Note>("GameData/b");  // loads afresh: enabled again
  store_.reset();
  EXPECT_THAT(events_, ::testing::ElementsAre("enable a", "enable b", "disable b", "enable b", "disable b",
                                              "disable a"));
}

TEST_F(AssetStoreTest, BadFilesFailWithTheFileTheFieldAndWhatWasExpected) {
  struct Case {
    const char* content;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"text": 5})", "GameData/bad.json: field \"text\": expected a string, found a number"},
      {"{\n  \"text\": \"a\",,\n}", "GameData/bad.json: is not valid JSON at line 2"},
      {R"([1, 2])", "GameData/bad.json: expected a JSON object at the top level"},
      {R"({"next": "GameData/missing"})",
       "GameData/bad.json: field \"next\": expected the path of an existing asset, but \"GameData/missing\" "
       "names no file"},
      {R"({"next": "GameData/bad"})", "GameData/bad.json: references itself"},
      {R"({"next": "../outside"})", "outside.json: an asset path is relative to the data folder"},
      {R"({"text": "a", "o": {"x": 1, "x": 2}})",
       "GameData/bad.json: repeats the member \"x\" in one object"},
  };
  for (const auto& c : cases) {
    Write("GameData/bad", c.content);
    EXPECT_THAT(LoadError("GameData/bad"), HasSubstr(c.expected)) << c.content;
    EXPECT_FALSE(store_->IsLoaded("GameData/bad"));
  }
}

// The message points at the file that has to be corrected, not at the one that was asked for, and
// the outer asset is dropped as well.
TEST_F(AssetStoreTest, ANestedFailureNamesTheInnerFile) {
  Write("GameData/outer", R"({"next": "GameData/inner"})");
  Write("GameData/inner", R"({"text": ["x"]})");
  EXPECT_THAT(LoadError("GameData/outer"),
              HasSubstr("GameData/inner.json: field \"text\": expected a string"));
  EXPECT_FALSE(store_->IsLoaded("GameData/outer"));
}

TEST_F(AssetStoreTest, AnAssetWhoseEnableHookFailsIsNotKept) {
  Write("GameData/refusing", R"({"text": "refuse"})");
  // The second attempt must fail like the first: a half-enabled note kept by the store would be
  // handed out without running its hook again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(store_->Load<Note>("GameData/refusing"), InvalidOperationException) << attempt;
    EXPECT_FALSE(store_->IsLoaded("GameData/refusing")) << attempt;
  }
}

TEST_F(AssetStoreTest, ScalarReadersCheckTypesAndRanges) {
  struct Case {
    const char* json;
    std::function<void(const AssetReader&)> read;
    const char* expected;
  };
  // 3000000000 exceeds the 32-bit maximum of 2147483647. Field names in messages show the way to
  // the value, with dots between members and indexes counted from 0, so "v[1]" is the second
  // element.
  const Case cases[] = {
      {R"({"v": 3000000000})", [](const AssetReader& r) { r.Int32("v"); }, "expected a 32-bit integer"},
      {R"({"v": 1.5})", [](const AssetReader& r) { r.Int64("v"); },
       "expected an integer, found a fractional number"},
      {R"({"v": "12x"})", [](const AssetReader& r) { r.BigIntegerBytes("v"); },
       "expected a decimal integer string, found \"12x\""},
      {R"({"v": "1"})", [](const AssetReader& r) { r.Float("v"); }, "expected a number, found a string"},
      {R"({"v": [1, "a"]})", [](const AssetReader& r) { r.Int64s("v"); },
       "field \"v[1]\": expected an integer"},
      {R"({"o": {"p": null}})", [](const AssetReader& r) { r.Field("o").String("p"); },
       "field \"o.p\": expected a string, found null"},
      {R"({})", [](const AssetReader& r) { r.String("missing"); }, "field \"missing\": is missing"},
  };
  for (const auto& c : cases) {
    // Registering the kind again replaces the reader, so each case runs its own accessor on the
    // same path.
    store_->RegisterKind<Note>([&c](const AssetReader& r) {
      c.read(r);
      return std::make_shared<Note>();
    });
    Write("GameData/scalars", c.json);
    EXPECT_THAT(LoadError("GameData/scalars"), HasSubstr(c.expected)) << c.json;
  }
}

// Thirty digits do not fit 64 bits, and a JSON number could lose digits on the way, so the value
// is kept as a string.
TEST_F(AssetStoreTest, BigIntegersAreDecimalStringsOfAnyLength) {
  BigInteger read;
  store_->RegisterKind<Note>([&read](const AssetReader& r) {
    read = r.Field("v").AsBigInteger();
    return std::make_shared<Note>();
  });
  Write("GameData/big", R"({"v": "-123456789012345678901234567890"})");
  store_->Load<Note>("GameData/big");
  EXPECT_EQ(read.ToString(), "-123456789012345678901234567890");
}

}  // namespace
}  // namespace Velmora::Platform
