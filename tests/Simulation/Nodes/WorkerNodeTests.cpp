/*
 * These tests drive a worker by hand through its cycle of walking to an input, loading, walking to
 * the output and unloading, and check state, position and amounts after each step. Positions are
 * measured from a rest point at 0: inputs lie on the positive side, the output on the negative
 * side, each at the distance given to ConnectOutput. Speeds are fixed-point amounts per
 * millisecond, so S means one unit per ms and S / 10 means 0.1. A step ends where its phase ends
 * and the time left over is lost, which is why the step lengths are matched to the phases. Each
 * test builds its own nodes, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"

namespace Velmora::Mintwell {
namespace {

using Platform::BigInteger;
using Testing::FakeManager;
using Testing::S;
using Testing::SetAttribute;

// Capacity is a plain amount, while the three speeds are scaled by S. With the defaults a full
// load of 10 takes 10 ms to load and a distance of 10 takes 100 ms to walk.
struct Speeds {
  int64_t capacity = 10;
  int64_t loading = S;
  int64_t movement = S / 10;
  int64_t unloading = S;
};

// The worker comes back inactive and without links, so a test has to connect it and call SetActive
// before Step has any effect. The conversion rate is not set here; the test that depends on a
// particular rate sets it itself.
std::shared_ptr<WorkerNode> MakeWorker(const Speeds& speeds) {
  auto worker = std::make_shared<WorkerNode>();
  SetAttribute(*worker, AttributeKeys::CAPACITY, speeds.capacity);
  SetAttribute(*worker, AttributeKeys::LOADING_SPEED, speeds.loading);
  SetAttribute(*worker, AttributeKeys::MOVEMENT_SPEED, speeds.movement);
  SetAttribute(*worker, AttributeKeys::UNLOADING_SPEED, speeds.unloading);
  return worker;
}

// The input is linked and the speeds are set, so only the missing SetActive(true) holds the worker
// back. An active one would reach the input at 10 within 100 ms of these 5,000.
TEST(WorkerNodeTest, AnInactiveWorkerAtRestDoesNotMove) {
  auto worker = MakeWorker({});
  auto source = std::make_shared<SourceNode>();
  source->ConnectOutput(worker, 10.0f);
  for (int i = 0; i < 5; ++i) worker->Step(1000);
  EXPECT_EQ(worker->DistanceTraveled(), 0.0f);
  EXPECT_EQ(worker->State(), WorkerState::MovingToInput);
}

TEST(WorkerNodeTest, WalksLoadsAndDropsTheSurplusOfAStep) {
  auto worker = MakeWorker({});
  auto source = std::make_shared<SourceNode>();
  source->ConnectOutput(worker, 10.0f);
  worker->SetActive(true);

  worker->Step(50);
  EXPECT_FLOAT_EQ(worker->DistanceTraveled(), 5.0f);
  // Only 5 of the 10 units are left, which takes 50 ms. The other 150 ms are not carried into
  // loading, although they would cover its 10 ms many times over; hence LoadingElapsed is still 0.
  worker->Step(200);
  EXPECT_FLOAT_EQ(worker->DistanceTraveled(), 10.0f);
  EXPECT_EQ(worker->State(), WorkerState::Receiving);
  EXPECT_EQ(worker->LoadingElapsed(), 0);
  EXPECT_EQ(worker->LoadingDuration(), 10);
  worker->Step(10);
  EXPECT_EQ(worker->OutputResource().Amount(), 10);
  EXPECT_EQ(worker->State(), WorkerState::MovingToOutput);
}

// With every speed at one unit per ms, each step length equals the distance or amount it covers.
// The input is at 4 and the output at -6, so the walk between them takes 10 ms, and the whole run
// adds up to 4 + 10 + 10 + 10 + 6 = 40 ms of SimTime.
TEST(WorkerNodeTest, OneCycleDeliversAndHeadsBackFromTheOutputEnd) {
  auto source = std::make_shared<SourceNode>();
  auto worker = MakeWorker({.capacity = 10, .loading = S, .movement = S, .unloading = S});
  auto storage = std::make_shared<StorageNode>();
  source->ConnectOutput(worker, 4.0f);
  worker->ConnectOutput(storage, 6.0f);
  worker->SetActive(true);

  worker->Step(4);   // at the input
  worker->Step(10);  // loaded
  worker->Step(10);  // back past the rest point to the output
  EXPECT_EQ(worker->State(), WorkerState::Sending);
  EXPECT_FLOAT_EQ(worker->DistanceTraveled(), -6.0f);
  worker->Step(10);  // unloaded
  EXPECT_EQ(storage->OutputResource().Amount(), 10);
  EXPECT_EQ(worker->OutputResource().Amount(), 0);
  EXPECT_EQ(worker->State(), WorkerState::MovingToInput);
  // Six ms from -6 bring the worker just to the rest point; the input is another 4 away, so it is
  // still walking.
  worker->Step(6);
  EXPECT_FLOAT_EQ(worker->DistanceTraveled(), 0.0f);
  EXPECT_EQ(worker->SimTime(), 40);
}

// Nothing to load means no loading phase: the worker never stops in Receiving. With a further
// input it raises its index and keeps walking outwards; after the last input it turns to the
// output, empty-handed if need be.
TEST(WorkerNodeTest, ArrivingAtAnEmptyStorageMovesOnInTheSameStep) {
  for (const bool secondInput : {false, true}) {
    SCOPED_TRACE(secondInput);
    auto empty = std::make_shared<StorageNode>();
    auto worker = MakeWorker({.movement = S});
    empty->ConnectOutput(worker, 2.0f);
    auto further = std::make_shared<StorageNode>();
    // The second storage exists in both rounds but is linked in only one, so the number of inputs
    // is the sole difference between them.
    if (secondInput) further->ConnectOutput(worker, 5.0f);
    worker->SetActive(true);
    worker->Step(2);
    EXPECT_EQ(worker->State(), secondInput ? WorkerState::MovingToInput : WorkerState::MovingToOutput);
    EXPECT_EQ(worker->Index(), secondInput ? 1 : 0);
    EXPECT_EQ(worker->OutputResource().Amount(), 0);
  }
}

// The duration is fixed on arrival from the amount seen then: 4 units at 0.5 per ms give 8 ms. The
// amount taken is decided afresh when that time is up, limited by the capacity.
TEST(WorkerNodeTest, LoadingTimeFollowsTheAmountAtArrivalAndTakesWhatIsThereAtTheEnd) {
  auto storage = std::make_shared<StorageNode>();
  auto worker = MakeWorker({.capacity = 10, .loading = S / 2, .movement = S});
  storage->ConnectOutput(worker, 1.0f);
  storage->Add(VLResource(4));
  worker->SetActive(true);
  worker->Step(1);
  EXPECT_EQ(worker->TargetAmount(), 4);
  EXPECT_EQ(worker->LoadingDuration(), 8);
  // This raises the storage to 12 during loading. The duration stays at 8 ms, yet the worker
  // leaves with its full capacity of 10, and 2 stay behind.
  storage->Add(VLResource(8));
  worker->Step(8);
  EXPECT_EQ(worker->OutputResource().Amount(), 10);
  EXPECT_EQ(storage->OutputResource().Amount(), 2);
}

// The division has to be done in big integers and truncated only at the end, because the operands,
// or their product with S, do not fit machine words. The last row truncates to 0 ms, since 5 x S
// is far smaller than the speed.
TEST(WorkerNodeTest, PhaseTimesAreExactForAmountsAndSpeedsOfAnySize) {
  struct Case {
    const char* capacity;
    const char* loadingSpeed;
    int64_t duration;  // capacity x S / speed, truncated
  };
  const Case cases[] = {
      {"37906636208001800001", "189533181040009000000000007", 2000},  // both above 64 bits
      {"1267650600228229401496703217721", "1000000000000000000000007",
       12676506002282294},  // product above 128 bits
      {"28454393875563100000000000000000000000000000000000",
       "189695959170420666666666666666666666666666666666666666666", 1500},  // both above 128 bits
      {"5", "189695959170420666666666666666666666666666666666666666666", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    // At 100 units per ms the input at distance 1 is reached in a single 1 ms step, so the state
    // after that step depends on the loading time alone.
    auto worker = MakeWorker({.movement = 100 * S});
    SetAttribute(*worker, AttributeKeys::CAPACITY, BigInteger::Parse(c.capacity));
    SetAttribute(*worker, AttributeKeys::LOADING_SPEED, BigInteger::Parse(c.loadingSpeed));
    auto source = std::make_shared<SourceNode>();
    source->ConnectOutput(worker, 1.0f);
    worker->SetActive(true);
    worker->Step(1);
    // A duration of 0 has no Receiving state to observe: the load is taken within the arrival
    // step, and the checks after this block already hold.
    if (c.duration > 0) {
      ASSERT_EQ(worker->State(), WorkerState::Receiving);
      EXPECT_EQ(worker->LoadingDuration(), c.duration);
      EXPECT_EQ(worker->TargetAmount(), BigInteger::Parse(c.capacity));
      worker->Step(c.duration);
    }
    EXPECT_EQ(worker->State(), WorkerState::MovingToOutput);
    EXPECT_EQ(worker->OutputResource().Amount(), BigInteger::Parse(c.capacity));
  }

  // A time beyond 64 bits of milliseconds is refused, not wrapped.
  auto worker = MakeWorker({.loading = 1, .movement = 100 * S});
  SetAttribute(*worker, AttributeKeys::CAPACITY, BigInteger::Parse("100000000000000000000"));
  auto source = std::make_shared<SourceNode>();
  source->ConnectOutput(worker, 1.0f);
  worker->SetActive(true);
  // The raw loading speed of 1 is 1 / S units per ms, which makes the time capacity x S
  // milliseconds. It is worked out on arrival, so the exception comes out of the very step that
  // reaches the input.
  EXPECT_THROW(worker->Step(1), Platform::OverflowException);
}

// Loading is counted in input units and sending in output units. At a rate of 2 * S the worker
// still loads 10 in 10 ms, but then has 20 to send, and at one unit per ms that takes 20 ms. At S
// / 2 it sends 5.
TEST(WorkerNodeTest, TheConversionRateAppliesToWhatIsLoadedAndSent) {
  struct Case {
    int64_t rate;
    int64_t sent;
  };
  for (const Case& c : {Case{S, 10}, Case{2 * S, 20}, Case{3 * S, 30}, Case{S / 2, 5}}) {
    SCOPED_TRACE(c.rate);
    auto source = std::make_shared<SourceNode>();
    auto worker = MakeWorker({.capacity = 10, .loading = S, .movement = S, .unloading = S});
    SetAttribute(*worker, AttributeKeys::CONVERSION_RATE, c.rate);
    auto storage = std::make_shared<StorageNode>();
    source->ConnectOutput(worker, 1.0f);
    worker->ConnectOutput(storage, 1.0f);
    worker->SetActive(true);
    worker->Step(1);   // at the input
    worker->Step(10);  // full in input units
    ASSERT_EQ(worker->State(), WorkerState::MovingToOutput);
    EXPECT_EQ(worker->InputResource().Amount(), 10);
    worker->Step(2);  // at the output
    ASSERT_EQ(worker->State(), WorkerState::Sending);
    EXPECT_EQ(worker->TargetAmount(), c.sent);
    // Unloading time follows the converted amount, so the step is c.sent rather than the 10 that
    // were loaded.
    worker->Step(c.sent);
    EXPECT_EQ(storage->OutputResource().Amount(), c.sent);
    EXPECT_EQ(worker->State(), WorkerState::MovingToInput);
  }
}

// The worker must look up the storage through its link on each arrival. Had it remembered the
// first storage, the second visit would find it empty, since its 4 units have already been
// delivered.
TEST(WorkerNodeTest, AStorageSwappedInOnTheInputLinkIsTheOneServed) {
  auto first = std::make_shared<StorageNode>();
  auto second = std::make_shared<StorageNode>();
  auto worker = MakeWorker({.capacity = 10, .loading = S, .movement = S, .unloading = S});
  auto output = std::make_shared<StorageNode>();
  first->ConnectOutput(worker, 1.0f);
  worker->ConnectOutput(output, 1.0f);
  first->Add(VLResource(4));
  second->Add(VLResource(7));
  worker->SetActive(true);
  worker->Step(1);
  EXPECT_EQ(worker->TargetAmount(), 4);
  worker->Step(4);  // loaded
  worker->Step(2);  // at the output
  worker->Step(4);  // unloaded
  ASSERT_EQ(worker->State(), WorkerState::MovingToInput);
  EXPECT_EQ(output->OutputResource().Amount(), 4);

  // Only the far end of the link changes; the link itself and its distance of 1 stay. The step of
  // 2 ms then walks from the output at -1 back to the input at 1.
  worker->inputs().front()->SetUpstream(second);
  worker->Step(2);
  ASSERT_EQ(worker->State(), WorkerState::Receiving);
  EXPECT_EQ(worker->TargetAmount(), 7);
  worker->Step(7);
  EXPECT_EQ(second->OutputResource().Amount(), 0);
  EXPECT_EQ(first->OutputResource().Amount(), 0);
  EXPECT_EQ(worker->OutputResource().Amount(), 7);
}

// A speed of 0 means that the phase takes no time, not that it never ends, and it must not reach a
// division. Both loading and unloading therefore finish in the step that arrives.
TEST(WorkerNodeTest, AZeroUnloadingSpeedUnloadsOnArrival) {
  auto source = std::make_shared<SourceNode>();
  auto worker = MakeWorker({.capacity = 3, .loading = 0, .movement = S, .unloading = 0});
  auto storage = std::make_shared<StorageNode>();
  source->ConnectOutput(worker, 1.0f);
  worker->ConnectOutput(storage, 1.0f);
  worker->SetActive(true);
  worker->Step(1);  // arrives and loads at once
  EXPECT_EQ(worker->State(), WorkerState::MovingToOutput);
  worker->Step(2);
  EXPECT_EQ(storage->OutputResource().Amount(), 3);
  EXPECT_EQ(worker->State(), WorkerState::MovingToInput);
}

// The estimate needs a manager, links and a positive time, but neither SetActive nor a step. The
// expected 297 is 60,000 x 10 / 2,015 = 297.7 truncated once at the end; 29 complete loads alone
// would come to 290.
TEST(WorkerNodeTest, EstimateFlowCountsWholeCycles) {
  struct Case {
    const char* name;
    bool managed;
    int64_t durationMs;
    int64_t expected;
  };
  const Case cases[] = {
      {"2015 ms cycles in a minute", true, 60'000, 297},
      {"without a manager", false, 60'000, 0},
      {"over no time", true, 0, 0},
  };
  for (const auto& c : cases) {
    auto source = std::make_shared<SourceNode>();
    // One cycle walks the 10 units between the ends twice at 0.01 per ms, 2,000 ms in all, loads
    // for 10 ms and unloads for 5 ms, which gives the 2,015 ms.
    auto worker = MakeWorker({.capacity = 10, .loading = S, .movement = S / 100, .unloading = 2 * S});
    source->ConnectOutput(worker, 4.0f);
    worker->ConnectOutput(std::make_shared<StorageNode>(), 6.0f);
    if (c.managed) worker->SetActiveManager(std::make_shared<FakeManager>());
    EXPECT_EQ(worker->EstimateFlow(c.durationMs)->Value(), c.expected) << c.name;
  }
  EXPECT_EQ(MakeWorker({})->EstimateFlow(60'000)->Value(), 0);  // no links
}

// Reset clears the level, the manager, the distance and the state, but the worker still heads for
// the input it had got to. Starting the index at 0 again would break the last check.
TEST(WorkerNodeTest, ResetReturnsToTheRestPointAndKeepsTheIndex) {
  auto first = std::make_shared<StorageNode>();
  auto second = std::make_shared<StorageNode>();
  auto worker = MakeWorker({.movement = S});
  first->ConnectOutput(worker, 1.0f);
  second->ConnectOutput(worker, 3.0f);
  worker->SetActiveManager(std::make_shared<FakeManager>());
  worker->SetActive(true);
  worker->SetLevel(4);
  worker->Step(1);  // the first storage is empty: on to the second
  ASSERT_EQ(worker->Index(), 1);
  worker->Reset();
  EXPECT_EQ(worker->Level(), 0);
  EXPECT_EQ(worker->ActiveManager(), nullptr);
  EXPECT_EQ(worker->DistanceTraveled(), 0.0f);
  EXPECT_EQ(worker->State(), WorkerState::MovingToInput);
  EXPECT_EQ(worker->Index(), 1);
}

// The vectors are compared whole, so a repeated or missing notification fails the test as surely
// as a wrong value. Loading takes 10 ms, and the two steps of 5 ms publish 0.5 and then 1;
// arriving adds no second 0.
TEST(WorkerNodeTest, StateAndProgressArePublished) {
  auto source = std::make_shared<SourceNode>();
  auto worker = MakeWorker({.capacity = 10, .loading = S, .movement = S});
  source->ConnectOutput(worker, 1.0f);
  std::vector<WorkerState> states;
  std::vector<float> progress;
  auto s1 = worker->CurrentState().Subscribe([&](WorkerState s) { states.push_back(s); });
  auto s2 = worker->LoadingProgress().Subscribe([&](float p) { progress.push_back(p); });
  worker->SetActive(true);
  worker->Step(1);
  worker->Step(5);
  worker->Step(5);
  EXPECT_EQ(states, (std::vector<WorkerState>{WorkerState::MovingToInput, WorkerState::Receiving,
                                              WorkerState::MovingToOutput}));
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

// Order matters here: overriding with 7 and then doubling gives 14, whereas the reverse would end
// at 7. The null entry must be skipped without disturbing the others.
TEST(WorkerNodeTest, TheFactoryAppliesEffectsInOrder) {
  WorkerNode::Factory factory(nullptr);
  const auto node = factory.Create({
      std::make_shared<AttributeEffect>("Level", AttributeKeys::CAPACITY, AttributeEffectOperation::Override,
                                        7),
      std::make_shared<AttributeEffect>("Boost", AttributeKeys::CAPACITY, AttributeEffectOperation::Multiply,
                                        2 * S),
      nullptr,
  });
  EXPECT_EQ(Testing::CurrentOf(*node, AttributeKeys::CAPACITY), 14);
}

// The two kinds that count their workers answer "may it work" through the worker base alone.
TEST(WorkerNodeTest, TheCountedKindsRestWhileLockedAndWorkOnceUnlocked) {
  const std::pair<const char*, std::shared_ptr<WorkerNode>> kinds[] = {
      {"floor worker", std::make_shared<ProductionWorkerNode>()},
      {"cart", std::make_shared<WarehouseWorkerNode>()},
  };
  for (const auto& [name, worker] : kinds) {
    SetAttribute(*worker, AttributeKeys::MOVEMENT_SPEED, S / 10);
    auto source = std::make_shared<SourceNode>();
    source->ConnectOutput(worker, 10.0f);
    worker->SetActive(true);
    EXPECT_TRUE(worker->Locked()) << name << " starts locked";
    worker->Step(50);
    EXPECT_EQ(worker->DistanceTraveled(), 0.0f) << name;
    // The 50 ms spent locked are not made up for: the next step brings the worker to 5, not 10.
    worker->SetLocked(false);
    worker->Step(50);
    EXPECT_FLOAT_EQ(worker->DistanceTraveled(), 5.0f) << name;
  }
}

// A worker restored from another's saved cycle goes on exactly as the original does.
TEST(WorkerNodeTest, ARestoredCycleGoesOnAsTheSavedOne) {
  // Each call makes a separate but identical setup. The source and storage are returned with the
  // worker so that they live as long as it does and the two storages can be compared.
  auto build = [] {
    auto source = std::make_shared<SourceNode>();
    auto worker = MakeWorker({.capacity = 10, .loading = S / 4, .movement = S / 10, .unloading = S});
    auto storage = std::make_shared<StorageNode>();
    source->ConnectOutput(worker, 2.0f);
    worker->ConnectOutput(storage, 3.0f);
    worker->SetActiveManager(std::make_shared<FakeManager>());
    worker->SetActive(true);
    return std::tuple{source, worker, storage};
  };
  auto [source, original, storage] = build();
  original->Step(20);  // walked the 2
  original->Step(5);   // 5 ms into loading
  const WorkerProgress saved = original->SavedProgress();
  ASSERT_EQ(saved.state, WorkerState::Receiving);
  ASSERT_EQ(saved.loadingElapsed, 5);

  auto [otherSource, restored, otherStorage] = build();
  restored->RestoreProgress(saved);
  EXPECT_EQ(restored->State(), WorkerState::Receiving);
  EXPECT_FLOAT_EQ(restored->Progress(), original->Progress());
  // Loading takes 40 ms at 0.25 per ms and 5 of them are saved, so five steps of 7 ms finish it.
  // The other seven steps cover 4.9 of the 5 units to the output.
  for (int i = 0; i < 12; ++i) {
    original->Step(7);
    restored->Step(7);
    EXPECT_EQ(restored->State(), original->State()) << i;
    EXPECT_FLOAT_EQ(restored->DistanceTraveled(), original->DistanceTraveled()) << i;
    EXPECT_EQ(otherStorage->OutputResource().Amount(), storage->OutputResource().Amount()) << i;
  }
}

}  // namespace
}  // namespace Velmora::Mintwell
