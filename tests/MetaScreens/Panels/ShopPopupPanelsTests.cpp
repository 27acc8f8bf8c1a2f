// The shop's popups before a purchase, headless over the shipped model: the chances of a draw
// merged and ordered, the confirmation's price, and a chest's contents. Draws the shipped
// catalogue does not hold are added as gacha bundles of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "Economy/Data/GachaAssets.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Panels/ChestPurchaseConfirmPopupPanel.h"
#include "MetaScreens/Panels/PossibleRewardsPanel.h"
#include "MetaScreens/Panels/PurchaseConfirmPopupPanel.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Panels::ChestPurchaseConfirmPopupPanel;
using MetaScreens::Panels::PossibleRewardsPanel;
using MetaScreens::Panels::PurchaseConfirmPopupPanel;
using MetaScreens::Panels::Elements::ChanceListItem;
using MetaScreens::Panels::Elements::RewardChanceDataListItem;

// Every picture exists, named by its folder and name.
class NamedIcons final : public Scenes::Common::Elements::IIconProvider {
 public:
  // The sprite's name is the folder and the picture's name joined by a slash, so a test can tell
  // which picture a panel chose by comparing names. It never returns null, so no panel is left
  // without a picture.
  std::shared_ptr<const Velmora::Platform::Sprite> GetResources(const std::string& name,
                                                                const std::string& folder) const override {
    return Velmora::Platform::Sprite::Create(folder + "/" + name,
                                             std::make_shared<Velmora::Platform::Texture>(name, 2, 2));
  }
};

// One pool of a bundle in short form, which AddBundle turns into assets. The quantity is what the
// pool adds to a chest's number of cards: pools of 1, 3 and 2 make 6.
struct PoolDef {
  std::string id;
  int32_t quantity = 1;
  std::vector<std::pair<std::string, float>> entries;  // item id, probability
};

class ShopPopupsTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    root_ = scene_->CreateObject("Shop");
    UI::Kit::MakeScreenCanvas(*root_, 0);
  }
  // Finishes a panel just built under root_: injects the hierarchy and runs one frame so that its
  // components start. The tests then call the panel's own Inject, which gives it the named
  // pictures.
  template <class TPanel>
  TPanel& Place(TPanel& panel) {
    UI::InjectHierarchy(*container_, *root_);
    world_.Frame(0.1f);
    return panel;
  }
  // A gacha bundle named `id` drawing shipped items, besides the shipped bundles.
  void AddBundle(const std::string& id, const std::vector<PoolDef>& pools) {
    auto data = Get<DataManager>();
    std::vector<std::shared_ptr<GachaBundleAsset>> bundles;
    // The data is replaced as a whole, so the shipped bundles are carried over. One with the same
    // id is left out, so the new bundle takes its place and the id stays unique.
    for (const auto& entry : *data->GachaBundleData())
      if (entry.second->Id() != id) bundles.push_back(entry.second);
    auto bundle = std::make_shared<GachaBundleAsset>();
    bundle->SetName(id);
    bundle->id = id;
    for (const auto& def : pools) {
      auto pool = std::make_shared<GachaPoolAsset>();
      pool->id = def.id;
      for (const auto& [itemId, probability] : def.entries) {
        std::shared_ptr<ShopPackageItemAsset> item = std::make_shared<DefaultShopPackageItemAsset>();
        std::shared_ptr<DefaultShopPackageItemAsset> shipped;
        // A shipped item is used as it is, so the panel sees its real contents. An id the shop
        // items do not know, such as a made-up card, keeps the fresh item made above.
        if (data->ShopPackageItemData()->TryGetValue(itemId, shipped)) item = shipped;
        item->SetName(itemId);
        // Only a fresh item needs its id set; a shipped one already has it.
        if (!shipped) std::static_pointer_cast<DefaultShopPackageItemAsset>(item)->id = itemId;
        pool->entries.push_back({probability, itemId, item});
      }
      bundle->pools.push_back({def.id, pool, def.quantity});
    }
    bundles.push_back(bundle);
    auto list = std::make_shared<DataAsset<GachaBundleAsset>>(bundles);
    // The list is initialized before the data manager gets it, so nobody reads it half built.
    list->Initialize();
    // Panels pick this up at their next SetData or SetChestId, even if they were injected earlier,
    // so a bundle has to be added before that call.
    data->SetGachaBundleData(list);
  }
  // A missing id is reported by name, and null still goes back to the caller.
  ShopPackageDataPtr Package(const std::string& id) {
    auto package = Get<DefaultShopPackageManager>()->GetPackageData(id);
    EXPECT_NE(package, nullptr) << id << " is in the shipped catalogue";
    return package;
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  std::shared_ptr<Velmora::Platform::SceneObject> root_;
  Velmora::Platform::TweenRunner runner_;
  std::shared_ptr<NamedIcons> icons_ = std::make_shared<NamedIcons>();
};

TEST_F(ShopPopupsTest, RewardChancesAreMergedWithinAMillionthAndListedLowestFirst) {
  auto& panel = Place(MetaScreens::Panels::BuildPossibleRewardsPanel(*root_, runner_));
  panel.Inject(Get<DataManager>(), icons_, nullptr);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, float>> entries;
    std::vector<std::string> headers;  // shown order
    std::vector<int> rows;
  };
  // Merging goes by chance, not by item: in the first case item_boost_x2 stands at 50 and again at
  // 5, and both stay. In the second, 0.25 and 0.2500001 differ by about a ten-millionth, so they
  // share one header with two rows.
  const std::vector<Case> cases = {
      {"four chances",
       {{"item_boost_x2", 0.5f},
        {"item_boost_x3", 0.3f},
        {"item_income_doubler", 0.15f},
        {"item_boost_x2", 0.05f}},
       {"5", "15", "30", "50"},
       {1, 1, 1, 1}},
      {"two nearly equal chances share an item",
       {{"item_boost_x2", 0.5f}, {"item_boost_x3", 0.25f}, {"item_income_doubler", 0.2500001f}},
       {"25", "50"},
       {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pool shows that only the first one is read: its 0.9 would otherwise appear as a
    // header "90".
    AddBundle("MysteryBoost",
              {{"mystery_pool", 1, c.entries}, {"ignored_pool", 1, {{"item_boost_x2", 0.9f}}}});
    panel.SetData(*Package("MysteryBoost"));
    world_.Frame(0.1f);
    // The same panel is filled for each case, so the second also shows that the four headers of
    // the first are gone and only two are left.
    const auto shown = panel.chanceList.Get()->Shown();
    std::vector<std::string> headers;
    std::vector<int> rows;
    for (ChanceListItem* item : shown) {
      // A header's object is named after its chance in percent, 0.05 giving "5", so the names show
      // both the values and their order.
      headers.push_back(item->GameObject().Name());
      rows.push_back(item->numberOfReward);
    }
    EXPECT_EQ(headers, c.headers);
    EXPECT_EQ(rows, c.rows);
    ASSERT_GE(shown.size(), 2u);
    // The bars go by position: the lowest chance gets the first, the next one the second, and the
    // rest share the normal one. In the first case 5 and 15 stand out, while 30 and 50 are normal.
    EXPECT_EQ(shown[0]->chanceListHeaderSprite, panel.firstBar);
    EXPECT_EQ(shown[1]->chanceListHeaderSprite, panel.secondBar);
    for (size_t i = 2; i < shown.size(); ++i) EXPECT_EQ(shown[i]->chanceListHeaderSprite, panel.normalBar);
  }
}

TEST_F(ShopPopupsTest, OnlyBoostAndSuperManagerDrawsListChances) {
  auto& panel = Place(MetaScreens::Panels::BuildPossibleRewardsPanel(*root_, runner_));
  panel.Inject(Get<DataManager>(), icons_, nullptr);
  // The package gets a bundle with a valid chance, so the empty list below comes from the kind of
  // package and not from a lack of data.
  AddBundle("SuperCashCommon2", {{"pool", 1, {{"item_boost_x2", 1.0f}}}});
  panel.SetData(*Package("SuperCashCommon2"));
  world_.Frame(0.1f);
  EXPECT_TRUE(panel.chanceList.Get()->Shown().empty()) << "a super-cash pack draws nothing";

  const std::string manager = Get<DataManager>()->ManagerData()->begin()->first;
  // Takes the place of the shipped bundle of this id, so exactly one chance with one reward is
  // expected.
  AddBundle("SuperManagerGacha", {{"managers", 1, {{manager, 1.0f}}}});
  panel.SetData(*Package("SuperManagerGacha"));
  world_.Frame(0.1f);
  const auto shown = panel.chanceList.Get()->Shown();
  ASSERT_EQ(shown.size(), 1u);
  const auto rows = shown[0]->rewardChanceDataList.Get()->GetItems();
  ASSERT_EQ(rows.size(), 1u);
  // The row holds the text's key, made of the manager's id and "_name", and not a finished name.
  EXPECT_EQ(rows[0]->Data().text, manager + "_name") << "the manager's name key, in table Manager";
}

TEST_F(ShopPopupsTest, TheConfirmationPricesADrawByTodaysDrawsAndAVideoNotAtAll) {
  auto& panel = Place(MetaScreens::Panels::BuildPurchaseConfirmPopupPanel(*root_, runner_));
  auto packages = Get<DefaultShopPackageManager>();
  panel.Inject(packages, icons_, nullptr);
  auto draw = Package("SuperManagerGacha");
  // The costs come in order of priority: first the one with the climbing price, then the video.
  const auto costs = packages->GetPriorityVisibleCostList(*draw);
  ASSERT_EQ(costs.size(), 2u);
  const DefaultShopPackageCost& super = *costs[0];
  ASSERT_TRUE(super.LevelTable()) << "the draw's price climbs";
  // The two counts are set far apart, 10 draws in all but only 1 today, so that the price shows
  // which of them the panel uses.
  draw->BoughtCount()[super.BoughtCountId()] = 10;
  draw->DailyBoughtCount()[super.BoughtCountId()] = 1;
  // The next draw today is the table's entry after today's one, whatever was drawn before.
  const auto& table = *super.LevelTable();
  ASSERT_GT(table.Count(), 3);
  // One draw was made today, so the next one is priced by entry 1 + 1 = 2.
  const BigInteger today = table.Item(2);
  // Counting all draws would lead to entry 10 + 1 = 11, or to the last entry of a shorter table.
  // If both prices were equal, the check below could not tell the two counts apart.
  ASSERT_NE(today, table.Item(std::min(table.Count() - 1, 11)));

  panel.SetData(*draw, super);
  const auto* payment =
      panel.paymentText.Get()->GameObject().GetComponent<Localization::LocalizedTextWithParameters>();
  EXPECT_EQ(*payment->GetParameters(), std::vector<std::string>{NumberUtil::ToFriendlyString(today)});
  EXPECT_TRUE(panel.paymentIcon.Get()->GameObject().ActiveSelf());

  // Shown after the priced cost on the same panel, so the price text and the icon have to be
  // cleared and not merely left unset.
  const DefaultShopPackageCost& video = *costs[1];
  ASSERT_EQ(video.Type(), "VideoAd");
  panel.SetData(*draw, video);
  EXPECT_EQ(panel.paymentText.Get()->GetText(), "");
  EXPECT_FALSE(panel.paymentIcon.Get()->GameObject().ActiveSelf());

  int confirms = 0;
  auto subscription = panel.confirmButtonClicked.Subscribe([&](auto&, const auto&) { ++confirms; });
  // The panel is shown and given some frames before the press, so that its button has started and
  // hears it.
  panel.Show(true, false);
  for (int i = 0; i < 5; ++i) {
    runner_.Update(0.1f, 0.1f);
    world_.Frame(0.1f);
  }
  panel.confirmButton.Get()->Press();
  EXPECT_EQ(confirms, 1);
}

TEST_F(ShopPopupsTest, AChestShowsItsCardsByTheWordsOfItsIdAndPools) {
  auto& panel = Place(MetaScreens::Panels::BuildChestPurchaseConfirmPopupPanel(*root_, runner_));
  panel.Inject(Get<DataManager>(), Get<DefaultShopPackageManager>(), icons_, nullptr);
  // The id holds both "Rare" and "Legendary", and the pools are a guarantee of the top rarity, a
  // plain pool and a second guarantee. Together they cover the title, the chance and both card
  // lines.
  AddBundle("ChestRareLegendary", {{"GuaranteeLegendary", 1, {{"card_gold", 1.0f}}},
                                   {"rare_cards", 3, {{"card_silver", 1.0f}}},
                                   {"GuaranteeRare", 2, {{"card_silver", 1.0f}}}});
  AddBundle("ChestCommon", {{"ChestCommonCards", 4, {{"card_tin", 1.0f}}}});

  panel.SetChestId("ChestRareLegendary");
  EXPECT_EQ(panel.headerImage.Get()->GetSprite()->Name(), "ShopBackground/title_Rare")
      << "rare is tested first";
  EXPECT_TRUE(panel.cardChanceTransform.Get()->GameObject().ActiveSelf())
      << "a legendary chest shows its chance";
  EXPECT_EQ(panel.cardChanceDescriptionText.Get()->GetText(), "1");
  // All pools count, also the one shown as the chance and the plain one without a line: 1 + 3 + 2.
  EXPECT_EQ(panel.cardNumText.Get()->GetText(), "6");
  // The lines start after the chance's pool: a plain pool shows nothing, a guarantee its card.
  EXPECT_FALSE(panel.containCard01.Get()->GameObject().ActiveSelf());
  // Lines keep the position of their pool: rare_cards uses up the first line although it shows
  // nothing, so the guarantee after it lands on the second.
  ASSERT_TRUE(panel.containCard02.Get()->GameObject().ActiveSelf());
  EXPECT_EQ(panel.containCard02.Get()->cardNumberText.Get()->GetText(), "2 card_silver");

  // The panel is reused, so the chance and the second line of the chest before have to be hidden
  // again.
  panel.SetChestId("ChestCommon");
  EXPECT_EQ(panel.headerImage.Get()->GetSprite()->Name(), "ShopBackground/title_Common");
  EXPECT_FALSE(panel.cardChanceTransform.Get()->GameObject().ActiveSelf());
  // This chest has no chance pool to skip, so its lines start with its only pool.
  ASSERT_TRUE(panel.containCard01.Get()->GameObject().ActiveSelf());
  EXPECT_EQ(panel.containCard01.Get()->cardRarityImage.Get()->GetSprite()->Name(), "Chests/CommonCard");
  // The common cards' line shows the bare number, while a guarantee above also names its card.
  EXPECT_EQ(panel.containCard01.Get()->cardNumberText.Get()->GetText(), "4");
  EXPECT_FALSE(panel.containCard02.Get()->GameObject().ActiveSelf());
}

// The shipped catalogue as it is: each draw sold has a bundle of its id to list, and each chest
// is read by the words of its id and the ids of its pools.
TEST_F(ShopPopupsTest, TheShippedDrawsListTheirChances) {
  auto& panel = Place(MetaScreens::Panels::BuildPossibleRewardsPanel(*root_, runner_));
  panel.Inject(Get<DataManager>(), icons_, nullptr);
  for (const char* draw : {"MysteryBoost", "SuperManagerGacha"}) {
    SCOPED_TRACE(draw);
    std::shared_ptr<GachaBundleAsset> bundle;
    ASSERT_TRUE(Get<DataManager>()->GachaBundleData()->TryGetValue(draw, bundle));
    // Counted over all pools of the shipped bundle, to be compared with the rows below all headers
    // together.
    size_t entries = 0;
    for (const auto& pool : bundle->Pools()) entries += pool.pool->entries.size();
    panel.SetData(*Package(draw));
    world_.Frame(0.1f);
    size_t rows = 0;
    // Equal chances are gathered under one header, so the rows are added up and not the headers:
    // merging may group rewards but must not lose one.
    for (ChanceListItem* item : panel.chanceList.Get()->Shown())
      rows += item->rewardChanceDataList.Get()->GetItems().size();
    // Without this, an empty bundle and an empty list would agree at zero and pass.
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(rows, entries) << "every reward of the draw is listed";
  }
}

TEST_F(ShopPopupsTest, TheShippedChestsShowTheirRarityAndCards) {
  auto& panel = Place(MetaScreens::Panels::BuildChestPurchaseConfirmPopupPanel(*root_, runner_));
  panel.Inject(Get<DataManager>(), Get<DefaultShopPackageManager>(), icons_, nullptr);
  struct Case {
    const char* chest;
    const char* header;
    bool chance;
    const char* cards;
    const char* firstLine;  // the random cards' line, or none
  };
  // The rare chest holds 7 cards, of which the random line shows 6. The epic one holds 10 and
  // shows its 2 guaranteed cards as the chance; its first line stays hidden, which the null stands
  // for.
  const Case cases[] = {
      {"Chest_Common", "ShopBackground/title_Common", false, "4", "4"},
      {"Chest_Rare", "ShopBackground/title_Rare", false, "7", "6"},
      {"Chest_Epic", "ShopBackground/title_Epic", true, "10", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chest);
    // SetChestId takes only an id, so this first makes sure that the id belongs to a package that
    // is sold.
    ASSERT_NE(Package(c.chest), nullptr);
    panel.SetChestId(c.chest);
    EXPECT_EQ(panel.headerImage.Get()->GetSprite()->Name(), c.header);
    EXPECT_EQ(panel.cardChanceTransform.Get()->GameObject().ActiveSelf(), c.chance);
    if (c.chance) EXPECT_EQ(panel.cardChanceDescriptionText.Get()->GetText(), "2") << "its guaranteed cards";
    EXPECT_EQ(panel.cardNumText.Get()->GetText(), c.cards);
    auto* line = panel.containCard01.Get();
    EXPECT_EQ(line->GameObject().ActiveSelf(), c.firstLine != nullptr);
    // A null means that no line is expected, so there is neither a picture nor a number to
    // compare.
    if (c.firstLine != nullptr) {
      EXPECT_EQ(line->cardRarityImage.Get()->GetSprite()->Name(), "Chests/CommonCard");
      EXPECT_EQ(line->cardNumberText.Get()->GetText(), c.firstLine);
    }
  }
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
