/*
 * Drives the keyed store through typed writes, reads, commits and imports in a temporary folder,
 * checking what comes back and which exception refuses the rest. A value passes through a
 * converter on its way in and out: one added to the store, or the fallback that turns plain
 * values, lists and maps into JSON. An entry remembers the type it was written as, and a typed
 * read must ask for that type or a declared base of it. Round trips commit with one store and read
 * with another from the same factory, so the data has to pass through the file. The type registry
 * is shared by the whole process, so the fixture registers its types there once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <unordered_map>

#include "GameSave/Store/EncryptedGameSave.h"
#include "GameSave/Store/GameSaveEnumerator.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "GameSave/Store/SaveErrors.h"
#include "GameSave/Store/SaveTypeRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/AppConfiguration.h"
#include "SaveTestFolder.h"

namespace Velmora::GameSave {
namespace {

using Platform::InvalidCastException;
using Platform::KeyNotFoundException;
using Platform::LogCapture;
using Testing::SaveTestFolder;

// Neither this enum nor PlainRecord is accepted by a converter in these tests; they stand for
// types a store must refuse.
enum class Tier { Bronze, Silver };
struct PlainRecord {
  int value = 0;
};

class Controller {
 public:
  // A virtual member makes the class polymorphic, which is what allows an object's run-time type
  // to be found through a base pointer.
  virtual ~Controller() = default;
  int level = 0;
};
class BoostController : public Controller {};

// Stores a controller's level as one byte and counts its calls.
class LevelConverter : public GameSaveConverter {
 public:
  explicit LevelConverter(int tag) : tag(tag) {}
  bool CanSerialize(const SaveType& type) override {
    // Compares addresses, which relies on TypeOf giving the same object each time for one type.
    // Only the derived pointer type matches, not the one to Controller.
    return &type == &TypeOf<std::shared_ptr<BoostController>>();
  }
  SerializedValue Serialize(const SaveValue& value) override {
    ++writes;
    // Level 9 with tag 1 becomes the bytes {9, 1}. The casts keep the low eight bits, so a level
    // of 256 would be stored as 0.
    return {TypeOf<std::shared_ptr<BoostController>>().Name(),
            {static_cast<uint8_t>(value.As<std::shared_ptr<BoostController>>()->level),
             static_cast<uint8_t>(tag)}};
  }
  SaveValue Deserialize(const std::string&, const std::vector<uint8_t>& bytes) override {
    ++reads;
    auto controller = std::make_shared<BoostController>();
    // Only the first byte is used, and at() throws if there is none. Each call builds a new
    // object, so what is read shares nothing with what was written.
    controller->level = bytes.at(0);
    return SaveValue::From(controller);
  }
  int tag;
  int writes = 0;
  int reads = 0;
};

void RegisterTestTypes(SaveTypeRegistry& types) {
  // The explicit name keeps the stored type name free of the "(anonymous namespace)" part that
  // shows up in the default name of Tier.
  types.Register<std::shared_ptr<BoostController>>("Velmora.GameSave.Tests.BoostController, GameSave");
  types.Register<std::unordered_map<int32_t, double>>();
  types.Register<std::vector<int32_t>>();
}

class KeyedStoreTest : public ::testing::Test {
 protected:
  // Runs before each test, hence RegisterOnce: the registry outlives the fixture. The store
  // already exists by then, which works because it loads its file only on first use.
  void SetUp() override { SaveTypeRegistry::Instance().RegisterOnce(&RegisterTestTypes); }
  std::shared_ptr<GameSaveRef> MakeStore(const std::string& name = "Player") { return factory_.Create(name); }

  // The order of these members matters: the factory takes the folder's path, and the store is made
  // by the factory.
  SaveTestFolder folder_;
  GameSaveRefFactory factory_{SaveSettings{folder_.Path(), "test password"},
                              std::make_shared<DefaultSaveConverter>()};
  std::shared_ptr<GameSaveRef> store_ = MakeStore();
};

TEST_F(KeyedStoreTest, FallbackValuesComeBackAsWrittenThroughACommittedFile) {
  using Nested = std::map<std::string, std::map<std::string, int32_t>>;
  const std::vector<std::string> stages = {"stage_1", "stage_2"};
  // The empty inner map must come back as an entry with no content, not disappear.
  const Nested hires = {{"stage_1", {{"Production", 3}, {"Transport", 1}}}, {"stage_2", {}}};
  const std::unordered_map<int32_t, double> rates = {{1, 0.5}, {-7, 1e300}};
  store_->Write("CurrentMapId", std::string("map_1"));
  store_->Write("LinkedToCloud", true);
  store_->Write("LAST_ONLINE_TIME", int64_t{1'700'000'000'000});
  store_->Write("Int", int32_t{-42});
  store_->Write("Small", uint8_t{200});
  // The largest 64-bit unsigned value; going through a signed integer or a double on the way would
  // change it.
  store_->Write("Huge", uint64_t{18'446'744'073'709'551'615u});
  // Compared exactly below: a float survives widening to double and narrowing back unchanged.
  store_->Write("Ratio", 0.1f);
  store_->Write("Letter", 'q');
  store_->Write("StageUnlockRecord", stages);
  store_->Write("ManagerHireCounts", hires);
  store_->Write("Rates", rates);
  store_->Commit();

  auto reloaded = MakeStore();
  EXPECT_EQ(reloaded->Read<std::string>("CurrentMapId"), "map_1");
  EXPECT_TRUE(reloaded->Read<bool>("LinkedToCloud"));
  EXPECT_EQ(reloaded->Read<int64_t>("LAST_ONLINE_TIME"), 1'700'000'000'000);
  EXPECT_EQ(reloaded->Read<int32_t>("Int"), -42);
  EXPECT_EQ(reloaded->Read<uint8_t>("Small"), 200);
  EXPECT_EQ(reloaded->Read<uint64_t>("Huge"), 18'446'744'073'709'551'615u);
  EXPECT_EQ(reloaded->Read<float>("Ratio"), 0.1f);
  EXPECT_EQ(reloaded->Read<char>("Letter"), 'q');
  EXPECT_EQ(reloaded->Read<std::vector<std::string>>("StageUnlockRecord"), stages);
  EXPECT_EQ(reloaded->Read<Nested>("ManagerHireCounts"), hires);
  // The extra parentheses stop the macro from splitting its arguments at the comma between the
  // template parameters.
  EXPECT_EQ((reloaded->Read<std::unordered_map<int32_t, double>>("Rates")), rates);
}

TEST_F(KeyedStoreTest, UntypedReadGivesJsonScalarsAndTypedReadConvertsThemBack) {
  store_->Write("Int", int32_t{7});
  // A whole number on purpose: the stored text has to keep it apart from an integer for the
  // untyped read to give a double.
  store_->Write("Double", 2.0);
  const SaveValue untyped = store_->Read("Int");
  // The untyped read does not restore the written int32_t; a JSON integer comes back as int64_t.
  EXPECT_EQ(untyped.As<int64_t>(), 7);
  EXPECT_EQ(store_->Read<int32_t>("Int"), 7);
  EXPECT_EQ(store_->Read("Double").As<double>(), 2.0);
  // Only the written type (or a base of it) may be requested, even where a conversion exists.
  EXPECT_THROW(store_->Read<int64_t>("Double"), InvalidCastException);
  EXPECT_THROW(store_->Read<std::string>("Int"), InvalidCastException);
}

TEST_F(KeyedStoreTest, TypesWithoutAConverterAreRefusedByName) {
  // Turns the outcome into text, so a write that is wrongly accepted shows up as "written" in the
  // failed comparison.
  auto message = [&](auto value) {
    try {
      store_->Write("Key", value);
    } catch (const SerializationException& error) {
      return std::string(error.what());
    }
    return std::string("written");
  };
  EXPECT_EQ(message(Tier::Silver), "Type " + TypeOf<Tier>().Name() + " not supported by GameSaveConverter");
  EXPECT_EQ(message(PlainRecord{}),
            "Type " + TypeOf<PlainRecord>().Name() + " not supported by GameSaveConverter");
  // The vector is empty, so the refusal has to come from its element type and not from meeting an
  // unsupported element.
  EXPECT_EQ(message(std::vector<Tier>{}),
            "Type " + TypeOf<std::vector<Tier>>().Name() + " not supported by GameSaveConverter");
  EXPECT_EQ(TypeOf<Tier>().Name(), "Velmora.GameSave.(anonymous namespace).Tier, GameSave");
  // None of the refused writes may leave a partial entry behind.
  EXPECT_FALSE(store_->ContainsKey("Key"));
}

TEST_F(KeyedStoreTest, NullDeletesAndAbsentKeysAreNotFound) {
  store_->Write("CloudSaveID", std::string("abc"));
  store_->Write("CloudSaveID", std::string("def"));
  EXPECT_EQ(store_->Read<std::string>("CloudSaveID"), "def");
  store_->Write("CloudSaveID", nullptr);
  EXPECT_FALSE(store_->ContainsKey("CloudSaveID"));
  EXPECT_THROW(store_->Read("CloudSaveID"), KeyNotFoundException);
  EXPECT_THROW(store_->Read<std::string>("CloudSaveID"), KeyNotFoundException);
  store_->Delete("CloudSaveID");  // absent: no error
  // An empty optional counts as null, so it leaves no entry instead of storing an empty one.
  store_->Write("Optional", std::optional<int32_t>());
  EXPECT_FALSE(store_->ContainsKey("Optional"));
}

TEST_F(KeyedStoreTest, FirstRegisteredConverterWinsForWritingAndReading) {
  auto first = std::make_shared<LevelConverter>(1);
  auto second = std::make_shared<LevelConverter>(2);
  // Both converters accept the type, so only their order in the list decides.
  store_->converters().push_back(first);
  store_->converters().push_back(second);
  auto boost = std::make_shared<BoostController>();
  boost->level = 9;
  store_->Write("Boost", boost);
  boost->level = 10;  // the entry is a snapshot
  // Reading 9 and not 10 shows that the object was turned into bytes during Write, not kept by
  // pointer until later.
  EXPECT_EQ(store_->Read<std::shared_ptr<BoostController>>("Boost")->level, 9);
  EXPECT_EQ(first->writes, 1);
  EXPECT_EQ(first->reads, 1);
  // A zero sum means the second converter was used in neither direction.
  EXPECT_EQ(second->writes + second->reads, 0);
}

TEST_F(KeyedStoreTest, ObjectsAreStoredByRunTimeTypeAndReadAsTheirBase) {
  // C++ offers no way to list a type's bases at run time, so the relation is declared before the
  // read as Controller below.
  DeclareBase<BoostController, Controller>();
  store_->converters().push_back(std::make_shared<LevelConverter>(1));
  std::shared_ptr<Controller> boost = std::make_shared<BoostController>();
  boost->level = 4;
  // The converter refuses the static type, a pointer to Controller, so this write can succeed only
  // if the type is taken from the object itself.
  store_->Write("Boost", boost);  // written through its base pointer
  EXPECT_EQ(store_->Read<std::shared_ptr<Controller>>("Boost")->level, 4);
  EXPECT_EQ(store_->Read<std::shared_ptr<BoostController>>("Boost")->level, 4);
  EXPECT_THROW(store_->Read<std::string>("Boost"), InvalidCastException);
}

TEST_F(KeyedStoreTest, FailedConversionLeavesTheEntryAndIsLogged) {
  store_->Write("Rate", 1.5);
  LogCapture log;
  // JSON has no way to write a NaN, so the value cannot be converted.
  EXPECT_THROW(store_->Write("Rate", std::nan("")), SerializationException);
  // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so this cannot become a JSON string.
  EXPECT_THROW(store_->Write("Name", std::string("\xff\xfe")), SerializationException);
  EXPECT_EQ(log.Messages(Platform::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.Contains("Serialization Failed: "));
  // The old value survives because conversion has to succeed before the entry is replaced.
  EXPECT_EQ(store_->Read<double>("Rate"), 1.5);
}

TEST_F(KeyedStoreTest, FallbackReportsJsonThatDoesNotFitOrDoesNotParse) {
  // Called directly, without a store, so that bytes no Write would produce can be fed to it.
  DefaultSaveConverter fallback;
  const std::string listOfInts = TypeOf<std::vector<int32_t>>().Name();
  auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  LogCapture log;
  EXPECT_THROW(fallback.Deserialize(listOfInts, bytes("[\"a\"]")), SerializationException);
  // The JSON is valid, but 3000000000 is above the int32_t maximum of 2147483647 and must not wrap
  // around.
  EXPECT_THROW(fallback.Deserialize(listOfInts, bytes("[3000000000]")), SerializationException);
  EXPECT_EQ(log.Messages(Platform::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.Contains("Deserialization Failed: "));
  log.Clear();
  // The array is never closed, so parsing itself fails. That gives a different exception from a
  // value that does not fit, and nothing is logged.
  EXPECT_THROW(fallback.Deserialize(listOfInts, bytes("[1,")), Platform::FormatException);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KeyedStoreTest, KeysThatAreNotUtf8AreRefusedSoTheFileStaysReadable) {
  // 0xC3 begins a two-byte UTF-8 sequence whose second byte is absent.
  EXPECT_THROW(store_->Write(std::string("bad\xc3"), int32_t{1}), Platform::ArgumentException);
  store_->Write("good", int32_t{1});
  store_->Commit();
  EXPECT_EQ(MakeStore()->Read<int32_t>("good"), 1);
}

TEST_F(KeyedStoreTest, LoadsItsFileLazilyUnlessFilledByImport) {
  store_->Write("CurrentStageId", std::string("stage_3"));
  store_->Commit();
  // Taken while the entry is stage_3; the file moves on to stage_4 below, so the two sources can
  // be told apart.
  const auto exported = store_->ExportBytes();
  store_->Write("CurrentStageId", std::string("stage_4"));
  store_->Commit();

  EXPECT_TRUE(MakeStore()->ContainsKey("CurrentStageId"));  // loaded on first use

  auto imported = std::dynamic_pointer_cast<EncryptedGameSave>(MakeStore());
  // Neither loading nor importing has happened yet, so there is no path to report.
  EXPECT_FALSE(imported->FullSavePath().has_value());
  imported->ImportBytes(exported);
  // The import sets the path the next commit will use, although the file there was not read.
  EXPECT_EQ(imported->FullSavePath(), folder_.File("Player.savegame"));
  EXPECT_EQ(imported->Read<std::string>("CurrentStageId"), "stage_3");  // not the file's stage_4
}

TEST_F(KeyedStoreTest, NamesGetOneSaveExtensionAndTheEnumeratorListsOnlySaves) {
  auto clock = std::dynamic_pointer_cast<EncryptedGameSave>(MakeStore("GameTime"));
  auto named = std::dynamic_pointer_cast<EncryptedGameSave>(MakeStore("Slot.savegame"));
  EXPECT_EQ(clock->SaveName(), "GameTime.savegame");
  EXPECT_EQ(named->SaveName(), "Slot.savegame");
  clock->Write("LAST_ONLINE_TIME", int64_t{1});
  clock->Commit();
  // Lies in the same folder as the save, so the enumerator has to tell them apart by name.
  SaveTestFolder::WriteBytes(clock->StagingPath(), {1});  // as a crashed commit leaves it
  SaveTestFolder::WriteBytes(folder_.File("notes.txt"), {1});

  EXPECT_EQ(GameSaveEnumerator(folder_.Path()).ToList(),
            std::vector<std::string>{folder_.File("GameTime.savegame")});
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(GameSaveEnumerator(folder_.File("missing")).ToList().empty());
}

TEST(SaveSettings, ComeFromConfigurationWithTheShippedDefaults) {
  SaveTestFolder folder;
  SaveTestFolder::WriteBytes(folder.File("settings.json"), [] {
    const std::string text =
        R"({"GameSaveBasePath": "/data/saves", "GameSaveBaseKey": "configuredpassword0000000"})";
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  const SaveSettings configured =
      SaveSettings::FromConfiguration(Platform::AppConfiguration(folder.File("settings.json")));
  EXPECT_EQ(configured.basePath, "/data/saves");
  EXPECT_EQ(configured.baseKey, "configuredpassword0000000");

  // An absent configuration file is not an error; each setting then falls back to its default.
  const SaveSettings defaults =
      SaveSettings::FromConfiguration(Platform::AppConfiguration(folder.File("absent.json")));
  EXPECT_FALSE(defaults.basePath.empty());
}

TEST(SaveSettings, ASaveWrittenWithTheDefaultPasswordOpens) {
  // Written once by an earlier build under the shipped default; the default must keep opening it.
  SaveTestFolder folder;
  // The store works on a copy in the temporary folder, so the stored sample itself stays
  // unchanged.
  SaveTestFolder::WriteBytes(
      folder.File("Player.savegame"),
      SaveTestFolder::ReadBytes(std::string(VELMORA_TEST_DIR) + "/files/default-key-player.savegame"));
  SaveSettings settings =
      SaveSettings::FromConfiguration(Platform::AppConfiguration(folder.File("absent.json")));
  // Only the folder is replaced; the password stays the default one, which is what this test
  // depends on.
  settings.basePath = folder.Path();
  EncryptedGameSave store("Player", settings, std::make_shared<DefaultSaveConverter>());
  EXPECT_EQ(store.Read<std::string>("CurrentMapId"), "map_1");
  EXPECT_EQ(store.Read<int32_t>("Count"), 7);
}

}  // namespace
}  // namespace Velmora::GameSave
