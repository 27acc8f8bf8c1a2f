/*
 * Checks the inventories and their manager by driving them through their public calls and
 * comparing both the resulting contents and the exact order of the events. EventLog turns the five
 * event streams of one inventory into strings, so a test that fills an inventory first and
 * attaches the log afterwards sees just the events of the step under test. The payment cases run
 * as a table over one parameterised test; the rest are single scenarios. The manager tests cover
 * the filtered manager views, the takeover of another manager's inventories on load, and what
 * disposal releases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/Inventory.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Platform {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BigInteger. Without it a failed comparison could print raw bytes instead of the number.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::CompositeDisposable;

// Records every event of one inventory as text, in delivery order.
template <class T>
class EventLog {
 public:
  // The handlers capture this, so a log must stay where it was built; a copied or moved log would
  // leave them writing to the old object.
  explicit EventLog(const IReadOnlyInventory<T>& inventory) {
    subscriptions_.Add(
        inventory.ObserveAdd().Subscribe([this](const auto& e) { events.push_back("add " + e.Key); }));
    subscriptions_.Add(
        inventory.ObserveRemove().Subscribe([this](const auto& e) { events.push_back("remove " + e.Key); }));
    subscriptions_.Add(inventory.ObserveReplace().Subscribe(
        [this](const auto& e) { events.push_back("replace " + e.Key); }));
    subscriptions_.Add(
        inventory.ObserveReset().Subscribe([this](const auto&) { events.push_back("reset"); }));
    // Shares the list with the other handlers, which is how a test can tell that a count follows
    // its add or remove.
    subscriptions_.Add(inventory.ObserveCountChanged().Subscribe(
        [this](int n) { events.push_back("count " + std::to_string(n)); }));
  }
  std::vector<std::string> events;

 private:
  // Declared after events and therefore destroyed before it, while the vector the handlers write
  // to still exists.
  CompositeDisposable subscriptions_;
};

using Events = std::vector<std::string>;

// One row of the payment table: the wallet before, the amount asked for, and what both calls must
// report and leave behind.
struct PaymentCase {
  const char* name;
  std::optional<BigInteger> balance;  // none: the key is absent
  BigInteger amount;
  bool affordable;
  bool deducted;
  // None means the key must still be absent afterwards, which is different from a balance of 0.
  std::optional<BigInteger> after;
  // Covers the deduction alone, since the log is attached after the starting balance is added.
  Events events;
};

class Payment : public testing::TestWithParam<PaymentCase> {};

// Runs the affordability check and the deduction on the same wallet, so a row also shows where the
// two agree.
TEST_P(Payment, IsAffordableAndTryDeduct) {
  const auto& c = GetParam();
  BigIntegerInventory wallet;
  if (c.balance) wallet.Add("cash", *c.balance);
  EXPECT_EQ(IInventoryExtensions::IsAffordable(wallet, "cash", c.amount), c.affordable);

  // Attached here so that the "add cash" of the setup does not show up in the expected events.
  EventLog<BigInteger> log(wallet);
  EXPECT_EQ(IInventoryExtensions::TryDeduct(wallet, "cash", c.amount), c.deducted);
  BigInteger after;
  // Reading through TryGetValue keeps an absent key apart from a stored zero; a refused or free
  // payment must not create the key.
  if (wallet.TryGetValue("cash", after)) {
    EXPECT_EQ(std::optional<BigInteger>(after), c.after);
  } else {
    EXPECT_EQ(c.after, std::nullopt);
  }
  EXPECT_EQ(log.events, c.events);
}

// An amount of zero or less counts as paid without touching the wallet: -5 against 10 leaves 10,
// not 15, and raises no event. Paying 10 out of 10 stores 0 and keeps the key, hence a replace and
// not a remove. The huge row takes 9 * 10^89 from 10^90 and leaves 10^89, far beyond 64 bits. The
// row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Payment,
    testing::Values(PaymentCase{"ZeroOnAbsentKey", std::nullopt, 0, true, true, std::nullopt, {}},
                    PaymentCase{"NegativeOnAbsentKey", std::nullopt, -5, true, true, std::nullopt, {}},
                    PaymentCase{"NegativeLeavesBalance", 10, -5, true, true, 10, {}},
                    PaymentCase{"OneOnAbsentKey", std::nullopt, 1, false, false, std::nullopt, {}},
                    PaymentCase{"ExactBalanceLeavesZeroAndTheKey", 10, 10, true, true, 0, {"replace cash"}},
                    PaymentCase{"Less", 10, 3, true, true, 7, {"replace cash"}},
                    PaymentCase{"MoreThanTheBalance", 10, 11, false, false, 10, {}},
                    PaymentCase{"HugeAmounts",
                                BigInteger::Pow(10, 90),
                                BigInteger::Pow(10, 89) * 9,
                                true,
                                true,
                                BigInteger::Pow(10, 89),
                                {"replace cash"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing key is added with the increment itself, an existing one is replaced by the sum: 5,
// then 5 - 8 = -3. The replace brings no count event because the number of keys stays 1.
TEST(Inventory, IncrementAddsANewKeyOrReplaces) {
  BigIntegerInventory wallet;
  EventLog<BigInteger> log(wallet);
  IInventoryExtensions::Increment(wallet, "super", 5);
  IInventoryExtensions::Increment(wallet, "super", -8);  // no sign check
  EXPECT_EQ(wallet.Item("super"), -3);
  EXPECT_EQ(log.events, (Events{"add super", "count 1", "replace super"}));

  IntInventory counts;
  IInventoryExtensions::Increment(counts, "chest", INT32_MAX);
  IInventoryExtensions::Increment(counts, "chest", 1);
  EXPECT_EQ(counts.Item("chest"), INT32_MIN);  // 32-bit wrap
}

// Walks one inventory through its calls, then checks the whole event list at the end. The calls
// that fail, namely the duplicate Add, the Remove with the wrong value and the Remove of a missing
// key, leave no entry there.
TEST(Inventory, DictionarySurfaceAndItsEvents) {
  IntInventory items;
  EventLog<int32_t> log(items);
  items.SetItem("a", 1);
  items.SetItem("a", 1);  // same value: still a replace
  items.Add("b", 2);
  EXPECT_THROW(items.Add("b", 3), Velmora::Platform::ArgumentException);
  // Removing by pair needs the value to match as well; b holds 2 here, so the pair with 9 is
  // refused and b stays.
  EXPECT_FALSE(items.Remove(std::pair<std::string, int32_t>{"b", 9}));
  EXPECT_TRUE(items.Contains({"b", 2}));
  EXPECT_TRUE(items.Remove(std::pair<std::string, int32_t>{"b", 2}));
  EXPECT_FALSE(items.Remove("b"));
  items.Clear();
  items.Clear();  // empty: reset only
  EXPECT_THROW(items.Item("a"), Velmora::Platform::KeyNotFoundException);
  // The first Clear drops one item and reports "reset" then "count 0". The second finds the count
  // already at 0 and so adds no count event.
  EXPECT_EQ(log.events, (Events{"add a", "count 1", "replace a", "add b", "count 2", "remove b", "count 1",
                                "reset", "count 0", "reset"}));
}

// Passing true delivers the current count, 1, on subscribing, before the second Add brings 2.
TEST(Inventory, CountChangedCanStartWithTheCurrentCount) {
  IntInventory items;
  items.Add("a", 1);
  std::vector<int> counts;
  auto subscription = items.ObserveCountChanged(true).Subscribe([&](int n) { counts.push_back(n); });
  items.Add("b", 1);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

// The filter keeps c and a in the order they were added, not sorted by key. The later e is odd too
// but stays out of the copy already made; a filter without a predicate takes all four items.
TEST(Inventory, FilterIsASnapshotInEnumerationOrder) {
  IntInventory items;
  items.Add("c", 3);
  items.Add("a", 1);
  items.Add("b", 2);
  const auto odd =
      InventoryExtensions::Filter<int32_t>(items, [](const std::string&, int32_t v) { return v % 2 == 1; });
  items.Add("e", 5);
  EXPECT_EQ(odd->Keys(), (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(InventoryExtensions::Filter<int32_t>(items)->Count(), 4);
}

// Builds a manager item whose Type decides which of the manager views it appears in.
ManagerInventoryItemPtr Hired(const std::string& id, NodeType type) {
  auto item = std::make_shared<ManagerInventoryItem>();
  item->Id = id;
  item->Type = type;
  return item;
}

// Counts its initialisations, so a test can see whether loading a save rebuilt the managers.
struct CountingCollection : IManagerCollection {
  void Initialize() override { ++initialized; }
  int initialized = 0;
};

// Each call to a view filters afresh, so a caller that keeps the result will miss later hires.
// Mine managers appear in the worker view.
TEST(InventoryManager, ManagerViewsAreSnapshotsByNodeKind) {
  InventoryManager manager;
  manager.Initialize();
  manager.ManagerInventory()->Add("m1", Hired("m1", NodeType::Mine));
  manager.ManagerInventory()->Add("w1", Hired("w1", NodeType::Warehouse));
  // Taken before w2 is hired, to compare with a second call afterwards.
  const auto warehouse = manager.WarehouseManagerInventory();
  manager.ManagerInventory()->Add("w2", Hired("w2", NodeType::Warehouse));

  EXPECT_EQ(warehouse->Keys(), (std::vector<std::string>{"w1"}));
  EXPECT_EQ(manager.WarehouseManagerInventory()->Keys(), (std::vector<std::string>{"w1", "w2"}));
  EXPECT_EQ(manager.WorkerManagerInventory()->Keys(), (std::vector<std::string>{"m1"}));
  EXPECT_EQ(manager.ElevatorManagerInventory()->Count(), 0);
}

// Loading takes over the other manager's inventory objects instead of copying their contents.
// Subscriptions made on the earlier wallet are not carried across, so listeners have to subscribe
// again after a load.
TEST(InventoryManager, LoadSaveSwapsTheInventoriesAndRebuildsManagers) {
  const auto collection = std::make_shared<CountingCollection>();
  InventoryManager live(collection);
  live.Initialize();
  std::vector<std::string> heardOnOld;
  auto subscription =
      live.Wallet()->ObserveAdd().Subscribe([&](const auto& e) { heardOnOld.push_back(e.Key); });

  InventoryManager loaded;
  loaded.Initialize();
  loaded.Wallet()->Add("cash", 42);
  loaded.SetChestInventory(nullptr);  // a save without it keeps the live one
  const auto liveChests = live.ChestInventory();
  live.LoadSave(loaded);

  EXPECT_EQ(live.Wallet(), loaded.Wallet());
  EXPECT_EQ(live.ChestInventory(), liveChests);
  // The count spans both Initialize and LoadSave, so the collection is set up exactly once over
  // the two.
  EXPECT_EQ(collection->initialized, 1);
  // Goes into the wallet that was taken over, so the subscriber on the earlier one hears nothing.
  live.Wallet()->Add("super", 1);
  EXPECT_TRUE(heardOnOld.empty());

  live.Dispose();
  EXPECT_EQ(live.Wallet(), nullptr);
  EXPECT_EQ(loaded.Wallet()->Count(), 0);  // disposing clears the shared object
}

// The manager collection holds the inventory manager too; ending the inventories must end the
// pair, or neither is ever freed.
TEST(InventoryManager, DisposeLetsGoOfTheManagerCollection) {
  auto collection = std::make_shared<CountingCollection>();
  const std::weak_ptr<CountingCollection> watched = collection;
  // Moved in, so that the test keeps no strong reference of its own; with one left, the weak
  // pointer could not expire whatever Dispose did.
  InventoryManager manager(std::move(collection));
  manager.Initialize();
  manager.Dispose();
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Velmora::Mintwell
