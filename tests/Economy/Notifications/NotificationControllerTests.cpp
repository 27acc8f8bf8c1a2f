/*
 * Follows a reminder from the controller through the manager into a notification service, and back
 * as an analytics event when its time has come. The fixture joins a manual clock, an in-memory
 * service, a pause stream and the list of saved reminders; Advance moves the clock and ticks the
 * manager. Results are read from the service's pending and displayed notifications, from the saved
 * list and from the recorded events. The restart test replaces the service, the list and the
 * manager halfway and carries over only a copy of the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Economy/Managers/IAnalyticsEventLog.h"
#include "Economy/Notifications/NotificationController.h"
#include "Economy/Notifications/NotificationManager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Notifications::NotificationManager;
using Velmora::Notifications::PendingReminder;
using Velmora::Platform::DateTime;
using Velmora::Platform::InMemoryLocalNotificationService;
using Velmora::Platform::LocalNotification;
using Velmora::Platform::TimeSpan;

// Keeps the events in the order they were logged, so tests can address them by index.
class RecordingEventLog final : public IAnalyticsEventLog {
 public:
  struct Event {
    std::string name;
    Velmora::Platform::AnalyticsParameters parameters;
  };
  void LogEvent(const std::string& eventName,
                const Velmora::Platform::AnalyticsParameters& eventParams) override {
    events.push_back({eventName, eventParams});
  }
  // Adds a fixed "7", which lets a test see that the controller passed its parameters through here
  // before logging them.
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters eventParams) override {
    // Made a std::string explicitly, because Text reads values back with std::get<std::string>.
    eventParams.Add("accumulated_session_time", std::string("7"));
    return eventParams;
  }
  // Throws for an event that was not logged and for a value that is not a string, so a wrong type
  // fails the test instead of being converted.
  std::string Text(size_t event, const std::string& key) const {
    return std::get<std::string>(events.at(event).parameters.At(key));
  }
  std::vector<Event> events;
};

// The app opened from a notification, as a phone would tell it.
class OpenedFromNotification final : public Velmora::Platform::ScheduledNotificationService {
 public:
  // An empty optional means an ordinary start; a test sets the field before the manager is
  // initialised.
  std::optional<LocalNotification> GetLastNotificationIntent() override { return opened; }
  std::optional<LocalNotification> opened;

 protected:
  // The test using this class only reads the opening notification, so showing hands out no id and
  // closing does nothing.
  std::optional<unsigned> Show(const LocalNotification&) override { return std::nullopt; }
  void Close(unsigned) override {}
};

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override { manager_->Initialize(); }
  // Disposes whichever manager the member points to at the end, which after the restart test is
  // the second one.
  void TearDown() override { manager_->Dispose(); }
  // Returns a started controller on the fixture's current manager. Its text lookup answers with
  // table and key joined by a colon, such as "Common:COLLECT_YOUR_IDLE_CASH_NOTIF_TITLE", so an
  // assertion shows both what was asked for and where.
  std::shared_ptr<NotificationController> Controller() {
    auto controller = std::make_shared<NotificationController>(
        manager_, clock_, [](const std::string& key, const std::string& table) { return table + ":" + key; },
        log_);
    controller->Initialize();
    return controller;
  }
  // Keeps the service's order, which the tests compare as well as the keys.
  std::vector<std::string> PendingKeys() const {
    std::vector<std::string> keys;
    for (const auto& pending : service_->Pending()) keys.push_back(pending.Key());
    return keys;
  }
  // The tick has to follow the clock change, since it is what lets the manager deliver what has
  // become due. Moving the clock alone only changes the time that later calls start from.
  void Advance(TimeSpan span) {
    clock_->Advance(span);
    manager_->Tick();
  }

  std::shared_ptr<Velmora::Platform::ManualUtcClock> clock_ =
      std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0));
  std::shared_ptr<InMemoryLocalNotificationService> service_ =
      std::make_shared<InMemoryLocalNotificationService>();
  // Carries true when the app goes to the background and false when it returns. It stands above
  // the manager, whose initialiser takes its observable.
  Velmora::Platform::Subject<bool> pause_;
  // Shared with the manager, so a test can look at exactly what a save would contain.
  std::shared_ptr<NotificationReminders> saved_ = std::make_shared<NotificationReminders>();
  std::shared_ptr<NotificationManager> manager_ =
      std::make_shared<NotificationManager>(service_, clock_, pause_.AsObservable(), saved_);
  std::shared_ptr<RecordingEventLog> log_ = std::make_shared<RecordingEventLog>();
};

TEST_F(NotificationsTest, EachReminderIsOneScheduledNotificationReplacedWhenSetAgain) {
  auto notifications = Controller();
  notifications->AddIdleCashCollectNotification();
  // The first call, at 12:00:00, asks for 13:00:00; the second, at 12:00:30, asks for 13:00:30.
  // Both use one key, so only the later time may remain.
  clock_->Advance(TimeSpan::FromSeconds(30));
  notifications->AddIdleCashCollectNotification();
  notifications->AddBarrierUnlockCompleteNotification(DateTime(2026, 3, 14, 18, 0, 0));
  notifications->AddBoostExpireNotification(DateTime(2026, 3, 15, 9, 0, 0));
  auto pending = service_->Pending();
  ASSERT_EQ(PendingKeys(), (std::vector<std::string>{NotificationController::IDLE_CASH_NOTIFICATION,
                                                     NotificationController::BARRIER_UNLOCK_NOTIFICATION,
                                                     NotificationController::BOOST_EXPIRED_NOTIFICATION}));
  EXPECT_EQ(pending[0].fireTime, DateTime(2026, 3, 14, 13, 0, 30)) << "an hour after the latest call";
  EXPECT_EQ(pending[0].title, "Common:COLLECT_YOUR_IDLE_CASH_NOTIF_TITLE");
  EXPECT_EQ(pending[0].text, "Common:COLLECT_YOUR_IDLE_CASH_NOTIF_TEXT");
  // The intent data is the key, a semicolon and then the intent, which is empty for this reminder.
  EXPECT_EQ(pending[0].intentData, "COLLECT_YOUR_IDLE_CASH_NOTIF;");
  EXPECT_FALSE(pending[0].repeatInterval.has_value());
  EXPECT_TRUE(service_->HasChannel(NotificationManager::DEFAULT_CHANNEL_ID));

  // A new removal replaces the barrier's reminder; finishing it removes it.
  notifications->AddBarrierUnlockCompleteNotification(DateTime(2026, 3, 14, 20, 0, 0));
  // The barrier's reminder was at index 1 and is now last: the controller's replacement is a new
  // entry behind the others, not a change of the old one.
  EXPECT_EQ(service_->Pending()[2].fireTime, DateTime(2026, 3, 14, 20, 0, 0));
  notifications->ClearBarrierUnlockCompleteNotification();
  // The second call finds nothing to clear and must leave the other two reminders alone.
  notifications->ClearBarrierUnlockCompleteNotification();
  EXPECT_EQ(PendingKeys(), (std::vector<std::string>{NotificationController::IDLE_CASH_NOTIFICATION,
                                                     NotificationController::BOOST_EXPIRED_NOTIFICATION}));
}

TEST_F(NotificationsTest, SendingAKeyStillScheduledUpdatesItInPlace) {
  manager_->SendNotification("K", "t", "x", DateTime(2026, 3, 14, 13, 0, 0), "a");
  // Kept to show that a direct send under the same key retains the notification's id, while its
  // time, texts, intent and repeat interval may all change.
  const int id = service_->Pending()[0].id;
  manager_->SendNotification("K", "t2", "x2", DateTime(2026, 3, 14, 14, 0, 0), "b", TimeSpan::FromHours(1));
  ASSERT_EQ(service_->Pending().size(), 1u);
  EXPECT_EQ(service_->Pending()[0].id, id);
  EXPECT_EQ(service_->Pending()[0].intentData, "K;b");
  EXPECT_EQ(service_->Pending()[0].repeatInterval, TimeSpan::FromHours(1));
  // Cancelling a key that was never sent must not touch the one that is pending.
  manager_->CancelNotification("unknown");
  EXPECT_EQ(service_->Pending().size(), 1u);
}

TEST_F(NotificationsTest, AReminderArrivesAtItsTimeAndIsReportedOnceAcrossMainScenes) {
  auto first = Controller();
  first->AddBoostExpireNotification(DateTime(2026, 3, 14, 12, 30, 15));
  // At 12:29 the reminder for 12:30:15 is still ahead; the next step, to 12:31, passes it.
  Advance(TimeSpan::FromMinutes(29));
  EXPECT_TRUE(log_->events.empty());
  Advance(TimeSpan::FromMinutes(2));
  ASSERT_EQ(log_->events.size(), 1u);
  EXPECT_EQ(log_->events[0].name, "local_notification");
  EXPECT_EQ(log_->Text(0, "accumulated_session_time"), "7");
  EXPECT_EQ(log_->Text(0, "notification_key"), NotificationController::BOOST_EXPIRED_NOTIFICATION);
  EXPECT_EQ(log_->Text(0, "notification_intent"), "");
  EXPECT_EQ(log_->Text(0, "notification_reacted"), "False");
  // The reported time is the scheduled 12:30:15, not 12:31:00, when the tick noticed it.
  EXPECT_EQ(log_->Text(0, "notification_time"), "12:30:15");
  EXPECT_EQ(log_->Text(0, "notification_date"), "2026-03-14");
  EXPECT_TRUE(service_->Pending().empty());
  EXPECT_TRUE(saved_->reminders().empty()) << "shown: no longer kept";

  // The next main scene's controller replays what arrived, and reports nothing again.
  first->Dispose();
  // The manager outlives the controllers, so the new one is told of the same arrival; the event
  // count staying at one shows it was already marked as reported.
  auto second = Controller();
  EXPECT_EQ(log_->events.size(), 1u);
  EXPECT_EQ(service_->Displayed().size(), 1u);
  // The displayed notification stays until the app has been paused and resumed; arriving or being
  // reported does not remove it.
  pause_.OnNext(true);
  pause_.OnNext(false);
  EXPECT_TRUE(service_->Displayed().empty()) << "back in the foreground, the shown ones are cleared";
}

TEST(NotificationManagerTest, TheNotificationThatOpenedTheAppIsReportedAsReactedOnceTheSceneStarts) {
  auto clock = std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0));
  auto service = std::make_shared<OpenedFromNotification>();
  service->opened = LocalNotification{};
  service->opened->intentData = "BARRIER_UNLOCK_COMPLETED_NOTIF";  // no ";": an empty intent
  service->opened->fireTime = DateTime(2026, 3, 14, 9, 5, 0);
  auto manager = std::make_shared<NotificationManager>(service, clock);
  // The manager reads the opening notification while no controller exists yet, so it has to hold
  // on to it until one is initialised.
  manager->Initialize();
  auto log = std::make_shared<RecordingEventLog>();
  // The text lookup can be empty because this test adds no reminder that would need a title.
  NotificationController controller(manager, clock, {}, log);
  controller.Initialize();
  ASSERT_EQ(log->events.size(), 1u);
  EXPECT_EQ(log->events[0].name, "local_notification_reacted");
  EXPECT_EQ(log->Text(0, "notification_reacted"), "True");
  EXPECT_EQ(log->Text(0, "notification_key"), "BARRIER_UNLOCK_COMPLETED_NOTIF");
  EXPECT_EQ(log->Text(0, "notification_intent"), "");
  manager->Dispose();
}

TEST_F(NotificationsTest, AfterARestartThePendingRemindersAreScheduledAgainAndKnownByKey) {
  auto notifications = Controller();
  notifications->AddIdleCashCollectNotification();  // 13:00
  notifications->AddBarrierUnlockCompleteNotification(DateTime(2026, 3, 14, 12, 10, 0));
  notifications->AddBoostExpireNotification(DateTime(2026, 3, 14, 18, 0, 0));
  manager_->SendNotification("DAILY", "t", "x", DateTime(2026, 3, 14, 12, 20, 0), "",
                             TimeSpan::FromHours(24));
  // It is now 12:05 and the earliest reminder is due at 12:10, so all four are still kept.
  Advance(TimeSpan::FromMinutes(5));
  // A copy, taken before the disposals below, so nothing they do to the list can alter it.
  const NotificationReminders written = *saved_;  // what the quit writes
  ASSERT_EQ(written.reminders().size(), 4u);
  notifications->Dispose();
  manager_->Dispose();

  // The game was closed from 12:05 to 12:30: the barrier's and the daily reminder's times passed.
  clock_->Set(DateTime(2026, 3, 14, 12, 30, 0));
  // The service and the list start empty, as in a new process.
  service_ = std::make_shared<InMemoryLocalNotificationService>();
  saved_ = std::make_shared<NotificationReminders>();
  manager_ = std::make_shared<NotificationManager>(service_, clock_, std::nullopt, saved_);
  manager_->Initialize();
  // The manager already holds this list when the save is loaded into it, and the loading is what
  // schedules the reminders again.
  saved_->LoadSave(written);
  auto pending = service_->Pending();
  // The barrier's 12:10 reminder came once and was missed, so it is dropped. The rest are in order
  // of key, not in the order they were first sent.
  ASSERT_EQ(PendingKeys(),
            (std::vector<std::string>{"BOOST_EXPIRED_NOTIF", "COLLECT_YOUR_IDLE_CASH_NOTIF", "DAILY"}));
  EXPECT_EQ(pending[1].fireTime, DateTime(2026, 3, 14, 13, 0, 0));
  EXPECT_EQ(pending[1].title, "Common:COLLECT_YOUR_IDLE_CASH_NOTIF_TITLE");
  // 12:20 has passed by 12:30, so one interval of 24 hours is added, giving 12:20 on the next day.
  EXPECT_EQ(pending[2].fireTime, DateTime(2026, 3, 15, 12, 20, 0))
      << "a repeating one comes at its next time";
  EXPECT_EQ(saved_->reminders().size(), 3u) << "the missed one is no longer kept";

  // Known by key again: cancelled and replaced, never shown twice.
  notifications = Controller();
  notifications->AddBoostExpireNotification(DateTime(2026, 3, 14, 19, 0, 0));
  EXPECT_EQ(service_->Pending().size(), 3u);
  // From 12:30 to 13:30 only the idle cash reminder at 13:00 falls due. A single event also shows
  // that the missed barrier reminder was never reported.
  Advance(TimeSpan::FromHours(1));
  ASSERT_EQ(log_->events.size(), 1u);
  EXPECT_EQ(log_->Text(0, "notification_key"), "COLLECT_YOUR_IDLE_CASH_NOTIF");
}

}  // namespace
}  // namespace Velmora::Mintwell
