/*
 * Keeps the schedule in one list and what was shown in another; Update moves due entries from the
 * first to the second. A repeating notification can be in both at once under the same id, which
 * the status and cancel methods take into account.
 */
#include "Platform/Notifications/LocalNotifications.h"

#include <algorithm>

namespace Velmora::Platform {

// "daily;3" gives "daily"; without a ";" find returns npos and the whole text is the key.
std::string LocalNotification::Key() const { return intentData.substr(0, intentData.find(';')); }

int ScheduledNotificationService::SendNotification(const LocalNotification& notification,
                                                   const std::string& /*channelId*/) {
  LocalNotification scheduled = notification;
  // Ids start at 1, and any id the caller filled in is replaced.
  scheduled.id = ++nextId_;
  scheduled_.push_back(scheduled);
  return scheduled.id;
}

void ScheduledNotificationService::UpdateScheduledNotification(int id, const LocalNotification& notification,
                                                               const std::string& /*channelId*/) {
  for (LocalNotification& scheduled : scheduled_)
    if (scheduled.id == id) {
      scheduled = notification;
      // The assignment above overwrote the id with the caller's. An id not in the schedule changes
      // nothing, even if it was already shown.
      scheduled.id = id;
    }
}

NotificationStatus ScheduledNotificationService::CheckScheduledNotificationStatus(int id) const {
  // Looked at first, so a repeating notification already shown still reads as Scheduled.
  if (std::any_of(scheduled_.begin(), scheduled_.end(),
                  [id](const LocalNotification& n) { return n.id == id; }))
    return NotificationStatus::Scheduled;
  if (std::any_of(displayed_.begin(), displayed_.end(),
                  [id](const Shown& s) { return s.notification.id == id; }))
    return NotificationStatus::Delivered;
  return NotificationStatus::Unknown;
}

void ScheduledNotificationService::CancelNotification(int id) {
  std::erase_if(scheduled_, [id](const LocalNotification& n) { return n.id == id; });
  // Closed before the erase, which drops the area ids; a repeating notification may have several
  // entries here.
  for (const Shown& shown : displayed_)
    if (shown.notification.id == id && shown.areaId) Close(*shown.areaId);
  std::erase_if(displayed_, [id](const Shown& s) { return s.notification.id == id; });
}

void ScheduledNotificationService::CancelAllDisplayedNotifications() {
  for (const Shown& shown : displayed_)
    if (shown.areaId) Close(*shown.areaId);
  displayed_.clear();
}

void ScheduledNotificationService::Update(DateTime now) {
  std::vector<LocalNotification> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->fireTime > now) {
      ++it;
      continue;
    }
    // Copied before the time advances, so the shown notification carries the time it was due.
    due.push_back(*it);
    // A zero or negative interval would never get past now, so it counts as no repeat. Due at
    // 10:00 every hour and seen at 12:30, a reminder moves to 13:00.
    if (it->repeatInterval && it->repeatInterval->Ticks() > 0) {
      // The next time after now: a reminder missed for a while is shown once, not once per interval.
      while (it->fireTime <= now) it->fireTime = it->fireTime + *it->repeatInterval;
      ++it;
    } else {
      it = scheduled_.erase(it);
    }
  }
  // Shown by due time, not in the order sent.
  std::sort(due.begin(), due.end(),
            [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
  // The loop walks its own copies, so a handler may send or cancel without disturbing it; one
  // already collected is still shown.
  for (const LocalNotification& notification : due) {
    // Recorded before the event, even without an area id, so a handler can already find it among
    // those displayed.
    displayed_.push_back({notification, Show(notification)});
    NotificationReceived.Invoke(notification);
  }
}

std::vector<LocalNotification> ScheduledNotificationService::Pending() const { return scheduled_; }

std::vector<LocalNotification> ScheduledNotificationService::Displayed() const {
  std::vector<LocalNotification> shown;
  for (const Shown& s : displayed_) shown.push_back(s.notification);
  return shown;
}

}  // namespace Velmora::Platform
