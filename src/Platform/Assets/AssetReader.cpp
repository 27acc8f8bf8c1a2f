/*
 * Reads typed values out of a parsed JSON tree without copying the tree. An AssetReader points at
 * one node and carries the path that led to it; Field and Elements hand out readers for child
 * nodes with a longer path, and the As methods check the node's type before converting. The
 * accessors with a fallback go through OptionalField and then the matching As method, so a member
 * of the wrong type throws even where an absent one is accepted. A reader holds a pointer to its
 * node and a reference to the store, so both must outlive it.
 */
#include "Platform/Assets/AssetReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Platform/Numbers/BigInteger.h"

namespace Velmora::Platform {

namespace {

std::string KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_float:
      return "a fractional number";
    // Whole numbers land here, whether the parser stored them as signed or unsigned.
    default:
      return "a number";
  }
}

std::string Message(const std::string& file, const std::string& field, const std::string& problem) {
  // An empty field stands for the top-level value or the file as a whole, so no field is named.
  if (field.empty()) return file + ": " + problem;
  return file + ": field \"" + field + "\": " + problem;
}

}  // namespace

AssetLoadException::AssetLoadException(const std::string& file, const std::string& field,
                                       const std::string& problem)
    : FormatException(Message(file, field, problem)), file_(file), field_(field) {}

AssetReader::AssetReader(AssetStore& store, std::string file, const nlohmann::json& value,
                         std::string fieldPath)
    : store_(store), file_(std::move(file)), value_(&value), fieldPath_(std::move(fieldPath)) {}

void AssetReader::Fail(const std::string& problem) const {
  throw AssetLoadException(file_, fieldPath_, problem);
}

std::string AssetReader::Describe() const { return KindOf(*value_); }

// The two overloads build paths such as "waves[2].hp": a dot before a member name, brackets around
// an index, and no leading dot at the top level.
std::string AssetReader::ChildPath(std::string_view field) const {
  return fieldPath_.empty() ? std::string(field) : fieldPath_ + "." + std::string(field);
}

std::string AssetReader::ChildPath(size_t index) const {
  return fieldPath_ + "[" + std::to_string(index) + "]";
}

bool AssetReader::IsObject() const { return value_->is_object(); }
bool AssetReader::IsArray() const { return value_->is_array(); }
bool AssetReader::IsString() const { return value_->is_string(); }

// False for a value that is not an object, so IsNull and OptionalField treat its members as absent
// instead of failing.
bool AssetReader::Has(std::string_view field) const { return value_->is_object() && value_->contains(field); }

bool AssetReader::IsNull(std::string_view field) const {
  if (!Has(field)) return true;
  return value_->find(field)->is_null();
}

AssetReader AssetReader::Field(std::string_view field) const {
  if (!value_->is_object()) Fail("expected an object, found " + Describe());
  auto found = value_->find(field);
  // Reported under the child's path, so the message names the missing member and not its parent. A
  // member that is present but null is returned, and the As call on it then fails with "found
  // null".
  if (found == value_->end()) throw AssetLoadException(file_, ChildPath(field), "is missing");
  return AssetReader(store_, file_, *found, ChildPath(field));
}

std::optional<AssetReader> AssetReader::OptionalField(std::string_view field) const {
  if (IsNull(field)) return std::nullopt;
  return Field(field);
}

std::vector<AssetReader> AssetReader::Elements() const {
  if (!value_->is_array()) Fail("expected an array, found " + Describe());
  std::vector<AssetReader> elements;
  elements.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i)
    elements.emplace_back(store_, file_, (*value_)[i], ChildPath(i));
  return elements;
}

std::vector<std::string> AssetReader::MemberNames() const {
  if (!value_->is_object()) Fail("expected an object, found " + Describe());
  std::vector<std::string> names;
  // The default nlohmann object is a sorted map, so the names come in key order and not in file
  // order.
  for (auto it = value_->begin(); it != value_->end(); ++it) names.push_back(it.key());
  return names;
}

std::string AssetReader::AsString() const {
  if (!value_->is_string()) Fail("expected a string, found " + Describe());
  return value_->get<std::string>();
}

int64_t AssetReader::AsInt64() const {
  if (value_->is_number_integer()) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too. Without this check 9223372036854775808 would turn into a negative number in the
    // conversion below. A number written as 3.0 is stored as floating point and is refused,
    // although its value is whole.
    if (value_->is_number_unsigned() &&
        value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      Fail("expected a 64-bit integer, found a number out of range");
    return value_->get<int64_t>();
  }
  Fail("expected an integer, found " + Describe());
}

int32_t AssetReader::AsInt32() const {
  const int64_t v = AsInt64();
  // Checked before the cast, so 2147483648 fails instead of wrapping to a negative value.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    Fail("expected a 32-bit integer, found " + std::to_string(v));
  return static_cast<int32_t>(v);
}

float AssetReader::AsFloat() const {
  if (!value_->is_number()) Fail("expected a number, found " + Describe());
  const double v = value_->get<double>();
  // The range is tested while the value is still a double, because converting one that float
  // cannot hold, such as 1e39, is undefined. Values in range are rounded to the nearest float.
  // JSON integers are accepted here as well.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    Fail("expected a 32-bit float, found a number out of range");
  return static_cast<float>(v);
}

bool AssetReader::AsBool() const {
  if (!value_->is_boolean()) Fail("expected true or false, found " + Describe());
  return value_->get<bool>();
}

BigInteger AssetReader::AsBigInteger() const {
  // A plain JSON integer goes through AsInt64 and must fit in 64 bits; anything larger has to be
  // written as a string.
  if (value_->is_number_integer()) return BigInteger(static_cast<long long>(AsInt64()));
  if (!value_->is_string()) Fail("expected a decimal integer string, found " + Describe());
  const auto& text = value_->get_ref<const std::string&>();
  BigInteger result;
  if (text.empty() || !BigInteger::TryParse(text, result))
    Fail("expected a decimal integer string, found \"" + text + "\"");
  return result;
}

std::vector<uint8_t> AssetReader::AsBigIntegerBytes() const { return AsBigInteger().ToByteArray(); }

std::vector<std::vector<uint8_t>> AssetReader::AsBigIntegerBytesArray() const {
  if (!value_->is_array()) Fail("expected an array, found " + Describe());
  std::vector<std::vector<uint8_t>> result;
  result.reserve(value_->size());
  BigInteger parsed;
  for (size_t i = 0; i < value_->size(); ++i) {
    const auto& element = (*value_)[i];
    // Strings are parsed here without making a reader, which would copy the file name and build a
    // path for each element. Everything else goes through AsBigIntegerBytes below: a plain integer
    // such as 5 is converted there, and a bad element throws with its index in the path.
    if (element.is_string() && !element.get_ref<const std::string&>().empty() &&
        BigInteger::TryParse(element.get_ref<const std::string&>(), parsed)) {
      result.push_back(parsed.ToByteArray());
    } else {
      // The slow path only to word the error.
      result.push_back(AssetReader(store_, file_, element, ChildPath(i)).AsBigIntegerBytes());
    }
  }
  return result;
}

std::string AssetReader::String(std::string_view field, std::string fallback) const {
  auto member = OptionalField(field);
  return member ? member->AsString() : fallback;
}

int32_t AssetReader::Int32(std::string_view field, int32_t fallback) const {
  auto member = OptionalField(field);
  return member ? member->AsInt32() : fallback;
}

int64_t AssetReader::Int64(std::string_view field, int64_t fallback) const {
  auto member = OptionalField(field);
  return member ? member->AsInt64() : fallback;
}

float AssetReader::Float(std::string_view field, float fallback) const {
  auto member = OptionalField(field);
  return member ? member->AsFloat() : fallback;
}

bool AssetReader::Bool(std::string_view field, bool fallback) const {
  auto member = OptionalField(field);
  return member ? member->AsBool() : fallback;
}

// A member that is present must be an array, and one bad element fails the whole list under its
// own path, such as "tags[1]". A null element counts as bad. Int64s and Floats work the same way.
std::vector<std::string> AssetReader::Strings(std::string_view field) const {
  std::vector<std::string> result;
  if (auto member = OptionalField(field))
    for (const auto& e : member->Elements()) result.push_back(e.AsString());
  return result;
}

std::vector<int64_t> AssetReader::Int64s(std::string_view field) const {
  std::vector<int64_t> result;
  if (auto member = OptionalField(field))
    for (const auto& e : member->Elements()) result.push_back(e.AsInt64());
  return result;
}

std::vector<float> AssetReader::Floats(std::string_view field) const {
  std::vector<float> result;
  if (auto member = OptionalField(field))
    for (const auto& e : member->Elements()) result.push_back(e.AsFloat());
  return result;
}

}  // namespace Velmora::Platform
