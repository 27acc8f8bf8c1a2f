#pragma once
// An explicit description of the types the simulation's JSON form meets: names, base, interfaces,
// generic arguments, members and how to make one. C++ has no reflection, so each type is
// described once, where it is registered (SimulationJsonTypes.cpp and the save library's types).
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Velmora::Platform {
class DiContainer;
}

namespace Velmora::Mintwell {

using Json = nlohmann::ordered_json;

class JsonSerializer;
struct TypeInfo;

// An object of a described type: a pointer to its most derived object and that type.
struct ObjectRef {
  const TypeInfo* type = nullptr;
  std::shared_ptr<void> ptr;

  explicit operator bool() const { return ptr != nullptr; }
  // The object as T (a described ancestor of its type); null when T is not one.
  template <class T>
  std::shared_ptr<T> As() const;
};

enum class MemberKind { Property, Field };

// Which members a lookup considers, like the flags of a reflection lookup.
enum BindingFlags : unsigned {
  Instance = 1,
  Public = 2,
  NonPublic = 4,
};

struct MemberInfo {
  std::string name;
  MemberKind kind = MemberKind::Property;
  bool isPublic = true;
  // Marked for JSON: the default object writer and reader handle it.
  bool serialized = true;
  bool required = false;
  // The one member an item type is merged by in a keyed list.
  bool mergeKey = false;
  // Writes the member's value; never null for a described member.
  std::function<Json(const ObjectRef& owner, JsonSerializer&)> write;
  // Reads a value into the member; null when the member cannot be set.
  std::function<void(const ObjectRef& owner, const Json& value, JsonSerializer&)> read;
  // The member's value as the key of a keyed list (merge keys only).
  std::function<Json(const ObjectRef& owner)> key;
};

// The operations of a list type: the object is the list itself.
struct ListOps {
  const TypeInfo* itemType = nullptr;
  std::function<size_t(void*)> size;
  std::function<ObjectRef(void*, size_t)> get;
  std::function<void(void*, size_t, const ObjectRef&)> set;
  std::function<void(void*, const ObjectRef&)> append;
  std::function<void(void*, size_t)> truncate;
};

// The operations of a dictionary type keyed by text: the object is the dictionary itself.
struct DictionaryOps {
  const TypeInfo* valueType = nullptr;
  std::function<std::vector<std::string>(void*)> keys;
  std::function<ObjectRef(void*, const std::string&)> get;
  std::function<void(void*, const std::string&, const ObjectRef&)> set;
  std::function<void(void*)> clear;
};

struct TypeInfo {
  std::type_index id = typeid(void);
  std::string fullName;  // "Velmora.Mintwell.SourceNode"; generic: "Name`1"
  std::string module;    // the library that defines it: "Velmora.Mintwell"
  std::string version = "1.0.0.0";
  bool isInterface = false;
  bool isArray = false;
  bool isValueType = false;
  const TypeInfo* base = nullptr;
  std::vector<const TypeInfo*> interfaces;  // every interface it implements, in declaration order
  const TypeInfo* genericDefinition = nullptr;
  std::vector<const TypeInfo*> genericArguments;
  std::vector<MemberInfo> members;                   // declared on this type, not inherited
  std::function<ObjectRef(JsonSerializer&)> create;  // null: no construction without arguments
  // Construction from the object's own members, for types without one without arguments.
  std::function<ObjectRef(const Json&, JsonSerializer&)> createFromJson;
  // The type as the container gives it: bound (a single instance, say) or through the node
  // kind's factory. Null where the container has no way to make it.
  std::function<bool(const Velmora::Platform::DiContainer&)> isBound;
  std::function<ObjectRef(Velmora::Platform::DiContainer&)> resolve;
  std::function<ObjectRef(Velmora::Platform::DiContainer&)> createThroughFactory;
  std::shared_ptr<ListOps> list;              // set for list types
  std::shared_ptr<DictionaryOps> dictionary;  // set for dictionary types
  // From a pointer to the most derived object of this type to each described ancestor.
  std::unordered_map<std::type_index, std::function<void*(void*)>> upcasts;

  // The assembly-qualified name: full name (with bracketed generic arguments), module and the
  // module's version details.
  std::string AssemblyQualifiedName() const;
  // Full name with each generic argument's assembly-qualified name in brackets.
  std::string FullNameWithArguments() const;
  bool IsAssignableTo(const TypeInfo& target) const;
  // Whether the C++ type T is the type or one of its described ancestors.
  template <class T>
  bool Is() const {
    return upcasts.count(typeid(T)) > 0;
  }
  void* Upcast(const TypeInfo& target, void* mostDerived) const;
};

template <class T>
std::shared_ptr<T> ObjectRef::As() const {
  if (!ptr || !type) return nullptr;
  const auto found = type->upcasts.find(typeid(T));
  if (found == type->upcasts.end()) return nullptr;
  return std::shared_ptr<T>(ptr, static_cast<T*>(found->second(ptr.get())));
}

// The described types, by C++ type and by the name text JSON carries. One registry per
// serializer set-up, so a test can build its own.
class TypeRegistry {
 public:
  TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Describes T; a second description of T or of its name is refused (ArgumentException).
  template <class T>
  TypeInfo& Register(std::string fullName, std::string module) {
    TypeInfo& info = Add(typeid(T), std::move(fullName), std::move(module));
    info.upcasts[typeid(T)] = [](void* p) { return p; };
    return info;
  }
  // Describes T as a generic definition closed over arguments (a std::vector of a type, say).
  template <class T>
  TypeInfo& RegisterClosed(const TypeInfo& definition, std::vector<const TypeInfo*> arguments) {
    TypeInfo& info =
        Add(typeid(T), definition.fullName, definition.module, &definition, std::move(arguments));
    info.upcasts[typeid(T)] = [](void* p) { return p; };
    return info;
  }
  // Adds B (already described) as a base or an interface of T, with every ancestor of B.
  template <class T, class B>
  void Derive(bool asInterface) {
    TypeInfo& info = Get(typeid(T));
    const TypeInfo& ancestor = Get(typeid(B));
    if (asInterface) {
      info.interfaces.push_back(&ancestor);
    } else {
      info.base = &ancestor;
    }
    for (const auto& entry : ancestor.upcasts) {
      const auto upcast = entry.second;
      info.upcasts.try_emplace(entry.first,
                               [upcast](void* p) { return upcast(static_cast<B*>(static_cast<T*>(p))); });
    }
    for (const TypeInfo* inherited : ancestor.interfaces) {
      if (std::find(info.interfaces.begin(), info.interfaces.end(), inherited) == info.interfaces.end()) {
        info.interfaces.push_back(inherited);
      }
    }
  }

  const TypeInfo* Find(std::type_index id) const;
  // The type whose short assembly-qualified name is `name`, or null.
  const TypeInfo* FindByName(const std::string& name) const;
  const TypeInfo& Get(std::type_index id) const;
  TypeInfo& Get(std::type_index id);
  template <class T>
  const TypeInfo& Of() const {
    return Get(typeid(T));
  }
  // The type of an object reached through a pointer to T: its dynamic type when T is
  // polymorphic and that type is described, else T.
  template <class T>
  ObjectRef Ref(const std::shared_ptr<T>& constObject) const {
    using U = std::remove_const_t<T>;
    const std::shared_ptr<U> object = std::const_pointer_cast<U>(constObject);
    if (!object) return {};
    if constexpr (std::is_polymorphic_v<T>) {
      if (const TypeInfo* dynamic = Find(typeid(*object))) {
        void* mostDerived = const_cast<void*>(dynamic_cast<const void*>(object.get()));
        return {dynamic, std::shared_ptr<void>(object, mostDerived)};
      }
    }
    return {&Of<U>(), std::shared_ptr<void>(object, static_cast<void*>(object.get()))};
  }
  // A generic definition closed over arguments: "IList`1" over a type, described once.
  const TypeInfo& Closed(const TypeInfo& definition, std::vector<const TypeInfo*> arguments);
  std::vector<const TypeInfo*> All() const;
  // A described type by its full name that closes over nothing ("std.vector`1"), or null.
  const TypeInfo* FindDefinition(const std::string& fullName) const;

 private:
  TypeInfo& Add(std::type_index id, std::string fullName, std::string module,
                const TypeInfo* definition = nullptr, std::vector<const TypeInfo*> arguments = {});

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, TypeInfo*> byId_;
  mutable std::unordered_map<std::string, const TypeInfo*> byName_;
};

}  // namespace Velmora::Mintwell
