/*
 * Checks the real shop content instead of made-up items, using the data directory the build points
 * to. One test follows references from items and daily rewards to the design tables. The other
 * starts the shop with its groups and layouts and checks that the catalogue is varied enough:
 * rotating and fixed pages, limited offers, two kinds of cost and a 30-day calendar.
 */
#include <gtest/gtest.h>

#include <set>

#include "Economy/Data/DataManager.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

// The shop catalogue of the content set: every reference resolves, and the shop starts on it.
class ShopContentTest : public ShopFixture {
 public:
  // Replaces the fixture's data, items and shop with ones built on the loaded content. The order
  // matters, as the item handler takes the data and the shop takes both. Several handler arguments
  // are null, which is enough here because the tests read the catalogue and grant nothing.
  ShopContentTest() {
    data = std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR));
    data->Initialize();
    items = std::make_shared<DefaulShopPackageItemHandler>(gacha, inventory, nullptr, nullptr, data, nullptr);
    shop =
        std::make_shared<DefaultShopPackageManager>(rig.clock, data, costs, items, availability, scheduler);
  }
};

TEST_F(ShopContentTest, EveryItemNamesSomethingTheDesignDataHolds) {
  for (const auto& [key, item] : *data->ShopPackageItemData()) {
    const std::string& type = item->Type();
    const std::string& ref = item->RefId();
    // Starts true, so a type without a check below, such as Currency, passes without its reference
    // being looked up.
    bool known = true;
    if (type == "Boost") known = data->BoostData()->ContainsKey(ref);
    if (type == "Chest") known = data->ChestData()->ContainsKey(ref);
    if (type == "InstantCash" || type == "InstantCashItem") known = data->InstantCashData()->ContainsKey(ref);
    if (type == "Gacha" || type == "GachaPreview") known = data->GachaBundleData()->ContainsKey(ref);
    if (type == "SuperManager") known = data->ManagerData()->ContainsKey(ref);
    EXPECT_TRUE(known) << key << " names " << ref;
  }
  for (const auto& [key, reward] : *data->DailyRewardData())
    EXPECT_TRUE(data->ShopPackageItemData()->ContainsKey(reward->Reward())) << key;
}

TEST_F(ShopContentTest, TheCatalogueStartsWithShelvesOnPagesAndAMonthLongCalendar) {
  // The shop is initialized before the group and layout managers that are built on it.
  shop->Initialize();
  DefaultShopPackageGroupManager groups(data, shop);
  DefaultShopPackageLayoutGroupManager layouts(data, shop, rig.clock, scheduler);
  groups.Initialize();
  layouts.Initialize();

  EXPECT_EQ(shop->GetAllPackageData().size(), data->ShopPackageData()->Count());
  std::set<std::string> rotatingPages, fixedPages;
  for (const auto& layout : layouts.GetAllPackageLayoutData()) {
    // ASSERT stops at the first layout whose page does not exist, before that id is counted as a
    // page.
    ASSERT_TRUE(groups.GetPackageGroupData(layout->Asset->GroupId())) << layout->Id;
    (layout->Asset->RotatePeriod() > 0 ? rotatingPages : fixedPages).insert(layout->Asset->GroupId());
  }
  EXPECT_GE(groups.GetAllPackageGroupData().size(), 2u);
  EXPECT_FALSE(rotatingPages.empty());
  EXPECT_FALSE(fixedPages.empty());
  std::set<std::string> costTypes;
  // Flags that turn true as soon as one package has the property, so a single example in the
  // catalogue is enough.
  bool limitedTime = false, dailyLimited = false;
  for (const auto& package : shop->GetAllPackageData()) {
    EXPECT_TRUE(layouts.GetPackageLayoutData(package->Asset()->LayoutGroupId())) << package->Id();
    EXPECT_FALSE(package->Asset()->Items().empty()) << package->Id();
    limitedTime |= package->Asset()->Duration() > 0;
    for (const auto& cost : package->Asset()->Costs()) {
      costTypes.insert(cost.Type());
      dailyLimited |= cost.DailyLimit() > 0;
    }
  }
  EXPECT_TRUE(limitedTime);
  EXPECT_TRUE(dailyLimited);
  // Set equality works both ways: both cost types must occur, and a third one would fail.
  EXPECT_EQ(costTypes, (std::set<std::string>{"Currency", "VideoAd"}));
  std::set<int32_t> days;
  for (const auto& [key, reward] : *data->DailyRewardData()) days.insert(reward->Day());
  // 30 different whole numbers from 1 to 30 leave no room for a gap. The set drops repeats, so a
  // day may have several rewards.
  EXPECT_EQ(days.size(), 30u);
  EXPECT_EQ(*days.begin(), 1);
  EXPECT_EQ(*days.rbegin(), 30);
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing
