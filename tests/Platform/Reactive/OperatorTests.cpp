/*
 * Tests the stream operators, timers, buffering and shared connections. Subjects serve as sources
 * and a ManualScheduler as the clock, so a test pushes values or advances time by hand and no real
 * time passes. A Probe turns what arrives into lines of text, with "done" for completion and
 * "error" plus the message for a failure, and the test compares that log. Disposal is checked
 * through HasObservers and PendingCount, which show whether a source or timer is still held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Reactive/ConnectableObservable.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Timer.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The message can be read only by throwing the exception again. The pointer must not be null, and
// an exception not derived from std::exception would pass out of this function.
std::string ErrorText(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
}

// Subscribes to a stream and records values, completion and error as text.
template <class T, class Format>
struct Probe {
  // Declared before the subscription so that it is destroyed after it, and so that it already
  // exists when a source completes during Subscribe.
  std::vector<std::string> log;
  Disposable subscription;
  // The handlers capture this, so a Probe must stay where it was built; a copy or move would leave
  // them writing to the old object.
  Probe(const Observable<T>& source, Format format) {
    subscription = source.Subscribe([this, format](const T& v) { log.push_back(format(v)); },
                                    [this](std::exception_ptr e) { log.push_back("error " + ErrorText(e)); },
                                    [this] { log.push_back("done"); });
  }
};

auto IntText = [](std::int64_t v) { return std::to_string(v); };
auto ListText = [](const std::vector<int>& v) {
  std::string text = "[";
  // A length above 1 means that something follows the bracket, so a comma goes before each number
  // but the first: 1 and 2 give [1,2].
  for (int x : v) text += (text.size() > 1 ? "," : "") + std::to_string(x);
  return text + "]";
};

}  // namespace

TEST(OperatorTest, WhereAndSelectPassValuesCompletionAndErrors) {
  Subject<int> source;
  Probe probe(
      source.AsObservable().Where([](int v) { return v % 2 == 0; }).Select([](int v) { return v * 10; }),
      IntText);
  for (int v : {1, 2, 3, 4}) source.OnNext(v);
  source.OnCompleted();
  EXPECT_THAT(probe.log, ElementsAre("20", "40", "done"));

  Subject<int> failing;
  Probe failed(failing.AsObservable().Select([](int v) { return std::to_string(v); }),
               [](const std::string& s) { return s; });
  failing.OnError(std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_THAT(failed.log, ElementsAre("error lost"));
}

TEST(OperatorTest, FirstTakesOneValueCompletesAndLeavesTheSource) {
  Subject<int> source;
  Probe probe(source.AsObservable().First(), IntText);
  source.OnNext(7);
  source.OnNext(8);
  EXPECT_THAT(probe.log, ElementsAre("7", "done"));
  // First lets go of its source while that source is still delivering the value, so a Subject has
  // to cope with an observer leaving in the middle of OnNext.
  EXPECT_FALSE(source.HasObservers());
}

TEST(OperatorTest, FirstOfAnEmptySourceIsAnError) {
  Subject<int> source;
  Probe probe(source.AsObservable().First(), IntText);
  source.OnCompleted();
  // Ending without a value is reported as an error, not as "done", so a subscriber can tell it
  // from a normal result.
  EXPECT_THAT(probe.log, ElementsAre("error Sequence contains no elements"));
}

TEST(OperatorTest, DisposingFirstBeforeAValueEndsTheSubscription) {
  Subject<int> source;
  Probe probe(source.AsObservable().First(), IntText);
  probe.subscription.Dispose();
  source.OnNext(1);
  EXPECT_THAT(probe.log, IsEmpty());
  EXPECT_FALSE(source.HasObservers());
}

TEST(OperatorTest, MergeInterleavesAndCompletesWhenAllHave) {
  Subject<int> a, b;
  Probe probe(Merge(a.AsObservable(), b.AsObservable()), IntText);
  a.OnNext(1);
  b.OnNext(2);
  // One finished source does not end the merged stream; "done" comes only after the last one has
  // completed.
  a.OnCompleted();
  b.OnNext(3);
  EXPECT_THAT(probe.log, ElementsAre("1", "2", "3"));
  b.OnCompleted();
  EXPECT_THAT(probe.log, ElementsAre("1", "2", "3", "done"));
}

TEST(OperatorTest, MergeFailsOnTheFirstErrorAndLeavesTheOthers) {
  Subject<int> a, b;
  Probe probe(Merge(a.AsObservable(), b.AsObservable()), IntText);
  a.OnError(std::make_exception_ptr(std::runtime_error("adapter")));
  b.OnNext(1);
  EXPECT_THAT(probe.log, ElementsAre("error adapter"));
  // A single error ends the merged stream, and the sources still running are released with it.
  EXPECT_FALSE(b.HasObservers());
}

TEST(OperatorTest, MergeThenFirstDecidesOnTheFirstEventOfAny) {
  Subject<int> loaded, failed, closed;
  Probe probe(Merge(loaded.AsObservable(), failed.AsObservable(), closed.AsObservable()).First(), IntText);
  failed.OnNext(2);
  loaded.OnNext(1);
  EXPECT_THAT(probe.log, ElementsAre("2", "done"));
  // When First has its value, its disposal travels up through Merge to all three sources,
  // including closed, which never sent anything.
  EXPECT_FALSE(loaded.HasObservers() || failed.HasObservers() || closed.HasObservers());
}

TEST(OperatorTest, MergeOfNothingCompletesAtOnce) {
  // With no source there is no last completion to wait for, so "done" has to be sent during
  // Subscribe.
  Probe probe(Merge(std::vector<Observable<int>>{}), IntText);
  EXPECT_THAT(probe.log, ElementsAre("done"));
}

TEST(ManualSchedulerTest, RunsDueActionsInTimeOrderAtTheirTimes) {
  ManualScheduler scheduler;
  std::vector<std::string> log;
  auto note = [&](const std::string& name) {
    // The name is captured by value because the parameter may refer to a temporary string. Now is
    // read when the action runs and gives the action's due time, not the end of the advance.
    return [&, name] { log.push_back(name + "@" + std::to_string(scheduler.Now())); };
  };
  auto late = scheduler.Schedule(2, note("late"));
  auto early = scheduler.Schedule(1, note("early"));
  // Due at the same time as early and scheduled after it, so it must also run after it.
  auto tie = scheduler.Schedule(1, note("tie"));
  auto cancelled = scheduler.Schedule(1.5, note("cancelled"));
  cancelled.Dispose();
  // An action scheduled by an action runs in the same advance when it falls due within it.
  Disposable chained;
  auto chain = scheduler.Schedule(0.5, [&] {
    log.push_back("chain");
    // Counts from the running action's time: 0.5 + 0.25 = 0.75, ahead of early at 1. The handle is
    // stored outside the lambda because a local one would cancel the action on return.
    chained = scheduler.Schedule(0.25, note("chained"));
  });
  scheduler.AdvanceBy(3);
  EXPECT_THAT(log,
              ElementsAre("chain", "chained@0.750000", "early@1.000000", "tie@1.000000", "late@2.000000"));
  EXPECT_EQ(scheduler.Now(), 3);
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(ManualSchedulerTest, RejectsTimeGoingBack) {
  ManualScheduler scheduler(10);
  EXPECT_THROW(scheduler.AdvanceBy(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(scheduler.AdvanceTo(9), ArgumentOutOfRangeException);
  // A rejected advance leaves the clock untouched.
  EXPECT_EQ(scheduler.Now(), 10);
}

TEST(TimerTest, TimerFiresOnceThenCompletes) {
  ManualScheduler scheduler;
  Probe probe(Timer(2, scheduler), IntText);
  scheduler.AdvanceBy(1.9);
  EXPECT_THAT(probe.log, IsEmpty());
  scheduler.AdvanceBy(0.1);
  // More time than two further periods, so a timer that repeated would show up in the log.
  scheduler.AdvanceBy(5);
  EXPECT_THAT(probe.log, ElementsAre("0", "done"));
}

TEST(TimerTest, DisposedTimerNeverFires) {
  ManualScheduler scheduler;
  Probe probe(Timer(1, scheduler), IntText);
  probe.subscription.Dispose();
  scheduler.AdvanceBy(2);
  EXPECT_THAT(probe.log, IsEmpty());
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(TimerTest, IntervalCountsFromOnePeriodAfterSubscribingUntilDisposed) {
  ManualScheduler scheduler;
  Probe probe(Interval(1, scheduler), IntText);
  scheduler.AdvanceBy(0.5);
  EXPECT_THAT(probe.log, IsEmpty());
  // The clock reaches 3.5, past the ticks at 1, 2 and 3. They carry a count from zero, not the
  // time.
  scheduler.AdvanceBy(3);
  EXPECT_THAT(probe.log, ElementsAre("0", "1", "2"));
  probe.subscription.Dispose();
  scheduler.AdvanceBy(5);
  EXPECT_THAT(probe.log, ElementsAre("0", "1", "2"));
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(TimerTest, IntervalKeepsItsGridWhenTicksRunLate) {
  // A game loop runs due actions only at its next step, so each tick can be late.
  class SteppedScheduler : public IScheduler {
   public:
    double Now() const override { return inner.Now(); }
    Disposable Schedule(double delay, std::function<void()> action) override {
      // Makes every action 0.3 late. Interval has to aim at 1, 2 and 3 after the subscription:
      // after the tick at 1.3 it asks for a delay of 0.7, and the next comes at 2.3. Waiting a
      // full period after each late tick would drift to 2.6 and 3.9.
      return inner.Schedule(delay + 0.3, std::move(action));
    }
    ManualScheduler inner;
  } scheduler;
  std::vector<double> times;
  auto d = Interval(1, scheduler).Subscribe([&](const std::int64_t&) { times.push_back(scheduler.Now()); });
  scheduler.inner.AdvanceBy(4);
  EXPECT_THAT(times, ElementsAre(1.3, 2.3, 3.3));
}

TEST(TimerTest, IntervalRejectsANonPositivePeriod) {
  ManualScheduler scheduler;
  EXPECT_THROW(Interval(0, scheduler), ArgumentOutOfRangeException);
}

TEST(BufferTest, EmitsEveryWindowIncludingEmptyOnes) {
  ManualScheduler scheduler;
  Subject<int> source;
  Probe probe(source.AsObservable().Buffer(1, scheduler), ListText);
  source.OnNext(1);
  scheduler.AdvanceBy(0.5);
  source.OnNext(2);
  scheduler.AdvanceBy(0.5);
  // Nothing arrives between 1 and 2 s, yet the window still yields an empty list, so subscribers
  // get one list per period.
  scheduler.AdvanceBy(1);
  source.OnNext(3);
  scheduler.AdvanceBy(1);
  EXPECT_THAT(probe.log, ElementsAre("[1,2]", "[]", "[3]"));
}

TEST(BufferTest, CompletionFlushesTheOpenWindowAndStopsTheTimer) {
  ManualScheduler scheduler;
  Subject<int> source;
  Probe probe(source.AsObservable().Buffer(1, scheduler), ListText);
  source.OnNext(4);
  // Completion comes before the first window is due, so the open list is sent early and followed
  // by "done". The timer must go too, or it would stay pending in the scheduler.
  source.OnCompleted();
  scheduler.AdvanceBy(2);
  EXPECT_THAT(probe.log, ElementsAre("[4]", "done"));
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

TEST(BufferTest, ErrorDropsTheOpenWindow) {
  ManualScheduler scheduler;
  Subject<int> source;
  Probe probe(source.AsObservable().Buffer(1, scheduler), ListText);
  source.OnNext(4);
  // Unlike completion, an error discards what was collected: the 4 is never delivered.
  source.OnError(std::make_exception_ptr(std::runtime_error("clock")));
  scheduler.AdvanceBy(2);
  EXPECT_THAT(probe.log, ElementsAre("error clock"));
}

TEST(BufferTest, DisposingStopsWindowsAndTheSource) {
  ManualScheduler scheduler;
  Subject<int> source;
  Probe probe(source.AsObservable().Buffer(1, scheduler), ListText);
  probe.subscription.Dispose();
  scheduler.AdvanceBy(2);
  EXPECT_THAT(probe.log, IsEmpty());
  EXPECT_FALSE(source.HasObservers());
  EXPECT_EQ(scheduler.PendingCount(), 0);
  // A zero period is refused when the operator is applied, before anyone subscribes.
  EXPECT_THROW(source.AsObservable().Buffer(0, scheduler), ArgumentOutOfRangeException);
}

TEST(ConnectableObservableTest, ForwardsOnlyWhileConnected) {
  Subject<int> sink;
  ConnectableObservable<int> published(sink.AsObservable());
  Probe probe(published.AsObservable(), IntText);
  sink.OnNext(1);
  // Subscribing to the published stream does not start it. The 1 sent before Connect is lost, as
  // is the 3 sent after the connection was disposed.
  Disposable connection = published.Connect();
  sink.OnNext(2);
  connection.Dispose();
  sink.OnNext(3);
  EXPECT_THAT(probe.log, ElementsAre("2"));
  EXPECT_FALSE(sink.HasObservers());
}

TEST(ConnectableObservableTest, ShareOneUpstreamSubscriptionAmongSubscribers) {
  int subscribes = 0;
  Subject<int> sink;
  // The function runs once for each subscription to counted, so the counter shows how often the
  // upstream was really subscribed.
  auto counted = Observable<int>::Create([&](Observer<int> o) {
    ++subscribes;
    return sink.Subscribe(std::move(o));
  });
  ConnectableObservable<int> published(counted);
  Probe a(published.AsObservable(), IntText);
  Probe b(published.AsObservable(), IntText);
  Disposable first = published.Connect();
  // Connecting again while connected joins the existing connection and does not subscribe upstream
  // a second time.
  Disposable again = published.Connect();
  sink.OnNext(5);
  // Either handle ends the shared connection: 6 reaches nobody although first is still held, and
  // disposing first afterwards changes nothing.
  again.Dispose();
  sink.OnNext(6);
  first.Dispose();
  EXPECT_EQ(subscribes, 1);
  EXPECT_THAT(a.log, ElementsAre("5"));
  EXPECT_THAT(b.log, ElementsAre("5"));
}
