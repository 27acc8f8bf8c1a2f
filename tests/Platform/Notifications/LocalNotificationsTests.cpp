/*
 * Tests scheduled local notifications in two forms: an in-memory service, and a desktop service
 * that shows them over D-Bus. Time is passed to Update by hand, so being due doesn't depend on the
 * clock. For the desktop form the fixture starts its own bus daemon and answers on it from a
 * second thread, storing the calls it receives in a list guarded by a mutex. The test thread reads
 * copies of that list.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Notifications/DesktopNotifications.h"
#include "Platform/Notifications/LocalNotifications.h"

namespace Velmora::Platform {
namespace {

// Builds the texts from the key: "soon" gives "soon title", "soon text" and the intent data
// "soon;". The first test expects Key() to give back "soon" without the semicolon.
LocalNotification At(DateTime time, std::string key, std::optional<TimeSpan> repeat = std::nullopt) {
  LocalNotification notification;
  notification.title = key + " title";
  notification.text = key + " text";
  notification.fireTime = time;
  notification.intentData = key + ";";
  notification.repeatInterval = repeat;
  return notification;
}

const DateTime Noon(2026, 3, 14, 12, 0, 0);

TEST(LocalNotificationServiceTest, DueNotificationsArriveInTimeOrderAndRepeatingOnesComeBack) {
  InMemoryLocalNotificationService service;
  std::vector<std::string> arrived;
  auto subscription = service.NotificationReceived.Subscribe([&](const LocalNotification& n) {
    // The minute shows which due time was reported: the one at 12:01 becomes "daily@1".
    arrived.push_back(n.Key() + "@" + std::to_string(n.fireTime.Minute()));
  });
  // Sent out of time order on purpose, so that delivery in sending order would fail the test.
  const int later = service.SendNotification(At(Noon.AddMinutes(10), "late"), "default_channel");
  const int sooner = service.SendNotification(At(Noon.AddMinutes(5), "soon"), "default_channel");
  const int daily = service.SendNotification(At(Noon.AddMinutes(1), "daily", TimeSpan::FromHours(24)), "c");
  service.Update(Noon);
  EXPECT_TRUE(arrived.empty());
  // One late update delivers everything that came due since the last one, sorted by due time.
  service.Update(Noon.AddMinutes(30));
  EXPECT_EQ(arrived, (std::vector<std::string>{"daily@1", "soon@5", "late@10"}));
  EXPECT_EQ(service.CheckScheduledNotificationStatus(sooner), NotificationStatus::Delivered);
  EXPECT_EQ(service.CheckScheduledNotificationStatus(daily), NotificationStatus::Scheduled) << "it repeats";
  // The next time counts from the planned 12:01, not from the update at 12:30, so a late update
  // doesn't shift the daily time.
  EXPECT_EQ(service.Pending().at(0).fireTime, Noon.AddMinutes(1).AddHours(24));

  service.CancelNotification(later);
  // Cancelling works on a delivered notification too: its status is forgotten.
  EXPECT_EQ(service.CheckScheduledNotificationStatus(later), NotificationStatus::Unknown);
  service.CancelAllDisplayedNotifications();
  EXPECT_TRUE(service.Displayed().empty());
  EXPECT_EQ(service.Pending().size(), 1u) << "clearing the shown ones keeps the scheduled";
  service.CancelNotification(12345);  // unknown: nothing
}

// A private session bus with a stand-in of the desktop's notification service on it, recording
// every call; nothing reaches a real desktop.
class DesktopNotificationTest : public ::testing::Test {
 protected:
  struct Call {
    std::string method;
    std::string summary;
    std::string body;
    uint32_t id = 0;
  };

  void SetUp() override {
    // The daemon prints its address and then its process id, one per line, and goes on in the
    // background. Closing the pipe therefore doesn't stop it, and the id is kept so that TearDown
    // can.
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    ASSERT_NE(daemon, nullptr);
    char line[512] = {};
    if (fgets(line, sizeof(line), daemon) != nullptr) address_ = Trim(line);
    if (fgets(line, sizeof(line), daemon) != nullptr) pid_ = std::atoi(line);
    pclose(daemon);
    ASSERT_FALSE(address_.empty()) << "dbus-daemon did not start";
    ASSERT_GE(sd_bus_new(&server_), 0);
    ASSERT_GE(sd_bus_set_address(server_, address_.c_str()), 0);
    // Marks the connection as a client of a bus daemon, not a direct peer link. Without it there
    // would be no bus to ask for a name below.
    ASSERT_GE(sd_bus_set_bus_client(server_, 1), 0);
    ASSERT_GE(sd_bus_start(server_), 0);
    // The methods are registered before the name is requested, so whoever finds the name also
    // finds something that answers.
    ASSERT_GE(sd_bus_add_object_vtable(server_, nullptr, "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", kVtable, this),
              0);
    ASSERT_GE(sd_bus_request_name(server_, "org.freedesktop.Notifications", 0), 0);
    // From here until the join in TearDown this thread alone uses the connection, since an sd-bus
    // connection must not be used from two threads at once.
    serving_ = std::thread([this] {
      while (running_) {
        // A positive result means something was handled and more may be waiting, so the loop
        // processes again before it sleeps.
        if (sd_bus_process(server_, nullptr) > 0) continue;
        // The wait is in microseconds: at most 20 ms pass before the running flag is checked
        // again, which bounds how long TearDown blocks.
        sd_bus_wait(server_, 20'000);
      }
    });
  }
  // GoogleTest calls this even when SetUp failed halfway, which is why the thread and the process
  // id are checked first. The thread has to be joined before its connection is closed, and the
  // daemon goes last.
  void TearDown() override {
    running_ = false;
    if (serving_.joinable()) serving_.join();
    sd_bus_flush_close_unref(server_);
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  // Returns a copy made under the lock, because the serving thread may append at any time.
  std::vector<Call> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  static std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  static int OnNotify(sd_bus_message* message, void* self, sd_bus_error*);
  static int OnClose(sd_bus_message* message, void* self, sd_bus_error*);
  // Defined after the handlers it points to. sd-bus keeps a pointer to this table, so it must live
  // as long as the connection; a static member does.
  static const sd_bus_vtable kVtable[];

  std::string address_;
  int pid_ = 0;
  sd_bus* server_ = nullptr;
  std::thread serving_;
  std::atomic<bool> running_{true};
  std::mutex mutex_;
  std::vector<Call> calls_;
  uint32_t nextId_ = 40;
};

// Runs on the serving thread, with the fixture passed in as the user data given at registration.
int DesktopNotificationTest::OnNotify(sd_bus_message* message, void* self, sd_bus_error*) {
  auto& test = *static_cast<DesktopNotificationTest*>(self);
  const char* app = nullptr;
  uint32_t replaces = 0;
  const char* icon = nullptr;
  const char* summary = nullptr;
  const char* body = nullptr;
  // Reads the first five arguments and leaves the rest of the message unread. The strings belong
  // to the message, so they are copied into the record before returning.
  if (sd_bus_message_read(message, "susss", &app, &replaces, &icon, &summary, &body) < 0) return -EINVAL;
  std::lock_guard lock(test.mutex_);
  // Raised before use, so the first id handed out is 41.
  const uint32_t id = ++test.nextId_;
  // The record is stored before the reply goes out, so a caller that has its reply can rely on the
  // call being in the list.
  test.calls_.push_back({"Notify", summary, body, id});
  return sd_bus_reply_method_return(message, "u", id);
}

int DesktopNotificationTest::OnClose(sd_bus_message* message, void* self, sd_bus_error*) {
  auto& test = *static_cast<DesktopNotificationTest*>(self);
  uint32_t id = 0;
  if (sd_bus_message_read(message, "u", &id) < 0) return -EINVAL;
  std::lock_guard lock(test.mutex_);
  test.calls_.push_back({"CloseNotification", "", "", id});
  return sd_bus_reply_method_return(message, "");
}

// The signature strings must match what the caller sends, or sd-bus refuses the call before the
// handler runs.
const sd_bus_vtable DesktopNotificationTest::kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &DesktopNotificationTest::OnNotify,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", &DesktopNotificationTest::OnClose,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

TEST_F(DesktopNotificationTest, ADueReminderIsShownOnTheDesktopAndClosedWhenCleared) {
  auto service = DesktopNotificationService::TryConnect(address_);
  ASSERT_NE(service, nullptr);
  service->SendNotification(At(Noon.AddMinutes(5), "COLLECT"), "default_channel");
  service->Update(Noon);
  EXPECT_TRUE(Calls().empty()) << "not shown before its time";
  // Exactly at the due time counts as due.
  service->Update(Noon.AddMinutes(5));
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "Notify");
  EXPECT_EQ(calls[0].summary, "COLLECT title");
  EXPECT_EQ(calls[0].body, "COLLECT text");
  service->CancelAllDisplayedNotifications();
  calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].method, "CloseNotification");
  EXPECT_EQ(calls[1].id, calls[0].id) << "the desktop's own id";
}

TEST(DesktopNotificationServiceTest, WithoutABusThereIsNoDesktopService) {
  // A bus that can't be reached gives a null pointer, not an exception, so callers have to check
  // the result.
  EXPECT_EQ(DesktopNotificationService::TryConnect("unix:path=/nonexistent/bus"), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
