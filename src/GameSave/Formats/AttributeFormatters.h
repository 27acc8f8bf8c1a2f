/*
 * Declares pairs of functions that must mirror each other: what Serialize writes at a position,
 * Deserialize reads from that position. Concrete types have formatters of their own, while
 * interface pointers go through unions that pair a class with a number. Nesting follows the data:
 * an ability contains an attribute set, which in turn contains attribute values and effects, so a
 * change to an inner layout changes the outer records as well.
 */
#pragma once
// Attribute values, effects, sets, attribute-effect abilities, applied-ability records, the global
// attribute container, and the unions of their interfaces.
#include <memory>

#include "Economy/Boosts/AbilityData.h"
#include "GameSave/Formats/StandardFormatters.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeData.h"
#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Stage/GlobalAttributesContainer.h"

namespace Velmora::GameSave {

namespace M = Velmora::Mintwell;

// Reading nil where a value type is expected.
[[noreturn]] void ThrowNilStruct();

// Array of base value and current value. Nil throws here, because the result is returned by value.
class AttributeDataFormatter final : public IMessagePackFormatter<M::AttributeData> {
 public:
  void Serialize(MessagePackWriter& writer, const M::AttributeData& value,
                 const MessagePackSerializerOptions& options) override;
  M::AttributeData Deserialize(MessagePackReader& reader,
                               const MessagePackSerializerOptions& options) override;
};

// Array of tag, attribute, operation and value, in that order; a null pointer is saved as nil and
// read back as null.
class AttributeEffectFormatter final : public IMessagePackFormatter<std::shared_ptr<M::AttributeEffect>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::AttributeEffect>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::AttributeEffect> Deserialize(MessagePackReader& reader,
                                                  const MessagePackSerializerOptions& options) override;
};

using AttributeEffectOperationFormatter = EnumFormatter<M::AttributeEffectOperation>;

// Array of the attribute dictionary and the effects. Writing encodes plain records itself, while
// reading uses the general formatters, so both must agree on the layout. A nil set reads as null,
// but a set without its dictionary throws.
class AttributeSetFormatter final : public IMessagePackFormatter<std::shared_ptr<M::AttributeSet>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::AttributeSet>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::AttributeSet> Deserialize(MessagePackReader& reader,
                                               const MessagePackSerializerOptions& options) override;
};

// Array of eight elements, of which reading ignores the duration at index 3. The active flag is
// restored as a flag only.
class AttributeEffectAbilityFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::AttributeEffectAbility>> {
 public:
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::AttributeEffectAbility>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::AttributeEffectAbility> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

// Array of ability, source and group. Nil gives a default record although this is a value type.
class AbilityDataFormatter final : public IMessagePackFormatter<M::AbilityData> {
 public:
  void Serialize(MessagePackWriter& writer, const M::AbilityData& value,
                 const MessagePackSerializerOptions& options) override;
  M::AbilityData Deserialize(MessagePackReader& reader, const MessagePackSerializerOptions& options) override;
};

// Reading installs the set read in the process-wide container and gives that container.
class GlobalAttributesContainerFormatter final
    : public IMessagePackFormatter<std::shared_ptr<M::GlobalAttributesContainer>> {
 public:
  GlobalAttributesContainerFormatter();
  void Serialize(MessagePackWriter& writer, const std::shared_ptr<M::GlobalAttributesContainer>& value,
                 const MessagePackSerializerOptions& options) override;
  std::shared_ptr<M::GlobalAttributesContainer> Deserialize(
      MessagePackReader& reader, const MessagePackSerializerOptions& options) override;

 private:
  // Supplies the map's key by index to both writer and reader, so the two cannot drift apart in
  // spelling.
  KeyTable keys_;
};

// Knows one class, AttributeEffectAbility, under number 0. Any further kind of ability has to be
// added in the constructor.
class IAbilityFormatter final : public UnionFormatter<M::IAbility> {
 public:
  IAbilityFormatter();
};

// AttributeSetFormatter writes this union's number 0 by itself for plain records, so the numbering
// here is fixed by that code too.
class IAttributeDataFormatter final : public UnionFormatter<M::IAttributeData> {
 public:
  IAttributeDataFormatter();
};

class IAttributeEffectFormatter final : public UnionFormatter<M::IAttributeEffect> {
 public:
  IAttributeEffectFormatter();
};

class IAttributeSetFormatter final : public UnionFormatter<M::IAttributeSet> {
 public:
  IAttributeSetFormatter();
};

// The twelve receivers: manager, the nine node kinds, stage container, global container.
class IAbilityReceiverFormatter final : public UnionFormatter<M::IAbilityReceiver> {
 public:
  IAbilityReceiverFormatter();
};

// Takes the same classes and numbers as IAbilityReceiverFormatter, from one common list.
class IAttributeEffectAbilityReceiverFormatter final
    : public UnionFormatter<M::IAttributeEffectAbilityReceiver> {
 public:
  IAttributeEffectAbilityReceiverFormatter();
};

}  // namespace Velmora::GameSave
