#pragma once
// The game's reminders: collect the idle cash an hour after the last autosave, a barrier whose
// removal has finished, a boost that ran out. Each is one notification by its key, replaced when
// scheduled again, with its title and text in the player's language; every notification that
// arrives is reported to analytics once ("local_notification", "_reacted" when it opened the app).
#include <functional>
#include <memory>
#include <string>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {
class ILocalNotificationService;
class IUtcClock;
}  // namespace Velmora::Platform

namespace Velmora::Notifications {
class NotificationManager;
struct ReceivedNotification;
}  // namespace Velmora::Notifications

namespace Velmora::Mintwell {

class IAnalyticsEventLog;

class NotificationController : public Velmora::Platform::IInitializable,
                               public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* IDLE_CASH_NOTIFICATION = "COLLECT_YOUR_IDLE_CASH_NOTIF";
  static constexpr const char* BARRIER_UNLOCK_NOTIFICATION = "BARRIER_UNLOCK_COMPLETED_NOTIF";
  static constexpr const char* BOOST_EXPIRED_NOTIFICATION = "BOOST_EXPIRED_NOTIF";
  static constexpr const char* TEXT_TABLE = "Common";
  static constexpr int IdleCashDelayHours = 1;

  // A text by key and table; none: the key itself.
  using Texts = std::function<std::string(const std::string& key, const std::string& table)>;

  NotificationController(std::shared_ptr<Velmora::Notifications::NotificationManager> notificationManager,
                         std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock, Texts texts = {},
                         std::shared_ptr<IAnalyticsEventLog> analyticsEventController = nullptr);
  // Over a manager of its own on `service`, for a model without the process's manager.
  NotificationController(std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
                         std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock);
  ~NotificationController() override;

  // Reports what arrives from here on, and what arrived earlier and was not reported yet.
  void Initialize() override;
  void Dispose() override;

  void AddNotification(const std::string& key, const std::string& intent,
                       const Velmora::Platform::DateTime& fireDate,
                       Velmora::Platform::TimeSpan interval = Velmora::Platform::TimeSpan());
  // An hour from now.
  void AddIdleCashCollectNotification();
  void AddBarrierUnlockCompleteNotification(const Velmora::Platform::DateTime& completeTime);
  void ClearBarrierUnlockCompleteNotification();
  void AddBoostExpireNotification(const Velmora::Platform::DateTime& expireTime);

  void HandleReceivedNotification(const Velmora::Notifications::ReceivedNotification& notification);

  const std::shared_ptr<Velmora::Notifications::NotificationManager>& Manager() const {
    return notificationManager_;
  }

 private:
  std::shared_ptr<Velmora::Notifications::NotificationManager> notificationManager_;
  std::shared_ptr<const Velmora::Platform::IUtcClock> utcClock_;
  Texts texts_;
  std::shared_ptr<IAnalyticsEventLog> analyticsEventController_;
  Velmora::Platform::Disposable subscription_;
};

}  // namespace Velmora::Mintwell
