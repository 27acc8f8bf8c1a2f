// The shop page over the shipped catalogue and the real model, headless: the scroll built from
// the visible packages, a press on each kind of price button, refusals that open the prompt or
// the toast, the header kept still for every end of a purchase, the result popups and the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/ShopOperations.h"
#include "App/Operations/ShopPurchaseOperations.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Controllers/ShopViewController.h"
#include "MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.h"
#include "MetaScreens/Views/Elements/ShopGroupCells.h"
#include "MetaScreens/Views/FactoryShopView.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/RichText.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Spatial/Camera.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::ShopViewController;
using MetaScreens::Views::FactoryShopView;
using Scenes::Common::Elements::BaseSuccesfulPopup;
using Scenes::Common::Elements::CostPair;

class TableKeyTexts final : public Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    return table + "/" + key;
  }
};

// Plays a player who turns down every offer of super cash: it records the request, calls the
// failure callback and completes without suspending. The success callback is left unnamed because
// it is never run.
class RecordingPrompt final : public Scenes::MainScene::Controllers::IGetSuperCashPrompt {
 public:
  // Returns the full amount whatever the wallet holds, so a test can tell a whole price from a
  // shortfall.
  BigInteger GetSuperCashPurchaseRequired(const BigInteger& amount) const override { return amount; }
  Velmora::Platform::Task<void> PopGetSuperCashDialogAsync(BigInteger price, std::function<void()>,
                                                           std::function<void()> fail,
                                                           std::string origin) override {
    prices.push_back(price);
    origins.push_back(origin);
    // The callback runs before the task completes, so whatever the page does on refusal, such as
    // showing a toast, is already visible to the test after the press.
    if (fail) fail();
    co_return;
  }
  std::vector<BigInteger> prices;
  std::vector<std::string> origins;
};

class ShopPageTest : public PlayerModelTest {
 protected:
  // The base model must be set up first because every service below is fetched from it. The page
  // is then started, shown and sent to the normal shop view, in that order, so each test begins on
  // the scroll.
  void SetUp() override {
    PlayerModelTest::SetUp();
    // The position of a name in this list is also the index of its snap button: Boosts is 1 and
    // Chests is 2.
    view_ = &MetaScreens::Views::BuildFactoryShopView(*scene_, runner_, {"SuperCash", "Boosts", "Chests"});
    ShopViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.inventoryManager = Get<InventoryManager>();
    s.shopPackageManager = Get<DefaultShopPackageManager>();
    s.layoutGroupManager = Get<IShopPackageLayoutGroupManager>();
    s.groupManager = Get<IShopPackageGroupManager>();
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.purchases = Get<Operations::ShopPurchaseOperations>();
    s.shopOperations = Ops().shop;
    s.texts = std::make_shared<TableKeyTexts>();
    // The prompt is looked up through the fixture at each call, not captured once when the page is
    // built.
    s.superCashPrompt = [this] { return prompt_; };
    s.showMessage = [this](const std::string& text) { toasts_.push_back(text); };
    // The template itself is filled instead of a copy, and the task ends at once. A purchase that
    // awaits its popup therefore never hangs, and popups_ gains one name for each popup shown.
    s.showPopup = [this](
                      BaseSuccesfulPopup& popupTemplate,
                      const std::function<void(BaseSuccesfulPopup&)>& fill) -> Velmora::Platform::Task<void> {
      popups_.push_back(popupTemplate.GameObject().Name());
      if (fill) fill(popupTemplate);
      co_return;
    };
    page_ = std::make_shared<ShopViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    page_->Start();
    page_->Show(true, true);
    page_->GoTo(FactoryShopView::NORMAL_SHOP_VIEW, false);
  }
  // The page goes before the model because it holds services taken from that model and callbacks
  // that point into this fixture.
  void TearDown() override {
    page_->Dispose();
    page_.reset();
    PlayerModelTest::TearDown();
  }

  // Gives null both for an unknown shelf and for one of another type, so callers have to check it.
  MetaScreens::Views::Elements::FactoryShopPackageDataList* Shelf(const std::string& id) {
    auto* shelf = dynamic_cast<MetaScreens::Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(
        page_->Shelf(id));
    return shelf != nullptr ? shelf->Packages() : nullptr;
  }
  // Finds the cell whose data is the very record the manager holds, not one with an equal id. A
  // null result means that the package is not on the scroll, which the visibility tests rely on.
  // The package id must exist, since the record is used unchecked.
  DefaultShopPackageDataListItem* Cell(const std::string& package) {
    const auto record = Get<DefaultShopPackageManager>()->GetPackageData(package);
    auto* shelf = Shelf(record->Asset()->LayoutGroupId());
    if (shelf == nullptr) return nullptr;
    for (auto* cell : shelf->GetItems())
      if (cell->Data() == record) return cell;
    return nullptr;
  }
  // A press on the cell's price button.
  void Press(const std::string& package, int button = 0) {
    // These assertions leave only this helper. The calling test carries on after a failed press,
    // and its own checks then fail too.
    auto* cell = Cell(package);
    ASSERT_NE(cell, nullptr) << package;
    auto press = page_->HandleDataListItemSelectedAsync(Shelf(cell->Data()->Asset()->LayoutGroupId()),
                                                        {cell, button}, false);
    // Requires the whole flow to have run without suspending, so the wallet and inventory can be
    // read on the next line.
    ASSERT_TRUE(press.IsCompleted());
  }

  Velmora::Platform::SceneWorld world_;
  // Built from world_, which must therefore be declared above it.
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  FactoryShopView* view_ = nullptr;
  std::shared_ptr<ShopViewController> page_;
  // Toasts, popups and this prompt are created with the fixture and not in SetUp, so tests that
  // call SetUp again keep what was recorded earlier.
  std::shared_ptr<RecordingPrompt> prompt_ = std::make_shared<RecordingPrompt>();
  std::vector<std::string> toasts_;
  std::vector<std::string> popups_;
};

TEST_F(ShopPageTest, TheScrollHoldsEveryVisiblePackageOnItsShelfInItsGroup) {
  auto& packages = *Get<DefaultShopPackageManager>();
  auto& shelves = *Get<IShopPackageLayoutGroupManager>();
  std::vector<std::string> groups;
  for (const auto& record : packages.GetAllPackageData()) {
    const auto shelf = shelves.GetPackageLayoutData(record->Asset()->LayoutGroupId());
    ASSERT_NE(shelf, nullptr) << record->Id();
    // Checked for hidden packages as well as visible ones, so a cell that should not be there
    // fails just like a missing one.
    const bool shown = Cell(record->Id()) != nullptr;
    EXPECT_EQ(shown, packages.IsPackageVisible(*record)) << record->Id();
    if (shown && std::find(groups.begin(), groups.end(), shelf->Asset->GroupId()) == groups.end())
      groups.push_back(shelf->Asset->GroupId());
  }
  // Every page of the catalogue shows something, in the catalogue's page order.
  std::vector<std::string> order = page_->GroupOrder();
  // Sets are compared because the groups were gathered in package order. The loop below checks the
  // page order separately.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()),
            std::set<std::string>(groups.begin(), groups.end()));
  auto* list = view_->groupDataList.Get();
  ASSERT_NE(list, nullptr);
  int32_t last = -1;
  for (auto* group : list->GetItems()) {
    // Equal sorting orders are allowed, only a drop fails. Starting from -1 lets a first group of
    // order 0 pass.
    EXPECT_GE(group->Data()->Asset->SortingOrder(), last) << group->Data()->Id;
    last = group->Data()->Asset->SortingOrder();
  }
  // The daily reward row stays firs
  EXPECT_EQ(view_->dailyRewardTransform.Get()->GameObject().GetTransform().GetSiblingIndex(), 0);

  // Hiding a package rebuilds the scroll without i
  auto record = packages.GetPackageData("BoostX2");
  // The second list names the packages to hide. Nothing tells the page to refresh, so the missing
  // cell shows that it reacts to the manager's change by itself. BoostX3 proves that the rest of
  // the shelf survives.
  packages.UpdatePackagesVisibility({}, {record});
  EXPECT_EQ(Cell("BoostX2"), nullptr);
  EXPECT_NE(Cell("BoostX3"), nullptr);
}

TEST_F(ShopPageTest, TheChestsAndResearchGroupsWaitForTheirMachines) {
  // A new player has built neither unlock machine ye
  ASSERT_NE(page_->Group("Chests"), nullptr);
  // The group exists but is inactive, so this checks hiding and not absence. The Boosts group and
  // its button are the control: they must stay active for the same player.
  EXPECT_FALSE(page_->Group("Chests")->GameObject().ActiveSelf());
  EXPECT_FALSE(view_->snapButtons[2].Get()->GameObject().ActiveSelf()) << "its snap button hides with it";
  EXPECT_TRUE(page_->Group("Boosts")->GameObject().ActiveSelf());
  EXPECT_TRUE(view_->snapButtons[1].Get()->GameObject().ActiveSelf());
}

TEST_F(ShopPageTest, APriceButtonBuysAtOnceOrAsksOrRefuses) {
  // Exactly the price of SuperCashCommon2, so the purchase must leave 0. That empty balance is
  // also what makes SuperCashCommon3 fail further down.
  SetWallet("cash_map1", BigInteger(1'000'000));
  SetWallet("super", BigInteger(40));
  std::vector<std::string> confirmed;
  ShopViewController::Popups popups;
  // Records any request for confirmation. The list must still be empty at the end, which shows
  // that the successful purchases went straight through.
  popups.setPurchaseConfirm = [&](const DefaultShopPackageData& package, const DefaultShopPackageCost&) {
    confirmed.push_back(package.Id());
  };
  page_->SetPopups(popups);

  // A stage-currency price buys at once.
  Press("SuperCashCommon2");
  // The pack adds 100 to the 40 already there. BoostX2 then costs 30 and leaves 110.
  EXPECT_EQ(Wallet("super"), BigInteger(140));
  EXPECT_EQ(Wallet("cash_map1"), BigInteger(0));
  EXPECT_FALSE(page_->HeaderFrozen());

  // Super cash asks first (no purchase panel on this view, so it buys at once).
  Press("BoostX2");
  EXPECT_EQ(Wallet("super"), BigInteger(110));
  EXPECT_EQ(Get<InventoryManager>()->BoostInventory()->Item("boost_x2_1h"), 1);

  // Short of super cash: the prompt, with the whole price; short of cash: the toas
  SetWallet("super", BigInteger(5));
  Press("BoostX2");
  ASSERT_EQ(prompt_->prices.size(), 1u);
  // With 5 in the wallet the shortfall would be 25, so 30 confirms that the full price is passed
  // on.
  EXPECT_EQ(prompt_->prices[0], BigInteger(30));
  EXPECT_EQ(prompt_->origins[0], "shop");
  ASSERT_EQ(toasts_.size(), 1u) << "the prompt's close tells the player";
  Press("SuperCashCommon3");
  // The first toast came from the refused prompt. A cash price opens no prompt, so this press adds
  // a toast and leaves the prompt's list alone.
  ASSERT_EQ(toasts_.size(), 2u);
  EXPECT_EQ(toasts_[1], "Message/not_enough_cash");
  EXPECT_EQ(Wallet("super"), BigInteger(5));
  EXPECT_FALSE(page_->HeaderFrozen());
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(ShopPageTest, ABoxOfIdenticalItemsShowsOnePopup) {
  SetWallet("super", BigInteger(1000));
  Press("BoostBox");
  // The three items really are granted, so the single popup below comes from merging the messages
  // and not from granting less.
  EXPECT_EQ(Get<InventoryManager>()->BoostInventory()->Item("boost_x2_1h"), 3);
  // Three granted items of one text: one popup.
  EXPECT_EQ(popups_.size(), 1u);
  EXPECT_EQ(page_->PageIndex(), FactoryShopView::NORMAL_SHOP_VIEW);
  EXPECT_FALSE(page_->HeaderFrozen());
}

// Every way a purchase flow ends leaves the header following the wallet again.
TEST_F(ShopPageTest, TheHeaderFollowsTheWalletAgainAfterEveryEndOfAPurchase) {
  // The arrange step runs after the page has been rebuilt, so it acts on the model and page used
  // by that case. An empty function means that nothing is prepared.
  struct Case {
    const char* name;
    std::string package;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"a special package", "BoostX3",
       [this] {
         // The asset is reachable only as const, so the cast is what lets the case mark it as
         // special. The change is made to BoostX3, which no later case buys.
         const_cast<DefaultShopPackageAsset&>(
             *Get<DefaultShopPackageManager>()->GetPackageData("BoostX3")->Asset())
             .specialPackageId = "special_offer";
       }},
      {"a purchase while the page is hidden", "BoostX2", [this] { page_->Show(false, true); }},
      {"a purchase refused by the shop", "BoostX2",
       [this] { Get<DefaultShopPackageManager>()->GetPackageData("BoostX2")->SetAvailable(false); }},
      {"an ordinary purchase", "BoostX2", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tears down what the previous round or the framework set up, then builds a new page, so a
    // header left frozen by one case cannot affect the next. The framework's own TearDown matches
    // the last SetUp.
    TearDown();
    SetUp();
    SetWallet("super", BigInteger(1000));
    if (c.arrange) c.arrange();
    const auto record = Get<DefaultShopPackageManager>()->GetPackageData(c.package);
    // Calls the purchase flow directly instead of pressing a cell, so it can also run for a page
    // that is hidden or a package that is not available.
    auto purchase = page_->HandlePackagePurchaseAsync(record, 0);
    ASSERT_TRUE(purchase.IsCompleted());
    EXPECT_FALSE(page_->HeaderFrozen());
  }
}

TEST_F(ShopPageTest, AFailureWithNothingSelectedAsksForNothing) {
  const auto record = Get<DefaultShopPackageManager>()->GetPackageData("BoostX2");
  // An unaffordable result would normally lead to the prompt or a toast. Here no price is given
  // and no cell has been pressed, so the handler has nothing to ask for and must finish without
  // faulting.
  Mintwell::ShopPackagePurchaseEventArgs failed(
      record, false, ShopPackagePurchaseFailReason::PackageNotAffordable, std::nullopt);
  auto handled = page_->ShopPackageManager_PackagePurchaseFinishedAsync(failed);
  ASSERT_TRUE(handled.IsCompleted());
  EXPECT_FALSE(handled.IsFaulted());
  EXPECT_TRUE(prompt_->prices.empty());
  EXPECT_TRUE(toasts_.empty());
}

TEST_F(ShopPageTest, TheConfirmationReturnsToThePageItWasOpenedFrom) {
  struct Case {
    const char* name;
    std::vector<int> before;
    int expected;
  };
  // In the second case the page goes from the scroll to the draw's result and then to the
  // confirmation. The expected return page is the draw's result, so the page just before counts
  // and not a fixed home page.
  const std::vector<Case> cases = {
      {"from the scroll", {FactoryShopView::NORMAL_SHOP_VIEW}, FactoryShopView::NORMAL_SHOP_VIEW},
      {"from the draw's result",
       {FactoryShopView::NORMAL_SHOP_VIEW, FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL},
       FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new page for each case keeps the page history of the previous one out of LastPageIndex.
    TearDown();
    SetUp();
    for (int page : c.before) page_->GoTo(page, false);
    page_->GoTo(FactoryShopView::PURCHASE_CONFIRM_POPUP_PANEL, false);
    EXPECT_EQ(page_->LastPageIndex(), c.expected);
  }
}

TEST_F(ShopPageTest, PricesShowWhatTheNextPurchaseCosts) {
  auto& packages = *Get<DefaultShopPackageManager>();
  const auto video = packages.GetPackageData("SuperCashCommon1");
  // A price paid by watching an advert has no amount, so the text reads as free while the id still
  // names the kind of payment.
  const auto pair =
      page_->GetPackageCostPair(*video, *packages.GetPriorityVisibleCostList(*video).front(), false);
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->id, "VideoAd");
  EXPECT_EQ(pair->volumeString, "Common/FREE");
  const auto boost = packages.GetPackageData("BoostX2");
  // A copy, so that changing the type to one the page does not know leaves the catalogue's cost
  // intact. The result must then be empty rather than a pair with a blank text.
  DefaultShopPackageCost coupon = *packages.GetPriorityVisibleCostList(*boost).front();
  coupon.type = "Coupon";
  EXPECT_FALSE(page_->GetPackageCostPair(*boost, coupon, false)) << "a price nothing pays shows no price";
}

// The factory screen fills the banner through the page and shows it itself: a package it names
// that the catalogue does not hold (a prompt of an older scene) fills nothing.
TEST_F(ShopPageTest, TheFactoryScreenFillsTheBannerWithAPackageAndItsFirstPrice) {
  std::vector<std::pair<std::string, std::optional<CostPair>>> filled;
  ShopViewController::Popups popups;
  // The package is dereferenced here, so the page must not call this for a package that was not
  // found.
  popups.fillBanner = [&](ShopPackageDataPtr package, std::optional<CostPair> cost) {
    filled.emplace_back(package->Id(), cost);
  };
  page_->SetPopups(popups);
  // Goes through the interface because that is how the factory screen sees the page.
  Scenes::MainScene::IShopViewController& screen = *page_;
  auto& packages = *Get<DefaultShopPackageManager>();
  screen.SendDataToIAPBannerFullPagePanel(packages.GetPackageData("2xIncomeForever"));
  screen.SendDataToIAPBannerFullPagePanel(packages.GetPackageData("NoSuchPackage"));
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].first, "2xIncomeForever");
  ASSERT_TRUE(filled[0].second);
  // The cost is chosen by the page from the package alone, since the caller passes no price.
  EXPECT_EQ(filled[0].second->id, "super");
  EXPECT_EQ(filled[0].second->volume, BigInteger(1000));
}

// --- Cells ---

// The cells read the clock and the rotations through their services.
class ShopCellsTest : public ShopPageTest {
 protected:
  // The callbacks read now_ and rotation_ each time they are called, so a test can change either
  // field after injecting and the next read sees it. Adverts are always ready, so no cell waits
  // for one.
  std::shared_ptr<MetaScreens::Views::Elements::ShopCellServices> Services() {
    auto services = std::make_shared<MetaScreens::Views::Elements::ShopCellServices>();
    services->now = [this] { return now_; };
    services->rotateTimeLeft = [this](const std::string&) { return rotation_; };
    services->isAdReady = [](const std::string&) { return true; };
    return services;
  }
  // Looks the cell up afresh, gives it the controlled services and refreshes it, in that order,
  // because a refresh reads the clock. A missing cell and one of another type both give null.
  template <class TCell>
  TCell* Shown(const std::string& package) {
    auto* cell = dynamic_cast<TCell*>(Cell(package));
    if (cell == nullptr) return nullptr;
    cell->Inject(Services());
    cell->Refresh();
    return cell;
  }
  // Advances the scene in steps of one second while now_ stays put. A countdown that moves is
  // therefore driven by frames and not by reading the clock again.
  void PlaySeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) world_.Frame(1.0);
  }

  Velmora::Platform::DateTime now_{2026, 3, 1, 12};
  TimeSpan rotation_;
};

TEST_F(ShopCellsTest, ABannerCountsItsOfferDownWithItsDaysAndFollowsItsLimits) {
  using MetaScreens::Views::Elements::IAPBannerDataItem;
  SetWallet("super", BigInteger(10'000));
  auto starter = Get<DefaultShopPackageManager>()->GetPackageData("StarterPack");
  // Two hours of a 48-hour offer have passed, which leaves 46 hours, or one day and 22 hours.
  // Three one-second frames later the text must read 1d 21:59:57.
  starter->SetStartDate(now_ - TimeSpan::FromHours(2));
  auto* banner = Shown<IAPBannerDataItem>("StarterPack");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->BannerTimerText(), nullptr);
  // A frame of no length lets the timer write its text without using up any of the time left.
  world_.Frame(0.0);
  EXPECT_EQ(banner->BannerTimerText()->Text(), "1d 22:00:00") << "46 hours left of a two-day offer";
  PlaySeconds(3);
  EXPECT_EQ(banner->BannerTimerText()->Text(), "1d 21:59:57") << "it counts down by itself";
  EXPECT_TRUE(banner->BannerTimerText()->GameObject().ActiveSelf());
  auto* forever = Shown<IAPBannerDataItem>("2xIncomeForever");
  ASSERT_NE(forever, nullptr);
  EXPECT_FALSE(forever->BannerTimerText()->GameObject().ActiveSelf()) << "an offer without an end";

  // A banner bought up to its daily limit stays, dimmed and without its price; one bought up to
  // its lifetime limit goes.
  struct Case {
    const char* package;
    bool shown;
  };
  for (const Case c : {Case{"ChestsBundle", true}, Case{"2xIncomeForever", false}}) {
    SCOPED_TRACE(c.package);
    // Buys through the operations and not the page, so no popup or page change is involved. The
    // assertion on the result makes sure the limit was really reached before the cell is judged.
    auto bought = Get<Operations::ShopPurchaseOperations>()->PurchaseAsync(c.package, 0);
    ASSERT_TRUE(bought.IsCompleted());
    ASSERT_TRUE(bought.Result().Bought());
    auto* cell = Shown<IAPBannerDataItem>(c.package);
    ASSERT_NE(cell, nullptr) << "the shelf keeps a cell while the package is visible";
    // The cell object exists in both cases, and only its active flag tells a dimmed offer from one
    // that is gone.
    EXPECT_EQ(cell->GameObject().ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_TRUE(cell->isDim);
      EXPECT_FALSE(cell->GetButton(0)->GameObject().ActiveSelf());
    }
  }
}

TEST_F(ShopCellsTest, ARotatingShelfCountsDownToItsNextRotation) {
  auto* shelf = dynamic_cast<MetaScreens::Views::Elements::FactoryShopPackageLayoutGroupDataListItem*>(
      page_->Shelf("DailyOffers"));
  ASSERT_NE(shelf, nullptr);
  shelf->Inject(Services());
  struct Case {
    TimeSpan left;
    const char* shown;
  };
  // The day part appears from exactly 24 hours on, so one day reads 1d 00:00:00 and five hours has
  // no day part.
  for (const Case c :
       {Case{TimeSpan::FromHours(5), "05:00:00"}, Case{TimeSpan::FromDays(1), "1d 00:00:00"}}) {
    SCOPED_TRACE(c.shown);
    rotation_ = c.left;
    shelf->Refresh();
    world_.Frame(0.0);
    ASSERT_NE(shelf->RefreshCountDown(), nullptr);
    EXPECT_EQ(shelf->RefreshCountDown()->Text(), c.shown);
  }
  rotation_ = TimeSpan::FromHours(5);
  // The shelf still counts from the one-day case, so it has to be refreshed to take up the five
  // hours. Two seconds later it reads 04:59:58.
  shelf->Refresh();
  PlaySeconds(2);
  EXPECT_EQ(shelf->RefreshCountDown()->Text(), "04:59:58");
}

TEST_F(ShopCellsTest, TheDrawsBarTakesItsColourFromItsKeyUnlessTheKeyIsNoColour) {
  using MetaScreens::Views::Elements::GridX2SuperManagerLargeDataListItem;
  auto* cell = dynamic_cast<GridX2SuperManagerLargeDataListItem*>(Cell("SuperManagerGacha"));
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->gachaBar.Get(), nullptr);
  const auto colour = [&] {
    const auto c = cell->gachaBar.Get()->GetColor();
    return std::vector<float>{c.r, c.g, c.b};
  };
  cell->commonGachaBarColorKey = "#336699";
  cell->Refresh();
  // Each pair of hex digits becomes one channel: 0x33 is 51, and 51 / 255 gives 0.2. The other two
  // give 0.4 and 0.6.
  EXPECT_EQ(colour(), (std::vector<float>{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f}));
  // This text cannot be read as a colour. The bar must keep the one it had, not turn black or
  // white, so the expected values are those of the valid key.
  cell->commonGachaBarColorKey = "purple";
  cell->Refresh();
  EXPECT_EQ(colour(), (std::vector<float>{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f})) << "kept";
}

TEST_F(ShopCellsTest, TheCanvasGoesOnTheParticleOrTheUICamera) {
  auto& cameras = *scene_->CreateObject("Cameras");
  auto& ui = scene_->CreateObject("UICamera")->AddComponent<Velmora::Platform::Camera>();
  auto& particles = scene_->CreateObject("ParticleCamera")->AddComponent<Velmora::Platform::Camera>();
  auto& controller = cameras.AddComponent<UI::UICameraController>();
  controller.SetCameras(&ui, &particles);
  view_->Inject(&controller);
  view_->SetScreenSpaceCameraWithMainCamera(true);
  for (const bool particleView : {false, true}) {
    // The flag is only a setting, so the switch has to be called after it for the canvas to change
    // camera. Going from false to true checks that a camera already assigned is replaced.
    view_->isParticleView = particleView;
    view_->SwitchCanvasCameraSetting();
    EXPECT_EQ(view_->GetCanvas()->WorldCamera(), particleView ? &particles : &ui) << particleView;
  }
}

// The draw sold from the scroll: its result popup shows the pulled manager and the price of the
// next pull, a reroll pays that price for another, and only the manager kept (by its button or by
// closing the popup) is granted, after which the pulls start over at the first price.
struct DrawKept {
  const char* name;
  // The action that ends the draw. It gets the popup after the rerolls, so both ways of keeping
  // start from the same state.
  std::function<void(MetaScreens::Panels::ShopSuperManagerGachaPopupPanel&)> keep;
};

class ShopDrawTest : public ShopPageTest, public ::testing::WithParamInterface<DrawKept> {};

// Prices are measured as drops in the wallet and compared with what the popup showed, so the test
// follows the price list without repeating its numbers.
TEST_P(ShopDrawTest, ShowsItsManagerAndARerollPaysTheShownPriceUntilOneIsKept) {
  auto& popup = MetaScreens::Panels::BuildShopSuperManagerGachaPopupPanel(view_->PopupLayer(), runner_);
  popup.Inject(Get<DataManager>(), nullptr, std::make_shared<KeyText>(),
               Get<Operations::SuperManagerOperations>());
  // The popup is given to the view and then to the page, after its own services are injected. The
  // view shows it as a page, and the page listens to its buttons.
  view_->shopSuperManagerGachaPopupPanel.Set(&popup);
  page_->SetGachaPopup(popup, Get<Operations::SuperManagerOperations>());
  world_.Frame(0.1f);
  auto& managers = *Get<Operations::SuperManagerOperations>();
  // Parses the text the player sees, so it throws if the popup shows anything but a number.
  const auto shownPrice = [&] { return BigInteger(std::stoll(popup.CurrentCost())); };
  SetWallet("super", BigInteger(1000));

  Press("SuperManagerGacha");
  ASSERT_EQ(page_->PageIndex(), FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL);
  const BigInteger firstPrice = BigInteger(1000) - Wallet("super");
  EXPECT_GT(firstPrice, BigInteger(0));
  ASSERT_FALSE(popup.ManagerId().empty());
  EXPECT_GE(popup.ManagerRarity(), 1) << popup.ManagerId();
  EXPECT_FALSE(managers.IsOwned(popup.ManagerId())) << "a pull shown is not granted yet";

  for (int reroll = 0; reroll < 2; ++reroll) {
    const BigInteger before = Wallet("super");
    // Read before the click, because the reroll replaces the shown price with that of the pull
    // after it.
    const BigInteger shown = shownPrice();
    popup.rerollButton.Get()->OnClick.Invoke();
    EXPECT_EQ(before - Wallet("super"), shown) << "reroll " << reroll;
    EXPECT_EQ(page_->PageIndex(), FactoryShopView::SHOP_SUPER_MANAGER_GACHA_POPUPPANEL);
  }
  EXPECT_GT(shownPrice(), firstPrice) << "the pulls of a day climb";
  // After three paid pulls the roster is still empty, so the managers passed over are not granted
  // along the way.
  EXPECT_EQ(managers.Roster().ownedCount, 0);

  // Copied before the popup closes, so the check does not depend on what the popup holds
  // afterwards.
  const std::string kept = popup.ManagerId();
  GetParam().keep(popup);
  EXPECT_EQ(page_->PageIndex(), FactoryShopView::NORMAL_SHOP_VIEW);
  EXPECT_TRUE(managers.IsOwned(kept));
  EXPECT_EQ(managers.Roster().ownedCount, 1) << "only the kept pull is granted";

  // The price had climbed above the first one by now, so paying the first price again shows that
  // keeping a manager restarts the count.
  const BigInteger before = Wallet("super");
  Press("SuperManagerGacha");
  EXPECT_EQ(before - Wallet("super"), firstPrice) << "the next draw costs the first price again";
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ShopDrawTest,
    ::testing::Values(DrawKept{"ByItsButton",
                               [](MetaScreens::Panels::ShopSuperManagerGachaPopupPanel& popup) {
                                 popup.acceptButton.Get()->OnClick.Invoke();
                               }},
                      DrawKept{"ByClosingThePopup",
                               [](MetaScreens::Panels::ShopSuperManagerGachaPopupPanel& popup) {
                                 // Hiding the popup raises its close event with the manager's id,
                                 // and the page must treat that as keeping the manager.
                                 popup.Show(false, true);
                               }}),
    [](const ::testing::TestParamInfo<DrawKept>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
