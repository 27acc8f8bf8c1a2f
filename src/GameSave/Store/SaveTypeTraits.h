/*
 * Builds the run-time description of a C++ type from compile-time choices. TypeOf asks Traits for
 * a definition, which sets the kind and a name and, where the type allows, attaches lambdas that
 * convert between std::any and JSON or a scalar. Lists and maps call TypeOf for their parts first,
 * and their JSON code recurses through Json in the same way. Scalars read from JSON integers or
 * map keys pass through ConvertScalar, which checks the range before a value is narrowed.
 * DeclareBase links two described shared_ptr types with casts in one or both directions.
 */
#pragma once
// The templates behind TypeOf<T>(): how each kind of C++ type is named, written as JSON and
// converted as a scalar. Included by SaveType.h only.
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace Velmora::GameSave::detail {

// TypeOf keeps the returned reference in a static and other descriptions point at it, so it must
// stay valid for the rest of the process.
const SaveType& Intern(SaveType::Definition definition);
// "Velmora::Mintwell::Foo" -> "Velmora.Mintwell.Foo, Mintwell": the name in messages about a type
// that is not registered. Never written: a saved name comes from its registration.
std::string QualifiedName(const std::type_info& type);
// "std.vector[[<element>]], std" or "std.map[[<key>],[<value>]], std".
std::string ComposedName(std::string_view container, const SaveType* key, const SaveType& element);
// Here upcast takes an any holding shared_ptr to the derived class and returns one holding
// shared_ptr to the base; the downcast of AddDerived goes the other way.
void AddBase(const SaveType& derived, const SaveType& base, std::function<std::any(const std::any&)> upcast);
void AddDerived(const SaveType& base, std::type_index pointee, const SaveType& derived,
                std::function<std::any(const std::any&)> downcast);
// The declared derived type of a base for an object whose dynamic type is pointee, or null.
const SaveType* FindDerived(const SaveType& base, std::type_index pointee,
                            std::function<std::any(const std::any&)>* downcast);

// The JSON writer refuses a value (non-finite number); the fallback reports it as a serialization error.
struct JsonWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Parsed JSON does not fit the stored type.
struct JsonConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Normalises a scalar into the range and representation of a scalar kind (not Enum):
// Boolean -> bool, Char and signed kinds -> int64_t, unsigned kinds -> uint64_t, Single and Double ->
// double, String -> std::string. Throws OverflowException, FormatException or InvalidCastException.
ScalarValue ConvertScalar(const ScalarValue& value, SaveTypeKind target);
// Gives the member name for a map key. JsonMap::Read turns that text back into the key with
// ConvertScalar, so the two must agree on the spelling.
std::string ScalarText(const ScalarValue& value);
nlohmann::json FloatJson(float value);
nlohmann::json DoubleJson(double value);
// Being noreturn, it lets the Read functions end in a catch block without returning a value.
[[noreturn]] void ThrowConvert(const nlohmann::json& json, const std::string& typeName);

// Matches exact types only. An integer type that is none of the fixed-width aliases on a platform
// is not primitive, and Traits would describe it as an object without conversions.
template <class T>
constexpr bool kIsPrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, int8_t> ||
    std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t> ||
    std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

// Types whose saved name follows from their parts: primitives, text, lists and maps.
template <class T>
struct NamedByRule : std::bool_constant<kIsPrimitive<T> || std::is_same_v<T, std::string>> {};
// True whatever the element is; whether the parts have saved names is checked only at
// registration, by RuleName.
template <class E>
struct NamedByRule<std::vector<E>> : std::true_type {};
template <class K, class V, class C, class A>
struct NamedByRule<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class Q, class A>
struct NamedByRule<std::unordered_map<K, V, H, Q, A>> : std::true_type {};
template <class T>
constexpr bool kNamedByRule = NamedByRule<T>::value;

template <class T>
constexpr SaveTypeKind PrimitiveKind() {
  // T must be primitive, since any type not listed falls through to Double.
  if constexpr (std::is_same_v<T, bool>)
    return SaveTypeKind::Boolean;
  else if constexpr (std::is_same_v<T, char>)
    return SaveTypeKind::Char;
  else if constexpr (std::is_same_v<T, int8_t>)
    return SaveTypeKind::SByte;
  else if constexpr (std::is_same_v<T, uint8_t>)
    return SaveTypeKind::Byte;
  else if constexpr (std::is_same_v<T, int16_t>)
    return SaveTypeKind::Int16;
  else if constexpr (std::is_same_v<T, uint16_t>)
    return SaveTypeKind::UInt16;
  else if constexpr (std::is_same_v<T, int32_t>)
    return SaveTypeKind::Int32;
  else if constexpr (std::is_same_v<T, uint32_t>)
    return SaveTypeKind::UInt32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return SaveTypeKind::Int64;
  else if constexpr (std::is_same_v<T, uint64_t>)
    return SaveTypeKind::UInt64;
  else if constexpr (std::is_same_v<T, float>)
    return SaveTypeKind::Single;
  else
    return SaveTypeKind::Double;
}

std::string PrimitiveName(SaveTypeKind kind);

// Scalars: the primitives and text.
template <class T>
ScalarValue ToScalar(const T& value) {
  // The char test has to precede the signed test, or a char would travel as a number. It goes out
  // as one-character text, although ConvertScalar hands it back to FromScalar as an int64_t.
  if constexpr (std::is_same_v<T, bool>)
    return value;
  else if constexpr (std::is_same_v<T, std::string>)
    return value;
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<double>(value);
  else if constexpr (std::is_same_v<T, char>)
    return std::string(1, value);
  else if constexpr (std::is_signed_v<T>)
    return static_cast<int64_t>(value);
  else
    return static_cast<uint64_t>(value);
}

template <class T>
T FromScalar(const ScalarValue& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::get<std::string>(ConvertScalar(value, SaveTypeKind::String));
  } else {
    // The range check happens here, so the integer casts below cannot wrap: 300 asked for as
    // uint8_t throws OverflowException instead of becoming 44.
    const ScalarValue normal = ConvertScalar(value, PrimitiveKind<T>());
    // Char is named beside the signed types because plain char is unsigned on some platforms,
    // while ConvertScalar gives int64_t for Char on all of them. Without it, std::get would ask
    // for uint64_t there and throw.
    if constexpr (std::is_same_v<T, bool>)
      return std::get<bool>(normal);
    else if constexpr (std::is_floating_point_v<T>)
      return static_cast<T>(std::get<double>(normal));
    else if constexpr (std::is_same_v<T, char> || std::is_signed_v<T>)
      return static_cast<T>(std::get<int64_t>(normal));
    else
      return static_cast<T>(std::get<uint64_t>(normal));
  }
}

// JSON form of the types the fallback writes: primitives, text, lists and dictionaries of them.
template <class T>
struct Json {
  static constexpr bool kSupported = kIsPrimitive<T> || std::is_same_v<T, std::string>;

  // The branch order matters for char, which must be written as one-character text before the
  // signed and unsigned branches can take it as a number.
  static nlohmann::json Write(const T& value) {
    if constexpr (std::is_same_v<T, float>)
      return FloatJson(value);
    else if constexpr (std::is_same_v<T, double>)
      return DoubleJson(value);
    else if constexpr (std::is_same_v<T, char>)
      return std::string(1, value);
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
      return value;
    else if constexpr (std::is_signed_v<T>)
      return static_cast<int64_t>(value);
    else
      return static_cast<uint64_t>(value);
  }

  static T Read(const nlohmann::json& json) {
    // Checks the JSON shape before converting, so nothing is coerced across shapes: the text "5"
    // is refused for an integer and the number 1 for a bool. A char needs a string of exactly one
    // byte.
    const bool fits = [&] {
      if constexpr (std::is_same_v<T, bool>)
        return json.is_boolean();
      else if constexpr (std::is_same_v<T, std::string>)
        return json.is_string();
      else if constexpr (std::is_same_v<T, char>)
        return json.is_string() && json.get_ref<const std::string&>().size() == 1;
      else
        return json.is_number();
    }();
    if (!fits) ThrowConvert(json, TypeOf<T>().Name());
    try {
      // The unsigned test comes first because is_number_integer is also true for unsigned numbers;
      // the other order would push values above the int64_t maximum through a signed type. A
      // number with a fraction or exponent reaches an integer type as a double, and ConvertScalar
      // decides whether it fits.
      if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>)
        return json.get<T>();
      else if constexpr (std::is_same_v<T, char>)
        return json.get_ref<const std::string&>()[0];
      else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(json.get<double>());
      else if (json.is_number_unsigned())
        return FromScalar<T>(json.get<uint64_t>());
      else if (json.is_number_integer())
        return FromScalar<T>(json.get<int64_t>());
      else
        return FromScalar<T>(json.get<double>());
    } catch (const std::exception&) {
      // Range and format errors from FromScalar end here too, so a caller sees one kind of
      // failure. Reading 300 as int8_t overflows in ConvertScalar and is reported against the JSON
      // value and the wanted type.
      ThrowConvert(json, TypeOf<T>().Name());
    }
  }
};

template <class E>
struct Json<std::vector<E>> {
  // Support follows the innermost element: a list of lists of int32_t has a JSON form, a list of
  // shared_ptr has none.
  static constexpr bool kSupported = Json<E>::kSupported;

  static nlohmann::json Write(const std::vector<E>& values) {
    // Created explicitly as an array so that an empty list is written as [] and not as null, which
    // Read would refuse.
    nlohmann::json array = nlohmann::json::array();
    for (const E& value : values) array.push_back(Json<E>::Write(value));
    return array;
  }

  static std::vector<E> Read(const nlohmann::json& json) {
    if (!json.is_array()) ThrowConvert(json, TypeOf<std::vector<E>>().Name());
    std::vector<E> values;
    values.reserve(json.size());
    // One item that does not fit throws out of the whole read; no partial list is returned.
    for (const nlohmann::json& item : json) values.push_back(Json<E>::Read(item));
    return values;
  }
};

// Shared by both map types, which differ only in the container that Read fills.
template <class Map, class K, class V>
struct JsonMap {
  // Keys are JSON member names, so only scalar keys have a JSON form.
  static constexpr bool kSupported =
      Json<V>::kSupported && (kIsPrimitive<K> || std::is_same_v<K, std::string>);

  static nlohmann::json Write(const Map& values) {
    // An explicit object keeps an empty map as {} rather than null. nlohmann::json sorts members
    // by name, so the output of an unordered_map does not depend on its iteration order.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[ScalarText(ToScalar(key))] = Json<V>::Write(value);
    return object;
  }

  static Map Read(const nlohmann::json& json) {
    if (!json.is_object()) ThrowConvert(json, TypeOf<Map>().Name());
    Map values;
    for (const auto& [key, value] : json.items()) {
      K parsed;
      // Only the key is parsed inside the try, so a failure here names the key's text and type,
      // while a bad value reports itself from its own Read.
      try {
        parsed = FromScalar<K>(ScalarValue(std::string(key)));
      } catch (const std::exception&) {
        ThrowConvert(nlohmann::json(key), TypeOf<K>().Name());
      }
      // With emplace, if two member names parse to the same key, the first one read is kept.
      values.emplace(std::move(parsed), Json<V>::Read(value));
    }
    return values;
  }
};

template <class K, class V, class C, class A>
struct Json<std::map<K, V, C, A>> : JsonMap<std::map<K, V, C, A>, K, V> {};
template <class K, class V, class H, class Q, class A>
struct Json<std::unordered_map<K, V, H, Q, A>> : JsonMap<std::unordered_map<K, V, H, Q, A>, K, V> {};

template <class T>
void AddJson(SaveType::Definition& d) {
  // Json<T>::Write would not compile for an unsupported type, so the lambdas are made only under
  // this test. Otherwise both functions stay empty, which is what HasJson reports.
  if constexpr (Json<T>::kSupported) {
    // The any must hold exactly T; any_cast does no conversion and throws std::bad_any_cast for
    // another type, even a related one.
    d.toJson = [](const std::any& value) { return Json<T>::Write(std::any_cast<const T&>(value)); };
    d.fromJson = [](const nlohmann::json& json) { return std::any(Json<T>::Read(json)); };
  }
}

// Covers what has no specialisation below: primitives, text, enumerations and, as the last resort,
// a plain object with a name but no conversions.
template <class T>
struct Traits {
  static SaveType::Definition Define() {
    SaveType::Definition d;
    d.cppType = typeid(T);
    if constexpr (kIsPrimitive<T> || std::is_same_v<T, std::string>) {
      // PrimitiveKind would answer Double for std::string, so text is picked out first.
      d.kind = std::is_same_v<T, std::string> ? SaveTypeKind::String : PrimitiveKind<T>();
      d.name = PrimitiveName(d.kind);
      d.toScalar = [](const std::any& value) { return ToScalar(std::any_cast<const T&>(value)); };
      d.fromScalar = [](const ScalarValue& value) { return std::any(FromScalar<T>(value)); };
      AddJson<T>(d);
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      // An enumeration gets scalar conversions but no JSON form, so lists and maps of enumerations
      // have none either.
      d.kind = SaveTypeKind::Enum;
      d.name = QualifiedName(typeid(T));
      // An enumeration travels as its underlying integer: value 3 of an enum over uint8_t becomes
      // uint64_t 3.
      d.toScalar = [](const std::any& value) {
        return ToScalar(static_cast<U>(std::any_cast<const T&>(value)));
      };
      // The range is checked against the underlying type only, so a number that matches no
      // enumerator is still accepted.
      d.fromScalar = [](const ScalarValue& value) { return std::any(static_cast<T>(FromScalar<U>(value))); };
    } else {
      d.kind = SaveTypeKind::Object;
      d.name = QualifiedName(typeid(T));
    }
    return d;
  }
};

// Named after the pointee, not the pointer, and left at the default kind Object. X must be a
// complete class here because typeid needs its definition.
template <class X>
struct Traits<std::shared_ptr<X>> {
  static SaveType::Definition Define() {
    SaveType::Definition d;
    d.cppType = typeid(std::shared_ptr<X>);
    d.name = QualifiedName(typeid(X));
    return d;
  }
};

template <class E>
struct Traits<std::vector<E>> {
  static SaveType::Definition Define() {
    SaveType::Definition d;
    d.cppType = typeid(std::vector<E>);
    d.kind = SaveTypeKind::List;
    // Describes the element type first. Keeping its address is sound because TypeOf returns the
    // same static description each time.
    d.element = &TypeOf<E>();
    d.container = "vector";
    // Built from the element's name at this moment, so it may be provisional; registration
    // replaces it with the result of RuleName.
    d.name = ComposedName(d.container, nullptr, *d.element);
    AddJson<std::vector<E>>(d);
    return d;
  }
};

template <class Map, class K, class V>
SaveType::Definition DefineMap(const char* spelling) {
  SaveType::Definition d;
  d.cppType = typeid(Map);
  d.kind = SaveTypeKind::Dictionary;
  d.key = &TypeOf<K>();
  d.element = &TypeOf<V>();
  // The container field is a string_view, so spelling must outlive the description; both callers
  // pass string literals.
  d.container = spelling;
  d.name = ComposedName(d.container, d.key, *d.element);
  AddJson<Map>(d);
  return d;
}

// The comparator and allocator are part of the C++ type but not of the name. Two maps that differ
// only there compose the same name, and the registry accepts just one of them.
template <class K, class V, class C, class A>
struct Traits<std::map<K, V, C, A>> {
  static SaveType::Definition Define() { return DefineMap<std::map<K, V, C, A>, K, V>("map"); }
};
template <class K, class V, class H, class Q, class A>
struct Traits<std::unordered_map<K, V, H, Q, A>> {
  static SaveType::Definition Define() {
    return DefineMap<std::unordered_map<K, V, H, Q, A>, K, V>("unordered_map");
  }
};

}  // namespace Velmora::GameSave::detail

namespace Velmora::GameSave {

template <class T>
const SaveType& TypeOf() {
  // A const or reference form would get a second description of the same type, so it is refused at
  // compile time.
  static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "describe the plain type");
  // The static is initialised once, even with several threads calling. Describing a container
  // initialises the statics of its parts on the way, each a separate instantiation.
  static const SaveType& type = detail::Intern(detail::Traits<T>::Define());
  return type;
}

template <class Derived, class Base>
void DeclareBase() {
  static_assert(std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>);
  const SaveType& derived = TypeOf<std::shared_ptr<Derived>>();
  const SaveType& base = TypeOf<std::shared_ptr<Base>>();
  // The result must hold exactly shared_ptr<Base>, since any_cast matches exact types. The
  // converted pointer shares ownership with the original, so the object keeps its identity.
  detail::AddBase(derived, base, [](const std::any& value) {
    return std::any(std::shared_ptr<Base>(std::any_cast<const std::shared_ptr<Derived>&>(value)));
  });
  // Both typeid on an object and dynamic_pointer_cast need a virtual function in Base. Without one
  // no downcast is recorded, and an object written through shared_ptr<Base> is stored as Base.
  if constexpr (std::is_polymorphic_v<Base>) {
    // Keyed by the class itself and not its shared_ptr, to match the typeid(*value) that
    // SaveValue::From looks up.
    detail::AddDerived(base, typeid(Derived), derived, [](const std::any& value) {
      return std::any(std::dynamic_pointer_cast<Derived>(std::any_cast<const std::shared_ptr<Base>&>(value)));
    });
  }
}

}  // namespace Velmora::GameSave
