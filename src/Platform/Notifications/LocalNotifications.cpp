#include "Platform/Notifications/LocalNotifications.h"

#include <algorithm>

namespace Velmora::Platform {

void InMemoryLocalNotificationService::Schedule(const LocalNotification& notification) {
  Cancel(notification.id);
  pending_.push_back(notification);
}

void InMemoryLocalNotificationService::Cancel(const std::string& id) {
  std::erase_if(pending_, [&id](const LocalNotification& n) { return n.id == id; });
}

}  // namespace Velmora::Platform
