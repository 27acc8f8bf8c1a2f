/*
 * Turns the economy's controllers, inventories and managers into MessagePack values and builds
 * them again from a reader. A null pointer is written as nil and read back as null, while records
 * held by value have no null and settle nil in their own way. Records are either arrays, where an
 * element's position is its meaning, or maps, where a key table ties names to numbers, so a
 * Serialize and its Deserialize must change together. Controllers are rebuilt as bare carriers of
 * saved data with null or empty dependencies. Managers differ: their formatter looks up the live
 * object and leaves the writing of its fields to a step in the reader's plan.
 */
#include "GameSave/Formats/EconomyFormatters.h"

#include "GameSave/Formats/AttributeFormatters.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Time/UtcClock.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::GameSave {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DateTime;
using Velmora::Platform::DiContainer;

namespace {

// A collection read back from a save hires nobody, so it has no time to tell: asking is a fault,
// never a reason to read the device's clock.
class NoClock final : public Velmora::Platform::IUtcClock {
 public:
  DateTime UtcNow() const override {
    throw Velmora::Platform::InvalidOperationException("A manager collection read from a save has no clock");
  }
};

}  // namespace

void InventoryManagerFormatter::Serialize(MessagePackWriter& writer,
                                          const std::shared_ptr<M::InventoryManager>& value,
                                          const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  // The header promises seven elements, and MessagePack has no end mark, so writing fewer or more
  // than seven values below would make a reader take the wrong bytes for whatever follows.
  writer.WriteArrayHeader(7);
  SerializeWith(writer, value->Wallet());
  // Elements 1 to 3 have the same type, as do 5 and 6, so a swap within either group would still
  // compile and read without complaint. Writing the chests first, for example, would restore them
  // as boosts, because Deserialize goes by index alone.
  SerializeWith(writer, value->BoostInventory());
  SerializeWith(writer, value->InstantCashItemInventory());
  SerializeWith(writer, value->ChestInventory());
  SerializeWith(writer, value->OutfitInventory());
  SerializeWith(writer, value->SuperManagerInventory());
  SerializeWith(writer, value->ManagerInventory());
}

std::shared_ptr<M::InventoryManager> InventoryManagerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto manager = std::make_shared<M::InventoryManager>();
  // The indexes 0 to 6 follow the writing order in Serialize. A new inventory belongs at index 7,
  // with the header raised to 8, so that the elements already in use keep their places.
  manager->SetWallet(ReadElement<std::shared_ptr<M::BigIntegerInventory>>(reader, 0, options));
  manager->SetBoostInventory(ReadElement<std::shared_ptr<M::IntInventory>>(reader, 1, options));
  manager->SetInstantCashItemInventory(ReadElement<std::shared_ptr<M::IntInventory>>(reader, 2, options));
  manager->SetChestInventory(ReadElement<std::shared_ptr<M::IntInventory>>(reader, 3, options));
  manager->SetOutfitInventory(ReadElement<std::shared_ptr<M::OutfitInventory>>(reader, 4, options));
  manager->SetSuperManagerInventory(ReadElement<std::shared_ptr<M::ManagerInventory>>(reader, 5, options));
  manager->SetManagerInventory(ReadElement<std::shared_ptr<M::ManagerInventory>>(reader, 6, options));
  return manager;
}

void OutfitInventoryTupleFormatter::Serialize(MessagePackWriter& writer, const M::OutfitInventoryTuple& value,
                                              const MessagePackSerializerOptions&) {
  writer.WriteArrayHeader(3);
  writer.Write(std::string_view(value.id));
  writer.Write(value.cards);
  writer.Write(value.active);
}

M::OutfitInventoryTuple OutfitInventoryTupleFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  // The tuple is returned by value and cannot stand for null, so nil is refused here, where the
  // pointer formatters would return nullptr.
  if (reader.IsNil()) ThrowNilStruct();
  // C++ leaves the order in which these arguments are evaluated open. That does no harm, because
  // each read names its own index and does not rely on the one before it.
  return M::OutfitInventoryTuple(ReadElement<std::string>(reader, 0, options),
                                 ReadElement<int32_t>(reader, 1, options),
                                 ReadElement<bool>(reader, 2, options));
}

// A key's place in this list is the number that WriteKey is given and that the cases in
// Deserialize test: "Fragments" is fourth, so it is 3 in both. Reordering the list without them
// would put values under the wrong names.
ManagerInventoryItemFormatter::ManagerInventoryItemFormatter()
    : keys_({"Id", "ManagerId", "Type", "Fragments", "Name", "StageId", "NodeId", "VisualId", "HireCost"}) {}

void ManagerInventoryItemFormatter::Serialize(MessagePackWriter& writer,
                                              const M::ManagerInventoryItemPtr& value,
                                              const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  // Nine counts key and value pairs, not single values, so eighteen writes follow. A tenth field
  // needs a new key in the table, this count raised and a new case in Deserialize.
  writer.WriteMapHeader(9);
  keys_.WriteKey(writer, 0);
  writer.Write(std::string_view(value->Id));
  keys_.WriteKey(writer, 1);
  writer.Write(std::string_view(value->ManagerId));
  keys_.WriteKey(writer, 2);
  SerializeWith(writer, value->Type);
  keys_.WriteKey(writer, 3);
  writer.Write(value->Fragments);
  keys_.WriteKey(writer, 4);
  writer.Write(std::string_view(value->Name));
  keys_.WriteKey(writer, 5);
  writer.Write(std::string_view(value->StageId));
  keys_.WriteKey(writer, 6);
  writer.Write(std::string_view(value->NodeId));
  keys_.WriteKey(writer, 7);
  writer.Write(std::string_view(value->VisualId));
  keys_.WriteKey(writer, 8);
  writer.Write(value->HireCost);
}

// Goes through the pairs as they come and picks the field by key, so their order in the save does
// not matter. A field whose key is absent keeps the value a new ManagerInventoryItem has, and if a
// key comes twice the later value stands.
M::ManagerInventoryItemPtr ManagerInventoryItemFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto item = std::make_shared<M::ManagerInventoryItem>();
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    const MessagePackReader value = reader.Value(i);
    switch (keys_.Find(reader.KeyBytes(i))) {
      case 0:
        item->Id = value.ReadString();
        break;
      case 1:
        item->ManagerId = value.ReadString();
        break;
      case 2:
        item->Type = DeserializeWith<M::NodeType>(value, options);
        break;
      case 3:
        item->Fragments = value.ReadInt32();
        break;
      case 4:
        item->Name = value.ReadString();
        break;
      case 5:
        item->StageId = value.ReadString();
        break;
      case 6:
        item->NodeId = value.ReadString();
        break;
      case 7:
        item->VisualId = value.ReadString();
        break;
      case 8:
        item->HireCost = value.ReadBigInteger();
        break;
      // A key outside the table is passed over, so a record with additional fields can still be
      // read. Nothing has to be consumed first, since the next pair is fetched by its index.
      default:
        break;
    }
  }
  return item;
}

ManagerCollectionFormatter::ManagerCollectionFormatter() : keys_({"managers"}) {}

void ManagerCollectionFormatter::Serialize(MessagePackWriter& writer,
                                           const std::shared_ptr<M::ManagerCollection>& value,
                                           const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteMapHeader(1);
  keys_.WriteKey(writer, 0);
  // The inner map sits under the single key "managers". With two managers the result is a map of 1
  // whose value is a map of 2, from id to manager record. The count is written ahead of the
  // entries, so it must equal the number the loop visits.
  writer.WriteMapHeader(static_cast<uint32_t>(value->Count()));
  for (const auto& [id, manager] : *value) {
    writer.Write(std::string_view(id));
    SerializeWith(writer, manager);
  }
}

std::shared_ptr<M::ManagerCollection> ManagerCollectionFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    // The dictionary that comes back is dropped, and the call is made for its effect: reading a
    // manager record finds the live manager and plans its restore. Leaving the call out because
    // its result is unused would lose the saved managers.
    if (keys_.Find(reader.KeyBytes(i)) == 0)
      DeserializeWith<M::ManagerCollection::Dictionary>(reader.Value(i), options);
  }
  // Detached: it hires nobody, so its clock and random source are never used.
  return std::make_shared<M::ManagerCollection>(
      nullptr, nullptr, Velmora::Platform::Observable<M::FrameStats>{}, nullptr, std::make_shared<NoClock>(),
      std::make_shared<Velmora::Platform::RandomGenerator>(0));
}

// Either lookup may come back null and is not treated as a fault here. Without the manager
// collection, a record gets a new manager; without the node factories, Deserialize throws, but
// only for a record that names both a stage and a node.
ManagerFormatter::ManagerFormatter(DiContainer& container)
    : nodeFactoryCollection_(container.TryResolve<M::BaseNodeFactoryCollection>()),
      managerCollection_(container.TryResolve<M::ManagerCollection>()) {}

void ManagerFormatter::Serialize(MessagePackWriter& writer, const std::shared_ptr<M::Manager>& value,
                                 const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(10);
  writer.Write(std::string_view(value->ManagerID));
  writer.Write(std::string_view(value->ID()));
  SerializeWith(writer, value->Attributes());
  // Deserialize does not read the level, yet it has to stay in the array: without it the acquired
  // date would move from element 4 to 3, and the elements after it would shift as well.
  writer.Write(value->Level);
  writer.Write(value->AcquiredDate());
  writer.Write(value->Expired);
  writer.Write(value->RemainingTime);
  writer.Write(std::string_view(value->NodeId()));
  writer.Write(std::string_view(value->StageId()));
  SerializeWith(writer, value->effects());
}

std::shared_ptr<M::Manager> ManagerFormatter::Deserialize(MessagePackReader& reader,
                                                          const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // The elements are read into locals before anything is looked up or planned. If one of these
  // reads throws, no step has been added for this record and its live manager is left as it was.
  auto managerId = ReadElement<std::string>(reader, 0, options);
  auto id = ReadElement<std::string>(reader, 1, options);
  auto attributes = ReadElement<M::AttributeSetPtr>(reader, 2, options);
  // Element 3 is the level, which a restored manager keeps from its own hire record.
  const DateTime acquired = ReadElement<DateTime>(reader, 4, options);
  const bool expired = ReadElement<bool>(reader, 5, options);
  const int64_t remaining = ReadElement<int64_t>(reader, 6, options);
  auto nodeId = ReadElement<std::string>(reader, 7, options);
  auto stageId = ReadElement<std::string>(reader, 8, options);
  auto effects = ReadElement<std::vector<M::AbilityPtr>>(reader, 9, options);

  std::shared_ptr<M::Manager> manager;
  // The tests run from left to right, so an empty id is not looked up and a null collection is not
  // dereferenced. On a hit, TryGetValue has put the live manager into the variable; otherwise the
  // warning is logged and a new manager takes the record, without being added to the collection
  // here.
  if (id.empty() || !managerCollection_ || !managerCollection_->TryGetValue(id, manager)) {
    Velmora::Platform::Log::Warning("--- Warning, Matching Manager not found during serialization : " + id);
    manager = std::make_shared<M::Manager>();
  }
  std::shared_ptr<M::BaseNode> node;
  // A manager with only one of the two ids, or neither, is taken as having no node. The missing
  // factory collection is therefore a fault only when there is a node to find.
  if (!stageId.empty() && !nodeId.empty()) {
    if (!nodeFactoryCollection_) {
      throw Velmora::Platform::InvalidOperationException("Manager records need the node factory collection");
    }
    const auto& factory = nodeFactoryCollection_->Item(stageId);
    // A null factory for the stage is tolerated: the node stays null, the planned step skips
    // RestoreNode, and the saved stage and node ids are still set.
    if (factory) factory->TryGetValue(nodeId, node);
  }
  // Captures by value because the locals end with this call, while the step belongs to the plan
  // and may run afterwards. The copied shared pointers also keep the manager and its node alive
  // until then. Capturing by reference would leave the step with dangling names.
  reader.Plan().Add([=] {
    manager->ManagerID = managerId;
    manager->SetID(id);
    manager->SetAttributes(attributes);
    manager->SetNodeId(nodeId);
    manager->SetStageId(stageId);
    manager->SetAcquiredDate(acquired);
    manager->RemainingTime = remaining;
    manager->SetEffects(effects);
    // Assigned after the setters above, so the saved flag stands whatever they may do to it.
    manager->Expired = expired;
    // Comes last so that RestoreNode works on a manager that already has its saved ids,
    // attributes, effects and flag. Moved further up, it would see what the manager held before.
    if (node) manager->RestoreNode(node);
  });
  // May be the live manager itself, not a copy. Its saved fields can be relied on only once the
  // plan has run.
  return manager;
}

void NodeBarrierControllerFormatter::Serialize(MessagePackWriter& writer,
                                               const std::shared_ptr<M::NodeBarrierController>& value,
                                               const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->data);
}

std::shared_ptr<M::NodeBarrierController> NodeBarrierControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // Both dependencies are null, so this controller serves to carry the barrier data and not to run
  // barriers.
  auto controller = std::make_shared<M::NodeBarrierController>(nullptr, nullptr);
  controller->data = ReadElement<M::NodeBarrierController::BarrierDataMap>(reader, 0, options);
  return controller;
}

void BarrierDataFormatter::Serialize(MessagePackWriter& writer,
                                     const M::NodeBarrierController::BarrierData& value,
                                     const MessagePackSerializerOptions&) {
  writer.WriteArrayHeader(1);
  writer.Write(value.unlocked);
}

M::NodeBarrierController::BarrierData BarrierDataFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  // Nil gives a default BarrierData here, unlike the outfit tuple, where it is refused.
  if (reader.IsNil()) return {};
  return M::NodeBarrierController::BarrierData{ReadElement<bool>(reader, 0, options)};
}

void CountdownTimerManagerFormatter::Serialize(MessagePackWriter& writer,
                                               const std::shared_ptr<M::CountdownTimerManager>& value,
                                               const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->countdownTimers);
}

std::shared_ptr<M::CountdownTimerManager> CountdownTimerManagerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto manager = std::make_shared<M::CountdownTimerManager>();
  // The map type is spelled out instead of being taken from the class, so a change to the type of
  // countdownTimers has to be made here too.
  manager->countdownTimers = ReadElement<std::map<std::string, int64_t>>(reader, 0, options);
  return manager;
}

void BoostControllerFormatter::Serialize(MessagePackWriter& writer,
                                         const std::shared_ptr<M::BoostController>& value,
                                         const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->abilityData());
}

std::shared_ptr<M::BoostController> BoostControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto controller = std::make_shared<M::BoostController>(Velmora::Platform::Observable<M::FrameStats>{},
                                                         nullptr, nullptr, nullptr);
  // Only the ability data is taken from the save. The empty observable and the null arguments
  // above mean that this controller receives no frames and should not be asked to act.
  controller->SetAbilityData(ReadElement<std::vector<M::AbilityData>>(reader, 0, options));
  return controller;
}

void AdBoostControllerFormatter::Serialize(MessagePackWriter& writer,
                                           const std::shared_ptr<M::AdBoostController>& value,
                                           const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->abilities);
}

std::shared_ptr<M::AdBoostController> AdBoostControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto controller = std::make_shared<M::AdBoostController>(
      nullptr, Velmora::Platform::Observable<M::FrameStats>{}, nullptr, nullptr);
  // Fills the controller's own dictionary directly; as with the boosts, the object around it has
  // nothing to work with beyond this data.
  controller->abilities = ReadElement<M::AdBoostController::Dictionary>(reader, 0, options);
  return controller;
}

void StageContainerControllerFormatter::Serialize(MessagePackWriter& writer,
                                                  const std::shared_ptr<M::StageContainerController>& value,
                                                  const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(1);
  SerializeWith(writer, value->stages);
}

std::shared_ptr<M::StageContainerController> StageContainerControllerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto controller = std::make_shared<M::StageContainerController>(nullptr);
  // Reading descends from here: the stages hold containers, a container is an array of attributes
  // and stage data, and the stage data is a map with two keys.
  controller->stages = ReadElement<M::StageContainerController::Dictionary>(reader, 0, options);
  return controller;
}

void StageContainerFormatter::Serialize(MessagePackWriter& writer,
                                        const std::shared_ptr<M::StageContainer>& value,
                                        const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(2);
  SerializeWith(writer, value->Attributes());
  SerializeWith(writer, value->stageData);
}

std::shared_ptr<M::StageContainer> StageContainerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  auto container = std::make_shared<M::StageContainer>();
  container->SetAttributes(ReadElement<M::AttributeSetPtr>(reader, 0, options));
  // The stage data is held by value, so a nil element handed to its formatter becomes default
  // data, whereas the attributes are a pointer.
  container->stageData = ReadElement<M::StageContainer::StageData>(reader, 1, options);
  return container;
}

// As with the inventory items, list position is key number: "id" is 0 and "prestigeLevel" is 1, in
// the writes and in the cases alike.
StageDataFormatter::StageDataFormatter() : keys_({"id", "prestigeLevel"}) {}

void StageDataFormatter::Serialize(MessagePackWriter& writer, const M::StageContainer::StageData& value,
                                   const MessagePackSerializerOptions&) {
  writer.WriteMapHeader(2);
  keys_.WriteKey(writer, 0);
  writer.Write(std::string_view(value.id));
  keys_.WriteKey(writer, 1);
  writer.Write(value.prestigeLevel);
}

M::StageContainer::StageData StageDataFormatter::Deserialize(MessagePackReader& reader,
                                                             const MessagePackSerializerOptions&) {
  // Starts from the type's defaults, which remain for nil and for absent keys. A map holding just
  // "prestigeLevel" with 3 gives level 3 and the default id.
  M::StageContainer::StageData data;
  if (reader.IsNil()) return data;
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    switch (keys_.Find(reader.KeyBytes(i))) {
      case 0:
        data.id = reader.Value(i).ReadString();
        break;
      case 1:
        data.prestigeLevel = reader.Value(i).ReadInt32();
        break;
      default:
        break;
    }
  }
  return data;
}

}  // namespace Velmora::GameSave
