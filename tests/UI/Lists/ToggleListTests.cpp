/*
 * Checks selection and long presses on a list of toggles. A change runs from the toggle through
 * its item to the list's SelectionChanged event, and the fixture records datum and state in the
 * order they arrive. A switch-off arrives with datum 0, not with the item's own. Where a test uses
 * a group, it is set before the items are added, and the items are started before anything is
 * selected. The long-press tests add a second event and frames of a chosen length.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ListFixture.h"
#include "Platform/Input/PointerEventData.h"
#include "UI/Lists/LongPressDataLists.h"
#include "UI/Lists/ToggleDataList.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::Gui::Toggle;
using Platform::Gui::ToggleGroup;

namespace {

using ToggleItem = Testing::CountingItem<LongPressToggleDataListItem<int>>;
class IntToggleList : public LongPressToggleDataList<ToggleItem, int> {};

using Change = std::pair<int, bool>;

class ToggleListTest : public Testing::ListFixture {
 protected:
  ToggleListTest() : list_(MakeList<IntToggleList>()) {
    ToggleItem& templ = MakeTemplate<ToggleItem>();
    // A long-press toggle also serves the plain selection tests, so one template does for both
    // fixtures.
    templ.SetToggle(&templateObject_->AddComponent<LongPressToggle>());
    list_.SetTemplate(&templ);
    sub_ = list_.SelectionChanged.Subscribe(
        [this](auto&, const auto& args) { changes_.emplace_back(args.Data, args.On); });
  }
  void AddStarted(std::initializer_list<int> data) {
    for (int d : data) list_.Add(d);
    Step();
  }
  // The flag decides whether the group may be left with no toggle on, which is what the filter
  // cases below turn on.
  ToggleGroup& Grouped(bool allowSwitchOff) {
    auto& group = listObject_->AddComponent<ToggleGroup>();
    group.SetAllowSwitchOff(allowSwitchOff);
    list_.SetToggleGroup(&group);
    return group;
  }
  // Counts over all items, switched-off ones included, so an index keeps its meaning after an item
  // is hidden.
  ToggleItem& At(int i) { return *list_.GetItems()[static_cast<size_t>(i)]; }

  IntToggleList& list_;
  std::vector<Change> changes_;
  Platform::Disposable sub_;
};

TEST_F(ToggleListTest, SelectingNothingWhenAllAreOffRaisesNothing) {
  AddStarted({1, 2});
  // A null predicate asks for no selection. With all toggles off there is nothing to switch off,
  // hence no event.
  list_.Select(nullptr);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ToggleListTest, SelectTakesTheFirstSwitchedOnMatchAndLeavesOthersOn) {
  AddStarted({1, 2, 3, 2});
  At(1).GameObject().SetActive(false);
  list_.Select([](int d) { return d == 2; });  // skips the switched-off 2
  EXPECT_FALSE(At(1).On());
  EXPECT_TRUE(At(3).On());
  list_.Select([](int d) { return d == 1; });
  // The selection is listed in item order, 1 before 2, while the changes below stand in the order
  // they were made, 2 before 1.
  EXPECT_EQ(list_.GetSelectedItems(), (std::vector<int>{1, 2}));
  EXPECT_EQ(changes_, (std::vector<Change>{{2, true}, {1, true}}));
  // On but hidden is not selected.
  At(0).GameObject().SetActive(false);
  EXPECT_EQ(list_.GetSelectedItems(), (std::vector<int>{2}));
  // Setting the state it has raises nothing.
  At(3).SetOn(true);
  EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(ToggleListTest, SelectingAnotherInAGroupRaisesOffThenOn) {
  Grouped(true);
  AddStarted({1, 2});
  list_.Select([](int d) { return d == 1; });
  changes_.clear();
  list_.Select([](int d) { return d == 2; });
  // The group switches the old item off before the new one reports. The first pair holds 0
  // although the item that went off holds 1.
  EXPECT_EQ(changes_, (std::vector<Change>{{0, false}, {2, true}}));
}

// One row of the table: how the toggles are grouped, and what a filter call then raises and leaves
// selected when item 2 was on.
struct FilterCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  bool grouped;
  bool allowSwitchOff;
  std::vector<Change> expected;
  std::vector<int> selectedAfter;
};

class FilterClearsSelection : public ToggleListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterClearsSelection, AsTheGroupAllows) {
  const FilterCase& c = GetParam();
  if (c.grouped) Grouped(c.allowSwitchOff);
  AddStarted({1, 2});
  list_.Select([](int d) { return d == 2; });
  changes_.clear();
  // Without a predicate nothing gets hidden, so each recorded change comes from the clearing of
  // the selection alone.
  list_.Filter();
  EXPECT_EQ(changes_, c.expected);
  EXPECT_EQ(list_.GetSelectedItems(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Groups, FilterClearsSelection,
                         ::testing::Values(FilterCase{"Ungrouped", false, false, {{0, false}}, {}},
                                           FilterCase{"SwitchOffAllowed", true, true, {{0, false}}, {}},
                                           // The engine's group keeps the one that is on, silently.
                                           FilterCase{"AlwaysOneOn", true, false, {}, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleListTest, ACopiedListGroupsItsItemsInItsOwnGroupAndRaisesToItsOwnSubscribers) {
  // The group lies below the list, so it is copied along with it and the copied list can refer to
  // the copy.
  auto groupObject = listObject_->CreateChild("Group");
  auto& group = groupObject->AddComponent<ToggleGroup>();
  list_.SetToggleGroup(&group);
  AddStarted({1});

  auto copy = world_.Instantiate(*listObject_);
  auto& copiedList = *copy->GetComponent<IntToggleList>();
  std::vector<Change> copyChanges;
  auto subscription = copiedList.SelectionChanged.Subscribe(
      [&](auto&, const auto& args) { copyChanges.emplace_back(args.Data, args.On); });
  ToggleItem& added = copiedList.Add(5);
  Step();
  // Were the reference still to the first list's group, toggles of two lists would switch each
  // other off.
  EXPECT_EQ(added.GetToggle()->Group(), copy->Find("Group")->GetComponent<ToggleGroup>());
  added.SetOn(true);
  EXPECT_EQ(copyChanges, (std::vector<Change>{{5, true}}));
  // The fixture's subscription was made at run time on the first list and must not travel with the
  // copy.
  EXPECT_TRUE(changes_.empty());
}

// Long presses count real time: a stopped game clock does not hold them back.
class LongPressListTest : public ToggleListTest {
 protected:
  LongPressListTest() {
    longSub_ = list_.ItemLongPressed.Subscribe(
        [this](auto&, const auto& args) { longPressed_.push_back(args.Data); });
    // Set before a test adds its items, so they also start under the stopped clock.
    world_.MutableTime().timeScale = 0.0;
  }
  // The template gives each item this toggle type, which is what the cast relies on.
  LongPressToggle& ToggleOf(int i) { return *dynamic_cast<LongPressToggle*>(At(i).GetToggle()); }
  // Plays one whole press as a single frame of the given length. The click is sent even after a
  // long hold, so the toggle itself has to decide whether to take it. The tests use 0.6 as long
  // and 0.2 as short, so the limit lies between them.
  void Press(int i, double seconds) {
    Platform::PointerEventData data;
    ToggleOf(i).OnPointerDown(data);
    world_.Frame(seconds);
    ToggleOf(i).OnPointerUp(data);
    ToggleOf(i).OnPointerClick(data);
  }
  std::vector<int> longPressed_;
  Platform::Disposable longSub_;
};

TEST_F(LongPressListTest, AHeldOffItemTurnsOnThenReportsWithoutAClick) {
  AddStarted({1, 2});
  Press(1, 0.6);
  // A click let through would switch the item off again and add a second pair.
  EXPECT_EQ(changes_, (std::vector<Change>{{2, true}}));
  EXPECT_EQ(longPressed_, (std::vector<int>{2}));
  EXPECT_TRUE(At(1).On());  // the click of that press was swallowed
}

TEST_F(LongPressListTest, AShortPressIsAnOrdinaryClick) {
  AddStarted({1});
  Press(0, 0.2);
  EXPECT_TRUE(longPressed_.empty());
  EXPECT_EQ(changes_, (std::vector<Change>{{1, true}}));
}

TEST_F(LongPressListTest, AHeldItemAlreadyOnOnlyReports) {
  AddStarted({1});
  At(0).SetOn(true);
  // Drops the change raised by SetOn, so that an empty list shows the hold itself changed nothing.
  changes_.clear();
  Press(0, 0.6);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(longPressed_, (std::vector<int>{1}));
}

}  // namespace
