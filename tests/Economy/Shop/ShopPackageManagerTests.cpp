/*
 * Runs whole purchases through the shop manager and follows them from the check, through payment
 * and grant, to the finished event. Other groups cover time-limited packages, whose visibility
 * depends on the device clock and a timer, and saving and restoring the records. Each group
 * subscribes in its constructor, before Start, so events raised while the manager initialises are
 * captured too. A test must call Start before it asks for a record, and must deliver the scripted
 * video before it reads the result of a video purchase.
 */
#include <gtest/gtest.h>

#include <any>

#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

using Reason = ShopPackagePurchaseFailReason;
using Velmora::Platform::ScriptedAnswer;

// Keeps a copy of every finished event, so tests can check both how many were raised and what they
// carried.
class PurchaseTest : public ShopFixture {
 public:
  PurchaseTest() {
    finished = shop->PackagePurchaseFinished.Subscribe(
        [this](const IShopPackageManager&, const ShopPackagePurchaseEventArgs& args) {
          events.push_back(args);
        });
  }
  std::shared_ptr<DefaultShopPackageItemAsset> gems = MakeItem("gems_100", "Currency", "gems", 100);
  std::shared_ptr<DefaultShopPackageItemAsset> chest = MakeItem("chest", "Chest", "chest_common", 1);
  std::vector<ShopPackagePurchaseEventArgs> events;
  Velmora::Platform::Disposable finished;
};

// The result has one entry per granted unit: three gems and one chest make 4. The wallet gains 3 *
// 100 = 300 gems and pays 100 - 30 = 70.
TEST_F(PurchaseTest, ACurrencyPurchasePaysCountsGrantsAndReports) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  Start({{"pack", {Super(30)}, {{3, gems}, {1, chest}}}});
  const auto result = Buy("pack");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->size(), 4u) << "a line of quantity 3 grants three times";
  EXPECT_EQ((*result)[0].refId, "gems");
  EXPECT_EQ(Wallet("super"), BigInteger(70));
  EXPECT_EQ(Wallet("gems"), BigInteger(300));
  EXPECT_EQ(inventory->ChestInventory()->Item("chest_common"), 1);
  EXPECT_EQ(Record("pack")->BoughtCount().at("super_0_0_0_30"), 1);
  EXPECT_EQ(Record("pack")->DailyBoughtCount().at("super_0_0_0_30"), 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].success);
  EXPECT_EQ(events[0].purchaseResultItems->size(), 4u);
}

TEST_F(PurchaseTest, AFreePackageIsBoughtWithAPriceOfZero) {
  // The entry must exist even at 0: payment needs something to pay from, and without it the
  // purchase is refused as not affordable.
  inventory->Wallet()->SetItem("super", BigInteger(0));
  Start({{"gift", {Super(0)}, {{1, gems}}}});
  ASSERT_TRUE(Buy("gift"));
  EXPECT_EQ(Wallet("gems"), BigInteger(100));
}

// Each package fails at a different check: visibility, then availability, then affordability.
// "dear" costs 11 against a balance of 10.
TEST_F(PurchaseTest, RefusalsChangeNothingAndSayWhy) {
  inventory->Wallet()->SetItem("super", BigInteger(10));
  Start({{"hidden", {Super(1)}, {{1, gems}}, "", 0, "FALSE"},
         {"sold_out", {Super(1, 1)}, {{1, gems}}},
         {"dear", {Super(11)}, {{1, gems}}},
         {"mixed", {Super(1, 0, 1), Super(2, 1, 0)}, {{1, gems}}},
         {"no_wallet_entry", {MakeCost("Currency", "gems", 0)}, {{1, chest}}}});
  // Counts are written directly to put a record at its limit without buying. The key has to match
  // the option's BoughtCountId exactly, or the limit would not be seen.
  Record("sold_out")->DailyBoughtCount()["super_0_1_0_1"] = 1;
  // Each option at its own limit: still available, but the offered fallback is over its limit.
  Record("mixed")->BoughtCount()["super_0_0_1_1"] = 1;
  Record("mixed")->DailyBoughtCount()["super_0_1_0_2"] = 1;
  const std::pair<const char*, Reason> cases[] = {
      {"hidden", Reason::PackageNotVisible},
      {"sold_out", Reason::PackageNotAvailable},
      {"dear", Reason::PackageNotAffordable},
      {"mixed", Reason::PackageNotAffordable},
      {"no_wallet_entry", Reason::PackageNotAffordable},  // affordable at 0, but nothing to pay from
  };
  for (const auto& [id, reason] : cases) {
    // Cleared for each case, so the single event checked below belongs to this purchase.
    events.clear();
    EXPECT_FALSE(Buy(id)) << id;
    ASSERT_EQ(events.size(), 1u) << id;
    EXPECT_FALSE(events[0].success) << id;
    EXPECT_EQ(events[0].failReason, reason) << id;
    EXPECT_FALSE(events[0].purchaseResultItems) << id;
  }
  EXPECT_EQ(Wallet("super"), BigInteger(10));
  EXPECT_EQ(Wallet("gems"), BigInteger(0));
  EXPECT_EQ(inventory->ChestInventory()->Count(), 0);
  EXPECT_TRUE(Record("dear")->BoughtCount().empty());
}

// The index refers to the list of offered options, here just one, and is checked at both ends: 1
// and -1 are answered with false, not an exception.
TEST_F(PurchaseTest, AnIndexOutsideTheOfferedOptionsIsNotAffordable) {
  inventory->Wallet()->SetItem("super", BigInteger(10));
  Start({{"pack", {Super(1)}, {{1, gems}}}});
  EXPECT_TRUE(shop->IsPackageAffordable("pack", 0));
  EXPECT_FALSE(shop->IsPackageAffordable("pack", 1));
  EXPECT_FALSE(shop->IsPackageAffordable("pack", -1));
}

// The error stays inside the task: the call itself returns normally and Result throws. This
// differs from a refusal, which gives an empty result and one event.
TEST_F(PurchaseTest, AnUnknownPackageFailsTheTaskWithoutAnEvent) {
  Start({});
  auto task = shop->PurchasePackage("missing", 0);
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), Velmora::Platform::KeyNotFoundException);
  EXPECT_TRUE(events.empty());
}

// The purchase has its effect only after the video is delivered, so nothing may be read from the
// task before Deliver.
TEST_F(PurchaseTest, AVideoPriceWaitsForTheVideoAndPaysOnlyOnItsReward) {
  Start({{"video_pack", {MakeCost("VideoAd", "ShopVideo", 0)}, {{1, gems}}}});
  auto task = shop->PurchasePackage("video_pack", 0);
  EXPECT_FALSE(task.IsCompleted()) << "suspended until the video ends";
  client->mediation->Deliver();
  ASSERT_TRUE(task.IsCompleted());
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(Wallet("gems"), BigInteger(100));

  // Two successes and then a failure let the video get past its earlier steps and fail at the last
  // one, so no reward is given.
  client->mediation->scripts["ShopVideo"] = {ScriptedAnswer::Success, ScriptedAnswer::Success,
                                             ScriptedAnswer::Failure};
  events.clear();
  auto failed = shop->PurchasePackage("video_pack", 0);
  client->mediation->Deliver();
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_FALSE(failed.Result());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].failReason, Reason::VideoAdNotCompleted);
  EXPECT_FALSE(events[0].data.has_value()) << "the purchase event does not carry the video's answer";
  EXPECT_EQ(Wallet("gems"), BigInteger(100));
  // Still 1 from the first purchase: an unrewarded video does not count as bought.
  EXPECT_EQ(Record("video_pack")->BoughtCount().begin()->second, 1);
}

TEST_F(PurchaseTest, AVideoThatEndsAfterTheShopIsGoneTouchesNothing) {
  Start({{"video_pack", {MakeCost("VideoAd", "ShopVideo", 0)}, {{1, gems}}}});
  auto task = shop->PurchasePackage("video_pack", 0);
  // The subscription belongs to the shop, so it is ended before the shop is released. Stopping the
  // video then wakes the suspended purchase, which must finish with an empty result and no grant.
  finished.Dispose();
  shop.reset();
  videos->StopRewardVideoAd("ShopVideo");
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.Result());
  EXPECT_EQ(Wallet("gems"), BigInteger(0));
}

TEST_F(PurchaseTest, AFailedVideoPaymentCarriesTheVideosAnswer) {
  Start({{"video_pack", {MakeCost("VideoAd", "ShopVideo", 0)}, {{1, gems}}}});
  client->mediation->scripts["ShopVideo"] = {ScriptedAnswer::Failure, ScriptedAnswer::Success,
                                             ScriptedAnswer::Success};
  // Calls the payment step alone, because its result holds the video's answer, while the finished
  // event of a full purchase leaves that data empty.
  auto payment = shop->DeduceCost(Record("video_pack"), 0);
  client->mediation->Deliver();
  const ShopPackagePurchaseEventArgs args = payment.Result();
  EXPECT_FALSE(args.success);
  // The cast throws unless the stored type is exactly VideoReward, so this also pins the type that
  // the payment puts into data.
  EXPECT_EQ(std::any_cast<RewardedVideoController::VideoReward>(args.data).first,
            RewardedVideoController::VideoRewardResult::FailToPreload);
}

// The copy has a daily limit of 5 where the offered option has 2, so their counter keys differ,
// yet they match because only Id and Value are compared. The price taken is 100 - 40 = 60 left. A
// cost that matches no option gives an empty result and, unlike a refusal, raises no event.
TEST_F(PurchaseTest, ACostGivenAsAnEqualCopyBuysAsTheOfferedOption) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  Start({{"pack", {Super(30, 0, 0), MakeCost("Currency", "super", 40, 0, 2)}, {{1, gems}}}});
  DefaultShopPackageCost copy = MakeCost("Currency", "super", 40, 0, 5);  // same Id and Value
  auto bought = shop->PurchasePackage("pack", copy);
  ASSERT_TRUE(bought.Result());
  EXPECT_EQ(Wallet("super"), BigInteger(60)) << "the first offered option equal in Id and Value";
  events.clear();
  auto none = shop->PurchasePackage("pack", Super(99));
  EXPECT_FALSE(none.Result());
  EXPECT_TRUE(events.empty());
}

// Two purchases reach the daily limit of 2. The new day empties the daily counts but keeps the
// lifetime count at 2, which does not block the third purchase as the option has no lifetime
// limit.
TEST_F(PurchaseTest, TheNewDayClearsDailyCountsAndBringsDailyLimitedPackagesBack) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  Start({{"daily", {Super(1, 2)}, {{1, gems}}}});
  ASSERT_TRUE(Buy("daily"));
  ASSERT_TRUE(Buy("daily"));
  EXPECT_FALSE(shop->IsPackageAvailable("daily"));
  NewDay();
  EXPECT_TRUE(Record("daily")->DailyBoughtCount().empty());
  EXPECT_EQ(Record("daily")->BoughtCount().at("super_0_2_0_1"), 2);
  EXPECT_TRUE(shop->IsPackageAvailable("daily"));
  EXPECT_TRUE(Buy("daily"));
}

// A grant that throws after the money was taken: the price and the counts go back.
TEST_F(PurchaseTest, AnExceptionAfterThePaymentRefundsItAndReportsAFailure) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  // 1 << 40 does not fit a 32-bit boost count, so the grant throws on the second line, after the
  // price is paid and the gems are granted.
  auto huge = MakeItem("huge", "Boost", "boost_x2", int64_t{1} << 40);
  Start({{"broken", {Super(30)}, {{1, gems}, {1, huge}}}});
  EXPECT_FALSE(Buy("broken"));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].success);
  // A fault is not one of the refusals, so the reason stays None and the exception travels in the
  // event's data.
  EXPECT_EQ(events[0].failReason, Reason::None);
  EXPECT_FALSE(events[0].purchaseResultItems);
  EXPECT_TRUE(std::any_cast<std::exception_ptr>(events[0].data));
  EXPECT_EQ(Wallet("super"), BigInteger(100));
  EXPECT_EQ(Wallet("gems"), BigInteger(100)) << "a line granted before the fault stays granted";
  // The count is taken back by removing its entry, not by leaving it at 0.
  EXPECT_TRUE(Record("broken")->BoughtCount().empty());
  EXPECT_TRUE(Record("broken")->DailyBoughtCount().empty());
  EXPECT_TRUE(log.Contains("Shop exception. StackTrace:"));
}

// By the time listeners run, the purchase is complete. An exception from one of them is logged and
// must not lead into the refund path, which would return the price while the gems stay granted.
TEST_F(PurchaseTest, AListenerThatThrowsOnSuccessDoesNotUndoACompletePurchase) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  Start({{"pack", {Super(30)}, {{1, gems}}}});
  auto throwing = shop->PackagePurchaseFinished.Subscribe(
      [](const IShopPackageManager&, const ShopPackagePurchaseEventArgs&) {
        throw std::runtime_error("view");
      });
  const auto result = Buy("pack");
  ASSERT_TRUE(result);
  EXPECT_EQ(Wallet("super"), BigInteger(70));
  EXPECT_EQ(Wallet("gems"), BigInteger(100));
  EXPECT_EQ(events.size(), 1u) << "no failure reported after the success";
  EXPECT_TRUE(log.Contains("Message:view"));
}

// Each event is stored as one list of package ids, marked "+" or "-" by the record's visible flag
// at that moment, so tests can compare the order of packages as well as their state.
class ExpiryTest : public ShopFixture {
 public:
  ExpiryTest() {
    changed = shop->PackageVisibilityChanged.Subscribe(
        [this](const IShopPackageManager&, const ShopPackageVisibilityChangedEventArgs& args) {
          std::vector<std::string> ids;
          for (const auto& p : args.packages) ids.push_back(p->Id() + (p->Visible() ? "+" : "-"));
          events.push_back(ids);
        });
  }
  // The device clock moves before the scheduler, so a timer that fires already sees the new time.
  // The other way round, the expiry check would run while the window still looked open.
  void Pass(double seconds) {
    rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(seconds));
    scheduler.AdvanceBy(seconds);
  }
  std::vector<std::vector<std::string>> events;
  Velmora::Platform::Disposable changed;
};

// Both windows open at Start and share one pending timer. After 600 seconds the short package is
// hidden and its start date reset, and the timer is set again for the long one, which ends after
// 600 + 3000 = 3600 seconds. With no window left, no timer stays pending.
TEST_F(ExpiryTest, ALimitedPackageStartsWhenFirstSeenAndHidesWhenItsTimeIsUp) {
  Start({{"short", {Super(1)}, {}, "", 600}, {"long", {Super(1)}, {}, "", 3600}, {"plain", {Super(1)}, {}}});
  EXPECT_EQ(Record("short")->StartDate(), rig.utc->UtcNow());
  EXPECT_EQ(events, (std::vector<std::vector<std::string>>{{"short+", "long+"}})) << "plain is never listed";
  EXPECT_EQ(scheduler.PendingCount(), 1);
  Pass(600);
  EXPECT_EQ(events.back(), (std::vector<std::string>{"long+", "short-"}));
  EXPECT_EQ(Record("short")->StartDate(), DateTime::MinValue());
  EXPECT_FALSE(shop->IsPackageVisible("short"));
  EXPECT_TRUE(shop->IsPackageVisible("long"));
  Pass(3000);
  EXPECT_EQ(events.back(), (std::vector<std::string>{"short-", "long-"}));
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

// The scheduler is not advanced, so it is the resume, not the expiry timer, that hides the package
// and raises the event. The visibility query is already false before that, since 3600 seconds
// exceed the window of 600.
TEST_F(ExpiryTest, AnAbsenceThatOutlastsAPackageHidesItOnReturn) {
  Start({{"offer", {Super(1)}, {}, "", 600}});
  // Paused: game time and its timers stand still while the device clock runs on.
  rig.loop.Pause(true);
  rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(3600));
  EXPECT_FALSE(shop->IsPackageVisible("offer")) << "the window is judged on the device clock";
  rig.loop.Pause(false);
  EXPECT_EQ(events.back(), (std::vector<std::string>{"offer-"}));
  EXPECT_FALSE(Record("offer")->Visible());
}

// The first list is shown and the second hidden. Repeating the same call raises the event again,
// so a listener cannot take it as proof of a change.
TEST_F(ExpiryTest, VisibilityUpdatesRaiseTheirEventUnlessBothListsAreEmpty) {
  Start({{"a", {Super(1)}, {}}});
  shop->UpdatePackagesVisibility({}, {});
  EXPECT_TRUE(events.empty());
  shop->UpdatePackagesVisibility({Record("a")}, {});
  shop->UpdatePackagesVisibility({Record("a")}, {});
  EXPECT_EQ(events.size(), 2u) << "raised even when no flag changed";
}

// Showing the package starts its window, which from then on overrides the "invisible" condition.
// Hiding it after 300 seconds and showing it again sets the start date to now, so it gets its full
// 600 seconds, not the 300 that were left.
TEST_F(ExpiryTest, AHiddenPackageShownAgainRestartsItsTime) {
  Start({{"offer", {Super(1)}, {}, "", 600, "invisible"}});
  EXPECT_FALSE(shop->IsPackageVisible("offer")) << "not started: the condition decides";
  shop->UpdatePackagesVisibility({Record("offer")}, {});
  EXPECT_TRUE(shop->IsPackageVisible("offer")) << "started: the window decides";
  Pass(300);
  shop->UpdatePackagesVisibility({}, {Record("offer")});
  shop->UpdatePackagesVisibility({Record("offer")}, {});
  EXPECT_EQ(Record("offer")->StartDate(), rig.utc->UtcNow());
}

// Any other text leaves a package visible, including "Invisible" with a capital and a word such as
// "stage2", so a misspelt condition shows the package.
TEST(ShopConditions, OnlyFalseInAnyCaseOrInvisibleExactlyHide) {
  GameClockRig rig;
  DefaulShopPackageAvailibilityHandler handler(rig.clock);
  for (const auto& [condition, visible] :
       {std::pair{"", true}, std::pair{"false", false}, std::pair{"FALSE", false},
        std::pair{"invisible", false}, std::pair{"Invisible", true}, std::pair{"stage2", true}}) {
    DefaultShopPackageData record;
    record.SetAsset(MakePackage({"p", {}, {}, "", 0, condition}));
    EXPECT_EQ(handler.IsPackageVisible(record), visible) << condition;
  }
}

class SaveTest : public ShopFixture {};

// The save keeps the stored flag: a package held back only by today's limit comes back after
// the new day, also when it was saved at its limit.
TEST_F(SaveTest, ARecordSavedAtItsDailyLimitIsAvailableAgainAfterTheNewDay) {
  inventory->Wallet()->SetItem("super", BigInteger(100));
  Start({{"daily", {Super(1, 1)}, {}}, {"gone", {Super(1)}, {}}});
  // The package has no items, so success here is a present but empty list.
  ASSERT_TRUE(Buy("daily"));
  ASSERT_FALSE(Record("daily")->Available());
  EXPECT_TRUE(Record("daily")->available) << "what is saved";

  // A default-built manager serves as the save container. Records are copied field by field so
  // that the restarted shop shares no record objects with the one still running.
  DefaultShopPackageManager saved;
  for (const auto& record : shop->GetAllPackageData()) {
    auto copy = std::make_shared<DefaultShopPackageData>();
    copy->id = record->id;
    copy->boughtCount = record->boughtCount;
    copy->dailyBoughtCount = record->dailyBoughtCount;
    copy->startDate = record->startDate;
    copy->visible = record->visible;
    copy->available = record->available;
    saved.packageDataDict.Add(copy->id, copy);
  }
  // One record with its stored flag off and one whose package is not in the design data, to show
  // that the first is respected and the second is dropped on loading.
  saved.packageDataDict.At("gone")->available = false;
  auto stale = std::make_shared<DefaultShopPackageData>();
  stale->id = "removed_from_design";
  saved.packageDataDict.Add(stale->id, stale);

  auto restarted =
      std::make_shared<DefaultShopPackageManager>(rig.clock, data, costs, items, availability, scheduler);
  // Initialize comes first to build records from the design data; the saved state is then laid
  // over them.
  restarted->Initialize();
  restarted->LoadSave(saved);
  EXPECT_FALSE(restarted->GetPackageData("daily")->Available());
  EXPECT_FALSE(restarted->GetPackageData("gone")->Available());
  EXPECT_FALSE(restarted->GetPackageData("removed_from_design"));
  // Both managers run on the same rig clock, so this new day reaches the restarted one too.
  NewDay();
  EXPECT_TRUE(restarted->GetPackageData("daily")->Available());
  EXPECT_FALSE(restarted->GetPackageData("gone")->Available()) << "a stored flag set off stays off";
}

// A record whose id has no package is logged and skipped while the others are kept. The same id
// twice is treated more strictly and throws.
TEST_F(SaveTest, RecordsWithoutADefinitionAreDroppedWithAnError) {
  Start({{"a", {Super(1)}, {}}});
  auto orphan = std::make_shared<DefaultShopPackageData>();
  orphan->SetId("orphan");
  shop->SetData(std::vector<ShopPackageDataPtr>{Record("a"), orphan});
  EXPECT_EQ(shop->GetAllPackageData().size(), 1u);
  EXPECT_TRUE(log.Contains("Shop package asset not exist: orphan"));
  EXPECT_THROW(shop->SetData(std::vector<ShopPackageDataPtr>{Record("a"), Record("a")}),
               Velmora::Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing
