#pragma once
// The process's local notifications: one channel, notifications kept by a string key (sent,
// updated while still scheduled, cancelled), the notifications that arrive, and clearing those
// shown when the app comes back to the foreground. It shows what comes due on each tick, and the
// keys with their pending reminders are saved with the game, so a restart neither loses nor
// repeats them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/DI/Lifecycle.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {
class IUtcClock;
}
namespace Velmora::Mintwell {
class NotificationReminders;
}

namespace Velmora::Notifications {

struct ReceivedNotification {
  std::string key;
  std::string intent;
  Velmora::Platform::DateTime fireDateTime;
  bool userReacted = false;
  // Counts the arrivals of this process from 1.
  int64_t serial = 0;
};

// A reminder not yet shown, as the save keeps it.
struct PendingReminder {
  std::string key;
  std::string title;
  std::string text;
  Velmora::Platform::DateTime fireTime;
  std::string intent;
  int64_t intervalTicks = 0;  // 0: no repeat

  friend bool operator==(const PendingReminder&, const PendingReminder&) = default;
};

class NotificationManager : public Velmora::Platform::IInitializable,
                            public Velmora::Platform::ITickable,
                            public Velmora::Platform::IDisposable {
 public:
  static constexpr const char* INTENT_SEPERATOR = ";";
  static constexpr const char* DEFAULT_CHANNEL_ID = "default_channel";

  // `applicationPause`: true when the app goes to the background, false when it returns.
  NotificationManager(std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
                      std::shared_ptr<const Velmora::Platform::IUtcClock> clock,
                      std::optional<Velmora::Platform::Observable<bool>> applicationPause = std::nullopt,
                      std::shared_ptr<Mintwell::NotificationReminders> saved = nullptr);
  ~NotificationManager() override;

  void Initialize() override;
  // Shows what has come due.
  void Tick() override;
  void Dispose() override;

  void SendNotification(const std::string& key, const std::string& title, const std::string& text,
                        Velmora::Platform::DateTime fireDate, const std::string& intent,
                        Velmora::Platform::TimeSpan interval = Velmora::Platform::TimeSpan());
  // Scheduled or shown; an unknown key does nothing.
  void CancelNotification(const std::string& key);

  // Every notification received since the process started, oldest first, then the new ones.
  Velmora::Platform::Observable<ReceivedNotification> receivedNotification() const;
  // True the first time it is asked for a notification: its report is then due.
  bool MarkReported(const ReceivedNotification& notification);

  // --- What the save keeps ---
  std::vector<PendingReminder> PendingReminders() const;
  // Schedules the saved reminders again, replacing what this run holds under their keys; one whose
  // time passed while the game was closed was not shown and is dropped.
  void RestorePendingReminders(const std::vector<PendingReminder>& reminders);

 private:
  void Receive(const Velmora::Platform::LocalNotification& notification, bool userReacted);
  // Writes the pending reminders through to the saved record.
  void Keep();

  std::shared_ptr<Velmora::Platform::ILocalNotificationService> service_;
  std::shared_ptr<const Velmora::Platform::IUtcClock> clock_;
  std::optional<Velmora::Platform::Observable<bool>> applicationPause_;
  std::shared_ptr<Mintwell::NotificationReminders> saved_;
  Velmora::Platform::CompositeDisposable disposables_;
  std::vector<ReceivedNotification> received_;
  Velmora::Platform::Subject<ReceivedNotification> receivedNotificationSubject_;
  // Key -> the service's id.
  std::map<std::string, int> notifications_;
  std::map<std::string, PendingReminder> reminders_;
  int64_t reported_ = 0;
};

}  // namespace Velmora::Notifications
