#pragma once
// The idle cash calculator over stand-ins that record what the catch-up does to them; shared by
// the calculator's tests and by the tests that run it with real managers.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/DI/DiContainer.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Data/DataAsset.h"
#include "Simulation/Design/IDesignData.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "StageFakes.h"

namespace Velmora::Mintwell::Testing {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;
constexpr int64_t kHour = 3'600'000;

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
    lastNow = now;
    for (const auto& manager : managers) manager->Step(ms, now);
  }
  std::vector<std::shared_ptr<IOfflineManager>> managers;
  int64_t ticked = 0;
  UtcTime lastNow;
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
// second, a maximum of two hours and a minimum of five minutes, and the calculator under test
// over recording stand-ins for the boosts, the ad boost and the managers.
class IdleCashRig : public ::testing::Test {
 protected:
  IdleCashRig() {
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
  UtcTime gameNow_ = kNow;  // the game clock's time
  IdleCashCalculator::Clock GameClock() {
    return {frames_.AsObservable(), offline_.AsObservable(), &scheduler_, [this] { return gameNow_; }};
  }
  IdleCashCalculator calculator_{boosts_,    GameClock(), simulations_,
                                 inventory_, design_,     [this] { return settings_; },
                                 global_,    adBoost_,    managers_};
  Velmora::Platform::DiContainer container_;
};

// Puts the manager on an active root node of the stage and into the managers the catch-up steps.
template <class M>
std::shared_ptr<M> Managed(FlatRateSimulation& sim, FakeManagers& managers, std::shared_ptr<M> manager) {
  auto node = std::make_shared<BaseNode>();
  node->SetActive(true);
  node->SetActiveManager(manager);
  sim.RegisterRootNode(node);
  managers.managers.push_back(manager);
  return manager;
}

}  // namespace Velmora::Mintwell::Testing
