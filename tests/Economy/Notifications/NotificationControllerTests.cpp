#include <gtest/gtest.h>

#include <memory>

#include "Economy/Notifications/NotificationController.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;

TEST(NotificationControllerTest, EachReminderIsOnePendingNotificationReplacedWhenSetAgain) {
  auto service = std::make_shared<Velmora::Platform::InMemoryLocalNotificationService>();
  auto clock = std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0));
  NotificationController notifications(service, clock);

  notifications.AddIdleCashCollectNotification();
  clock->Advance(TimeSpan::FromSeconds(30));
  notifications.AddIdleCashCollectNotification();
  notifications.AddBarrierUnlockCompleteNotification(DateTime(2026, 3, 14, 18, 0, 0));
  notifications.AddBoostExpireNotification(DateTime(2026, 3, 15, 9, 0, 0));
  auto pending = service->Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].id, NotificationController::IDLE_CASH_NOTIFICATION);
  EXPECT_EQ(pending[0].fireTime, DateTime(2026, 3, 14, 13, 0, 30)) << "an hour after the latest call";
  EXPECT_FALSE(pending[0].repeat.has_value());
  EXPECT_TRUE(pending[0].intent.empty());
  EXPECT_EQ(pending[1].fireTime, DateTime(2026, 3, 14, 18, 0, 0));
  EXPECT_EQ(pending[2].id, NotificationController::BOOST_EXPIRED_NOTIFICATION);

  notifications.ClearBarrierUnlockCompleteNotification();
  notifications.ClearBarrierUnlockCompleteNotification();
  pending = service->Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[1].id, NotificationController::BOOST_EXPIRED_NOTIFICATION);
}

}  // namespace
}  // namespace Velmora::Mintwell
