/*
 * Turns typed C++ values into the type-erased callbacks the serializer runs. Member wraps a getter
 * and a setter in closures that call WriteValue and ReadValue, which pick a branch by type at
 * compile time and hand anything but plain values back to the serializer, so nested objects
 * recurse between the two. RegisterList and RegisterDictionary fill tables of functions on void
 * pointers, through which the serializer reads and fills a container without knowing its element
 * type. Their closures hold the registry by reference, so it must outlive them.
 */
#pragma once
// Helpers that describe members, lists and dictionaries for the type registry: each turns a
// getter and a setter of C++ values into the JSON write and read of a MemberInfo.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Util/OrderedDictionary.h"
#include "Simulation/Json/JsonSerializer.h"

namespace Velmora::Mintwell::JsonMembers {

template <class T>
struct IsSharedPtr : std::false_type {};
// Matches a pointer to const as well, which is why const is stripped from element_type before a
// type is looked up.
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsDictionary : std::false_type {};
template <class V>
struct IsDictionary<Velmora::Platform::OrderedDictionary<std::string, V>> : std::true_type {};

// A value of a member as JSON, and back. Plain values are JSON values; objects, lists and
// dictionaries go through the serializer (converters, "$id", "$type", "$ref").
template <class T>
Json WriteValue(const T& value, JsonSerializer& serializer) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    // Stored as its number, so renumbering the enumerators changes what an existing save means.
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (IsSharedPtr<T>::value) {
    // The pointer itself is passed, not a copy, so the serializer can recognise an object met a
    // second time and write a "$ref".
    return serializer.Write(serializer.Types().Ref(value));
  } else {
    // Lists, dictionaries and value objects (a BigInteger) travel as a copy.
    return serializer.Write(serializer.Types().Ref(std::make_shared<T>(value)));
  }
}

// The existing value matters only to the shared pointer branch; the others build a new value. Each
// plain type is checked before the get, so a mismatch fails with the JSON path in the message.
template <class T>
T ReadValue(const Json& json, JsonSerializer& serializer, const T& existing = T()) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) serializer.Fail("A true or false was expected.");
    return json.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) serializer.Fail("A text was expected.");
    return json.get<std::string>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) serializer.Fail("A number was expected.");
    return json.get<T>();
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using Integer = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    // A number written as 3.0 is held as floating point and fails here, though its value is whole.
    if (!json.is_number_integer()) serializer.Fail("A whole number was expected.");
    const auto wide = json.get<int64_t>();
    // The upper bound is compared unsigned because the maximum of a 64-bit unsigned type does not
    // fit int64_t, and the test for a positive value keeps -1 from turning into a huge number
    // there. For int32_t, 2147483648 exceeds 2147483647 and fails.
    if (wide < static_cast<int64_t>(std::numeric_limits<typename Integer::type>::min()) ||
        (wide > 0 && static_cast<uint64_t>(wide) >
                         static_cast<uint64_t>(std::numeric_limits<typename Integer::type>::max()))) {
      serializer.Fail("The number " + std::to_string(wide) + " is out of range.");
    }
    return static_cast<T>(wide);
  } else if constexpr (IsSharedPtr<T>::value) {
    using Object = std::remove_const_t<typename T::element_type>;
    // Passing the current object lets the serializer fill it in place instead of making a new one.
    const ObjectRef read =
        serializer.Read(json, serializer.Types().template Of<Object>(), serializer.Types().Ref(existing));
    // Nothing read, as from a JSON null, is a valid null pointer; only a wrong type is an error.
    if (!read) return nullptr;
    auto object = read.template As<Object>();
    if (!object)
      serializer.Fail(serializer.TypeName(*read.type) + " is not a " +
                      serializer.TypeName(serializer.Types().template Of<Object>()) + ".");
    return object;
  } else {
    const ObjectRef read = serializer.Read(json, serializer.Types().template Of<T>());
    auto object = read.template As<T>();
    // A value held directly has no null state, so a read that yields no T fails instead of leaving
    // a default.
    if (!object)
      serializer.Fail("A " + serializer.TypeName(serializer.Types().template Of<T>()) + " was expected.");
    return *object;
  }
}

// A member read through `get` and written through `set` (set may be null: then it is not read).
template <class Owner, class T, class Get, class Set>
MemberInfo Member(std::string name, MemberKind kind, bool isPublic, Get get, Set set) {
  MemberInfo member;
  member.name = std::move(name);
  member.kind = kind;
  member.isPublic = isPublic;
  // The getter is captured by copy, since the closure outlives this call. The owner's type is not
  // checked here, so it must be an Owner.
  member.write = [get](const ObjectRef& owner, JsonSerializer& serializer) -> Json {
    return WriteValue<T>(get(*owner.As<Owner>()), serializer);
  };
  // With a null setter, read stays empty: the member is still written, and Populate passes over
  // it.
  if constexpr (!std::is_same_v<Set, std::nullptr_t>) {
    member.read = [get, set](const ObjectRef& owner, const Json& json, JsonSerializer& serializer) {
      Owner& target = *owner.As<Owner>();
      if constexpr (IsSharedPtr<T>::value) {
        set(target, ReadValue<T>(json, serializer, get(target)));
      } else {
        set(target, ReadValue<T>(json, serializer));
      }
    };
  }
  return member;
}

template <class Owner, class T, class Get, class Set>
MemberInfo Property(std::string name, Get get, Set set) {
  return Member<Owner, T>(std::move(name), MemberKind::Property, true, get, set);
}

template <class Owner, class T, class Get, class Set>
MemberInfo Field(std::string name, Get get, Set set) {
  return Member<Owner, T>(std::move(name), MemberKind::Field, false, get, set);
}

// Describes std::vector<Item> (Item a shared_ptr of a described type) as a list type.
template <class Item>
const TypeInfo& RegisterList(TypeRegistry& types, const TypeInfo& listDefinition,
                             const TypeInfo& listInterface) {
  using List = std::vector<Item>;
  using Element = std::remove_const_t<typename Item::element_type>;
  const TypeInfo& itemType = types.Of<Element>();
  TypeInfo& list = types.RegisterClosed<List>(listDefinition, {&itemType});
  list.interfaces.push_back(&types.Closed(listInterface, {&itemType}));
  list.create = [&types](JsonSerializer&) { return types.Ref(std::make_shared<List>()); };
  auto ops = std::make_shared<ListOps>();
  ops->itemType = &itemType;
  ops->size = [](void* p) { return static_cast<List*>(p)->size(); };
  ops->get = [&types](void* p, size_t i) { return types.Ref((*static_cast<List*>(p))[i]); };
  ops->set = [](void* p, size_t i, const ObjectRef& item) {
    (*static_cast<List*>(p))[i] = item.As<Element>();
  };
  ops->append = [](void* p, const ObjectRef& item) { static_cast<List*>(p)->push_back(item.As<Element>()); };
  // Given more than the current size, resize would lengthen the list with null pointers; ReadList
  // passes 0.
  ops->truncate = [](void* p, size_t size) { static_cast<List*>(p)->resize(size); };
  list.list = ops;
  return list;
}

// Describes OrderedDictionary<std::string, Value> (Value a shared_ptr of a described type).
template <class Value>
const TypeInfo& RegisterDictionary(TypeRegistry& types, const TypeInfo& dictionaryDefinition,
                                   const TypeInfo& keyType) {
  using Dictionary = Velmora::Platform::OrderedDictionary<std::string, Value>;
  using Element = std::remove_const_t<typename Value::element_type>;
  const TypeInfo& valueType = types.Of<Element>();
  TypeInfo& dictionary = types.RegisterClosed<Dictionary>(dictionaryDefinition, {&keyType, &valueType});
  dictionary.create = [&types](JsonSerializer&) { return types.Ref(std::make_shared<Dictionary>()); };
  auto ops = std::make_shared<DictionaryOps>();
  ops->valueType = &valueType;
  ops->keys = [](void* p) { return static_cast<Dictionary*>(p)->Keys(); };
  ops->get = [&types](void* p, const std::string& key) {
    const auto* d = static_cast<Dictionary*>(p);
    // An absent key gives an empty reference, so Populate can ask for the old value of a key it is
    // about to add.
    return d->ContainsKey(key) ? types.Ref(d->At(key)) : ObjectRef{};
  };
  ops->set = [](void* p, const std::string& key, const ObjectRef& value) {
    static_cast<Dictionary*>(p)->Set(key, value.As<Element>());
  };
  ops->clear = [](void* p) { static_cast<Dictionary*>(p)->Clear(); };
  dictionary.dictionary = ops;
  return dictionary;
}

}  // namespace Velmora::Mintwell::JsonMembers
