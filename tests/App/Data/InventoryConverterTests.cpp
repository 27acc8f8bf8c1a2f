/*
 * Drives InventoryConverter through a JsonSerializer, writing inventories to JSON and reading them
 * back. The fixture's type registry supplies both the type names that go into "$type" and the type
 * a read asks for. References work within one serializer: a writer turns the second sight of an
 * object into a "$ref", and a reader resolves it from what it has read before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/Data/InventoryConverter.h"
#include "GameSave/Json/SimulationJsonConverters.h"
#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Inventory/Inventory.h"
#include "Simulation/Json/SimulationJsonTypes.h"

namespace Velmora::Grillhaus {
namespace {

using Velmora::Mintwell::Inventory;
using Velmora::Mintwell::Json;
using Velmora::Mintwell::JsonSerializationException;
using Velmora::Mintwell::JsonSerializer;
using Velmora::Platform::BigInteger;
using Wallet = Inventory<BigInteger>;

class InventoryConverterTest : public ::testing::Test {
 protected:
  InventoryConverterTest() {
    Velmora::Mintwell::RegisterSimulationJsonTypes(*types_);
    RegisterInventoryJsonTypes(*types_);
  }
  // Builds a new serializer per call, with no memory of earlier objects. A test about "$ref"
  // therefore has to keep one writer for both writes and one reader for both reads.
  JsonSerializer Serializer() const {
    Velmora::Mintwell::JsonSerializerSettings settings;
    settings.types = types_;
    settings.converters = {std::make_shared<Velmora::Mintwell::BigIntegerConverter>(),
                           std::make_shared<InventoryConverter>()};
    return JsonSerializer(settings);
  }
  // Turns the exception into its text. A read that wrongly succeeds gives "no error", which
  // contains none of the expected fragments, so the case fails.
  std::string ReadError(const Json& json) {
    auto serializer = Serializer();
    try {
      serializer.Read(json, types_->Of<Wallet>());
    } catch (const JsonSerializationException& error) {
      return error.what();
    }
    return "no error";
  }

  std::shared_ptr<Velmora::Mintwell::TypeRegistry> types_ =
      std::make_shared<Velmora::Mintwell::TypeRegistry>();
};

TEST_F(InventoryConverterTest, AnInventoryWrittenTwiceIsReadBackAsOneInstance) {
  auto wallet = std::make_shared<Wallet>();
  wallet->Add("cash_map1", BigInteger(1250));
  wallet->Add("super", BigInteger(3));

  auto writer = Serializer();
  const Json first = writer.Write(types_->Ref(wallet));
  const Json second = writer.Write(types_->Ref(wallet));
  ASSERT_TRUE(first.contains("dict"));
  EXPECT_EQ(first.begin().key(), "$id");
  EXPECT_EQ(
      first["$type"],
      "Velmora.Mintwell.Inventory`1[[Velmora.Platform.BigInteger, Velmora.Platform]], Velmora.Mintwell");
  EXPECT_EQ(second, (Json{{"$ref", first["$id"]}}));

  auto reader = Serializer();
  const auto a = reader.Read(first, types_->Of<Wallet>()).As<Wallet>();
  const auto b = reader.Read(second, types_->Of<Wallet>()).As<Wallet>();
  ASSERT_TRUE(a);
  // Compares the pointers, not the contents: the "$ref" must lead to the very object made by the
  // first read.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->Keys(), (std::vector<std::string>{"cash_map1", "super"}));
  EXPECT_EQ(a->Item("cash_map1"), BigInteger(1250));
}

TEST_F(InventoryConverterTest, CountInventoriesAndEmptyOnesRoundTrip) {
  auto boosts = std::make_shared<Inventory<int32_t>>();
  boosts->Add("boost_x2", 4);
  auto writer = Serializer();
  const Json json = writer.Write(types_->Ref(boosts));
  EXPECT_EQ(json["dict"], (Json{{"boost_x2", 4}}));
  auto reader = Serializer();
  EXPECT_EQ(reader.Read(json, types_->Of<Inventory<int32_t>>()).As<Inventory<int32_t>>()->Item("boost_x2"),
            4);

  // An empty inventory still writes its "dict" as {}, since a read refuses JSON without one, as
  // the "no entries" case below shows.
  const Json empty = Serializer().Write(types_->Ref(std::make_shared<Wallet>()));
  EXPECT_EQ(empty["dict"], Json::object());
}

TEST_F(InventoryConverterTest, ReadsOnlyTheInventoryTypeAskedFor) {
  // Names an inventory of the wrong item type: the cases ask for a Wallet, whose items are
  // BigInteger, so being some inventory is not enough.
  const std::string intInventory = "Velmora.Mintwell.Inventory`1[[std.int32, std]], Velmora.Mintwell";
  const struct {
    const char* name;
    Json json;
    const char* error;
  } cases[] = {
      {"a simulation type",
       {{"$type", "Velmora.Mintwell.AttributeData, Velmora.Mintwell"}, {"dict", Json::object()}},
       "is not an inventory type that can be read here"},
      {"another inventory",
       {{"$type", intInventory}, {"dict", Json::object()}},
       "is not an inventory type that can be read here"},
      {"an unknown name",
       {{"$type", "System.Diagnostics.Process, System"}, {"dict", Json::object()}},
       "is not an inventory type that can be read here"},
      {"no type", {{"dict", Json::object()}}, "has no \"$type\""},
      {"an unknown reference", {{"$ref", "9"}}, "has no \"$type\""},
      {"no entries",
       {{"$type",
         "Velmora.Mintwell.Inventory`1[[Velmora.Platform.BigInteger, Velmora.Platform]], "
         "Velmora.Mintwell"}},
       "has no \"dict\" object"},
  };
  // Each read uses a fresh serializer, so the reference "9" matches nothing and ends in the same
  // complaint about "$type" as JSON without a type.
  for (const auto& c : cases) {
    EXPECT_NE(ReadError(c.json).find(c.error), std::string::npos) << c.name << ": " << ReadError(c.json);
  }
  // A JSON null is no error; it reads as an empty pointer.
  EXPECT_EQ(Serializer().Read(Json(nullptr), types_->Of<Wallet>()).ptr, nullptr);
}

}  // namespace
}  // namespace Velmora::Grillhaus
