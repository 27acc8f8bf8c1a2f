/*
 * Keeps the descriptions of save types and converts values between them. Intern stores each
 * description at a fixed address, and that address is the type's identity: the base lists and
 * assignability checks compare pointers, not names. Base and derived links are added later under
 * their own lock, and IsAssignableTo and Upcast follow the base links upward. Scalars take another
 * path: ConvertFrom passes a value through the neutral ScalarValue, and ConvertScalar brings such
 * a value to a target kind, with integers reduced to sign and magnitude for one shared range
 * check.
 */
#include "GameSave/Store/SaveType.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {

using Platform::FormatException;
using Platform::InvalidCastException;
using Platform::OverflowException;

// Owns every described type; names are the SaveTypeRegistry's business.
struct SaveTypeArena {
  std::mutex mutex;
  // Held by pointer so that a type keeps its address when the vector grows; references handed out
  // by Intern depend on it.
  std::vector<std::unique_ptr<SaveType>> types;
  // Guards the base and derived lists, which DeclareBase extends after a type exists.
  std::recursive_mutex relations;

  static SaveTypeArena& Instance() {
    // Created on first use, so types described during static initialization find it ready whatever
    // the order of the source files.
    static SaveTypeArena arena;
    return arena;
  }

  // Types are handed out as const, yet their links grow afterwards. The cast is valid because
  // Intern creates the objects non-const; callers hold `relations` while they use the list.
  static std::vector<SaveType::Base>& Bases(const SaveType& type) {
    return const_cast<SaveType&>(type).bases_;
  }
  static std::vector<SaveType::Derived>& DerivedOf(const SaveType& type) {
    return const_cast<SaveType&>(type).derived_;
  }
};

namespace detail {

// Does not look for an equal definition: two calls give two distinct types that are not assignable
// to each other. Callers must therefore intern a type once and keep the reference.
const SaveType& Intern(SaveType::Definition definition) {
  auto& arena = SaveTypeArena::Instance();
  std::lock_guard lock(arena.mutex);
  arena.types.push_back(std::make_unique<SaveType>(std::move(definition)));
  return *arena.types.back();
}

// A null key means a container with elements only. "map" with key "std.string, std" and element
// "std.int32, std" gives "std.map[[std.string, std],[std.int32, std]], std"; "vector" without a
// key gives "std.vector[[std.int32, std]], std".
std::string ComposedName(std::string_view container, const SaveType* key, const SaveType& element) {
  std::string name = "std." + std::string(container) + "[[";
  if (key != nullptr) name += key->Name() + "],[";
  return name + element.Name() + "]], std";
}

// Velmora::GameSave::Slot becomes "Velmora.GameSave.Slot, GameSave", and Other::Slot becomes
// "Other.Slot, Other".
std::string QualifiedName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
  // mangled name is used as it is.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string cpp = status == 0 && demangled ? demangled.get() : type.name();
  std::string dotted;
  for (size_t i = 0; i < cpp.size(); ++i) {
    if (cpp.compare(i, 2, "::") == 0) {
      dotted += '.';
      ++i;
    } else {
      dotted += cpp[i];
    }
  }
  // The module is the namespace under Velmora, or the outermost namespace, or "global".
  std::string module = "global";
  const size_t first = dotted.find('.');
  // The first dot counts only if it stands before any "<" or "(". In Box<Other::Item> it belongs
  // to the argument, so Box itself is in the "global" module.
  if (first != std::string::npos && dotted.find_first_of("<(", 0) > first) {
    const std::string outer = dotted.substr(0, first);
    const size_t second = dotted.find('.', first + 1);
    module = outer == "Velmora" && second != std::string::npos ? dotted.substr(first + 1, second - first - 1)
                                                               : outer;
  }
  return dotted + ", " + module;
}

void AddBase(const SaveType& derived, const SaveType& base, std::function<std::any(const std::any&)> upcast) {
  auto& arena = SaveTypeArena::Instance();
  std::lock_guard lock(arena.relations);
  auto& bases = SaveTypeArena::Bases(derived);
  // Declaring the same base again changes nothing; the first upcast stays.
  if (std::none_of(bases.begin(), bases.end(), [&](const auto& b) { return b.type == &base; })) {
    bases.push_back({&base, std::move(upcast)});
  }
}

void AddDerived(const SaveType& base, std::type_index pointee, const SaveType& derived,
                std::function<std::any(const std::any&)> downcast) {
  auto& arena = SaveTypeArena::Instance();
  std::lock_guard lock(arena.relations);
  auto& list = SaveTypeArena::DerivedOf(base);
  // Entries are told apart by the C++ type pointed to, not by the SaveType, and the first one
  // registered wins.
  if (std::none_of(list.begin(), list.end(), [&](const auto& d) { return d.pointee == pointee; })) {
    list.push_back({pointee, &derived, std::move(downcast)});
  }
}

// Searches only the types registered directly with this base. `downcast` must not be null; it is
// written only on a match, as a copy that stays usable after the lock is released.
const SaveType* FindDerived(const SaveType& base, std::type_index pointee,
                            std::function<std::any(const std::any&)>* downcast) {
  auto& arena = SaveTypeArena::Instance();
  std::lock_guard lock(arena.relations);
  for (const auto& d : SaveTypeArena::DerivedOf(base)) {
    if (d.pointee == pointee) {
      *downcast = d.downcast;
      return d.type;
    }
  }
  return nullptr;
}

std::string PrimitiveName(SaveTypeKind kind) {
  switch (kind) {
    case SaveTypeKind::Boolean:
      return "std.bool, std";
    case SaveTypeKind::Char:
      return "std.char, std";
    case SaveTypeKind::SByte:
      return "std.int8, std";
    case SaveTypeKind::Byte:
      return "std.uint8, std";
    case SaveTypeKind::Int16:
      return "std.int16, std";
    case SaveTypeKind::UInt16:
      return "std.uint16, std";
    case SaveTypeKind::Int32:
      return "std.int32, std";
    case SaveTypeKind::UInt32:
      return "std.uint32, std";
    case SaveTypeKind::Int64:
      return "std.int64, std";
    case SaveTypeKind::UInt64:
      return "std.uint64, std";
    case SaveTypeKind::Single:
      return "std.float, std";
    case SaveTypeKind::Double:
      return "std.double, std";
    case SaveTypeKind::String:
      return "std.string, std";
    default:
      return "unknown";
  }
}

namespace {

// A signed minimum and an unsigned maximum let one struct cover both INT64_MIN and UINT64_MAX.
struct IntegerRange {
  bool isSigned;
  int64_t min;
  uint64_t max;
};

// isSigned also decides which alternative of ScalarValue holds the result: int64_t or uint64_t.
// Char counts as signed here although its range is 0 to 255.
IntegerRange RangeOf(SaveTypeKind kind) {
  switch (kind) {
    case SaveTypeKind::Char:
      return {true, 0, 255};
    case SaveTypeKind::SByte:
      return {true, INT8_MIN, INT8_MAX};
    case SaveTypeKind::Byte:
      return {false, 0, UINT8_MAX};
    case SaveTypeKind::Int16:
      return {true, INT16_MIN, INT16_MAX};
    case SaveTypeKind::UInt16:
      return {false, 0, UINT16_MAX};
    case SaveTypeKind::Int32:
      return {true, INT32_MIN, INT32_MAX};
    case SaveTypeKind::UInt32:
      return {false, 0, UINT32_MAX};
    case SaveTypeKind::Int64:
      return {true, INT64_MIN, INT64_MAX};
    default:
      return {false, 0, UINT64_MAX};
  }
}

// An integer known to be within int64 or uint64, checked against the target range.
ScalarValue FitInteger(bool negative, uint64_t magnitude, SaveTypeKind target) {
  const IntegerRange range = RangeOf(target);
  const std::string name = PrimitiveName(target);
  if (negative) {
    // Adding 1 before negating avoids the overflow that -INT64_MIN would cause. For int8 the
    // minimum -128 gives 127 + 1 = 128, so magnitude 128 fits and 129 is too small a value.
    const uint64_t limit = range.min < 0 ? uint64_t(-(range.min + 1)) + 1 : 0;
    if (magnitude > limit) throw OverflowException("Value was too small for " + name);
    // The same detour backwards: magnitude 128 becomes -127 - 1 = -128, and 2^63 reaches INT64_MIN
    // without overflow.
    const int64_t value = magnitude == 0 ? 0 : -int64_t(magnitude - 1) - 1;
    if (range.isSigned) return value;
    // Only a negative zero such as the text "-0" gets here, as the limit of an unsigned target is
    // 0.
    return uint64_t{0};
  }
  if (magnitude > range.max) throw OverflowException("Value was too large for " + name);
  if (range.isSigned) return int64_t(magnitude);
  return magnitude;
}

ScalarValue IntegerFrom(const ScalarValue& value, SaveTypeKind target) {
  const std::string name = PrimitiveName(target);
  if (const bool* b = std::get_if<bool>(&value)) {
    if (target == SaveTypeKind::Char) throw InvalidCastException("A boolean cannot become " + name);
    return FitInteger(false, *b ? 1 : 0, target);
  }
  if (const int64_t* i = std::get_if<int64_t>(&value)) {
    return FitInteger(*i < 0, *i < 0 ? uint64_t(-(*i + 1)) + 1 : uint64_t(*i), target);
  }
  if (const uint64_t* u = std::get_if<uint64_t>(&value)) return FitInteger(false, *u, target);
  if (const double* d = std::get_if<double>(&value)) {
    if (target == SaveTypeKind::Char)
      throw InvalidCastException("A number with a fraction cannot become " + name);
    const double rounded = std::nearbyint(*d);  // round half to even
    // Written as a negated test so that NaN, which fails every comparison, is rejected as well.
    // Both bounds, -2^63 and 2^64, are exact doubles, so the casts below stay within uint64_t.
    if (!(rounded >= -9223372036854775808.0 && rounded < 18446744073709551616.0)) {
      throw OverflowException("Value was either too large or too small for " + name);
    }
    // -0.4 rounds to -0.0, which is not below 0, so it takes the positive path and gives 0 for
    // unsigned targets too.
    if (rounded < 0) return FitInteger(true, uint64_t(-rounded), target);
    return FitInteger(false, uint64_t(rounded), target);
  }
  const std::string& text = std::get<std::string>(value);
  if (target == SaveTypeKind::Char) {
    // The length is in bytes, so a character that takes several bytes in UTF-8 is refused.
    if (text.size() != 1) throw FormatException("String must be exactly one character long");
    return int64_t(static_cast<unsigned char>(text[0]));
  }
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  // One sign is taken off by hand because from_chars accepts none for an unsigned number. A second
  // sign, blanks, a fraction or an exponent then fail the format check.
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // On overflow from_chars still moves `end` past all the digits. A number that is merely too long
  // thus reaches the overflow error below, while one followed by other characters is a format
  // error.
  if (digits.empty() || end != digits.data() + digits.size() ||
      (error != std::errc() && error != std::errc::result_out_of_range)) {
    throw FormatException("Input string '" + text + "' was not in a correct format for " + name);
  }
  if (error == std::errc::result_out_of_range) throw OverflowException("Value was too large for " + name);
  return FitInteger(negative, magnitude, target);
}

}  // namespace

ScalarValue ConvertScalar(const ScalarValue& value, SaveTypeKind target) {
  switch (target) {
    case SaveTypeKind::Boolean: {
      if (const bool* b = std::get_if<bool>(&value)) return *b;
      if (const int64_t* i = std::get_if<int64_t>(&value)) return *i != 0;
      if (const uint64_t* u = std::get_if<uint64_t>(&value)) return *u != 0;
      if (const double* d = std::get_if<double>(&value)) return *d != 0;
      // Letter case is ignored, so "TRUE" passes, but "1" and "yes" do not.
      std::string lower = std::get<std::string>(value);
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (lower == "true") return true;
      if (lower == "false") return false;
      throw FormatException("String '" + std::get<std::string>(value) +
                            "' was not recognized as a valid Boolean");
    }
    case SaveTypeKind::String:
      return ScalarText(value);
    // A Single target gets the full double as well; nothing is narrowed to float here. Integers
    // beyond 2^53 may lose their low digits.
    case SaveTypeKind::Single:
    case SaveTypeKind::Double: {
      if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
      if (const int64_t* i = std::get_if<int64_t>(&value)) return double(*i);
      if (const uint64_t* u = std::get_if<uint64_t>(&value)) return double(*u);
      if (const double* d = std::get_if<double>(&value)) return *d;
      const std::string& text = std::get<std::string>(value);
      double parsed = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw FormatException("Input string '" + text + "' was not in a correct format for " +
                              PrimitiveName(target));
      }
      return parsed;
    }
    case SaveTypeKind::Enum:
    case SaveTypeKind::List:
    case SaveTypeKind::Dictionary:
    case SaveTypeKind::Object:
      throw InvalidCastException("Not a scalar kind");
    // The kinds left over are Char and the integers.
    default:
      return IntegerFrom(value, target);
  }
}

std::string ScalarText(const ScalarValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const int64_t* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const uint64_t* u = std::get_if<uint64_t>(&value)) return std::to_string(*u);
  if (const double* d = std::get_if<double>(&value)) {
    char buffer[32];
    // Gives the shortest text that reads back as the same double, so 2.0 becomes "2". No
    // terminating zero is written; the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
    return std::string(buffer, result.ptr);
  }
  return std::get<std::string>(value);
}

nlohmann::json FloatJson(float value) {
  // Refused because nlohmann would write NaN and the infinities as null, and the number would be
  // lost without notice.
  if (!std::isfinite(value))
    throw JsonWriteError("The number " + std::to_string(value) + " has no JSON form");
  // The shortest text of the float, so 0.1f is written as 0.1 rather than 0.10000000149011612.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  // JSON numbers are held as doubles, so the short text is read back as the nearest double instead
  // of widening the float directly.
  std::from_chars(buffer, result.ptr, shortest);
  return shortest;
}

nlohmann::json DoubleJson(double value) {
  if (!std::isfinite(value))
    throw JsonWriteError("The number " + std::to_string(value) + " has no JSON form");
  return value;
}

void ThrowConvert(const nlohmann::json& json, const std::string& typeName) {
  // By default dump throws on invalid UTF-8, which would hide the conversion error; here bad bytes
  // are replaced.
  std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 64) text = text.substr(0, 64) + "...";
  throw JsonConvertError("Error converting value " + text + " to type '" + typeName + "'");
}

}  // namespace detail

bool SaveType::IsAssignableTo(const SaveType& target) const {
  if (this == &target) return true;
  auto& arena = SaveTypeArena::Instance();
  // Each level of the recursion takes the lock again while the caller still holds it, which is why
  // the mutex is recursive.
  std::lock_guard lock(arena.relations);
  return std::any_of(bases_.begin(), bases_.end(),
                     [&](const Base& b) { return b.type->IsAssignableTo(target); });
}

std::any SaveType::Upcast(const SaveType& target, const std::any& value) const {
  if (this == &target) return value;
  auto& arena = SaveTypeArena::Instance();
  std::lock_guard lock(arena.relations);
  // Converts one level at a time. With C derived from B and B from A, C to A applies C's upcast to
  // B and then B's to A. If several bases lead to the target, the first one declared is used.
  for (const Base& b : bases_) {
    if (b.type->IsAssignableTo(target)) return b.type->Upcast(target, b.upcast(value));
  }
  throw InvalidCastException("'" + Name() + "' is not '" + target.Name() + "'");
}

std::any SaveType::ConvertFrom(const SaveType& source, const std::any& value) const {
  if (&source == this) return value;
  // Both types need to be scalars with the matching conversion function. Base and derived links
  // are not considered here; Upcast handles those.
  if (!source.IsConvertibleScalar() || !IsConvertibleScalar() || !source.d_.toScalar || !d_.fromScalar) {
    throw InvalidCastException("'" + source.Name() + "' cannot be converted to '" + Name() + "'");
  }
  return d_.fromScalar(source.d_.toScalar(value));
}

}  // namespace Velmora::GameSave
