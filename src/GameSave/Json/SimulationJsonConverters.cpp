/*
 * Turns the simulation's object graph into JSON and back through converters that claim types in
 * CanConvert and hand nested values back to the serializer. Objects that can be shared carry an
 * "$id" and later mentions of them a "$ref", so the order in which things are read decides which
 * references resolve. A controller is therefore read in a fixed order: factories, managers,
 * simulations, then the active one. Nodes, factories and controllers are filled in place or
 * obtained through the container, while resources, attribute sets and abilities are built afresh.
 * The code counts on serializer.Fail not returning, and PathScope tracks the path of the value
 * being handled.
 */
#include "GameSave/Json/SimulationJsonConverters.h"

#include <set>
#include <unordered_map>

#include "GameSave/Crypto/Base64.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Abilities/AttributeEffectAbility.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/TypeExtensions.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Runtime/SimulationControllerImpl.h"
#include "Simulation/Runtime/SimulationFactory.h"
#include "Simulation/Runtime/SimulationImpl.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;
using Velmora::Platform::DiContainer;
using Velmora::Platform::Log;
using Velmora::Platform::NotImplementedException;
using namespace JsonMembers;

namespace {

// The result points into the object, so it must not outlive it. A missing member gives a null
// pointer, while a member whose value is JSON null gives a valid pointer to that null.
const Json* Find(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// A missing member reads as empty text, but one that is present with another kind of value, JSON
// null included, fails under the name given in "what".
std::string TextOf(const Json* value, JsonSerializer& serializer, const char* what) {
  if (!value) return {};
  if (!value->is_string()) serializer.Fail(std::string("\"") + what + "\" must be text.");
  return value->get<std::string>();
}

// The object a "$ref" names; an id nothing was registered under fails naming it.
ObjectRef ReferencedObject(const Json& ref, JsonSerializer& serializer) {
  const std::string id = TextOf(&ref, serializer, "$ref");
  const ObjectRef found = serializer.ResolveReference(id);
  if (!found) serializer.Fail("Reference " + id + " not found.");
  return found;
}

// A member of the type or of a base, by name, of either kind.
const MemberInfo* MemberNamed(const TypeInfo& type, const std::string& name) {
  // The walk starts at the most derived type, so a member declared there wins over one of the same
  // name in a base.
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const MemberInfo& member : t->members) {
      if (member.name == name) return &member;
    }
  }
  return nullptr;
}

// The integer travels as Base64 of its bytes, which keeps every digit; a JSON number read as a
// double is exact only up to 2^53. ReadInteger must mirror any change made here.
Json WriteInteger(const BigInteger& value) {
  const std::vector<uint8_t> bytes = value.ToByteArray();
  return Velmora::Cryptography::Base64Encode(bytes);
}

BigInteger ReadInteger(const Json& value, JsonSerializer& serializer) {
  if (!value.is_string()) serializer.Fail("An integer's \"value\" must be Base64 text.");
  const auto bytes = Velmora::Cryptography::Base64Decode(value.get<std::string>());
  // The decoder's result is tested before it is used, so text that does not decode stops the read
  // instead of turning into some number.
  if (!bytes) serializer.Fail("An integer's \"value\" is not Base64 text.");
  return BigInteger::FromByteArray(*bytes);
}

}  // namespace

// Members without a read function are left out, so what remains can be set from JSON. The order
// given by the default resolver is kept.
std::vector<const MemberInfo*> CustomContractResolver::ResolveMembers(const TypeInfo& type) const {
  std::vector<const MemberInfo*> members;
  for (const MemberInfo* member : DefaultContractResolver::ResolveMembers(type)) {
    if (member->read) members.push_back(member);
  }
  return members;
}

// --- Keyed lists ---

const TypeInfo* KeyedListSynchronizingConverterBase::ItemTypeOf(const TypeInfo& listType) {
  // Arrays are refused because the merge below appends and truncates. A type with no item type, or
  // with several, gives null too, since the items could not be read as one known type.
  if (!listType.list || listType.isArray) return nullptr;
  const auto items = TypeExtensions::GetIListItemTypes(&listType);
  return items.size() == 1 ? items.front() : nullptr;
}

// Gives null when no member is marked. The scan goes on through the bases after a first hit, so
// that a second mark anywhere in the chain throws instead of being passed over. CanConvert calls
// this as well, so the exception can come from there.
const MemberInfo* KeyedListSynchronizingConverterBase::MergeKeyOf(const TypeInfo& itemType) {
  const MemberInfo* key = nullptr;
  for (const TypeInfo* t = &itemType; t; t = t->base) {
    for (const MemberInfo& member : t->members) {
      if (!member.mergeKey) continue;
      if (key) {
        throw JsonSerializationException("The type " + TypeExtensions::AssemblyQualifiedShortName(&itemType) +
                                         " marks more than one member as its merge key.");
      }
      key = &member;
    }
  }
  return key;
}

// Merges the JSON items into the existing list by key, and leaves the list in JSON order. With A,
// B, C in the list and B, D in the JSON, B is updated in place and put in slot 0, D is created and
// put in slot 1, and the list is then cut from three items to two. When there is no list, or an
// empty one, the items are just read and appended.
ObjectRef KeyedListSynchronizingConverterBase::ReadJson(const Json& json, const TypeInfo& objectType,
                                                        const ObjectRef& existing,
                                                        JsonSerializer& serializer) const {
  // The type is checked here again instead of relying on CanConvert having been asked. JSON null
  // gives an empty reference, but only after the item type has passed.
  const TypeInfo* itemType = ItemTypeOf(objectType);
  if (!itemType) serializer.Fail("Invalid input type " + serializer.TypeName(objectType));
  if (itemType->isValueType) serializer.Fail("Not implemented for value types");
  if (json.is_null()) return {};
  const MemberInfo* key = MergeKeyOf(*itemType);
  if (!key) serializer.Fail("Invalid input type " + serializer.TypeName(objectType));
  // A failure inside the merge is reported, not swallowed, so a caller never takes a half-merged
  // list for the whole one.
  try {
    const ListOps& ops = *objectType.list;
    // Both forms of a list are accepted: an object with "$values" and a bare array.
    const Json* values = json.is_object() ? Find(json, "$values") : (json.is_array() ? &json : nullptr);
    if (!values || !values->is_array()) serializer.Fail("A keyed list needs \"$values\".");
    ObjectRef list = existing;
    // An existing empty list has nothing to match against, so it is filled directly and the same
    // list object is returned. A new one is created only when there was none.
    if (!list || ops.size(list.ptr.get()) == 0) {
      if (!list) list = objectType.create(serializer);
      for (size_t i = 0; i < values->size(); ++i) {
        JsonSerializer::PathScope scope(serializer, "[" + std::to_string(i) + "]");
        ops.append(list.ptr.get(), serializer.Read((*values)[i], *itemType));
      }
      return list;
    }
    // Keys are compared by their JSON text, so the number 1 and the text "1" are different keys:
    // one dumps without quotes, the other with them. Several items may share a key, hence the
    // multimap.
    std::unordered_multimap<std::string, size_t> byKey;
    // The original items are held here because the loop below overwrites slots of the list. In the
    // example above, A loses slot 0 to B on the first step, yet an item further on could still be
    // matched to A through this copy.
    std::vector<ObjectRef> items;
    const size_t existingCount = ops.size(list.ptr.get());
    for (size_t i = 0; i < existingCount; ++i) {
      items.push_back(ops.get(list.ptr.get(), i));
      // Null items stay in the copy to keep its indexes equal to the list's, but get no key and so
      // are never matched.
      if (items.back()) byKey.emplace(key->key(items.back()).dump(), i);
    }
    std::set<size_t> matched;
    for (size_t i = 0; i < values->size(); ++i) {
      JsonSerializer::PathScope scope(serializer, "[" + std::to_string(i) + "]");
      const Json& item = (*values)[i];
      if (item.is_null()) continue;
      const Json* keyValue = item.is_object() ? Find(item, key->name.c_str()) : nullptr;
      ObjectRef taken;
      if (keyValue) {
        const auto [first, last] = byKey.equal_range(keyValue->dump());
        // Starting at existingCount means "none found". The multimap gives equal keys in no
        // promised order, so the lowest unmatched index is searched for: with the same key at 0
        // and 2, the first JSON item takes 0, the second 2, and a third finds no match.
        size_t best = existingCount;
        for (auto it = first; it != last; ++it) {
          if (!matched.count(it->second) && it->second < best) best = it->second;
        }
        if (best < existingCount) {
          // The old object is updated, not replaced, so whoever else holds it sees the new values.
          // Marking its index as matched keeps a second JSON item with the same key from writing
          // over it.
          serializer.Populate(item, items[best]);
          matched.insert(best);
          taken = items[best];
        }
      }
      // An item without a match, or without a key, becomes a new object only when createNewObject
      // is set; otherwise it is skipped.
      if (!taken && createNewObject) taken = serializer.Read(item, *itemType);
      if (!taken) continue;
      if (i < ops.size(list.ptr.get())) {
        ops.set(list.ptr.get(), i, taken);
      } else {
        ops.append(list.ptr.get(), taken);
      }
    }
    // Old items beyond the length of the JSON list are dropped here, after the loop, when the
    // matched ones have already been moved to their new slots.
    if (ops.size(list.ptr.get()) > values->size()) ops.truncate(list.ptr.get(), values->size());
    return list;
  } catch (...) {
    // The original exception stays nested inside this one, so the real cause has to be unwrapped
    // from it. That works only while the first exception is being handled, which is why the call
    // sits in the catch block.
    std::throw_with_nested(JsonSerializationException("ReadJsonGeneric<T> error"));
  }
}

KeyedListSynchronizingConverter::KeyedListSynchronizingConverter(
    std::shared_ptr<IContractResolver> contractResolver)
    : contractResolver_(std::move(contractResolver)) {
  if (!contractResolver_) throw Velmora::Platform::ArgumentNullException("contractResolver");
}

// Value types are ruled out before the merge key is looked for. A list whose items have no merge
// key is not claimed, so it is left to other handling.
bool KeyedListSynchronizingConverter::CanConvert(const TypeInfo& objectType) const {
  const TypeInfo* itemType = ItemTypeOf(objectType);
  return itemType && !itemType->isValueType && MergeKeyOf(*itemType) != nullptr;
}

ObjectRef KeyedListSynchronizingConverter::ReadJson(const Json& json, const TypeInfo& objectType,
                                                    const ObjectRef& existing,
                                                    JsonSerializer& serializer) const {
  // This compares the pointers, so an equal resolver that is a different object fails as well.
  // MakeSimulationJsonSettings meets the condition by giving the same pointer to the settings and
  // to this converter.
  if (serializer.ContractResolver() != contractResolver_) serializer.Fail("Inconsistent contract resolvers");
  return KeyedListSynchronizingConverterBase::ReadJson(json, objectType, existing, serializer);
}

// Merely asking throws, so this converter must not be put in a settings list whose converters are
// asked for their types.
bool KeyedListPropertySynchronizingConverter::CanConvert(const TypeInfo&) const {
  throw NotImplementedException(
      "This converter is intended to be applied to a specific property, rather than globally");
}

// --- Values ---

bool BigIntegerConverter::CanConvert(const TypeInfo& objectType) const {
  // An exact match on the type; nothing else is treated as an integer here.
  return objectType.id == std::type_index(typeid(BigInteger));
}

// An empty value is written as JSON null, which ReadJson turns back into an empty reference. No
// "$id" is written, so an integer held in two places is written out in full twice.
Json BigIntegerConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  const auto integer = value.As<BigInteger>();
  if (!integer) return nullptr;
  Json json = Json::object();
  json["$type"] = serializer.TypeName(*value.type);
  json["value"] = WriteInteger(*integer);
  return json;
}

ObjectRef BigIntegerConverter::ReadJson(const Json& json, const TypeInfo&, const ObjectRef&,
                                        JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("An integer must be an object with \"value\".");
  const Json* value = Find(json, "value");
  if (!value) serializer.Fail("An integer needs \"value\".");
  return serializer.Types().Ref(std::make_shared<BigInteger>(ReadInteger(*value, serializer)));
}

bool IResourceConverter::CanConvert(const TypeInfo& objectType) const { return objectType.Is<IResource>(); }

Json IResourceConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  const auto resource = value.As<IResource>();
  if (!resource) return nullptr;
  bool isNew = false;
  // The first time a resource is met it is written in full under a new id; each later time only
  // the "$ref" goes out, so that sharing survives the round trip.
  const std::string id = serializer.ReferenceOf(value, isNew);
  if (!isNew) return Json{{"$ref", id}};
  Json json = Json::object();
  json["$id"] = id;
  json["$type"] = serializer.TypeName(*value.type);
  json["value"] = WriteInteger(resource->Value());  // only the amount travels, not the name
  return json;
}

ObjectRef IResourceConverter::ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef&,
                                       JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("A resource must be an object.");
  if (const Json* ref = Find(json, "$ref")) {
    const ObjectRef found = serializer.ResolveReference(TextOf(ref, serializer, "$ref"));
    // Unlike in ReferencedObject, an id that resolves to nothing does not fail here: the code goes
    // on and builds a resource from the other members.
    if (found) return found;
  }
  const Json* typeName = Find(json, "$type");
  const TypeInfo& type =
      typeName ? serializer.ResolveTypeName(TextOf(typeName, serializer, "$type")) : objectType;
  // The type may come from a name in the JSON, so it has to prove itself a resource that can be
  // created before it is used.
  if (!type.Is<IResource>() || !type.create)
    serializer.Fail("Unable to create a resource of type " + serializer.TypeName(type) + ".");
  const ObjectRef made = type.create(serializer);
  // A missing "value" is allowed and leaves the amount the new resource was created with, whereas
  // BigIntegerConverter fails on it.
  if (const Json* value = Find(json, "value"))
    made.As<IResource>()->SetValue(ReadInteger(*value, serializer));
  // From here on a "$ref" with this id finds the object, so the full form has to be read before
  // the mentions of it.
  if (const Json* id = Find(json, "$id")) serializer.AddReference(TextOf(id, serializer, "$id"), made);
  return made;
}

bool IAttributeSetConverter::CanConvert(const TypeInfo& objectType) const {
  return objectType.Is<IAttributeSet>();
}

Json IAttributeSetConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  const auto set = value.As<IAttributeSet>();
  if (!set) return nullptr;
  Json json = Json::object();
  json["$type"] = serializer.TypeName(*value.type);
  // The attributes lie directly beside "$type" in one object, which is why ReadJson has to skip
  // that key when it walks the members.
  for (const std::string& key : set->Keys()) {
    JsonSerializer::PathScope scope(serializer, key);
    json[key] = WriteValue(set->Item(key), serializer);
  }
  return json;  // the set's effects do not travel
}

ObjectRef IAttributeSetConverter::ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef&,
                                           JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("An attribute set must be an object.");
  AttributeSet::Dictionary attributes;
  for (const auto& [key, value] : json.items()) {
    if (key == "$type") continue;
    JsonSerializer::PathScope scope(serializer, key);
    if (attributes.ContainsKey(key)) serializer.Fail("The attribute " + key + " is given twice.");
    attributes.Add(key, ReadValue<std::shared_ptr<IAttributeData>>(value, serializer));
  }
  const Json* typeName = Find(json, "$type");
  const TypeInfo& type =
      typeName ? serializer.ResolveTypeName(TextOf(typeName, serializer, "$type")) : objectType;
  // The type is only checked, not used for construction: an AttributeSet is built in either case.
  if (!type.Is<AttributeSet>())
    serializer.Fail("Unable to create an attribute set of type " + serializer.TypeName(type) + ".");
  return serializer.Types().Ref(
      std::shared_ptr<IAttributeSet>(std::make_shared<AttributeSet>(std::move(attributes))));
}

bool IAbilityConverter::CanConvert(const TypeInfo& objectType) const { return objectType.Is<IAbility>(); }

Json IAbilityConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  // Abilities of other classes have no written form and stop the write, instead of being left out
  // without notice.
  const auto ability = value.As<AttributeEffectAbility>();
  if (!ability)
    serializer.Fail("Only attribute abilities have a JSON form, not " + serializer.TypeName(*value.type) +
                    ".");
  bool isNew = false;
  // The id is taken before the members are written. If the target leads back to this ability, the
  // inner mention then becomes a "$ref" instead of a recursion without end.
  const std::string id = serializer.ReferenceOf(value, isNew);
  if (!isNew) return Json{{"$ref", id}};
  Json json = Json::object();
  json["$id"] = id;
  json["$type"] = serializer.TypeName(*value.type);
  json["id"] = ability->Id();
  json["duration"] = ability->Duration();
  json["tag"] = ability->Tag();
  json["active"] = ability->Active();
  json["remainingTime"] = ability->RemainingTime();
  // Without a target the member is left out altogether, and ReadJson then sets none.
  if (const auto target = ability->Target()) {
    JsonSerializer::PathScope scope(serializer, "target");
    json["target"] = serializer.Write(serializer.Types().Ref(target));
  }
  Json attributes = Json::object();
  for (const auto& [key, effect] : ability->Entries()) {
    JsonSerializer::PathScope scope(serializer, "attributes." + key);
    attributes[key] = WriteValue(std::shared_ptr<IAttributeEffect>(effect), serializer);
  }
  json["attributes"] = attributes;
  Json effects = Json::array();
  for (size_t i = 0; i < ability->effects.size(); ++i) {
    JsonSerializer::PathScope scope(serializer, "effects[" + std::to_string(i) + "]");
    effects.push_back(WriteValue(std::shared_ptr<IAttributeEffect>(ability->effects[i]), serializer));
  }
  json["effects"] = effects;
  return json;
}

ObjectRef IAbilityConverter::ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef&,
                                      JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  // Logged ahead of the shape check, so the log holds the text even when the read fails further
  // down. The dump covers the whole ability with all it contains.
  Log::Information("Reading an ability at " + serializer.Path() + ": " + json.dump());
  if (!json.is_object()) serializer.Fail("An ability must be an object.");
  if (const Json* ref = Find(json, "$ref")) {
    const ObjectRef found = serializer.ResolveReference(TextOf(ref, serializer, "$ref"));
    if (found) return found;
  }
  // A missing "id" or "tag" reads as empty text and a missing "duration" as 0; none of them is
  // required.
  const std::string id = TextOf(Find(json, "id"), serializer, "id");
  const Json* durationJson = Find(json, "duration");
  const int64_t duration = durationJson ? ReadValue<int64_t>(*durationJson, serializer) : 0;
  const std::string tag = TextOf(Find(json, "tag"), serializer, "tag");
  std::vector<std::pair<std::string, AttributeEffectPtr>> byKey;
  if (const Json* attributes = Find(json, "attributes")) {
    if (!attributes->is_object()) serializer.Fail("\"attributes\" must be an object.");
    for (const auto& [key, value] : attributes->items()) {
      JsonSerializer::PathScope scope(serializer, "attributes." + key);
      byKey.emplace_back(key, ReadValue<std::shared_ptr<IAttributeEffect>>(value, serializer));
    }
  }
  AttributeEffects effects;
  if (const Json* list = Find(json, "effects")) {
    if (!list->is_array()) serializer.Fail("\"effects\" must be an array.");
    for (size_t i = 0; i < list->size(); ++i) {
      JsonSerializer::PathScope scope(serializer, "effects[" + std::to_string(i) + "]");
      effects.push_back(ReadValue<std::shared_ptr<IAttributeEffect>>((*list)[i], serializer));
    }
  }
  const Json* typeName = Find(json, "$type");
  const TypeInfo& type =
      typeName ? serializer.ResolveTypeName(TextOf(typeName, serializer, "$type")) : objectType;
  // The type must be exactly AttributeEffectAbility, the one class built below. A value declared
  // as IAbility therefore needs a "$type", because its declared type would not pass.
  if (type.id != std::type_index(typeid(AttributeEffectAbility))) {
    Log::Error("Constructor not found for type " + type.AssemblyQualifiedName());
    serializer.Fail("Unable to create an ability of type " + serializer.TypeName(type) + ".");
  }
  AttributeEffects constructed;
  // The keys of "attributes" serve only for the error path: the constructor takes the effects
  // alone, in the order in which the JSON object gave them.
  for (const auto& entry : byKey) constructed.push_back(entry.second);
  auto ability = std::make_shared<AttributeEffectAbility>(id, duration, tag, constructed);
  const Json* remaining = Find(json, "remainingTime");
  // The remaining time and the active flag are set even when the JSON lacks them, so they end up
  // as 0 and false instead of whatever the constructor left.
  ability->SetRemainingTime(remaining ? ReadValue<int64_t>(*remaining, serializer) : 0);
  const Json* active = Find(json, "active");
  ability->RestoreActive(active ? ReadValue<bool>(*active, serializer) : false);
  if (const Json* target = Find(json, "target")) {
    JsonSerializer::PathScope scope(serializer, "target");
    const ObjectRef read = serializer.Read(*target, serializer.Types().Of<IAttributeEffectAbilityReceiver>());
    ability->SetTarget(read.As<IAttributeEffectAbilityReceiver>());
  }
  // Assigned after construction, so the list from "effects" replaces whatever the ability held
  // there. Without that member the list ends up empty, even if "attributes" had entries.
  ability->effects = std::move(effects);
  const ObjectRef made = serializer.Types().Ref(std::shared_ptr<IAbility>(ability));
  if (const Json* refId = Find(json, "$id")) serializer.AddReference(TextOf(refId, serializer, "$id"), made);
  return made;
}

// --- Nodes, factories, simulations ---

bool BaseNodeConverter::CanConvert(const TypeInfo& objectType) const { return objectType.Is<INode>(); }

// Reads a node in two stages: first find or create the object and register its id, then fill in a
// fixed set of members. A "$ref" ends the matter at once, and an unknown id in it fails.
ObjectRef BaseNodeConverter::ReadJson(const Json& json, const TypeInfo&, const ObjectRef& existing,
                                      JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("A node must be an object.");
  if (const Json* ref = Find(json, "$ref")) return ReferencedObject(*ref, serializer);
  const Json* idJson = Find(json, "$id");
  const Json* typeName = Find(json, "$type");
  ObjectRef node = existing;
  const TypeInfo* type = nullptr;
  if (typeName) type = &serializer.ResolveTypeName(TextOf(typeName, serializer, "$type"));
  if (!node) {
    // Only a new node needs "$type", and its type must know how to build it through the container.
    // An existing node is kept whatever type the JSON names.
    if (!type || !type->createThroughFactory) serializer.Fail("Unable to resolve object.");
    node = type->createThroughFactory(container_);
    if (!node) serializer.Fail("Unable to resolve object.");
  }
  // Registered before the members are read, because nodes can point at each other. If the outputs
  // of A hold B, and the inputs of B hold a "$ref" to A, that reference is resolved while A is
  // still being filled, and would fail if A were registered at the end.
  if (idJson) serializer.AddReference(TextOf(idJson, serializer, "$id"), node);
  // Without "$type" the node is only registered; its members in the JSON are not read.
  if (!type) return node;
  // The members are read in the order of this list, whatever their order in the JSON, and others
  // are ignored. A new member that should be loaded has to be added here.
  for (const char* name : {"_inputs", "_outputs", "activeManager", "inputResource", "outputResource",
                           "Children", "Active", "Attributes", "Level", "NodeID"}) {
    // Looked up on the type of the live node, not on the type named in the JSON, since it is the
    // live object that gets written to.
    const MemberInfo* member = MemberNamed(*node.type, name);
    const Json* value = Find(json, name);
    if (!member || !value || !member->read) continue;
    JsonSerializer::PathScope scope(serializer, name);
    member->read(node, *value, serializer);
  }
  return node;
}

bool BaseNodeFactoryConverter::CanConvert(const TypeInfo& objectType) const {
  return objectType.Is<INodeFactory>();
}

Json BaseNodeFactoryConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  const auto factory = value.As<BaseNodeFactory>();
  if (!factory) serializer.Fail("Unable to find nodes field.");
  Json json = Json::object();
  json["$type"] = serializer.TypeName(*value.type);
  // Only the stage's name is written; ReadJson uses it to look the stage up again in the data
  // manager.
  if (const auto& stage = factory->Stage()) json["StageName"] = stage->stageName;
  Json nodes = Json::object();
  for (const auto& [id, node] : factory->nodes) {
    JsonSerializer::PathScope scope(serializer, "Nodes." + id);
    nodes[id] = serializer.Write(serializer.Types().Ref(node));
  }
  json["Nodes"] = nodes;
  return json;
}

ObjectRef BaseNodeFactoryConverter::ReadJson(const Json& json, const TypeInfo& objectType,
                                             const ObjectRef& existing, JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("A node factory must be an object.");
  const Json* typeName = Find(json, "$type");
  const TypeInfo& type =
      typeName ? serializer.ResolveTypeName(TextOf(typeName, serializer, "$type")) : objectType;
  ObjectRef factory = existing;
  if (!factory) {
    // The type itself may not be bound in the container while one of its interfaces is, so the
    // candidates are tried in turn and the first bound one supplies the factory.
    for (const TypeInfo* candidate : TypeExtensions::GetInterfacesAndSelf(&type)) {
      if (candidate->Is<INodeFactory>() && candidate->isBound && candidate->isBound(container_)) {
        factory = candidate->resolve(container_);
        break;
      }
    }
    if (!factory)
      serializer.Fail("Unable to resolve a node factory of type " + serializer.TypeName(type) + ".");
  }
  const auto live = factory.As<INodeFactory>();
  // With no data manager, no "StageName" or no stage of that name, the factory keeps the stage it
  // has. The search does not stop at a hit, so of several stages with the same name the last one
  // is used.
  if (const Json* stageName = Find(json, "StageName"); stageName && dataManager_) {
    const std::string name = TextOf(stageName, serializer, "StageName");
    std::shared_ptr<Mintwell::Stage> match;
    if (const auto stages = dataManager_->StageData()) {
      for (const auto& stage : stages->Values()) {
        if (stage && stage->Name() == name) match = stage;
      }
    }
    if (match) live->SetStage(match);
  }
  // The nodes are gathered apart from the live factory, so a failure among them leaves its old
  // nodes in place; the stage may have been changed by then.
  BaseNodeFactory::Dictionary nodes;
  if (const Json* nodeJson = Find(json, "Nodes")) {
    if (!nodeJson->is_object()) serializer.Fail("Unexpected JSON format when deserializing nodes");
    for (const auto& [id, value] : nodeJson->items()) {
      JsonSerializer::PathScope scope(serializer, "Nodes." + id);
      ObjectRef node;
      // A node is either given in full or by reference, and "$type" is looked for first. Anything
      // else, JSON null included, fails.
      if (value.is_object() && value.contains("$type")) {
        node = serializer.Read(value, serializer.Types().Of<BaseNode>());
      } else if (value.is_object() && value.contains("$ref")) {
        node = ReferencedObject(*Find(value, "$ref"), serializer);
      } else {
        serializer.Fail("Unexpected JSON format when deserializing nodes");
      }
      if (!nodes.ContainsKey(id)) nodes.Add(id, node.As<BaseNode>());
    }
  }
  // The gathered nodes replace the old set as a whole; they are not merged into it. If "Nodes" is
  // missing or empty, the factory keeps the nodes it already has.
  if (nodes.Count() > 0) {
    const auto base = factory.As<BaseNodeFactory>();
    if (!base) serializer.Fail("Unable to retrieve nodes field.");
    base->nodes = std::move(nodes);
  }
  return factory;
}

bool BaseNodeFactoryCollectionConverter::CanConvert(const TypeInfo& objectType) const {
  return objectType.Is<INodeLookup>();
}

Json BaseNodeFactoryCollectionConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  const auto collection = value.As<BaseNodeFactoryCollection>();
  if (!collection) serializer.Fail("Unable to find factories field.");
  Json json = Json::object();
  json["$type"] = serializer.TypeName(*value.type);
  Json factories = Json::object();
  for (const auto& [stageId, factory] : collection->factories) {
    JsonSerializer::PathScope scope(serializer, "factories." + stageId);
    factories[stageId] = serializer.Write(serializer.Types().Ref(factory));
  }
  json["factories"] = factories;
  return json;
}

ObjectRef BaseNodeFactoryCollectionConverter::ReadJson(const Json& json, const TypeInfo& objectType,
                                                       const ObjectRef& existing,
                                                       JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("A node factory collection must be an object.");
  ObjectRef collection = existing;
  if (!collection) {
    // The declared type decides what is taken from the container; the "$type" that WriteJson puts
    // in is not consulted here.
    if (!objectType.resolve) serializer.Fail("Unable to resolve " + serializer.TypeName(objectType) + ".");
    collection = objectType.resolve(container_);
  }
  const auto live = collection.As<BaseNodeFactoryCollection>();
  if (!live) serializer.Fail("Unable to find factories field.");
  if (const Json* factories = Find(json, "factories")) {
    if (!factories->is_object()) serializer.Fail("\"factories\" must be an object.");
    for (const auto& [stageId, value] : factories->items()) {
      JsonSerializer::PathScope scope(serializer, "factories." + stageId);
      // The old factory is removed to make room for the one read under the same stage id. Stages
      // the JSON does not name keep theirs, so this is a merge by stage. No existing factory is
      // handed down to the read.
      live->factories.Remove(stageId);
      live->factories.Add(stageId, ReadValue<std::shared_ptr<INodeFactory>>(value, serializer));
    }
  }
  return collection;
}

bool SimulationControllerConverter::CanConvert(const TypeInfo& objectType) const {
  return objectType.Is<SimulationController>();
}

ObjectRef SimulationControllerConverter::ReadJson(const Json& json, const TypeInfo& objectType,
                                                  const ObjectRef& existing,
                                                  JsonSerializer& serializer) const {
  // JSON null fails here too, unlike in the converters above, which return an empty reference for
  // it.
  if (!json.is_object()) serializer.Fail("A simulation controller must be an object.");
  ObjectRef controller = existing;
  if (!controller) controller = serializer.Types().Ref(container_.Resolve<SimulationController>());
  const auto impl = controller.As<SimulationControllerImpl>();
  if (!impl) {
    serializer.Fail(
        "SimulationControllerConverter expects SimulationControllerImpl as the implementation class. Please "
        "replace the converter if this is no longer true.");
  }
  (void)objectType;
  // The collections first: the simulations' root nodes refer to nodes that the factories hold.
  if (const Json* value = Find(json, "factoryCollection")) {
    JsonSerializer::PathScope scope(serializer, "factoryCollection");
    // The current collection is passed along as the existing value, so it is filled in place. The
    // casts are needed because the getters give pointers to const, and the read has to change the
    // object.
    impl->SetFactoryCollection(ReadValue<std::shared_ptr<INodeLookup>>(
        *value, serializer, std::const_pointer_cast<INodeLookup>(impl->FactoryCollection())));
  }
  if (const Json* value = Find(json, "managerCollection")) {
    JsonSerializer::PathScope scope(serializer, "managerCollection");
    impl->SetManagerCollection(ReadValue<std::shared_ptr<IManagerLookup>>(
        *value, serializer, std::const_pointer_cast<IManagerLookup>(impl->ManagerCollection())));
  }
  SimulationController::SimulationDictionary simulations;
  if (const Json* list = Find(json, "simulations")) {
    if (!list->is_object()) serializer.Fail("\"simulations\" must be an object.");
    for (const auto& [id, value] : list->items()) {
      // These two keys are the serializer's own and would otherwise be taken for simulation ids.
      if (id == "$id" || id == "$type") continue;
      JsonSerializer::PathScope scope(serializer, "simulations." + id);
      simulations.Set(id, ReadValue<SimulationPtr>(value, serializer));
    }
  }
  // Replaces the whole dictionary, so a JSON without "simulations" leaves the controller with
  // none.
  impl->SetSimulations(std::move(simulations));
  // Read after the simulations, because it can be a "$ref" to one of them, and
  // SimulationFactoryConverter registers their ids as they are read.
  if (const Json* value = Find(json, "activeSim")) {
    JsonSerializer::PathScope scope(serializer, "activeSim");
    impl->SetActiveSimulation(ReadValue<SimulationPtr>(*value, serializer));
  }
  return controller;
}

bool BoundObjectConverter::CanConvert(const TypeInfo& objectType) const {
  // This claims whatever the container has a binding for, so its test can overlap with those of
  // more specific converters.
  return objectType.isBound && objectType.isBound(container_);
}

ObjectRef BoundObjectConverter::ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef&,
                                         JsonSerializer& serializer) const {
  if (!json.is_object()) serializer.Fail("A bound object must be an object.");
  // The object comes from the container and is filled in place; an existing value passed by the
  // caller is ignored, and JSON null fails.
  const ObjectRef bound = objectType.resolve(container_);
  serializer.Populate(json, bound);
  return bound;
}

bool SimulationFactoryConverter::CanConvert(const TypeInfo& objectType) const {
  return objectType.id == std::type_index(typeid(Simulation));
}

ObjectRef SimulationFactoryConverter::ReadJson(const Json& json, const TypeInfo&, const ObjectRef&,
                                               JsonSerializer& serializer) const {
  if (!json.is_object()) serializer.Fail("A simulation must be an object.");
  if (const Json* ref = Find(json, "$ref")) return ReferencedObject(*ref, serializer);
  // The id is read ahead of the other members because the factory needs it to create the
  // simulation; if it is missing, the factory is given empty text. The remaining members are then
  // filled in by Populate.
  const std::string simulationId = TextOf(Find(json, "SimulationID"), serializer, "SimulationID");
  const auto simulation = container_.Resolve<SimulationFactory>()->Create(simulationId);
  const ObjectRef made = serializer.Types().Ref(simulation);
  serializer.Populate(json, made);
  if (const Json* id = Find(json, "$id")) serializer.AddReference(TextOf(id, serializer, "$id"), made);
  return made;
}

// Builds the settings with the converters in one fixed order. Their tests overlap: a node type
// that is bound in the container, for instance, satisfies both BoundObjectConverter and
// BaseNodeConverter. Moving an entry can therefore change which converter handles a type.
JsonSerializerSettings MakeSimulationJsonSettings(
    DiContainer& container, const std::shared_ptr<JsonConverter>& factoryConverter,
    const std::shared_ptr<JsonConverter>& facCollectionConverter) {
  JsonSerializerSettings settings;
  settings.types = container.Resolve<TypeRegistry>();
  settings.contractResolver = std::make_shared<CustomContractResolver>(&container);
  // Must get the very resolver stored in the settings, or each keyed list would fail with
  // "Inconsistent contract resolvers".
  settings.converters.push_back(std::make_shared<KeyedListSynchronizingConverter>(settings.contractResolver));
  // Either of these two may be null and is then left out, so the caller decides whether factories
  // and their collections get a converter of their own.
  if (factoryConverter) settings.converters.push_back(factoryConverter);
  if (facCollectionConverter) settings.converters.push_back(facCollectionConverter);
  settings.converters.push_back(std::make_shared<BigIntegerConverter>());
  settings.converters.push_back(std::make_shared<SimulationControllerConverter>(container));
  settings.converters.push_back(std::make_shared<BoundObjectConverter>(container));
  settings.converters.push_back(std::make_shared<SimulationFactoryConverter>(container));
  settings.converters.push_back(std::make_shared<BaseNodeConverter>(container));
  settings.converters.push_back(std::make_shared<IResourceConverter>());
  settings.converters.push_back(std::make_shared<IAttributeSetConverter>());
  settings.converters.push_back(std::make_shared<IAbilityConverter>());
  return settings;
}

}  // namespace Velmora::Mintwell
