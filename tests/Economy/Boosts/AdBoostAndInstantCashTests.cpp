/*
 * Tests two ways of earning more from stages: a timed boost that doubles a stage's conversion
 * rate, and items that pay out a map's income at once. One fixture builds the design data, the map
 * and atlas graphs and simulations with fixed earnings. Boost tests call Initialize, apply the
 * boost to a stage, map or atlas, and push frame statistics by hand to let time pass. The instant
 * cash tests reuse the same stages and compare values and wallet balances with plain arithmetic.
 */
#include <gtest/gtest.h>

#include "../../Simulation/IdleCash/StageFakes.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Design/AttributeEffectAbilityAsset.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FakeSimulations;
using Testing::FlatRateSimulation;
using Velmora::Platform::BigInteger;
// Fixed-point one: attribute multipliers are stored times this scale, so 2 * S means x2 and 3 * S
// / 2 means x1.5.
constexpr int64_t S = NumberUtil::SCALE;
// One hour in milliseconds, the unit of the boost durations here.
constexpr int64_t kHour = 3'600'000;
using Remaining = std::pair<int64_t, int64_t>;

template <class T>
std::shared_ptr<DataAsset<T>> List(std::vector<std::shared_ptr<T>> items) {
  auto list = std::make_shared<DataAsset<T>>(std::move(items));
  list->Initialize();
  return list;
}

// Stages 1 and 2 on map1 with stage3 that has no simulation; stage4 alone on map2; both maps
// in one atlas. Stages 1, 2 and 4 earn 10, 20 and 40 a second.
class AdBoostTest : public ::testing::Test {
 protected:
  // Fills the design data that the controllers read. It runs after adBoost_ has been constructed
  // as a member, so a test has to call adBoost_.Initialize() itself once any data or globals it
  // needs have been changed.
  AdBoostTest() {
    auto effect = std::make_shared<AttributeEffectAsset>();
    effect->tag = "AdBoost";
    effect->attribute = AttributeKeys::CONVERSION_RATE;
    auto ability = std::make_shared<AttributeEffectAbilityAsset>();
    ability->tag = "AdBoost";
    ability->durations = {4 * kHour};
    ability->leveledEffects.push_back(
        {effect, std::make_shared<LevelTable>(LevelTable::FromValues({BigInteger(2 * S)}))});
    auto boost = std::make_shared<Boost>();
    // The controller finds its boost by this id; a list without it makes Initialize throw.
    boost->SetName(AdBoostController::BOOST_ID);
    boost->ability = ability;
    data_->SetBoostData(List<Boost>({boost}));

    auto item = std::make_shared<InstantCash>();
    item->SetName("instant_1h");
    item->duration = kHour;
    data_->SetInstantCashData(List<InstantCash>({item}));
    auto settings = std::make_shared<GeneralSettings>();
    settings->DEFAULT_IDLE_CASH_MULTIPLIER = 1;
    data_->SetgeneralSettings(settings);

    std::vector<std::shared_ptr<Stage>> stages;
    std::vector<std::shared_ptr<Map>> maps;
    for (auto [mapId, ids] : {std::pair{"map1", std::vector<std::string>{"stage1", "stage2", "stage3"}},
                              std::pair{"map2", std::vector<std::string>{"stage4"}}}) {
      auto map = std::make_shared<Map>();
      map->SetName(mapId);
      map->currency = std::string("cash_") + mapId;
      // Links the stages of one map into a chain: the first becomes the root and each later one a
      // child of the one before it.
      MapGraphNode* parent = nullptr;
      for (const std::string& id : ids) {
        auto stage = std::make_shared<Stage>();
        stage->SetName(id);
        stages.push_back(stage);
        MapGraphNode* node = map->AddNode(id);
        node->stage = stage;
        if (parent)
          map->Connect(parent, node, 1);
        else
          map->rootNode = node;
        parent = node;
      }
      maps.push_back(map);
    }
    data_->SetStageData(List(stages));
    data_->SetMapData(List(maps));
    AtlasGraphNode* root = atlas_.AddNode("a1");
    root->map = maps[0];
    atlas_.rootNode = root;
    // map2 hangs below map1 in the atlas, so applying a boost to the atlas has to go beyond its
    // root node to reach stage4.
    atlas_.Connect(root, atlas_.AddNode("a2"), 1)->child->map = maps[1];

    // stage3 is left out on purpose, to have a stage in the data without a simulation. In sims_,
    // index 0 is therefore stage1, 1 is stage2 and 2 is stage4.
    for (auto [id, rate] : {std::pair{"stage1", 10}, std::pair{"stage2", 20}, std::pair{"stage4", 40}}) {
      sims_.push_back(std::make_shared<FlatRateSimulation>(id, rate));
      simulations_->SetSimulations(sims_.back());
    }
    inventory_->Initialize();
  }

  // Multipliers are given in units of S, but durations in plain milliseconds.
  void SetGlobal(const char* key, int64_t value) {
    global_->Attributes()->UpdateBaseValue(key, BigInteger(value));
  }
  // The attribute that the boost multiplies; it reads S while nothing is applied.
  BigInteger Rate(const FlatRateSimulation& sim) {
    return sim.Sink()->Attributes()->Item(AttributeKeys::CONVERSION_RATE)->CurrentValue();
  }

  // The container is a shared instance, so it is reset before being created; otherwise values set
  // by one test would carry over to the next.
  std::shared_ptr<GlobalAttributesContainer> global_ = [] {
    GlobalAttributesContainer::ResetInstance();
    return GlobalAttributesContainer::Create();
  }();
  std::shared_ptr<Velmora::Platform::AssetStore> store_ =
      std::make_shared<Velmora::Platform::AssetStore>(VELMORA_TEST_DIR);
  std::shared_ptr<DataManager> data_ = std::make_shared<DataManager>(store_);
  std::shared_ptr<FakeSimulations> simulations_ = std::make_shared<FakeSimulations>();
  std::vector<std::shared_ptr<FlatRateSimulation>> sims_;
  std::shared_ptr<InventoryManager> inventory_ = std::make_shared<InventoryManager>();
  Atlas atlas_;
  Velmora::Platform::Subject<FrameStats> frames_;
  // Has to stay below the members it is built from, since members are initialised in the order of
  // their declaration.
  AdBoostController adBoost_{data_, frames_.AsObservable(), global_, simulations_};
};

TEST_F(AdBoostTest, VideosStackUpToTheCap) {
  adBoost_.Initialize();
  adBoost_.Apply(*sims_[0]);
  EXPECT_EQ(Rate(*sims_[0]), BigInteger(2 * S));
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1"), Remaining(4 * kHour, 30 * kHour));
  adBoost_.Apply(*sims_[0]);
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1").first, 8 * kHour);
  // Brings the boost to just below the cap: 29 h + 4 h would be 33 h, and the cap cuts that to 30
  // h.
  adBoost_.Item("stage1")->SetRemainingTime(29 * kHour);
  adBoost_.Apply(*sims_[0]);
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1").first, 30 * kHour);
  EXPECT_EQ(Rate(*sims_[0]), BigInteger(2 * S)) << "stacking lengthens, it does not multiply again";
}

TEST_F(AdBoostTest, AFirstApplicationLongerThanTheCapKeepsItsWholeDuration) {
  SetGlobal(GlobalAttributesContainer::AD_BOOST_DURATION_MULTIPLIER_KEY, 2 * S);
  SetGlobal(GlobalAttributesContainer::AD_BOOST_MAX_DURATION_KEY, kHour);
  adBoost_.Initialize();
  EXPECT_EQ(adBoost_.Duration(), 8 * kHour);
  adBoost_.Apply(*sims_[0]);
  // 4 h doubled is 8 h, well above the 1 h cap. The cap limits stacking only, so a first
  // application is not trimmed.
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1"), Remaining(8 * kHour, kHour));
}

TEST_F(AdBoostTest, RunningOutRemovesTheBoostAndLeavesZeroRemaining) {
  adBoost_.Initialize();
  adBoost_.Apply(*sims_[0]);
  // A single frame as long as the whole boost uses it up at once.
  frames_.OnNext(FrameStats(1, 4 * kHour, 4 * kHour));
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1"), Remaining(0, 30 * kHour));
  EXPECT_EQ(Rate(*sims_[0]), BigInteger(S));
  // A stage the controller has never heard of reports no time left instead of throwing.
  EXPECT_EQ(adBoost_.GetRemainingTime("stage_unknown").first, 0);
}

TEST_F(AdBoostTest, TheStrengthIsFixedWhenTheAbilitiesAreBuilt) {
  SetGlobal(GlobalAttributesContainer::AD_BOOST_MULTIPLIER_KEY, 3 * S / 2);
  adBoost_.Initialize();
  // The design value 2 times the global 1.5 gives 3.
  EXPECT_FLOAT_EQ(adBoost_.BoostValue(), 3.0f);
  SetGlobal(GlobalAttributesContainer::AD_BOOST_MULTIPLIER_KEY, S);
  // BoostValue follows the global back to x2, but the ability built during Initialize keeps x3,
  // and that is what Apply puts on the stage.
  EXPECT_FLOAT_EQ(adBoost_.BoostValue(), 2.0f);
  adBoost_.Apply(*sims_[0]);
  EXPECT_EQ(Rate(*sims_[0]), BigInteger(3 * S));
}

TEST_F(AdBoostTest, MapsAndAtlasesBoostOnlyStagesWithASimulation) {
  adBoost_.Initialize();
  // Every stage in the data gets an ability, including stage3, although it can't be activated
  // without a simulation.
  EXPECT_EQ(adBoost_.Count(), 4u);
  adBoost_.Apply("map1");
  EXPECT_TRUE(adBoost_.Item("stage1")->Active());
  EXPECT_TRUE(adBoost_.Item("stage2")->Active());
  EXPECT_FALSE(adBoost_.Item("stage3")->Active());
  EXPECT_FALSE(adBoost_.Item("stage4")->Active());
  adBoost_.Apply(atlas_);
  EXPECT_TRUE(adBoost_.Item("stage4")->Active());
  EXPECT_FALSE(adBoost_.Item("stage3")->Active());
  // stage1 was boosted once through its map and once through the atlas, so it holds 4 h + 4 h.
  EXPECT_EQ(adBoost_.GetRemainingTime("stage1").first, 8 * kHour);
  EXPECT_THROW(adBoost_.Apply("no_map"), Velmora::Platform::KeyNotFoundException);
}

TEST_F(AdBoostTest, WithoutTheAdBoostInTheDesignDataNothingIsBuilt) {
  data_->SetBoostData(List<Boost>({}));
  EXPECT_THROW(adBoost_.Initialize(), Velmora::Platform::KeyNotFoundException);
  EXPECT_THROW(adBoost_.Duration(), Velmora::Platform::KeyNotFoundException);
}

TEST_F(AdBoostTest, DisposeEndsTheCountdownAndEmptiesTheAbilities) {
  adBoost_.Initialize();
  adBoost_.Apply(*sims_[0]);
  // Taken before Dispose, which empties the collection. The ability itself lives on through this
  // pointer and shows that the later frame no longer counts it down.
  const auto ability = adBoost_.Item("stage1");
  adBoost_.Dispose();
  frames_.OnNext(FrameStats(1, kHour, kHour));
  EXPECT_EQ(adBoost_.Count(), 0u);
  EXPECT_EQ(ability->RemainingTime(), 4 * kHour);
}

class InstantCashTest : public AdBoostTest {
 protected:
  InstantCashController instantCash_{inventory_, data_, simulations_, global_};
  // The reference stays valid because the design data keeps the map alive.
  const Map& MapOf(const char* id) { return *data_->MapData()->Item(id); }
};

TEST_F(InstantCashTest, AnItemIsWorthTheMapsIncomeOverItsDuration) {
  inventory_->InstantCashItemInventory()->SetItem("instant_1h", 2);
  // stage1 and stage2 earn 10 + 20 = 30 a second and stage3 adds nothing, so one hour is worth 30
  // * 3600 = 108,000.
  EXPECT_EQ(instantCash_.GetInstantCashValue("instant_1h", MapOf("map1")), BigInteger(30 * 3600));
  EXPECT_EQ(instantCash_.GetInstantCashValue("instant_1h", *sims_[2]), BigInteger(40 * 3600));
  SetGlobal(GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY, 2 * S);
  // The global multiplier 2 and the default 0.5 cancel out, so the expected value stays at
  // 108,000.
  data_->generalSettings()->DEFAULT_IDLE_CASH_MULTIPLIER = 0.5f;
  EXPECT_EQ(instantCash_.GetInstantCashValue("instant_1h", MapOf("map1")), BigInteger(30 * 3600));
  EXPECT_EQ(instantCash_.GetInstantCashValue("no_item", MapOf("map1")), BigInteger(0));
}

TEST_F(InstantCashTest, UsingTakesOneItemAndPaysTheMapCurrency) {
  inventory_->InstantCashItemInventory()->SetItem("instant_1h", 1);
  instantCash_.UseInstantCashItem("instant_1h", MapOf("map1"));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_map1"), BigInteger(30 * 3600));
  EXPECT_EQ(inventory_->InstantCashItemInventory()->Item("instant_1h"), 0);
  // The count is already 0, so this second use must neither pay again nor push the count below
  // zero.
  instantCash_.UseInstantCashItem("instant_1h", MapOf("map1"));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_map1"), BigInteger(30 * 3600));
  instantCash_.UseInstantCashItem("no_item", MapOf("map1"));
  // Using an unknown item must not create an inventory entry for it.
  EXPECT_FALSE(inventory_->InstantCashItemInventory()->ContainsKey("no_item"));
}

TEST_F(InstantCashTest, AMapWithoutSimulationsIsWorthNothingButStillTakesTheItem) {
  // Removes the simulations only; the map and its stage remain in the design data.
  simulations_->all.Clear();
  inventory_->InstantCashItemInventory()->SetItem("instant_1h", 1);
  EXPECT_EQ(instantCash_.GetInstantCashValue("instant_1h", MapOf("map2")), BigInteger(0));
  instantCash_.UseInstantCashItem("instant_1h", MapOf("map2"));
  EXPECT_EQ(inventory_->InstantCashItemInventory()->Item("instant_1h"), 0);
  EXPECT_EQ(inventory_->Wallet()->Item("cash_map2"), BigInteger(0));
}

}  // namespace
}  // namespace Velmora::Mintwell
