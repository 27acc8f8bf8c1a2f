/*
 * Checks that design data files turn into linked assets and that a broken file is reported by
 * file, field and expected content. SetUp builds a private directory with a small valid set of
 * tables, abilities, a stage and a map, and an asset store reads it by paths without the .json
 * ending. The failure tests mostly change one field of a valid document, write it under a spare
 * path and compare the text that LoadError returns. The store keeps what it has loaded, so a path
 * must be unloaded before it is rewritten.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetStore.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Design/DesignDataAssets.h"
#include "Simulation/Design/DesignDataReaders.h"

namespace Velmora::Mintwell {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// A one-floor stage in the shape the factory scene expects, plus the map that names it.
Json ValidStage() {
  // Level tables appear in three forms here: an inline array, the path of a table file, and an
  // object with values. Carts and Line1 need attributes that set a worker count at the last level,
  // or the stage is refused.
  return Json::parse(R"({
    "currency": "cash", "unlockCost": "250", "prestige": "GameData/Abilities/prestige",
    "prestigeCost": ["100", "1000"], "rootNode": "Warehouse",
    "nodes": {
      "Warehouse": {"type": "Warehouse", "upgradeCosts": ["0"], "children": [{"node": "Carts", "weight": 6}]},
      "Carts": {"type": "WarehouseComposite", "upgradeCosts": "GameData/LevelTables/costs",
                "attributes": "GameData/Abilities/levels", "children": [{"node": "Top", "weight": 4}]},
      "Top": {"type": "ElevatorStorage", "children": [{"node": "Lift", "weight": 2}]},
      "Lift": {"type": "Elevator", "upgradeCosts": {"values": ["0", "5"]}, "children": [{"node": "Store1", "weight": 3}]},
      "Store1": {"type": "WorkerStorage", "index": 0, "children": [{"node": "Line1", "weight": 4}],
                 "barrier": {"cost": "500", "duration": 60000, "superCashCostFactor": 1.5}},
      "Line1": {"type": "WorkerComposite", "upgradeCosts": "GameData/LevelTables/costs", "attributes": "GameData/Abilities/levels",
                "children": [{"node": "Source1", "weight": 6}]},
      "Source1": {"type": "Source", "upgradeCosts": ["0"]}
    }})");
}

class DesignDataReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs in parallel processes apart; the remove_all below clears
    // leftovers of an earlier process that had the same id.
    root_ =
        std::filesystem::temp_directory_path() /
        ("design_readers_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    store_ = std::make_unique<Velmora::Platform::AssetStore>(root_);
    RegisterDesignDataKinds(*store_);
    Write("GameData/LevelTables/costs", Json{{"values", {"0", "10", "20"}}});
    // The operation may be given by name or by number: 3 reads as Override. The costs table also
    // serves as worker counts here, and its last entry, 20, lies within the accepted 0 to 1000.
    Write("GameData/Abilities/levels", Json::parse(R"({"tag": "Level", "durations": [0], "leveledEffects": [
        {"effect": {"tag": "Level", "attribute": "WorkerNode.Capacity", "operation": "Override"}, "levelTable": ["0", "5", "9"]},
        {"effect": {"attribute": "CompositeNode.WorkerCount", "operation": 3}, "levelTable": "GameData/LevelTables/costs"}]})"));
    Write("GameData/Abilities/prestige", Json::parse(R"({"tag": "Prestige", "leveledEffects": []})"));
    // Sets a capacity but no worker count, which Carts must have at its last level.
    Write("GameData/Abilities/capacity_only", Json::parse(R"({"leveledEffects": [
        {"effect": {"attribute": "WorkerNode.Capacity", "operation": "Override"}, "levelTable": ["0", "5"]}]})"));
    // A worker count written in fixed point by mistake.
    Write("GameData/Abilities/fixed_count", Json::parse(R"({"leveledEffects": [
        {"effect": {"attribute": "CompositeNode.WorkerCount", "operation": "Override"}, "levelTable": ["0", "10000000000"]}]})"));
    Write("GameData/Stages/stage2", ValidStage());
    Write("GameData/Maps/map1", Json::parse(R"({"currency": "cash", "unlockCost": "0", "rootNode": "first",
        "nodes": {"first": {"stage": "GameData/Stages/stage2", "children": []}}})"));
  }
  void TearDown() override {
    // The store goes first, so that it no longer exists when its directory is deleted.
    store_.reset();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& path, const Json& json) {
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // Load can read it.
    std::ofstream(file) << json.dump();
  }
  // Returns the text of the exception that loading T throws. A load that succeeds gives "no
  // error", a marker the case table can expect like any message.
  template <class T>
  std::string LoadError(const std::string& path) {
    try {
      store_->Load<T>(path);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }

  std::filesystem::path root_;
  std::unique_ptr<Velmora::Platform::AssetStore> store_;
};

TEST_F(DesignDataReaderTest, AStageLoadsWithItsTablesAbilitiesAndLinks) {
  auto map = store_->Load<Map>("GameData/Maps/map1");
  ASSERT_TRUE(map);
  auto stage = map->Item("first")->Stage();
  // The same object both times: the store hands out the stage the map already loaded instead of
  // making a second one.
  EXPECT_EQ(stage, store_->Load<Stage>("GameData/Stages/stage2"));
  // The name comes from the file's own name; the JSON has no such field.
  EXPECT_EQ(stage->StageName(), "stage2");
  EXPECT_EQ(stage->UnlockCurrency(), "cash");
  EXPECT_EQ(stage->UnlockCost(), 250);
  EXPECT_EQ(stage->PrestigeCost()->Item(1), 1000);
  EXPECT_EQ(stage->RootNode()->Name(), "Warehouse");
  const auto* carts = stage->Item("Carts");
  const auto* line = stage->Item("Line1");
  EXPECT_EQ(carts->UpgradeCosts(), line->UpgradeCosts());  // one table file, shared
  EXPECT_EQ(carts->ParentLink()->Weight(), 6.0f);
  EXPECT_EQ(line->ParentLink()->Parent()->Name(), "Store1");
  EXPECT_EQ(stage->Item("Lift")->UpgradeCosts()->Item(1), 5);
  const auto& barrier = stage->Item("Store1")->Barrier();
  EXPECT_EQ(barrier.Cost(), 500);
  EXPECT_EQ(barrier.Duration(), 60000);
  EXPECT_EQ(barrier.SuperCashCostFactor(), 1.5f);
  auto ability = carts->Attributes()->MakeAbility(2);
  EXPECT_EQ(ability->effects[0]->Value(), 9);
  EXPECT_EQ(ability->effects[1]->Operation(), AttributeEffectOperation::Override);
  EXPECT_EQ(ability->effects[1]->Value(), 20);
}

TEST_F(DesignDataReaderTest, BrokenStagesNameTheFileTheFieldAndWhatWasExpected) {
  struct Case {
    const char* pointer;  // JSON pointer into the valid stage
    Json value;
    const char* expected;
  };
  // Each row changes one thing in the valid stage. Pointing Top back at Carts would close a loop,
  // and it is caught because Carts already has Warehouse as its parent. A wrong kind can be
  // reported at the parent: with Carts as an Elevator the error names Warehouse, whose first child
  // must be a WarehouseComposite. Array positions are written 0 in the pointer but [0] in the
  // message.
  const Case cases[] = {
      {"/nodes/Line1/type", "Mine", "field \"nodes.Line1.type\": expected a machine kind"},
      {"/nodes/Line1/upgradeCosts", "GameData/LevelTables/none",
       "field \"nodes.Line1.upgradeCosts\": expected the path of an existing asset, but "
       "\"GameData/LevelTables/none\" names no file"},
      {"/nodes/Line1/upgradeCosts", Json::array(),
       "field \"nodes.Line1.upgradeCosts\": expected at least one entry"},
      {"/nodes/Line1/upgradeCosts", 12, "expected a level table"},
      {"/nodes/Lift/upgradeCosts/values/1", "5.5",
       "field \"nodes.Lift.upgradeCosts.values[1]\": expected a decimal integer string"},
      {"/nodes/Line1/children/0/node", "Nowhere",
       "field \"nodes.Line1.children[0].node\": expected the name of a node of this graph"},
      {"/nodes/Top/children/0/node", "Carts", "node \"Carts\" already has the parent"},
      {"/rootNode", "Missing", "field \"rootNode\": expected the name of a node of this graph"},
      {"/nodes/Loose", Json{{"type", "Source"}}, "field \"nodes.Loose\": is not reachable from the root"},
      {"/nodes/Store1/barrier/duration", "soon",
       "field \"nodes.Store1.barrier.duration\": expected an integer"},
      {"/nodes/Carts/attributes", "GameData/Abilities/gone",
       "field \"nodes.Carts.attributes\": expected the path of an existing asset"},
      {"/nodes/Store1/type", "Worker",
       "field \"nodes.Store1\": expected a floor storage of kind WorkerStorage"},
      {"/nodes/Carts/type", "Elevator",
       "field \"nodes.Warehouse\": expected a first child of kind WarehouseComposite"},
      {"/currency", "", "field \"currency\": expected a currency id"},
      {"/nodes/Line1/attributes", nullptr,
       "field \"nodes.Line1\": expected an \"attributes\" ability whose last level gives"},
      {"/nodes/Carts/attributes", "GameData/Abilities/capacity_only",
       "field \"nodes.Carts\": expected \"CompositeNode.WorkerCount\" at the last level"},
      {"/nodes/Line1/attributes", "GameData/Abilities/fixed_count",
       "field \"nodes.Line1\": expected a worker count from 0 to 1000 at the last level, found 10000000000"},
      {"/index", 0, "no error"},  // unknown members are ignored
  };
  for (const auto& c : cases) {
    Json stage = ValidStage();
    // Assigning through the pointer also creates members that do not exist yet, which is how Loose
    // and index get in.
    stage[Json::json_pointer(c.pointer)] = c.value;
    // Drops whatever the previous row left under this path; a stage the store still held would
    // hide the new file.
    store_->Unload("GameData/Stages/broken");
    Write("GameData/Stages/broken", stage);
    const auto error = LoadError<Stage>("GameData/Stages/broken");
    EXPECT_THAT(error, HasSubstr(c.expected)) << c.pointer;
    // Only a failure names the file, so the row that expects "no error" has no path to look for.
    if (std::string(c.expected) != "no error") {
      EXPECT_THAT(error, HasSubstr("GameData/Stages/broken.json")) << c.pointer;
    }
  }
}

TEST_F(DesignDataReaderTest, AMapNamingAStageThatDoesNotExistFails) {
  Write("GameData/Maps/bad", Json::parse(R"({"currency": "cash", "rootNode": "a",
      "nodes": {"a": {"stage": "GameData/Stages/stage9"}}})"));
  EXPECT_THAT(
      LoadError<Map>("GameData/Maps/bad"),
      HasSubstr(
          "GameData/Maps/bad.json: field \"nodes.a.stage\": expected the path of an existing asset, but "
          "\"GameData/Stages/stage9\" names no file"));
}

TEST_F(DesignDataReaderTest, ResearchTreesCheckTheirTargets) {
  // Manager type 4 reads as NodeType::Mine. The idle node does without a type, a target map and
  // children, so those may be left out.
  const Json valid = Json::parse(R"({"rootNode": "speed", "nodes": {
      "speed": {"type": "Production", "targetType": "manager", "targetManagerType": 4, "upgradeCosts": ["5", "10"],
                "targetMap": "GameData/Maps/map1", "children": [{"node": "idle", "weight": 1}]},
      "idle": {"targetType": "global", "upgradeCosts": ["7"]}}})");
  Write("GameData/Research/tree", valid);
  auto tree = store_->Load<Research>("GameData/Research/tree");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Item("speed")->TargetManagerType(), NodeType::Mine);
  EXPECT_EQ(tree->Item("speed")->TargetMap(), store_->Load<Map>("GameData/Maps/map1"));
  EXPECT_EQ(tree->Item("idle")->UpgradeCosts()->Item(0), 7);

  struct Case {
    const char* pointer;
    Json value;
    const char* expected;
  };
  // Setting upgradeCosts to null is refused, with the null named in the message, rather than read
  // as a table without levels.
  const Case cases[] = {
      {"/nodes/idle/targetType", "planet",
       "field \"nodes.idle.targetType\": expected \"stage\", \"manager\", \"global\" or \"node\""},
      {"/nodes/speed/targetManagerType", 3,
       "field \"nodes.speed.targetManagerType\": expected 0 (every manager)"},
      {"/nodes/idle/upgradeCosts", nullptr,
       "field \"nodes.idle.upgradeCosts\": expected a level table, found null"},
  };
  for (const auto& c : cases) {
    Json tree = valid;
    tree[Json::json_pointer(c.pointer)] = c.value;
    store_->Unload("GameData/Research/broken");
    Write("GameData/Research/broken", tree);
    EXPECT_THAT(LoadError<Research>("GameData/Research/broken"), HasSubstr(c.expected)) << c.pointer;
  }
}

TEST_F(DesignDataReaderTest, LevelTableFilesReadEveryValueExactly) {
  // The values sit on both sides of byte, 16-bit and 64-bit limits, such as 127 and 128, and go on
  // to 2^128 and to 50 digits. The zeros in front of 000042 must not change its value.
  const std::vector<std::string> values = {"0",
                                           "1",
                                           "127",
                                           "128",
                                           "255",
                                           "256",
                                           "32767",
                                           "32768",
                                           "9223372036854775807",
                                           "9223372036854775808",
                                           "18446744073709551616",
                                           "340282366920938463463374607431768211456",
                                           "000042",
                                           "98765432109876543210987654321098765432109876543210"};
  Write("GameData/LevelTables/plain", Json{{"values", values}});
  // One negative entry sends the whole second file through the other reader, so the same values
  // are checked on both paths and must agree.
  auto negative = values;
  negative.push_back("-129");  // signs take the general reader
  Write("GameData/LevelTables/signed", Json{{"values", negative}});
  for (const char* path : {"GameData/LevelTables/plain", "GameData/LevelTables/signed"}) {
    auto table = store_->Load<LevelTable>(path);
    ASSERT_TRUE(table) << path;
    for (size_t i = 0; i < values.size(); ++i) {
      const auto expected = BigInteger::Parse(values[i]);
      // The stored bytes are compared as well as the number, so an encoding with a needless extra
      // byte fails even though its value is right.
      EXPECT_EQ(table->values[i].bytes, expected.ToByteArray()) << values[i];
      EXPECT_EQ(table->Item(static_cast<int32_t>(i)), expected) << values[i];
    }
  }
  // The loop stops after the 14 shared values, so the added entry at index 14 is checked here.
  EXPECT_EQ(store_->Load<LevelTable>("GameData/LevelTables/signed")->Item(14), -129);
  // Written directly because dump() puts no whitespace between tokens, and this file needs spaces
  // and line breaks there.
  std::ofstream(root_ / "GameData/LevelTables/spaced.json") << "{ \"values\" :\n [ \"5\" ,\"6\" ] }\n";
  EXPECT_EQ(store_->Load<LevelTable>("GameData/LevelTables/spaced")->Count(), 2);
  // An exponent form is refused, even where it stands for a whole number.
  std::ofstream(root_ / "GameData/LevelTables/bad.json") << R"({"values": ["5", "6e3"]})";
  EXPECT_THAT(LoadError<LevelTable>("GameData/LevelTables/bad"),
              HasSubstr("GameData/LevelTables/bad.json: field \"values[1]\": expected a decimal integer "
                        "string, found \"6e3\""));
}

TEST_F(DesignDataReaderTest, ListAssetsAndStringConfigs) {
  Write("GameData/Stages/StageDataAsset", Json{{"data", {"GameData/Stages/stage2"}}});
  auto list = store_->Load<StageDataAsset>("GameData/Stages/StageDataAsset");
  list->Initialize();
  EXPECT_EQ(list->Keys(), std::vector<std::string>{"stage2"});

  Write("GameData/Configs/defaults", Json{{"keys", {"a", "b", "c"}}, {"values", {"1", "2"}}});
  auto config = store_->Load<StringConfig>("GameData/Configs/defaults");
  EXPECT_EQ(config->Name(), "defaults");
  EXPECT_EQ(config->Count(), 2u);
  EXPECT_EQ(config->Item("b"), "2");
  Write("GameData/Configs/twice", Json{{"keys", {"a", "a"}}, {"values", {"1", "2"}}});
  // The config's own exception text is passed on behind the field name, so the message gives both
  // the place and the repeated key.
  EXPECT_THAT(LoadError<StringConfig>("GameData/Configs/twice"),
              HasSubstr("field \"keys\": Config 'twice' repeats the key 'a'"));
  Write("GameData/Configs/novalues", Json{{"keys", {"a"}}});
  auto empty = store_->Load<StringConfig>("GameData/Configs/novalues");
  // Missing values count as an empty array, and pairing stops at the shorter one, so a lone key
  // gives no entry and no error.
  EXPECT_EQ(empty->Count(), 0u);
  EXPECT_EQ(empty->Name(), "novalues");  // a list asset keys it by this name
}

}  // namespace
}  // namespace Velmora::Mintwell
