// The income loop on the game's own content set, headless: managed lines paying through the
// sink, a second stage earning idle cash, an absence caught up and collected after a video.
#include <gtest/gtest.h>

#include "../../Simulation/Clock/GameClockRig.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Platform/Core/Log.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::BigInteger;
constexpr int64_t kHourMs = 3'600'000;

// Satisfies the analytics dependency of GachaManager without recording anything. Events are
// dropped, and the session parameters go back unchanged.
class NoAnalytics final : public IAnalyticsEventLog {
 public:
  void LogEvent(const std::string&, const Velmora::Platform::AnalyticsParameters&) override {}
  Velmora::Platform::AnalyticsParameters GetAccumulatedSessionTime(
      Velmora::Platform::AnalyticsParameters p) override {
    return p;
  }
};

// What the process-wide container binds, wired by hand on a headless loop with a manual UTC clock.
class IncomeLoopTest : public ::testing::Test {
 protected:
  // The content set is loaded first, and both context pointers are filled before the factories
  // initialize, because the NodeFactory objects are handed this same shared context_. The
  // inventories likewise get the manager collection before their own Initialize.
  IncomeLoopTest() {
    data_->Initialize();
    context_->nodeFactoryCollection = factories_;
    context_->managerCollection = managers_;
    factories_->Initialize();
    inventory_->SetManagerCollection(managers_);
    inventory_->Initialize();
    managers_->Initialize();
    adBoost_->Initialize();
    rig_.clock->Initialize();
    idleCash_.Initialize();
  }
  // The inventories and the manager collection hold each other, as the container binds them.
  ~IncomeLoopTest() override { inventory_->SetManagerCollection(nullptr); }

  // Casting to a reference throws std::bad_cast if the stage's factory is of another type, so a
  // wiring mistake ends the test at once rather than passing on a null pointer.
  NodeFactory& Factory(const std::string& stage) {
    return dynamic_cast<NodeFactory&>(*factories_->Item(stage));
  }

  // A stage with a simulation, its first floor, elevator and carts managed and at work.
  SimulationPtr Unlock(const std::string& stage, bool active) {
    simulations_->CreateSimulation(stage, active);
    const SimulationPtr sim = simulations_->GetSimulation(stage);
    NodeFactory& nodes = Factory(stage);
    // The tests later fetch the stage's sink as the front of Registrations(), so the root node has
    // to be registered here.
    sim->RegisterRootNode(nodes.RootNode());
    // Each row joins a machine's node name to the settings key of its manager pool and to the node
    // type the manager is hired for. The key is resolved through data_->Default, so the pool ids
    // themselves stay in the content set.
    const std::pair<const char*, std::pair<const char*, NodeType>> lines[] = {
        {"WorkerComposite_01", {"MINE_MANAGER_POOL_ID", NodeType::Mine}},
        {"Elevator", {"ELEVATOR_MANAGER_POOL_ID", NodeType::Elevator}},
        {"WarehouseComposite", {"WAREHOUSE_MANAGER_POOL_ID", NodeType::Warehouse}}};
    for (const auto& [machine, pool] : lines) {
      const auto manager = managers_->Hire(stage, pool.second, data_->Default(pool.first));
      EXPECT_TRUE(manager) << stage << " " << machine;
      managers_->Assign(manager->ID(), stage, nodes[machine]);
      if (const auto* line = dynamic_cast<const CompositeNode*>(nodes[machine].get())) {
        for (size_t i = 0; i < line->Children().size(); ++i) {
          // Only the first WorkerCount() children may work. With a count of 2, children 0 and 1
          // are unlocked and child 2 onwards stays locked.
          const bool locked = BigInteger(static_cast<long long>(i)) >= line->WorkerCount();
          if (auto worker = std::dynamic_pointer_cast<WorkerNode>(line->Children()[i]))
            worker->SetLocked(locked);
        }
      }
    }
    return sim;
  }

  // A missing key is not an error here: the result of TryGetValue is ignored and the default value
  // is returned. The tests can therefore read a stage's idle entry before it has been created.
  BigInteger Wallet(const std::string& key) {
    BigInteger value;
    inventory_->Wallet()->TryGetValue(key, value);
    return value;
  }

  // Members are built in declaration order, and the initializers of simulations_, frames_,
  // managers_ and idleCash_ read rig_, so it has to stay first. The fixed start date keeps runs
  // independent of the real clock.
  Testing::GameClockRig rig_{Velmora::Platform::DateTime(2026, 3, 14, 12, 0, 0)};
  std::shared_ptr<DataManager> data_ =
      std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR));
  // The attributes container is process-wide, so the old instance is reset before a new one is
  // created. Otherwise a second test in the same process would meet the state of the first.
  std::shared_ptr<GlobalAttributesContainer> global_ = [] {
    GlobalAttributesContainer::ResetInstance();
    return GlobalAttributesContainer::Create();
  }();
  std::shared_ptr<NodeContext> context_ = std::make_shared<NodeContext>();
  // The requested type is ignored and a NodeFactory is returned each time. The lambda reads
  // context_ and data_ through this when it is called, and both are declared above.
  std::shared_ptr<NodeFactoryCollection> factories_ = std::make_shared<NodeFactoryCollection>(
      [this](std::type_index) { return std::make_shared<NodeFactory>(context_, data_, nullptr); }, data_);
  std::shared_ptr<SimulationControllerImpl> simulations_ = std::make_shared<SimulationControllerImpl>(
      std::make_shared<SimulationFactory>(rig_.provider, rig_.loop));
  std::shared_ptr<InventoryManager> inventory_ = std::make_shared<InventoryManager>();
  // Managers, boosts, ad boosts and idle cash all take this one frame stream, so a single
  // RunFrames call on the driver moves them together.
  Velmora::Platform::Observable<FrameStats> frames_ = rig_.clock->frameData().AsObservable();
  // The two random generators have fixed seeds, 1 and 2, which makes the hired managers repeatable
  // from run to run.
  std::shared_ptr<ManagerCollection> managers_ = std::make_shared<ManagerCollection>(
      data_,
      std::make_shared<GachaManager>(data_, std::make_shared<NoAnalytics>(),
                                     std::make_shared<Velmora::Platform::RandomGenerator>(1)),
      frames_, inventory_, rig_.utc, std::make_shared<Velmora::Platform::RandomGenerator>(2));
  std::shared_ptr<BoostController> boosts_ =
      std::make_shared<BoostController>(frames_, inventory_, data_, simulations_);
  std::shared_ptr<AdBoostController> adBoost_ =
      std::make_shared<AdBoostController>(data_, frames_, global_, simulations_);
  IdleCashCalculator idleCash_{boosts_,
                               {frames_, rig_.clock->offlineTime().AsObservable(), &rig_.loop.Scheduler(),
                                [this] { return rig_.clock->Now(); }},
                               simulations_,
                               inventory_,
                               data_,
                               [this] {
                                 // The settings are read when the calculator asks for them.
                                 // Members are constructed before the constructor body loads the
                                 // data, so copying these values at construction would come too
                                 // early.
                                 const GeneralSettings& g = *data_->generalSettings();
                                 return IdleCashSettings{
                                     g.DEFAULT_IDLE_CASH_MULTIPLIER, g.DEFAULT_IDLE_CASH_AD_BOOST_MULTIPLIER,
                                     g.IDLE_CASH_MIN_OFFLINE_TIME, g.IDLE_CASH_MAX_OFFLINE_TIME};
                               },
                               global_,
                               adBoost_,
                               managers_};
};

TEST_F(IncomeLoopTest, ManagedStagesPayOnScreenAndOffScreenAndAnAbsenceIsCaughtUp) {
  const SimulationPtr first = Unlock("stage1", true);
  const SimulationPtr second = Unlock("stage2", false);
  const std::string currency = data_->StageData()->Item("stage1")->Currency();
  // Both stages must share a currency, because the end of the test expects cash collected from
  // stage2 in the same wallet entry that the sink of stage1 pays into.
  ASSERT_EQ(currency, data_->StageData()->Item("stage2")->Currency());

  auto sink = std::dynamic_pointer_cast<SinkNode>(first->Registrations().front());
  ASSERT_TRUE(sink);
  auto connection = sink->Connect();
  // The test itself moves deliveries into the wallet. It credits Value(), the worth of the goods,
  // and not Amount().
  auto payment = sink->Subscribe([&](const VLResource& delivered) {
    IInventoryExtensions::Increment(*inventory_->Wallet(), currency, delivered.Value());
  });
  int idleUpdates = 0;
  auto watching = idleCash_.ObserveIdleCashChange(*second).Subscribe(
      [&](const IdleCashCalculator::ReplaceEvent&) { ++idleUpdates; });
  auto frameStream = first->StartSim();

  // Ten minutes of play in 20 ms frames.
  rig_.driver.RunFrames(30'000, 0.02);
  const BigInteger paid = Wallet(currency);
  EXPECT_GT(paid, 0) << "the first stage pays the wallet through its sink";
  const BigInteger idleAfterPlay = Wallet("stage2_idle");
  EXPECT_GT(idleAfterPlay, 0);
  // 600 seconds bring 600 payments, and the first adds the entry instead of replacing it, which
  // leaves 599 replace events. The tolerance of 2 covers only this event count; the sum checked
  // below has to match exactly.
  EXPECT_NEAR(idleUpdates, 599, 2) << "one idle payment a second; the first one creates the entry";
  EXPECT_FALSE(inventory_->Wallet()->ContainsKey("stage1_idle")) << "the stage on screen earns no idle cash";
  EXPECT_EQ(idleAfterPlay, idleCash_.CalculateIdleCashRate("stage2", 1000) * BigInteger(600))
      << "a steady managed stage earns the same each second";

  // A one-hour boost, used 20 minutes before the game is closed for eight hours.
  inventory_->BoostInventory()->SetItem("boost_x2_1h", 1);
  ASSERT_TRUE(boosts_->UseBoost("boost_x2_1h"));
  // 60,000 frames of 0.02 s are 1,200 s, or 20 minutes, so 40 of the boost's 60 minutes remain:
  // 2,400,000 ms.
  rig_.driver.RunFrames(60'000, 0.02);
  const int64_t boostLeft = boosts_->GetAllAbilities().front()->RemainingTime();
  EXPECT_EQ(boostLeft, 40 * 60'000);
  first->StopSim();
  // Despite its name this is the amount for the whole boosted stretch, not for one second. It is
  // computed while the boost is still active.
  const BigInteger boostedRate = idleCash_.CalculateIdleCashRate("stage2", boostLeft);
  // Works out the unboosted stretch by switching the boost off for a moment. An absence is paid
  // for at most two hours, so 120 minus 40 leaves 80 minutes, or 4,800,000 ms. The boost is then
  // reactivated with its remaining time restored, so the absence starts from the same state.
  const BigInteger plainRate = [&] {
    const auto secondSink =
        std::dynamic_pointer_cast<IAttributeEffectAbilityReceiver>(second->Registrations().front());
    const AbilityPtr boost = boosts_->GetAbility("Boost", secondSink).at(0);
    boost->SetActive(false);
    BigInteger rate = idleCash_.CalculateIdleCashRate("stage2", 2 * kHourMs - boostLeft);
    boost->SetActive(true);
    boost->SetRemainingTime(boostLeft);
    return rate;
  }();

  // This call runs before the UTC clock moves and the balances are read after it, so the
  // differences below measure the eight-hour jump alone.
  rig_.clock->HandleOfflineTimeElapsed();
  const BigInteger idleBefore = Wallet("stage2_idle");
  const BigInteger firstIdleBefore = Wallet("stage1_idle");
  rig_.utc->Advance(Velmora::Platform::TimeSpan::FromHours(8));
  // Capturing starts right before the catch-up, so the log holds no idle cash lines from the
  // earlier play.
  Velmora::Platform::LogCapture log;
  rig_.clock->HandleOfflineTimeElapsed();

  std::vector<std::string> shares;
  for (const std::string& line : log.Messages(Velmora::Platform::LogLevel::Information)) {
    if (line.starts_with("IdleCash earned:")) shares.push_back(line);
  }
  // This has to be an ASSERT because entries 0 and 2 are indexed next. The first chunk fills
  // entries 0 and 1, one per stage, and the second fills 2 and 3. Comparing from " in " onwards
  // checks the duration, not the amount.
  ASSERT_EQ(shares.size(), 4u) << "two chunks, split where the boost runs out, for two stages";
  EXPECT_EQ(shares[0].substr(shares[0].find(" in ")), " in " + std::to_string(boostLeft));
  EXPECT_EQ(shares[2].substr(shares[2].find(" in ")), " in " + std::to_string(2 * kHourMs - boostLeft));
  EXPECT_TRUE(boosts_->GetAllAbilities().empty()) << "the boost ran out during the absence";
  const BigInteger credited = Wallet("stage2_idle") - idleBefore;
  EXPECT_EQ(credited.ToString(), (boostedRate + plainRate).ToString());
  // The boost has run out by now, so this rate is the plain one. Doubling it for the full two
  // hours gives a ceiling that the real mix of boosted and plain time cannot pass.
  EXPECT_LE(Wallet("stage1_idle") - firstIdleBefore,
            idleCash_.CalculateIdleCashRate("stage1", 2 * kHourMs) * BigInteger(2))
      << "at most the configured maximum, boosted";
  EXPECT_GT(Wallet("stage1_idle") - firstIdleBefore, 0) << "the active stage is caught up too";

  // Collecting after a video pays the multiplied amount and clears the entry.
  const BigInteger waiting = Wallet("stage2_idle");
  // The balance is read just before collecting, so the increase can be compared with the returned
  // amount exactly.
  const BigInteger before = Wallet(currency);
  const BigInteger collected = idleCash_.CollectIdleCash(*second, true);
  EXPECT_EQ(collected, waiting * BigInteger(2));
  EXPECT_EQ(Wallet(currency), before + collected);
  EXPECT_EQ(Wallet("stage2_idle"), BigInteger(0));
  payment.Dispose();
  connection.Dispose();
}

// One managed floor feeding the elevator and the carts runs steadily, so the closed-form hour
// matches an hour of 20 ms frames up to where the hour cuts the worker cycles: at each end at
// most one batch is cut off or counted whole, so the two differ by at most two of the largest
// deliveries the sink receives in one frame.
TEST_F(IncomeLoopTest, TheHourlyEstimateOfASteadyStageMatchesAReplayOfThatHour) {
  const SimulationPtr stage = Unlock("stage1", false);
  auto sink = std::dynamic_pointer_cast<SinkNode>(stage->Registrations().front());
  BigInteger replay;
  BigInteger largest;
  // The subscription is already live during the warm-up, and this flag keeps those deliveries out
  // of the total and out of the largest batch.
  bool counting = false;
  auto connection = sink->Connect();
  auto subscription = sink->Subscribe([&](const VLResource& delivered) {
    if (!counting) return;
    replay += delivered.Amount();
    if (delivered.Amount() > largest) largest = delivered.Amount();
  });
  for (int frame = 0; frame < 30'000; ++frame) sink->Visit(20);  // ten minutes to settle
  // The estimate is taken after settling and before the replay, so both start from the same state
  // of the line.
  const BigInteger estimate = stage->CalculateIdleCash(kHourMs);
  counting = true;
  // 180,000 visits of 20 ms make 3,600,000 ms, the same span as kHourMs.
  for (int frame = 0; frame < 180'000; ++frame) sink->Visit(20);

  // Without a delivery, the replay and the allowed gap would both be zero, and an estimate of zero
  // would pass without proving anything.
  ASSERT_GT(largest, 0);
  const BigInteger gap = estimate > replay ? estimate - replay : replay - estimate;
  EXPECT_LE(gap, largest * BigInteger(2)) << "estimate " << estimate.ToString() << ", replay "
                                          << replay.ToString() << ", largest delivery " << largest.ToString();
}

}  // namespace
}  // namespace Velmora::Mintwell
