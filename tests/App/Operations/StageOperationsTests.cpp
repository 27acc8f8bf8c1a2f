// Unlocking, changing and prestiging stages through the operations, headless on the shipped
// design data: stage2 hangs from stage1 on map1, stage3 from stage2.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Operations/ManagerOperations.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Prestige/PrestigeController.h"
#include "PlayerModel.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Stage operations come from the shared set of operations, while stage nodes are looked up in the
// design data of map1.
class StageOperationsTest : public PlayerModelTest {
 protected:
  Operations::StageOperations& Stages() { return *Ops().stages; }
  const MapGraphNode& MapStage(const std::string& id) {
    return *Get<DataManager>()->MapData()->Item("map1")->Item(id);
  }
};

// Runs the refusals first, while stage2 is still locked, then the purchase, then a second attempt
// on the stage now open. Price and currency are read from the design data, so the amounts follow
// it.
TEST_F(StageOperationsTest, AStageUnlocksOnceItsParentIsOpenAndItsPriceIsPaid) {
  const Stage& stage2 = *MapStage("stage2").Stage();
  const std::string currency = stage2.UnlockCurrency();
  const BigInteger cost = stage2.UnlockCost();
  auto save = Get<GameSave::PlayerSaveDataManager>();
  // The wallet column is both the balance set before the attempt and the one expected after it.
  struct Case {
    const char* name;
    const char* stage;
    BigInteger wallet;
    const char* line;
    std::string argument;
  };
  // The player is told which stage to open first, or which currency is short.
  const Case refused[] = {
      {"its parent stage2 is locked", "stage3", cost * BigInteger(3), "unlock_continent_first", "stage2"},
      {"one short", "stage2", cost - BigInteger(1), "not_enough_cash", "currency_" + currency},
  };
  // The first row holds three times stage2's cost and is told about the parent, not about money;
  // the second misses the price by one unit. Neither unlocks anything, so both start from the same
  // state.
  for (const Case& c : refused) {
    SetWallet(currency, c.wallet);
    const auto quote = Stages().UnlockStage(MapStage(c.stage));
    ASSERT_TRUE(quote.refusal) << c.name;
    EXPECT_EQ(quote.refusal->message.key, c.line) << c.name;
    EXPECT_TRUE(quote.refusal->IsShown()) << c.name;
    ASSERT_EQ(quote.refusal->message.arguments.size(), 1u) << c.name;
    EXPECT_EQ(quote.refusal->message.arguments[0].key, c.argument) << c.name;
    EXPECT_FALSE(save->IsStageUnlocked(c.stage)) << c.name;
    EXPECT_EQ(Wallet(currency), c.wallet) << c.name;
  }

  // Twice the cost, so one full price is left after the purchase and the second attempt can't be
  // refused for want of money.
  SetWallet(currency, cost + cost);
  // Stays empty if no charge is heard, so the comparison with true below fails both when the event
  // is missing and when it comes before the unlock.
  std::optional<bool> unlockedAtCharge;
  auto charge = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    // Replacements of other currencies are ignored; only the one that pays for the stage matters
    // here.
    if (e.Key == currency) unlockedAtCharge = save->IsStageUnlocked("stage2");
  });
  std::vector<std::string> unlocked;
  auto events = OpEvents().OnStageUnlocked().Subscribe([&](const auto& e) { unlocked.push_back(e.stageId); });
  ASSERT_TRUE(Stages().UnlockStage(MapStage("stage2")).IsAllowed());
  EXPECT_TRUE(save->IsStageUnlocked("stage2"));
  EXPECT_EQ(Wallet(currency), cost);
  EXPECT_EQ(unlockedAtCharge, true) << "the record is written before the charge is heard of";
  EXPECT_EQ(unlocked, std::vector<std::string>{"stage2"});
  EXPECT_EQ(Parameter(*LastEvent("stage_unlocked"), "stage_id"), "stage2")
      << "the event names the stage unlocked";

  // An open stage is not sold twice.
  const auto again = Stages().UnlockStage(MapStage("stage2"));
  ASSERT_TRUE(again.refusal);
  EXPECT_EQ(again.refusal->reason, RefusalReason::AlreadyDone);
  // Still one cost, so the second attempt charged nothing.
  EXPECT_EQ(Wallet(currency), cost);
}

// Runs the refusals and the forced reload while stage1 is the only stage used, then opens stage2
// and makes an ordinary change.
TEST_F(StageOperationsTest, AStageChangeGoesOnlyToAnotherOpenStageUnlessForced) {
  auto save = Get<GameSave::PlayerSaveDataManager>();
  const std::string map = save->CurrentMapId();
  std::vector<std::string> changed;
  auto events = OpEvents().OnStageChanged().Subscribe([&](const auto& e) { changed.push_back(e.stageId); });
  struct Case {
    const char* name;
    const char* stage;
    bool force;
    std::optional<RefusalReason> reason;
  };
  // Forcing lifts the refusal for the current stage but not the one for a stage that doesn't
  // exist.
  const Case cases[] = {
      {"the current stage", "stage1", false, RefusalReason::SameStage},
      {"a locked stage", "stage2", false, RefusalReason::Locked},
      {"no such stage", "stage99", true, RefusalReason::UnknownTarget},
      {"the current stage, forced", "stage1", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto quote = Stages().ChangeStage(map, c.stage, c.force);
    // An allowed change has no refusal, which maps to the empty reason of the forced row.
    EXPECT_EQ(quote.refusal ? std::optional(quote.refusal->reason) : std::nullopt, c.reason) << c.name;
    EXPECT_EQ(save->CurrentStageId(), "stage1") << c.name;
  }
  // One entry from four attempts: the forced change reports stage1 although the stage stays the
  // same, and the three refused ones report nothing.
  EXPECT_EQ(changed, std::vector<std::string>{"stage1"});

  // Writes the unlock record directly, passing over price and parent, because this step needs only
  // an open stage.
  save->AddStageUnlockRecord("stage2");
  const auto quote = Stages().ChangeStage(map, "stage2", false);
  ASSERT_TRUE(quote.IsAllowed());
  // The quote keeps the stage being left, while the save already holds the new one.
  EXPECT_EQ(quote.fromStageId, "stage1");
  EXPECT_EQ(save->CurrentStageId(), "stage2");
  EXPECT_EQ(changed.back(), "stage2");
}

// Quotes a prestige the player can't pay, hires a manager, then pays for the prestige and checks
// what was reset and what was granted.
TEST_F(StageOperationsTest, APrestigeStartsTheStageOverForItsRewardAndPricesHiresFromTheFirst) {
  const std::string currency = Factory().Stage()->Currency();
  auto prestige = Get<PrestigeController>();
  // The refused quote still carries level, cost, reward and rates, and its cost is what the wallet
  // is given further down.
  const auto quote = Stages().QuotePrestige("stage1");
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::NotEnoughCurrency);
  EXPECT_EQ(quote.refusal->message.key, "not_enough_cash");
  EXPECT_EQ(quote.refusal->message.arguments[0].key, "currency_" + currency);
  EXPECT_EQ(quote.level, 0);
  EXPECT_EQ(quote.cost, prestige->GetPrestigeCost("stage1"));
  EXPECT_EQ(quote.reward, BigInteger(50));
  EXPECT_EQ(quote.rewardCurrency, "super");
  EXPECT_GT(quote.newRate, quote.originRate);

  // A hire before it: the prestige clears the hire counts of the stage.
  const std::string type = Factory().Stage()->Item("WarehouseComposite")->Type();
  // Gives exactly the hire price. The balance is set afresh before the prestige, so this hire
  // doesn't disturb that payment.
  SetWallet(currency, Ops().managers->QuoteManagerHire("WarehouseComposite").amount);
  ASSERT_TRUE(Ops().managers->HireManager("WarehouseComposite").IsAllowed());
  auto save = Get<GameSave::PlayerSaveDataManager>();
  // Hire counts are kept by stage and manager type, not by the composite's id, hence the type read
  // above. Without a count of 1 here, the later 0 would prove nothing.
  ASSERT_EQ(save->GetManagerHireCount("stage1", type), 1);

  // Exactly the price, so a paid prestige leaves zero. It is set before the wallet is observed, so
  // this replacement isn't mistaken for the charge.
  SetWallet(currency, quote.cost);
  const BigInteger superBefore = Wallet("super");
  std::optional<int32_t> levelAtCharge;
  auto charge = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    if (e.Key == currency) levelAtCharge = prestige->GetPrestigeLevel("stage1");
  });
  std::vector<int32_t> levels;
  auto events = OpEvents().OnStagePrestiged().Subscribe([&](const auto& e) { levels.push_back(e.level); });
  ASSERT_TRUE(Stages().Prestige("stage1").IsAllowed());
  EXPECT_EQ(prestige->GetPrestigeLevel("stage1"), 1);
  EXPECT_EQ(levelAtCharge, 1) << "the stage is started over before the charge is heard of";
  EXPECT_EQ(Wallet(currency), BigInteger());
  // The reward is in super cash, apart from the stage currency that was spent, so it shows as a
  // clean difference of 50.
  EXPECT_EQ(Wallet("super"), superBefore + BigInteger(50));
  EXPECT_EQ(save->GetManagerHireCount("stage1", type), 0);
  // The event carries the level reached, not the one left.
  EXPECT_EQ(levels, std::vector<int32_t>{1});
  EXPECT_EQ(Factory()["WorkerComposite_02"]->Level(), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
