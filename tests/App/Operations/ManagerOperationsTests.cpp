// Hiring, placing, selling managers and firing their skills through the operations, headless on
// the shipped design data.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Operations/ManagerOperations.h"
#include "Economy/Managers/Manager.h"
#include "PlayerModel.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Operations::RefusalReason;

// Follows managers from hire to sale and checks that the line, the manager's inventory record and
// the wallet agree after each step. All three tests work on this line and the later two use the
// elevator as a second place for a manager. Hiring comes first, because placing, selling and
// firing a skill all need a manager to work on. The first hire for an empty line takes the post,
// and a later one for the same line waits as a spare. Refusals are recorded by the fixture, while
// the other events are subscribed to inside the test that checks them.
constexpr const char* kLine = "WorkerComposite_01";

class ManagerOperationsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    currency_ = Factory().Stage()->Currency();
    subscriptions_.Add(OpEvents().OnRefused().Subscribe([this](const auto& e) { refused_.push_back(e); }));
  }
  void TearDown() override {
    subscriptions_.Dispose();
    PlayerModelTest::TearDown();
  }
  Operations::ManagerOperations& Managers() { return *Ops().managers; }
  // A manager without a record comes back as null, which is how the tests see that a sale has
  // removed it.
  ManagerInventoryItemPtr Record(const std::string& id) {
    ManagerInventoryItemPtr record;
    Get<InventoryManager>()->ManagerInventory()->TryGetValue(id, record);
    return record;
  }
  // An empty string stands for a line without a manager, so the result can be compared directly
  // with a manager's id.
  std::string ManagerOn(const std::string& nodeId) {
    const auto& manager = Factory()[nodeId]->ActiveManager();
    return manager ? manager->ID() : std::string();
  }
  // Sets the wallet to exactly the quoted price, replacing what was there, and so spends it to
  // zero. A test that checks balances has to set the wallet again after its hires.
  std::string Hire(const std::string& nodeId) {
    SetWallet(currency_, Managers().QuoteManagerHire(nodeId).amount);
    return Managers().HireManager(nodeId).managerInvId;
  }

  std::string currency_;
  Velmora::Platform::CompositeDisposable subscriptions_;
  std::vector<Operations::OperationRefused> refused_;
};

TEST_F(ManagerOperationsTest, AHireIsPaidGivesTheLineItsManagerAndRaisesTheNextPrice) {
  const BigInteger first = Managers().QuoteManagerHire(kLine).amount;
  EXPECT_EQ(first, Factory().Stage()->Item(kLine)->GetManagerHireCost(0, 1.0f)) << "the neutral multiplier";
  // Ten first prices leave nine after the hire, and those nine also have to cover the dearer
  // second hire further down.
  SetWallet(currency_, first * BigInteger(10));
  const std::string type = Factory().Stage()->Item(kLine)->Type();
  std::optional<std::string> managerAtCharge;
  std::optional<int32_t> countAtCharge;
  // Listens only once the wallet is filled, so that what is noted comes from the hire's charge and
  // not from the funding.
  auto charge = Get<InventoryManager>()->Wallet()->ObserveReplace().Subscribe([&](const auto& e) {
    if (e.Key != currency_) return;
    managerAtCharge = ManagerOn(kLine);
    // Hires are counted by stage and by the line's type, not by the single line.
    countAtCharge = Get<GameSave::PlayerSaveDataManager>()->GetManagerHireCount("stage1", type);
  });
  std::vector<Operations::ManagerHired> hired;
  auto events = OpEvents().OnManagerHired().Subscribe([&](const auto& e) { hired.push_back(e); });

  const auto quote = Managers().HireManager(kLine);
  ASSERT_TRUE(quote.IsAllowed());
  const std::string id = quote.managerInvId;
  EXPECT_EQ(Wallet(currency_), first * BigInteger(9));
  EXPECT_EQ(ManagerOn(kLine), id);
  EXPECT_EQ(managerAtCharge, id) << "the line has its manager when the charge is heard of";
  EXPECT_EQ(countAtCharge, 1) << "and the hire is counted";
  ASSERT_EQ(hired.size(), 1u);
  EXPECT_TRUE(hired[0].assigned);
  EXPECT_EQ(hired[0].cost, first);
  const auto record = Record(id);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->HireCost, first);
  // Searching backwards from position 0 can only match at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(record->Name.rfind("manager_name_", 0), 0u);
  EXPECT_NE(record->VisualId.find('/'), std::string::npos);

  // The next hire of that kind costs more; the line keeps its manager and the new one waits.
  const BigInteger second = Managers().QuoteManagerHire(kLine).amount;
  // The price was quoted afresh after the first hire, so this shows the counted hire feeding into
  // the next quote.
  EXPECT_GT(second, first);
  const auto spare = Managers().HireManager(kLine);
  ASSERT_TRUE(spare.IsAllowed());
  EXPECT_FALSE(hired.back().assigned);
  EXPECT_EQ(ManagerOn(kLine), id);

  // Short of cash: told, and nothing changes.
  SetWallet(currency_, Managers().QuoteManagerHire(kLine).amount - BigInteger(1));
  // Counted after both successful hires, so any growth from here on would be the refused one
  // leaving a record behind.
  const size_t records = Get<InventoryManager>()->ManagerInventory()->Count();
  refused_.clear();
  ASSERT_FALSE(Managers().HireManager(kLine).IsAllowed());
  EXPECT_EQ(Get<InventoryManager>()->ManagerInventory()->Count(), records);
  ASSERT_EQ(refused_.size(), 1u);
  EXPECT_EQ(refused_[0].refusal.message.key, "not_enough_cash");
  EXPECT_TRUE(refused_[0].refusal.IsShown());
}

TEST_F(ManagerOperationsTest, AnAssignReplacesTheLinesManagerAndASaleRefundsHalfOrAll) {
  // The first hire takes the empty line and the second finds it occupied, which gives the spare
  // that the assignment below needs.
  const std::string first = Hire(kLine);
  const std::string spare = Hire(kLine);
  ASSERT_FALSE(spare.empty());
  std::vector<Operations::ManagerAssigned> assigned;
  auto events = OpEvents().OnManagerAssigned().Subscribe([&](const auto& e) { assigned.push_back(e); });

  const auto quote = Managers().AssignManager(kLine, spare);
  ASSERT_TRUE(quote.IsAllowed());
  EXPECT_EQ(ManagerOn(kLine), spare);
  // The line and the record each note the placement, so a replacement has to clear the old
  // manager's record as well as change the line.
  EXPECT_EQ(Record(first)->NodeId, "") << "the replaced manager sits on no line";
  ASSERT_EQ(assigned.size(), 1u);
  EXPECT_EQ(assigned[0].replacedInvId, first);

  // A manager working on a line is not taken to another; one already there is there.
  const std::string elevator = Hire("Elevator");
  struct Case {
    const char* name;
    const char* nodeId;
    std::string managerId;
    RefusalReason reason;
  };
  const Case cases[] = {
      {"works on the elevator", kLine, elevator, RefusalReason::AlreadyAssigned},
      {"already on the line", kLine, spare, RefusalReason::AlreadyDone},
      {"no such manager", kLine, "nobody", RefusalReason::UnknownTarget},
      {"no such line", "NoSuchNode", first, RefusalReason::UnknownTarget},
  };
  // Both lines are looked at after each case, since a refused move could do harm at either end:
  // where the manager works or where it was wanted.
  for (const Case& c : cases) {
    const auto refused = Managers().AssignManager(c.nodeId, c.managerId);
    ASSERT_TRUE(refused.refusal) << c.name;
    EXPECT_EQ(refused.refusal->reason, c.reason) << c.name;
    EXPECT_EQ(ManagerOn(kLine), spare) << c.name;
    EXPECT_EQ(ManagerOn("Elevator"), elevator) << c.name;
  }

  // Selling the line's manager takes it off first; half its hire cost back, or all after a video.
  const BigInteger spareCost = Record(spare)->HireCost;
  const BigInteger firstCost = Record(first)->HireCost;
  SetWallet(currency_, BigInteger());
  std::vector<Operations::ManagerSold> sold;
  auto sales = OpEvents().OnManagerSold().Subscribe([&](const auto& e) { sold.push_back(e); });
  ASSERT_TRUE(Managers().SellManager(spare, false).IsAllowed());
  EXPECT_EQ(ManagerOn(kLine), "");
  EXPECT_EQ(Record(spare), nullptr);
  EXPECT_EQ(Wallet(currency_), NumberUtil::Scale(spareCost, 0.5));
  ASSERT_TRUE(Managers().SellManager(first, true).IsAllowed());
  // The refunds add up. If the spare had cost 120 and the first 100, the wallet would hold 60
  // after the first sale and 160 after the second.
  EXPECT_EQ(Wallet(currency_), NumberUtil::Scale(spareCost, 0.5) + firstCost);
  ASSERT_EQ(sold.size(), 2u);
  // The event still names the line the manager was taken from, although by then the line is empty.
  // The second manager sat on no line, so its sale names none.
  EXPECT_EQ(sold[0].nodeId, kLine);
  EXPECT_EQ(sold[1].nodeId, "");
  // Selling the same manager twice finds no record the second time, so there is no second refund.
  EXPECT_EQ(Managers().SellManager(first, true).refusal->reason, RefusalReason::UnknownTarget);
  EXPECT_EQ(Managers().UnassignManager(kLine).refusal->reason, RefusalReason::NoManager);
}

TEST_F(ManagerOperationsTest, ASkillFiresOnlyWhenReadyAndUseAllSaysWhenNoneIs) {
  // Asked before any hire, while the line is still empty.
  EXPECT_EQ(Managers().UseManagerSkill(kLine).refusal->reason, RefusalReason::NoManager);
  Hire(kLine);
  Hire("Elevator");
  std::vector<std::string> used;
  auto events = OpEvents().OnManagerSkillUsed().Subscribe([&](const auto& e) { used.push_back(e.nodeId); });

  ASSERT_TRUE(Managers().UseManagerSkill(kLine).IsAllowed());
  EXPECT_EQ(Managers().UseManagerSkill(kLine).refusal->reason, RefusalReason::OnCooldown);
  EXPECT_EQ(Managers().ReadyManagerSkills(), std::vector<std::string>{"Elevator"});
  // The line's skill is cooling down from its own use, so only the elevator's fires and the count
  // is 1, not 2.
  EXPECT_EQ(Managers().UseAllManagerSkills(), 1);
  // Skills fired together are announced one by one, just like a single use, and in the order they
  // were fired.
  EXPECT_EQ(used, (std::vector<std::string>{kLine, "Elevator"}));

  refused_.clear();
  EXPECT_EQ(Managers().UseAllManagerSkills(), 0);
  // The return value of 0 carries no reason, so the player's message has to arrive through the
  // refusal event, once for the whole call and not once per manager.
  ASSERT_EQ(refused_.size(), 1u);
  EXPECT_EQ(refused_[0].refusal.message.key, "NO_MANAGER_EFFECTS_READY");
  EXPECT_EQ(refused_[0].refusal.message.table, "Message");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
