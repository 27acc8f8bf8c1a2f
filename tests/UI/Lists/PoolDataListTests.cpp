/*
 * Checks the list that keeps items for reuse instead of destroying them. Clear and Remove set
 * items aside, and Add takes a kept one before it copies the template. Three numbers must be told
 * apart: ItemCount covers the items in use, Count those in use that the filter shows, and the
 * object's child count also the kept ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ListFixture.h"
#include "UI/Lists/PoolDataList.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

using PooledItem = Testing::CountingItem<PoolDataListItem<int>>;

class IntPool : public PoolDataList<PooledItem, int> {
 public:
  void SetReverse(bool reverse) { reverseSortingOrder_ = reverse; }
};

class PoolDataListTest : public Testing::ListFixture {
 protected:
  PoolDataListTest() : list_(MakeList<IntPool>()) { list_.SetTemplate(&MakeTemplate<PooledItem>()); }
  IntPool& list_;
};

TEST_F(PoolDataListTest, ClearKeepsItemsAndAddReusesTheLastOneInItsPlace) {
  list_.Add(1);
  list_.Add(2);
  PooledItem& third = list_.Add(3);
  // Noted before Clear, because a reused item must come back at the same sibling index and not
  // move to the end.
  const int place = third.GetTransform().GetSiblingIndex();
  list_.Clear();
  Step();
  EXPECT_EQ(list_.ItemCount(), 0);
  EXPECT_EQ(listObject_->ChildCount(), 3);  // nothing destroyed
  PooledItem& reused = list_.Add(9);
  EXPECT_EQ(&reused, &third);
  EXPECT_EQ(reused.Data(), 9);
  EXPECT_TRUE(reused.GameObject().ActiveSelf());
  EXPECT_EQ(reused.GetTransform().GetSiblingIndex(), place);
  EXPECT_EQ(list_.ItemCount(), 1);
  EXPECT_EQ(list_.Count(), 1);
}

TEST_F(PoolDataListTest, FilteredItemsStayInUseButAreNotCounted) {
  for (int d : {1, 2, 3}) list_.Add(d);
  list_.Filter([](int d) { return d != 2; });
  EXPECT_EQ(list_.ItemCount(), 3);
  EXPECT_EQ(list_.GetItems().size(), 3u);
  EXPECT_EQ(list_.Count(), 2);
  // An index outside the items in use gives null here, whereas the plain list's indexer throws.
  EXPECT_EQ(list_.GetItem(3), nullptr);
  EXPECT_EQ(list_.GetItem(-1), nullptr);
}

TEST_F(PoolDataListTest, RemoveRecyclesTheFirstMatchOnly) {
  for (int d : {1, 2, 2}) list_.Add(d);
  list_.Remove([](int d) { return d == 5; });
  EXPECT_EQ(list_.ItemCount(), 3);
  // Taken before the removal, since index 1 then belongs to the other 2. The next Add must hand
  // back this very object.
  PooledItem* second = list_.GetItem(1);
  list_.Remove([](int d) { return d == 2; });
  EXPECT_EQ(list_.ItemCount(), 2);
  EXPECT_FALSE(second->GameObject().ActiveSelf());
  EXPECT_EQ(&list_.Add(7), second);
}

// A kept item can be destroyed from outside, so Add has to pass over dead ones and make a new
// copy.
TEST_F(PoolDataListTest, AnItemDestroyedWhileKeptIsSkipped) {
  PooledItem& first = list_.Add(1);
  list_.Clear();
  first.GameObject().Destroy();
  Step();
  PooledItem& fresh = list_.Add(2);
  EXPECT_FALSE(fresh.IsDestroyed());
  EXPECT_EQ(list_.ItemCount(), 1);
}

TEST_F(PoolDataListTest, SortPutsItemsInUseAfterOtherChildren) {
  listObject_->CreateChild("Header");
  list_.Add(2);
  list_.Add(1);
  listObject_->GetChild(0).SetSiblingIndex(2);  // header last before sorting
  list_.Sort([](const PooledItem& a, const PooledItem& b) { return a.Data() - b.Data(); });
  EXPECT_EQ(listObject_->GetChild(0).Name(), "Header");
  EXPECT_EQ(list_.GetItem(0)->Data(), 1);
  EXPECT_EQ(listObject_->GetChild(1).GetComponent<PooledItem>()->Data(), 1);
  // Reversing flips the side as well as the order: the items now come first, as 2 and 1, and the
  // other child moves to the end.
  list_.SetReverse(true);
  list_.Sort([](const PooledItem& a, const PooledItem& b) { return a.Data() - b.Data(); });
  EXPECT_EQ(listObject_->GetChild(0).GetComponent<PooledItem>()->Data(), 2);
  EXPECT_EQ(listObject_->GetChild(2).Name(), "Header");
}

}  // namespace
