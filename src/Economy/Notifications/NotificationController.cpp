/*
 * Turns game events into keyed local notifications and reports the ones that arrive to analytics.
 * The Add methods derive the texts from the key and pass them to the NotificationManager, which
 * does the scheduling. Arrivals come back through the subscription made in Initialize and end in
 * HandleReceivedNotification, so nothing is reported before Initialize or after Dispose.
 */
#include "Economy/Notifications/NotificationController.h"

#include <cstdio>

#include "Economy/Managers/IAnalyticsEventLog.h"
#include "Economy/Notifications/NotificationManager.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Mintwell {

using Velmora::Notifications::NotificationManager;
using Velmora::Notifications::ReceivedNotification;
using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;

NotificationController::NotificationController(std::shared_ptr<NotificationManager> notificationManager,
                                               std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock,
                                               Texts texts,
                                               std::shared_ptr<IAnalyticsEventLog> analyticsEventController)
    : notificationManager_(std::move(notificationManager)),
      utcClock_(std::move(utcClock)),
      texts_(std::move(texts)),
      analyticsEventController_(std::move(analyticsEventController)) {}

// The clock is copied into both arguments, not moved, because it is used twice and the order of
// evaluation is open. With no text source and no analytics given, the keys themselves serve as
// title and text, and arrivals are marked but not logged.
NotificationController::NotificationController(
    std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
    std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock)
    : NotificationController(std::make_shared<NotificationManager>(std::move(service), utcClock), utcClock) {}

NotificationController::~NotificationController() = default;

void NotificationController::Initialize() {
  // The manager replays its earlier arrivals while Subscribe runs, so the handler may be called
  // before Initialize returns. The lambda holds a bare this, so the subscription must not outlive
  // the controller.
  subscription_ = notificationManager_->receivedNotification().Subscribe(
      [this](const ReceivedNotification& notification) { HandleReceivedNotification(notification); });
}

void NotificationController::Dispose() { subscription_.Dispose(); }

void NotificationController::AddNotification(const std::string& key, const std::string& intent,
                                             const DateTime& fireDate, TimeSpan interval) {
  // For BOOST_EXPIRED_NOTIF the lookups are BOOST_EXPIRED_NOTIF_TITLE and
  // BOOST_EXPIRED_NOTIF_TEXT. They are read when scheduling, so a pending reminder keeps the
  // language it was scheduled in.
  auto text = [this](const std::string& name) { return texts_ ? texts_(name, TEXT_TABLE) : name; };
  notificationManager_->SendNotification(key, text(key + "_TITLE"), text(key + "_TEXT"), fireDate, intent,
                                         interval);
}

void NotificationController::AddIdleCashCollectNotification() {
  // Cancelling first matters when the last reminder was already shown: sending alone would forget
  // its id and leave it on display. Called at 14:00 and again at 14:05, this leaves a single
  // reminder, due at 15:05.
  notificationManager_->CancelNotification(IDLE_CASH_NOTIFICATION);
  AddNotification(IDLE_CASH_NOTIFICATION, "", utcClock_->UtcNow() + TimeSpan::FromHours(IdleCashDelayHours));
}

void NotificationController::AddBarrierUnlockCompleteNotification(const DateTime& completeTime) {
  ClearBarrierUnlockCompleteNotification();
  AddNotification(BARRIER_UNLOCK_NOTIFICATION, "", completeTime);
}

void NotificationController::ClearBarrierUnlockCompleteNotification() {
  notificationManager_->CancelNotification(BARRIER_UNLOCK_NOTIFICATION);
}

void NotificationController::AddBoostExpireNotification(const DateTime& expireTime) {
  notificationManager_->CancelNotification(BOOST_EXPIRED_NOTIFICATION);
  AddNotification(BOOST_EXPIRED_NOTIFICATION, "", expireTime);
}

// The mark is set before the analytics log is looked at, so an arrival handled without a log still
// counts as reported and is not logged later.
void NotificationController::HandleReceivedNotification(const ReceivedNotification& notification) {
  // Each arrival once, however many main scenes subscribe after it.
  if (!notificationManager_->MarkReported(notification) || !analyticsEventController_) return;
  auto parameters = analyticsEventController_->GetAccumulatedSessionTime({});
  const DateTime fire = notification.fireDateTime;
  // Zero padding keeps the width fixed: 9:05:03 becomes 09:05:03, eight characters plus the
  // terminator, and the date below takes ten plus one.
  char time[16];
  std::snprintf(time, sizeof(time), "%02d:%02d:%02d", fire.Hour(), fire.Minute(), fire.Second());
  char date[16];
  std::snprintf(date, sizeof(date), "%04d-%02d-%02d", fire.Year(), fire.Month(), fire.Day());
  parameters.Add("notification_key", notification.key);
  parameters.Add("notification_intent", notification.intent);
  parameters.Add("notification_reacted", std::string(notification.userReacted ? "True" : "False"));
  parameters.Add("notification_time", std::string(time));
  parameters.Add("notification_date", std::string(date));
  analyticsEventController_->LogEvent(
      notification.userReacted ? "local_notification_reacted" : "local_notification", parameters);
}

}  // namespace Velmora::Mintwell
