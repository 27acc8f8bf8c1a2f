#pragma once
// Run-time descriptions of the types a store can hold. The store picks a converter by the
// type of a value and writes the type's saved name beside its bytes; reading resolves that
// name back to the type. TypeOf<T>() describes any type; only types registered in the
// SaveTypeRegistry have a saved name and resolve by it.
//
// Names: "<namespace>.<name>, <module>", with generic arguments in double brackets, e.g.
// "std.int32, std", "std.vector[[std.string, std]], std",
// "Velmora.Mintwell.SimulationController, Mintwell" (the module is the namespace under Velmora).
// Fixed-width integers (int8_t ... uint64_t), bool, char, float, double and std::string are the
// primitive and text types; std::vector is the list and std::map / std::unordered_map the
// dictionaries. Objects with identity are held as std::shared_ptr<T>.
#include <any>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Velmora::GameSave {

enum class SaveTypeKind {
  Boolean,
  Char,
  SByte,
  Byte,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Single,
  Double,
  String,
  Enum,
  List,
  Dictionary,
  Object
};

// A scalar in transit between two scalar types (the typed read's conversion).
using ScalarValue = std::variant<bool, int64_t, uint64_t, double, std::string>;

class SaveType {
 public:
  // What the template machinery fills in for one C++ type.
  struct Definition {
    std::string name;
    SaveTypeKind kind = SaveTypeKind::Object;
    std::type_index cppType = typeid(void);
    const SaveType* element = nullptr;  // list element, dictionary value
    const SaveType* key = nullptr;      // dictionary key
    std::string_view container;         // "vector", "map" or "unordered_map": spelled in the name
    std::function<nlohmann::json(const std::any&)> toJson;
    std::function<std::any(const nlohmann::json&)> fromJson;
    std::function<ScalarValue(const std::any&)> toScalar;
    std::function<std::any(const ScalarValue&)> fromScalar;
  };

  explicit SaveType(Definition definition) : d_(std::move(definition)) {}
  SaveType(const SaveType&) = delete;
  SaveType& operator=(const SaveType&) = delete;

  // The saved name once registered; before that a descriptive name for messages only.
  const std::string& Name() const { return d_.name; }
  bool IsRegistered() const { return registered_; }
  SaveTypeKind Kind() const { return d_.kind; }
  std::type_index CppType() const { return d_.cppType; }
  const SaveType* ElementType() const { return d_.element; }
  const SaveType* KeyType() const { return d_.key; }
  bool IsPrimitive() const { return d_.kind <= SaveTypeKind::Double; }
  // Booleans, characters, numbers, text and enumerations convert into one another.
  bool IsConvertibleScalar() const { return d_.kind <= SaveTypeKind::Enum; }

  // The same type, or a base declared with DeclareBase (directly or further up).
  bool IsAssignableTo(const SaveType& target) const;
  // The value (of this type) as a value of target; target must be assignable from this type.
  std::any Upcast(const SaveType& target, const std::any& value) const;

  // The JSON form used by the fallback converter; empty for types it cannot write.
  bool HasJson() const { return static_cast<bool>(d_.toJson); }
  nlohmann::json ToJson(const std::any& value) const { return d_.toJson(value); }
  std::any FromJson(const nlohmann::json& json) const { return d_.fromJson(json); }

  // Checked conversion between scalar types: OverflowException when out of range,
  // FormatException for text that does not parse, InvalidCastException otherwise.
  std::any ConvertFrom(const SaveType& source, const std::any& value) const;

 private:
  friend struct SaveTypeArena;
  friend class SaveTypeRegistry;
  Definition d_;
  bool registered_ = false;
  struct Base {
    const SaveType* type;
    std::function<std::any(const std::any&)> upcast;
  };
  struct Derived {
    std::type_index pointee;
    const SaveType* type;
    std::function<std::any(const std::any&)> downcast;
  };
  std::vector<Base> bases_;
  std::vector<Derived> derived_;
};

// The registered type of a saved name (SaveTypeRegistry::Resolve); null when none has that name.
const SaveType* ResolveSaveType(std::string_view name);

template <class T>
const SaveType& TypeOf();

// Declares Base a base of Derived (both held as std::shared_ptr): a value written as Derived may be
// read as Base, and a Derived object written through a shared_ptr<Base> is stored as Derived.
template <class Derived, class Base>
void DeclareBase();

}  // namespace Velmora::GameSave

#include "GameSave/Store/SaveTypeTraits.h"
