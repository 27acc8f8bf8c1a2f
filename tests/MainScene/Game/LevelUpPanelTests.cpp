// The level-up page as the factory screen builds it, on the shipped design data: the step
// options a line's level leaves, the max step from the wallet, the price's colour as the wallet
// changes, the statistics rows of each kind of line and the rate of a line whose cycle takes no time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScreenFixture.h"
#include "MainScene/Game/GameViewBuilder.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/IAttributeSet.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Mintwell::NodeFactoryUtility;
using Views::InGameLevelUpPanel;
namespace Keys = Mintwell::AttributeKeys;

// Must equal the first line's maximum level in the design data; the boundary levels below are
// counted back from it.
constexpr int32_t kLineMax = 800;
// Positions of the step tabs, not step sizes: selecting index 1 gives a LevelIncrease() of 10.
constexpr int32_t kX1 = 0, kX10 = 1, kX50 = 2, kMax = 3;

// Swaps the base fixture's view for one made by GameViewBuilder and tests the panel on it
// directly. Tests change the factory, its attributes or the wallet, then rebind, reapply an option
// or refresh, since the panel's figures are read after one of those calls.
class LevelUpPanelTest : public FactoryScreenTest {
 protected:
  void BuildView() override {
    view_ = &Views::GameViewBuilder::Build(*scene_, runner_);
    // The services go in before Show(), so the panel has its data when it opens and starts.
    Panel().Inject(LevelUpServices());
    // Open, as the player sees it: its buttons and tabs take presses once started.
    Panel().Show(true, false);
    Step(0.5f);
  }
  InGameLevelUpPanel& Panel() { return *view_->inGameLevelUpPanel.Get(); }
  // The first line raised to `level`, with the panel bound to it.
  void RaiseFirstLineTo(int32_t level) {
    // Upgrade() takes a number of levels, not a target: going from 750 to 795 passes 45. Callers
    // only move upwards, as a lower target would pass a negative count.
    Factory().Upgrade(kFirstLine, level - Factory()[kFirstLine]->Level());
    // Binding again after the upgrade makes the panel work out its options and step for the new
    // level.
    Panel().SetData(kFirstLine);
  }
  std::string Currency() { return Factory().Stage()->Currency(); }
  std::vector<std::string> RowTitles() {
    std::vector<std::string> titles;
    // Only active rows are read, so pooled rows left over from a line with more statistics do not
    // appear.
    for (auto* row : Panel().Rows()->ActiveItems()) titles.push_back(row->Data().attributeTitle);
    return titles;
  }
};

TEST_F(LevelUpPanelTest, TheOptionsAreTheStepsThatStillFitBelowTheMaximumLevel) {
  struct Case {
    int32_t level;
    std::vector<int32_t> options;
  };
  // A step is offered when it lands on or below 800. At 750 the x50 step reaches exactly 800 and
  // stays; at 795 the x10 step would reach 805 and goes. Max remains as long as one level is left,
  // as at 799. The levels rise because the line cannot be lowered between cases.
  const Case cases[] = {{1, {kX1, kX10, kX50, kMax}},
                        {kLineMax - 50, {kX1, kX10, kX50, kMax}},
                        {kLineMax - 5, {kX1, kMax}},
                        {kLineMax - 1, {kX1, kMax}}};
  for (const Case& c : cases) {
    RaiseFirstLineTo(c.level);
    EXPECT_EQ(Panel().Options(), c.options) << "at level " << c.level;
    EXPECT_GT(Panel().NextPowerUpLevel(), c.level) << "at level " << c.level;
  }
}

TEST_F(LevelUpPanelTest, AtTheMaximumLevelNothingIsOfferedYetTheButtonStillAsksForTheLastStep) {
  RaiseFirstLineTo(kLineMax - 5);
  // Selects a valid step while five levels remain, so the -1 checked later comes from reaching the
  // maximum and not from never having chosen.
  Panel().ApplyOption(kX1);
  std::vector<int32_t> asked;
  // The handler refers to `asked`, which is declared first and so is destroyed after the
  // subscription.
  auto subscription = Panel().levelUpButtonClicked.Subscribe(
      [&asked](InGameLevelUpPanel&, const InGameLevelUpPanel::LevelUpButtonClickEventArgs& e) {
        asked.push_back(e.levelUpLevel);
      });
  RaiseFirstLineTo(kLineMax);
  EXPECT_TRUE(Panel().Options().empty());
  // With nothing to offer, -1 stands for no selected option and 0 for no next power-up level.
  EXPECT_EQ(Panel().SelectedOption(), -1);
  EXPECT_EQ(Panel().NextPowerUpLevel(), 0);
  Panel()
      .GameObject()
      .Find("Card/Content/BuyRow/LevelUp")
      ->GetComponent<Velmora::Platform::Gui::Button>()
      ->Press();
  EXPECT_EQ(asked, std::vector<int32_t>{1}) << "the driver refuses it with its toast";
}

TEST_F(LevelUpPanelTest, TheChosenStepSurvivesALevelUpAndFallsBackToX1WhenItNoLongerFits) {
  RaiseFirstLineTo(1);
  // The player presses the x10 tab.
  auto* options = Panel()
                      .GameObject()
                      .Find("Card/Content/Options")
                      ->GetComponent<Views::Elements::MultipleLevelUpToggleList>();
  UI::Kit::KitButton* x10 = nullptr;
  // Tabs already marked destroyed can still be in the list, and pressing one of those would not
  // reach the panel's current options.
  for (auto* item : options->GetItems())
    if (item->Data().index == kX10 && !item->IsDestroyed()) x10 = item->Tab();
  ASSERT_NE(x10, nullptr);
  // Gives the tab a frame to start, since it takes no presses before that.
  Step(0.1f);
  x10->Press();
  EXPECT_EQ(Panel().SelectedOption(), kX10);
  EXPECT_EQ(Panel().LevelIncrease(), 10);
  // Level 11 is where the x10 step from level 1 lands, so this is the state after the player has
  // bought it.
  RaiseFirstLineTo(11);
  EXPECT_EQ(Panel().SelectedOption(), kX10);
  EXPECT_EQ(Panel().LevelIncrease(), 10);

  RaiseFirstLineTo(kLineMax - 50);
  Panel().ApplyOption(kX50);
  // At 750 the x50 step fits exactly; one level later it would reach 801, so the choice drops to
  // x1 instead of staying on a tab that is gone.
  RaiseFirstLineTo(kLineMax - 49);
  EXPECT_EQ(Panel().SelectedOption(), kX1);
  EXPECT_EQ(Panel().LevelIncrease(), 1);
}

TEST_F(LevelUpPanelTest, TheMaxStepIsWhatTheWalletPaysForAndOneWhenItPaysForNone) {
  RaiseFirstLineTo(1);
  // With an empty wallet Max still means one level, so the panel has a price to show, marked as
  // not affordable.
  SetWallet(Currency(), BigInteger());
  Panel().ApplyOption(kMax);
  EXPECT_EQ(Panel().LevelIncrease(), 1);
  EXPECT_EQ(Panel().LevelUpCostPair().volume, Factory().GetNodeUpgradeCost(kFirstLine, 1).second);
  EXPECT_FALSE(Panel().Affordable());

  // The wallet holds exactly the price of three levels, which also checks that an exact balance
  // counts as enough.
  SetWallet(Currency(), Factory().GetNodeUpgradeCost(kFirstLine, 3).second);
  Panel().SetData(kFirstLine);
  EXPECT_EQ(Panel().SelectedOption(), kMax);
  EXPECT_EQ(Panel().LevelIncrease(), 3) << "recomputed from the wallet at every binding";
  EXPECT_TRUE(Panel().Affordable());
}

TEST_F(LevelUpPanelTest, ThePriceIsGreenOnlyWhileADiscountAppliesAndTheWalletPaysIt) {
  RaiseFirstLineTo(1);
  const auto colour = [this] { return Panel().LevelUpCost()->ValueColor(); };
  // A wallet far above the price, so the plain colour here can only come from the missing
  // discount.
  SetWallet(Currency(), BigInteger::Parse("1000000000000000"));
  Panel().Refresh();
  EXPECT_EQ(colour(), UI::Kit::Theme::Text) << "no discount";

  auto& attributes = *Factory()[kFirstLine]->Attributes();
  // Multipliers are fixed-point with SCALE as 1, so half of SCALE halves the price.
  attributes.UpdateBaseValue(Keys::UPGRADE_COST_MULTIPLIER, BigInteger(Mintwell::NumberUtil::SCALE / 2));
  Panel().Refresh();
  const auto [raw, scaled] = Factory().GetNodeUpgradeCost(kFirstLine, 1);
  // Confirms that the multiplier reached the cost; without it the colour check would test nothing.
  // The first value of the pair is the full price, the second the discounted one.
  ASSERT_LT(scaled, raw);
  EXPECT_EQ(colour(), UI::Kit::Theme::PositiveText);
  // The discount still applies here and only the wallet changes, so green needs both conditions.
  SetWallet(Currency(), BigInteger());
  Panel().Refresh();
  EXPECT_EQ(colour(), UI::Kit::Theme::Text) << "recoloured once the wallet no longer pays";
}

TEST_F(LevelUpPanelTest, EachKindOfLineHasItsRowsAndAStepRaisesTheFloorsRate) {
  const std::string elevator = NodeFactoryUtility::FindElevatorWorkerNode(Factory())->NodeID();
  const std::string warehouse = NodeFactoryUtility::FindWarehouseCompositeNode(Factory())->NodeID();
  struct Case {
    std::string node;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {kFirstLine,
       {"STAT_MACHINE_TOTAL_PRODUCTION", "STAT_MACHINE_QUEUE", "STAT_MACHINE_CONVEYOR_SPEED",
        "STAT_MACHINE_PRODUCING_SPEED", "STAT_MACHINE_CAPACITY"}},
      {elevator,
       {"STAT_ELEVATOR_TOTAL_TRANSPORTATION", "STAT_ELEVATOR_MOVEMENT_SPEED", "STAT_ELEVATOR_LOADING_SPEED",
        "STAT_ELEVATOR_LOAD"}},
      {warehouse,
       {"STAT_DELIVERY_TOTAL_TRANSPORTATION", "STAT_DELIVERY_TRANSPORTERS", "STAT_DELIVERY_WALKING_SPEED",
        "STAT_DELIVERY_LOADING_SPEED", "STAT_DELIVERY_LOAD_PER_TRANSPORTER"}},
  };
  // The same panel is rebound for each line. The elevator fills four rows and the others five, yet
  // the pool stays at five, so the spare row is kept and reused.
  for (const Case& c : cases) {
    Panel().SetData(c.node);
    EXPECT_EQ(RowTitles(), c.titles) << c.node;
    EXPECT_EQ(Panel().Rows()->PooledCount(), 5u) << "no row is made beyond the pool";
  }
  Panel().SetData(kFirstLine);
  // The increase column compares the current level with the chosen step, so a step has to be
  // applied before it is read.
  Panel().ApplyOption(kX10);
  const auto rows = Panel().Rows()->ActiveItems();
  ASSERT_FALSE(rows.empty());
  EXPECT_FALSE(rows[0]->Data().currentVolume.empty());
  EXPECT_FALSE(rows[0]->Data().increaseVolume.empty()) << "ten levels raise the floor's production";
}

TEST_F(LevelUpPanelTest, AFloorWhoseBaseRateIsZeroShowsItsRateWithNoIncrease) {
  RaiseFirstLineTo(1);
  // With no capacity the rate is zero now and after ten levels, so the increase text must be
  // empty.
  Factory()[kFirstLine]->Attributes()->UpdateBaseValue(Keys::CAPACITY, BigInteger());
  Panel().ApplyOption(kX10);
  const auto rows = Panel().Rows()->ActiveItems();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->Data().increaseVolume, "");
}

// RateOf() needs no panel or scene, so this runs without the fixture. Capacity and speeds are
// scaled by SCALE, while the worker count is a plain number.
TEST(LevelUpRateTest, ARateIsTheCapacityOverTheCycleTimeAndMinusOneWhenTheCycleTakesNoTime) {
  const BigInteger scale(Mintwell::NumberUtil::SCALE);
  struct Case {
    const char* name;
    InGameLevelUpPanel::AttributeValues values;
    BigInteger rate;
  };
  // Loading 5 at speed 2 takes 2.5, and 5 / 2.5 gives 2. Loading and unloading 4 at speed 2 takes
  // 2 + 2 = 4, so one worker moves 1 and two move 2. Without any speed the result is -1 times the
  // workers, so three workers give -3 and a check for exactly -1 would miss it.
  const Case cases[] = {
      {"no attributes", {}, BigInteger()},
      {"no speeds", {{Keys::CAPACITY, scale * BigInteger(10)}}, BigInteger(-1)},
      {"no speeds, three workers",
       {{Keys::CAPACITY, scale * BigInteger(10)}, {Keys::WORKER_COUNT, BigInteger(3)}},
       BigInteger(-3)},
      {"loading only",
       {{Keys::CAPACITY, scale * BigInteger(5)}, {Keys::LOADING_SPEED, scale * BigInteger(2)}},
       scale * BigInteger(2)},
      {"loading and unloading, two workers",
       {{Keys::CAPACITY, scale * BigInteger(4)},
        {Keys::LOADING_SPEED, scale * BigInteger(2)},
        {Keys::UNLOADING_SPEED, scale * BigInteger(2)},
        {Keys::WORKER_COUNT, BigInteger(2)}},
       scale * BigInteger(2)},
  };
  for (const Case& c : cases) EXPECT_EQ(InGameLevelUpPanel::RateOf(c.values, 1.0f, 1.0f), c.rate) << c.name;
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
