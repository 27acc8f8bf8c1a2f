/*
 * Sets values on an observable property and records what its subscribers receive. A subscriber
 * gets the current value on subscribing and later the changes; a set to an equal value is silent
 * unless it is forced or the type has no equality. Other cases cover NaN, a read-only view, a set
 * made from inside a handler, disposal, and ending after the first value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;

TEST(ReactivePropertyTest, SubscriberGetsTheCurrentValueThenEveryChange) {
  ReactiveProperty<int> property(5);
  std::vector<int> seen;
  auto d = property.Subscribe([&](const int& v) { seen.push_back(v); });
  property.SetValue(6);
  // Equal to the value already held, so 6 shows up once in the list.
  property.SetValue(6);
  property.SetValue(7);
  EXPECT_THAT(seen, ElementsAre(5, 6, 7));
  EXPECT_EQ(property.Value(), 7);
}

TEST(ReactivePropertyTest, ForcedSetNotifiesAnEqualValue) {
  ReactiveProperty<std::string> property("a");
  std::vector<std::string> seen;
  auto d = property.Subscribe([&](const std::string& v) { seen.push_back(v); });
  property.SetValueAndForceNotify("a");
  EXPECT_THAT(seen, ElementsAre("a", "a"));
}

// NaN compares unequal to itself, so a plain comparison would report the second NaN as a change
// and give 4. The expected 3 are the initial 0.5, the first NaN and 1.0.
TEST(ReactivePropertyTest, RepeatedNaNIsNoChange) {
  ReactiveProperty<float> progress(0.5f);
  int notes = 0;
  auto d = progress.Subscribe([&](const float&) { ++notes; });
  progress.SetValue(std::nanf(""));
  progress.SetValue(std::nanf(""));
  progress.SetValue(1.0f);
  EXPECT_EQ(notes, 3);
}

TEST(ReactivePropertyTest, ReadOnlyViewFollowsTheProperty) {
  ReactiveProperty<int> property(1);
  ReadOnlyReactiveProperty<int> view = property.AsReadOnly();
  std::vector<int> seen;
  auto d = view.Subscribe([&](const int& v) { seen.push_back(v); });
  property.SetValue(2);
  EXPECT_EQ(view.Value(), 2);
  EXPECT_THAT(seen, ElementsAre(1, 2));
  EXPECT_TRUE(view.HasObservers());
}

TEST(ReactivePropertyTest, SetDuringDeliverySupersedesTheOlderValueForLaterSubscribers) {
  ReactiveProperty<int> property(0);
  std::vector<std::string> log;
  auto clamp = property.Subscribe([&](const int& v) {
    log.push_back("clamp" + std::to_string(v));
    // Sets the property while 15 is still being delivered. The nested set passes 10 to both
    // subscribers; 10 is not above the limit, so the recursion ends there.
    if (v > 10) property.SetValue(10);
  });
  auto view = property.Subscribe([&](const int& v) { log.push_back("view" + std::to_string(v)); });
  // Drops the "clamp0" and "view0" lines written on subscribing.
  log.clear();
  property.SetValue(15);
  // Once the nested set returns, the outer delivery stops short of the second subscriber. A
  // "view15" after "view10" would leave that subscriber with an outdated value.
  EXPECT_THAT(log, ElementsAre("clamp15", "clamp10", "view10"));
  EXPECT_EQ(property.Value(), 10);
}

TEST(ReactivePropertyTest, DisposedSubscriberGetsNoMoreChanges) {
  ReactiveProperty<int> property(0);
  std::vector<int> seen;
  auto d = property.Subscribe([&](const int& v) { seen.push_back(v); });
  d.Dispose();
  property.SetValue(1);
  EXPECT_THAT(seen, ElementsAre(0));
  EXPECT_FALSE(property.HasObservers());
}

TEST(ReactivePropertyTest, FirstOfAPropertyIsItsCurrentValueAndEndsTheSubscription) {
  ReactiveProperty<int> property(3);
  std::vector<int> seen;
  bool completed = false;
  // The current value counts as the first one, so 3 arrives and the stream completes within
  // Subscribe. The later 4 finds no observer.
  auto d = property.AsObservable().First().Subscribe([&](const int& v) { seen.push_back(v); }, {},
                                                     [&] { completed = true; });
  property.SetValue(4);
  EXPECT_THAT(seen, ElementsAre(3));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(property.HasObservers());
}

TEST(ReactivePropertyTest, ValueWithoutEqualityNotifiesOnEverySet) {
  // Has no operator==, so the property cannot tell an equal value from a new one and must notify
  // on each set: one note for subscribing, one for the set.
  struct Tuple {
    int count;
  };
  ReactiveProperty<Tuple> overview;
  int notes = 0;
  auto d = overview.Subscribe([&](const Tuple&) { ++notes; });
  overview.SetValue(Tuple{0});
  EXPECT_EQ(notes, 2);
}
