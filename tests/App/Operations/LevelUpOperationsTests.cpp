// Levelling and building machines through the operation, headless on the shipped design data.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Operations/LevelUpOperations.h"
#include "App/Operations/PendingCredit.h"
#include "PlayerModel.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Checks level-ups, builds and first-time rewards by running the operation and then looking at the
// node's level, the wallet and the events. The fixture records each level-up and each refusal from
// the event streams, so a test can compare what the operation returned with what listeners were
// told. Tests bring a machine to its starting level with the factory's own Upgrade, which neither
// charges the wallet nor adds to the recorded level-ups, and fund the wallet before the call under
// test. The order of effects is checked as well: level first, then the charge, then the event.
class LevelUpOperationsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the stage's currency and the event streams are used
    // straight after it.
    PlayerModelTest::SetUp();
    currency_ = Factory().Stage()->Currency();
    // Kept without the reward: whoever holds a reward keeps it from being credited.
    subscriptions_.Add(OpEvents().OnNodeLeveledUp().Subscribe([this](const auto& e) {
      // The event arrives const, so it is copied whole, reward pointer included, and only the
      // copy's pointer is dropped on the next line.
      leveled_.push_back(e);
      leveled_.back().reward.reset();
    }));
    subscriptions_.Add(OpEvents().OnRefused().Subscribe([this](const auto& e) { refused_.push_back(e); }));
  }
  void TearDown() override {
    // The handlers write into this fixture's vectors, so they are detached before the base takes
    // the model down.
    subscriptions_.Dispose();
    leveled_.clear();
    PlayerModelTest::TearDown();
  }
  Operations::LevelUpOperations& LevelUps() { return *Ops().levelUps; }
  int32_t Level(const std::string& id) { return Factory()[id]->Level(); }

  std::string currency_;
  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<Operations::NodeLeveledUp> leveled_;
  std::vector<Operations::OperationRefused> refused_;
};

TEST_F(LevelUpOperationsTest, TheQuoteChangesNothingAndTheLevelUpPaysItAndTellsOfIt) {
  // The price covers three levels at once from level 1, so the quote must end at 1 + 3 = 4. The
  // wallet gets exactly this amount: the level-up is just affordable and must leave zero.
  const BigInteger price = Factory().GetNodeUpgradeCost("WorkerComposite_01", 3).second;
  SetWallet(currency_, price);
  const auto quote = LevelUps().QuoteLevelUp("WorkerComposite_01", 3);
  EXPECT_TRUE(quote.IsAllowed());
  EXPECT_EQ(quote.from, 1);
  EXPECT_EQ(quote.to, 4);
  EXPECT_EQ(quote.cost, price);
  EXPECT_EQ(quote.currency, currency_);
  // Asking for a quote may not raise the level, touch the wallet or send an event; these checks
  // run before the real level-up so that the two cannot be confused.
  EXPECT_EQ(Level("WorkerComposite_01"), 1);
  EXPECT_EQ(Wallet(currency_), price);
  EXPECT_TRUE(leveled_.empty());

  ASSERT_TRUE(LevelUps().LevelUp("WorkerComposite_01", 3).IsAllowed());
  EXPECT_EQ(Level("WorkerComposite_01"), 4);
  EXPECT_EQ(Wallet(currency_), BigInteger());
  ASSERT_EQ(leveled_.size(), 1u);
  EXPECT_EQ(leveled_[0].from, 1);
  EXPECT_EQ(leveled_[0].to, 4);
  EXPECT_FALSE(leveled_[0].unlock);
  EXPECT_EQ(leveled_[0].cost, price);
  EXPECT_EQ(Parameter(*LastEvent("machine_upgraded"), "machine_id"), "WorkerComposite_01");
}

TEST_F(LevelUpOperationsTest, ALevelUpPastTheLastLevelStopsThereAndChargesOnlyTheLevelsGained) {
  const std::string id = "WorkerComposite_01";
  const int32_t max = Factory().Stage()->Item(id)->GetMaxLevel();
  // Upgrade takes a number of levels, not a target. With a last level of 100 and the machine at 1,
  // this adds 98 and stops at 99, one short of the end.
  Factory().Upgrade(id, max - 1 - Level(id));
  ASSERT_EQ(Level(id), max - 1);
  const BigInteger lastLevel = Factory().GetNodeUpgradeCost(id, 1).second;
  ASSERT_GT(lastLevel, BigInteger());
  // A hundred times the price of the last level makes sure that the level limit, not the money,
  // cuts the request for 50 levels down to one. Paying for one level then leaves 99 prices.
  SetWallet(currency_, lastLevel * BigInteger(100));

  const auto quote = LevelUps().LevelUp(id, 50);
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(quote.to, max);
  EXPECT_EQ(quote.Levels(), 1);
  EXPECT_EQ(Level(id), max);
  EXPECT_EQ(Wallet(currency_), lastLevel * BigInteger(99)) << "one level gained, one level paid";
  ASSERT_EQ(leveled_.size(), 1u);
  EXPECT_EQ(leveled_[0].to, max);

  // With no level left to gain, the request is refused instead of passing as a level-up of zero
  // levels, and the refusal carries a text meant for the player.
  const auto atMax = LevelUps().LevelUp(id, 1);
  ASSERT_TRUE(atMax.refusal);
  EXPECT_EQ(atMax.refusal->reason, RefusalReason::MaxLevel);
  EXPECT_EQ(atMax.refusal->message.key, "MAX_LEVEL_REACHED");
  EXPECT_EQ(atMax.refusal->message.table, "Common");
  EXPECT_EQ(Level(id), max);
}

TEST_F(LevelUpOperationsTest, RefusedLevelUpsChangeNothingAndSayWhy) {
  // The stage currency is empty in all the cases, so the earlier ones also show that their reason
  // is reported ahead of the missing money. The 1000 super cash is there to reveal a charge made
  // by mistake.
  SetWallet(currency_, BigInteger());
  SetWallet("super", BigInteger(1000));
  struct Case {
    const char* name;
    const char* nodeId;
    int32_t levels;
    bool superCash;
    RefusalReason reason;
    // Shown: table "Common"/"Message"; logged: key only; neither: empty.
    const char* key;
    const char* table;
  };
  // The two super cash cases mark both sides of the rule: only the step from level 0 to 1 may be
  // paid that way. One level from level 1 builds nothing, and two levels from 0 go past the build.
  const Case cases[] = {
      {"missing node", "NoSuchNode", 1, false, RefusalReason::UnknownTarget, "", ""},
      {"no increase", "WorkerComposite_01", 0, false, RefusalReason::InvalidAmount,
       "A level increase of 0 for 'WorkerComposite_01' is not a level-up", ""},
      {"negative increase", "WorkerComposite_01", -3, false, RefusalReason::InvalidAmount,
       "A level increase of -3 for 'WorkerComposite_01' is not a level-up", ""},
      {"super cash for a level that builds nothing", "WorkerComposite_01", 1, true,
       RefusalReason::SuperCashBuildsOnly, "Cannot use supercash to upgrade", ""},
      {"super cash for two levels from 0", "WorkerComposite_02", 2, true, RefusalReason::SuperCashBuildsOnly,
       "Cannot use supercash to upgrade", ""},
      {"not affordable", "WorkerComposite_01", 1, false, RefusalReason::NotEnoughCurrency, "not_enough_cash",
       "Message"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count of one below belongs to this case alone.
    refused_.clear();
    const auto quote = LevelUps().LevelUp(c.nodeId, c.levels, c.superCash);
    ASSERT_TRUE(quote.refusal) << c.name;
    EXPECT_EQ(quote.refusal->reason, c.reason) << c.name;
    EXPECT_EQ(quote.refusal->message.key, c.key) << c.name;
    EXPECT_EQ(quote.refusal->message.table, c.table) << c.name;
    ASSERT_EQ(refused_.size(), 1u) << c.name;
    EXPECT_EQ(refused_[0].operation, "LevelUp") << c.name;
    EXPECT_EQ(Level("WorkerComposite_01"), 1) << c.name;
    EXPECT_EQ(Level("WorkerComposite_02"), 0) << c.name;
    EXPECT_EQ(Wallet("super"), BigInteger(1000)) << c.name;
    EXPECT_EQ(Wallet(currency_), BigInteger()) << c.name;
  }
  EXPECT_TRUE(leveled_.empty());
  // The toast names the currency the wallet is short of, in the player's language.
  const auto refusal = LevelUps().QuoteLevelUp("WorkerComposite_01", 1).refusal;
  // The expected text is the table and key joined by a slash, which keeps the check independent of
  // any translation.
  EXPECT_EQ(Operations::Localize(KeyText(), refusal->message), "Message/not_enough_cash");
  // The argument is itself a key with a table, not finished text, so the currency's name can be
  // looked up in the same language as the message.
  ASSERT_EQ(refusal->message.arguments.size(), 1u);
  EXPECT_EQ(refusal->message.arguments[0].key, "currency_" + currency_);
  EXPECT_EQ(refusal->message.arguments[0].table, "Currency");
}

TEST_F(LevelUpOperationsTest, WhoHearsOfTheChargeOrTheEventFindsTheWholeNewState) {
  // Building the second floor adds a floor to the save's stage data and unlocks its first workers.
  const std::string id = "WorkerComposite_02";
  SetWallet(currency_, Factory().GetNodeUpgradeCost(id, 1).second);
  const auto save = Get<GameSave::PlayerSaveDataManager>();
  // The save is brought in line with the factory before its floors are counted, so the later
  // difference of one comes from this build alone.
  save->UpdatePlayerData(Factory());
  const int32_t floorsBefore = save->CurrentStageData()->NumOfFloorUnlocked;
  // Both stay empty until a charge is heard. Had they started at a number, a charge that was never
  // announced could go unnoticed.
  std::optional<int32_t> levelAtCharge, floorsAtCharge;
  // Subscribed after the wallet was funded: the funding would otherwise be able to set off this
  // handler too, with the machine still at level 0.
  auto charge = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    if (e.Key != currency_) return;
    levelAtCharge = Level(id);
    floorsAtCharge = save->CurrentStageData()->NumOfFloorUnlocked;
  });
  std::optional<BigInteger> walletAtEvent;
  bool workersLockedByCount = false;
  auto leveled = OpEvents().OnNodeLeveledUp().Subscribe([&](const auto&) {
    walletAtEvent = Wallet(currency_);
    const auto& line = dynamic_cast<const CompositeNode&>(*Factory()[id]);
    // A line without children leaves this false, so the check cannot pass merely because the loop
    // had nothing to look at.
    workersLockedByCount = !line.Children().empty();
    // A worker must be locked exactly when its index has reached the worker count: with a count of
    // 2, indexes 0 and 1 are open and 2 onwards are locked. Other kinds of children are skipped
    // but still take up an index.
    for (size_t i = 0; i < line.Children().size(); ++i)
      if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line.Children()[i]))
        workersLockedByCount &=
            worker->Locked() == (BigInteger(static_cast<long long>(i)) >= line.WorkerCount());
  });

  ASSERT_TRUE(LevelUps().LevelUp(id, 1).IsAllowed());
  EXPECT_EQ(levelAtCharge, 1) << "the level is raised before the wallet is charged";
  EXPECT_EQ(floorsAtCharge, floorsBefore + 1) << "and the save's stage data counts the new floor";
  EXPECT_EQ(walletAtEvent, BigInteger()) << "the event comes after the charge";
  EXPECT_TRUE(workersLockedByCount) << "the workers the level brings are unlocked by the event";
  EXPECT_TRUE(leveled_[0].unlock);
  EXPECT_EQ(Parameter(*LastEvent("machine_created"), "supercash_used"), "False");
}

TEST_F(LevelUpOperationsTest, TheRewardIsCreditedOnceWhenItsHolderLetsGoOrAtOnceWhenNobodyTakesIt) {
  const std::string id = "WorkerComposite_01";
  // Ten to the power of 60 keeps money from deciding the outcome of the level-ups below.
  SetWallet(currency_, BigInteger::Pow(BigInteger(10), 60));
  // Level 24 -> 25 earns the first-time reward.
  Factory().Upgrade(id, 24 - Level(id));
  const BigInteger before = Wallet("super");
  std::shared_ptr<Operations::PendingCredit> flying;
  // Copying the shared pointer out of the event makes this test a holder of the reward, which
  // delays the credit until it is asked for or let go.
  auto flight = OpEvents().OnNodeLeveledUp().Subscribe([&](const auto& e) { flying = e.reward; });
  const auto quote = LevelUps().LevelUp(id, 1);
  ASSERT_GT(quote.reward, BigInteger());
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->Amount(), quote.reward);
  EXPECT_EQ(Wallet("super"), before) << "not before it lands";
  // Two calls and then the release give the reward three occasions to be paid; the wallet may grow
  // by it only once.
  flying->Credit();
  flying->Credit();
  flying.reset();
  EXPECT_EQ(Wallet("super"), before + quote.reward) << "once";

  // Nobody keeps it: it is the player's at once. Kept past the operations' end: credited then.
  flight.Dispose();
  // From level 25 this goes to 49, so the next level-up reaches 50 and earns again. The same step
  // further down goes from 50 to 74, ahead of level 75.
  Factory().Upgrade(id, 24);
  const BigInteger second = LevelUps().LevelUp(id, 1).reward;
  ASSERT_GT(second, BigInteger());
  EXPECT_EQ(Wallet("super"), before + quote.reward + second);
  auto kept = OpEvents().OnNodeLeveledUp().Subscribe([&](const auto& e) { flying = e.reward; });
  Factory().Upgrade(id, 24);
  const BigInteger third = LevelUps().LevelUp(id, 1).reward;
  // Ending the operations pays out a reward that is still held, so it is not lost with them; the
  // holder then sees it as credited.
  LevelUps().Dispose();
  EXPECT_EQ(Wallet("super"), before + quote.reward + second + third);
  EXPECT_TRUE(flying->IsCredited());
}

TEST_F(LevelUpOperationsTest, BuildingWithSuperCashPaysInTheCurrencyTheDefaultsName) {
  SetSuperCashKey("gems");
  const std::string id = "WorkerComposite_02";
  const BigInteger price = Factory().Stage()->Item(id)->GetUnlockCostSuperCash(1.0f);
  ASSERT_GT(price, BigInteger());
  // Both currencies could pay the price, so the balances tell which one did: 7 gems are left over
  // and the super cash stays whole.
  SetWallet("gems", price + BigInteger(7));
  SetWallet("super", price);
  const auto quote = LevelUps().LevelUp(id, 1, true);
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(quote.currency, "gems");
  EXPECT_EQ(Wallet("gems"), BigInteger(7));
  EXPECT_EQ(Wallet("super"), price);
  EXPECT_TRUE(leveled_[0].unlock);
  EXPECT_EQ(Parameter(*LastEvent("machine_created"), "supercash_used"), "True");
}

TEST_F(LevelUpOperationsTest, AffordableLevelsCountWhatTheWalletPaysUpToTheLastLevel) {
  const std::string id = "WorkerComposite_01";
  // The wallet holds the exact price of seven levels, so the count must include the seventh and
  // stop before the eighth.
  SetWallet(currency_, Factory().GetNodeUpgradeCost(id, 7).second);
  EXPECT_EQ(LevelUps().AffordableLevels(id), 7);
  // With practically unlimited money the answer is the number of levels still to go, not the last
  // level itself.
  SetWallet(currency_, BigInteger::Pow(BigInteger(10), 300));
  EXPECT_EQ(LevelUps().AffordableLevels(id), Factory().Stage()->Item(id)->GetMaxLevel() - Level(id));
  // An unknown node gives a plain 0, since this call returns a count and has no refusal to hand
  // back.
  EXPECT_EQ(LevelUps().AffordableLevels("NoSuchNode"), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
