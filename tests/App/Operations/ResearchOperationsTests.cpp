// Research levels, resets and bought research points through the operations, headless on the
// shipped trees (each tree bought with its own research points) and the shipped one-point packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Operations/ResearchOperations.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "PlayerModel.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Keeps the research events and refusals in the order they are published, so a test can compare
// what an operation returned with what it announced.
class ResearchOperationsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    // The base comes first because OpEvents() resolves from the container it creates.
    PlayerModelTest::SetUp();
    subscriptions_.Add(
        OpEvents().OnResearchLeveledUp().Subscribe([this](const auto& e) { levels_.push_back(e); }));
    subscriptions_.Add(
        OpEvents().OnResearchReset().Subscribe([this](const auto& e) { resets_.push_back(e); }));
    subscriptions_.Add(
        OpEvents().OnResearchPointsBought().Subscribe([this](const auto& e) { bought_.push_back(e); }));
    subscriptions_.Add(OpEvents().OnRefused().Subscribe([this](const auto& e) { refused_.push_back(e); }));
  }
  void TearDown() override {
    // The callbacks capture this fixture and write to its vectors, so they are cut off while the
    // model and the events object still exist.
    subscriptions_.Dispose();
    PlayerModelTest::TearDown();
  }
  Operations::ResearchOperations& Research() { return *Ops().research; }
  ResearchController& Controller() { return *Get<ResearchController>(); }
  ResearchGraphNode& Node(const std::string& name) { return Controller().GetNodeWithId(name); }
  int32_t Level(const std::string& name) { return Controller().GetNodeLevel(Node(name)); }
  // The index is the level already held: Price(name, 0) is what the first level costs and
  // Price(name, 1) the second.
  BigInteger Price(const std::string& name, int32_t level) { return Node(name).upgradeCosts->Item(level); }
  void Buy(const std::string& name) {
    // Tops the wallet up by exactly the next price, so after the purchase the balance is what it
    // was before. The reset test relies on this for its sums. A failed assertion leaves this
    // helper and not the calling test.
    SetWallet(Node(name).currency, Wallet(Node(name).currency) + Price(name, Level(name)));
    ASSERT_TRUE(Research().LevelUp(name).IsAllowed()) << name;
  }
  // The price of one pack in super cash.
  BigInteger SuperPrice(const std::string& packageId) {
    for (const auto& option : Get<ShopPackageManager>()->GetPackageData(packageId)->Asset()->Costs())
      if (option.Id() == "super") return option.Value();
    // Fatal assertions cannot be used in a function that returns a value, so a missing price marks
    // the test as failed and the zero lets it run on.
    ADD_FAILURE() << packageId << " has no super-cash price";
    return BigInteger(0);
  }
  // Reset("") is charged the price for all branches, and a reset that names a branch the
  // single-branch price.
  BigInteger ResetPrice(bool all) {
    const auto& settings = *Get<DataManager>()->researchSettings();
    return (all ? settings.resetResearchCostAllCurrencyValue
                : settings.resetResearchCostSingleBranchCurrencyValue)
        .ToBigInteger();
  }

  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<Operations::ResearchLeveledUp> levels_;
  std::vector<Operations::ResearchReset> resets_;
  std::vector<Operations::ResearchPointsBought> bought_;
  std::vector<Operations::OperationRefused> refused_;
};

TEST_F(ResearchOperationsTest, ALevelIsPaidInTheResearchPointsOfItsTree) {
  const std::string root = "global_idle_cash";
  const std::string points = Node(root).currency;
  // Pins the shipped data the rest of the test is written for, and stops here if the root moves to
  // another tree.
  ASSERT_EQ(points, "researchpoint3");
  const BigInteger cost = Price(root, 0);

  // One point short is the tightest refusal: the quote reports exactly 1 missing, and neither the
  // level nor the wallet may change.
  SetWallet(points, cost - BigInteger(1));
  auto quote = Research().LevelUp(root);
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::NotEnoughCurrency);
  EXPECT_EQ(quote.missing, BigInteger(1)) << "what the not-enough panel buys";
  EXPECT_EQ(Level(root), 0);
  EXPECT_EQ(Wallet(points), cost - BigInteger(1));

  // The exact price must be enough and leaves zero. The super cash is a witness that only the
  // tree's own points are taken.
  SetWallet(points, cost);
  SetWallet("super", BigInteger(1000));
  quote = Research().LevelUp(root);
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(Level(root), 1);
  EXPECT_EQ(Wallet(points), BigInteger(0));
  EXPECT_EQ(Wallet("super"), BigInteger(1000)) << "super cash does not pay for research points";
  // LevelUp ran twice but a single event is expected, because the refused call announces no level.
  ASSERT_EQ(levels_.size(), 1u);
  EXPECT_EQ(levels_[0].nodeId, root);
  EXPECT_EQ(levels_[0].to, 1);
  EXPECT_EQ(levels_[0].cost, cost);
  ASSERT_NE(LastEvent("research_unlocked"), nullptr);
  EXPECT_EQ(Parameter(*LastEvent("research_unlocked"), "research_id"), root);
}

TEST_F(ResearchOperationsTest, LockedAndFinishedNodesAreRefusedWhateverThePlayerHolds) {
  // A million points rule out a lack of currency, so the refusal has to come from the locked
  // parent.
  SetWallet("researchpoint3", BigInteger(1'000'000));
  // The child of an unbought node, with its points at hand.
  auto quote = Research().LevelUp("global_ad_boost");
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::ParentLocked);
  EXPECT_TRUE(quote.refusal->IsShown());
  EXPECT_EQ(Level("global_ad_boost"), 0);

  // global_ad_boost has three levels.
  Buy("global_idle_cash");
  // One level of the root is enough to open the child. Each purchase is asserted inside Buy, so
  // all three levels must go through before the limit is tested.
  for (int i = 0; i < 3; ++i) Buy("global_ad_boost");
  // Only asks for a quote: the finished node is recognised without a purchase being tried.
  quote = Research().QuoteLevelUp("global_ad_boost");
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::MaxLevel);

  // An unknown node comes back as a refusal with a reason, not as an exception or an empty quote.
  EXPECT_EQ(Research().QuoteLevelUp("no_such_node").refusal->reason, RefusalReason::UnknownTarget);
}

TEST_F(ResearchOperationsTest, AResetOfOneTreeAndOfAllGivesBackWhatTheLevelsCost) {
  // Two levels in one branch make the refund a sum over levels, and one level in another branch
  // shows what a partial reset leaves alone.
  Buy("global_idle_cash");
  Buy("global_idle_cash");
  Buy("stage_prestige_price");
  const BigInteger globalSpent = Price("global_idle_cash", 0) + Price("global_idle_cash", 1);
  const BigInteger stageSpent = Price("stage_prestige_price", 0);

  // Nothing bought in a branch: nothing to pay for.
  SetWallet("super", ResetPrice(true) + ResetPrice(false));
  auto quote = Research().Reset("Managers");
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::NothingToReset);
  EXPECT_EQ(Wallet("super"), ResetPrice(true) + ResetPrice(false));

  quote = Research().Reset("Global");
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(Level("global_idle_cash"), 0);
  EXPECT_EQ(Level("stage_prestige_price"), 1) << "another branch stays";
  // Buy leaves balances unchanged and a new player starts without these points, so the balance
  // equals the refund alone.
  EXPECT_EQ(Wallet("researchpoint3"), globalSpent);
  EXPECT_EQ(Wallet("super"), ResetPrice(true));
  ASSERT_EQ(resets_.size(), 1u);
  EXPECT_EQ(resets_[0].refund.At("researchpoint3"), globalSpent);

  // Gives the global branch a level again, so that the reset of everything has to refund two
  // different currencies.
  Buy("global_idle_cash");
  SetWallet("super", ResetPrice(true) - BigInteger(1));
  quote = Research().Reset("");
  ASSERT_TRUE(quote.refusal) << "the all-research price is the dearer one";
  EXPECT_EQ(quote.refusal->reason, RefusalReason::NotEnoughCurrency);
  EXPECT_EQ(Level("stage_prestige_price"), 1);

  SetWallet("super", ResetPrice(true));
  // Read after the purchase, so it still holds the first refund. The final balance is that amount
  // plus the price of the one level bought since.
  const BigInteger globalPoints = Wallet("researchpoint3");
  quote = Research().Reset("");
  ASSERT_TRUE(quote.IsAllowed());
  // Goes through every node of the controller, so a level left behind in any tree is found and
  // named.
  for (const auto& [name, node] : Controller().nodeAssetDict())
    EXPECT_EQ(Controller().GetNodeLevel(*node), 0) << name;
  EXPECT_EQ(Wallet("researchpoint1"), stageSpent);
  EXPECT_EQ(Wallet("researchpoint3"), globalPoints + Price("global_idle_cash", 0));
  EXPECT_EQ(Wallet("super"), BigInteger(0));
}

TEST_F(ResearchOperationsTest, MissingPointsAreBoughtAsOnePointPacks) {
  // SuperPrice dereferences the package without a check, so its presence is asserted first.
  ASSERT_TRUE(Get<ShopPackageManager>()->GetPackageData("ResearchPoint3_1x"));
  const BigInteger each = SuperPrice("ResearchPoint3_1x");
  SetWallet("researchpoint3", BigInteger(2));
  SetWallet("super", each * BigInteger(3));

  // The second argument is the total wanted, not the number to buy: 5 wanted with 2 held makes 3
  // missing, at three times the price of one pack.
  const auto quote = Research().QuotePointPurchase("researchpoint3", BigInteger(5));
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(quote.missing, 3);
  EXPECT_EQ(quote.cost, each * BigInteger(3));

  auto run = Research().BuyPointsAsync("researchpoint3", BigInteger(5));
  ASSERT_TRUE(Velmora::Testing::Settle(*loop_, run));
  const auto result = run.Result();
  EXPECT_EQ(result.bought, 3);
  EXPECT_FALSE(result.refusal);
  EXPECT_EQ(Wallet("researchpoint3"), BigInteger(5));
  EXPECT_EQ(Wallet("super"), BigInteger(0));
  // Three packs are bought but one event is published, carrying the count for the whole run.
  ASSERT_EQ(bought_.size(), 1u);
  EXPECT_EQ(bought_[0].bought, 3);

  // Nothing missing: nothing bought, and the run ends at once.
  auto none = Research().BuyPointsAsync("researchpoint3", BigInteger(5));
  // No frame has been run since the call, so the result can be read only because the task is
  // complete on return.
  ASSERT_TRUE(none.IsCompleted());
  EXPECT_EQ(none.Result().bought, 0);
  EXPECT_EQ(Wallet("researchpoint3"), BigInteger(5));
}

TEST_F(ResearchOperationsTest, ASecondRunWhileOneBuysIsRefusedAndAFailedPurchaseStopsTheRun) {
  auto& shop = *Get<ShopPackageManager>();
  const BigInteger each = SuperPrice("ResearchPoint4_1x");
  SetWallet("researchpoint4", BigInteger(0));
  // Enough for all three packs at the start, so the later failure comes from the wallet being
  // emptied during the run.
  SetWallet("super", each * BigInteger(3));
  std::vector<Operations::ResearchPointPurchaseResult> nested;
  int purchases = 0;
  // Each purchase ends synchronously: a second tap arriving then, and a wallet that empties
  // after the first pack.
  auto subscription = shop.PackagePurchaseFinished.Subscribe([&](const auto&, const auto& e) {
    // Purchases that failed also end in this event, and leaving them out makes the counter show
    // packs really bought.
    if (!e.success) return;
    // Acts on the first pack only. The nested call arrives while the outer run is still buying,
    // and its result can be read at once because a refused run does not wait.
    if (++purchases == 1) {
      auto again = Research().BuyPointsAsync("researchpoint4", BigInteger(3));
      nested.push_back(again.Result());
      SetWallet("super", BigInteger(0));
    }
  });

  auto run = Research().BuyPointsAsync("researchpoint4", BigInteger(3));
  ASSERT_TRUE(Velmora::Testing::Settle(*loop_, run));
  // The callback holds references to the local counter and results, so it is removed as soon as
  // the run is over.
  subscription.Dispose();
  ASSERT_EQ(nested.size(), 1u);
  ASSERT_TRUE(nested[0].refusal);
  EXPECT_EQ(nested[0].refusal->reason, RefusalReason::AlreadyUnderway);
  EXPECT_EQ(purchases, 1) << "the second run bought nothing";

  const auto result = run.Result();
  // A run that stops keeps what it has already bought: the first pack's point stays in the wallet
  // although the result carries a refusal.
  EXPECT_EQ(result.bought, 1);
  ASSERT_TRUE(result.refusal);
  EXPECT_EQ(result.refusal->reason, RefusalReason::PurchaseFailed);
  EXPECT_TRUE(result.refusal->IsShown()) << "the player is told the run stopped";
  EXPECT_EQ(Wallet("researchpoint4"), BigInteger(1));
  // The busy mark must be cleared after a failure as well, or each later run would be refused as
  // already underway.
  EXPECT_FALSE(Research().IsBuyingPoints());
}

// Needs no model, since the name is worked out from the text of the currency alone.
TEST(ResearchPointPackageTest, TheOnePointPackIsNamedByTheCurrencysNumber) {
  struct Case {
    const char* currency;
    const char* package;
  };
  // The trailing digits are what counts, whatever stands before them: "research2" gives 2 and
  // "researchpoint12" keeps both digits. Without digits the number is left empty, as in
  // ResearchPoint_1x.
  for (const Case& c : {Case{"researchpoint3", "ResearchPoint3_1x"}, Case{"research2", "ResearchPoint2_1x"},
                        Case{"researchpoint12", "ResearchPoint12_1x"}, Case{"rp", "ResearchPoint_1x"}})
    EXPECT_EQ(Operations::ResearchOperations::OnePointPackageId(c.currency), c.package) << c.currency;
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
