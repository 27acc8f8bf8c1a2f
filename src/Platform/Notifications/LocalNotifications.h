#pragma once
// Local notifications as the system's notification service offers them: a channel, notifications
// sent for a time and kept by the id the service gives them, their status, an update of a
// scheduled one, cancelling, clearing those shown, and the callback of each one that arrives.
// The desktop shows a notification only while the game runs, so the service keeps the schedule
// itself and shows each one when Update sees its time come.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/Event.h"
#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct LocalNotification {
  int id = 0;  // the service's, once sent
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
  // What the app reads back when it arrives.
  std::string intentData;
  bool shouldAutoCancel = true;
  int number = 0;
  std::optional<TimeSpan> repeatInterval;

  // The intent data up to the first ";".
  std::string Key() const;
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void DeleteChannel(const std::string& channelId) = 0;
  // The new notification's id.
  virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                           const std::string& channelId) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) const = 0;
  // Scheduled or shown; an unknown id does nothing.
  virtual void CancelNotification(int id) = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  // The notification the app was opened with, if any (never, on the desktop).
  virtual std::optional<LocalNotification> GetLastNotificationIntent() { return std::nullopt; }
  // Shows what is due at `now`.
  virtual void Update(DateTime now) = 0;
  // In the order they were sent.
  virtual std::vector<LocalNotification> Pending() const = 0;

  // Each notification as it arrives (shown at its time), on the thread that calls Update.
  Event<const LocalNotification&> NotificationReceived;
};

// The schedule kept in memory: a due notification is shown (Show) and reported; a repeating one is
// scheduled again one interval later. Show and Close are what a real notification area adds.
class ScheduledNotificationService : public ILocalNotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels_[channel.id] = channel; }
  void DeleteChannel(const std::string& channelId) override { channels_.erase(channelId); }
  int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                   const std::string& channelId) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) const override;
  void CancelNotification(int id) override;
  void CancelAllDisplayedNotifications() override;
  void Update(DateTime now) override;
  std::vector<LocalNotification> Pending() const override;
  // Shown and not yet cleared, in the order shown.
  std::vector<LocalNotification> Displayed() const;
  bool HasChannel(const std::string& channelId) const { return channels_.count(channelId) != 0; }

 protected:
  // The notification area's own id for what it shows, if it shows anything.
  virtual std::optional<unsigned> Show(const LocalNotification& notification) = 0;
  virtual void Close(unsigned shownId) = 0;

 private:
  struct Shown {
    LocalNotification notification;
    std::optional<unsigned> areaId;
  };
  int nextId_ = 0;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  std::vector<Shown> displayed_;
};

// Where no notification area is reachable: the schedule runs, nothing is shown.
class InMemoryLocalNotificationService final : public ScheduledNotificationService {
 protected:
  std::optional<unsigned> Show(const LocalNotification& /*notification*/) override { return std::nullopt; }
  void Close(unsigned /*shownId*/) override {}
};

}  // namespace Velmora::Platform
