/*
 * Checks how Event delivers calls to its handlers: in order of subscription, by reference, and by
 * fixed rules when the list changes during a call. Subscribe returns a Disposable that ends the
 * subscription, and AsObservable offers the same calls as a stream.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reactive/Event.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;

namespace {

struct Sender {
  std::string name;
};
struct ChangedArgs {
  int value;
};

}  // namespace

TEST(EventTest, EventWithoutArgumentsRunsHandlersInOrder) {
  Event<> started;
  std::vector<std::string> log;
  // The handle has to be kept in a variable, since destroying it would unsubscribe the handler at
  // once.
  auto a = started.Subscribe([&] { log.push_back("a"); });
  auto b = started.Subscribe([&] { log.push_back("b"); });
  started.Invoke();
  b.Dispose();
  started.Invoke();
  EXPECT_THAT(log, ElementsAre("a", "b", "a"));
}

TEST(EventTest, SenderAndArgumentsArePassedByReference) {
  Event<const Sender&, const ChangedArgs&> changed;
  const Sender sender{"toggle"};
  const Sender* seen = nullptr;
  int value = 0;
  auto d = changed.Subscribe([&](const Sender& s, const ChangedArgs& args) {
    // Comparing addresses proves that the sender was not copied. The arguments are a temporary
    // that lasts only for the Invoke call, so the handler copies the number out.
    seen = &s;
    value = args.value;
  });
  changed.Invoke(sender, ChangedArgs{7});
  EXPECT_EQ(seen, &sender);
  EXPECT_EQ(value, 7);
}

TEST(EventTest, HandlersDisposedOrAddedDuringInvokeFollowTheDeliveryRules) {
  Event<int> event;
  std::vector<std::string> log;
  Disposable second;
  // Keeps the new subscription alive after the handler returns; a local handle would end it right
  // there.
  std::vector<Disposable> added;
  auto first = event.Subscribe([&](int v) {
    log.push_back("first" + std::to_string(v));
    // Disposal takes effect within the running call, so second never sees 1. The handler added
    // below has to wait for the next call and therefore starts with 2.
    second.Dispose();
    if (v == 1) added.push_back(event.Subscribe([&](int w) { log.push_back("added" + std::to_string(w)); }));
  });
  second = event.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_THAT(log, ElementsAre("first1", "first2", "added2"));
}

TEST(EventTest, HasSubscribersFollowsDisposal) {
  Event<> event;
  EXPECT_FALSE(event.HasSubscribers());
  auto d = event.Subscribe([] {});
  EXPECT_TRUE(event.HasSubscribers());
  d.Dispose();
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, AsObservableCarriesUnitOrTheArgument) {
  Event<> ping;
  Event<const std::string&> named;
  int pings = 0;
  std::vector<std::string> names;
  // An event without arguments has no value to pass on, so its stream carries Unit as a
  // placeholder.
  auto a = ping.AsObservable().Subscribe([&](const Unit&) { ++pings; });
  auto b = named.AsObservable().Subscribe([&](const std::string& n) { names.push_back(n); });
  ping.Invoke();
  named.Invoke("x");
  a.Dispose();
  ping.Invoke();
  EXPECT_EQ(pings, 1);
  EXPECT_THAT(names, ElementsAre("x"));
}
