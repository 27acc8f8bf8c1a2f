/*
 * Drives a simulation by fixed steps of a game loop and checks when its frames fall due, what they
 * report and how the loop ends. Each advance moves the clock; once an interval has passed, the
 * simulation steps its roots and publishes a record to the subscriber. Simulation time moves in
 * whole milliseconds while the clock counts nanoseconds, so many of the numbers here come from
 * rounding and carried fractions. LoopFixture subscribes in Start and gathers records, errors and
 * completions, so Start has to come before Steps for anything to be recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {
namespace {

using Platform::GameLoop;

// A root that records the milliseconds of each visit and can be told to fail.
class RecordingRoot final : public BaseNode {
 public:
  // The visit is noted before the throw, so a failing visit is counted too. A failAt of 0 means
  // the node does not fail.
  void Step(int64_t ms) override {
    BaseNode::Step(ms);
    steps.push_back(ms);
    if (failAt && static_cast<int>(steps.size()) == failAt) throw std::runtime_error("node failed");
  }
  std::vector<int64_t> steps;
  int failAt = 0;
};

struct LoopFixture {
  explicit LoopFixture(double fixedStep) : loop(fixedStep) {}

  // Without an interval the simulation picks its own default. On a second call StartSim runs
  // before the old subscription is replaced, so the old stream can still report its completion.
  void Start(std::optional<int64_t> intervalMs = std::nullopt) {
    auto frames = intervalMs ? simulation->StartSim(*intervalMs) : simulation->StartSim();
    subscription = frames.Subscribe([this](const SimFrameStats& s) { records.push_back(s); },
                                    [this](std::exception_ptr) { ++errors; }, [this] { ++completions; });
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) loop.AdvanceFixedStep();
  }

  // The order of these members is needed: the clock takes the loop, the simulation takes both, and
  // the root registers itself with the simulation while it is being initialized.
  GameLoop loop;
  std::shared_ptr<DefaultSimulationTimeProvider> clock =
      std::make_shared<DefaultSimulationTimeProvider>(loop);
  std::shared_ptr<SimulationImpl> simulation = std::make_shared<SimulationImpl>("stage1", clock, loop);
  std::shared_ptr<RecordingRoot> root = [this] {
    auto node = std::make_shared<RecordingRoot>();
    simulation->RegisterRootNode(node);
    return node;
  }();
  std::vector<SimFrameStats> records;
  int errors = 0;
  int completions = 0;
  // Declared last and so destroyed first, ahead of the records and counters that its callbacks
  // write to.
  Platform::Disposable subscription;
};

TEST(SimulationLoopTest, RecordsFollowTheClockInWholeMilliseconds) {
  struct Case {
    double fixedStep;
    int64_t defaultInterval;
    int everyNthStep;
    int64_t minDelta;
    int64_t maxDelta;
  };
  // A step of 1/60 s is about 16.67 ms and gives an interval of 17. It falls only 0.33 ms short,
  // less than half a millisecond, so each step is due, with deltas of 16 or 17.
  const Case cases[] = {
      {0.02, 20, 1, 20, 20},
      {1.0 / 60, 17, 1, 16, 17},
      // Half a millisecond short of a 13 ms interval sits on the boundary: not yet due.
      {0.0125, 13, 2, 25, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixedStep);
    LoopFixture f(c.fixedStep);
    EXPECT_EQ(f.simulation->DefaultIntervalMs(), c.defaultInterval);
    const int64_t startNs = f.clock->GetTimeNanoseconds();
    f.Start();
    EXPECT_TRUE(f.records.empty());  // the first frame is due but nothing has passed
    f.Steps(300);
    ASSERT_EQ(f.records.size(), static_cast<size_t>(300 / c.everyNthStep));
    for (size_t i = 0; i < f.records.size(); ++i) {
      const SimFrameStats& r = f.records[i];
      // The frame run at the start takes number 1 without publishing, so the first record carries
      // number 2.
      EXPECT_EQ(r.FrameNum, static_cast<int64_t>(i) + 2);
      EXPECT_GE(r.FrameDelta, c.minDelta);
      EXPECT_LE(r.FrameDelta, c.maxDelta);
      EXPECT_EQ(r.UpdateDuration, 0.0f);
    }
    // Fractions are carried over, not dropped, so the total matches the clock cut to whole
    // milliseconds. At 1/60 s, dropping them would give 300 times 16, or 4800 ms, where about 5000
    // have passed.
    EXPECT_EQ(f.records.back().SimTime, (f.clock->GetTimeNanoseconds() - startNs) / 1'000'000);
    EXPECT_EQ(f.root->SimTime(), f.records.back().SimTime);
  }
}

TEST(SimulationLoopTest, ALongerIntervalSkipsFixedSteps) {
  LoopFixture f(0.02);
  f.Start(50);
  std::vector<size_t> publishedAfterStep;
  for (int step = 1; step <= 9; ++step) {
    const size_t before = f.records.size();
    f.Steps(1);
    if (f.records.size() > before) publishedAfterStep.push_back(step);
  }
  // After two steps 40 ms have passed, 10 short of the interval; the third brings 60. The whole 60
  // ms is handed on as the delta, and the next wait starts from there.
  EXPECT_EQ(publishedAfterStep, (std::vector<size_t>{3, 6, 9}));
  for (const auto& r : f.records) EXPECT_EQ(r.FrameDelta, 60);
}

TEST(SimulationLoopTest, DueFramesWithoutAWholeMillisecondPublishNothingButCount) {
  LoopFixture f(0.0004);
  f.Start();
  f.Steps(10);  // 4 ms in steps of 0.4 ms
  std::vector<int64_t> numbers;
  int64_t total = 0;
  for (const auto& r : f.records) {
    numbers.push_back(r.FrameNum);
    total += r.FrameDelta;
  }
  // Step n runs frame n + 1. The clock passes 1 ms at step 3 (1.2 ms), 2 at step 5, 3 at step 8
  // (3.2 ms) and 4 at step 10, hence these numbers. The frames between them are counted but
  // publish no record.
  EXPECT_EQ(numbers, (std::vector<int64_t>{4, 6, 9, 11}));
  EXPECT_EQ(total, 4);
}

TEST(SimulationLoopTest, FramesStayExactAfterDaysOfUptime) {
  // One huge fixed step moves the clock six days ahead; only then is the step length set to 20 ms.
  // At such a large time, rounding errors would show up as deltas other than 20.
  GameLoop loop(6 * 24 * 3600.0);
  loop.AdvanceFixedStep();  // six days in
  loop.SetFixedDeltaTime(0.02);
  auto clock = std::make_shared<DefaultSimulationTimeProvider>(loop);
  auto simulation = std::make_shared<SimulationImpl>("stage1", clock, loop);
  auto root = std::make_shared<RecordingRoot>();
  simulation->RegisterRootNode(root);
  auto subscription = simulation->StartSim().Subscribe([](const SimFrameStats&) {});
  const double before = clock->GetTime();
  for (int i = 0; i < 3000; ++i) loop.AdvanceFixedStep();
  EXPECT_EQ(root->steps, std::vector<int64_t>(3000, 20));
  EXPECT_DOUBLE_EQ(clock->GetTime() - before, 60.0);
}

TEST(SimulationLoopTest, PausingStopsLoopAndClockWithoutCatchUp) {
  LoopFixture f(0.02);
  f.Start();
  f.Steps(2);
  f.simulation->PauseSim(true);
  const int64_t pausedAt = f.clock->GetTimeNanoseconds();
  f.Steps(10);
  EXPECT_EQ(f.clock->GetTimeNanoseconds(), pausedAt);
  EXPECT_EQ(f.records.size(), 2u);
  f.simulation->PauseSim(false);
  f.Steps(1);
  ASSERT_EQ(f.records.size(), 3u);
  EXPECT_EQ(f.records.back().FrameDelta, 20);
  // Two steps before the pause and one after it make 60 ms; the ten steps during the pause add
  // nothing, neither to the total nor to the next delta.
  EXPECT_EQ(f.records.back().SimTime, 60);
}

TEST(SimulationLoopTest, StoppingCompletesAndARestartBeginsAfresh) {
  LoopFixture f(0.02);
  f.simulation->StopSim();  // never started: nothing happens
  f.Start();
  f.Steps(3);
  f.simulation->StopSim();
  EXPECT_EQ(f.completions, 1);
  f.Steps(3);
  EXPECT_EQ(f.records.size(), 3u);

  f.records.clear();
  f.Start();
  f.Steps(1);
  ASSERT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.records[0].FrameNum, 2);
  EXPECT_EQ(f.records[0].SimTime, 20);
  // The restart resets the simulation's frame number and time but not the node's: 60 ms from the
  // first run plus 20 from the second.
  EXPECT_EQ(f.root->SimTime(), 80);  // the node kept its time
}

TEST(SimulationLoopTest, StartingARunningSimulationDoesNotRunTwoLoops) {
  LoopFixture f(0.02);
  f.Start();
  f.Start();
  EXPECT_EQ(f.completions, 1);  // the first loop was stopped and its stream completed
  f.Steps(5);
  EXPECT_EQ(f.root->steps, std::vector<int64_t>(5, 20));
}

TEST(SimulationLoopTest, ASubscriberMayStopTheSimulationFromItsHandler) {
  LoopFixture f(0.02);
  auto frames = f.simulation->StartSim();
  int seen = 0;
  bool completed = false;
  auto subscription = frames.Subscribe(
      [&](const SimFrameStats&) {
        ++seen;
        // Stopping from inside the handler has to work while the frame is still being published:
        // the stream completes and the remaining two steps reach neither the handler nor the root.
        f.simulation->StopSim();
      },
      {}, [&] { completed = true; });
  f.Steps(3);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(f.simulation->IsRunning());
  EXPECT_EQ(f.root->steps.size(), 1u);
}

TEST(SimulationLoopTest, AFailingNodeEndsTheLoopAndIsLogged) {
  Platform::LogCapture log;
  LoopFixture f(0.02);
  f.root->failAt = 3;
  f.Start();
  f.Steps(6);
  // The third visit throws before its record is published, so there are two records but three
  // noted visits. The later steps no longer reach the root.
  EXPECT_EQ(f.records.size(), 2u);
  EXPECT_EQ(f.errors, 1);
  EXPECT_EQ(f.root->steps.size(), 3u);
  EXPECT_TRUE(log.Contains("node failed"));
  EXPECT_TRUE(log.Contains("stage1"));

  f.root->failAt = 0;
  f.simulation->StopSim();
  f.Start();
  f.Steps(2);
  // After a stop and a new start the loop runs again and adds two records to the two kept from
  // before the failure.
  EXPECT_EQ(f.records.size(), 4u);
}

}  // namespace
}  // namespace Velmora::Mintwell
