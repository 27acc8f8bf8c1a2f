/*
 * Pins down how the keyed collections look items up and what GetOne leaves behind for later calls,
 * then how a data holder creates and encodes its message. Small fakes supply the key selector and
 * the message, so no game data is needed. The order of calls inside a test matters, because
 * lookups change the cached value.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "App/Data/KeyedCollections.h"
#include "App/Data/VelmoraDataHolder.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Grillhaus {
namespace {

struct Entry {
  std::string id;
  std::string NodeID() const { return id; }
};
using EntryPtr = std::shared_ptr<Entry>;

class EntryManager : public VelmoraDataManager<Entry> {
 public:
  // The null check is needed because the tests hand null entries to the collections.
  std::string KeySelector(const EntryPtr& value) const override { return value ? value->id : ""; }
};

class EntryCatalogue : public NodeCatalogue<Entry> {
 public:
  std::string KeySelector(const EntryPtr& value) const override { return value ? value->id : ""; }
};

EntryPtr Make(const std::string& id) { return std::make_shared<Entry>(Entry{id}); }

TEST(VelmoraDataManagerTest, AMissingKeyGivesWhatGetOnePickedUntilTheNextChange) {
  EntryManager manager;
  const auto a = Make("a");
  const auto b = Make("b");
  // The null is not kept as an item: once "c" is added, GetAll counts 3, namely a, b and c.
  manager.Populate({a, nullptr, b});
  EXPECT_EQ(manager.Get("missing"), nullptr);
  EXPECT_EQ(manager.GetOne(), a);
  // The same lookup gave null two lines up; GetOne has since picked a, which now stands in for a
  // missing key until AddOrUpdate clears it.
  EXPECT_EQ(manager.Get("missing"), a);
  EXPECT_EQ(manager.Get("b"), b);

  manager.AddOrUpdate(Make("c"));
  EXPECT_EQ(manager.Get("missing"), nullptr);
  EXPECT_EQ(manager.GetAll().size(), 3u);

  // The old items go first, then x and y are stored and the second x throws, which leaves 2.
  EXPECT_THROW(manager.Populate({Make("x"), Make("y"), Make("x")}), Velmora::Platform::ArgumentException);
  EXPECT_EQ(manager.GetAll().size(), 2u);  // the items before the repeat stay
}

TEST(NodeCatalogueTest, TheCachedValueFollowsPopulateAndLookups) {
  EntryCatalogue catalogue;
  const auto a = Make("a");
  const auto b = Make("b");
  const auto c = Make("c");
  catalogue.Populate({a, b, c});
  // Populate leaves its last item, c, cached. The failed lookup empties the cache, so the next
  // GetOne picks afresh and gives the first item, a.
  EXPECT_EQ(catalogue.GetOne(), c);
  EXPECT_EQ(catalogue.Get("missing"), nullptr);
  EXPECT_EQ(catalogue.GetOne(), a);
  EXPECT_EQ(catalogue.IndexOfKey("b"), 1);
  EXPECT_EQ(catalogue.IndexOfKey("zz"), -1);
  EXPECT_EQ(catalogue["c"], c);

  INodeCatalogue& untyped = catalogue;
  untyped.AddOrUpdate("d", std::any(Make("d")));
  untyped.AddOrUpdate("none", std::any());
  EXPECT_TRUE(catalogue.ContainsKey("d"));
  EXPECT_EQ(catalogue.Get("none"), nullptr);
  // The any holds a string and not an EntryPtr, so the cast fails even though "d" is a known key.
  EXPECT_THROW(untyped.AddOrUpdate(std::any(std::string("d"))), Velmora::Platform::InvalidCastException);
}

TEST(NodeCatalogueTest, NodeCataloguesAreKeyedByNodeId) {
  BaseNodeCatalogue<Entry> nodes;
  nodes.AddOrUpdate(Make("sink"));
  EXPECT_TRUE(nodes.ContainsKey("sink"));
}

struct FakeMessage {
  int value = 0;
  bool SerializeToString(std::string* out) const {
    *out = "v" + std::to_string(value);
    return true;
  }
};

class FakeHolder : public VelmoraDataHolder<FakeMessage> {
 public:
  void OnLoaded() override {}
  // The 7 differs from the default 0, so "v7" proves that the message came from here. The later
  // "v9" shows that SerializeData encodes the current value again.
  std::shared_ptr<FakeMessage> NewData() override { return std::make_shared<FakeMessage>(FakeMessage{7}); }
};

TEST(VelmoraDataHolderTest, MakesItsMessageOnFirstUseAndEncodesIt) {
  FakeHolder holder;
  holder.SerializeData();
  EXPECT_EQ(holder.dataBytes, "v7");
  holder.Data()->value = 9;
  holder.SerializeData();
  EXPECT_EQ(holder.dataBytes, "v9");
}

}  // namespace
}  // namespace Velmora::Grillhaus
