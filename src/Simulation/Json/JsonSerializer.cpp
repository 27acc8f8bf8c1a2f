/*
 * Writes object graphs to JSON and reads them back, driven by TypeInfo descriptions. Write and
 * Read first offer a value to the converters and otherwise walk its list, dictionary or members,
 * coming back to themselves for what is nested. Two tables carry object identity: writtenIds_ maps
 * an address to the id given on writing, and readObjects_ maps an id to the object made on
 * reading, so shared and circular references can be restored. path_ follows the descent in both
 * directions and names the place in an error.
 */
#include "Simulation/Json/JsonSerializer.h"

#include <unordered_set>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Json/TypeExtensions.h"

namespace Velmora::Mintwell {

// The default for a converter that only reads; its CanWrite must be false, or Write ends here.
Json JsonConverter::WriteJson(const ObjectRef&, JsonSerializer&) const {
  throw Velmora::Platform::NotImplementedException("This converter does not write JSON");
}

std::vector<const MemberInfo*> DefaultContractResolver::ResolveMembers(const TypeInfo& type) const {
  std::vector<const TypeInfo*> chain;
  // Each base goes in at the front, so a type C derived from B derived from A yields the members
  // of A, then B, then C. The returned pointers lead into the TypeInfo member lists, which must
  // not change while they are in use.
  for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const MemberInfo*> members;
  for (const TypeInfo* t : chain) {
    for (const MemberInfo& member : t->members) {
      if (member.serialized) members.push_back(&member);
    }
  }
  return members;
}

JsonSerializer::JsonSerializer(JsonSerializerSettings settings) : settings_(std::move(settings)) {
  if (!settings_.types) throw Velmora::Platform::ArgumentNullException("types");
  if (!settings_.contractResolver) settings_.contractResolver = std::make_shared<DefaultContractResolver>();
}

// Holds one step of the path for the lifetime of a scope. The destructor pops it during an
// exception too, so a caller that catches finds the path back at its own depth.
JsonSerializer::PathScope::PathScope(JsonSerializer& serializer, std::string segment)
    : serializer_(serializer) {
  serializer_.path_.push_back(std::move(segment));
}

JsonSerializer::PathScope::~PathScope() { serializer_.path_.pop_back(); }

std::string JsonSerializer::Path() const {
  std::string text;
  for (const std::string& segment : path_) {
    // Indexes attach without a dot: managers, [2] and Name give managers[2].Name.
    if (!text.empty() && segment.front() != '[') text += '.';
    text += segment;
  }
  return text;
}

void JsonSerializer::Fail(const std::string& message) const {
  throw JsonSerializationException(message + " Path '" + Path() + "'.");
}

Json JsonSerializer::Parse(const std::string& text) const {
  if (text.size() > settings_.maxTextBytes) {
    throw JsonSerializationException("The JSON text is " + std::to_string(text.size()) +
                                     " bytes, more than the " + std::to_string(settings_.maxTextBytes) +
                                     " allowed.");
  }
  const int maxDepth = settings_.maxDepth;
  // A member named twice in one object keeps its first value, as a reader going front to back
  // would; the later ones are dropped.
  std::vector<std::unordered_set<std::string>> names;
  const auto bound = [maxDepth, &names](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The outermost container has depth 0, so with a limit of 2 an object inside an array
        // passes and a third level throws.
        if (depth >= maxDepth) {
          throw JsonSerializationException("The JSON nests deeper than " + std::to_string(maxDepth) +
                                           " levels.");
        }
        if (event == Json::parse_event_t::object_start) names.emplace_back();
        return true;
      case Json::parse_event_t::object_end:
        names.pop_back();
        return true;
      case Json::parse_event_t::key:
        return names.back().insert(parsed.get<std::string>()).second;
      default:
        return true;
    }
  };
  try {
    return Json::parse(text, bound);
  } catch (const Json::exception& error) {
    throw JsonSerializationException(std::string("The JSON text cannot be read: ") + error.what());
  }
}

const JsonConverter* JsonSerializer::ConverterFor(const TypeInfo& type, bool forWriting) const {
  for (const auto& converter : settings_.converters) {
    if (!converter->CanConvert(type)) continue;
    if (forWriting ? converter->CanWrite() : converter->CanRead()) return converter.get();
    // The first converter that accepts the type decides; one that does not do this direction
    // leaves it to the object writer or reader.
    return nullptr;
  }
  return nullptr;
}

std::string JsonSerializer::TypeName(const TypeInfo& type) const {
  return TypeExtensions::AssemblyQualifiedShortName(&type);
}

const TypeInfo& JsonSerializer::ResolveTypeName(const std::string& name) const {
  const TypeInfo* type = Types().FindByName(name);
  if (!type) Fail("Type specified in JSON '" + name + "' was not resolved.");
  return *type;
}

std::string JsonSerializer::ReferenceOf(const ObjectRef& value, bool& isNew) {
  // Identity is the address, not the content: two equal objects get two ids. A new entry starts
  // with empty text and receives its number only on insertion.
  const auto [entry, inserted] = writtenIds_.try_emplace(value.ptr.get(), std::string());
  if (inserted) entry->second = std::to_string(nextId_++);
  isNew = inserted;
  return entry->second;
}

bool JsonSerializer::IsReferenced(const ObjectRef& value) const {
  return writtenIds_.count(value.ptr.get()) > 0;
}

ObjectRef JsonSerializer::ResolveReference(const std::string& id) const {
  const auto found = readObjects_.find(id);
  // An unknown id gives an empty reference; ReadObject turns that into an error.
  return found == readObjects_.end() ? ObjectRef{} : found->second;
}

void JsonSerializer::AddReference(const std::string& id, const ObjectRef& value) {
  if (readObjects_.count(id)) Fail("Error reading object reference '" + id + "': the id is used twice.");
  readObjects_[id] = value;
}

Json JsonSerializer::Write(const ObjectRef& value) {
  // A null has no type to look up, so it is settled before the converters are asked.
  if (!value) return nullptr;
  if (const JsonConverter* converter = ConverterFor(*value.type, true))
    return converter->WriteJson(value, *this);
  return WriteObject(value);
}

Json JsonSerializer::WriteObject(const ObjectRef& value) {
  if (!value) return nullptr;
  bool isNew = false;
  // The id is assigned before any member is written. A child that points back to its parent
  // therefore finds the parent already known and writes a "$ref", which ends the recursion.
  const std::string id = ReferenceOf(value, isNew);
  if (!isNew) return Json{{"$ref", id}};
  Json json = Json::object();
  json["$id"] = id;
  json["$type"] = TypeName(*value.type);
  if (value.type->list) {
    json["$values"] = WriteList(value);
    return json;
  }
  if (const auto& dictionary = value.type->dictionary) {
    for (const std::string& key : dictionary->keys(value.ptr.get())) {
      PathScope scope(*this, key);
      json[key] = Write(dictionary->get(value.ptr.get(), key));
    }
    return json;
  }
  for (const MemberInfo* member : ContractResolver()->ResolveMembers(*value.type)) {
    PathScope scope(*this, member->name);
    json[member->name] = member->write(value, *this);
  }
  return json;
}

Json JsonSerializer::WriteList(const ObjectRef& list) {
  Json values = Json::array();
  const size_t count = list.type->list->size(list.ptr.get());
  for (size_t i = 0; i < count; ++i) {
    PathScope scope(*this, "[" + std::to_string(i) + "]");
    values.push_back(Write(list.type->list->get(list.ptr.get(), i)));
  }
  return values;
}

ObjectRef JsonSerializer::Read(const Json& json, const TypeInfo& declared, const ObjectRef& existing) {
  // The declared type picks the converter here, while Write goes by the actual type. The converter
  // also receives nulls and "$ref" objects as they stand, since those are handled only in
  // ReadObject.
  if (const JsonConverter* converter = ConverterFor(declared, false)) {
    return converter->ReadJson(json, declared, existing, *this);
  }
  return ReadObject(json, declared, existing);
}

ObjectRef JsonSerializer::ReadObject(const Json& json, const TypeInfo& declared, const ObjectRef& existing) {
  if (json.is_null()) return {};
  if (!json.is_object()) Fail("Unexpected JSON for " + TypeName(declared) + ": an object was expected.");
  // A reference stands for the whole object, so members beside it are ignored. It resolves only to
  // an id already read, which makes the order of reading matter.
  if (const auto ref = json.find("$ref"); ref != json.end()) {
    if (!ref->is_string()) Fail("A \"$ref\" must be text.");
    const ObjectRef found = ResolveReference(ref->get<std::string>());
    if (!found) Fail("Reference " + ref->get<std::string>() + " not found.");
    if (!found.type->IsAssignableTo(declared)) {
      Fail("Reference " + ref->get<std::string>() + " is a " + TypeName(*found.type) + ", not a " +
           TypeName(declared) + ".");
    }
    return found;
  }
  const TypeInfo* type = &declared;
  // The name may narrow the declared type to one assignable to it, never replace it with an
  // unrelated one.
  if (const auto name = json.find("$type"); name != json.end()) {
    if (!name->is_string()) Fail("A \"$type\" must be text.");
    type = &ResolveTypeName(name->get<std::string>());
    if (!type->IsAssignableTo(declared)) {
      Fail("Type specified in JSON '" + name->get<std::string>() + "' is not compatible with '" +
           TypeName(declared) + "'.");
    }
  }
  // An existing object is filled in place when its type fits, so its other holders see the loaded
  // values. Otherwise createFromJson goes first, as it can look at the content, and create is the
  // fallback.
  ObjectRef target = existing && existing.type->IsAssignableTo(*type) ? existing : ObjectRef{};
  if (!target && type->createFromJson) target = type->createFromJson(json, *this);
  if (!target) {
    if (!type->create) Fail("Unable to create an instance of type " + TypeName(*type) + ".");
    target = type->create(*this);
  }
  // Registered before Populate so that a member deeper down can refer back to this object while it
  // is still being filled.
  if (const auto id = json.find("$id"); id != json.end() && id->is_string())
    AddReference(id->get<std::string>(), target);
  Populate(json, target);
  return target;
}

void JsonSerializer::Populate(const Json& json, const ObjectRef& target) {
  if (!json.is_object()) Fail("Unexpected JSON for " + TypeName(*target.type) + ": an object was expected.");
  if (target.type->list) {
    const auto values = json.find("$values");
    if (values == json.end()) Fail("A list needs \"$values\".");
    ReadList(*values, target);
    return;
  }
  if (const auto& dictionary = target.type->dictionary) {
    for (const auto& [key, value] : json.items()) {
      if (key == "$id" || key == "$type") continue;
      PathScope scope(*this, key);
      // The old value is offered for reuse. Keys the JSON lacks keep their entries, since nothing
      // is cleared first.
      dictionary->set(target.ptr.get(), key,
                      Read(value, *dictionary->valueType, dictionary->get(target.ptr.get(), key)));
    }
    return;
  }
  for (const MemberInfo* member : ContractResolver()->ResolveMembers(*target.type)) {
    const auto value = json.find(member->name);
    // An absent member keeps the value the target already has, such as a default from its
    // construction; only a required one fails.
    if (value == json.end()) {
      if (member->required) Fail("Required property '" + member->name + "' not found in JSON.");
      continue;
    }
    if (!member->read) continue;
    PathScope scope(*this, member->name);
    member->read(target, *value, *this);
  }
}

void JsonSerializer::ReadList(const Json& values, const ObjectRef& list) {
  if (!values.is_array()) Fail("\"$values\" must be an array.");
  const ListOps& ops = *list.type->list;
  // Old elements are dropped, not updated: a list of three read from two values ends with exactly
  // those two.
  ops.truncate(list.ptr.get(), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    PathScope scope(*this, "[" + std::to_string(i) + "]");
    ops.append(list.ptr.get(), Read(values[i], *ops.itemType));
  }
}

}  // namespace Velmora::Mintwell
