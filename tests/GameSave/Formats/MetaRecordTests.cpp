// The shop, research and outfit records: bytes built by hand from the layout, and what the
// converters move into the live controllers.
#include <gtest/gtest.h>

#include "FormatsTestSupport.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Formats/MetaFormatters.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::DateTime;

using MetaRecords = SmallGraph;

// Only the id is set; the other fields keep their defaults, so each test spells out just what it
// checks.
std::shared_ptr<M::DefaultShopPackageData> Package(const std::string& id) {
  auto package = std::make_shared<M::DefaultShopPackageData>();
  package->id = id;
  return package;
}

TEST_F(MetaRecords, ANeverShownPackageWritesTheMinimumDateAndItsStoredFlag) {
  auto shop = std::make_shared<M::DefaultShopPackageManager>();
  auto package = Package("p1");
  package->boughtCount["c"] = 2;
  package->available = false;
  shop->packageDataDict.Add("p1", package);
  // One manager field (91) holds a map of one entry (81) whose package is an array of six (96):
  // the id, the bought counts {"c": 2}, an empty map, the 96-bit minimum date and two flags. The
  // closing c2 is the availability set to false above.
  const std::string expected = "91 81 " + Str("p1") + " 96 " + Str("p1") + " 81 " + Str("c") +
                               " 02 80 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 c3 c2";
  EXPECT_EQ(ToHex(Write(shop)), expected);

  // Reads the hand-built bytes, not the writer's output, so a mistake made alike in writing and
  // reading cannot cancel itself out.
  const auto read = Read<std::shared_ptr<M::DefaultShopPackageManager>>(Hex(expected));
  const auto& readPackage = read->packageDataDict.At("p1");
  EXPECT_FALSE(readPackage->Available());
  EXPECT_EQ(readPackage->startDate.Ticks(), DateTime::MinValue().Ticks());
  EXPECT_EQ(readPackage->boughtCount.at("c"), 2);
}

// Covers the three ways two catalogues can overlap: "known" is in both, "retired" only in the save
// and "new" only in the live manager.
TEST_F(MetaRecords, TheShopConverterCopiesOnlyPackagesBothHold) {
  auto saved = std::make_shared<M::DefaultShopPackageManager>();
  auto savedKnown = Package("known");
  savedKnown->boughtCount["c"] = 3;
  savedKnown->visible = false;
  saved->packageDataDict.Add("known", savedKnown);
  saved->packageDataDict.Add("retired", Package("retired"));
  // Written with the game's own options instead of the plain options_, as the converter is called
  // here without any options from the fixture.
  const auto bytes = GameSave::Serialize(saved, *KessfoldMessagePackSerializationOption::KessfoldOptions());

  auto live = std::make_shared<M::DefaultShopPackageManager>();
  live->packageDataDict.Add("known", Package("known"));
  auto untouched = Package("new");
  untouched->boughtCount["c"] = 1;
  live->packageDataDict.Add("new", untouched);
  ShopPackageSaveConverter converter(live);
  const SaveValue value = converter.Deserialize("", bytes);
  // The converter returns the live manager itself, not the decoded copy, so whoever already holds
  // that pointer sees the restored values.
  EXPECT_EQ(value.As<std::shared_ptr<M::DefaultShopPackageManager>>(), live);
  EXPECT_EQ(live->packageDataDict.At("known")->boughtCount.at("c"), 3);
  EXPECT_FALSE(live->packageDataDict.At("known")->visible);
  EXPECT_EQ(live->packageDataDict.At("new")->boughtCount.at("c"), 1);
  EXPECT_FALSE(live->packageDataDict.ContainsKey("retired"));
}

// A package saved as nil is damage: the record is refused and no live package changes. One the
// catalogue does not hold is ignored, as any retired package is.
TEST_F(MetaRecords, TheShopConverterRefusesANilPackageOfTheCatalogue) {
  auto live = std::make_shared<M::DefaultShopPackageManager>();
  auto known = Package("p1");
  known->boughtCount["c"] = 1;
  live->packageDataDict.Add("p1", known);
  ShopPackageSaveConverter converter(live);
  // The bytes are well formed: one manager field, one map entry, and c0 where the package's array
  // should stand. The refusal is therefore about the nil, not about broken encoding.
  EXPECT_THROW(converter.Deserialize("", Hex("91 81 " + Str("p1") + " c0")),
               MessagePackSerializationException);
  // The pointer check shows that the package was not replaced, and the count check below that it
  // was not altered in place.
  EXPECT_EQ(live->packageDataDict.At("p1"), known);
  EXPECT_EQ(known->boughtCount.at("c"), 1);
  EXPECT_NO_THROW(converter.Deserialize("", Hex("91 81 " + Str("retired") + " c0")));
  EXPECT_EQ(known->boughtCount.at("c"), 1);
}

TEST_F(MetaRecords, ResearchAndOutfits) {
  auto research = std::make_shared<M::ResearchController>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr);
  M::ResearchController::NodeDataDictionary nodes;
  nodes.Add("research_a", M::ResearchNodeData{"research_a", 2});
  research->SetNodeDataDict(nodes);
  // Unlike the shop's array, this record is a map keyed by field name. Each node inside it is an
  // array of two, the id and the level, so level 2 ends the bytes as 02.
  const std::string researchBytes =
      "81 " + Str("nodeDataDict") + " 81 " + Str("research_a") + " 92 " + Str("research_a") + " 02";
  EXPECT_EQ(ToHex(Write(research)), researchBytes);
  EXPECT_EQ(
      Read<std::shared_ptr<M::ResearchController>>(Hex(researchBytes))->nodeDataDict().At("research_a").level,
      2);

  auto outfits = std::make_shared<M::OutfitController>(
      nullptr, nullptr, nullptr, collection_, std::make_shared<Velmora::Platform::RandomGenerator>(1));
  outfits->SetAbilities(
      {std::make_shared<M::AttributeEffectAbility>("o", 0, "Outfit", M::AttributeEffects{})});
  const auto bytes = Write(outfits);
  // Only the two outer array headers are pinned: one field, holding a list of one ability. The
  // ability's own content is checked by reading its id back.
  EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + 2}), "91 91");
  EXPECT_EQ(Read<std::shared_ptr<M::OutfitController>>(bytes)->abilities().at(0)->Id(), "o");
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
