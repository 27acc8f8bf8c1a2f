/*
 * Runs the full game model inside a test: builds it in a container, plays it into a varied state,
 * saves and restores its controllers by key, and renders the state as text lines that can be
 * compared. The constructor installs and starts the container, and Play, Store and Describe then
 * all work on the controllers taken from it. WriteAll and ReadAll pass those controllers through a
 * store, whose converters hold the same objects. The global attributes instance lies outside the
 * container and is shared by the process, so constructing or destroying one model also resets it
 * for any other.
 */
#include "ModelProcess.h"

#include <sstream>
#include <typeinfo>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "Economy/Outfits/OutfitController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Formats/ControllerSaveConverters.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeKeys.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/CompositeNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::GameSave::Testing {

namespace M = Velmora::Mintwell;
using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;

namespace {

// Given both to the installer and to Store, so that the model's own saves and the stores opened
// here use the same key for the same folder.
constexpr const char* kSaveKey = "formats-test-key";

// Writes each attribute as key=base/current, so a base of 5 raised to 10 reads "key=5/10". A
// missing set gives "none", which keeps it apart from an empty one. The text follows the order of
// Keys(), so a changed order shows as a difference too.
std::string Describe(const M::IAttributeSet* set) {
  if (!set) return "none";
  std::string text;
  for (const auto& key : set->Keys()) {
    const auto& value = set->Item(key);
    text += key + "=" + value->BaseValue().ToString() + "/" + value->CurrentValue().ToString() + " ";
  }
  // Only the concrete class exposes its effects. They are counted, not listed; what they do shows
  // in the current values above.
  if (const auto* concrete = dynamic_cast<const M::AttributeSet*>(set)) {
    text += "effects=" + std::to_string(concrete->effects.Count());
  }
  return text;
}

// Each link reads type:upstream>downstream@weight, with "-" for an end that is not there. Null
// links are written out instead of skipped, so a lost link does not look like a shorter list.
std::string Describe(const std::vector<M::NodeLinkPtr>& links) {
  std::string text;
  for (const auto& link : links) {
    if (!link) {
      text += "null ";
      continue;
    }
    const auto up = link->Upstream();
    const auto down = link->Downstream();
    std::ostringstream weight;
    weight << link->Weight();
    text += std::string(typeid(*link).name()) + ":" + (up ? up->NodeID() : "-") + ">" +
            (down ? down->NodeID() : "-") + "@" + weight.str() + " ";
  }
  return text;
}

std::string Describe(const M::IAbility& ability) {
  std::string text = ability.Id() + " tag=" + ability.Tag() + " active=" + std::to_string(ability.Active()) +
                     " remaining=" + std::to_string(ability.RemainingTime()) +
                     " duration=" + std::to_string(ability.Duration());
  if (const auto* effects = dynamic_cast<const M::AttributeEffectAbility*>(&ability)) {
    text += " effects=" + std::to_string(effects->effects.size());
    // The target is added only when it is a node; a null target or one of another kind leaves the
    // text without it.
    const auto target = effects->Target();
    if (const auto node = std::dynamic_pointer_cast<M::INode>(target)) text += " target=" + node->NodeID();
  }
  return text;
}

// A null inventory gives one "none" line, while an empty one gives no line at all, so the two can
// be told apart. The caller's describe turns each value into text, which lets one template serve
// counts, big numbers and records.
template <class Inventory>
void DescribeInventory(std::vector<std::string>& lines, const char* name,
                       const std::shared_ptr<Inventory>& inventory, const auto& describe) {
  if (!inventory) {
    lines.push_back(std::string(name) + " none");
    return;
  }
  for (const auto& [key, value] : *inventory)
    lines.push_back(std::string(name) + " " + key + "=" + describe(value));
}

}  // namespace

// The start time and the random seed are fixed, so two models that are played the same way do not
// drift apart through the wall clock or chance.
ModelProcess::ModelProcess(std::string saveFolder, std::shared_ptr<Velmora::Platform::GameLoop> loop)
    : loop_(std::move(loop)),
      saveFolder_(std::move(saveFolder)),
      utc_(std::make_shared<Velmora::Platform::ManualUtcClock>(DateTime(2026, 3, 14, 12, 0, 0))),
      backend_(std::make_shared<Velmora::Platform::RecordingBackendAnalytics>()),
      social_(std::make_shared<Velmora::Platform::RecordingSocialAppEvents>()),
      firebase_(std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>()) {
  // Must come before the install, so that the controllers do not start with attributes left by an
  // earlier model.
  M::GlobalAttributesContainer::ResetInstance();
  container_ = std::make_unique<DiContainer>();
  container_->Install<M::ModelInstaller>(
      M::ModelInstaller::Settings{VELMORA_DATA_DIR,
                                  {saveFolder_, kSaveKey},
                                  loop_,
                                  utc_,
                                  std::make_shared<Velmora::Platform::RandomGenerator>(7),
                                  backend_,
                                  social_,
                                  firebase_});
  container_->Start();
  // Comes last because the resolver is made from the installed and started container.
  resolver_ = GeneratedResolver::Create(*container_);
}

// Takes things down in the reverse order: the resolver while its container still exists, then the
// container with its controllers, and the global attributes only when those controllers have been
// released.
ModelProcess::~ModelProcess() {
  resolver_->Dispose();
  container_.reset();
  M::GlobalAttributesContainer::ResetInstance();
}

std::vector<std::string> ModelProcess::StageIds() { return Get<M::NodeFactoryCollection>()->Keys(); }

// Moves the model away from its defaults so that a value lost in a save shows up. A stageCount of
// 0, or one beyond the number of stages, plays all of them; with five stages, 2 keeps the first
// two. At least one stage must exist, because front() is used below.
void ModelProcess::Play(size_t stageCount) {
  auto factories = Get<M::NodeFactoryCollection>();
  auto simulations = Get<M::SimulationController>();
  auto data = Get<M::DataManager>();
  auto managers = Get<M::ManagerCollection>();
  std::vector<std::string> stages = StageIds();
  if (stageCount != 0 && stageCount < stages.size()) stages.resize(stageCount);
  for (const std::string& stage : stages) {
    // The collection hands out the base type; the reference cast throws std::bad_cast if a stage
    // is not a NodeFactory.
    auto& nodes = dynamic_cast<M::NodeFactory&>(*factories->Item(stage));
    nodes.Upgrade("WorkerComposite_01", 3);
    nodes.Upgrade("Elevator", 2);
    nodes.Upgrade("WarehouseComposite", 2);
    // Pairs each upgraded machine with the data key of its manager pool and the node type that
    // Hire needs.
    const std::pair<const char*, std::pair<const char*, M::NodeType>> lines[] = {
        {"WorkerComposite_01", {"MINE_MANAGER_POOL_ID", M::NodeType::Mine}},
        {"Elevator", {"ELEVATOR_MANAGER_POOL_ID", M::NodeType::Elevator}},
        {"WarehouseComposite", {"WAREHOUSE_MANAGER_POOL_ID", M::NodeType::Warehouse}}};
    for (const auto& [machine, pool] : lines) {
      // Hiring may yield nothing; the machine then stays without a manager and the rest of the
      // setup goes on.
      if (const auto manager = managers->Hire(stage, pool.second, data->Default(pool.first))) {
        managers->Assign(manager->ID(), stage, nodes[machine]);
      }
      if (const auto* line = dynamic_cast<const M::CompositeNode*>(nodes[machine].get())) {
        for (size_t i = 0; i < line->Children().size(); ++i) {
          // Children from index WorkerCount on are locked: with a count of 3 and five children, 0
          // to 2 work and 3 and 4 are locked. This runs after the upgrades so that it uses the
          // current count.
          const bool locked = BigInteger(static_cast<long long>(i)) >= line->WorkerCount();
          // The two worker classes are tried in turn, and a child that is neither keeps its state.
          if (auto worker = std::dynamic_pointer_cast<M::ProductionWorkerNode>(line->Children()[i]))
            worker->SetLocked(locked);
          if (auto cart = std::dynamic_pointer_cast<M::WarehouseWorkerNode>(line->Children()[i]))
            cart->SetLocked(locked);
        }
      }
    }
    // The root is registered only with a simulation created just now, so one that was already
    // there does not get it a second time.
    if (simulations->CreateSimulation(stage, false)) {
      simulations->GetSimulation(stage)->RegisterRootNode(nodes.RootNode());
    }
  }
  // The factories and the simulations each keep their own active stage, so both are set and
  // Describe prints both.
  factories->SetActiveFactoryId(stages.front());
  simulations->SetActive(stages.front());
  // Time passes once all played stages are staffed and registered, but before the items, timer and
  // barrier below are added, so this step cannot use those up.
  for (const auto& simulation : simulations->GetAllSimulation()) simulation->TimeElapsed(95'000);

  // From here on the other controllers get something to save, mostly on the first stage.
  auto inventory = Get<M::InventoryManager>();
  M::IInventoryExtensions::Increment(*inventory->Wallet(), "super", BigInteger(50));
  inventory->BoostInventory()->SetItem("Boost_x2", 3);
  inventory->OutfitInventory()->SetItem("apron", M::OutfitInventoryTuple("apron", 2, true));
  Get<M::CountdownTimerManager>()->AddCountdownTimer("timer", 45'000);
  Get<M::NodeBarrierController>()->StartBarrierRemoval(stages.front(), "WorkerComposite_02", 60'000);
  Get<M::AdBoostController>()->Apply(*simulations->GetSimulation(stages.front()));
  auto& first = dynamic_cast<M::NodeFactory&>(*factories->Item(stages.front()));
  // Carries exactly one effect, so its line in Describe must report effects=1 after a restore as
  // well.
  auto bonus = std::make_shared<M::AttributeEffectAbility>(
      "research_bonus", 0, "Research",
      M::AttributeEffects{M::AttributeEffect::Create("Research", M::AttributeKeys::CONVERSION_RATE,
                                                     M::AttributeEffectOperation::Multiply,
                                                     BigInteger(2 * M::NumberUtil::SCALE))});
  Get<M::BoostController>()->ApplyAbility("Research", "Research", bonus, first["WorkerComposite_01"]);
  Get<M::StageContainerController>()->Item(stages.front())->stageData.prestigeLevel = 2;
}

// Opens a store on the model's own folder and key. Its converters are built around this model's
// live controllers, so reading through it changes this model; to restore into another one, call
// Store on that other model.
std::unique_ptr<EncryptedGameSave> ModelProcess::Store(const std::string& name) {
  auto store = std::make_unique<EncryptedGameSave>(name, SaveSettings{saveFolder_, kSaveKey},
                                                   std::make_shared<DefaultSaveConverter>());
  auto& list = store->converters();
// The table macro calls this once per saved controller. The trailing dots swallow the columns that
// are not needed here, so further columns can be added to the table without touching this line.
#define VELMORA_ADD_CONVERTER(Member, Controller, Converter, ...) \
  list.push_back(std::make_shared<Converter>(Get<M::Controller>()));
  VELMORA_SAVED_CONTROLLERS(VELMORA_ADD_CONVERTER)
#undef VELMORA_ADD_CONVERTER
  return store;
}

// Built once and then shared by all models, since it depends only on the table.
const std::vector<std::string>& ModelProcess::Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> inOrder;
    // Each row is an index into kSavedControllers; the list follows the restore order, which need
    // not be the table's own order.
    for (const size_t row : SavedControllersInRestoreOrder())
      inOrder.emplace_back(kSavedControllers[row].key);
    return inOrder;
  }();
  return keys;
}

// Expands to one comparison per saved controller, because the controller's type has to be known at
// compile time while the key arrives at run time. A key that matches no row writes nothing.
void ModelProcess::WriteKey(GameSaveRef& store, const std::string& key) {
#define VELMORA_WRITE_KEY(Member, Controller, Converter, SavedName, Key, ...) \
  if (key == Key) store.Write(key, Get<M::Controller>());
  VELMORA_SAVED_CONTROLLERS(VELMORA_WRITE_KEY)
#undef VELMORA_WRITE_KEY
}

// Nothing is returned here: the restored values reach the model through the store's converters, so
// the store should come from this model's Store.
void ModelProcess::ReadKey(GameSaveRef& store, const std::string& key) { store.Read(key); }

void ModelProcess::WriteAll(GameSaveRef& store) {
  for (const auto& key : Keys()) WriteKey(store, key);
}

// Goes through Keys() and therefore in restore order; walking the table directly would lose that
// order.
void ModelProcess::ReadAll(GameSaveRef& store) {
  for (const auto& key : Keys()) ReadKey(store, key);
}

// Gives one line per object, each starting with its kind, so that a mismatch between two models
// points at the object concerned. Lines follow the containers' own order, which makes a changed
// order count as a difference.
std::vector<std::string> ModelProcess::Describe() {
  std::vector<std::string> lines;
  auto factories = Get<M::NodeFactoryCollection>();
  lines.push_back("activeFactory " + factories->ActiveFactoryId().value_or("none"));
  for (const auto& [stage, factory] : *factories) {
    for (const auto& node : factory->Values()) {
      // The dynamic type is part of the line, so a node restored as another class shows up. Type
      // names differ between compilers, so compare only texts from the same build.
      std::string line =
          "node " + stage + "." + node->NodeID() + " " + typeid(*node).name() + " stage=" + node->StageID() +
          " level=" + std::to_string(node->Level()) +
          // A floor's roster, and with it its reported state, is rebuilt by its first step.
          " active=" +
          (dynamic_cast<const M::ProductionCompositeNode*>(node.get()) ? std::string("derived")
                                                                       : std::to_string(node->Active())) +
          " manager=" + node->activeManagerId() + " simTime=" + std::to_string(node->SimTime()) +
          " in=" + node->RawInputResource().Amount().ToString() +
          " out=" + node->RawOutputResource().Amount().ToString() +
          " attributes=" + GameSave::Testing::Describe(node->Attributes().get()) +
          " inputs=" + GameSave::Testing::Describe(node->inputs()) +
          " outputs=" + GameSave::Testing::Describe(node->outputs());
      if (const auto* composite = dynamic_cast<const M::CompositeNode*>(node.get())) {
        line += " children=";
        // Children are named by id in list order, and a null child keeps its place as "null".
        for (const auto& child : composite->Children()) line += (child ? child->NodeID() : "null") + ",";
      }
      if (const auto* storage = dynamic_cast<const M::StorageNode*>(node.get())) {
        // The two flags are written as adjacent digits, resource first: "infinite=10" means an
        // endless resource with a limited capacity.
        line += " capacity=" + storage->capacity().ToString() +
                " infinite=" + std::to_string(storage->InfiniteResource) +
                std::to_string(storage->InfiniteCapacity);
      }
      if (const auto* sink = dynamic_cast<const M::SinkNode*>(node.get())) {
        line += " cache=" + sink->storageCache.Amount().ToString();
      }
      // Shows the locks that Play derived from the worker count; carts have their own class and
      // are handled just below.
      if (const auto* worker = dynamic_cast<const M::ProductionWorkerNode*>(node.get())) {
        line += " locked=" + std::to_string(worker->Locked());
      }
      if (const auto* cart = dynamic_cast<const M::WarehouseWorkerNode*>(node.get())) {
        line += " locked=" + std::to_string(cart->Locked());
      }
      lines.push_back(line);
    }
  }
  auto simulations = Get<M::SimulationController>();
  for (const auto& [id, simulation] : simulations->Simulations()) {
    std::string line = "simulation " + id + " id=" + simulation->SimulationID() + " roots=";
    // Roots are named by stage and node, since the same node id occurs in more than one stage.
    for (const auto& root : simulation->Registrations()) line += root->StageID() + "." + root->NodeID() + ",";
    lines.push_back(line);
  }
  lines.push_back("activeSimulation " +
                  (simulations->Active() ? simulations->Active()->SimulationID() : std::string("none")));
  // The assignment is shown twice, as the stored stage and node ids and as whether Node() is set.
  // A manager whose ids came back but whose link to the node did not therefore reads assigned=0.
  for (const auto& [id, manager] : *Get<M::ManagerCollection>()) {
    std::string line = "manager " + id + " asset=" + manager->ManagerID +
                       " level=" + std::to_string(manager->Level) + " node=" + manager->StageId() + "." +
                       manager->NodeId() + " assigned=" + std::to_string(manager->Node() != nullptr) +
                       " expired=" + std::to_string(manager->Expired) +
                       " remaining=" + std::to_string(manager->RemainingTime) +
                       " acquired=" + std::to_string(manager->AcquiredDate().Ticks()) +
                       " attributes=" + GameSave::Testing::Describe(manager->Attributes().get()) +
                       " effects=";
    for (const auto& ability : manager->effects())
      line += (ability ? GameSave::Testing::Describe(*ability) : "null") + ";";
    lines.push_back(line);
  }
  // The lambdas below give the shared helper the text for each kind of value.
  auto inventory = Get<M::InventoryManager>();
  const auto big = [](const BigInteger& value) { return value.ToString(); };
  const auto count = [](int32_t value) { return std::to_string(value); };
  DescribeInventory(lines, "wallet", inventory->Wallet(), big);
  DescribeInventory(lines, "boosts", inventory->BoostInventory(), count);
  DescribeInventory(lines, "instantCash", inventory->InstantCashItemInventory(), count);
  DescribeInventory(lines, "chests", inventory->ChestInventory(), count);
  DescribeInventory(
      lines, "outfits", inventory->OutfitInventory(), [](const M::OutfitInventoryTuple& outfit) {
        return outfit.id + "/" + std::to_string(outfit.cards) + "/" + std::to_string(outfit.active);
      });
  // Joins the record's fields with slashes in a fixed order; the type is printed as its number.
  // Both manager inventories use it.
  const auto item = [](const M::ManagerInventoryItemPtr& record) {
    return record->Id + "/" + record->ManagerId + "/" + std::to_string(static_cast<int>(record->Type)) + "/" +
           std::to_string(record->Fragments) + "/" + record->Name + "/" + record->StageId + "/" +
           record->NodeId + "/" + record->VisualId + "/" + record->HireCost.ToString();
  };
  DescribeInventory(lines, "superManagers", inventory->SuperManagerInventory(), item);
  DescribeInventory(lines, "managers", inventory->ManagerInventory(), item);
  for (const auto& [id, remaining] : Get<M::CountdownTimerManager>()->countdownTimers) {
    lines.push_back("countdown " + id + "=" + std::to_string(remaining));
  }
  // Prints only the unlocked flag of each barrier; the time left for a removal is not part of this
  // line.
  for (const auto& [id, barrier] : Get<M::NodeBarrierController>()->data) {
    lines.push_back("barrier " + id + "=" + std::to_string(barrier.unlocked));
  }
  // A boost whose ability is missing is still listed with its source and group, so it differs from
  // a boost that is gone.
  for (const auto& record : Get<M::BoostController>()->abilityData()) {
    lines.push_back("boost " + record.source + "/" + record.group + " " +
                    (record.ability ? GameSave::Testing::Describe(*record.ability) : "null"));
  }
  for (const auto& [stage, ability] : Get<M::AdBoostController>()->abilities) {
    lines.push_back("adBoost " + stage + " " + GameSave::Testing::Describe(*ability));
  }
  // After Play the first stage shows prestige=2, which tells a restored stage from a freshly built
  // one.
  for (const auto& [stage, container] : Get<M::StageContainerController>()->stages) {
    lines.push_back("stage " + stage + " id=" + container->stageData.id +
                    " prestige=" + std::to_string(container->stageData.prestigeLevel) +
                    " attributes=" + GameSave::Testing::Describe(container->Attributes().get()));
  }
  // Read from the process-wide instance instead of the container, so it is this model's state only
  // while no other model has reset it.
  lines.push_back("global " +
                  GameSave::Testing::Describe(M::GlobalAttributesContainer::instance()->Attributes().get()));
  return lines;
}

}  // namespace Velmora::GameSave::Testing
