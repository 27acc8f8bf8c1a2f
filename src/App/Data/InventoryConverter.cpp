/*
 * Writes and reads inventories as JSON objects, with ids that let repeated mentions share one
 * instance. The Ops table, keyed by C++ type, decides which inventories are accepted and holds the
 * typed code for their entries; WriteJson and ReadJson handle the envelope around them.
 * RegisterInventoryJsonTypes has to run on the registry before a "$type" can be found and created.
 * A new amount type needs an entry both in Ops and in that registration.
 */
#include "App/Data/InventoryConverter.h"

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Inventory/Inventory.h"
#include "Simulation/Json/JsonMembers.h"
#include "Simulation/Json/TypeExtensions.h"

namespace Velmora::Grillhaus {

using Velmora::Mintwell::Json;
using Velmora::Mintwell::JsonSerializer;
using Velmora::Mintwell::ObjectRef;
using Velmora::Mintwell::TypeInfo;
using Velmora::Mintwell::TypeRegistry;

namespace {

constexpr const char* kModule = "Velmora.Mintwell";
constexpr const char* kDefinitionName = "Velmora.Mintwell.Inventory`1";

// An empty tag that gives the generic definition a type id of its own in the registry, as C++ has
// no type for a template without its arguments.
struct InventoryDefinition {};

// What the converter does with the entries of one inventory type.
struct EntryOps {
  std::function<Json(const ObjectRef&, JsonSerializer&)> write;
  std::function<void(const ObjectRef&, const Json&, JsonSerializer&)> read;
};

// Built once on first use, then constant. Both lambdas view the object as Inv, so they must be
// given one whose type id is the key they were found under.
const std::unordered_map<std::type_index, EntryOps>& Ops() {
  static const std::unordered_map<std::type_index, EntryOps> ops = [] {
    std::unordered_map<std::type_index, EntryOps> made;
    const auto add = [&made]<class V>(std::type_identity<V>) {
      using Inv = Velmora::Mintwell::Inventory<V>;
      made.emplace(typeid(Inv),
                   EntryOps{[](const ObjectRef& value, JsonSerializer& serializer) {
                              Json dict = Json::object();
                              for (const auto& [key, amount] : value.As<Inv>()->dictionary) {
                                dict[key] = Velmora::Mintwell::JsonMembers::WriteValue<V>(amount, serializer);
                              }
                              return dict;
                            },
                            [](const ObjectRef& target, const Json& dict, JsonSerializer& serializer) {
                              auto& inventory = *target.As<Inv>();
                              // Cleared first, so reading into an existing inventory replaces its
                              // entries instead of mixing old and new.
                              inventory.dictionary.Clear();
                              for (const auto& [key, amount] : dict.items()) {
                                JsonSerializer::PathScope scope(serializer, key);
                                inventory.dictionary.Add(
                                    key, Velmora::Mintwell::JsonMembers::ReadValue<V>(amount, serializer));
                              }
                            }});
    };
    add(std::type_identity<Velmora::Platform::BigInteger>{});
    add(std::type_identity<int32_t>{});
    return made;
  }();
  return ops;
}

template <class V>
void RegisterInventory(TypeRegistry& types, const TypeInfo& definition) {
  using Inv = Velmora::Mintwell::Inventory<V>;
  TypeInfo& info = types.RegisterClosed<Inv>(definition, {&types.Of<V>()});
  info.create = [&types](JsonSerializer&) { return types.Ref(std::make_shared<Inv>()); };
}

// Null passes through, so the result of a failed FindByName can be handed in directly.
const TypeInfo* AllowedType(const TypeInfo* type) {
  return type != nullptr && Ops().count(type->id) > 0 ? type : nullptr;
}

}  // namespace

void RegisterInventoryJsonTypes(TypeRegistry& types) {
  // The definition marks the whole registration as done: a second call stops here.
  if (types.Find(typeid(InventoryDefinition)) != nullptr) return;
  // int32_t is added only if absent, and before the inventories, because RegisterInventory asks
  // the registry for the amount type.
  if (types.Find(typeid(int32_t)) == nullptr) types.Register<int32_t>("std.int32", "std").isValueType = true;
  const TypeInfo& definition = types.Register<InventoryDefinition>(kDefinitionName, kModule);
  RegisterInventory<Velmora::Platform::BigInteger>(types, definition);
  RegisterInventory<int32_t>(types, definition);
}

bool InventoryConverter::CanConvert(const TypeInfo& objectType) const {
  return AllowedType(&objectType) != nullptr;
}

Json InventoryConverter::WriteJson(const ObjectRef& value, JsonSerializer& serializer) const {
  if (!value) return nullptr;
  bool isNew = false;
  // The id is taken before the entries are written. If the serializer already knew the object,
  // only the reference is written.
  const std::string id = serializer.ReferenceOf(value, isNew);
  if (!isNew) return Json{{"$ref", id}};
  const auto ops = Ops().find(value.type->id);
  // Relies on Fail not returning, as ops is dereferenced below.
  if (ops == Ops().end()) serializer.Fail(serializer.TypeName(*value.type) + " is not an inventory type.");
  Json json = Json::object();
  json["$id"] = id;
  json["$type"] = Velmora::Mintwell::TypeExtensions::AssemblyQualifiedShortName(value.type);
  json["dict"] = ops->second.write(value, serializer);
  return json;
}

ObjectRef InventoryConverter::ReadJson(const Json& json, const TypeInfo& objectType,
                                       const ObjectRef& existing, JsonSerializer& serializer) const {
  if (json.is_null()) return {};
  if (!json.is_object()) serializer.Fail("An inventory object was expected.");
  // An id that does not resolve falls through to the full form, which still demands a "dict".
  if (const auto ref = json.find("$ref"); ref != json.end() && ref->is_string()) {
    if (ObjectRef known = serializer.ResolveReference(ref->get<std::string>())) {
      if (!known.type->IsAssignableTo(objectType)) {
        serializer.Fail("The reference " + ref->get<std::string>() + " is a " +
                        serializer.TypeName(*known.type) + ", not a " + serializer.TypeName(objectType) +
                        ".");
      }
      return known;
    }
  }

  // A given inventory is filled in place and keeps its type; "$type" is read only when a new one
  // has to be made.
  ObjectRef instance = existing;
  if (!instance) {
    const auto typeName = json.find("$type");
    if (typeName == json.end() || !typeName->is_string()) serializer.Fail("The inventory has no \"$type\".");
    const std::string name = typeName->get<std::string>();
    // Only the described inventory types of the requested kind are made, whatever else the
    // registry could build.
    const TypeInfo* type = AllowedType(serializer.Types().FindByName(name));
    if (type == nullptr || !type->IsAssignableTo(objectType) || !type->create) {
      serializer.Fail("\"" + name + "\" is not an inventory type that can be read here.");
    }
    instance = type->create(serializer);
  }
  // Looked up by the instance's own type, since objectType may be a more general one.
  const auto ops = Ops().find(instance.type->id);
  if (ops == Ops().end()) serializer.Fail(serializer.TypeName(*instance.type) + " is not an inventory type.");

  // The id is optional. It is bound to the instance before the entries are read, so it is already
  // known when the "dict" turns out to be missing.
  if (const auto id = json.find("$id"); id != json.end()) {
    if (!id->is_string()) serializer.Fail("\"$id\" must be a text.");
    serializer.AddReference(id->get<std::string>(), instance);
  }
  const auto dict = json.find("dict");
  if (dict == json.end() || !dict->is_object()) serializer.Fail("The inventory has no \"dict\" object.");
  {
    JsonSerializer::PathScope scope(serializer, "dict");
    ops->second.read(instance, *dict, serializer);
  }
  return instance;
}

}  // namespace Velmora::Grillhaus
