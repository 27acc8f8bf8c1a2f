// Dressing the machines in an outfit and opening chests through the operations, headless on the
// shipped outfits and chests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Operations/OutfitOperations.h"
#include "PlayerModel.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Inventory/Inventories.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Puts on outfits and opens chests through the operations, then compares the elevator's loading
// speed, the outfit inventory and the chest count with their values from before. Tests write
// outfits and chests straight into the inventories, so ownership is set up without any operation
// or event. The fixture records worn outfits, opened chests and refusals, which lets a test check
// that a refused request was told of and changed nothing.
class OutfitOperationsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    subscriptions_.Add(
        OpEvents().OnOutfitActivated().Subscribe([this](const auto& e) { worn_.push_back(e.outfitId); }));
    subscriptions_.Add(OpEvents().OnChestOpened().Subscribe([this](const auto& e) { opened_.push_back(e); }));
    subscriptions_.Add(OpEvents().OnRefused().Subscribe([this](const auto& e) { refused_.push_back(e); }));
  }
  void TearDown() override {
    SettleSaves();
    // Detached before the base tears down, since the handlers write into the vectors of this
    // fixture.
    subscriptions_.Dispose();
    PlayerModelTest::TearDown();
  }
  Operations::OutfitOperations& Outfits() { return *Ops().outfits; }
  // Returns a reference to the attribute's value, so a caller that wants to compare before and
  // after has to keep a copy, as the tests do.
  const BigInteger& Loading() {
    return Factory()["Elevator"]->Attributes()->Item(AttributeKeys::LOADING_SPEED)->CurrentValue();
  }
  OutfitInventoryTuple Entry(const std::string& id) {
    OutfitInventoryTuple entry;
    Get<InventoryManager>()->OutfitInventory()->TryGetValue(id, entry);
    return entry;
  }
  // Replaces the whole entry: the cards given are the total, not an addition, and the outfit
  // starts out not worn.
  void Own(const std::string& id, int32_t cards) {
    Get<InventoryManager>()->OutfitInventory()->SetItem(id, OutfitInventoryTuple(id, cards, false));
  }

  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<std::string> worn_;
  std::vector<Operations::ChestOpened> opened_;
  std::vector<Operations::OperationRefused> refused_;
};

TEST_F(OutfitOperationsTest, AnOutfitPutOnSpeedsUpTheMachinesOfItsKindAtOnce) {
  const BigInteger plain = Loading();
  Own("outfit_elevator_pilot", 3 + 6);  // rarity 2, cards 3 then 6: level 2, x1.4
  ASSERT_TRUE(Outfits().QuoteActivation("outfit_elevator_pilot").IsAllowed());
  EXPECT_TRUE(Outfits().Activate("outfit_elevator_pilot").IsAllowed());

  // Multiplying before dividing keeps the factor of 1.4 exact in whole numbers: 50 becomes 700 and
  // then 70, whereas 14 / 10 taken first would round down to 1.
  EXPECT_EQ(Loading(), plain * BigInteger(14) / BigInteger(10));
  EXPECT_TRUE(Entry("outfit_elevator_pilot").active);
  EXPECT_FALSE(Entry("outfit_elevator_default").active) << "one outfit of a kind is worn";
  EXPECT_EQ(worn_, std::vector<std::string>{"outfit_elevator_pilot"});
}

TEST_F(OutfitOperationsTest, AnOutfitNotOwnedUnknownOrAlreadyWornIsRefusedAndChangesNothing) {
  struct Case {
    const char* outfit;
    RefusalReason reason;
    // Tells a refusal that goes to the log, as for an id that does not exist, from one that a
    // player can run into in normal play.
    bool logged;
  };
  const BigInteger plain = Loading();
  for (const Case& c : {Case{"outfit_elevator_bellhop", RefusalReason::Locked, false},
                        Case{"outfit_nobody", RefusalReason::UnknownTarget, true},
                        Case{"outfit_elevator_default", RefusalReason::AlreadyDone, false}}) {
    SCOPED_TRACE(c.outfit);
    const auto quote = Outfits().Activate(c.outfit);
    ASSERT_TRUE(quote.refusal);
    EXPECT_EQ(quote.refusal->reason, c.reason);
    EXPECT_EQ(quote.refusal->IsLogged(), c.logged);
  }
  // The list is not cleared between the cases, so three entries mean one refusal for each.
  EXPECT_EQ(refused_.size(), 3u);
  EXPECT_TRUE(worn_.empty());
  EXPECT_EQ(Loading(), plain);
  EXPECT_TRUE(Entry("outfit_elevator_default").active);
}

TEST_F(OutfitOperationsTest, AChestOpenedIsTakenAndItsCardsGoToOutfits) {
  // Two chests, so that opening one leaves a count of 1 to check and not an emptied entry.
  Get<InventoryManager>()->ChestInventory()->SetItem("Chest_Common", 2);
  int32_t before = 0;
  // Cards are summed over all outfits, because which of them the chest will favour is not known
  // beforehand.
  for (const auto& entry : *Get<InventoryManager>()->OutfitInventory()) before += entry.second.cards;
  const auto quote = Outfits().OpenChest("Chest_Common");
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(Get<InventoryManager>()->ChestInventory()->Item("Chest_Common"), 1);
  ASSERT_GT(quote.cards.Count(), 0);
  int32_t dealt = 0;
  for (const auto& [outfit, cards] : quote.cards) {
    // At least, not exactly: the outfit may have had cards before the chest was opened.
    EXPECT_GE(Entry(outfit).cards, cards) << outfit;
    dealt += cards;
  }
  int32_t after = 0;
  for (const auto& entry : *Get<InventoryManager>()->OutfitInventory()) after += entry.second.cards;
  // Comparing the totals catches what the check for each outfit cannot, such as cards given to an
  // outfit that the quote leaves out.
  EXPECT_EQ(after - before, dealt);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].chestId, "Chest_Common");
  EXPECT_EQ(opened_[0].cards.Count(), quote.cards.Count());

  // The first chest exists but the player has none of it, while the second is no known chest at
  // all; the two need different reasons.
  for (const char* chest : {"Chest_Rare", "chest_nothing"}) {
    SCOPED_TRACE(chest);
    const auto refused = Outfits().OpenChest(chest);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->reason, std::string(chest) == "Chest_Rare" ? RefusalReason::NothingToCollect
                                                                          : RefusalReason::UnknownTarget);
  }
  // Still the one opening from above, so neither refusal was announced as an opened chest.
  EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
