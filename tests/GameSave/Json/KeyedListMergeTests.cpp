/*
 * Merges JSON arrays into existing lists of keyed objects by calling the merge converter directly,
 * and checks the resulting order, values and object identity. The fixture registers a small item
 * type with a merge key; its Merge helper wraps the values, runs the converter and hands back the
 * list, while the tests keep pointers to the original items to see which were reused. One type
 * registry and one contract resolver serve both the converter and the serializer, and the failure
 * test swaps the resolver to show that the two must agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameSave/Json/SimulationJsonConverters.h"
#include "Platform/Core/Exceptions.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/SimulationJsonTypes.h"
#include "Simulation/Nodes/INode.h"

namespace Velmora::Mintwell {
namespace {

using ::testing::HasSubstr;
using namespace JsonMembers;

struct Item {
  std::string key;
  int32_t value = 0;
  bool made = false;  // made by the reader rather than kept
};
using Items = std::vector<std::shared_ptr<Item>>;

// A list of items keyed by "key", read by the merge converter alone.
class KeyedListMergeTest : public ::testing::Test {
 protected:
  KeyedListMergeTest() {
    // Comes first because its result holds the generic list definitions that registering the item
    // list needs at the end.
    const JsonGenericTypes generic = RegisterSimulationJsonTypes(*types_);
    TypeInfo& item = types_->Register<Item>("Test.Item", "Test");
    item.create = [this](JsonSerializer&) {
      auto made = std::make_shared<Item>();
      // Set only on this path, so a true flag in a merged list proves a new object; items from
      // Make carry false.
      made->made = true;
      return types_->Ref(made);
    };
    MemberInfo key = Property<Item, std::string>(
        "key", [](const Item& i) { return i.key; }, [](Item& i, std::string k) { i.key = std::move(k); });
    key.mergeKey = true;
    // Gives the key of a live item as Json, the form in which the incoming values hold theirs.
    key.key = [](const ObjectRef& owner) { return Json(owner.As<Item>()->key); };
    // The key member is copied in here, so its merge settings have to be complete before this
    // statement.
    item.members = {
        key, Property<Item, int32_t>(
                 "value", [](const Item& i) { return i.value; }, [](Item& i, int32_t v) { i.value = v; })};
    RegisterList<std::shared_ptr<Item>>(*types_, *generic.list, *generic.listInterface);
  }

  Items Merge(Items existing, const Json& values, bool createNew, JsonSerializer* using_ = nullptr) {
    // The list is new but its shared pointers are the caller's, so values filled in by the merge
    // show on the caller's items.
    auto list = std::make_shared<Items>(std::move(existing));
    KeyedListSynchronizingConverter converter(resolver_);
    converter.createNewObject = createNew;
    JsonSerializer serializer(Settings());
    JsonSerializer& s = using_ ? *using_ : serializer;
    const ObjectRef read =
        converter.ReadJson(Json{{"$values", values}}, types_->Of<Items>(), types_->Ref(list), s);
    return *read.As<Items>();
  }
  JsonSerializerSettings Settings() {
    JsonSerializerSettings settings;
    settings.types = types_;
    settings.contractResolver = resolver_;
    return settings;
  }
  static std::shared_ptr<Item> Make(const std::string& key, int32_t value) {
    return std::make_shared<Item>(Item{key, value, false});
  }
  static Json J(const std::string& key, int32_t value) { return Json{{"key", key}, {"value", value}}; }

  std::shared_ptr<TypeRegistry> types_ = std::make_shared<TypeRegistry>();
  std::shared_ptr<IContractResolver> resolver_ = std::make_shared<CustomContractResolver>(nullptr);
};

struct MergeCase {
  const char* name;
  std::vector<std::pair<std::string, int32_t>> json;  // key "" is a JSON null
  bool createNew;
  std::vector<std::string> keys;  // the merged list; a leading '+' marks a new item
};

TEST_F(KeyedListMergeTest, ItemsAreMatchedByKeyFilledInPlaceAndPlacedWhereTheJsonHasThem) {
  // Each case starts from a=10, b=20. With createNew false, the unmatched c leaves slot 1 as it
  // was, so the result is {a, b}. A null does the same for slot 0, and the matched a then goes to
  // slot 1, which lists a twice and drops b.
  const MergeCase cases[] = {
      {"swapped", {{"b", 2}, {"a", 1}}, false, {"b", "a"}},
      {"fewer", {{"a", 1}}, false, {"a"}},
      {"new one made", {{"a", 1}, {"c", 3}}, true, {"a", "+c"}},
      {"new one not made", {{"a", 1}, {"c", 3}}, false, {"a", "b"}},
      {"a null item keeps its place", {{"", 0}, {"a", 1}}, false, {"a", "a"}},
  };
  for (const MergeCase& c : cases) {
    const auto a = Make("a", 10);
    const auto b = Make("b", 20);
    Json values = Json::array();
    for (const auto& [key, value] : c.json) values.push_back(key.empty() ? Json(nullptr) : J(key, value));
    const Items merged = Merge({a, b}, values, c.createNew);
    std::vector<std::string> keys;
    for (const auto& item : merged) keys.push_back((item->made ? "+" : "") + item->key);
    EXPECT_EQ(keys, c.keys) << c.name;
    for (const auto& [key, value] : c.json) {
      // An existing item that the merge kept carries the JSON's value.
      for (const auto& item : {a, b}) {
        if (item->key == key && std::find(merged.begin(), merged.end(), item) != merged.end()) {
          EXPECT_EQ(item->value, value) << c.name;
        }
      }
    }
  }
}

TEST_F(KeyedListMergeTest, TwoItemsWithOneKeyMatchTwoExistingItemsInListOrder) {
  const auto first = Make("x", 1);
  const auto second = Make("x", 2);
  // An existing item serves one match only: if both values went to the first, it would end at 200
  // and be listed twice.
  const Items merged = Merge({first, second}, Json::array({J("x", 100), J("x", 200)}), false);
  ASSERT_EQ(merged, (Items{first, second}));
  EXPECT_EQ(first->value, 100);
  EXPECT_EQ(second->value, 200);
}

TEST_F(KeyedListMergeTest, AnEmptyListIsFilledFromTheValues) {
  // createNew is false here too, yet an empty list still gets its items made.
  const Items merged = Merge({}, Json::array({J("a", 1), J("b", 2)}), false);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[1]->key, "b");
}

TEST_F(KeyedListMergeTest, FailuresAreReportedWithTheirMessages) {
  // A bad item inside the merge is reported, wrapped, instead of leaving a half-merged list.
  try {
    Merge({Make("a", 1)}, Json::array({Json{{"key", "a"}, {"value", "many"}}}), false);
    FAIL();
  } catch (const JsonSerializationException& error) {
    // The outer message is fixed; the cause and its position are found in the nested exception.
    EXPECT_STREQ(error.what(), "ReadJsonGeneric<T> error");
    try {
      std::rethrow_if_nested(error);
      FAIL();
    } catch (const std::exception& inner) {
      EXPECT_THAT(inner.what(), HasSubstr("A whole number was expected. Path '[0].value'."));
    }
  }
  JsonSerializerSettings other = Settings();
  // Built the same way and used with the same registry; being another object is enough to be
  // refused.
  other.contractResolver = std::make_shared<CustomContractResolver>(nullptr);
  JsonSerializer foreign(other);
  EXPECT_THROW(
      {
        try {
          Merge({}, Json::array(), false, &foreign);
        } catch (const JsonSerializationException& error) {
          EXPECT_THAT(error.what(), HasSubstr("Inconsistent contract resolvers"));
          // Passed on so that EXPECT_THROW can check the type once the text has been checked here.
          throw;
        }
      },
      JsonSerializationException);
  KeyedListSynchronizingConverter converter(resolver_);
  EXPECT_TRUE(converter.CanConvert(types_->Of<Items>()));
  // Being a list is not enough: a list of nodes is turned down.
  EXPECT_FALSE(converter.CanConvert(types_->Of<std::vector<std::shared_ptr<INode>>>()));
  JsonSerializer serializer(Settings());
  try {
    converter.ReadJson(Json::array(), types_->Of<INode>(), {}, serializer);
    FAIL();
  } catch (const JsonSerializationException& error) {
    EXPECT_THAT(error.what(), HasSubstr("Invalid input type Velmora.Mintwell.INode, Velmora.Mintwell"));
  }
  try {
    // Asking throws instead of answering false, so a global registration shows up at the first
    // question.
    KeyedListPropertySynchronizingConverter().CanConvert(types_->Of<Items>());
    FAIL();
  } catch (const Velmora::Platform::NotImplementedException& error) {
    EXPECT_STREQ(error.what(),
                 "This converter is intended to be applied to a specific property, rather than globally");
  }
}

}  // namespace
}  // namespace Velmora::Mintwell
