/*
 * Checks the game's content set and the way DataManager loads it. The read-only tests share one
 * loaded manager and look for broken references, incomplete level tables and wrongly scaled
 * factors. The failure tests each work on a private copy of the data folder, damage a file in it
 * and compare the error text, which has to name the file at fault. The last test covers the
 * preload entry point, with its progress reports and its way of passing on a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Economy/Data/DataManager.h"
#include "Platform/Assets/AssetReader.h"
#include "Platform/Core/Log.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using ::testing::HasSubstr;

// The game's own content set: loaded once for the tests that only read it.
class ContentSetTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Since data_ is shared from then on, a test that
  // changed or disposed it would affect those that run after it.
  static void SetUpTestSuite() {
    store_ = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
    data_ = std::make_shared<DataManager>(store_);
    data_->Initialize();
  }
  // Releases the manager before the store it was built from, and frees both when the suite ends
  // instead of at process exit.
  static void TearDownTestSuite() {
    data_.reset();
    store_.reset();
  }
  static std::shared_ptr<Velmora::Platform::AssetStore> store_;
  static std::shared_ptr<DataManager> data_;
};
// Static members need a definition outside the class. Both pointers stay null until SetUpTestSuite
// fills them.
std::shared_ptr<Velmora::Platform::AssetStore> ContentSetTest::store_;
std::shared_ptr<DataManager> ContentSetTest::data_;

TEST_F(ContentSetTest, EveryKindHasEntries) {
  // The label beside each count is printed on failure, and EXPECT keeps the loop going, so one run
  // names each kind that came up empty.
  const std::pair<const char*, size_t> counts[] = {
      {"configs", data_->ConfigData()->Count()},
      {"abilities", data_->Abilities()->Count()},
      {"atlases", data_->AtlasData()->Count()},
      {"maps", data_->MapData()->Count()},
      {"stages", data_->StageData()->Count()},
      {"managers", data_->ManagerData()->Count()},
      {"manager visuals", data_->ManagerVisualData()->Count()},
      {"research", data_->ResearchData()->Count()},
      {"instant cash", data_->InstantCashData()->Count()},
      {"boosts", data_->BoostData()->Count()},
      {"outfits", data_->OutfitData()->Count()},
      {"chests", data_->ChestData()->Count()},
      {"shop groups", data_->ShopPackageGroupData()->Count()},
      {"shop layouts", data_->ShopPackageLayoutGroupData()->Count()},
      {"shop packages", data_->ShopPackageData()->Count()},
      {"shop items", data_->ShopPackageItemData()->Count()},
      {"gacha bundles", data_->GachaBundleData()->Count()},
      {"daily rewards", data_->DailyRewardData()->Count()},
  };
  for (const auto& [kind, count] : counts) EXPECT_GT(count, 0u) << kind;
  EXPECT_TRUE(data_->generalSettings());
  EXPECT_TRUE(data_->researchSettings());
  // The whole string is compared, so reordering the shop groups fails this test just as adding or
  // removing one does.
  EXPECT_EQ(data_->shopViewSettings()->shopViewGroups,
            "MostPopular,SuperCash,SuperManager,Boosts,InstantCash,Chests,ResearchPoints");
}

TEST_F(ContentSetTest, DefaultsNameThingsThatExist) {
  for (const char* key :
       {"SUPER_CASH_KEY", "DEFAULT_SAVE_FILE", "NUM_MANAGER_NAMES", "MANAGER_VISUAL_SETTING_ID",
        "DEFAULT_WAREHOUSE_OUTFIT", "DEFAULT_ELEVATOR_OUTFIT", "DEFAULT_WORKER_OUTFIT"})
    EXPECT_FALSE(data_->Default(key).empty()) << key;
  EXPECT_EQ(data_->Default("SUPER_CASH_KEY"), "super");
  EXPECT_TRUE(data_->AtlasData()->ContainsKey(data_->Default("NORMAL_ATLASES_KEY")));
  EXPECT_TRUE(data_->AtlasData()->ContainsKey(data_->Default("EVENT_ATLASES_KEY")));
  // The values of these settings must be keys of gacha bundles. The income loop test hires its
  // managers through the same three settings.
  for (const char* key : {"MINE_MANAGER_POOL_ID", "ELEVATOR_MANAGER_POOL_ID", "WAREHOUSE_MANAGER_POOL_ID"})
    EXPECT_TRUE(data_->GachaBundleData()->ContainsKey(data_->Default(key))) << key;
  for (const char* key : {"DEFAULT_WAREHOUSE_OUTFIT", "DEFAULT_ELEVATOR_OUTFIT", "DEFAULT_WORKER_OUTFIT"})
    EXPECT_TRUE(data_->OutfitData()->ContainsKey(data_->Default(key))) << key;
  // Each node is looked up in the stage it is paired with, so a node that exists only in some
  // other stage still fails.
  for (const auto& [stageKey, nodeKey] :
       {std::pair{"RESEARCH_UNLOCK_STAGE", "RESEARCH_UNLOCK_NODE"},
        std::pair{"COLLECTIBLES_UNLOCK_STAGE", "COLLECTIBLES_UNLOCK_NODE"}}) {
    auto stage = data_->StageData()->Item(data_->Default(stageKey));
    EXPECT_TRUE(stage->ContainsKey(data_->Default(nodeKey))) << nodeKey;
  }
  for (const char* key : {"COLLECT_ALL_UNLOCK_MAP", "BOOST_ALL_UNLOCK_MAP"})
    EXPECT_TRUE(data_->MapData()->ContainsKey(data_->Default(key))) << key;
  // An unknown key throws instead of returning an empty string, so a mistyped setting name cannot
  // pass unnoticed.
  EXPECT_THROW(data_->Default("NO_SUCH_KEY"), Velmora::Platform::KeyNotFoundException);
}

TEST_F(ContentSetTest, TheNormalAtlasHasTwoMapsOfThreeStagesIncludingStage2) {
  auto atlas = data_->AtlasData()->Item(data_->Default("NORMAL_ATLASES_KEY"));
  ASSERT_GE(atlas->Count(), 2u);
  for (const auto& [name, node] : *atlas) {
    EXPECT_GE(node->Map()->Count(), 3u) << name;
    EXPECT_TRUE(data_->MapData()->ContainsKey(node->Map()->Name()));
    // A map and its stages must agree on the currency.
    for (const auto& [stageName, stageNode] : *node->Map())
      EXPECT_EQ(stageNode->Stage()->Currency(), node->Map()->Currency()) << stageName;
  }
  EXPECT_TRUE(data_->StageData()->ContainsKey("stage2"));
  EXPECT_EQ(data_->StageData()->Keys().front(), "stage1");  // authored order
}

TEST_F(ContentSetTest, EveryStageHoldsItsLevelTablesInFull) {
  for (const auto& [id, stage] : *data_->StageData()) {
    // Follows the first child link three times down from the root. The type check after it guards
    // this path: if the stage layout changes, the test stops there instead of counting the links
    // of some other node.
    const auto* elevator =
        stage->RootNode()->ChildLinks()[0]->Child()->ChildLinks()[0]->Child()->ChildLinks()[0]->Child();
    ASSERT_EQ(elevator->Type(), "Elevator") << id;
    EXPECT_LE(elevator->ChildLinks().size(), 30u) << id;
    for (const auto& [name, node] : *stage) {
      // The machines the player levels; the sink and storages follow them.
      if (node->Type() != "WarehouseComposite" && node->Type() != "Elevator" &&
          node->Type() != "WorkerComposite")
        continue;
      // A price belongs to the step from one level to the next, while attributes also exist for
      // level 0. A machine with a maximum of 200 therefore needs 200 prices, at indexes 0 to 199,
      // and 201 attribute rows, for levels 0 to 200.
      EXPECT_EQ(node->UpgradeCosts()->Count(), node->GetMaxLevel()) << id << " " << name;
      ASSERT_TRUE(node->Attributes()) << id << " " << name;
      EXPECT_EQ(node->Attributes()->Count(), node->GetMaxLevel() + 1) << id << " " << name;
      // Prices grow level by level.
      EXPECT_LT(node->UpgradeCosts()->Item(100), node->UpgradeCosts()->Item(101)) << id << " " << name;
    }
  }
}

// A multiplying effect's value is a fixed-point factor; a plain 2 meant as "times two" would
// multiply by 2e-10 and wipe the attribute out.
TEST_F(ContentSetTest, MultiplyingEffectsAreFixedPointFactors) {
  // The smallest factor accepted, one hundredth. A scale of ten to the tenth, as the example above
  // implies, makes this 100,000,000, so a plain 2 falls far below it.
  const BigInteger hundredth = NumberUtil::SCALE / 100;
  // The ASSERT inside returns from the lambda only, so after an asset of the wrong type the loops
  // below carry on with the next one.
  auto check = [&](const AbilityAsset& asset) {
    const auto* leveled = dynamic_cast<const AttributeEffectAbilityAsset*>(&asset);
    ASSERT_TRUE(leveled) << asset.Name();
    for (const auto& effect : leveled->leveledEffects) {
      // Effects with another operation hold plain amounts, to which the limit does not apply, and
      // an effect without a level table has nothing to check.
      if (effect.effect->Operation() != AttributeEffectOperation::Multiply || !effect.levelTable) continue;
      for (int32_t level = 0; level < effect.levelTable->Count(); ++level) {
        const auto value = effect.levelTable->Item(level);
        // Zero is let through as a value of its own; only values between zero and one hundredth,
        // and negative ones, are rejected.
        EXPECT_TRUE(value == 0 || value >= hundredth)
            << asset.Name() << " level " << level << ": " << value.ToString();
      }
    }
  };
  // Multiplying effects can sit in three places: the general abilities, a stage's prestige and a
  // node's own attributes. The last two are optional, hence the null checks.
  for (const auto& [name, ability] : *data_->Abilities()) check(*ability);
  for (const auto& [id, stage] : *data_->StageData()) {
    if (stage->Prestige()) check(*stage->Prestige());
    for (const auto& [name, node] : *stage)
      if (node->Attributes()) check(*node->Attributes());
  }
}

TEST_F(ContentSetTest, BarriersStandOnFloorLinesWhereTheFactorySceneLooks) {
  for (const auto& [id, stage] : *data_->StageData()) {
    int barriers = 0;
    for (const auto& [name, node] : *stage) {
      // A node counts as having a barrier when its duration is above zero. Such a node must be a
      // floor line and must have a price, and each stage needs at least one.
      if (node->Barrier().Duration() <= 0) continue;
      EXPECT_EQ(node->Type(), "WorkerComposite") << id << " " << name;
      EXPECT_GT(node->Barrier().Cost(), 0) << id << " " << name;
      ++barriers;
    }
    EXPECT_GT(barriers, 0) << id;
  }
}

TEST_F(ContentSetTest, TheLevelUpPreviewWorksForEveryLevelledMachine) {
  for (const auto& [id, stage] : *data_->StageData()) {
    for (const auto& [name, node] : *stage) {
      if (node->Type() != "WarehouseComposite" && node->Type() != "Elevator" &&
          node->Type() != "WorkerComposite")
        continue;
      // The elevator's preview depends on how many floors feed it, so it gets its full number of
      // child links. The other machines are previewed with a single input.
      const int32_t inputs = node->Type() == "Elevator" ? static_cast<int32_t>(node->ChildLinks().size()) : 1;
      // Covers the first level, the one after it and the last, where a lookup one past the end of
      // a table would show up.
      for (const int32_t level : {1, 2, node->GetMaxLevel()}) {
        const auto preview = node->GetAttributes(level, inputs, 1.0f);
        ASSERT_TRUE(preview) << id << " " << name << " " << level;
        EXPECT_GT(preview->At("BaseNode.Rate"), 0) << id << " " << name << " " << level;
      }
      EXPECT_LT(node->GetAttributes(1, inputs, 1.0f)->At("BaseNode.Rate"),
                node->GetAttributes(50, inputs, 1.0f)->At("BaseNode.Rate"))
          << id << " " << name;
    }
  }
}

TEST(DataManagerTest, DisposeClearsEveryProperty) {
  auto store = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
  DataManager data(store);
  data.Initialize();
  // This reference is taken before Dispose and keeps the collection alive. The final count of zero
  // shows that Dispose empties the collection itself and does not merely drop the manager's
  // pointer to it.
  auto stages = data.StageData();
  data.Dispose();
  EXPECT_FALSE(data.StageData());
  EXPECT_FALSE(data.ConfigData());
  EXPECT_FALSE(data.DailyRewardData());
  EXPECT_FALSE(data.generalSettings());
  EXPECT_FALSE(data.shopViewSettings());
  EXPECT_EQ(stages->Count(), 0u);
}

// A data folder holding only the lists up to a chosen point, to see where the load stops.
class BrokenDataTest : public ::testing::Test {
 protected:
  // The folder name carries the test name and the process id, so tests running in parallel do not
  // share a folder. Anything left under that name is removed first, and then the complete data set
  // is copied for the test to damage.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("data_manager_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(std::filesystem::path(VELMORA_DATA_DIR) / "GameData", root_ / "GameData",
                          std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Turns the outcome of a load into text for the matchers. A load that succeeds gives "no error",
  // which contains none of the expected messages and so fails the test readably.
  std::string InitializeError(DataManager& data) {
    try {
      data.Initialize();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }
  std::filesystem::path root_;
};

TEST_F(BrokenDataTest, AMissingListStopsTheLoadThereAndNamesTheFile) {
  std::filesystem::remove(root_ / "GameData/Managers/ManagerDataAsset.json");
  DataManager data(std::make_shared<Velmora::Platform::AssetStore>(root_));
  EXPECT_THAT(InitializeError(data),
              HasSubstr("GameData/Managers/ManagerDataAsset.json: the design data list is missing"));
  // Shows the load order: stages were loaded before the managers list and remain available, while
  // managers and research, which come later, are still unset.
  EXPECT_TRUE(data.StageData());
  EXPECT_FALSE(data.ManagerData());
  EXPECT_FALSE(data.ResearchData());
}

TEST_F(BrokenDataTest, AMissingSettingsAssetStopsTheLoad) {
  std::filesystem::remove(root_ / "GameData/General/general_settings.json");
  DataManager data(std::make_shared<Velmora::Platform::AssetStore>(root_));
  EXPECT_THAT(InitializeError(data),
              HasSubstr("GameData/General/general_settings.json: the settings asset is missing"));
}

TEST_F(BrokenDataTest, AListNamingOneItemTwiceFails) {
  // The temporary stream is closed at the end of this statement, so the new list is fully on disk
  // before the manager reads it.
  std::ofstream(root_ / "GameData/Boosts/BoostDataAsset.json")
      << R"({"data": ["GameData/Boosts/boost_x2_1h", "GameData/Boosts/boost_x2_1h"]})";
  DataManager data(std::make_shared<Velmora::Platform::AssetStore>(root_));
  EXPECT_THAT(InitializeError(data),
              HasSubstr("GameData/Boosts/BoostDataAsset.json: field \"data\": An item with the same key"));
}

TEST_F(BrokenDataTest, ABadFieldDeepInTheSetNamesItsOwnFile) {
  struct Case {
    const char* file;
    const char* content;
    const char* expected;
  };
  // The first case puts words where a number belongs. The other two give an id that differs from
  // the asset's file name. Each expected text names the damaged file itself, not the list that
  // refers to it.
  const Case cases[] = {
      {"GameData/Shop/ShopPackageItem/super_100",
       R"({"id": "super_100", "type": "Currency", "refId": "super", "value": "a hundred"})",
       "GameData/Shop/ShopPackageItem/super_100.json: field \"value\": expected a decimal integer string"},
      {"GameData/Managers/manager_mine_0", R"({"managerId": "manager_mine_1", "nodeType": 4})",
       "GameData/Managers/manager_mine_0.json: field \"managerId\": expected the asset's own name "
       "\"manager_mine_0\""},
      {"GameData/Shop/ShopPackage/DailyChest", R"({"id": "DailyBox", "costs": [], "items": []})",
       "GameData/Shop/ShopPackage/DailyChest.json: field \"id\": expected the asset's own name "
       "\"DailyChest\""},
  };
  for (const auto& c : cases) {
    const auto file = root_ / (std::string(c.file) + ".json");
    // The backup lies beside the GameData folder, not inside it, so it does not become part of the
    // data set.
    const auto kept = root_ / "kept.json";
    std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(file) << c.content;
    DataManager data(std::make_shared<Velmora::Platform::AssetStore>(root_));
    EXPECT_THAT(InitializeError(data), HasSubstr(c.expected)) << c.file;
    // Moves the intact file back over the damaged one. Without this the next case would still
    // contain the earlier damage, and the load could stop there instead.
    std::filesystem::rename(kept, file);
  }
}

}  // namespace
}  // namespace Velmora::Mintwell

namespace Velmora::Mintwell {
namespace {

TEST(DataManagerPreloadTest, ReportsEveryLoadAndLogsTheTime) {
  Velmora::Platform::LogCapture log;
  std::vector<float> reports;
  auto task =
      DataManager::PreloadAsync(VELMORA_DATA_DIR, [&reports](float done) { reports.push_back(done); });
  // The task is already complete when PreloadAsync returns, so the reports can be read without
  // waiting.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  // One report is expected per kind of data. This check must be an ASSERT, because front() and
  // back() need a non-empty vector. With 20 kinds, for instance, the first report would be 0.05
  // and the last 1.
  ASSERT_EQ(reports.size(), DataManager::KindCount);
  EXPECT_FLOAT_EQ(reports.front(), 1.0f / static_cast<float>(DataManager::KindCount));
  EXPECT_FLOAT_EQ(reports.back(), 1.0f);
  EXPECT_TRUE(log.Contains("Finished loading game data in "));

  auto silent = DataManager::PreloadAsync(VELMORA_DATA_DIR);  // no progress receiver
  EXPECT_TRUE(silent.IsCompleted());
  EXPECT_FALSE(silent.IsFaulted());

  // A failed load does not throw from the call. The exception is kept in the task and comes out
  // when Result() is asked for.
  auto failed = DataManager::PreloadAsync(std::filesystem::temp_directory_path() / "no_such_data_folder");
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_THROW(failed.Result(), Velmora::Platform::AssetLoadException);
}

}  // namespace
}  // namespace Velmora::Mintwell
