#pragma once
// The JSON object writer and reader of the simulation's textual form: every object carries
// "$type" (after "$id"), every collection is {"$type", "$values"}, and an object met again is
// written as {"$ref": id}. Converters, tried in order, take over the types they accept; the
// contract resolver says which members an object writes and reads.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "Simulation/Json/TypeInfo.h"

namespace Velmora::Mintwell {

// A failure of the JSON form, with a message that names what failed.
class JsonSerializationException : public std::runtime_error {
 public:
  explicit JsonSerializationException(const std::string& message) : std::runtime_error(message) {}
};

class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual bool CanConvert(const TypeInfo& objectType) const = 0;
  virtual bool CanRead() const { return true; }
  virtual bool CanWrite() const { return true; }
  virtual Json WriteJson(const ObjectRef& value, JsonSerializer& serializer) const;
  // `existing` is the live object to fill, or empty.
  virtual ObjectRef ReadJson(const Json& json, const TypeInfo& objectType, const ObjectRef& existing,
                             JsonSerializer& serializer) const = 0;
};

class IContractResolver {
 public:
  virtual ~IContractResolver() = default;
  // The members the object writer writes and the object reader reads, base members first.
  virtual std::vector<const MemberInfo*> ResolveMembers(const TypeInfo& type) const = 0;
};

// Every member marked for JSON.
class DefaultContractResolver : public IContractResolver {
 public:
  std::vector<const MemberInfo*> ResolveMembers(const TypeInfo& type) const override;
};

struct JsonSerializerSettings {
  std::shared_ptr<const TypeRegistry> types;
  std::vector<std::shared_ptr<JsonConverter>> converters;
  std::shared_ptr<IContractResolver> contractResolver = std::make_shared<DefaultContractResolver>();
  // Untrusted text: larger or deeper input is refused before anything is made from it.
  size_t maxTextBytes = 32u << 20;
  int maxDepth = 128;
};

class JsonSerializer {
 public:
  explicit JsonSerializer(JsonSerializerSettings settings);

  const TypeRegistry& Types() const { return *settings_.types; }
  const JsonSerializerSettings& Settings() const { return settings_; }
  const std::shared_ptr<IContractResolver>& ContractResolver() const { return settings_.contractResolver; }

  // Parses text within the size and depth bounds.
  Json Parse(const std::string& text) const;

  // An object as JSON: the first converter that accepts its type and writes, else the object writer.
  Json Write(const ObjectRef& value);
  // The object writer itself, for converters that do not write.
  Json WriteObject(const ObjectRef& value);
  // Reads a value declared as `declared`: the first converter that accepts that type and reads,
  // else the object reader. `existing` is filled in place when the JSON names no other type.
  ObjectRef Read(const Json& json, const TypeInfo& declared, const ObjectRef& existing = {});
  // The object reader: "$ref", "$type", "$id", then the members or items.
  ObjectRef ReadObject(const Json& json, const TypeInfo& declared, const ObjectRef& existing);
  // Fills `target`'s members (or a list's items) from a JSON object.
  void Populate(const Json& json, const ObjectRef& target);

  // Reference bookkeeping shared by the converters.
  // The id of an object already written, or empty; the first call for it makes a new id.
  std::string ReferenceOf(const ObjectRef& value, bool& isNew);
  ObjectRef ResolveReference(const std::string& id) const;
  void AddReference(const std::string& id, const ObjectRef& value);
  bool IsReferenced(const ObjectRef& value) const;

  // The type "$type" names: an unknown name fails naming the path.
  const TypeInfo& ResolveTypeName(const std::string& name) const;
  std::string TypeName(const TypeInfo& type) const;

  // Where the reader or writer is, for messages: "factories.stage1.Nodes.sink".
  std::string Path() const;
  // Raises a JsonSerializationException whose message ends with the current path.
  [[noreturn]] void Fail(const std::string& message) const;

  // Keeps a path segment while a member or item is read or written.
  class PathScope {
   public:
    PathScope(JsonSerializer& serializer, std::string segment);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

   private:
    JsonSerializer& serializer_;
  };

 private:
  const JsonConverter* ConverterFor(const TypeInfo& type, bool forWriting) const;
  Json WriteList(const ObjectRef& list);
  void ReadList(const Json& json, const ObjectRef& list);

  JsonSerializerSettings settings_;
  std::unordered_map<const void*, std::string> writtenIds_;
  std::unordered_map<std::string, ObjectRef> readObjects_;
  std::vector<std::string> path_;
  int nextId_ = 1;
};

}  // namespace Velmora::Mintwell
