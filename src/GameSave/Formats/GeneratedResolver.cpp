/*
 * Maps each saved type to a factory for its formatter and runs that factory on every lookup. The
 * table is built once, on first use, and holds factories instead of formatters, so one table
 * serves successive containers. A factory that needs services is handed the container of the
 * current instance at the moment of the lookup. That instance sits in a process-wide slot:
 * creating a resolver fills the slot, disposing of the resolver in it empties it, and both drop
 * the cached save options so that the next request for them registers the resolvers again. The
 * slot has no lock, so installing, disposing and looking up must not overlap across threads.
 */
#include "GameSave/Formats/GeneratedResolver.h"

#include <functional>
#include <unordered_map>

#include "GameSave/Formats/AttributeFormatters.h"
#include "GameSave/Formats/EconomyFormatters.h"
#include "GameSave/Formats/KessfoldMessagePackSerializationOption.h"
#include "GameSave/Formats/MetaFormatters.h"
#include "GameSave/Formats/NodeFormatters.h"
#include "GameSave/Formats/NotificationRemindersFormatter.h"
#include "GameSave/Formats/PlayerDataFormatter.h"
#include "GameSave/Formats/SimulationFormatters.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;
// Dict and Observable are different types even for the same value type, so each needs a row of its
// own: BigInteger amounts have row 0 as a Dict and row 26 as an Observable.
template <class V>
using Dict = Velmora::Platform::OrderedDictionary<std::string, V>;
template <class V>
using Observable = Velmora::Platform::ReactiveDictionary<std::string, V>;

namespace {

// Returns the slot by reference so that Create, Instance and Dispose can assign to it. Being local
// to the function, it is constructed on first call, whatever order the program's other statics
// start in.
std::shared_ptr<GeneratedResolver>& CurrentInstance() {
  static std::shared_ptr<GeneratedResolver> instance;
  return instance;
}

// The number is only reported by Row() and plays no part in the lookup. The factory's argument may
// be null, and it is up to each factory whether that matters.
struct Row {
  int number;
  std::function<std::shared_ptr<IMessagePackFormatterBase>(DiContainer*)> make;
};

using Table = std::unordered_map<std::type_index, Row>;

// Runs when a formatter is made, not when the table is built. Without a container the plain rows
// still work, and the first type that needs services throws here.
DiContainer& Require(DiContainer* container) {
  if (!container) {
    throw Velmora::Platform::InvalidOperationException(
        "The formatter resolver has no container: install it before saving or loading");
  }
  return *container;
}

// Formatter must derive from IMessagePackFormatter<T>: a row with another formatter compiles, but
// the typed lookup's dynamic cast then gives null and the type is reported as not registered.
// emplace keeps the first row of a type, so adding the same type again, perhaps through an alias,
// changes nothing.
template <class T, class Formatter>
void Plain(Table& table, int number) {
  table.emplace(typeid(T), Row{number, [](DiContainer*) { return std::make_shared<Formatter>(); }});
}

// The same as Plain, except that the formatter is constructed with a container reference. The
// factory receives the pointer as an argument and captures nothing, so the row never holds on to a
// container.
template <class T, class Formatter>
void Injected(Table& table, int number) {
  table.emplace(typeid(T),
                Row{number, [](DiContainer* c) { return std::make_shared<Formatter>(Require(c)); }});
}

// The map type itself is the key, so two map types with the same contents are still looked up
// separately.
template <class Map>
void Dictionary(Table& table, int number) {
  Plain<Map, DictionaryFormatter<Map>>(table, number);
}

// Registers the vector alone. The element types used below have rows of their own: the list of
// AbilityData is row 18 and AbilityData itself is row 46.
template <class E>
void List(Table& table, int number) {
  Plain<std::vector<E>, ListFormatter<E>>(table, number);
}

// The static is filled under the language's guarantee of one initialisation, even with concurrent
// first calls, and is const afterwards, so later lookups need no lock.
const Table& Rows() {
  static const Table table = [] {
    Table t;
    t.reserve(94);
    // The numbers are written out instead of counted, so moving a line does not renumber its type.
    // They start at 0 and must stay unique for Row() to tell types apart.
    Dictionary<Dict<BigInteger>>(t, 0);
    Dictionary<PlayerData::HireCounts>(t, 1);
    Dictionary<M::AdBoostController::Dictionary>(t, 2);
    Dictionary<M::BaseNodeFactory::Dictionary>(t, 3);
    Dictionary<M::ShopPackageManager::PackageDictionary>(t, 4);
    Dictionary<M::AttributeSet::Dictionary>(t, 5);
    Dictionary<M::BaseNodeFactoryCollection::Dictionary>(t, 6);
    Dictionary<M::ManagerCollection::Dictionary>(t, 7);
    Dictionary<Dict<M::ManagerInventoryItemPtr>>(t, 8);
    Dictionary<M::NodeBarrierController::BarrierDataMap>(t, 9);
    Dictionary<Dict<M::OutfitInventoryTuple>>(t, 10);
    Dictionary<M::ResearchController::NodeDataDictionary>(t, 11);
    Dictionary<M::SimulationController::SimulationDictionary>(t, 12);
    Dictionary<M::StageContainerController::Dictionary>(t, 13);
    // The width of the value is part of the type: a map of int32_t does not find the row for
    // int64_t, so both are listed.
    Dictionary<std::map<std::string, int32_t>>(t, 14);
    Dictionary<std::map<std::string, int64_t>>(t, 15);
    Plain<M::AttributeEffectSet, AttributeEffectSetFormatter>(t, 16);
    Plain<std::set<std::string>, StringSetFormatter>(t, 17);
    List<M::AbilityData>(t, 18);
    List<std::shared_ptr<M::AttributeEffectAbility>>(t, 19);
    List<std::shared_ptr<M::BaseNode>>(t, 20);
    List<M::AbilityPtr>(t, 21);
    List<M::NodePtr>(t, 22);
    List<M::NodeLinkPtr>(t, 23);
    // Lookup goes by the exact declared type and knows nothing of inheritance. A member declared
    // as a pointer to a base class needs a row for that pointer, even when the class of the object
    // it points to has one too.
    Injected<std::shared_ptr<M::BaseNode>, BaseNode_VLResource_VLResource_Formatter>(t, 24);
    List<M::AttributeEffectPtr>(t, 25);
    Plain<Observable<BigInteger>, ObservableDictionaryFormatter<BigInteger>>(t, 26);
    Plain<Observable<M::ManagerInventoryItemPtr>, ObservableDictionaryFormatter<M::ManagerInventoryItemPtr>>(
        t, 27);
    Plain<Observable<M::OutfitInventoryTuple>, ObservableDictionaryFormatter<M::OutfitInventoryTuple>>(t, 28);
    Plain<Observable<int32_t>, ObservableDictionaryFormatter<int32_t>>(t, 29);
    Plain<M::AttributeEffectOperation, AttributeEffectOperationFormatter>(t, 30);
    Plain<M::NodeType, NodeTypeFormatter>(t, 31);
    Injected<std::shared_ptr<M::BaseNodeFactoryCollection>, BaseNodeFactoryCollectionFormatter>(t, 32);
    Plain<M::AbilityPtr, IAbilityFormatter>(t, 33);
    Plain<std::shared_ptr<M::IAbilityReceiver>, IAbilityReceiverFormatter>(t, 34);
    Plain<M::AttributeDataPtr, IAttributeDataFormatter>(t, 35);
    Plain<M::AttributeEffectPtr, IAttributeEffectFormatter>(t, 36);
    Plain<std::shared_ptr<M::IAttributeEffectAbilityReceiver>, IAttributeEffectAbilityReceiverFormatter>(t,
                                                                                                         37);
    Plain<M::AttributeSetPtr, IAttributeSetFormatter>(t, 38);
    Injected<M::NodePtr, INodeFormatter>(t, 39);
    Injected<std::shared_ptr<M::INodeFactory>, INodeFactoryFormatter>(t, 40);
    // The const is part of the key: a shared_ptr to a non-const INodeLookup is another type and
    // does not find this row.
    Injected<std::shared_ptr<const M::INodeLookup>, INodeFactoryCollectionFormatter>(t, 41);
    Injected<M::NodeLinkPtr, INodeLinkFormatter>(t, 42);
    Plain<std::shared_ptr<M::IResource>, IResourceFormatter>(t, 43);
    Plain<M::SimulationPtr, SimulationFormatter>(t, 44);
    Plain<std::shared_ptr<M::SimulationController>, SimulationControllerFormatter>(t, 45);
    Plain<M::AbilityData, AbilityDataFormatter>(t, 46);
    Plain<std::shared_ptr<M::AdBoostController>, AdBoostControllerFormatter>(t, 47);
    Plain<M::AttributeData, AttributeDataFormatter>(t, 48);
    Plain<std::shared_ptr<M::AttributeEffect>, AttributeEffectFormatter>(t, 49);
    Plain<std::shared_ptr<M::AttributeEffectAbility>, AttributeEffectAbilityFormatter>(t, 50);
    Plain<std::shared_ptr<M::AttributeSet>, AttributeSetFormatter>(t, 51);
    Plain<std::shared_ptr<M::BigIntegerInventory>, BigIntegerInventoryFormatter>(t, 52);
    Plain<std::shared_ptr<M::BoostController>, BoostControllerFormatter>(t, 53);
    Injected<std::shared_ptr<M::CompositeNodeLink>, CompositeNodeLinkFormatter>(t, 54);
    Plain<std::shared_ptr<M::CountdownTimerManager>, CountdownTimerManagerFormatter>(t, 55);
    Plain<M::ShopPackageDataPtr, DefaultShopPackageDataFormatter>(t, 56);
    Plain<std::shared_ptr<M::DefaultShopPackageManager>, DefaultShopPackageManagerFormatter>(t, 57);
    Plain<std::shared_ptr<M::GlobalAttributesContainer>, GlobalAttributesContainerFormatter>(t, 58);
    Plain<std::shared_ptr<M::IntInventory>, IntInventoryFormatter>(t, 59);
    Plain<std::shared_ptr<M::InventoryManager>, InventoryManagerFormatter>(t, 60);
    Injected<std::shared_ptr<M::Manager>, ManagerFormatter>(t, 61);
    Plain<std::shared_ptr<M::ManagerCollection>, ManagerCollectionFormatter>(t, 62);
    Plain<std::shared_ptr<M::ManagerInventory>, ManagerInventoryFormatter>(t, 63);
    Plain<M::ManagerInventoryItemPtr, ManagerInventoryItemFormatter>(t, 64);
    Plain<std::shared_ptr<M::NodeBarrierController>, NodeBarrierControllerFormatter>(t, 65);
    Plain<M::NodeBarrierController::BarrierData, BarrierDataFormatter>(t, 66);
    Injected<std::shared_ptr<M::NodeFactory>, NodeFactoryFormatter>(t, 67);
    Injected<std::shared_ptr<M::NodeFactoryCollection>, NodeFactoryCollectionFormatter>(t, 68);
    Plain<std::shared_ptr<M::OutfitController>, OutfitControllerFormatter>(t, 69);
    Plain<std::shared_ptr<M::OutfitInventory>, OutfitInventoryFormatter>(t, 70);
    Plain<M::OutfitInventoryTuple, OutfitInventoryTupleFormatter>(t, 71);
    Injected<std::shared_ptr<M::ProductionCompositeNode>, ProductionCompositeNodeFormatter>(t, 72);
    Injected<std::shared_ptr<M::ProductionSourceNode>, ProductionSourceNodeFormatter>(t, 73);
    Injected<std::shared_ptr<M::ProductionStorageNode>, ProductionStorageNodeFormatter>(t, 74);
    Injected<std::shared_ptr<M::ProductionWorkerNode>, ProductionWorkerNodeFormatter>(t, 75);
    Plain<std::shared_ptr<M::ResearchController>, ResearchControllerFormatter>(t, 76);
    Plain<M::ResearchNodeData, ResearchNodeDataFormatter>(t, 77);
    Plain<std::shared_ptr<M::SimulationControllerImpl>, SimulationControllerImplFormatter>(t, 78);
    // A new simulation runs on the container's game loop.
    Injected<std::shared_ptr<M::SimulationImpl>, SimulationImplFormatter>(t, 79);
    Injected<std::shared_ptr<M::SinkInputLink>, SinkInputLinkFormatter>(t, 80);
    Injected<std::shared_ptr<M::SourceNodeLink>, SourceNodeLinkFormatter>(t, 81);
    Plain<std::shared_ptr<M::StageContainer>, StageContainerFormatter>(t, 82);
    Plain<M::StageContainer::StageData, StageDataFormatter>(t, 83);
    Plain<std::shared_ptr<M::StageContainerController>, StageContainerControllerFormatter>(t, 84);
    Injected<std::shared_ptr<M::StorageNodeLink>, StorageNodeLinkFormatter>(t, 85);
    Plain<M::VLResource, VLResourceFormatter>(t, 86);
    Injected<std::shared_ptr<M::TransportStorageNode>, TransportStorageNodeFormatter>(t, 87);
    Injected<std::shared_ptr<M::TransportWorkerNode>, TransportWorkerNodeFormatter>(t, 88);
    Injected<std::shared_ptr<M::WarehouseCompositeNode>, WarehouseCompositeNodeFormatter>(t, 89);
    Injected<std::shared_ptr<M::WarehouseSinkNode>, WarehouseSinkNodeFormatter>(t, 90);
    Injected<std::shared_ptr<M::WarehouseWorkerNode>, WarehouseWorkerNodeFormatter>(t, 91);
    Injected<std::shared_ptr<M::WorkerNodeLink>, WorkerNodeLinkFormatter>(t, 92);
    Plain<std::shared_ptr<PlayerData>, PlayerDataFormatter>(t, 93);
    Plain<std::shared_ptr<M::NotificationReminders>, NotificationRemindersFormatter>(t, 94);
    return t;
  }();
  return table;
}

}  // namespace

// Replaces an earlier instance without disposing of it. The container is kept as a raw pointer, so
// it has to outlive the resolver's use or be let go through Dispose or SetContainer.
std::shared_ptr<GeneratedResolver> GeneratedResolver::Create(DiContainer& container) {
  auto resolver = std::make_shared<GeneratedResolver>();
  resolver->diContainer_ = &container;
  CurrentInstance() = resolver;
  // Comes after the slot is filled: options rebuilt before that would register the previous
  // resolver. This drops the options alone; the composite forgets its cached formatters when the
  // options are next built.
  KessfoldMessagePackSerializationOption::RefreshResolverCache();
  return resolver;
}

// The resolver made here is stored, so later calls return the same one and a container given to it
// with SetContainer stays in effect. Until then its container is null and the Injected rows throw.
std::shared_ptr<GeneratedResolver> GeneratedResolver::Instance() {
  auto& instance = CurrentInstance();
  if (!instance) instance = std::make_shared<GeneratedResolver>();
  return instance;
}

// Ignores this object's own container: the helper asks the current instance. A resolver that has
// been replaced but is still registered somewhere therefore hands out formatters bound to its
// successor's container.
std::shared_ptr<IMessagePackFormatterBase> GeneratedResolver::GetFormatter(std::type_index type) {
  return GeneratedResolverGetFormatterHelper::GetFormatter(type);
}

void GeneratedResolver::Dispose() {
  // Compared first because a newer resolver may already have taken the slot: disposing of the old
  // one must not remove the new one. The options are dropped in either case.
  if (CurrentInstance().get() == this) CurrentInstance().reset();
  diContainer_ = nullptr;
  KessfoldMessagePackSerializationOption::RefreshResolverCache();
}

std::shared_ptr<IMessagePackFormatterBase> GeneratedResolverGetFormatterHelper::GetFormatter(
    std::type_index type) {
  const auto& rows = Rows();
  const auto found = rows.find(type);
  // Null is an ordinary answer, not an error: it lets the composite go on to the next resolver in
  // its list.
  if (found == rows.end()) return nullptr;
  // Instance() makes a resolver without a container when there is none, so this line does not fail
  // on an empty slot; an Injected factory then throws in Require.
  return found->second.make(GeneratedResolver::Instance()->Container());
}

// Gives the number written in the row, not a position in the hash table, whose order is
// unspecified.
int GeneratedResolverGetFormatterHelper::Row(std::type_index type) {
  const auto found = Rows().find(type);
  return found == Rows().end() ? -1 : found->second.number;
}

size_t GeneratedResolverGetFormatterHelper::RowCount() { return Rows().size(); }

}  // namespace Velmora::GameSave
