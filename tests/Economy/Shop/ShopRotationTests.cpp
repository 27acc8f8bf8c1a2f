/*
 * Moves time by hand to check which packages a shop shelf shows, when it draws again and how
 * often. The fixture puts the shelves on one page, starts the shop with the given packages and
 * then initializes the group and layout managers; initializing the layout manager makes the first
 * draw for a shelf that has a period. Tests then advance the UTC clock and the scheduler together,
 * or pause the loop to play an absence. Results are read from the package records, from
 * RotateStartDate and from a count of visibility events.
 */
#include <gtest/gtest.h>

#include <set>

#include "Economy/Shop/ShopPackageGroupManager.h"
#include "Platform/Util/RandomUtil.h"
#include "ShopFixture.h"

namespace Velmora::Mintwell::Testing {
namespace {

// The groupId must match the id of the page that the fixture's constructor registers. A period of
// 0 makes a shelf that does not rotate.
std::shared_ptr<ShopPackageLayoutGroupAsset> Shelf(const std::string& id, float period, int32_t count) {
  auto shelf = std::make_shared<DefaultShopPackageLayoutAsset>();
  shelf->SetName(id);
  shelf->id = id;
  shelf->groupId = "page";
  shelf->rotatePeriod = period;
  shelf->rotateCount = count;
  return shelf;
}

class RotationTest : public ShopFixture {
 public:
  RotationTest() {
    auto page = std::make_shared<DefaultShopPackageGroupAsset>();
    page->SetName("page");
    page->id = "page";
    data->SetShopPackageGroupData(ListOf<ShopPackageGroupAsset>({page}));
    // The subscription is kept in a member so that counting lasts as long as the fixture.
    counter = shop->PackageVisibilityChanged.Subscribe(
        [this](const IShopPackageManager&, const ShopPackageVisibilityChangedEventArgs&) {
          ++visibilityEvents;
        });
  }
  // The shelves, then the packages on them (each package's layout names its shelf).
  void StartShelves(std::vector<std::shared_ptr<ShopPackageLayoutGroupAsset>> shelves,
                    const std::vector<PackageDef>& packages) {
    // The shelves go into the data before the shop and the managers start, because initializing
    // the layouts already makes the first draw over the packages that Start created.
    data->SetShopPackageLayoutGroupData(ListOf(shelves));
    Start(packages);
    groups->Initialize();
    layouts->Initialize();
  }
  // Reads each record's own Visible flag, not IsPackageVisible, so a package that was drawn but is
  // hidden by its condition is still in the set.
  std::set<std::string> Shown(const std::string& shelf) {
    std::set<std::string> shown;
    for (const auto& p : shop->GetAllPackageData())
      if (p->Asset()->LayoutGroupId() == shelf && p->Visible()) shown.insert(p->Id());
    return shown;
  }
  static std::vector<PackageDef> Packages(const std::string& shelf, int count) {
    std::vector<PackageDef> defs;
    for (int i = 0; i < count; ++i) defs.push_back({shelf + "_" + std::to_string(i), {Super(1)}, {}, shelf});
    return defs;
  }
  void Pass(double seconds) {
    // The clock moves before the scheduler, so a rotation timer that fires reads the new time. In
    // the other order RotateStartDate would hold the time before the step.
    rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(seconds));
    scheduler.AdvanceBy(seconds);
  }

  std::shared_ptr<DefaultShopPackageGroupManager> groups =
      std::make_shared<DefaultShopPackageGroupManager>(data, shop);
  std::shared_ptr<DefaultShopPackageLayoutGroupManager> layouts =
      std::make_shared<DefaultShopPackageLayoutGroupManager>(data, shop, rig.clock, scheduler);
  int visibilityEvents = 0;
  Velmora::Platform::Disposable counter;
};

struct CountCase {
  int32_t rotateCount;
  size_t shown;
};
class RotateCountTest : public RotationTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RotateCountTest, EachPeriodShowsRotateCountOfTheShelfsVisiblePackages) {
  auto defs = Packages("daily", 5);
  // The "false" condition hides this package in the shop, but it must not use up one of the drawn
  // places.
  defs.push_back({"hidden_by_condition", {Super(1)}, {}, "daily", 0, "false"});
  StartShelves({Shelf("daily", 3600, GetParam().rotateCount)}, defs);
  for (int period = 0; period < 2; ++period) {
    std::set<std::string> shown = Shown("daily");
    // Erasing does two jobs: it proves the flag was set, and it leaves just the drawn packages for
    // the size check below.
    EXPECT_TRUE(shown.erase("hidden_by_condition")) << "its flag is set, though its condition hides it";
    EXPECT_EQ(shown.size(), GetParam().shown);
    Pass(3600);
  }
  EXPECT_FALSE(shop->IsPackageVisible("hidden_by_condition"));
}

// A count of 2 shows two of the five packages. A count of 7 is more than the shelf holds, so all
// five are shown.
INSTANTIATE_TEST_SUITE_P(Counts, RotateCountTest, ::testing::Values(CountCase{2, 2}, CountCase{7, 5}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.rotateCount); });

TEST_F(RotationTest, AShelfWithoutAPeriodNeverRotates) {
  // With period 0 the rotate count of 1 is not applied: all three packages stay visible and no
  // timer is left in the scheduler.
  StartShelves({Shelf("fixed", 0, 1)}, Packages("fixed", 3));
  EXPECT_EQ(Shown("fixed").size(), 3u);
  EXPECT_EQ(scheduler.PendingCount(), 0);
  EXPECT_EQ(visibilityEvents, 0) << "nothing to list";
}

TEST_F(RotationTest, OneTimerForTheNearestRotationOnlyTheDueShelfRotates) {
  auto defs = Packages("hourly", 3);
  for (const auto& s : Packages("short", 3)) defs.push_back(s);
  StartShelves({Shelf("hourly", 3600, 1), Shelf("short", 600, 1)}, defs);
  const DateTime started = rig.utc->UtcNow();
  EXPECT_EQ(scheduler.PendingCount(), 1);
  EXPECT_EQ(layouts->GetLayoutGroupRotateTimeSpan("hourly"), Velmora::Platform::TimeSpan::FromSeconds(3600));
  Pass(600);
  // After 600 s the short shelf has drawn again while the hourly one keeps its start, which leaves
  // it 3600 - 600 = 3000 s. A single timer is still pending.
  EXPECT_EQ(layouts->GetPackageLayoutData("hourly")->RotateStartDate, started);
  EXPECT_EQ(layouts->GetPackageLayoutData("short")->RotateStartDate, rig.utc->UtcNow());
  EXPECT_EQ(layouts->GetLayoutGroupRotateTimeSpan("hourly"), Velmora::Platform::TimeSpan::FromSeconds(3000));
  EXPECT_EQ(scheduler.PendingCount(), 1);
  // Total time is now 3000 s, still 600 s short of the hourly shelf's turn, although the shared
  // timer has fired for the short shelf.
  Pass(2400);
  EXPECT_EQ(layouts->GetPackageLayoutData("hourly")->RotateStartDate, started)
      << "the short shelf rotated at 1200s";
  Pass(600);
  EXPECT_EQ(layouts->GetPackageLayoutData("hourly")->RotateStartDate, rig.utc->UtcNow());
}

// Rotation state is not saved: a start rotates every rotating shelf once, and the clock's
// report of the absence at start does not draw again.
TEST_F(RotationTest, EveryStartRotatesEachShelfExactlyOnce) {
  StartShelves({Shelf("daily", 86400, 1)}, Packages("daily", 3));
  EXPECT_EQ(visibilityEvents, 1);
  const DateTime first = layouts->GetPackageLayoutData("daily")->RotateStartDate;
  // Pausing, advancing UTC and resuming plays an absence. Here it is 60 s against a period of
  // 86400 s.
  rig.loop.Pause(true);
  rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(60));
  rig.loop.Pause(false);
  EXPECT_EQ(visibilityEvents, 1) << "an absence short of the period rotates nothing";

  // A second manager over the same data and shop stands for a new start. The 60 s that passed make
  // its rotation date later than the first one.
  auto restarted = std::make_shared<DefaultShopPackageLayoutGroupManager>(data, shop, rig.clock, scheduler);
  restarted->Initialize();
  EXPECT_EQ(visibilityEvents, 2);
  EXPECT_GT(restarted->GetPackageLayoutData("daily")->RotateStartDate, first);
  rig.clock->HandleOfflineTimeElapsed();
  EXPECT_EQ(visibilityEvents, 2);
}

TEST_F(RotationTest, AnAbsencePastThePeriodRotatesOnReturn) {
  StartShelves({Shelf("short", 600, 1)}, Packages("short", 3));
  rig.loop.Pause(true);
  // 900 s away is past the 600 s period. The new period counts from the return, not from the
  // moment at 600 s when the rotation fell due.
  rig.utc->Advance(Velmora::Platform::TimeSpan::FromSeconds(900));
  rig.loop.Pause(false);
  EXPECT_EQ(layouts->GetPackageLayoutData("short")->RotateStartDate, rig.utc->UtcNow());
}

TEST_F(RotationTest, AHeavierPackageIsDrawnFirstProportionallyMoreOften) {
  auto& random = Velmora::Platform::RandomUtil::instance();
  // A fixed seed makes the draws repeatable, so the share measured below is the same on each run.
  random.publicRandGen = Velmora::Platform::RandomUtil::GetNewRandomGen(7);
  // One place and weights 2 and 1 give the heavy package an expected share of 2 / (2 + 1), about
  // 0.667. Over 3000 draws the standard deviation is about 0.009, well inside the 0.03 allowed.
  StartShelves({Shelf("duo", 1, 1)}, {{"heavy", {Super(1)}, {}, "duo", 0, "", 2.0f},
                                      {"light", {Super(1)}, {}, "duo", 0, "", 1.0f}});
  int heavy = 0;
  constexpr int kRotations = 3000;
  for (int i = 0; i < kRotations; ++i) {
    // One second is the shelf's whole period, so each pass makes one new draw.
    Pass(1);
    heavy += Record("heavy")->Visible() ? 1 : 0;
  }
  EXPECT_NEAR(heavy / static_cast<double>(kRotations), 2.0 / 3.0, 0.03);
}

TEST_F(RotationTest, RecordsExistForEveryDefinitionAndNoneForUnknownIds) {
  StartShelves({Shelf("fixed", 0, 0)}, {});
  ASSERT_TRUE(groups->GetPackageGroupData("page"));
  EXPECT_EQ(groups->GetPackageGroupData("page")->Asset->Id(), "page");
  EXPECT_EQ(groups->GetAllPackageGroupData().size(), 1u);
  EXPECT_FALSE(groups->GetPackageGroupData("nope"));
  EXPECT_FALSE(layouts->GetPackageLayoutData("nope"));
  EXPECT_EQ(layouts->GetAllPackageLayoutData().size(), 1u);
}

}  // namespace
}  // namespace Velmora::Mintwell::Testing
