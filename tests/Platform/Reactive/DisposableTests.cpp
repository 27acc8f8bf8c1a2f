/*
 * Pins down how cleanup actions are owned and when they run. A Disposable holds one action and
 * runs it once, on Dispose, on destruction or when another is assigned over it. A
 * CompositeDisposable gathers many and runs them in the order they were added; once disposed, it
 * disposes late arrivals immediately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Disposable.h"

using namespace Velmora::Platform;

TEST(DisposableTest, RunsItsActionOnceWhetherDisposedOrDestroyed) {
  int runs = 0;
  {
    Disposable d([&] { ++runs; });
    d.Dispose();
    d.Dispose();
  }
  EXPECT_EQ(runs, 1);
  {
    Disposable d([&] { ++runs; });
  }
  EXPECT_EQ(runs, 2);
}

TEST(DisposableTest, MovingTransfersTheActionAndAssigningDisposesTheOldOne) {
  std::vector<std::string> log;
  Disposable a([&] { log.push_back("a"); });
  // The action now belongs to b, so disposing the emptied a below must not run it.
  Disposable b = std::move(a);
  a.Dispose();
  EXPECT_TRUE(log.empty());
  b = Disposable([&] { log.push_back("c"); });
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  b = Disposable::Empty();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(DisposableTest, ActionMayDisposeItsOwnHandleAgain) {
  int runs = 0;
  Disposable d;
  // The action captures its own handle by reference. Dispose has to give up the action before
  // calling it, or the inner call would run it again without end.
  d = Disposable([&] {
    ++runs;
    d.Dispose();
  });
  d.Dispose();
  EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposableTest, DisposesInOrderAndLateAddsAtOnce) {
  std::vector<int> log;
  CompositeDisposable composite;
  for (int i = 1; i <= 3; ++i) composite.Add(Disposable([&log, i] { log.push_back(i); }));
  EXPECT_EQ(composite.Count(), 3);
  composite.Dispose();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(composite.IsDisposed());
  composite.Add(Disposable([&] { log.push_back(4); }));
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(composite.Count(), 0);
}

TEST(CompositeDisposableTest, ClearDisposesItemsButStaysUsable) {
  std::vector<int> log;
  CompositeDisposable composite;
  composite.Add(Disposable([&] { log.push_back(1); }));
  // Clear runs what is held but leaves the composite open, so the item added next waits instead of
  // running at once.
  composite.Clear();
  EXPECT_EQ(log, std::vector<int>{1});
  composite.Add(Disposable([&] { log.push_back(2); }));
  EXPECT_EQ(log, std::vector<int>{1});
  EXPECT_FALSE(composite.IsDisposed());
}

TEST(CompositeDisposableTest, ItemAddedWhileDisposingIsDisposedToo) {
  std::vector<int> log;
  CompositeDisposable composite;
  composite.Add(Disposable([&] {
    // The composite already counts as disposed here, so the inner item runs inside Add, before the
    // next line, and 2 is logged ahead of 1.
    composite.Add(Disposable([&] { log.push_back(2); }));
    log.push_back(1);
  }));
  composite.Dispose();
  EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST(CompositeDisposableTest, DestructionDisposesItems) {
  int runs = 0;
  {
    CompositeDisposable composite;
    composite.Add(Disposable([&] { ++runs; }));
  }
  EXPECT_EQ(runs, 1);
}
