/*
 * Changes a dictionary from strings to ints and compares the events, order, lookups and exceptions
 * that follow with exact expectations. EventLog subscribes to the add, remove, replace, reset and
 * count streams and turns each event into text ending in the count at delivery, so one list
 * comparison covers kind, payload, order and timing. Entries copies what a range-for visits, so
 * that iteration can be checked beside Keys and Values. The later cases change the dictionary from
 * inside an event and move it while it has a subscriber.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveDictionary.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Dict = ReactiveDictionary<std::string, int>;

namespace {

// Records every event of a dictionary as text, together with the count seen at that moment.
class EventLog {
 public:
  // The handlers hold this log and the caller's dictionary by reference, so the log must stay at
  // its address and the dictionary must live as long as events can arrive.
  explicit EventLog(const Dict& dict) {
    subs_.Add(dict.ObserveAdd().Subscribe(
        [&](const auto& e) { Push("add " + e.Key + "=" + std::to_string(e.Value), dict); }));
    subs_.Add(dict.ObserveRemove().Subscribe(
        [&](const auto& e) { Push("remove " + e.Key + "=" + std::to_string(e.Value), dict); }));
    subs_.Add(dict.ObserveReplace().Subscribe([&](const auto& e) {
      Push("replace " + e.Key + "=" + std::to_string(e.OldValue) + "->" + std::to_string(e.NewValue), dict);
    }));
    subs_.Add(dict.ObserveReset().Subscribe([&](const Unit&) { Push("reset", dict); }));
    // Subscribing without an argument records no starting count, so a log begins with the first
    // change made after it was attached.
    subs_.Add(dict.ObserveCountChanged().Subscribe(
        [&](const int& n) { Push("count " + std::to_string(n), dict); }));
  }
  // Hands over the recorded lines and leaves an empty list, so a second call returns just what
  // came in between.
  std::vector<std::string> Take() { return std::exchange(events_, {}); }

 private:
  // Count is read while the handler runs, not when the log is taken. That is what shows whether an
  // event comes before or after its change.
  void Push(std::string text, const Dict& dict) {
    events_.push_back(text + " #" + std::to_string(dict.Count()));
  }
  // Declared before the subscriptions and so destroyed after them: no handler is left pointing at
  // a dead list.
  std::vector<std::string> events_;
  CompositeDisposable subs_;
};

std::vector<std::pair<std::string, int>> Entries(const Dict& dict) {
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& [key, value] : dict) entries.emplace_back(key, value);
  return entries;
}

}  // namespace

TEST(ReactiveDictionaryTest, EachChangeRaisesItsEventsAfterTheChange) {
  struct Case {
    const char* name;
    std::function<void(Dict&)> change;
    std::vector<std::string> events;
  };
  // Each case starts from a=1 and b=2. Adding gives "#3" in both lines, so the entry is already
  // stored when the add event fires and the count event follows it. A replace leaves the count at
  // 2 and raises no count event, even when the old and new values are equal.
  const std::vector<Case> cases = {
      {"add", [](Dict& d) { d.Add("c", 3); }, {"add c=3 #3", "count 3 #3"}},
      {"set new key", [](Dict& d) { d.SetItem("c", 3); }, {"add c=3 #3", "count 3 #3"}},
      {"set existing key", [](Dict& d) { d.SetItem("a", 5); }, {"replace a=1->5 #2"}},
      {"set the same value", [](Dict& d) { d.SetItem("a", 1); }, {"replace a=1->1 #2"}},
      {"remove", [](Dict& d) { EXPECT_TRUE(d.Remove("a")); }, {"remove a=1 #1", "count 1 #1"}},
      {"remove absent", [](Dict& d) { EXPECT_FALSE(d.Remove("z")); }, {}},
      {"clear", [](Dict& d) { d.Clear(); }, {"reset #0", "count 0 #0"}},
      {"clear empty",
       [](Dict& d) {
         // The second Clear finds nothing to remove: it still raises reset, but the count stays 0,
         // so there is no second count line.
         d.Clear();
         d.Clear();
       },
       {"reset #0", "count 0 #0", "reset #0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dict dict;
    dict.Add("a", 1);
    dict.Add("b", 2);
    // Attached after the two starting entries, so their add events stay out of the expected lists.
    EventLog log(dict);
    c.change(dict);
    EXPECT_EQ(log.Take(), c.events);
  }
}

// Replacing keeps a key's place, while removing gives it up. From b, a, c the removal leaves b, c;
// setting b to 9 changes it where it stands.
TEST(ReactiveDictionaryTest, IteratesInInsertionOrderAcrossRemoveAndReplace) {
  Dict dict;
  dict.Add("b", 1);
  dict.Add("a", 2);
  dict.Add("c", 3);
  dict.Remove("a");
  dict.SetItem("b", 9);
  // The key is absent by now, so this set inserts it at the end instead of restoring its old
  // middle place.
  dict.SetItem("a", 4);
  using Entry = std::pair<std::string, int>;
  EXPECT_THAT(Entries(dict), ElementsAre(Entry{"b", 9}, Entry{"c", 3}, Entry{"a", 4}));
  EXPECT_THAT(dict.Keys(), ElementsAre("b", "c", "a"));
  EXPECT_THAT(dict.Values(), ElementsAre(9, 3, 4));
}

TEST(ReactiveDictionaryTest, LookupsAndErrorsNameTheKey) {
  Dict dict;
  dict.Add("cash", 10);
  int value = 0;
  EXPECT_TRUE(dict.TryGetValue("cash", value));
  EXPECT_EQ(value, 10);
  // A miss must leave the output argument alone, so value still holds the 10 of the earlier hit.
  EXPECT_FALSE(dict.TryGetValue("gems", value));
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(dict.ContainsKey("cash"));
  EXPECT_FALSE(dict.ContainsKey("gems"));
  EXPECT_EQ(dict.Item("cash"), 10);
  try {
    dict.Item("gems");
    // FAIL returns from the test function, so a lookup that throws nothing cannot pass unnoticed.
    FAIL() << "no exception";
  } catch (const KeyNotFoundException& e) {
    EXPECT_STREQ(e.what(), "The given key 'gems' was not present in the dictionary.");
  }
  try {
    dict.Add("cash", 1);
    FAIL() << "no exception";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: cash");
  }
  // The refused Add must not have overwritten the stored 10 with its 1.
  EXPECT_EQ(dict.Item("cash"), 10);
}

TEST(ReactiveDictionaryTest, CountChangedCanStartWithTheCurrentCount) {
  Dict dict;
  dict.Add("a", 1);
  std::vector<int> counts;
  // Passing true delivers the current count, 1, at once. The Add then sends 2, and the replace
  // sends nothing because the count stays 2.
  auto d = dict.ObserveCountChanged(true).Subscribe([&](const int& n) { counts.push_back(n); });
  dict.Add("b", 2);
  dict.SetItem("b", 3);
  EXPECT_THAT(counts, ElementsAre(1, 2));
}

TEST(ReactiveDictionaryTest, FilteredReplaceStreamSeesOnlyItsKey) {
  Dict wallet;
  wallet.Add("idle_stage1", 0);
  wallet.Add("idle_stage2", 0);
  std::vector<int> seen;
  auto d = wallet.ObserveReplace()
               .Where([](const auto& e) { return e.Key == "idle_stage1"; })
               .Subscribe([&](const auto& e) { seen.push_back(e.NewValue); });
  // The other key changes first: if the filter let it through, 5 would stand ahead of 7 in the
  // list.
  wallet.SetItem("idle_stage2", 5);
  wallet.SetItem("idle_stage1", 7);
  EXPECT_THAT(seen, ElementsAre(7));
}

TEST(ReactiveDictionaryTest, SubscriberMayChangeTheDictionaryFromAnEvent) {
  Dict dict;
  // Removing an added key from inside the add event leaves a consistent dictionary.
  auto d = dict.ObserveAdd().Subscribe([&](const auto& e) {
    // Runs inside Add, after the entry is stored but before Add has raised its own count event.
    if (e.Key == "temp") dict.Remove("temp");
  });
  std::vector<int> counts;
  auto c = dict.ObserveCountChanged().Subscribe([&](const int& n) { counts.push_back(n); });
  dict.Add("temp", 1);
  dict.Add("kept", 2);
  EXPECT_FALSE(dict.ContainsKey("temp"));
  EXPECT_EQ(dict.Count(), 1);
  // Adding "temp" yields two zeros: the nested Remove reports 0, then the outer Add reports the
  // count as it is now, 0, and not the 1 it had reached. Adding "kept" gives the final 1.
  EXPECT_THAT(counts, ElementsAre(0, 0, 1));
}

TEST(ReactiveDictionaryTest, MovedDictionaryKeepsEntriesAndSubscribers) {
  Dict first;
  first.Add("a", 1);
  std::vector<std::string> keys;
  auto d = first.ObserveAdd().Subscribe([&](const auto& e) { keys.push_back(e.Key); });
  // The subscriber moves along with the entries. The source stays usable as an empty dictionary
  // without subscribers, so adding "c" to it is not seen.
  Dict second = std::move(first);
  second.Add("b", 2);
  first.Add("c", 3);
  EXPECT_THAT(keys, ElementsAre("b"));
  EXPECT_EQ(second.Count(), 2);
  EXPECT_THAT(first.Keys(), ElementsAre("c"));
  EXPECT_THAT(Dict().Keys(), IsEmpty());
}
