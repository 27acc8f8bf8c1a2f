/*
 * Checks the plain list on int data: adding, filtering, removing, sorting and the choice of
 * parent. The tests hold two views against each other: Count and the indexer see the items that
 * are shown, GetItems also sees the hidden ones. Remove takes effect at the end of the frame and
 * so needs a step before its result is read, while Clear works at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ListFixture.h"
#include "Platform/Gui/LayoutGroup.h"
#include "UI/Lists/DataList.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

using IntItem = Testing::CountingItem<DataListItem<int>>;

class IntList : public DataList<IntItem, int> {
 public:
  // Needed because declaring the copy constructor takes away the implicit default one.
  IntList() = default;
  IntList(const IntList& other) = default;
  void SetReverse(bool reverse) { reverseSortingOrder_ = reverse; }
  using DataList::Parent;
  using DataList::SetParent;
};

// Keeps the order of the items, so a comparison checks their sequence as well as their values.
std::vector<int> Data(const std::vector<IntItem*>& items) {
  std::vector<int> data;
  for (const IntItem* item : items) data.push_back(item->Data());
  return data;
}

class DataListTest : public Testing::ListFixture {
 protected:
  DataListTest() : list_(MakeList<IntList>()) { list_.SetTemplate(&MakeTemplate<IntItem>()); }
  void AddAll(std::initializer_list<int> data) {
    for (int d : data) list_.Add(d);
  }
  // Goes through Count and the indexer on purpose, so that filtered items are left out.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < list_.Count(); ++i) shown.push_back(list_[i].Data());
    return shown;
  }
  IntList& list_;
};

TEST_F(DataListTest, AnEmptyListHasNothingToCountSortOrShow) {
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_TRUE(list_.GetItems().empty());
  list_.Sort();
  list_.Clear();
  list_.Filter();
  list_.Refresh();
  EXPECT_THROW(list_[0], Platform::ArgumentOutOfRangeException);
}

TEST_F(DataListTest, AddPlacesABoundCopyUnderTheListsOwnObject) {
  int changes = 0;
  IntItem& item = list_.Add(7);
  // Subscribed after Add, so the first binding is not counted: after the second SetData there are
  // two redraws but one change.
  auto sub = item.DataChanged.Subscribe([&](DataListItem<int>&) { ++changes; });
  EXPECT_EQ(&item.GameObject().GetTransform().Parent()->GameObject(), listObject_.get());
  EXPECT_EQ(item.Data(), 7);
  EXPECT_EQ(item.refreshes, 1);
  EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(1.0f));
  // The same datum again redraws and raises again.
  item.SetData(7);
  EXPECT_EQ(item.refreshes, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(templateObject_->ChildCount(), 0);
}

TEST_F(DataListTest, FilterHidesItemsFromCountAndIndexButNotFromTheWholeList) {
  AddAll({1, 2, 3, 4, 5});
  // The filter returns true for what stays. Shown items are numbered afresh: 1, 3 and 5 take the
  // indices 0 to 2, so index 3 throws although five items exist.
  list_.Filter([](int d) { return d % 2 == 1; });
  EXPECT_EQ(Shown(), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Data(list_.GetItems()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_THROW(list_[3], Platform::ArgumentOutOfRangeException);
  list_.Refresh();  // hidden items redraw too
  // One redraw from Add and one from Refresh; filtering itself redraws nothing.
  for (IntItem* item : list_.GetItems()) EXPECT_EQ(item->refreshes, 2);
  list_.Filter();
  EXPECT_EQ(list_.Count(), 5);
}

// An item counts as shown only if its parents are active too, so switching off the list's object
// hides both items without touching their own flags.
TEST_F(DataListTest, AnInactiveParentShowsNothingButKeepsEveryItem) {
  AddAll({1, 2});
  listObject_->SetActive(false);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.GetItems().size(), 2u);
}

TEST_F(DataListTest, RemoveDestroysOnlyTheFirstMatchAtTheEndOfTheFrame) {
  AddAll({1, 2, 3, 2});
  IntItem* firstTwo = list_.GetItems()[1];
  list_.Remove([](int d) { return d == 2; });
  EXPECT_EQ(list_.Count(), 4);  // still there until the frame ends
  Step();
  // Had the later 2 gone instead, this would read 1, 2, 3.
  EXPECT_EQ(Data(list_.GetItems()), (std::vector<int>{1, 3, 2}));
  // Compares addresses only, since the object behind firstTwo has been destroyed by now.
  for (IntItem* item : list_.GetItems()) EXPECT_NE(item, firstTwo);
  list_.Remove([](int d) { return d == 9; });
  EXPECT_EQ(list_.Count(), 3);
}

TEST_F(DataListTest, ClearEmptiesTheListAtOnce) {
  AddAll({1, 2, 3});
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_TRUE(list_.GetItems().empty());
  // Lets any pending destroys run before the list is filled again, so the new item is seen to be
  // untouched by them.
  Step();
  EXPECT_EQ(list_.Add(4).Data(), 4);
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(DataListTest, SortOrdersSiblingsAheadOfOtherChildrenReversedOnRequest) {
  AddAll({3, 1, 2});
  listObject_->CreateChild("Footer");
  list_.Sort();
  EXPECT_EQ(Data(list_.GetItems()), (std::vector<int>{1, 2, 3}));
  // The three items take the places 0 to 2, which leaves the other child at 3.
  EXPECT_EQ(listObject_->GetChild(3).Name(), "Footer");
  list_.SetReverse(true);
  // The flag turns the comparison round: the comparer is ascending, yet the result is 3, 2, 1.
  list_.Sort([](const IntItem& a, const IntItem& b) { return a.Data() - b.Data(); });
  EXPECT_EQ(Data(list_.GetItems()), (std::vector<int>{3, 2, 1}));
}

TEST_F(DataListTest, ASetParentTakesTheItemsAndAGoneOneFallsBack) {
  auto holder = listObject_->CreateChild("Holder");
  holder->AddComponent<Platform::Gui::RectTransform>();
  list_.SetParent(&holder->GetTransform());
  list_.Add(1);
  EXPECT_EQ(holder->ChildCount(), 1);
  // The item goes with its holder, so the list ends up empty and its parent is its own transform
  // again.
  holder->Destroy();
  Step();
  EXPECT_EQ(&list_.Parent(), &listObject_->GetTransform());
  EXPECT_EQ(list_.Count(), 0);
}

// With a layout rectangle, Add settles the layout before it returns.
TEST_F(DataListTest, AddRebuildsTheLayoutOfTheLayoutRectangle) {
  auto* rect = Platform::Gui::RectTransform::Of(*listObject_);
  rect->SetSizeDelta({100.0f, 300.0f});
  auto& group = listObject_->AddComponent<Platform::Gui::VerticalLayoutGroup>();
  // With height control and expansion off, the items keep their own 50 and are not spread over the
  // 300 of the list.
  group.SetChildControlHeight(false);
  group.SetChildForceExpandHeight(false);
  Platform::Gui::RectTransform::Of(*templateObject_)->SetSizeDelta({100.0f, 50.0f});
  list_.SetLayoutRectTransform(rect);
  IntItem& first = list_.Add(1);
  IntItem& second = list_.Add(2);
  // Read without a step in between, so the positions can only come from the layout done inside
  // Add. Y grows upwards, so the first item lies 50 above the second.
  const float firstY = Platform::Gui::RectTransform::Of(first.GameObject())->AnchoredPosition().y;
  const float secondY = Platform::Gui::RectTransform::Of(second.GameObject())->AnchoredPosition().y;
  EXPECT_FLOAT_EQ(firstY - secondY, 50.0f);
}

}  // namespace
