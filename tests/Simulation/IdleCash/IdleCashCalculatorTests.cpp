#include <gtest/gtest.h>

#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/DefaultSimulationTimeProvider.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "StageFakes.h"

namespace Velmora::Mintwell {
namespace {

using Testing::FakeSimulations;
using Testing::FlatRateSimulation;

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;
constexpr int64_t S = NumberUtil::SCALE;
constexpr int64_t kHour = 3'600'000;

class FakeManager final : public IManager, public IOfflineManager {
 public:
  const std::string& ID() const override { return id_; }
  std::shared_ptr<INode> Node() const override { return nullptr; }
  void SetNode(const std::shared_ptr<INode>&) override {}
  int64_t MinActiveEffectRemainingDuration() const override { return skillLeft; }
  TimeSpan LoanDuration() const override { return loan; }
  UtcTime AcquiredDate() const override { return acquired; }
  void Step(int64_t ms, UtcTime now) override {
    if (skillLeft != std::numeric_limits<int64_t>::max())
      skillLeft = skillLeft > ms ? skillLeft - ms : std::numeric_limits<int64_t>::max();
    if (loan > TimeSpan::Zero() && now - acquired > loan) expired = true;
  }

  std::string id_ = "m";
  int64_t skillLeft = std::numeric_limits<int64_t>::max();
  TimeSpan loan;
  UtcTime acquired{};
  bool expired = false;
};

// Steps timed abilities and drops the ones that run out, as the registry does.
class FakeBoosts final : public IOfflineBoosts {
 public:
  std::vector<AbilityPtr> GetAllAbilities() const override { return abilities; }
  void TimeElapsed(int64_t ms) override {
    chunks.push_back(ms);
    for (const AbilityPtr& ability : GetAllAbilities()) {
      if (ability->Duration() <= 0) continue;
      ability->Step(ms);
      if (!ability->Active()) {
        ability->Unapply();
        std::erase(abilities, ability);
      }
    }
  }
  std::vector<AbilityPtr> abilities;
  std::vector<int64_t> chunks;
};

class CountingAdBoost final : public IOfflineAdBoost {
 public:
  void Tick(int64_t ms) override { ticked += ms; }
  int64_t ticked = 0;
};

class FakeManagers final : public IOfflineManagers {
 public:
  void Tick(int64_t ms, UtcTime now) override {
    ticked += ms;
    for (const auto& manager : managers) manager->Step(ms, now);
  }
  std::vector<std::shared_ptr<FakeManager>> managers;
  int64_t ticked = 0;
};

class FakeDesignData final : public IDesignData {
 public:
  std::shared_ptr<IData<Stage>> StageData() const override { return stages; }
  std::shared_ptr<IData<Map>> MapData() const override { return maps; }
  std::shared_ptr<DataAsset<Stage>> stages = std::make_shared<DataAsset<Stage>>();
  std::shared_ptr<DataAsset<Map>> maps = std::make_shared<DataAsset<Map>>();
};

const DateTime kNow(2026, 6, 1, 12, 0, 0);

// Three stages on one map (stage3 has no simulation), two simulations earning 10 and 20 a
// second, a maximum of two hours and a minimum of five minutes.
class IdleCashCalculatorTest : public ::testing::Test {
 protected:
  IdleCashCalculatorTest() {
    inventory_->Initialize();
    auto map = std::make_shared<Map>();
    map->SetName("map1");
    Velmora::Mintwell::MapGraphNode* parent = nullptr;
    for (const char* id : {"stage1", "stage2", "stage3"}) {
      auto stage = std::make_shared<Stage>();
      stage->SetName(id);
      stage->currency = std::string("cash_") + id;
      design_->stages->data.push_back(stage);
      auto* node = map->AddNode(id);
      node->stage = stage;
      if (parent)
        map->Connect(parent, node, 1);
      else
        map->rootNode = node;
      parent = node;
    }
    design_->stages->Initialize();
    design_->maps->data.push_back(map);
    design_->maps->Initialize();
    for (auto [id, rate] : {std::pair{"stage1", 10}, std::pair{"stage2", 20}}) {
      sims_.push_back(std::make_shared<FlatRateSimulation>(id, rate));
      simulations_->SetSimulations(sims_.back());
    }
    // Subscribed by the container's initialise step, as the game binds it.
    container_.Bind<IdleCashCalculator>()
        .To([this](Velmora::Platform::DiContainer&) {
          return std::shared_ptr<IdleCashCalculator>(&calculator_, [](IdleCashCalculator*) {});
        })
        .AsSingle()
        .WithLifecycle();
    container_.Start();
  }

  BigInteger Idle(const std::string& stage) {
    BigInteger value;
    inventory_->Wallet()->TryGetValue(stage + "_idle", value);
    return value;
  }

  std::shared_ptr<AttributeEffectAbility> IncomeBoost(int64_t duration, int64_t factor,
                                                      const std::shared_ptr<BaseNode>& sink) {
    auto ability = std::make_shared<AttributeEffectAbility>(
        "boost", duration, "Boost",
        AttributeEffects{AttributeEffect::Create("Boost", AttributeKeys::CONVERSION_RATE,
                                                 AttributeEffectOperation::Multiply, BigInteger(factor))});
    ability->Apply(sink);
    boosts_->abilities.push_back(ability);
    return ability;
  }

  std::shared_ptr<GlobalAttributesContainer> global_ = [] {
    GlobalAttributesContainer::ResetInstance();
    return GlobalAttributesContainer::Create();
  }();
  std::shared_ptr<InventoryManager> inventory_ = std::make_shared<InventoryManager>();
  std::shared_ptr<FakeDesignData> design_ = std::make_shared<FakeDesignData>();
  std::shared_ptr<FakeSimulations> simulations_ = std::make_shared<FakeSimulations>();
  std::vector<std::shared_ptr<FlatRateSimulation>> sims_;
  std::shared_ptr<FakeBoosts> boosts_ = std::make_shared<FakeBoosts>();
  std::shared_ptr<CountingAdBoost> adBoost_ = std::make_shared<CountingAdBoost>();
  std::shared_ptr<FakeManagers> managers_ = std::make_shared<FakeManagers>();
  IdleCashSettings settings_{1.0f, 2.0f, 5 * 60'000, 2 * kHour};
  Velmora::Platform::Subject<FrameStats> frames_, offline_;
  Velmora::Platform::ManualScheduler scheduler_;
  IdleCashCalculator calculator_{boosts_,      {frames_.AsObservable(), offline_.AsObservable(), &scheduler_},
                                 simulations_, inventory_,
                                 design_,      [this] { return settings_; },
                                 global_,      adBoost_,
                                 managers_,    std::make_shared<Velmora::Platform::ManualUtcClock>(kNow)};
  Velmora::Platform::DiContainer container_;
};

TEST_F(IdleCashCalculatorTest, TickAdvancesAndPaysEveryStageButTheActiveOnceASecond) {
  simulations_->SetActive("stage1");
  for (int i = 1; i <= 50; ++i) frames_.OnNext(FrameStats(i, 20 * i, 20));
  EXPECT_EQ(sims_[1]->elapsed, 0) << "nothing before the window ends";
  scheduler_.AdvanceBy(1.0);
  EXPECT_EQ(sims_[1]->elapsed, 1000);
  EXPECT_EQ(Idle("stage2"), BigInteger(20));
  EXPECT_EQ(sims_[0]->elapsed, 0);
  EXPECT_FALSE(inventory_->Wallet()->ContainsKey("stage1_idle"));
  scheduler_.AdvanceBy(1.0);  // an empty window advances by nothing and adds nothing
  EXPECT_EQ(Idle("stage2"), BigInteger(20));
}

TEST_F(IdleCashCalculatorTest, IdleEstimatesApplyTheSettingThenTheGlobalMultiplier) {
  settings_.DEFAULT_IDLE_CASH_MULTIPLIER = 0.5f;
  global_->Attributes()->UpdateBaseValue(GlobalAttributesContainer::IDLE_CASH_MULTIPLIER_KEY,
                                         BigInteger(S * 3));
  // 10/s over 333 ms is 3; halved and truncated to 1; tripled to 3.
  EXPECT_EQ(calculator_.CalculateIdleCashRate("stage1", 333), BigInteger(3));
  EXPECT_EQ(calculator_.CalculateIdleCashRate("stage1", 60'000), BigInteger(900));
}

TEST_F(IdleCashCalculatorTest, ShortAbsenceCreditsAndCountsDownNothing) {
  offline_.OnNext(FrameStats(1, 0, 5 * 60'000 - 1));
  EXPECT_FALSE(inventory_->Wallet()->ContainsKey("stage1_idle"));
  EXPECT_TRUE(boosts_->chunks.empty());
  EXPECT_EQ(adBoost_->ticked, 0);
  EXPECT_EQ(managers_->ticked, 0);
  EXPECT_EQ(sims_[0]->elapsed, 0);
}

TEST_F(IdleCashCalculatorTest, LongAbsenceCreditsTheMaximumAndAdvancesTheWholeAbsence) {
  simulations_->SetActive("stage1");  // the catch-up includes the active stage
  offline_.OnNext(FrameStats(1, 0, 8 * kHour));
  EXPECT_EQ(Idle("stage1"), BigInteger(10 * 7200));
  EXPECT_EQ(Idle("stage2"), BigInteger(20 * 7200));
  for (const auto& sim : sims_) EXPECT_EQ(sim->elapsed, 8 * kHour);
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{8 * kHour}));
  EXPECT_EQ(adBoost_->ticked, 8 * kHour);
  EXPECT_EQ(managers_->ticked, 8 * kHour);
}

TEST_F(IdleCashCalculatorTest, ABoostRunningOutSplitsTheCatchUp) {
  settings_.IDLE_CASH_MAX_OFFLINE_TIME = 8 * kHour;
  IncomeBoost(kHour / 2, 2 * S, sims_[0]->Sink());
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), 2 * kHour);
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{kHour / 2, 3 * kHour / 2}));
  const BigInteger expected(10 * 1800 * 2 + 10 * 5400);
  EXPECT_EQ(credited.At("stage1_idle"), expected);
  EXPECT_EQ(credited.At("stage2_idle"), BigInteger(20 * 7200));
  EXPECT_EQ(Idle("stage1"), expected);
}

TEST_F(IdleCashCalculatorTest, TheCapFallsInsideAChunk) {
  IncomeBoost(kHour / 2, 2 * S, sims_[0]->Sink());
  settings_.IDLE_CASH_MAX_OFFLINE_TIME = kHour / 4;
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  EXPECT_EQ(credited.At("stage1_idle"), BigInteger(10 * 900 * 2));
  EXPECT_EQ(sims_[0]->elapsed, kHour);
}

TEST_F(IdleCashCalculatorTest, ZeroOrNegativeDurationGivesZeroForEveryStage) {
  const auto credited =
      calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), 0);
  EXPECT_EQ(credited.Keys(), (std::vector<std::string>{"stage1_idle", "stage2_idle"}));
  EXPECT_EQ(credited.At("stage1_idle"), BigInteger(0));
  EXPECT_TRUE(boosts_->chunks.empty());
}

// A manager on a root node of stage1, active.
std::shared_ptr<FakeManager> Managed(FlatRateSimulation& sim, FakeManagers& managers) {
  auto node = std::make_shared<BaseNode>();
  node->SetActive(true);
  auto manager = std::make_shared<FakeManager>();
  node->SetActiveManager(manager);
  sim.RegisterRootNode(node);
  managers.managers.push_back(manager);
  return manager;
}

TEST_F(IdleCashCalculatorTest, ARunningSkillEndsAChunk) {
  Managed(*sims_[0], *managers_)->skillLeft = 90'000;
  calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  EXPECT_EQ(boosts_->chunks, (std::vector<int64_t>{90'000, kHour - 90'000}));
}

// The catch-up replays the absence, which ended now: a loan cuts the chunk where it runs out
// inside the absence, once, and a loan still running at the return cuts nothing and survives.
TEST_F(IdleCashCalculatorTest, ALoanCutsTheCatchUpOnceWhereItRunsOutInsideTheAbsence) {
  struct Case {
    const char* name;
    TimeSpan endsAfterReturn;  // when the loan runs out, measured from now
    std::vector<int64_t> chunks;
    bool expired;
  } cases[] = {
      {"3 ms left at the return", TimeSpan::FromMilliseconds(3), {8 * kHour}, false},
      {"an hour left at the return", TimeSpan::FromHours(1), {8 * kHour}, false},
      {"runs out 30 minutes in",
       TimeSpan::FromMinutes(30) - TimeSpan::FromHours(8),
       {kHour / 2 + 1, 15 * kHour / 2 - 1},
       true},
      {"runs out 0.5 ms past 30 minutes",
       TimeSpan::FromMinutes(30) - TimeSpan::FromHours(8) + TimeSpan::FromTicks(5000),
       {kHour / 2 + 1, 15 * kHour / 2 - 1},
       true},
  };
  for (const Case& c : cases) {
    boosts_->chunks.clear();
    managers_->managers.clear();
    auto stage = std::make_shared<FlatRateSimulation>("stage1", 10);
    const auto manager = Managed(*stage, *managers_);
    manager->loan = TimeSpan::FromHours(1);
    manager->acquired = kNow + c.endsAfterReturn - manager->loan;
    calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash({stage}, 8 * kHour);
    EXPECT_EQ(boosts_->chunks, c.chunks) << c.name;
    EXPECT_EQ(manager->expired, c.expired) << c.name;
  }
}

TEST_F(IdleCashCalculatorTest, LoansThatEndedOrNeverStartedDoNotCut) {
  const auto ended = Managed(*sims_[0], *managers_);
  ended->loan = TimeSpan::FromHours(1);
  ended->acquired = kNow - TimeSpan::FromHours(2);
  Managed(*sims_[1], *managers_)->loan = TimeSpan::Zero();
  calculator_.HandleOfflineTimeElapsedAndCalculateIdleCash(simulations_->GetAllSimulation(), kHour);
  EXPECT_EQ(boosts_->chunks.size(), 1u);
}

TEST_F(IdleCashCalculatorTest, CollectingPaysTheStageCurrencyAndClearsTheEntry) {
  struct Case {
    bool video;
    int64_t globalBoost;
    int64_t paid;
  } cases[] = {{false, S, 1000}, {true, S, 2000}, {true, S / 2, 1000}, {true, 3 * S, 6000}};
  for (const Case& c : cases) {
    global_->Attributes()->UpdateBaseValue(GlobalAttributesContainer::IDLE_CASH_AD_BOOST_MULTIPLIER_KEY,
                                           BigInteger(c.globalBoost));
    inventory_->Wallet()->SetItem("stage1_idle", BigInteger(1000));
    inventory_->Wallet()->SetItem("cash_stage1", BigInteger(5));
    EXPECT_EQ(calculator_.GetIdleCash(*sims_[0], c.video), BigInteger(c.paid));
    EXPECT_EQ(calculator_.CollectIdleCash(*sims_[0], c.video), BigInteger(c.paid));
    EXPECT_EQ(inventory_->Wallet()->Item("cash_stage1"), BigInteger(5 + c.paid));
    EXPECT_EQ(Idle("stage1"), BigInteger(0));
  }
}

TEST_F(IdleCashCalculatorTest, CollectingAStageWithNoEntryPaysZeroAndLeavesAZeroEntry) {
  EXPECT_EQ(calculator_.GetIdleCash(*sims_[1], true), BigInteger(0));
  EXPECT_EQ(calculator_.CollectIdleCash(*sims_[1], true), BigInteger(0));
  EXPECT_TRUE(inventory_->Wallet()->ContainsKey("stage2_idle"));
}

TEST_F(IdleCashCalculatorTest, CollectingAMapSkipsStagesWithoutSimulation) {
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(7));
  inventory_->Wallet()->SetItem("stage2_idle", BigInteger(11));
  EXPECT_EQ(calculator_.CollectIdleCash("map1", false), BigInteger(18));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_stage2"), BigInteger(11));
  EXPECT_THROW(calculator_.CollectIdleCash("no_map", false), Velmora::Platform::KeyNotFoundException);
}

TEST_F(IdleCashCalculatorTest, AStageWithoutDesignDataFailsBeforeItIsPaid) {
  auto stray = std::make_shared<FlatRateSimulation>("stray", 1);
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(7));
  inventory_->Wallet()->SetItem("stray_idle", BigInteger(3));
  EXPECT_THROW(calculator_.CollectIdleCash({sims_[0], stray}, false),
               Velmora::Platform::KeyNotFoundException);
  EXPECT_EQ(inventory_->Wallet()->Item("cash_stage1"), BigInteger(7)) << "the stage before it stays paid";
  EXPECT_EQ(Idle("stray"), BigInteger(3));
}

TEST_F(IdleCashCalculatorTest, IdleTimeIsTheWaitingCashAtThePresentRate) {
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(1500));
  EXPECT_EQ(calculator_.GetIdleTime(*sims_[0]), 150'000);
  auto idle = std::make_shared<FlatRateSimulation>("stage3", 0);
  inventory_->Wallet()->SetItem("stage3_idle", BigInteger(1500));
  EXPECT_EQ(calculator_.GetIdleTime(*idle), 0);
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger::Parse("1000000000000000000000000000000"));
  EXPECT_EQ(calculator_.GetIdleTime(*sims_[0]), std::numeric_limits<int64_t>::max())
      << "past 64 bits it saturates";
}

TEST_F(IdleCashCalculatorTest, ObservingAStageHearsReplacementsOnly) {
  std::vector<std::string> heard;
  auto subscription = calculator_.ObserveIdleCashChange(*sims_[0]).Subscribe(
      [&](const IdleCashCalculator::ReplaceEvent& e) { heard.push_back(e.NewValue.ToString()); });
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(4));
  inventory_->Wallet()->SetItem("stage2_idle", BigInteger(4));
  inventory_->Wallet()->SetItem("stage1_idle", BigInteger(4));
  calculator_.CollectIdleCash(*sims_[0], false);
  EXPECT_EQ(heard, (std::vector<std::string>{"4", "0"}));
}

}  // namespace
}  // namespace Velmora::Mintwell
