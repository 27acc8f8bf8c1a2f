#pragma once
// The game's reminders: collect the idle cash an hour after the last autosave, a barrier whose
// removal has finished, a boost that ran out. Each is one pending notification by its id,
// replaced when scheduled again.
#include <memory>

#include "Platform/Time/DateTime.h"

namespace Velmora::Platform {
class ILocalNotificationService;
class IUtcClock;
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {

class NotificationController {
 public:
  static constexpr const char* IDLE_CASH_NOTIFICATION = "COLLECT_YOUR_IDLE_CASH_NOTIF";
  static constexpr const char* BARRIER_UNLOCK_NOTIFICATION = "BARRIER_UNLOCK_COMPLETED_NOTIF";
  static constexpr const char* BOOST_EXPIRED_NOTIFICATION = "BOOST_EXPIRED_NOTIF";
  static constexpr int IdleCashDelayHours = 1;

  NotificationController(std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
                         std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock);

  // An hour from now.
  void AddIdleCashCollectNotification();
  void AddBarrierUnlockCompleteNotification(const Velmora::Platform::DateTime& completeTime);
  void ClearBarrierUnlockCompleteNotification();
  void AddBoostExpireNotification(const Velmora::Platform::DateTime& expireTime);

 private:
  void Reschedule(const char* id, const Velmora::Platform::DateTime& at);

  std::shared_ptr<Velmora::Platform::ILocalNotificationService> service_;
  std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock_;
};

}  // namespace Velmora::Mintwell
