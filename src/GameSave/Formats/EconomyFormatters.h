/*
 * Declares the formatters that carry economy state to and from MessagePack, and defines in full
 * the two templates that the inventories share. An inventory's formatter writes the wrapper and
 * hands the entries to the dictionary's formatter, which in turn hands each entry to the formatter
 * of its type. Records whose formatter needs no state are declared through one macro. The others
 * are written out because they keep a key table or live objects from the container.
 */
#pragma once
// The records of the economy's controllers: inventories and their entries, managers, barriers,
// countdowns, boosts, ad boosts and stage containers.
#include <memory>

#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Managers/Manager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Timers/CountdownTimerManager.h"
#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Stage/StageContainerController.h"

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

// The entry store of an inventory, array of 1: the map of its entries.
template <class T>
class ObservableDictionaryFormatter final
    : public IMessagePackFormatter<Velmora::Platform::ReactiveDictionary<std::string, T>> {
 public:
  using Dictionary = Velmora::Platform::ReactiveDictionary<std::string, T>;

  // An inventory with the one entry "a" of 5 becomes an array of 1 holding a map of 1, from "a" to
  // 5. The array has no other element, so the map is always element 0.
  void Serialize(MessagePackWriter& writer, const Dictionary& value,
                 const MessagePackSerializerOptions&) override {
    writer.WriteArrayHeader(1);
    writer.WriteMapHeader(static_cast<uint32_t>(value.Count()));
    for (const auto& [key, entry] : value) {
      writer.Write(std::string_view(key));
      SerializeWith(writer, entry);
    }
  }
  Dictionary Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override {
    Dictionary dictionary;
    // The order matters: the length is asked only of a value that is not nil, and element 0 only
    // of an array that has one. In all three cases the result is an empty dictionary, not an
    // error.
    if (reader.IsNil() || reader.ArrayLength() == 0 || reader.Element(0).IsNil()) return dictionary;
    const MessagePackReader map = reader.Element(0);
    const uint32_t count = map.MapLength();
    // Nobody watches a new dictionary yet, so filling it announces nothing.
    for (uint32_t i = 0; i < count; ++i) {
      // The key is copied into a string of its own, so the dictionary does not depend on the
      // reader's bytes after the call.
      dictionary.Add(std::string(map.KeyBytes(i)), DeserializeWith<T>(map.Value(i), options));
    }
    return dictionary;
  }
};

// An inventory, array of 3: its entries, their count and false (both only written).
template <class Inventory, class T>
class InventoryFormatter : public IMessagePackFormatter<std::shared_ptr<Inventory>> {
 public:
  // Two entries give an array of 3: the entry store, then 2, then false. A null inventory is a
  // single nil with no array around it.
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<Inventory>& value,
                 const MessagePackSerializerOptions&) override {
    if (!value) return writer.WriteNil();
    writer.WriteArrayHeader(3);
    SerializeWith(writer, value->dictionary);
    writer.Write(static_cast<int32_t>(value->Count()));
    writer.Write(false);
  }
  std::shared_ptr<Inventory> Deserialize(MessagePackReader& reader,
                                         const MessagePackSerializerOptions& options) override {
    if (reader.IsNil()) return nullptr;
    auto inventory = std::make_shared<Inventory>();
    // Only element 0 is read, so the size of the restored inventory follows from its entries and
    // not from the written count. An empty array gives an empty inventory, which is different from
    // the null that nil gives.
    if (reader.ArrayLength() > 0) {
      inventory->dictionary = DeserializeWith<typename Inventory::Dictionary>(reader.Element(0), options);
    }
    return inventory;
  }
};

// Serves three slots of the inventory manager: boosts, instant cash items and chests.
class IntInventoryFormatter final : public InventoryFormatter<M::IntInventory, int32_t> {};
class BigIntegerInventoryFormatter final
    : public InventoryFormatter<M::BigIntegerInventory, Velmora::Platform::BigInteger> {};
class OutfitInventoryFormatter final
    : public InventoryFormatter<M::OutfitInventory, M::OutfitInventoryTuple> {};
// Serves both the managers and the super managers. Its entries are pointers, so an entry may be
// null and is then written as nil.
class ManagerInventoryFormatter final
    : public InventoryFormatter<M::ManagerInventory, M::ManagerInventoryItemPtr> {};

// The preprocessor splits arguments at commas outside parentheses, and angle brackets do not
// protect them. A type such as a map with two template arguments therefore needs an alias before
// it can be passed here.
#define VELMORA_RECORD_FORMATTER(Name, Type)                                                           \
  class Name final : public IMessagePackFormatter<Type> {                                              \
   public:                                                                                             \
    void Serialize(MessagePackWriter& writer, const Type& value,                                       \
                   const MessagePackSerializerOptions& options) override;                              \
    Type Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override; \
  };
// Each line declares two overrides that are defined in the source file, so a line added here needs
// both definitions there or the program will not link.
VELMORA_RECORD_FORMATTER(InventoryManagerFormatter, std::shared_ptr<M::InventoryManager>)
VELMORA_RECORD_FORMATTER(OutfitInventoryTupleFormatter, M::OutfitInventoryTuple)
VELMORA_RECORD_FORMATTER(NodeBarrierControllerFormatter, std::shared_ptr<M::NodeBarrierController>)
VELMORA_RECORD_FORMATTER(BarrierDataFormatter, M::NodeBarrierController::BarrierData)
VELMORA_RECORD_FORMATTER(CountdownTimerManagerFormatter, std::shared_ptr<M::CountdownTimerManager>)
VELMORA_RECORD_FORMATTER(BoostControllerFormatter, std::shared_ptr<M::BoostController>)
VELMORA_RECORD_FORMATTER(AdBoostControllerFormatter, std::shared_ptr<M::AdBoostController>)
VELMORA_RECORD_FORMATTER(StageContainerControllerFormatter, std::shared_ptr<M::StageContainerController>)
VELMORA_RECORD_FORMATTER(StageContainerFormatter, std::shared_ptr<M::StageContainer>)
#undef VELMORA_RECORD_FORMATTER

class ManagerInventoryItemFormatter final : public IMessagePackFormatter<M::ManagerInventoryItemPtr> {
 public:
  ManagerInventoryItemFormatter();
  void Serialize(MessagePackWriter& writer, const M::ManagerInventoryItemPtr& value,
                 const MessagePackSerializerOptions& options) override;
  M::ManagerInventoryItemPtr Deserialize(MessagePackReader& reader,
                                         const MessagePackSerializerOptions& options) override;

 private:
  // Set in the constructor and shared by both directions, which keeps the written names and the
  // recognised names the same.
  KeyTable keys_;
};

// Stage data travels as a map with named keys, although the container around it is an array read
// by position.
class StageDataFormatter final : public IMessagePackFormatter<M::StageContainer::StageData> {
 public:
  StageDataFormatter();
  void Serialize(MessagePackWriter& writer, const M::StageContainer::StageData& value,
                 const MessagePackSerializerOptions& options) override;
  M::StageContainer::StageData Deserialize(MessagePackReader& reader,
                                           const MessagePackSerializerOptions& options) override;

 private:
  KeyTable keys_;
};

// Reading restores the saved managers into the live ones as it goes; the collection it gives
// back is detached and carries nothing.
class ManagerCollectionFormatter final : public IMessagePackFormatter<std::shared_ptr<M::ManagerCollection>> {
 public:
  ManagerCollectionFormatter();
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::ManagerCollection>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::ManagerCollection> Deserialize(MessagePackReader& reader,
                                                    const MessagePackSerializerOptions& options) override;

 private:
  // Holds the one outer key, "managers"; other outer keys are skipped when reading.
  KeyTable keys_;
};

// Reading restores into the live manager of the same id (a new one when there is none).
class ManagerFormatter final : public IMessagePackFormatter<std::shared_ptr<M::Manager>> {
 public:
  // The container is used only during construction. Whatever it cannot supply at that moment stays
  // null for as long as this formatter lives, so the live collection has to be available before
  // the formatter is made.
  explicit ManagerFormatter(Velmora::Platform::DiContainer& container);
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::Manager>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::Manager> Deserialize(MessagePackReader& reader,
                                          const MessagePackSerializerOptions& options) override;

 private:
  // Searched by stage id and then by node id to find the node a manager is restored to. It may be
  // null as long as no record names both.
  std::shared_ptr<M::BaseNodeFactoryCollection> nodeFactoryCollection_;
  // The live managers, looked up by the record's id. When null, no record can match and each one
  // gets a new manager.
  std::shared_ptr<M::ManagerCollection> managerCollection_;
};

}  // namespace Velmora::GameSave
