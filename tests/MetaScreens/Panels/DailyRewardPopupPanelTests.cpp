// The daily reward calendar's panel over the shipped calendar and model, headless: the days it
// lists and how each shows as the player collects day after day past the calendar's end, the
// collect button's look, and the countdown to the next reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/ShopOperations.h"
#include "Economy/Data/DailyReward.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "MetaScreens/Panels/DailyRewardPopupPanel.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Panels::DailyRewardPopupPanel;
using MetaScreens::Panels::Elements::DailyRewardButtonRefreshTimer;
using MetaScreens::Panels::Elements::DailyRewardItem;

// Places the reward calendar under a bare canvas, injects it from the model's container and checks
// its day cells, collect button and countdown. Rewards are collected through the shop operations
// and the date moves through NextDay, so the panel is tested only for what it shows and reports.
// After a collect a test calls SetData to redraw the days and the button, while the countdown
// catches up by itself as Frames runs.
class DailyRewardPanelTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    auto root = scene_->CreateObject("Shop");
    UI::Kit::MakeScreenCanvas(*root, 0);
    panel_ = &MetaScreens::Panels::BuildDailyRewardPopupPanel(*root, runner_);
    // Comes after the panel is built, since it reaches only what already hangs under root, and
    // before Show, which needs the services.
    UI::InjectHierarchy(*container_, *root);
    panel_->Show(true, false);
    Frames();
  }
  void Frames() {
    for (int i = 0; i < 5; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  std::vector<DailyRewardItem*> Days() { return panel_->dailyRewardList.Get()->GetItems(); }
  // A missing part counts as not shown, so the same checks can run on a cell that lacks one of the
  // pictures.
  static bool Shown(const Velmora::Platform::Component* part) {
    return part != nullptr && part->GameObject().ActiveSelf();
  }
  // The clock jumps a full day before the model plays on, so that the model already runs on the
  // new date.
  void NextDay() {
    utc_->Advance(TimeSpan::FromDays(1));
    Play(1);
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  DailyRewardPopupPanel* panel_ = nullptr;
};

TEST_F(DailyRewardPanelTest, ThirtyDaysAreListedAndFollowTheCollectsPastTheLastDay) {
  auto calendar = Get<DailyRewardManager>();
  auto& shop = *Ops().shop;
  // A month and a day: the 31st collect is day 1 of the next round.
  for (int collect = 1; collect <= 31; ++collect) {
    SCOPED_TRACE("before collect " + std::to_string(collect));
    panel_->SetData();
    world_.Frame(0.1f);  // the cleared cells go at the end of the frame
    const auto days = Days();
    ASSERT_EQ(days.size(), 30u) << "days past 30 are never listed";
    // The day to collect next. Before the first collect it is 1: no day is ticked yet and day 1
    // alone is highlighted.
    const int current = calendar->CurrentDailyRewardDay();
    for (DailyRewardItem* item : days) {
      const int day = item->Data();
      EXPECT_EQ(item->GameObject().Name(), "Day " + std::to_string(day));
      // A day for which the calendar holds no reward is still listed, but stays bare: no tick, no
      // highlight and no value.
      const bool hasReward = !calendar->GetDailyRewards(day).empty();
      EXPECT_EQ(Shown(item->okImage.Get()), hasReward && day < current) << day;
      // Which of the three highlights a day uses is left open; one of them has to be lit on the
      // current day and none on the others.
      EXPECT_EQ(
          Shown(item->highlight01.Get()) || Shown(item->highlight02.Get()) || Shown(item->highlight03.Get()),
          hasReward && day == current)
          << day;
      EXPECT_EQ(Shown(item->rewardValue.Get()), hasReward) << day;
    }
    EXPECT_FALSE(panel_->collectButton.Get()->Muted()) << "a new day can be collected";
    ASSERT_TRUE(shop.CollectDailyReward().IsAllowed());
    // Drawn again on the same day, so the only thing that changed since the button was last
    // checked is the collect.
    panel_->SetData();
    EXPECT_TRUE(panel_->collectButton.Get()->Muted()) << "nothing more today";
    NextDay();
  }
  int lastDay = 0;
  // The length of a round is read from the data, not assumed. With 30 days the result after 31
  // collects is 31 % 30 + 1 = 2, the day after the new round's first.
  for (const auto& entry : *Get<DataManager>()->DailyRewardData())
    lastDay = std::max(lastDay, entry.second->Day());
  EXPECT_EQ(calendar->CurrentDailyRewardDay(), 31 % lastDay + 1);
}

TEST_F(DailyRewardPanelTest, TheCollectButtonTellsTheControllerEvenBeforeTheNextDay) {
  // Takes day 1, so the current day is 2 from here on and has to be 2 still after the press.
  Ops().shop->CollectDailyReward();
  panel_->SetData();
  int clicks = 0;
  // The subscription is kept in a variable so that it lives through the press below; the handler
  // counts into clicks by reference.
  auto subscription = panel_->collectButtonClicked.Subscribe([&](auto&, const auto&) { ++clicks; });
  Frames();
  panel_->collectButton.Get()->Press();
  EXPECT_EQ(clicks, 1) << "the muted button stays clickable; the controller refuses";
  EXPECT_EQ(Get<DailyRewardManager>()->CurrentDailyRewardDay(), 2) << "the panel collects nothing itself";
}

TEST_F(DailyRewardPanelTest, TheCountdownShowsEveryHourLeftThenTheReadyMark) {
  struct Case {
    const char* name;
    TimeSpan left;
    std::vector<std::string> parts;
  };
  // Hours are not wrapped into days, so 25 hours stay "25". Parts of a second are cut off, 59.5
  // giving "59", and a time already past gives zeros instead of negative numbers. No part is
  // padded with a leading zero.
  const std::vector<Case> cases = {
      {"a whole day", TimeSpan::FromHours(24), {"24", "0", "0"}},
      {"more than a day", TimeSpan::FromSeconds(25 * 3600 + 2 * 60 + 3), {"25", "2", "3"}},
      {"under a minute", TimeSpan::FromSeconds(59.5), {"0", "0", "59"}},
      {"nothing left", TimeSpan::FromSeconds(-5), {"0", "0", "0"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DailyRewardButtonRefreshTimer::TimeLeftParts(c.left), c.parts) << c.name;

  auto& timer = *panel_->refreshTimer.Get();
  Ops().shop->CollectDailyReward();
  Frames();
  EXPECT_TRUE(Shown(timer.dailyRewardRefreshTimeColumnTransform.Get()));
  EXPECT_FALSE(Shown(timer.GroupReadyCollectTransform.Get()));
  const auto* time = timer.dailyRewardRefreshTime.Get()
                         ->GameObject()
                         .GetComponent<Localization::LocalizedTextWithParameters>();
  // Worked out here from the manager's refresh time and the game clock, then split by the function
  // checked above, so the expected text does not depend on the hour at which the model starts.
  const TimeSpan left = Get<DailyRewardManager>()->nextRefreshTime() - Get<GameTimeManager>()->Now();
  EXPECT_EQ(*time->GetParameters(), DailyRewardButtonRefreshTimer::TimeLeftParts(left));

  // SetData is not called after the day changes: the timer has to swap the countdown for the ready
  // mark on its own while the frames run.
  NextDay();
  Frames();
  EXPECT_FALSE(Shown(timer.dailyRewardRefreshTimeColumnTransform.Get()));
  EXPECT_TRUE(Shown(timer.GroupReadyCollectTransform.Get()));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
