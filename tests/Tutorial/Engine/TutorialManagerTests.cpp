/*
 * Runs small tutorials through a TutorialManager and checks what their steps did from a shared
 * trace of run, end and dispose entries. A test first adds its tutorials, then asks the fixture
 * for the manager, which is built on that first request and has its completions recorded. Steps
 * that wait move on only as the test drives frames, while a step without a wait ends inside
 * RunTutorial itself. The last part runs a table of cases for parallel steps, in any-mode and in
 * all-mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/Waits.h"
#include "Tutorial/Engine/ParallelStep.h"
#include "Tutorial/Engine/Step.h"
#include "Tutorial/Engine/Tutorial.h"
#include "Tutorial/Engine/TutorialManager.h"

using namespace Velmora::Platform;
using namespace Velmora::Tutorial;

namespace {

using Trace = std::vector<std::string>;

// Waits `frames` frames (or, with -1, until it is disposed), then ends or fails; every copy writes
// to the asset's trace.
class TraceStep : public CopyableStep<TraceStep> {
 public:
  // Logs the run with this copy's own count, waits, then throws or logs the end. With frames 0
  // nothing is awaited and the step ends in the call that started it; a failing step leaves a run
  // entry but no end entry.
  Task<void> Run() override {
    ++runs;
    trace->push_back("run:" + Name() + ":" + std::to_string(runs));
    // With frames -1 the counter plays no part and only disposed_ ends the loop, so such a step
    // can never finish by itself.
    for (int frame = 0; frames < 0 ? !disposed_ : frame < frames; ++frame) co_await NextFrame();
    if (fail) throw std::runtime_error("step " + Name() + " failed");
    trace->push_back("end:" + Name());
  }
  // Only sets the flag: a Run that is waiting sees it when it next resumes, not inside this call.
  void Dispose() override {
    disposed_ = true;
    trace->push_back("dispose:" + Name());
  }

  // Copies share this one trace through the pointer, so the test can read what they wrote after
  // they are gone.
  std::shared_ptr<Trace> trace;
  int frames = 0;
  bool fail = false;
  int runs = 0;

 private:
  NotCopied<bool> disposed_;
};

// Keeps the argument of each Dispose call, so the length of the list also tells how often the view
// was disposed.
struct FakeView {
  void Dispose(bool immediate) { disposedImmediately.push_back(immediate); }
  std::vector<bool> disposedImmediately;
};

class ViewedStep : public CopyableStep<ViewedStep, Step<FakeView>> {
 public:
  Task<void> Run() override {
    // Sharing the view here keeps it alive after the step copy has gone, so the test can still
    // look at its disposals.
    views->push_back(view_);
    co_return;
  }
  std::shared_ptr<std::vector<std::shared_ptr<FakeView>>> views;
};

class TutorialManagerTest : public testing::Test {
 protected:
  std::shared_ptr<TraceStep> MakeStep(const std::string& name, int frames = 0, bool fail = false) {
    auto step = std::make_shared<TraceStep>();
    step->SetName(name);
    step->trace = trace_;
    step->frames = frames;
    step->fail = fail;
    return step;
  }
  static std::shared_ptr<ParallelStep> MakeParallel(bool awaitAll,
                                                    std::vector<std::shared_ptr<Step<>>> steps) {
    auto step = std::make_shared<ParallelStep>();
    step->SetName("Parallel");
    step->AwaitAllSteps = awaitAll;
    step->Steps = std::move(steps);
    return step;
  }
  void Add(const std::string& name, std::vector<std::shared_ptr<Step<>>> steps) {
    tutorials_.push_back(std::make_shared<Tutorial>(name, std::move(steps)));
  }
  // Builds the manager on first use from the tutorials added so far, so a test makes its Add calls
  // before it first calls this. The subscription is made once, together with the manager, so each
  // completion is recorded once.
  TutorialManager& Manager() {
    if (!manager_) {
      manager_ = std::make_unique<TutorialManager>(container_, tutorials_);
      completions_ = manager_->TutorialCompletionSubject().Subscribe(
          [this](const std::string& id) { completed_.push_back(id); });
    }
    return *manager_;
  }
  bool Has(const std::string& entry) const {
    return std::find(trace_->begin(), trace_->end(), entry) != trace_->end();
  }
  // An entry that is missing gives the trace's size, which is greater than the position of any
  // entry that is there.
  long Position(const std::string& entry) const {
    return std::find(trace_->begin(), trace_->end(), entry) - trace_->begin();
  }

  LogCapture log_;
  GameLoop loop_;
  HeadlessDriver driver_{loop_};
  DiContainer container_;
  std::shared_ptr<Trace> trace_ = std::make_shared<Trace>();
  std::vector<std::shared_ptr<const Tutorial>> tutorials_;
  std::unique_ptr<TutorialManager> manager_;
  Disposable completions_;
  std::vector<std::string> completed_;
};

TEST_F(TutorialManagerTest, AKeyTheTableLacksEndsAtOnceAndLeavesNothingRunning) {
  Add("Tutorial1", {MakeStep("A")});
  auto run = Manager().RunTutorial("Tutorial2");
  // No frame has been driven, so the task must already be complete when it is returned; an unknown
  // key is not a fault.
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.IsFaulted());
  EXPECT_FALSE(Manager().IsRunning());
  EXPECT_TRUE(trace_->empty());
  EXPECT_TRUE(completed_.empty());
  EXPECT_EQ(Manager().GetTutorial("Tutorial2"), nullptr);
}

TEST_F(TutorialManagerTest, AnEmptyTutorialCompletesAtOnce) {
  Add("Tutorial1", {});
  auto run = Manager().RunTutorial("Tutorial1");
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_EQ(completed_, (std::vector<std::string>{"Tutorial1"}));
  EXPECT_FALSE(Manager().IsRunning());
}

TEST_F(TutorialManagerTest, StepsRunInOrderOnFreshCopiesEachTime) {
  Add("Tutorial1", {MakeStep("A", 1), MakeStep("B")});
  for (int pass = 0; pass < 2; ++pass) {
    trace_->clear();
    // Both records are emptied for each pass, or the exact comparisons below would also see the
    // first pass.
    log_.Clear();
    auto run = Manager().RunTutorial("Tutorial1");
    EXPECT_TRUE(Manager().IsRunning());
    // A needs one frame and B none, so two frames are enough for the whole tutorial.
    driver_.RunFrames(2);
    ASSERT_TRUE(run.IsCompleted());
    // The copies count their own runs: the asset's count never moves on.
    EXPECT_EQ(*trace_, (Trace{"run:A:1", "end:A", "dispose:A", "run:B:1", "end:B", "dispose:B"}));
    EXPECT_EQ(log_.Messages(LogLevel::Information),
              (std::vector<std::string>{"Running Tutorial Step: A", "Running Tutorial Step: B"}));
  }
  EXPECT_EQ(completed_, (std::vector<std::string>{"Tutorial1", "Tutorial1"}));
  // The step held by the tutorial still has a count of 0 after two passes, which shows that only
  // copies were run.
  EXPECT_EQ(
      std::static_pointer_cast<const TraceStep>(Manager().GetTutorial("Tutorial1")->GetSteps()[0])->runs, 0);
}

TEST_F(TutorialManagerTest, ATutorialStartedByACompletionKeepsTheManagerRunning) {
  Add("Tutorial1", {MakeStep("A")});
  Add("Tutorial2", {MakeStep("B", 3)});
  Task<void> next;
  // Starts the second tutorial from inside the first one's completion callback. The end of the
  // first run must then not mark the manager as idle, because the second still has three frames to
  // wait.
  auto chain = Manager().TutorialCompletionSubject().Subscribe([&](const std::string& id) {
    if (id == "Tutorial1") next = Manager().RunTutorial("Tutorial2");
  });
  auto first = Manager().RunTutorial("Tutorial1");
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(Manager().IsRunning());
  driver_.RunFrames(4);
  ASSERT_TRUE(next.IsCompleted());
  EXPECT_FALSE(Manager().IsRunning());
  EXPECT_EQ(completed_, (std::vector<std::string>{"Tutorial1", "Tutorial2"}));
}

TEST_F(TutorialManagerTest, AFailedStepIsDisposedAndEndsTheRunWithoutCompletion) {
  Add("Tutorial1", {MakeStep("A", 1, true), MakeStep("B")});
  auto run = Manager().RunTutorial("Tutorial1");
  driver_.RunFrames(2);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.IsFaulted());
  // There is no end entry for A and nothing at all for B: the failure skips the remaining steps,
  // but the failed step is still disposed.
  EXPECT_EQ(*trace_, (Trace{"run:A:1", "dispose:A"}));
  EXPECT_TRUE(completed_.empty());
  EXPECT_FALSE(Manager().IsRunning());
}

TEST_F(TutorialManagerTest, EachViewStepCopyGetsItsOwnViewAndDisposesIt) {
  // Transient, so that each request makes a new view; a shared one would make the two steps' views
  // equal.
  container_.Bind<FakeView>().To([](DiContainer&) { return std::make_shared<FakeView>(); }).AsTransient();
  auto step = std::make_shared<ViewedStep>();
  step->views = std::make_shared<std::vector<std::shared_ptr<FakeView>>>();
  step->immediateOut = true;
  // The same step object is listed twice, so two different views can only come from separate
  // copies.
  Add("Tutorial1", {step, step});
  auto run = Manager().RunTutorial("Tutorial1");
  ASSERT_TRUE(run.IsCompleted());
  ASSERT_EQ(step->views->size(), 2U);
  EXPECT_NE((*step->views)[0], (*step->views)[1]);
  // A list of exactly one true means one disposal per view, with the step's immediateOut passed
  // on.
  for (const auto& view : *step->views) EXPECT_EQ(view->disposedImmediately, (std::vector<bool>{true}));
}

TEST_F(TutorialManagerTest, TwoTutorialsOfOneNameAreRefused) {
  Add("Tutorial1", {});
  Add("Tutorial1", {});
  // Built directly and not through Manager(), so the throwing constructor is the only thing under
  // test.
  EXPECT_THROW(TutorialManager(container_, tutorials_), ArgumentException);
}

// Inner steps: frames to wait (-1: until disposed) and whether they fail.
struct Inner {
  int frames;
  bool fail;
};

struct ParallelCase {
  const char* name;
  bool awaitAll;
  std::vector<Inner> inner;
  int endFrame;  // the frame in which the step after the parallel one runs; -1: the tutorial failed
};

class ParallelStepEnds : public TutorialManagerTest, public testing::WithParamInterface<ParallelCase> {};

TEST_P(ParallelStepEnds, AtTheRightStepAndStopsEveryInnerStepFirst) {
  const auto& c = GetParam();
  std::vector<std::shared_ptr<Step<>>> inner;
  for (size_t i = 0; i < c.inner.size(); ++i)
    inner.push_back(MakeStep("I" + std::to_string(i), c.inner[i].frames, c.inner[i].fail));
  Add("Tutorial1", {MakeParallel(c.awaitAll, inner), MakeStep("After")});
  auto run = Manager().RunTutorial("Tutorial1");
  int frame = 0;
  // The limit of ten frames turns a step that never ends into a failed assertion instead of an
  // endless loop.
  while (!run.IsCompleted() && frame < 10) {
    driver_.RunFrames(1);
    ++frame;
  }
  ASSERT_TRUE(run.IsCompleted());
  if (c.endFrame < 0) {
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_FALSE(Has("run:After:1"));
    // All-mode fails only once every inner step has ended.
    for (size_t i = 0; i < c.inner.size(); ++i) {
      // A step that fails throws before it writes its end entry, so only the others can be checked
      // for one.
      if (!c.inner[i].fail) {
        EXPECT_TRUE(Has("end:I" + std::to_string(i)));
      }
    }
  } else {
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(frame, c.endFrame);
    EXPECT_EQ(completed_, (std::vector<std::string>{"Tutorial1"}));
  }
  for (size_t i = 0; i < c.inner.size(); ++i) {
    const auto dispose = "dispose:I" + std::to_string(i);
    ASSERT_TRUE(Has(dispose)) << dispose;
    // Holds for failed tutorials too: there the After step never ran, so its position is the
    // trace's size.
    EXPECT_LT(Position(dispose), Position("run:After:1"));
  }
}

// In AnyEndsWithTheFirst, I1 ends in frame 1 while I0 would wait forever and I2 until frame 3, so
// the tutorial ends in frame 1. AllWaitsForTheLast takes the longer of 1 and 3 frames. A failure
// in any-mode just ends the parallel step, here in frame 2, but in all-mode it fails the tutorial
// once the three-frame step is done.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelStepEnds,
    testing::Values(ParallelCase{"AnyEndsWithTheFirst", false, {{-1, false}, {1, false}, {3, false}}, 1},
                    ParallelCase{"AnyEndsNormallyOnAFailure", false, {{-1, false}, {2, true}}, 2},
                    ParallelCase{"AllWaitsForTheLast", true, {{1, false}, {3, false}}, 3},
                    ParallelCase{"AllFailsAfterEveryStepEnded", true, {{1, true}, {3, false}}, -1},
                    ParallelCase{"AllWithNoStepsEndsAtOnce", true, {}, 0},
                    ParallelCase{"AnyWithNoStepsEndsAtOnce", false, {}, 0}),
    [](const testing::TestParamInfo<ParallelCase>& info) { return std::string(info.param.name); });

}  // namespace
