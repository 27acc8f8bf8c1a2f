#pragma once
// The reminders not yet shown, as the player's save keeps them: the notification manager writes
// every change through to the live record, and a loaded save hands its reminders back to the
// manager, which schedules them again.
#include <functional>
#include <vector>

#include "Economy/Notifications/NotificationManager.h"

namespace Velmora::Mintwell {

class NotificationReminders {
 public:
  const std::vector<Velmora::Notifications::PendingReminder>& reminders() const { return reminders_; }
  void SetReminders(std::vector<Velmora::Notifications::PendingReminder> reminders) {
    reminders_ = std::move(reminders);
  }

  // What a load brings: the live record takes it and tells its owner.
  void LoadSave(const NotificationReminders& read);
  void SetOnRestored(
      std::function<void(const std::vector<Velmora::Notifications::PendingReminder>&)> onRestored) {
    onRestored_ = std::move(onRestored);
  }

 private:
  std::vector<Velmora::Notifications::PendingReminder> reminders_;
  std::function<void(const std::vector<Velmora::Notifications::PendingReminder>&)> onRestored_;
};

}  // namespace Velmora::Mintwell
