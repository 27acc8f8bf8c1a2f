// The economy's controller records: each written from a controller built here and compared with
// bytes built by hand from the layout, then read back.
#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Formats/EconomyFormatters.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;

using EconomyRecords = SmallGraph;

// The attribute set that a new stage carries: one attribute whose base and current values are both
// 10,000,000,000, little-endian with a leading count of five bytes, followed by an empty array of
// effects.
const std::string kScaleSet = "92 d2 00 00 00 00 92 81 " + Str("Stage.PrestigeMultiplier") +
                              " 92 d2 00 00 00 00 92 c4 05 00 e4 0b 54 02 c4 05 00 e4 0b 54 02 90";

// The inventories have no names in the record, so their order is the format: the wallet comes
// first, then the boosts, with outfits fifth and managers last. Three stay empty to show that an
// unused one still takes up its place.
TEST_F(EconomyRecords, TheInventoryManagerIsSevenInventories) {
  auto inventories = std::make_shared<M::InventoryManager>();
  inventories->Initialize();
  // 300 is 0x012c, so it is written as 2c 01, low byte first.
  inventories->Wallet()->Add("cash", BigInteger(300));
  inventories->BoostInventory()->Add("b", 2);
  inventories->OutfitInventory()->Add("hat", M::OutfitInventoryTuple("hat", 3, true));
  auto item = std::make_shared<M::ManagerInventoryItem>();
  item->Id = "g1";
  item->ManagerId = "m";
  item->Type = M::NodeType::Elevator;
  item->Fragments = 4;
  // A negative amount checks the sign: -1 is the single byte ff.
  item->HireCost = BigInteger(-1);
  inventories->ManagerInventory()->Add("g1", item);

  // An inventory is an array of three: its entries wrapped in an array of one, the number of
  // entries, and a flag that is false in all the records here.
  const std::string empty = "93 91 80 00 c2";
  // Unlike the inventories, a manager item is a map of nine named fields. The strings left unset
  // are written as empty text, a0, and not as nil.
  const std::string managerItem = "89 " + Str("Id") + " " + Str("g1") + " " + Str("ManagerId") + " " +
                                  Str("m") + " " + Str("Type") + " 02 " + Str("Fragments") + " 04 " +
                                  Str("Name") + " a0 " + Str("StageId") + " a0 " + Str("NodeId") + " a0 " +
                                  Str("VisualId") + " a0 " + Str("HireCost") + " c4 01 ff";
  const std::string expected = "97 93 91 81 " + Str("cash") + " c4 02 2c 01 01 c2 93 91 81 " + Str("b") +
                               " 02 01 c2 " + empty + " " + empty + " 93 91 81 " + Str("hat") + " 93 " +
                               Str("hat") + " 03 c3 01 c2 " + empty + " 93 91 81 " + Str("g1") + " " +
                               managerItem + " 01 c2";
  EXPECT_EQ(ToHex(Write(inventories)), expected);

  const auto read = Read<std::shared_ptr<M::InventoryManager>>(Hex(expected));
  EXPECT_EQ(read->Wallet()->Item("cash"), BigInteger(300));
  EXPECT_EQ(read->BoostInventory()->Item("b"), 2);
  EXPECT_EQ(read->OutfitInventory()->Item("hat"), M::OutfitInventoryTuple("hat", 3, true));
  EXPECT_EQ(read->ChestInventory()->Count(), 0);
  const auto readItem = read->ManagerInventory()->Item("g1");
  EXPECT_EQ(readItem->Type, M::NodeType::Elevator);
  EXPECT_EQ(readItem->Fragments, 4);
  EXPECT_EQ(readItem->HireCost, BigInteger(-1));
}

TEST_F(EconomyRecords, AnInventoryReadsItsEntriesNotItsCount) {
  // The map holds three entries while the stored count says 2; the result of 3 shows that the
  // count is worked out from the entries.
  const auto read = Read<std::shared_ptr<M::IntInventory>>(
      Hex("93 91 83 " + Str("a") + " 01 " + Str("b") + " 02 " + Str("c") + " 03 02 c2"));
  EXPECT_EQ(read->Count(), 3);
  EXPECT_THROW(Read<M::OutfitInventoryTuple>(Hex("c0")), MessagePackSerializationException);
}

TEST_F(EconomyRecords, BarriersCountdownsAndStages) {
  // The null collaborators suffice because writing this record needs nothing but the data.
  auto barriers = std::make_shared<M::NodeBarrierController>(nullptr, nullptr);
  barriers->data.Add("s1_n2", M::NodeBarrierController::BarrierData{true});
  const std::string barrierBytes = "91 81 " + Str("s1_n2") + " 91 c3";
  EXPECT_EQ(ToHex(Write(barriers)), barrierBytes);
  EXPECT_TRUE(Read<std::shared_ptr<M::NodeBarrierController>>(Hex(barrierBytes))->data.At("s1_n2").unlocked);

  auto timers = std::make_shared<M::CountdownTimerManager>();
  // 90,000 does not fit in 16 bits, so it takes the four-byte form: ce, then 00 01 5f 90.
  timers->countdownTimers["t"] = 90'000;
  const std::string timerBytes = "91 81 " + Str("t") + " ce 00 01 5f 90";
  EXPECT_EQ(ToHex(Write(timers)), timerBytes);
  EXPECT_EQ(Read<std::shared_ptr<M::CountdownTimerManager>>(Hex(timerBytes))->countdownTimers.at("t"),
            90'000);

  auto stages = std::make_shared<M::StageContainerController>(nullptr);
  auto stage = std::make_shared<M::StageContainer>();
  stage->stageData = {"s1", 2};
  stages->stages.Add("s1", stage);
  // A stage is a pair: its attribute set, here the untouched default, and then its data as a map
  // with named fields.
  const std::string stageBytes = "91 81 " + Str("s1") + " 92 " + kScaleSet + " 82 " + Str("id") + " " +
                                 Str("s1") + " " + Str("prestigeLevel") + " 02";
  EXPECT_EQ(ToHex(Write(stages)), stageBytes);
  const auto read = Read<std::shared_ptr<M::StageContainerController>>(Hex(stageBytes));
  EXPECT_EQ(read->stages.At("s1")->stageData.prestigeLevel, 2);
  EXPECT_TRUE(read->stages.At("s1")->Attributes()->ContainsKey("Stage.PrestigeMultiplier"));
}

// A converter writes a large record into the buffer its last one left: each record, shorter or
// longer than the last, holds exactly the bytes a first write gives.
TEST_F(EconomyRecords, ALargeRecordWrittenAfterAnotherHoldsOnlyItsOwnBytes) {
  auto timers = std::make_shared<M::CountdownTimerManager>();
  // The same converter must serve the whole loop, since the buffer being tested lives on between
  // its calls.
  CountdownTimerSaveConverter converter(timers);
  // The sizes fall and then rise: 5,000 after 12,000 would expose a leftover tail, and 9,000 after
  // 5,000 would expose a buffer that fails to grow again.
  for (const int count : {12'000, 5'000, 9'000}) {
    SCOPED_TRACE(count);
    timers->countdownTimers.clear();
    for (int i = 0; i < count; ++i) timers->countdownTimers["timer" + std::to_string(i)] = i;
    const auto written = converter.Serialize(SaveValue::From(timers));
    // A converter made on the spot has no earlier record, so it serves as the reference for a
    // first write.
    EXPECT_EQ(written.bytes, CountdownTimerSaveConverter(timers).Serialize(SaveValue::From(timers)).bytes);
    // Unpacking and comparing with the plain form also catches a mistake that both converters
    // would share.
    EXPECT_EQ(Lz4Unwrap(written.bytes, MessagePackLimits{}), Write(timers));
  }
}

TEST_F(EconomyRecords, BoostsAndAdBoosts) {
  auto ability = std::make_shared<M::AttributeEffectAbility>("a", 0, "t", M::AttributeEffects{});
  const std::string durationSet =
      "92 d2 00 00 00 00 92 81 " + Str("Ability.Duration") + " 92 d2 00 00 00 00 92 c4 01 00 c4 01 00 90";
  // Eight elements, with nil for the target that was never set. The zero duration appears twice,
  // once as a plain number and once inside the attribute set, where a big integer zero still takes
  // one byte.
  const std::string abilityBytes = "98 " + Str("a") + " " + Str("t") + " c0 00 00 " + durationSet + " c2 90";

  auto boosts = std::make_shared<M::BoostController>(Velmora::Platform::Observable<M::FrameStats>{}, nullptr,
                                                     nullptr, nullptr);
  boosts->SetAbilityData({M::AbilityData{ability, "src", "grp"}});
  // The boost list holds its abilities through the interface, so each is wrapped as [tag 0,
  // ability] before the source and the group.
  const std::string boostBytes =
      "91 91 93 92 d2 00 00 00 00 " + abilityBytes + " " + Str("src") + " " + Str("grp");
  EXPECT_EQ(ToHex(Write(boosts)), boostBytes);
  const auto readBoosts = Read<std::shared_ptr<M::BoostController>>(Hex(boostBytes));
  ASSERT_EQ(readBoosts->abilityData().size(), 1u);
  EXPECT_EQ(readBoosts->abilityData()[0].source, "src");
  EXPECT_EQ(readBoosts->abilityData()[0].ability->Id(), "a");

  // An ad boost is held as its class, so its record has no union around it.
  auto adBoost = std::make_shared<M::AdBoostController>(
      nullptr, Velmora::Platform::Observable<M::FrameStats>{}, nullptr, nullptr);
  adBoost->abilities.Add("s1", ability);
  const std::string adBytes = "91 81 " + Str("s1") + " " + abilityBytes;
  EXPECT_EQ(ToHex(Write(adBoost)), adBytes);
  EXPECT_EQ(Read<std::shared_ptr<M::AdBoostController>>(Hex(adBytes))->abilities.At("s1")->Tag(), "t");
}

TEST_F(EconomyRecords, AManagerRecordIsTenElements) {
  auto manager = std::make_shared<M::Manager>();
  manager->ManagerID = "asset";
  manager->SetID("m1");
  manager->Level = 3;
  // One second after the epoch gives the shortest MessagePack timestamp, d6 ff and then four bytes
  // of seconds, so the expected bytes are easy to work out by hand.
  manager->SetAcquiredDate(DateTime::UnixEpoch().AddSeconds(1));
  manager->SetNodeId("n");
  manager->SetStageId("s1");
  // A new manager already has this cooldown attribute, at zero, though the test never sets it.
  const std::string cooldownSet =
      "92 d2 00 00 00 00 92 81 " + Str("Ability.Cooldown") + " 92 d2 00 00 00 00 92 c4 01 00 c4 01 00 90";
  // The level, date and two ids come from the setters above; the false flag, the zero and the
  // closing empty array are defaults. The order of the ten elements is part of the format.
  const std::string expected = "9a " + Str("asset") + " " + Str("m1") + " " + cooldownSet +
                               " 03 d6 ff 00 00 00 01 c2 00 " + Str("n") + " " + Str("s1") + " 90";
  EXPECT_EQ(ToHex(Write(manager)), expected);
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
