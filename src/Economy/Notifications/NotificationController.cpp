#include "Economy/Notifications/NotificationController.h"

#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Time/TimeSpan.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Mintwell {

NotificationController::NotificationController(
    std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
    std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock)
    : service_(std::move(service)), utcClock_(std::move(utcClock)) {}

void NotificationController::AddIdleCashCollectNotification() {
  Reschedule(IDLE_CASH_NOTIFICATION,
             utcClock_->UtcNow() + Velmora::Platform::TimeSpan::FromHours(IdleCashDelayHours));
}

void NotificationController::AddBarrierUnlockCompleteNotification(
    const Velmora::Platform::DateTime& completeTime) {
  Reschedule(BARRIER_UNLOCK_NOTIFICATION, completeTime);
}

void NotificationController::ClearBarrierUnlockCompleteNotification() {
  service_->Cancel(BARRIER_UNLOCK_NOTIFICATION);
}

void NotificationController::AddBoostExpireNotification(const Velmora::Platform::DateTime& expireTime) {
  Reschedule(BOOST_EXPIRED_NOTIFICATION, expireTime);
}

void NotificationController::Reschedule(const char* id, const Velmora::Platform::DateTime& at) {
  service_->Cancel(id);
  Velmora::Platform::LocalNotification notification;
  notification.id = id;
  notification.title = id;
  notification.fireTime = at;
  service_->Schedule(notification);
}

}  // namespace Velmora::Mintwell
