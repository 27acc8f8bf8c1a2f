/*
 * Builds the object graph in the member initialisers, from top to bottom, and starts it in the
 * constructor body, so a test gets a running economy just by declaring the struct. Members are
 * handed the ones declared above them, which makes the declaration order part of the wiring.
 * Unlock then adds a simulation for a stage, while the small helpers read and write the wallet and
 * read node attributes. Several controllers share the same data, inventory and factories, so a
 * test can act through one and observe the result through another.
 */
#pragma once
// The model wired by hand on the game's own content, with the meta controllers on top: prestige,
// research, outfits (on one seeded random source shared with the gacha and the managers) and the boost
// overview of a chosen stage. A headless loop with a manual UTC clock drives the game clock; analytics go to
// a recording outlet.
#include <memory>
#include <string>

#include "../Simulation/Clock/GameClockRig.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/AnalyticsEventControllerLog.h"
#include "Economy/Managers/GachaManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Mintwell::Testing {

// The model hands this same object to the boost overview, so assigning the field changes what the
// next CurrentStageId call returns.
class FixedStage final : public ICurrentStageProvider {
 public:
  std::string CurrentStageId() const override { return stage; }
  std::string stage = "stage1";
};

struct MetaModel {
  using BigInteger = Velmora::Platform::BigInteger;

  // Runs once all members below exist. The outfits start before the factories, so that it is the
  // building of the machines that puts the outfits on.
  MetaModel() {
    data->Initialize();
    stages->Initialize();
    // The context is created before the factories and the managers because the factory lambda
    // needs it, so these two links can only be filled in here, before anything is initialised.
    context->nodeFactoryCollection = factories;
    context->managerCollection = managers;
    // The managers take the inventory in their constructor, so the link back has to be set
    // afterwards, ahead of both Initialize calls.
    inventory->SetManagerCollection(managers);
    inventory->Initialize();
    managers->Initialize();
    outfits->Initialize();
    factories->Initialize();
    research->Initialize();
    adBoost->Initialize();
  }
  // The inventories and the manager collection hold each other, as the container binds them.
  ~MetaModel() { inventory->SetManagerCollection(nullptr); }
  // The factory lambda captures this; a copied model would go on reading the prestige pointer of
  // the model it was copied from.
  MetaModel(const MetaModel&) = delete;
  MetaModel& operator=(const MetaModel&) = delete;

  // The cast is to a reference, so an item of another type throws std::bad_cast instead of giving
  // null.
  NodeFactory& Factory(const std::string& stage) const {
    return dynamic_cast<NodeFactory&>(*factories->Item(stage));
  }
  // The stage gets its simulation with the factory's sink as root, as the scene makes it.
  SimulationPtr Unlock(const std::string& stage) const {
    simulations->CreateSimulation(stage, false);
    SimulationPtr simulation = simulations->GetSimulation(stage);
    simulation->RegisterRootNode(Factory(stage).RootNode());
    return simulation;
  }
  // The lookup's result is ignored: a missing key is not reported, and the value starts out
  // default-constructed.
  BigInteger Wallet(const std::string& key) const {
    BigInteger value;
    inventory->Wallet()->TryGetValue(key, value);
    return value;
  }
  // Can be const although it writes, since the constness of a shared_ptr does not reach the object
  // it points to.
  void SetWallet(const std::string& key, BigInteger value) const { inventory->Wallet()->SetItem(key, value); }
  // Returns a reference, so a test that compares before and after a change must copy the first
  // value.
  const BigInteger& Attribute(const std::string& stage, const std::string& node,
                              const std::string& key) const {
    return Factory(stage)[node]->Attributes()->Item(key)->CurrentValue();
  }

  // Declared first because its clock, loop and provider are used by initialisers below, and
  // therefore also destroyed last.
  GameClockRig rig{Velmora::Platform::DateTime(2026, 3, 14, 12, 0, 0)};
  std::shared_ptr<DataManager> data =
      std::make_shared<DataManager>(std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR));
  // The reset comes before the creation so that a model does not begin with the container of an
  // earlier test in the same process.
  std::shared_ptr<GlobalAttributesContainer> global = [] {
    GlobalAttributesContainer::ResetInstance();
    return GlobalAttributesContainer::Create();
  }();
  std::shared_ptr<StageContainerController> stages = std::make_shared<StageContainerController>(data);
  std::shared_ptr<NodeContext> context = std::make_shared<NodeContext>();
  std::shared_ptr<PrestigeController> prestige;  // made below; the factories read it when raising levels
  // The lambda reads prestige through this at each call, because the pointer is still null here. A
  // factory made before prestigeMade has run would be passed that null.
  std::shared_ptr<NodeFactoryCollection> factories = std::make_shared<NodeFactoryCollection>(
      [this](std::type_index) { return std::make_shared<NodeFactory>(context, data, prestige); }, data);
  std::shared_ptr<SimulationControllerImpl> simulations =
      std::make_shared<SimulationControllerImpl>(std::make_shared<SimulationFactory>(rig.provider, rig.loop));
  std::shared_ptr<InventoryManager> inventory = std::make_shared<InventoryManager>();
  Velmora::Platform::Observable<FrameStats> frames = rig.clock->frameData().AsObservable();
  std::shared_ptr<Velmora::Platform::RecordingBackendAnalytics> backend =
      std::make_shared<Velmora::Platform::RecordingBackendAnalytics>();
  std::shared_ptr<AnalyticsEventController> analytics = std::make_shared<AnalyticsEventController>(
      backend, factories, stages, rig.clock, std::make_shared<Velmora::Platform::RecordingSocialAppEvents>(),
      std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>());
  // With one generator for three users, an extra draw by one of them shifts the results of the
  // others, even though the seed is fixed.
  std::shared_ptr<Velmora::Platform::RandomGenerator> random =
      std::make_shared<Velmora::Platform::RandomGenerator>(20261227);
  std::shared_ptr<GachaManager> gacha =
      std::make_shared<GachaManager>(data, std::make_shared<AnalyticsEventControllerLog>(analytics), random);
  std::shared_ptr<ManagerCollection> managers =
      std::make_shared<ManagerCollection>(data, gacha, frames, inventory, rig.utc, random);
  std::shared_ptr<BoostController> boosts =
      std::make_shared<BoostController>(frames, inventory, data, simulations);
  std::shared_ptr<AdBoostController> adBoost =
      std::make_shared<AdBoostController>(data, frames, global, simulations);
  std::shared_ptr<CountdownTimerManager> countdowns = std::make_shared<CountdownTimerManager>(*rig.clock);
  std::shared_ptr<NodeBarrierController> barriers = std::make_shared<NodeBarrierController>(countdowns, data);
  // The value is not the point: the initialiser runs code at this place in the member order, when
  // the boosts, managers, barriers and analytics exist. Moved higher, it would pass on members not
  // yet constructed.
  bool prestigeMade = [this] {
    prestige = std::make_shared<PrestigeController>(data, inventory, boosts, simulations, stages, managers,
                                                    factories, barriers, analytics);
    return true;
  }();
  std::shared_ptr<ResearchController> research = std::make_shared<ResearchController>(
      data, boosts, factories, global, inventory, managers, stages, analytics);
  std::shared_ptr<OutfitController> outfits =
      std::make_shared<OutfitController>(data, gacha, inventory, factories, random);
  std::shared_ptr<FixedStage> currentStage = std::make_shared<FixedStage>();
  std::shared_ptr<BoostOverview> overview = std::make_shared<BoostOverview>(adBoost, boosts, currentStage);
};

}  // namespace Velmora::Mintwell::Testing
