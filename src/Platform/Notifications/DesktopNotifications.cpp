/*
 * Shows and closes notifications through blocking calls on one bus connection, which the service
 * owns from TryConnect until its destructor. The id the server returns from Show is what the base
 * class keeps and later hands to Close.
 */
#include "Platform/Notifications/DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include <cstdlib>
#include <cstring>

#include "Platform/Core/Log.h"

namespace Velmora::Platform {

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ObjectPath = "/org/freedesktop/Notifications";
constexpr const char* Interface = "org.freedesktop.Notifications";
// The server's default time on screen.
constexpr int32_t DefaultExpiry = -1;

}  // namespace

std::shared_ptr<DesktopNotificationService> DesktopNotificationService::TryConnect(
    const std::string& address) {
  sd_bus* bus = nullptr;
  int result = 0;
  if (address.empty()) {
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without the variable no connection is tried, even where sd-bus could find a bus through the
    // runtime directory.
    if (session == nullptr || *session == '\0') return nullptr;
    result = sd_bus_open_user(&bus);
  } else {
    result = sd_bus_new(&bus);
    if (result >= 0) result = sd_bus_set_address(bus, address.c_str());
    // Must be set before the start: it makes the connection introduce itself to the bus daemon,
    // which a plain peer connection does not do.
    if (result >= 0) result = sd_bus_set_bus_client(bus, 1);
    if (result >= 0) result = sd_bus_start(bus);
  }
  if (result < 0) {
    // Also fine when no bus was created, as sd-bus accepts null here.
    sd_bus_unref(bus);
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it.
  return std::shared_ptr<DesktopNotificationService>(new DesktopNotificationService(bus));
}

// Flushes messages still queued before the connection closes.
DesktopNotificationService::~DesktopNotificationService() { sd_bus_flush_close_unref(bus_); }

// In the Notify arguments, 0u replaces no earlier notification, and the two plain zeros are the
// element counts of the empty action and hint arrays. Failure is logged and yields no id.
std::optional<unsigned> DesktopNotificationService::Show(const LocalNotification& notification) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // No actions and no hints: the title and the text, shown for the server's default time.
  const int result =
      sd_bus_call_method(bus_, Service, ObjectPath, Interface, "Notify", &error, &reply, "susssasa{sv}i",
                         AppName, 0u, notification.largeIcon.c_str(), notification.title.c_str(),
                         notification.text.c_str(), 0, 0, DefaultExpiry);
  std::optional<unsigned> shown;
  uint32_t id = 0;
  if (result >= 0 && sd_bus_message_read(reply, "u", &id) >= 0) {
    shown = id;
  } else {
    Log::Warning(std::string("The desktop did not show a notification: ") +
                 (error.message != nullptr ? error.message : std::strerror(-result)));
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  return shown;
}

void DesktopNotificationService::Close(unsigned shownId) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // The outcome is ignored, so closing a notification the user already dismissed stays silent.
  sd_bus_call_method(bus_, Service, ObjectPath, Interface, "CloseNotification", &error, nullptr, "u",
                     static_cast<uint32_t>(shownId));
  sd_bus_error_free(&error);
}

std::shared_ptr<ILocalNotificationService> MakeLocalNotificationService() {
  if (auto desktop = DesktopNotificationService::TryConnect()) return desktop;
  return std::make_shared<InMemoryLocalNotificationService>();
}

}  // namespace Velmora::Platform
