#pragma once
// Local notifications on the desktop's notification area: the freedesktop notification service
// (org.freedesktop.Notifications on the session bus, through sd-bus). Reminders due while the game
// runs are shown at their time; nothing is shown while it is closed.
#include <memory>
#include <string>

#include "Platform/Notifications/LocalNotifications.h"

struct sd_bus;

namespace Velmora::Platform {

class DesktopNotificationService final : public ScheduledNotificationService {
 public:
  static constexpr const char* AppName = "Grillhaus";

  // None when the bus at `address` (empty: the session bus) cannot be reached.
  static std::shared_ptr<DesktopNotificationService> TryConnect(const std::string& address = {});
  ~DesktopNotificationService() override;
  DesktopNotificationService(const DesktopNotificationService&) = delete;
  DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

 protected:
  std::optional<unsigned> Show(const LocalNotification& notification) override;
  void Close(unsigned shownId) override;

 private:
  explicit DesktopNotificationService(sd_bus* bus) : bus_(bus) {}
  sd_bus* bus_;
};

// The desktop's service when a session bus is there, else the in-memory one, silently.
std::shared_ptr<ILocalNotificationService> MakeLocalNotificationService();

}  // namespace Velmora::Platform
