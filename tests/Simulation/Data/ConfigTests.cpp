/*
 * Checks the keyed containers for design data: Config pairs two arrays, DataAsset indexes a list
 * of items by name, and Data does the same for items it has to unload. A Config is filled by
 * OnEnable and a DataAsset by Initialize, so their arrays must be set first and bad content
 * surfaces in those calls. Data checks its items in the constructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Data/Config.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Data/StringConfigDataAsset.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::ArgumentException;
using Velmora::Platform::KeyNotFoundException;

StringConfig Strings(std::vector<std::string> keys, std::vector<std::string> values) {
  StringConfig config;
  config.name = "defaults";
  config.keys = std::move(keys);
  config.values = std::move(values);
  config.OnEnable();
  return config;
}

TEST(Config, PairsKeysAndValuesUpToTheShorterArray) {
  const StringConfig config = Strings({"a", "b", "c"}, {"1", "2"});
  EXPECT_EQ(config.Count(), 2u);
  EXPECT_EQ(config["b"], "2");
  EXPECT_FALSE(config.ContainsKey("c"));
  EXPECT_EQ(Strings({"a"}, {}).Count(), 0u);
  // Keys come back in the order of the array, not sorted.
  EXPECT_EQ(Strings({"z", "a"}, {"1", "2"}).Keys(), (std::vector<std::string>{"z", "a"}));
}

TEST(Config, BadEntriesNameTheKey) {
  try {
    Strings({"SUPER_CASH_KEY", "SUPER_CASH_KEY"}, {"super", "gems"});
    // FAIL returns from the test rather than throwing, so a call that wrongly succeeds does not
    // end up in the catch block below.
    FAIL();
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(), "Config 'defaults' repeats the key 'SUPER_CASH_KEY'");
  }
  const StringConfig config = Strings({"a"}, {"1"});
  try {
    config["DEFAULT_SAVE_FILE"];
    FAIL();
  } catch (const KeyNotFoundException& error) {
    EXPECT_NE(std::string(error.what()).find("DEFAULT_SAVE_FILE"), std::string::npos);
  }
  std::string value = "untouched";
  EXPECT_FALSE(config.TryGetValue("missing", value));
  EXPECT_EQ(value, "untouched");
}

TEST(Config, EnablingAgainRefillsInsteadOfFailing) {
  StringConfig config = Strings({"a"}, {"1"});
  config.values = {"2"};
  // OnEnable has to drop the old entries first: added on top of them, the key a would count as
  // repeated and throw.
  config.OnEnable();
  EXPECT_EQ(config["a"], "2");
}

TEST(Config, BigIntegerValuesStayInStoredForm) {
  BigIntegerConfig config;
  config.keys = {"price"};
  // 10^20 is past the range of a 64-bit integer, so a value cut to that width would not survive
  // the round trip.
  config.values = {BigIntegerByteArray(Velmora::Platform::BigInteger::Pow(10, 20))};
  config.OnEnable();
  EXPECT_EQ(config["price"].ToBigInteger(), Velmora::Platform::BigInteger::Pow(10, 20));
}

std::shared_ptr<StringConfig> Named(const std::string& name) {
  auto config = std::make_shared<StringConfig>();
  config->name = name;
  return config;
}

TEST(DataAsset, ItemsByNameUntilDisposed) {
  StringConfigDataAsset list({Named("X"), Named("Y")});
  list.Initialize();
  EXPECT_EQ(list["X"], list.data[0]);
  EXPECT_FALSE(list.ContainsKey("Z"));
  EXPECT_THROW(list["Z"], KeyNotFoundException);
  EXPECT_EQ(list.Keys(), (std::vector<std::string>{"X", "Y"}));

  // Dispose empties the index but keeps the data array, which is why a second Initialize finds
  // both items again.
  list.Dispose();
  EXPECT_EQ(list.Count(), 0u);
  list.Initialize();
  EXPECT_EQ(list.Count(), 2u);
}

TEST(DataAsset, RepeatedNamesAndMissingItemsFail) {
  StringConfigDataAsset repeated({Named("X"), Named("X")});
  EXPECT_THROW(repeated.Initialize(), ArgumentException);
  StringConfigDataAsset missing({Named("X"), nullptr});
  EXPECT_THROW(missing.Initialize(), Velmora::Platform::InvalidOperationException);
}

TEST(Data, UnloadsEveryItemWhenDisposed) {
  std::vector<std::string> unloaded;
  Data<StringConfig> data({Named("A"), Named("B")},
                          [&](const auto& item) { unloaded.push_back(item->Name()); });
  EXPECT_EQ(data.Count(), 2u);
  data.Dispose();
  EXPECT_EQ(unloaded, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(data.Count(), 0u);
}

TEST(Data, RepeatedNamesAndMissingItemsFail) {
  const auto none = [](const auto&) {};
  EXPECT_THROW(Data<StringConfig>({Named("A"), Named("A")}, none), ArgumentException);
  try {
    Data<StringConfig>({Named("A"), nullptr}, none);
    FAIL();
  } catch (const Velmora::Platform::InvalidOperationException& error) {
    // The position counts from 0, so the second of the two items is item 1.
    EXPECT_STREQ(error.what(), "Data item 1 is missing");
  }
}

}  // namespace
}  // namespace Velmora::Mintwell
