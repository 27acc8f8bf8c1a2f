/*
 * Copies a loaded save's reminders into this record, then reports them if a callback is set.
 */
#include "Economy/Notifications/NotificationReminders.h"

namespace Velmora::Mintwell {

void NotificationReminders::LoadSave(const NotificationReminders& read) {
  reminders_ = read.reminders_;
  if (onRestored_) onRestored_(reminders_);
}

}  // namespace Velmora::Mintwell
