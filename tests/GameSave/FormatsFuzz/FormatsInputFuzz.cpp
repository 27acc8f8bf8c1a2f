/*
 * Feeds arbitrary bytes to the deserializer of one saved controller and treats an exception as an
 * ordinary refusal. A single LiveModel, built on first use, holds a linked stage, the controllers
 * around it and two parallel lists: the converters and the values they write. FuzzFormatsInput
 * picks a converter by the first byte and restores into the live controllers, while WriterSeeds
 * runs the same converters the other way to make valid inputs. The model lives as long as the
 * process, so an input meets the state left by earlier ones, and WriterSeeds describes the initial
 * state only if it runs first.
 */
#include "FormatsInputFuzz.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Formats/GeneratedResolver.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationImpl.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave::Fuzz {

namespace M = Velmora::Mintwell;

namespace {

// Plain lookup by id; an id that was never added is left to At. The stage below adds one manager,
// m1.
class Managers final : public M::IManagerLookup {
 public:
  M::ManagerPtr GetManager(const std::string& id) const override { return byId.At(id); }
  Velmora::Platform::OrderedDictionary<std::string, M::ManagerPtr> byId;
};

// One stage with a node of every kind, linked as a line, and the live controllers around it.
struct LiveModel {
  // The body runs after the member initialisers further down, so the controllers already exist.
  // The bindings come before GeneratedResolver::Create so that it is handed a filled container,
  // and Converters comes last because it collects the controllers that BuildStage has filled.
  LiveModel() {
    Velmora::Platform::Log::AddSink([](const Velmora::Platform::LogEntry&) {});
    context->nodeFactoryCollection = collection;
    context->managerCollection = managers;
    container.Bind<M::NodeContext>().FromInstance(context);
    // One object is bound under three types, so a lookup through any of them reaches the nodes
    // that BuildStage adds.
    container.Bind<M::NodeFactoryCollection, M::BaseNodeFactoryCollection, M::INodeLookup>().FromInstance(
        collection);
    container.Bind<M::IManagerLookup>().FromInstance(managers);
    container.Bind<Velmora::Platform::GameLoop>().FromInstance(loop);
    resolver = GeneratedResolver::Create(container);
    BuildStage();
    Converters();
  }

  // Registers the node in the stage's factory under the same id the node carries, so the two
  // cannot drift apart. The returned pointer is what the Connect and AddChild calls need.
  template <class Node>
  std::shared_ptr<Node> Add(const std::string& id) {
    auto node = std::make_shared<Node>(context);
    node->SetNodeID(id);
    node->SetStageID("s1");
    factory->nodes.Add(id, node);
    return node;
  }

  // The line runs src, mine, store, elevator, estore, wh, sink, with two worker children each
  // under mine and wh, such as mine_child0 and mine_child1. Wallet, timers, barriers, both boost
  // controllers, stages and shop then get one small entry each, so their writers have something to
  // save. Research gets an empty dictionary, and outfits and reminders stay as constructed.
  void BuildStage() {
    collection->factories.Add("s1", factory);
    collection->SetActiveFactoryId("s1");
    auto source = Add<M::ProductionSourceNode>("src");
    auto mine = Add<M::ProductionCompositeNode>("mine");
    auto store = Add<M::ProductionStorageNode>("store");
    auto elevator = Add<M::TransportWorkerNode>("elevator");
    auto elevatorStore = Add<M::TransportStorageNode>("estore");
    auto warehouse = Add<M::WarehouseCompositeNode>("wh");
    auto sink = Add<M::WarehouseSinkNode>("sink");
    mine->ConnectInput(source, 6);
    mine->ConnectOutput(store, 4);
    elevator->ConnectInput(store, 3);
    elevator->ConnectOutput(elevatorStore, 2);
    warehouse->ConnectInput(elevatorStore, 4);
    warehouse->ConnectOutput(sink, 6);
    for (int i = 0; i < 2; ++i) {
      mine->AddChild(Add<M::ProductionWorkerNode>("mine_child" + std::to_string(i)));
      warehouse->AddChild(Add<M::WarehouseWorkerNode>("wh_child" + std::to_string(i)));
    }
    auto manager = std::make_shared<M::Manager>();
    manager->SetID("m1");
    managers->byId.Add("m1", manager);
    elevator->SetActiveManager(manager);

    auto simulation = std::make_shared<M::SimulationImpl>(*loop);
    simulation->SetSimulationID("s1");
    simulation->SetRegistrations({sink});
    M::SimulationController::SimulationDictionary simulations;
    simulations.Add("s1", simulation);
    simulationController->SetFactoryCollection(collection);
    simulationController->SetSimulations(simulations);
    // The active simulation is the same object as the dictionary's s1 entry, so a change made
    // through one is seen through the other.
    simulationController->SetActiveSimulation(simulation);

    inventory->Initialize();
    inventory->Wallet()->Add("cash", Velmora::Platform::BigInteger(1234));
    timers->countdownTimers["t"] = 5000;
    barriers->data.Add("s1_store", M::NodeBarrierController::BarrierData{true});
    // Both boost controllers hold this one ability, whose target is the mine node above, so a
    // change to it through one controller shows in the other.
    auto ability = std::make_shared<M::AttributeEffectAbility>("a", 1000, "t", M::AttributeEffects{});
    ability->SetTarget(mine);
    boosts->SetAbilityData({M::AbilityData{ability, "src", "grp"}});
    adBoost->abilities.Add("s1", ability);
    stages->stages.Add("s1", std::make_shared<M::StageContainer>());
    auto package = std::make_shared<M::DefaultShopPackageData>();
    package->id = "p1";
    package->boughtCount["c"] = 2;
    shop->packageDataDict.Add("p1", package);
    research->SetNodeDataDict({});
  }

  // The fields are set by hand before the table is expanded, because the expansion tests them for
  // null. A controller added to the table therefore needs a member, a line here and, for a useful
  // seed, some content in BuildStage.
  void Converters() {
    live.Sim = simulationController;
    live.Inventory = inventory;
    live.CountdownTimers = timers;
    live.NodeBarriers = barriers;
    live.BoostController = boosts;
    live.ResearchController = research;
    live.DefaultShopPackageManager = shop;
    live.AdBoostController = adBoost;
    live.OutfitController = outfits;
    live.StageContainerController = stages;
    live.NotificationReminders = reminders;
    // One reader per saved controller, in the table's order; a controller the model lacks stops here.
#define VELMORA_FUZZ_CONVERTER(Member, Controller, Converter, ...) \
  if (!live.Member) std::abort();                                  \
  converters.push_back(std::make_shared<Converter>(live.Member));  \
  values.push_back(SaveValue::From(live.Member));
    // A row pushes to both lists at once, so values[i] is what converters[i] writes. The selector
    // byte and WriterSeeds rely on these indexes staying in step.
    VELMORA_SAVED_CONTROLLERS(VELMORA_FUZZ_CONVERTER)
#undef VELMORA_FUZZ_CONVERTER
  }

  // Declaration order matters here: factory is built from context and outfits from collection, and
  // members are initialised in the order they are declared, not in the order of use.
  std::shared_ptr<Velmora::Platform::GameLoop> loop = std::make_shared<Velmora::Platform::GameLoop>();
  std::shared_ptr<M::NodeContext> context = std::make_shared<M::NodeContext>();
  std::shared_ptr<M::NodeFactoryCollection> collection =
      std::make_shared<M::NodeFactoryCollection>(M::BaseNodeFactoryCollection::ResolveFactory{}, nullptr);
  std::shared_ptr<M::NodeFactory> factory = std::make_shared<M::NodeFactory>(context, nullptr, nullptr);
  std::shared_ptr<Managers> managers = std::make_shared<Managers>();
  Velmora::Platform::DiContainer container;
  std::shared_ptr<GeneratedResolver> resolver;

  std::shared_ptr<M::SimulationControllerImpl> simulationController =
      std::make_shared<M::SimulationControllerImpl>(nullptr);
  std::shared_ptr<M::InventoryManager> inventory = std::make_shared<M::InventoryManager>();
  std::shared_ptr<M::CountdownTimerManager> timers = std::make_shared<M::CountdownTimerManager>();
  std::shared_ptr<M::NodeBarrierController> barriers =
      std::make_shared<M::NodeBarrierController>(nullptr, nullptr);
  std::shared_ptr<M::BoostController> boosts = std::make_shared<M::BoostController>(
      Velmora::Platform::Observable<M::FrameStats>{}, nullptr, nullptr, nullptr);
  std::shared_ptr<M::ResearchController> research = std::make_shared<M::ResearchController>(
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<M::DefaultShopPackageManager> shop = std::make_shared<M::DefaultShopPackageManager>();
  std::shared_ptr<M::AdBoostController> adBoost = std::make_shared<M::AdBoostController>(
      nullptr, Velmora::Platform::Observable<M::FrameStats>{}, nullptr, nullptr);
  std::shared_ptr<M::OutfitController> outfits = std::make_shared<M::OutfitController>(
      nullptr, nullptr, nullptr, collection, std::make_shared<Velmora::Platform::RandomGenerator>(1));
  std::shared_ptr<M::StageContainerController> stages =
      std::make_shared<M::StageContainerController>(nullptr);
  std::shared_ptr<M::NotificationReminders> reminders = std::make_shared<M::NotificationReminders>();

  SavedControllerSet live;
  std::vector<std::shared_ptr<GameSaveConverter>> converters;
  std::vector<SaveValue> values;
};

// Nothing resets the model between inputs, so reproducing a finding may take the inputs that ran
// before it as well.
LiveModel& Model() {
  static LiveModel model;
  return model;
}

}  // namespace

// The seed test names file i after key i and compares it with seed i, so this order has to match
// the order in which the converters were pushed.
const std::vector<std::string>& FormatKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> names;
    for (const auto& row : kSavedControllers) names.emplace_back(row.key.empty() ? row.member : row.key);
    return names;
  }();
  return keys;
}

// Empty input leaves before data[0] is read. The modulo turns any byte into a valid index: with 11
// converters, byte 13 would pick index 2. A single byte still counts as input and hands its
// converter an empty payload.
int FuzzFormatsInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  LiveModel& model = Model();
  auto& converter = *model.converters[data[0] % model.converters.size()];
  try {
    converter.Deserialize("", std::vector<uint8_t>(data + 1, data + size));
  } catch (const std::exception&) {
    // Refused input is the expected outcome; only a crash or a sanitizer report is a finding.
  }
  return 0;
}

// Seed i starts with the byte i, which FuzzFormatsInput maps back to converter i because i is
// below the converter count. The writer's output follows unchanged, so a seed is read by the
// converter that wrote it. The index has to fit one byte, which allows for 256 converters.
std::vector<std::vector<uint8_t>> WriterSeeds() {
  LiveModel& model = Model();
  std::vector<std::vector<uint8_t>> seeds;
  for (size_t i = 0; i < model.converters.size(); ++i) {
    std::vector<uint8_t> seed{static_cast<uint8_t>(i)};
    const auto bytes = model.converters[i]->Serialize(model.values[i]).bytes;
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

}  // namespace Velmora::GameSave::Fuzz

#ifdef VELMORA_FUZZ_ENTRY
// Defined only under VELMORA_FUZZ_ENTRY, so a test program can link this code without libFuzzer's
// hook.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return Velmora::GameSave::Fuzz::FuzzFormatsInput(data, size);
}
#endif
