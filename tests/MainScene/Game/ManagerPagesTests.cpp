// The managers page and the department overview on the shipped content set: which managers a
// line offers, how they sort and filter, and each department's shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScreenFixture.h"
#include "MainScene/Views/Elements/ManagerCategoryToggleList.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Views::GameView;
using Views::Elements::ManagerCategoryToggleList;
using Views::Elements::ManagerCategoryToggleListItem;
using Views::Elements::ManagerDataList;
using Views::Elements::ManagerDataListItem;

// Tests hire through managers_, open the page through the screen controller and read the rows back
// as inventory ids. Helpers turn lists and toggles into plain strings, so a whole list can be
// compared at once, order included.
class ManagerPagesTest : public FactoryScreenTest {
 protected:
  // The inventory ids the idle list shows, in row order.
  static std::vector<std::string> Rows(ManagerDataList& list) {
    // A row without a manager gives an empty id, which is how the gacha row and an unfilled post
    // appear in the results.
    std::vector<std::string> ids;
    for (int i = 0; i < list.Count(); ++i) ids.push_back(list[i].Data()->inventoryId);
    return ids;
  }
  static std::vector<std::string> Categories(ManagerCategoryToggleList& toggles) {
    std::vector<std::string> data;
    // Toggles that are not in use stay in the list but inactive, so they are skipped.
    for (auto* item : toggles.GetItems())
      if (item->GameObject().ActiveSelf()) data.push_back(item->Data());
    return data;
  }
  // The player taps a toggle: the toggles have started by then.
  void Choose(ManagerCategoryToggleList& toggles, const std::string& category) {
    // A frame with no time passing is enough for the toggles to start, and leaves timers where
    // they were.
    Step(0.0f);
    toggles.Select([&](const std::string& datum) { return datum == category; });
  }
  std::string HireFor(const std::string& nodeId) {
    // Sets the wallet to a very large balance before each hire, so the price never blocks it. It
    // replaces any balance a test set earlier. The first hire for a line without a manager goes on
    // duty, and later ones wait as idle.
    SetWallet(Factory().Stage()->Currency(), BigInteger::Parse("1000000000000000"));
    return managers_->HireNewManagerForNode(nodeId);
  }
  // An idle ordinary manager hired on another stage: no line of this stage may take it.
  void AddManagerOfAnotherStage() {
    // Matches the line in type and is idle, so its stage id is what must keep it off the page. It
    // is stored under its own Id, as the lists look managers up by inventory id.
    auto item = std::make_shared<Mintwell::ManagerInventoryItem>();
    item->Id = "elsewhere";
    item->ManagerId = "manager_mine_0";
    item->Type = Mintwell::NodeType::Mine;
    item->Name = "manager_name_1";
    item->StageId = "stage2";
    Get<InventoryManager>()->ManagerInventory()->Add(item->Id, item);
  }
  // Returns the view's one manager panel, so a reference from an earlier call shows the new line
  // after a second call.
  Views::InGameManagerPanel& OpenManagers(GameViewController& screen, const std::string& nodeId) {
    screen.ShowInGameManagerPanel(nodeId);
    Settle();
    return *view_->inGameManagerPanel.Get();
  }
};

TEST_F(ManagerPagesTest, WithoutSuperManagersAllIdleManagersOfTheLinesKindAndStageShowUnderTheTitle) {
  auto& screen = StartScreen();
  const std::string onDuty = HireFor(kFirstLine);
  const std::string idle = HireFor(kFirstLine);
  AddManagerOfAnotherStage();
  auto& panel = OpenManagers(screen, kFirstLine);

  EXPECT_EQ(panel.Title()->GetText(), "Common/MACHINE_MANAGER") << "the page names the line";
  // With no super manager owned, the category toggles have nothing to separate and stay hidden.
  EXPECT_FALSE(panel.CategoryParent()->ActiveSelf());
  EXPECT_EQ((*panel.currentManagerList.Get())[0].Data()->inventoryId, onDuty);
  // The one on duty belongs to the current list and the one from the other stage to no list here,
  // which leaves a single idle row.
  EXPECT_EQ(Rows(*panel.managerList.Get()), std::vector<std::string>{idle});
  // The toggles are hidden: a stray selection changes nothing.
  panel.managerCategoryList.Get()->SelectionChanged.Invoke(
      *panel.managerCategoryList.Get(),
      ManagerCategoryToggleList::SelectionChangedEventArgs{"super_manager_mine", true});
  EXPECT_EQ(Rows(*panel.managerList.Get()), std::vector<std::string>{idle});

  // The elevator's page lists none of the machine's managers.
  auto& elevator =
      OpenManagers(screen, Mintwell::NodeFactoryUtility::FindElevatorWorkerNode(Factory())->NodeID());
  EXPECT_EQ(elevator.Title()->GetText(), "Common/ELEVATOR_MANAGER");
  EXPECT_TRUE(Rows(*elevator.managerList.Get()).empty());
}

TEST_F(ManagerPagesTest, SuperManagersSortFirstAndTheCategoriesFilterTheIdleList) {
  auto& screen = StartScreen();
  HireFor(kFirstLine);
  const std::string idle = HireFor(kFirstLine);
  AddManagerOfAnotherStage();
  auto collection = Get<ManagerCollection>();
  // Five fragments are enough for each super manager to join. The elevator's one must then stay
  // off the machine's page.
  collection->AddSuperManageFragments("super_manager_mine", 5);
  collection->AddSuperManageFragments("super_manager_elevator", 5);
  auto& panel = OpenManagers(screen, kFirstLine);
  auto& toggles = *panel.managerCategoryList.Get();
  auto& list = *panel.managerList.Get();

  ASSERT_TRUE(panel.CategoryParent()->ActiveSelf());
  const auto categories = Categories(toggles);
  // At least "all", one ordinary kind and the super toggle, which guarantees that the loop below
  // checks something.
  ASSERT_GE(categories.size(), 3u);
  EXPECT_EQ(categories.front(), "all");
  // Skips "all" at the front and the super toggle at the end. Writing i + 1 < size() avoids the
  // wrap-around that size() - 1 would give on an empty list. rfind with position 0 tests for a
  // prefix.
  for (size_t i = 1; i + 1 < categories.size(); ++i)
    EXPECT_EQ(categories[i].rfind("manager_mine_", 0), 0u)
        << "only the machine's own kinds: " << categories[i];
  EXPECT_EQ(categories.back().rfind("super_manager_", 0), 0u) << "one toggle stands for every super manager";

  // Before any choice all idle managers show, the super manager first whatever it was added after.
  EXPECT_EQ(panel.ManagerCategory(), "all");
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"super_manager_mine", idle}));

  Choose(toggles, categories.back());
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"super_manager_mine", ""})) << "ends with the gacha row";
  EXPECT_TRUE(list[1].GachaButton()->GameObject().ActiveSelf());
  EXPECT_FALSE(list[0].GachaButton()->GameObject().ActiveSelf());

  Mintwell::ManagerInventoryItemPtr record;
  // The toggles go by ManagerId, the manager's kind, while the hire returned an inventory id, so
  // the record is needed to translate.
  ASSERT_TRUE(Get<InventoryManager>()->ManagerInventory()->TryGetValue(idle, record));
  Choose(toggles, record->ManagerId);
  EXPECT_EQ(Rows(list), std::vector<std::string>{idle});

  // A hire while a kind is shown switches to the new manager's kind; a hire under "all" keeps it.
  const std::string hired = HireFor(kFirstLine);
  ASSERT_TRUE(Get<InventoryManager>()->ManagerInventory()->TryGetValue(hired, record));
  EXPECT_EQ(panel.ManagerCategory(), record->ManagerId);
  EXPECT_NE(list.GetItemByInventoryItem(hired), nullptr);
  Choose(toggles, "all");
  const std::string another = HireFor(kFirstLine);
  EXPECT_EQ(panel.ManagerCategory(), "all");
  // Four rows: the super manager and three idle hires. The one on duty, the elevator's super
  // manager and the one from the other stage are not counted.
  EXPECT_EQ(Rows(list).size(), 4u);
  EXPECT_NE(list.GetItemByInventoryItem(another), nullptr);
}

TEST_F(ManagerPagesTest, TheIdleRowsOfferNoSkillAndAssigningOneSwapsTheLinesManager) {
  auto& screen = StartScreen();
  const std::string first = HireFor(kFirstLine);
  const std::string second = HireFor(kFirstLine);
  auto& panel = OpenManagers(screen, kFirstLine);
  auto& row = (*panel.managerList.Get())[0];
  // Several short frames, so the button is checked after the row has been through its updates and
  // not just as it was bound.
  for (int frame = 0; frame < 3; ++frame) Step(0.02f);
  EXPECT_FALSE(row.SkillButton()->IsInteractable()) << "a ready skill of an idle row is not offered";
  EXPECT_TRUE(row.SellButton()->GameObject().ActiveSelf());
  EXPECT_FALSE((*panel.currentManagerList.Get())[0].SellButton()->GameObject().ActiveSelf());

  row.OnOffButton()->Press();
  Step(0.0f);
  // Assigning is a swap: the second hire takes the post and the first moves to the idle list
  // instead of being lost.
  EXPECT_EQ(Factory()[kFirstLine]->ActiveManager()->ID(), second);
  EXPECT_EQ(Rows(*panel.managerList.Get()), std::vector<std::string>{first}) << "the replaced one waits";
}

TEST_F(ManagerPagesTest, ALineTheFactoryLacksShowsNobodyAndCostsNothing) {
  auto& screen = StartScreen();
  // Two hires make sure that idle managers of this stage exist, so the empty list below comes from
  // the unknown line.
  HireFor(kFirstLine);
  HireFor(kFirstLine);
  auto& panel = OpenManagers(screen, kFirstLine);
  panel.SetData(std::string("NoSuchLine"));
  // The current list keeps its one row even with nobody to show, with an empty id and the
  // placeholder text.
  auto& current = (*panel.currentManagerList.Get())[0];
  EXPECT_EQ(current.Data()->inventoryId, "");
  EXPECT_EQ(current.NameText()->GetText(), "Common/NO_MANAGER_ASSIGNED");
  EXPECT_EQ(panel.HireCost().volumeString, "0");
  EXPECT_TRUE(panel.IdleManagerDataList().empty());
  EXPECT_EQ(panel.managerList.Get()->Count(), 0);
}

TEST_F(ManagerPagesTest, HireIsMutedUntilTheWalletCanPay) {
  auto& screen = StartScreen();
  const std::string currency = Factory().Stage()->Currency();
  SetWallet(currency, BigInteger());
  auto& panel = OpenManagers(screen, kFirstLine);
  // The lookup returns the base button type, while Muted() belongs to the kit's button, hence the
  // cast and the null check after it.
  auto* hire =
      dynamic_cast<UI::Kit::KitButton*>(panel.GameObject().Find("Card/Content/Hire")->GetComponent<Button>());
  ASSERT_NE(hire, nullptr);
  EXPECT_EQ(panel.HireCost().id, currency);
  EXPECT_TRUE(hire->Muted());
  // Exactly the price is enough to unmute the button; the step after it lets the wallet change
  // reach the page.
  SetWallet(currency, panel.HireCost().volume);
  Step(0.0f);
  EXPECT_FALSE(hire->Muted());
}

TEST(ManagerRowTextTest, SkillValuesReadAsTheirMultiplierOrTheDiscountTheyGive) {
  struct Case {
    const char* attribute;
    int64_t value;
    const char* text;
  };
  // Values are fixed-point with SCALE as 1. Speed reads as the multiplier itself, so 3/2 of SCALE
  // is "1.5". A cost multiplier reads as the percentage it takes off, so 0.75 is "25" and 0.88 is
  // "12". Multiplying before dividing matters: 88 / 100 on its own would be 0 in integers.
  const int64_t scale = Mintwell::NumberUtil::SCALE;
  for (const Case& c : {Case{"WorkerNode.MovementSpeed", 2 * scale, "2"},
                        Case{"WorkerNode.MovementSpeed", scale * 3 / 2, "1.5"},
                        Case{"BaseNode.UpgradeCostMultiplier", scale * 3 / 4, "25"},
                        Case{"BaseNode.UpgradeCostMultiplier", scale * 88 / 100, "12"}}) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(ManagerDataListItem::SkillValueText(c.attribute, BigInteger(c.value)), c.text);
  }
}

TEST(DepartmentShareTest, ASharesIsItsPartOfTheTotalAndNothingOfAnEmptyOne) {
  struct Case {
    int64_t output;
    int64_t total;
    double share;
  };
  // A total of zero gives a share of zero even when the output is 5, so nothing is ever divided by
  // zero.
  for (const Case& c :
       {Case{3, 4, 0.75}, Case{1, 4, 0.25}, Case{0, 0, 0.0}, Case{5, 0, 0.0}, Case{7, 7, 1.0}}) {
    SCOPED_TRACE(std::to_string(c.output) + " of " + std::to_string(c.total));
    EXPECT_DOUBLE_EQ(Views::InGameOverviewPanel::Share(BigInteger(c.output), BigInteger(c.total)), c.share);
  }
  // A share of a total past any 64-bit number keeps its digits.
  const BigInteger huge = BigInteger::Parse("1000000000000000000000000000000");
  EXPECT_DOUBLE_EQ(Views::InGameOverviewPanel::Share(huge, huge * 4), 0.25);
}

TEST_F(ManagerPagesTest, TheOverviewHasARowPerBuiltMachineWithItsShare) {
  auto& screen = StartScreen();
  // Only the first line gets a manager, so the collection row further down must show the unfilled
  // post.
  HireFor(kFirstLine);
  screen.GoTo(GameView::IN_GAME_OVERVIEW_PANEL, true);
  Settle();
  auto& overview = *view_->inGameOverviewPanel.Get();
  auto& production = *overview.productionManagerList.Get();
  ASSERT_EQ(production.Count(), 1) << "floors still at level 0 have no row";
  const auto& row = *production[0].Data();
  EXPECT_FALSE(row.inventoryId.empty());
  EXPECT_EQ(row.departmentStatus, "Common/NODE_TYPE_4 1 Common/LEVEL");
  EXPECT_TRUE(production[0].PercentageText()->GameObject().ActiveInHierarchy());
  EXPECT_EQ(overview.productionHeader.Get()->TitleText()->GetText(), "Common/MACHINE_TOTAL_PRODUCTION");

  auto& collection = *overview.collectionManagerList.Get();
  ASSERT_EQ(collection.Count(), 1);
  EXPECT_EQ(collection[0].Data()->inventoryId, "");
  EXPECT_EQ(collection[0].NameText()->GetText(), "Common/NO_MANAGER_ASSIGNED");
  // One machine in a department holds all of it, or nothing while the department makes nothing.
  for (auto* list : {&production, &collection, overview.deliveryManagerList.Get()}) {
    // Stored as a fraction from 0 to 1 and shown as a percentage with two decimals. Exact
    // comparison works because a value divided by itself is exactly 1.
    const float share = (*list)[0].Data()->percentageOfImportancy;
    EXPECT_TRUE(share == 1.0f || share == 0.0f) << share;
    EXPECT_EQ((*list)[0].PercentageText()->GetText(), share == 1.0f ? "100.00 %" : "0.00 %");
  }
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
