/*
 * Presses buttons on list items and checks what the list's ItemClicked event passes on. The
 * fixtures build a list and a template item with its buttons, hand the template to the list and
 * record the event's arguments in a vector. A click runs from the button to the item's own click
 * event, and from there to the list whose Add made the item. Items hear their buttons only once
 * they have started, so a frame is stepped between Add and a press.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ListFixture.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Lists/MultiButtonDataList.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::Gui::Button;

namespace {

using Item = Testing::CountingItem<ButtonDataListItem<int>>;
class IntButtonList : public ButtonDataList<Item, int> {};

using MultiItem = Testing::CountingItem<Mintwell::MultiButtonDataListItem<int>>;
class IntMultiList : public Mintwell::MultiButtonDataList<MultiItem, int> {};

class ButtonListTest : public Testing::ListFixture {
 protected:
  ButtonListTest() : list_(MakeList<IntButtonList>()) {
    Item& templ = MakeTemplate<Item>();
    // The button sits on the template object itself, so a copy of the template brings its own
    // button and two items can be pressed apart.
    templ.SetButton(&templateObject_->AddComponent<Button>());
    list_.SetTemplate(&templ);
    sub_ = list_.ItemClicked.Subscribe([this](auto& sender, const auto& args) {
      // Runs on each click of each test here, so an event sent in another list's name fails at
      // once.
      EXPECT_EQ(&sender, &list_);
      clicked_.push_back(args.Data);
    });
  }
  IntButtonList& list_;
  std::vector<int> clicked_;
  // Declared last and so destroyed first, before the vector its handler writes to.
  Platform::Disposable sub_;
};

// The datum is read when the click is raised, not stored at Add: the item is added with 1, set to
// 5, and the event carries 5.
TEST_F(ButtonListTest, AClickCarriesTheDatumTheItemHoldsThen) {
  Item& item = list_.Add(1);
  Step();  // the item starts and hears its button
  item.SetData(5);
  item.GetButton()->Press();
  EXPECT_EQ(clicked_, (std::vector<int>{5}));
}

TEST_F(ButtonListTest, AnItemWithoutAButtonStillRaisesThroughHandleOnClick) {
  Item& item = list_.Add(3);
  // Taken away before the step, so the item starts with no button to listen to.
  item.SetButton(nullptr);
  Step();
  item.HandleOnClick();
  EXPECT_EQ(clicked_, (std::vector<int>{3}));
}

// Both lists copy the same template, so the routing has to hang on the item that Add returned and
// not on anything the template shares.
TEST_F(ButtonListTest, EachListHearsOnlyItsOwnItems) {
  auto otherObject = scene_->CreateObject("Other");
  auto& other = otherObject->AddComponent<IntButtonList>();
  other.SetTemplate(templateObject_->GetComponent<Item>());
  int otherClicks = 0;
  auto sub = other.ItemClicked.Subscribe([&](auto&, const auto&) { ++otherClicks; });
  Item& mine = list_.Add(1);
  Item& theirs = other.Add(2);
  Step();
  mine.GetButton()->Press();
  theirs.GetButton()->Press();
  EXPECT_EQ(clicked_, (std::vector<int>{1}));
  EXPECT_EQ(otherClicks, 1);
}

// Lying under the list's object is not enough to be heard: this copy never went through Add. Its
// own OnClick still fires once.
TEST_F(ButtonListTest, AnItemPlacedByHandIsNotRouted) {
  auto placed = InstantiateInjected(nullptr, *templateObject_, listObject_.get());
  Step();
  int ownClicks = 0;
  auto sub = placed->GetComponent<Item>()->OnClick.Subscribe([&] { ++ownClicks; });
  placed->GetComponent<Button>()->Press();
  EXPECT_EQ(ownClicks, 1);
  EXPECT_TRUE(clicked_.empty());
}

class MultiButtonListTest : public Testing::ListFixture {
 protected:
  MultiButtonListTest() : list_(MakeList<IntMultiList>()) {
    MultiItem& templ = MakeTemplate<MultiItem>();
    std::vector<Button*> buttons;
    for (int i = 0; i < 3; ++i) {
      // The buttons are children of the template, so they are copied with it. Their position in
      // the vector is the index that a click reports.
      auto child = templateObject_->CreateChild("Button" + std::to_string(i));
      buttons.push_back(&child->AddComponent<Button>());
    }
    templ.SetButtons(buttons);
    list_.SetTemplate(&templ);
    sub_ = list_.ItemClicked.Subscribe(
        [this](auto&, const auto& args) { clicks_.emplace_back(args.Data, args.Idx); });
  }
  IntMultiList& list_;
  std::vector<std::pair<int, int>> clicks_;
  Platform::Disposable sub_;
};

TEST_F(MultiButtonListTest, AClickNamesTheButtonAndAnEmptyEventDropsIt) {
  MultiItem& item = list_.Add(4);
  Step();
  item.GetButton(2)->Press();
  EXPECT_EQ(clicks_, (std::vector<std::pair<int, int>>{{4, 2}}));
  // The copy's buttons are its own, not the template's.
  EXPECT_NE(item.GetButton(0), templateObject_->GetComponent<MultiItem>()->GetButton(0));

  auto noEvent = InstantiateInjected(nullptr, *templateObject_, listObject_.get());
  noEvent->GetComponent<MultiItem>()->OnClickEvents[1] = nullptr;
  // An empty event inside the range is passed over quietly, while an index past the last button, 3
  // of 0 to 2, throws.
  EXPECT_NO_THROW(noEvent->GetComponent<MultiItem>()->HandleOnClick(1));
  EXPECT_THROW(item.HandleOnClick(3), Platform::ArgumentOutOfRangeException);
}

TEST_F(MultiButtonListTest, ACopyHasClickEventsOfItsOwnWithTheTemplatesPersistentListeners) {
  auto& templ = *templateObject_->GetComponent<MultiItem>();
  int persistent = 0, runtime = 0;
  templ.OnClickEvents[0]->AddPersistentListener([&] { ++persistent; });
  auto subscription = templ.OnClickEvents[0]->Subscribe([&] { ++runtime; });
  // An empty slot must be copied as an empty slot: the size stays 3 and the later indices do not
  // shift.
  templ.OnClickEvents[2] = nullptr;

  auto copy = InstantiateInjected(nullptr, *templateObject_, listObject_.get());
  auto& copied = *copy->GetComponent<MultiItem>();
  ASSERT_EQ(copied.OnClickEvents.size(), 3u);
  EXPECT_NE(copied.OnClickEvents[0], templ.OnClickEvents[0]);
  EXPECT_EQ(copied.OnClickEvents[2], nullptr);
  copied.HandleOnClick(0);
  // The copied listener still counts into the same variable, so 1 shows that it came along, and 0
  // that the runtime subscription stayed behind.
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(runtime, 0);
  copied.OnClickEvents[1] = nullptr;
  EXPECT_NE(templ.OnClickEvents[1], nullptr);
}

TEST_F(MultiButtonListTest, TheClickAwaitEndsOnlyAtThatButton) {
  MultiItem& item = list_.Add(1);
  Step();
  // Completion comes within the press itself, with no frame between. A bad index throws from the
  // call, before there is a task to wait for.
  Platform::Task<> wait = item.GetButtonOnClickAsync(0);
  item.GetButton(1)->Press();
  EXPECT_FALSE(wait.IsCompleted());
  item.GetButton(0)->Press();
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_THROW(item.GetButtonOnClickAsync(5), Platform::ArgumentOutOfRangeException);
}

}  // namespace
