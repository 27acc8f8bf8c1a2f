/*
 * Sends single items straight to the item handler, with no purchase or payment around them, and
 * checks both what lands in the inventories and what is reported back. The two can differ: an
 * unknown type or a gacha preview is reported without granting anything. Gacha results come from
 * the scripted draws set on the fixture.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

class ItemTest : public ShopFixture {
 public:
  // A missing key counts as 0.
  int32_t Count(const std::shared_ptr<IntInventory>& inventory, const std::string& key) {
    int32_t count = 0;
    inventory->TryGetValue(key, count);
    return count;
  }
};

// Each item is sent twice: the inventory must add up to 3 + 3 = 6, while the first call's result
// still holds a single entry of 3.
TEST_F(ItemTest, EachTypeGoesToItsInventoryAndIsReportedOnce) {
  auto granted = [this](const std::string& type) -> int64_t {
    if (type == "Currency") return Wallet("k").ToInt64();
    if (type == "Boost") return Count(inventory->BoostInventory(), "k");
    if (type == "Chest") return Count(inventory->ChestInventory(), "k");
    return Count(inventory->InstantCashItemInventory(), "k");
  };
  for (const std::string type : {"Currency", "Boost", "Chest", "InstantCashItem"}) {
    const auto item = MakeItem("item_" + type, type, "k", 3);
    const auto result = items->SendItem(*item);
    items->SendItem(*item);
    ASSERT_EQ(result.size(), 1u) << type;
    EXPECT_EQ(result[0].type, type);
    EXPECT_EQ(result[0].value, BigInteger(3));
    EXPECT_EQ(granted(type), 6) << type;
    inventory->Initialize();
  }
}
TEST_F(ItemTest, AnUnknownTypeGrantsNothingButIsStillReported) {
  const auto result = items->SendItem(*MakeItem("skin", "Outfit", "outfit_chef", 1));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0].id, "skin");
  EXPECT_TRUE(log.Contains("Item type not handled"));
}

// 1 << 31 is 2147483648, one above the largest 32-bit signed value. The conversion has to fail
// before anything is stored, hence the empty chest inventory.
TEST_F(ItemTest, ACountBeyond32BitsThrows) {
  EXPECT_THROW(items->SendItem(*MakeItem("many", "Chest", "c", int64_t{1} << 31)),
               Velmora::Platform::OverflowException);
  EXPECT_EQ(inventory->ChestInventory()->Count(), 0);
}

TEST_F(ItemTest, AGachaGrantsWhatItDrawsAndReportsTheDrawnItemsAPreviewGrantsNothing) {
  gacha->draws["bundle"] = {MakeItem("gems", "Currency", "gems", 50),
                            MakeItem("chest", "Chest", "chest_rare", 1)};
  const auto preview = items->SendItem(*MakeItem("peek", "GachaPreview", "bundle", 1));
  ASSERT_EQ(preview.size(), 2u);
  EXPECT_EQ(Wallet("gems"), BigInteger(0));
  EXPECT_EQ(inventory->ChestInventory()->Count(), 0);

  const auto pulled = items->SendItem(*MakeItem("pull", "Gacha", "bundle", 1));
  ASSERT_EQ(pulled.size(), 2u);
  EXPECT_EQ(pulled[0].id, "gems");
  EXPECT_EQ(pulled[1].refId, "chest_rare");
  EXPECT_EQ(Wallet("gems"), BigInteger(50));
  EXPECT_EQ(Count(inventory->ChestInventory(), "chest_rare"), 1);
  // An unknown bundle reports an empty list, not the gacha item itself.
  EXPECT_TRUE(items->SendItem(*MakeItem("none", "Gacha", "no_such_bundle", 1)).empty());
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing
