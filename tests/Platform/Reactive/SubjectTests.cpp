/*
 * Sends values, errors and completion through a subject and compares the order in which
 * subscribers receive them. Recorder builds observers that write into one shared log: a name with
 * a number is a value, with "!" an error, with "." completion. The cases cover plain delivery,
 * then subscribers that dispose, subscribe, send, complete or throw while a value is being
 * delivered, and finally subjects that end, are destroyed or are moved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Reactive/Subject.h"

using namespace Velmora::Platform;
using ::testing::ElementsAre;

namespace {

// Collects what a subscriber received, as text, in order.
struct Recorder {
  std::vector<std::string> log;
  // The observers keep a pointer to this recorder, which must stay in place while they can be
  // called. The name is copied, so a temporary string will do.
  Observer<int> As(const std::string& name) {
    return Observer<int>{[this, name](const int& v) { log.push_back(name + std::to_string(v)); },
                         [this, name](std::exception_ptr e) {
                           // An exception_ptr cannot be read directly; rethrowing it gives access
                           // to the message. Anything not derived from std::exception would leave
                           // this handler.
                           try {
                             std::rethrow_exception(e);
                           } catch (const std::exception& ex) {
                             log.push_back(name + "!" + ex.what());
                           }
                         },
                         [this, name] { log.push_back(name + "."); }};
  }
};

}  // namespace

TEST(SubjectTest, DeliversSynchronouslyInSubscriptionOrder) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe(r.As("a"));
  auto b = subject.AsObservable().Subscribe(r.As("b"));
  subject.OnNext(1);
  // A marker between the two values: finding it after "b1" and before "a2" shows that OnNext
  // returns only when its subscribers have run.
  r.log.push_back("after");
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a1", "b1", "after", "a2", "b2"));
}

TEST(SubjectTest, HasNoReplay) {
  Subject<int> subject;
  Recorder r;
  // Sent while nobody listens, so it is lost: the later subscriber starts with 2.
  subject.OnNext(1);
  auto a = subject.Subscribe(r.As("a"));
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a2"));
}

TEST(SubjectTest, DisposedSubscriberGetsNothingMore) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe(r.As("a"));
  EXPECT_TRUE(subject.HasObservers());
  subject.OnNext(1);
  a.Dispose();
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a1"));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, SubscriberDisposedByAnEarlierOneInTheSameDeliveryIsSkipped) {
  Subject<int> subject;
  Recorder r;
  // Declared ahead of the first handler, which captures it by reference, and filled before the
  // first value is sent.
  Disposable b;
  auto a = subject.Subscribe([&](const int& v) {
    r.log.push_back("a" + std::to_string(v));
    b.Dispose();
  });
  b = subject.Subscribe(r.As("b"));
  auto c = subject.Subscribe(r.As("c"));
  subject.OnNext(1);
  subject.OnNext(2);
  // The first handler disposes b before its turn in the same delivery, so not even "b1" appears,
  // while c is still served. On the second value the handler disposes b again, which must have no
  // effect.
  EXPECT_THAT(r.log, ElementsAre("a1", "c1", "a2", "c2"));
}

TEST(SubjectTest, SubscriberMayDisposeItselfDuringDelivery) {
  Subject<int> subject;
  Recorder r;
  Disposable self;
  // The handler disposes the very subscription that is calling it. The delivery has to go on to b
  // afterwards, and the second value reaches b alone.
  self = subject.Subscribe([&](const int& v) {
    r.log.push_back("a" + std::to_string(v));
    self.Dispose();
  });
  auto b = subject.Subscribe(r.As("b"));
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a1", "b1", "b2"));
}

TEST(SubjectTest, SubscriberAddedDuringDeliveryWaitsForTheNextValue) {
  Subject<int> subject;
  Recorder r;
  std::vector<Disposable> added;
  auto a = subject.Subscribe([&](const int& v) {
    r.log.push_back("a" + std::to_string(v));
    // Subscribes just for the value 1; otherwise the second value would add another subscriber.
    // The new one misses the 1 in progress and starts with 2.
    if (v == 1) added.push_back(subject.Subscribe(r.As("late")));
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a1", "a2", "late2"));
}

TEST(SubjectTest, NestedOnNextIsDeliveredInsideTheOuterOne) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe([&](const int& v) {
    r.log.push_back("a" + std::to_string(v));
    if (v == 1) subject.OnNext(2);
  });
  auto b = subject.Subscribe(r.As("b"));
  subject.OnNext(1);
  // The inner send finishes before the outer one resumes, so b receives 2 ahead of 1. Handlers
  // that send values cannot rely on later subscribers seeing them in the order sent.
  EXPECT_THAT(r.log, ElementsAre("a1", "a2", "b2", "b1"));
}

TEST(SubjectTest, CompletionEndsTheSubjectAndReachesLateSubscribers) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe(r.As("a"));
  subject.OnCompleted();
  // After completion both this value and the second completion are ignored. Someone subscribing
  // later is told of the end at once.
  subject.OnNext(1);
  subject.OnCompleted();
  auto late = subject.Subscribe(r.As("late"));
  EXPECT_THAT(r.log, ElementsAre("a.", "late."));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, ErrorEndsTheSubjectAndReachesLateSubscribers) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe(r.As("a"));
  subject.OnError(std::make_exception_ptr(std::runtime_error("boom")));
  subject.OnNext(1);
  subject.OnCompleted();
  // The error is kept for late subscribers, who get "boom" and not the completion attempted after
  // it.
  auto late = subject.Subscribe(r.As("late"));
  EXPECT_THAT(r.log, ElementsAre("a!boom", "late!boom"));
}

TEST(SubjectTest, CompletingDuringDeliveryStopsTheRestOfIt) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe([&](const int&) { subject.OnCompleted(); });
  auto b = subject.Subscribe(r.As("b"));
  subject.OnNext(1);
  // The nested completion reaches b first. The outer delivery must then leave b out, or a value
  // would follow the end of the stream.
  EXPECT_THAT(r.log, ElementsAre("b."));
}

TEST(SubjectTest, ErrorWithoutHandlerIsRethrownToTheCaller) {
  Subject<int> subject;
  // Subscribes with a value handler only, so the error has nowhere to go and comes out of OnError
  // with its original type.
  auto a = subject.Subscribe([](const int&) {});
  EXPECT_THROW(subject.OnError(std::make_exception_ptr(std::invalid_argument("bad"))), std::invalid_argument);
}

TEST(SubjectTest, ExceptionFromAHandlerReachesTheCallerAndLeavesTheSubjectUsable) {
  Subject<int> subject;
  Recorder r;
  auto a = subject.Subscribe([](const int& v) {
    if (v == 1) throw std::runtime_error("handler");
  });
  auto b = subject.Subscribe(r.As("b"));
  // The throw cuts this delivery short before b's turn, so b never sees 1. The subject must not
  // stay stuck in a half-finished delivery: 2 still arrives.
  EXPECT_THROW(subject.OnNext(1), std::runtime_error);
  subject.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("b2"));
}

TEST(SubjectTest, SubscriptionOutlivingTheSubjectDisposesSafely) {
  int calls = 0;
  auto count = [&](const int&) { ++calls; };
  // Adds to the same counter as the value handler, so a completion announced by the subject's
  // destruction would show up in the final count.
  auto countEnd = [&] { ++calls; };
  Disposable subscription;
  Observable<int> observable;
  {
    Subject<int> subject;
    subscription = subject.Subscribe(count, {}, countEnd);
    observable = subject.AsObservable();
    subject.OnNext(1);
  }
  subscription.Dispose();
  // The observable has outlived its subject as well. Subscribing through it must neither crash nor
  // call a handler.
  auto late = observable.Subscribe(count, {}, countEnd);
  late.Dispose();
  // Only the value sent while the subject lived: its end was never announced, so nothing more.
  EXPECT_EQ(calls, 1);
}

TEST(SubjectTest, HandlerMayDestroyTheSubjectDuringDelivery) {
  Recorder r;
  auto subject = std::make_unique<Subject<int>>();
  auto a = subject->Subscribe([&](const int& v) {
    r.log.push_back("a" + std::to_string(v));
    // Destroys the subject while its own OnNext is still running. The delivery must not depend on
    // the subject object after this point, since b still has to get its 1.
    subject.reset();
  });
  auto b = subject->Subscribe(r.As("b"));
  subject->OnNext(1);
  EXPECT_THAT(r.log, ElementsAre("a1", "b1"));
}

TEST(SubjectTest, MovedSubjectKeepsItsObservers) {
  Subject<int> first;
  Recorder r;
  auto a = first.Subscribe(r.As("a"));
  Subject<int> second = std::move(first);
  second.OnNext(1);
  // The moved-from subject accepts the call but has no observers left, so 2 goes nowhere.
  first.OnNext(2);
  EXPECT_THAT(r.log, ElementsAre("a1"));
  EXPECT_FALSE(first.HasObservers());
}
