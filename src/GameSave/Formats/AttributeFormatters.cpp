/*
 * Converts attribute values, effects, sets and abilities to and from MessagePack. Most records are
 * arrays without names, so each Deserialize must read an element at the index where Serialize put
 * it. The global container is a map looked up by key instead, and reading it yields the live
 * container rather than a new one. Interface pointers pass through the union formatters at the
 * end, which pair each concrete class with a number.
 */
#include "GameSave/Formats/AttributeFormatters.h"

#include "Economy/Managers/Manager.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/ProductionWorkerNode.h"
#include "Simulation/Nodes/SinkNode.h"
#include "Simulation/Nodes/SourceNode.h"
#include "Simulation/Nodes/StorageNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WarehouseWorkerNode.h"
#include "Simulation/Stage/StageContainer.h"

namespace Velmora::GameSave {

using Velmora::Platform::BigInteger;

// A struct returned by value has no null to hand back, unlike the pointer formatters, which turn
// nil into nullptr. AbilityDataFormatter does not use this: it reads nil as an empty record.
void ThrowNilStruct() { throw MessagePackSerializationException("typecode is null, struct not supported"); }

void AttributeDataFormatter::Serialize(MessagePackWriter& writer, const M::AttributeData& value,
                                       const MessagePackSerializerOptions&) {
  // Base and current value are both saved, so a current value that differs from its base is read
  // back and not worked out again.
  writer.WriteArrayHeader(2);
  SerializeWith(writer, value.BaseValue());
  SerializeWith(writer, value.CurrentValue());
}

M::AttributeData AttributeDataFormatter::Deserialize(MessagePackReader& reader,
                                                     const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) ThrowNilStruct();
  return M::AttributeData(ReadElement<BigInteger>(reader, 0, options),
                          ReadElement<BigInteger>(reader, 1, options));
}

void AttributeEffectFormatter::Serialize(MessagePackWriter& writer,
                                         const std::shared_ptr<M::AttributeEffect>& value,
                                         const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(4);
  SerializeWith(writer, value->Tag());
  SerializeWith(writer, value->Attribute());
  SerializeWith(writer, value->Operation());
  SerializeWith(writer, value->Value());
}

std::shared_ptr<M::AttributeEffect> AttributeEffectFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // C++ may evaluate these arguments in any order. That works because each read names its element
  // index instead of taking whatever comes next.
  return M::AttributeEffect::Create(ReadElement<std::string>(reader, 0, options),
                                    ReadElement<std::string>(reader, 1, options),
                                    ReadElement<M::AttributeEffectOperation>(reader, 2, options),
                                    ReadElement<BigInteger>(reader, 3, options));
}

void AttributeSetFormatter::Serialize(MessagePackWriter& writer,
                                      const std::shared_ptr<M::AttributeSet>& value,
                                      const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteArrayHeader(2);
  // The bytes of the dictionary and record formatters, without finding them for every record.
  writer.WriteMapHeader(static_cast<uint32_t>(value->attributes.Count()));
  // Writes a plain record as its union number followed by its two values: base 10 and current 15
  // become [0, [10, 15]]. This layout must stay equal to what IAttributeDataFormatter and
  // AttributeDataFormatter produce, since Deserialize reads the dictionary through the general
  // formatters.
  for (const auto& [key, record] : value->attributes) {
    writer.Write(std::string_view(key));
    // The null test must come first, as typeid on a dereferenced null pointer throws. The exact
    // type comparison sends a derived class down the general path, so it is not written as if it
    // were a plain AttributeData.
    if (!record || typeid(*record) != typeid(M::AttributeData)) {
      SerializeWith(writer, record);
      continue;
    }
    writer.WriteArrayHeader(2);
    // The number under which IAttributeDataFormatter registers AttributeData; the two have to
    // change together.
    writer.WriteInt32Fixed(0);
    writer.WriteArrayHeader(2);
    writer.Write(record->BaseValue());
    writer.Write(record->CurrentValue());
  }
  SerializeWith(writer, value->effects);
}

std::shared_ptr<M::AttributeSet> AttributeSetFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // The length is tested before element 0 is asked for. An empty dictionary is accepted; only a
  // missing or nil one is refused.
  if (reader.ArrayLength() == 0 || reader.Element(0).IsNil()) {
    throw MessagePackSerializationException("An attribute set was saved without its attributes");
  }
  return std::make_shared<M::AttributeSet>(ReadElement<M::AttributeSet::Dictionary>(reader, 0, options),
                                           ReadElement<M::AttributeEffectSet>(reader, 1, options));
}

void AttributeEffectAbilityFormatter::Serialize(MessagePackWriter& writer,
                                                const std::shared_ptr<M::AttributeEffectAbility>& value,
                                                const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  // Eight elements, in the order Deserialize expects. The duration still has to be written
  // although it is not read back, because leaving it out would shift every later index.
  writer.WriteArrayHeader(8);
  SerializeWith(writer, value->Id());
  SerializeWith(writer, value->Tag());
  SerializeWith(writer, value->Target());
  SerializeWith(writer, value->Duration());
  SerializeWith(writer, value->RemainingTime());
  SerializeWith(writer, value->Attributes());
  SerializeWith(writer, value->Active());
  SerializeWith(writer, value->effects);
}

std::shared_ptr<M::AttributeEffectAbility> AttributeEffectAbilityFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // Starts from a default ability and fills it through setters, so a member that is not set below
  // keeps its default.
  auto ability = std::make_shared<M::AttributeEffectAbility>();
  ability->SetId(ReadElement<std::string>(reader, 0, options));
  ability->SetTag(ReadElement<std::string>(reader, 1, options));
  // The target is an interface pointer, so its concrete class must be among those listed in
  // AddReceivers.
  ability->SetTarget(ReadElement<std::shared_ptr<M::IAttributeEffectAbilityReceiver>>(reader, 2, options));
  // Element 3 repeats the duration, which the attribute set of element 5 carries.
  ability->SetRemainingTime(ReadElement<int64_t>(reader, 4, options));
  ability->SetAttributes(ReadElement<M::AttributeSetPtr>(reader, 5, options));
  // The saved flag only: the effects are not applied again, nor removed.
  ability->RestoreActive(ReadElement<bool>(reader, 6, options));
  ability->effects = ReadElement<M::AttributeEffects>(reader, 7, options);
  return ability;
}

void AbilityDataFormatter::Serialize(MessagePackWriter& writer, const M::AbilityData& value,
                                     const MessagePackSerializerOptions&) {
  writer.WriteArrayHeader(3);
  SerializeWith(writer, value.ability);
  SerializeWith(writer, value.source);
  SerializeWith(writer, value.group);
}

M::AbilityData AbilityDataFormatter::Deserialize(MessagePackReader& reader,
                                                 const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return {};
  return M::AbilityData{ReadElement<M::AbilityPtr>(reader, 0, options),
                        ReadElement<std::string>(reader, 1, options),
                        ReadElement<std::string>(reader, 2, options)};
}

// Position 0 in this table stands for the key in both directions: Serialize writes it by index and
// Deserialize compares the found index with 0. A further key has to go behind it, and the map
// header must then count it.
GlobalAttributesContainerFormatter::GlobalAttributesContainerFormatter() : keys_({"Attributes"}) {}

void GlobalAttributesContainerFormatter::Serialize(MessagePackWriter& writer,
                                                   const std::shared_ptr<M::GlobalAttributesContainer>& value,
                                                   const MessagePackSerializerOptions&) {
  if (!value) return writer.WriteNil();
  writer.WriteMapHeader(1);
  keys_.WriteKey(writer, 0);
  SerializeWith(writer, value->Attributes());
}

std::shared_ptr<M::GlobalAttributesContainer> GlobalAttributesContainerFormatter::Deserialize(
    MessagePackReader& reader, const MessagePackSerializerOptions& options) {
  if (reader.IsNil()) return nullptr;
  // Kept optional to tell a key that was not there from one that was read, whatever value it gave.
  std::optional<M::AttributeSetPtr> attributes;
  const uint32_t count = reader.MapLength();
  for (uint32_t i = 0; i < count; ++i) {
    // Unknown keys are passed over. Should the key occur twice, the last one wins.
    if (keys_.Find(reader.KeyBytes(i)) == 0)
      attributes = DeserializeWith<M::AttributeSetPtr>(reader.Value(i), options);
  }
  // The new set is handed to the reader's plan as a step instead of being assigned here. The step
  // captures both the container and the set by value, so it does not depend on the local variables
  // when it runs.
  auto live = M::GlobalAttributesContainer::instance();
  // Without the key the live set stays as it is.
  if (attributes) reader.Plan().Add([live, set = *attributes] { live->SetAttributes(set); });
  return live;
}

// The number stands for the class in saved data, so it must not be given to another class once
// saves exist. The same holds for the unions below.
IAbilityFormatter::IAbilityFormatter() : UnionFormatter("Velmora.Mintwell.IAbility") {
  Add<M::AttributeEffectAbility>(0);
}

IAttributeDataFormatter::IAttributeDataFormatter() : UnionFormatter("Velmora.Mintwell.IAttributeData") {
  // Spelled out with two functions because AttributeDataFormatter works on values, not on shared
  // pointers: the writer dereferences the pointer, and the reader wraps the value it gets in a new
  // one. The static_cast is valid only for objects of the class registered here.
  Add(
      0, typeid(M::AttributeData),
      [](MessagePackWriter& writer, const Pointer& value) {
        SerializeWith(writer, static_cast<const M::AttributeData&>(*value));
      },
      [](MessagePackReader& reader, const MessagePackSerializerOptions& options) -> Pointer {
        return std::make_shared<M::AttributeData>(DeserializeWith<M::AttributeData>(reader, options));
      });
}

IAttributeEffectFormatter::IAttributeEffectFormatter() : UnionFormatter("Velmora.Mintwell.IAttributeEffect") {
  Add<M::AttributeEffect>(0);
}

IAttributeSetFormatter::IAttributeSetFormatter() : UnionFormatter("Velmora.Mintwell.IAttributeSet") {
  Add<M::AttributeSet>(0);
}

namespace {

// One list for both receiver unions, so a class has the same number under either interface; a
// WarehouseWorkerNode is 2 in both. A new receiver takes the next free number, 12, as renumbering
// would make old saves name the wrong class.
template <class Union>
void AddReceivers(Union& formatter) {
  formatter.template Add<M::Manager>(0);
  formatter.template Add<M::WarehouseSinkNode>(1);
  formatter.template Add<M::WarehouseWorkerNode>(2);
  formatter.template Add<M::WarehouseCompositeNode>(3);
  formatter.template Add<M::TransportStorageNode>(4);
  formatter.template Add<M::TransportWorkerNode>(5);
  formatter.template Add<M::ProductionStorageNode>(6);
  formatter.template Add<M::ProductionWorkerNode>(7);
  formatter.template Add<M::ProductionCompositeNode>(8);
  formatter.template Add<M::ProductionSourceNode>(9);
  formatter.template Add<M::StageContainer>(10);
  formatter.template Add<M::GlobalAttributesContainer>(11);
}

}  // namespace

IAbilityReceiverFormatter::IAbilityReceiverFormatter() : UnionFormatter("Velmora.Mintwell.IAbilityReceiver") {
  AddReceivers(*this);
}

// Separate from the union above because the pointer type differs; an ability's target is read as
// this interface.
IAttributeEffectAbilityReceiverFormatter::IAttributeEffectAbilityReceiverFormatter()
    : UnionFormatter("Velmora.Mintwell.IAttributeEffectAbilityReceiver") {
  AddReceivers(*this);
}

}  // namespace Velmora::GameSave
