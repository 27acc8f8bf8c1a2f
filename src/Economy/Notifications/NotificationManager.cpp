/*
 * Schedules notifications through the platform service and passes on those that arrive. Two maps
 * share the string key: one holds the service's ids, the other the reminders still pending, which
 * Keep copies to the saved record after a change. Sending fills both and cancelling clears both,
 * while an arrival ends a one-time reminder but leaves its id, so it can still be cancelled on
 * display. Arrivals come from the service's stream or from the intent that opened the app, and
 * both go through Receive into a history that is replayed to new subscribers.
 */
#include "Economy/Notifications/NotificationManager.h"

#include "Economy/Notifications/NotificationReminders.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Notifications {

using Velmora::Platform::DateTime;
using Velmora::Platform::LocalNotification;
using Velmora::Platform::NotificationStatus;
using Velmora::Platform::TimeSpan;

namespace {

LocalNotification Build(const PendingReminder& reminder) {
  LocalNotification notification;
  notification.title = reminder.title;
  notification.text = reminder.text;
  notification.smallIcon = "small";
  notification.largeIcon = "large";
  notification.fireTime = reminder.fireTime;
  // Receive splits this at the first separator, so a key must not contain a semicolon but an
  // intent may: A;x;y comes back as key A and intent x;y.
  notification.intentData = reminder.key + NotificationManager::INTENT_SEPERATOR + reminder.intent;
  notification.shouldAutoCancel = true;
  notification.number = 1;
  if (reminder.intervalTicks != 0) notification.repeatInterval = TimeSpan(reminder.intervalTicks);
  return notification;
}

}  // namespace

NotificationManager::NotificationManager(
    std::shared_ptr<Velmora::Platform::ILocalNotificationService> service,
    std::shared_ptr<const Velmora::Platform::IUtcClock> clock,
    std::optional<Velmora::Platform::Observable<bool>> applicationPause,
    std::shared_ptr<Mintwell::NotificationReminders> saved)
    : service_(std::move(service)),
      clock_(std::move(clock)),
      applicationPause_(std::move(applicationPause)),
      saved_(std::move(saved)) {
  // The callback holds a bare this, and the saved record is shared and may live longer, which is
  // why the destructor takes the callback out again.
  if (saved_)
    saved_->SetOnRestored(
        [this](const std::vector<PendingReminder>& reminders) { RestorePendingReminders(reminders); });
}

void NotificationManager::Keep() {
  // The whole list is written each time, so the record also loses reminders that have gone.
  if (saved_) saved_->SetReminders(PendingReminders());
}

NotificationManager::~NotificationManager() {
  if (saved_) saved_->SetOnRestored(nullptr);
}

void NotificationManager::Initialize() {
  service_->RegisterChannel({DEFAULT_CHANNEL_ID, "General", "Generic notifications", 3});
  disposables_.Add(service_->NotificationReceived.Subscribe(
      [this](const LocalNotification& notification) { Receive(notification, false); }));
  // The notification that opened the app is read once here and is the only one marked as reacted
  // to by the player.
  if (const auto opened = service_->GetLastNotificationIntent()) Receive(*opened, true);
  if (applicationPause_)
    disposables_.Add(applicationPause_->Subscribe([this](bool paused) {
      if (!paused) service_->CancelAllDisplayedNotifications();
    }));
}

void NotificationManager::Tick() { service_->Update(clock_->UtcNow()); }

void NotificationManager::Dispose() {
  // The maps and the saved record are left alone, so shutting down does not cost the player
  // pending reminders.
  disposables_.Dispose();
  service_->DeleteChannel(DEFAULT_CHANNEL_ID);
}

void NotificationManager::SendNotification(const std::string& key, const std::string& title,
                                           const std::string& text, DateTime fireDate,
                                           const std::string& intent, TimeSpan interval) {
  const PendingReminder reminder{key, title, text, fireDate, intent, interval.Ticks()};
  const LocalNotification notification = Build(reminder);
  // Stored before the service is asked, so both the update and the fresh send below save the new
  // version.
  reminders_[key] = reminder;
  if (const auto known = notifications_.find(key); known != notifications_.end()) {
    // An update keeps the service's id. A notification that is no longer scheduled cannot be
    // moved, so its id is dropped and a new one is sent.
    if (service_->CheckScheduledNotificationStatus(known->second) == NotificationStatus::Scheduled) {
      service_->UpdateScheduledNotification(known->second, notification, DEFAULT_CHANNEL_ID);
      Keep();
      return;
    }
    notifications_.erase(known);
  }
  notifications_[key] = service_->SendNotification(notification, DEFAULT_CHANNEL_ID);
  Keep();
}

void NotificationManager::CancelNotification(const std::string& key) {
  // The two maps are checked separately because a one-time reminder that was shown is gone from
  // this one while its id is still known.
  if (reminders_.erase(key) != 0) Keep();
  const auto known = notifications_.find(key);
  if (known == notifications_.end()) return;
  service_->CancelNotification(known->second);
  notifications_.erase(known);
}

void NotificationManager::Receive(const LocalNotification& notification, bool userReacted) {
  const std::string& data = notification.intentData;
  const auto separator = data.find(INTENT_SEPERATOR);
  ReceivedNotification received;
  // Without a separator the position is npos, so the whole string becomes the key and the intent
  // stays empty.
  received.key = data.substr(0, separator);
  received.intent = separator == std::string::npos ? std::string() : data.substr(separator + 1);
  received.fireDateTime = notification.fireTime;
  received.userReacted = userReacted;
  // Taken before the push below: with three arrivals held, the next gets 4. MarkReported relies on
  // these numbers rising without gaps, so the history must not be trimmed.
  received.serial = static_cast<int64_t>(received_.size()) + 1;
  // Shown: no longer pending, unless it repeats.
  if (const auto reminder = reminders_.find(received.key);
      reminder != reminders_.end() && reminder->second.intervalTicks == 0)
    reminders_.erase(reminder);
  else if (reminder != reminders_.end())
    reminder->second.fireTime = reminder->second.fireTime + TimeSpan(reminder->second.intervalTicks);
  // Saved before subscribers are told. A repeating reminder due at 10:00 with a one-hour interval
  // is recorded here as due at 11:00.
  Keep();
  received_.push_back(received);
  receivedNotificationSubject_.OnNext(received);
}

Velmora::Platform::Observable<ReceivedNotification> NotificationManager::receivedNotification() const {
  return Velmora::Platform::Observable<ReceivedNotification>::Create(
      [this](Velmora::Platform::Observer<ReceivedNotification> observer) {
        // Copied first: a subscriber may receive more while it is being replayed to.
        const std::vector<ReceivedNotification> history = received_;
        for (const ReceivedNotification& notification : history) observer.OnNext(notification);
        return receivedNotificationSubject_.Subscribe(std::move(observer));
      });
}

// One high-water mark is enough because arrivals are delivered in serial order. With 3 reported, 1
// to 3 give false and 4 gives true and becomes the mark. Asking for 5 before 4 would make 4 count
// as reported.
bool NotificationManager::MarkReported(const ReceivedNotification& notification) {
  if (notification.serial <= reported_) return false;
  reported_ = notification.serial;
  return true;
}

std::vector<PendingReminder> NotificationManager::PendingReminders() const {
  std::vector<PendingReminder> pending;
  // The map yields the reminders sorted by key, so the same set gives the same list whatever order
  // it was scheduled in.
  for (const auto& [key, reminder] : reminders_) pending.push_back(reminder);
  return pending;
}

void NotificationManager::RestorePendingReminders(const std::vector<PendingReminder>& reminders) {
  const DateTime now = clock_->UtcNow();
  // A copy: rescheduling writes the saved record, which `reminders` may be.
  const std::vector<PendingReminder> restored = reminders;
  for (const PendingReminder& reminder : restored) {
    PendingReminder next = reminder;
    if (next.fireTime <= now) {
      // Skipping here also keeps the loop below from running forever on an interval that never
      // moves the time on. A daily reminder saved for Monday 09:00 and restored on Wednesday at
      // 10:00 steps to Thursday 09:00.
      if (next.intervalTicks <= 0) continue;
      while (next.fireTime <= now) next.fireTime = next.fireTime + TimeSpan(next.intervalTicks);
    }
    // Reached only by reminders that are kept, so a dropped one leaves whatever this run already
    // scheduled under its key.
    CancelNotification(next.key);
    SendNotification(next.key, next.title, next.text, next.fireTime, next.intent,
                     TimeSpan(next.intervalTicks));
  }
  // The record loses what was dropped.
  Keep();
}

}  // namespace Velmora::Notifications
