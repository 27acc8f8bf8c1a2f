#pragma once
// Notifications the system shows while the game is closed, scheduled by id: scheduling an id
// again replaces it, cancelling one that is not pending does nothing. The desktop has no such
// service, so the in-memory one keeps the pending list and shows nothing.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"

namespace Velmora::Platform {

struct LocalNotification {
  std::string id;
  // Text keys; the service shows them in the player's language.
  std::string title;
  std::string body;
  DateTime fireTime;
  std::string intent;
  std::optional<TimeSpan> repeat;
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(const std::string& id) = 0;
  // In the order they were scheduled.
  virtual std::vector<LocalNotification> Pending() const = 0;
};

class InMemoryLocalNotificationService final : public ILocalNotificationService {
 public:
  void Schedule(const LocalNotification& notification) override;
  void Cancel(const std::string& id) override;
  std::vector<LocalNotification> Pending() const override { return pending_; }

 private:
  std::vector<LocalNotification> pending_;
};

}  // namespace Velmora::Platform
