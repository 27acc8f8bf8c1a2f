/*
 * Checks how cards become outfit levels, how worn outfits place abilities on the machines of every
 * stage, and how an opened chest turns into cards in the inventory. The level tests need only a
 * bare Outfit, while the others run on the whole model and derive the expected number of abilities
 * from its data. Chest tests with scripted draws put a second controller on the same inventory and
 * factories. Tests often write inventory entries directly; the machines follow only when a
 * controller is then told to activate, initialise or restore.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <set>

#include "../MetaModel.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
constexpr int64_t S = NumberUtil::SCALE;

// The cards owned, followed by what is expected: the level reached, the cards left over towards
// the next one and the cards that one costs.
struct LevelCase {
  int32_t cards, level, into, next;
};

class OutfitLevelTest : public ::testing::TestWithParam<LevelCase> {};

// With the costs 2, 5 and 10, six cards pay 2 for level 1 and leave 4 of the 5 that level 2 needs.
TEST_P(OutfitLevelTest, CardsAreSpentLevelByLevel) {
  Outfit outfit;
  outfit.levelTable = std::make_shared<LevelTable>(LevelTable::FromValues({2, 5, 10}));
  const LevelCase& c = GetParam();
  const auto got = outfit.GetLevelByCards(c.cards);
  EXPECT_EQ(got.level, c.level);
  EXPECT_EQ(got.cards, c.into);
  EXPECT_EQ(got.nextCards, c.next);
}

// 17 cards are exactly 2 + 5 + 10 and end at the last level with nothing over. With 20, the 3
// surplus cards are given as both the progress and the cost, as there is no further level to pay
// for.
INSTANTIATE_TEST_SUITE_P(Table2_5_10, OutfitLevelTest,
                         ::testing::Values(LevelCase{0, 0, 0, 2}, LevelCase{1, 0, 1, 2},
                                           LevelCase{2, 1, 0, 5}, LevelCase{6, 1, 4, 5},
                                           LevelCase{17, 3, 0, 0}, LevelCase{20, 3, 3, 3}),
                         [](const auto& info) { return "Cards" + std::to_string(info.param.cards); });

TEST(OutfitLevel, WithoutATableEveryCardIsALevel) {
  Outfit outfit;
  const auto got = outfit.GetLevelByCards(7);
  EXPECT_EQ(std::tuple(got.level, got.cards, got.nextCards), std::tuple(7, 0, 0));
}

// Picks from a script of indices, then the first index.
class ScriptedRandom final : public Velmora::Platform::RandomGenerator {
 public:
  // The base class needs a seed, but Next never draws from it.
  explicit ScriptedRandom(std::deque<int32_t> script) : RandomGenerator(0), script_(std::move(script)) {}
  // Scripted values are returned as they stand, without adding min. The check reports a script
  // that does not fit the number of choices, since max is exclusive.
  int32_t Next(int32_t min, int32_t max) override {
    if (script_.empty()) return min;
    const int32_t next = script_.front();
    script_.pop_front();
    EXPECT_LT(next, max);
    return next;
  }

 private:
  std::deque<int32_t> script_;
};

class ScriptedGacha final : public IGachaManager {
 public:
  // Records each request, and gives no items for the id "missing", which plays a chest without a
  // bundle.
  std::vector<std::shared_ptr<ShopPackageItemAsset>> PullGacha(const std::string& id) override {
    pulled.push_back(id);
    return id == "missing" ? std::vector<std::shared_ptr<ShopPackageItemAsset>>{} : items;
  }
  // Adds separate items, each naming a rarity as text and carrying its own cards: Add(12, 1, 2)
  // makes twelve items of two cards, 24 in all.
  void Add(int count, int rarity, int cards) {
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<ShopPackageItemAsset>();
      item->refId = std::to_string(rarity);
      item->value = BigIntegerByteArray(BigInteger(cards));
      items.push_back(item);
    }
  }
  std::vector<std::shared_ptr<ShopPackageItemAsset>> items;
  std::vector<std::string> pulled;
};

class OutfitTest : public ::testing::Test {
 protected:
  // Only these two stages get a simulation. The factories cover further stages, so tests can also
  // check outfits on stages that are not unlocked.
  OutfitTest() {
    m_.Unlock("stage1");
    m_.Unlock("stage2");
  }
  OutfitInventoryTuple Entry(const std::string& id) { return m_.inventory->OutfitInventory()->Item(id); }
  std::vector<std::string> Active() {
    std::vector<std::string> active;
    for (const auto& [id, entry] : *m_.inventory->OutfitInventory())
      if (entry.active) active.push_back(id);
    return active;
  }
  // One ability per machine of the kind in every stage, plus one per stage of the map (every
  // map when the outfit has none) for each further ability.
  size_t Expected(const std::string& outfitId) {
    // The first ability is counted by machine and the others by stage, hence the minus one. An
    // outfit must have at least one ability, or the unsigned subtraction would wrap around.
    const Outfit& outfit = *m_.data->OutfitData()->Item(outfitId);
    size_t count = 0;
    for (const auto& [stage, factory] : *m_.factories)
      for (const auto& node : factory->Values()) count += node->Type() == outfit.type ? 1 : 0;
    size_t stages = 0;
    for (const auto& [name, map] : *m_.data->MapData())
      if (!outfit.map || outfit.map == map) stages += map->Count();
    return count + stages * (outfit.abilities.size() - 1);
  }
  // The controller's list holds the abilities of all worn outfits together, so its size is
  // compared with this sum.
  size_t ExpectedForActive() {
    size_t count = 0;
    for (const std::string& id : Active()) count += Expected(id);
    return count;
  }
  const BigInteger& Loading(const std::string& stage) {
    return m_.Attribute(stage, "Elevator", AttributeKeys::LOADING_SPEED);
  }
  // Replaces the whole entry without going through the controller, so an outfit that was active
  // becomes inactive here.
  void Own(const std::string& id, int32_t cards) {
    m_.inventory->OutfitInventory()->SetItem(id, OutfitInventoryTuple(id, cards, false));
  }
  // The new controller starts with an empty ability list of its own, beside the model's
  // controller, which keeps the abilities it already applied.
  std::shared_ptr<OutfitController> Controller(std::shared_ptr<IGachaManager> gacha,
                                               std::deque<int32_t> script) {
    return std::make_shared<OutfitController>(m_.data, std::move(gacha), m_.inventory, m_.factories,
                                              std::make_shared<ScriptedRandom>(std::move(script)));
  }

  Testing::MetaModel m_;
};

TEST_F(OutfitTest, TheDefaultsAreGivenAtStartAndWornOnceTheFactoriesExist) {
  EXPECT_EQ(m_.inventory->OutfitInventory()->Count(), 3);
  for (const char* key : {"DEFAULT_WAREHOUSE_OUTFIT", "DEFAULT_ELEVATOR_OUTFIT", "DEFAULT_WORKER_OUTFIT"})
    EXPECT_EQ(Entry(m_.data->Default(key)), OutfitInventoryTuple(m_.data->Default(key), 1, true)) << key;
  // The controller started before the factories; their build put the outfits on.
  EXPECT_EQ(m_.outfits->abilities().size(), ExpectedForActive());
  EXPECT_GT(m_.outfits->abilities().size(), 0u);
}

TEST_F(OutfitTest, AnOwnedDefaultIsActivatedWithItsCards) {
  const std::string warehouse = m_.data->Default("DEFAULT_WAREHOUSE_OUTFIT");
  // This also switches the worn default off. Initialize must turn it on again and keep the five
  // cards instead of giving the usual single one.
  Own(warehouse, 5);
  m_.outfits->Initialize();
  EXPECT_EQ(Entry(warehouse), OutfitInventoryTuple(warehouse, 5, true));
  EXPECT_EQ(m_.inventory->OutfitInventory()->Count(), 3);
}

TEST_F(OutfitTest, ActivatingAnElevatorOutfitReplacesOnlyTheElevatorOne) {
  const std::string old = m_.data->Default("DEFAULT_ELEVATOR_OUTFIT");
  // Copied before the change, because Loading returns a reference.
  const BigInteger plain = Loading("stage1");
  Own("outfit_elevator_pilot", 3 + 6);  // rarity 2 cards 3, 6, ...: level 2
  m_.outfits->Activate("outfit_elevator_pilot");

  EXPECT_FALSE(Entry(old).active);
  EXPECT_TRUE(Entry(m_.data->Default("DEFAULT_WAREHOUSE_OUTFIT")).active);
  EXPECT_TRUE(Entry(m_.data->Default("DEFAULT_WORKER_OUTFIT")).active);
  EXPECT_EQ(Active().size(), 3u);
  EXPECT_EQ(m_.outfits->abilities().size(), ExpectedForActive());
  // Each level adds two tenths, so level 2 gives 1 + 4/10 = 1.4 times the plain value. The product
  // is formed before the division by the scale to keep the fraction. The second stage was never
  // unlocked and must gain the same.
  for (const char* stage : {"stage1", "stage4"})
    EXPECT_EQ(Loading(stage), plain * BigInteger(S + 2 * 2 * S / 10) / BigInteger(S)) << stage;

  EXPECT_THROW(m_.outfits->Activate("outfit_elevator_bellhop"), Velmora::Platform::KeyNotFoundException)
      << "an outfit not owned";
}

TEST_F(OutfitTest, MachinesBuiltAgainAreDressedAgain) {
  Own("outfit_elevator_pilot", 9);
  m_.outfits->Activate("outfit_elevator_pilot");
  const BigInteger dressed = Loading("stage1");
  NodeFactory& stage1 = m_.Factory("stage1");
  const auto stage = stage1.Stage();
  // Taking the stage away and setting it again makes the factory build new machines. The unchanged
  // ability count shows that those of the old machines have left the list.
  stage1.SetStage(nullptr);
  stage1.SetStage(stage);
  EXPECT_EQ(Loading("stage1"), dressed);
  EXPECT_EQ(m_.outfits->abilities().size(), ExpectedForActive());
}

TEST_F(OutfitTest, ARestoredSaveKeepsNoOutfitEffectThatTheNewListCannotRemove) {
  const BigInteger plain = Loading("stage1");
  Own("outfit_elevator_pilot", 9);  // level 2
  m_.outfits->Activate("outfit_elevator_pilot");
  // A new process: the nodes come back from the save with the level 2 effects in their sets,
  // while the controller's list starts empty. Chest cards meanwhile reached level 3.
  m_.outfits.reset();
  // 18 cards are 3 + 6 + 9, which pays for level 3.
  m_.inventory->OutfitInventory()->SetItem("outfit_elevator_pilot",
                                           OutfitInventoryTuple("outfit_elevator_pilot", 18, true));
  auto restarted = Controller(m_.gacha, {});
  restarted->Initialize();
  // Must clear the effects found on the machines before applying level 3. The result is then 1.6
  // times the plain value; leftover level 2 effects would push it higher.
  restarted->OnSaveRestored();

  EXPECT_EQ(Loading("stage1"), plain * BigInteger(S + 6 * S / 10) / BigInteger(S));
  // The plain value was read with the default elevator outfit on and is reached again with nothing
  // worn, so that default adds nothing to loading speed.
  restarted->UnapplyAll();
  EXPECT_EQ(Loading("stage1"), plain) << "nothing of the outfit is left once it is taken off";
}

TEST_F(OutfitTest, ChestsSavedUnderAnOlderSpellingOfTheirIdAreCountedUnderTheDesignsId) {
  // The inventory itself tells upper and lower case apart, so both spellings of the rare chest can
  // stand side by side until the restore merges them: 2 + 1 = 3.
  auto& chests = *m_.inventory->ChestInventory();
  chests.SetItem("chest_rare", 2);
  chests.SetItem("Chest_Rare", 1);
  chests.SetItem("CHEST_EPIC", 1);
  chests.SetItem("chest_gone", 4);
  m_.outfits->OnSaveRestored();

  EXPECT_EQ(chests.Item("Chest_Rare"), 3) << "added to the chests already under the new id";
  EXPECT_EQ(chests.Item("Chest_Epic"), 1);
  EXPECT_FALSE(chests.ContainsKey("chest_rare"));
  EXPECT_FALSE(chests.ContainsKey("CHEST_EPIC"));
  EXPECT_EQ(chests.Item("chest_gone"), 4) << "a chest the design no longer has is left as it was";
  // The moved entry has to be usable under its new id, not merely listed there.
  EXPECT_GT(m_.outfits->OpenChest("Chest_Epic").Count(), 0u);
}

// Activations take off and put on only what changed; what they leave must be what taking every
// outfit off and putting the active ones on again gives: the same list, the same machine values.
TEST_F(OutfitTest, ActivationsInTurnLeaveWhatAFullReapplyGives) {
  // Writes the state as lines of text: first the abilities in list order, with their effect values
  // and target, then the current value of each machine attribute. The target's address tells
  // machines apart; it has meaning only within this run, which is enough for comparing two
  // snapshots.
  auto snapshot = [this] {
    std::vector<std::string> state;
    for (const auto& ability : m_.outfits->abilities()) {
      std::string effects;
      for (const auto& effect : ability->effects)
        if (effect) effects += " " + effect->Value().ToString();
      state.push_back(ability->Id() + effects + " on " +
                      std::to_string(reinterpret_cast<uintptr_t>(ability->Target().get())));
    }
    for (const auto& [stage, factory] : *m_.factories) {
      for (const auto& node : factory->Values()) {
        const auto& set = dynamic_cast<const AttributeSet&>(*node->Attributes());
        for (const auto& [key, value] : set.attributes)
          state.push_back(stage + "." + node->NodeID() + "." + key + " = " +
                          value->CurrentValue().ToString());
      }
    }
    return state;
  };
  const std::string warehouse = m_.data->Default("DEFAULT_WAREHOUSE_OUTFIT");
  const std::string elevator = m_.data->Default("DEFAULT_ELEVATOR_OUTFIT");
  Own("outfit_elevator_pilot", 9);
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // The steps build on each other, so their order matters: each starts from the state left by the
  // one before.
  const Step steps[] = {
      {"another elevator outfit", [&] { m_.outfits->Activate("outfit_elevator_pilot"); }},
      {"the active one again", [&] { m_.outfits->Activate("outfit_elevator_pilot"); }},
      {"back to the default", [&] { m_.outfits->Activate(elevator); }},
      // Cards from a chest raise the warehouse outfit's level; it shows at the next activation,
      // whichever kind that activation is for.
      {"cards for an untouched kind",
       [&] {
         // Writing 40 cards changes no machine yet. The elevator activation that follows has to
         // notice that the warehouse outfit's level is out of date.
         m_.inventory->OutfitInventory()->SetItem(warehouse, OutfitInventoryTuple(warehouse, 40, true));
         m_.outfits->Activate("outfit_elevator_pilot");
       }},
  };
  for (const Step& step : steps) {
    step.act();
    // Taken before the full reapply, which then gives the reference to compare with and also the
    // start of the next step.
    const auto after = snapshot();
    m_.outfits->ReapplyAll();
    EXPECT_EQ(after, snapshot()) << step.what;
  }
}

TEST_F(OutfitTest, AChestDealsItsCardsAmongAtMostNineOutfitsOfEachPulledRarity) {
  auto gacha = std::make_shared<ScriptedGacha>();
  gacha->Add(12, 1, 2);
  // Changes the model's own loaded data, so every outfit becomes a candidate for the pulled items.
  for (const auto& [id, outfit] : *m_.data->OutfitData()) outfit->rarity = 1;  // twelve outfits of rarity 1
  const std::vector<std::string> ids = m_.data->OutfitData()->Keys();
  // Nine choices (one repeat in between), then the deal.
  auto controller = Controller(gacha, {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 8});
  m_.inventory->ChestInventory()->SetItem("chest_x", 2);
  const auto before = Active();

  const auto dealt = controller->OpenChest("chest_x");

  // One of the two chests is used up, and the gacha was asked exactly once.
  EXPECT_EQ(m_.inventory->ChestInventory()->Item("chest_x"), 1);
  EXPECT_EQ(gacha->pulled, std::vector<std::string>{"chest_x"});
  ASSERT_EQ(dealt.Count(), 9u);
  int32_t total = 0;
  for (size_t i = 0; i < 9; ++i) EXPECT_TRUE(dealt.ContainsKey(ids[i])) << ids[i];
  for (const auto& [id, cards] : dealt) total += cards;
  EXPECT_EQ(total, 24);
  EXPECT_EQ(dealt.At(ids[8]), 8);
  EXPECT_EQ(Active(), before) << "opening a chest changes no active outfit";
  EXPECT_EQ(Entry(ids[7]), OutfitInventoryTuple(ids[7], 2, false)) << "a new outfit enters inactive";
  const std::string worker = m_.data->Default("DEFAULT_WORKER_OUTFIT");
  // The worker default already had one card from the start, so dealt cards are added to it instead
  // of replacing it.
  EXPECT_EQ(Entry(worker).cards, 1 + (dealt.ContainsKey(worker) ? dealt.At(worker) : 0));
}

TEST_F(OutfitTest, ARarityWithTwoOutfitsSharesAllItsCardsBetweenThem) {
  auto gacha = std::make_shared<ScriptedGacha>();
  gacha->Add(3, 7, 1);
  m_.data->OutfitData()->Item("outfit_worker_royal")->rarity = 7;
  m_.data->OutfitData()->Item("outfit_elevator_astronaut")->rarity = 7;
  // Two outfits are chosen with 0, a repeated 0 that is drawn again, and 1. The remaining 0, 1, 1
  // deal the three single cards, one to the astronaut and two to the royal outfit.
  const auto dealt = Controller(gacha, {0, 0, 1, 0, 1, 1})->OpenChest("chest_x");
  EXPECT_EQ(dealt.Keys(), (std::vector<std::string>{"outfit_elevator_astronaut", "outfit_worker_royal"}));
  EXPECT_EQ(dealt.At("outfit_elevator_astronaut"), 1);
  EXPECT_EQ(dealt.At("outfit_worker_royal"), 2);
}

TEST_F(OutfitTest, AChestWithoutABundleIsUsedUpForNothingAndAnUnknownRarityKeepsTheChest) {
  m_.inventory->ChestInventory()->SetItem("missing", 1);
  // An empty pull is not an error: the result is empty and the count still drops from 1 to 0.
  EXPECT_EQ(Controller(std::make_shared<ScriptedGacha>(), {})->OpenChest("missing").Count(), 0u);
  EXPECT_EQ(m_.inventory->ChestInventory()->Item("missing"), 0);

  auto gacha = std::make_shared<ScriptedGacha>();
  gacha->Add(1, 99, 1);
  m_.inventory->ChestInventory()->SetItem("chest_x", 1);
  // No outfit has rarity 99, and the exception comes before the chest is taken off, so the count
  // stays at 1.
  EXPECT_THROW(Controller(gacha, {})->OpenChest("chest_x"), Velmora::Platform::ArgumentException);
  EXPECT_EQ(m_.inventory->ChestInventory()->Item("chest_x"), 1);
}

TEST_F(OutfitTest, AContentChestOpenedOnASeededSourceDressesEveryMachineOfItsKind) {
  m_.inventory->ChestInventory()->SetItem("Chest_Rare", 1);
  const auto dealt = m_.outfits->OpenChest("Chest_Rare");
  ASSERT_GT(dealt.Count(), 0u);
  // The test does not fix what the seed yields, so it picks the outfit with the most cards; on a
  // tie the first one stays. Having been dealt cards, it is owned and can be activated.
  std::string best;
  for (const auto& [id, cards] : dealt)
    if (best.empty() || cards > dealt.At(best)) best = id;

  m_.outfits->Activate(best);
  const NodeType kind = m_.data->OutfitData()->Item(best)->type;
  // Holds the targets of all worn outfits. Looking up a node converts its pointer to the same
  // receiver type, so the addresses can be compared.
  std::set<IAttributeEffectAbilityReceiver*> dressed;
  for (const auto& ability : m_.outfits->abilities()) dressed.insert(ability->Target().get());
  size_t machines = 0;
  for (const auto& [stage, factory] : *m_.factories) {
    for (const auto& node : factory->Values()) {
      if (node->Type() != kind) continue;
      ++machines;
      EXPECT_TRUE(dressed.contains(node.get())) << stage << " " << node->NodeID();
    }
  }
  // Without this, the loop above would pass even if no machine of the kind existed.
  EXPECT_GT(machines, 0u);
  EXPECT_EQ(m_.outfits->abilities().size(), ExpectedForActive());
}

}  // namespace
}  // namespace Velmora::Mintwell
