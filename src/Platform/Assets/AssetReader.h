#pragma once
// A typed view over one JSON value of an asset file. Every accessor checks the type and fails
// with an AssetLoadException naming the file, the field path and what was expected, so a bad
// file never loads half-way.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

class AssetStore;
class BigInteger;

class AssetLoadException : public FormatException {
 public:
  AssetLoadException(const std::string& file, const std::string& field, const std::string& problem);
  const std::string& File() const { return file_; }
  const std::string& Field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

class AssetReader {
 public:
  AssetReader(AssetStore& store, std::string file, const nlohmann::json& value, std::string fieldPath = {});

  const std::string& File() const { return file_; }
  const std::string& FieldPath() const { return fieldPath_; }
  AssetStore& Store() const { return store_; }

  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool Has(std::string_view field) const;
  // True when the field is absent or null.
  bool IsNull(std::string_view field) const;

  AssetReader Field(std::string_view field) const;                         // must exist
  std::optional<AssetReader> OptionalField(std::string_view field) const;  // absent or null gives none
  std::vector<AssetReader> Elements() const;                               // this value must be an array
  std::vector<std::string> MemberNames() const;                            // this value must be an object

  // Scalars of this value.
  std::string AsString() const;
  int32_t AsInt32() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  bool AsBool() const;
  // A decimal string of any length (plain JSON integers are accepted too).
  BigInteger AsBigInteger() const;
  std::vector<uint8_t> AsBigIntegerBytes() const;

  // Scalars of a member; the defaulted forms accept an absent or null member.
  std::string String(std::string_view field) const { return Field(field).AsString(); }
  std::string String(std::string_view field, std::string fallback) const;
  int32_t Int32(std::string_view field) const { return Field(field).AsInt32(); }
  int32_t Int32(std::string_view field, int32_t fallback) const;
  int64_t Int64(std::string_view field) const { return Field(field).AsInt64(); }
  int64_t Int64(std::string_view field, int64_t fallback) const;
  float Float(std::string_view field) const { return Field(field).AsFloat(); }
  float Float(std::string_view field, float fallback) const;
  bool Bool(std::string_view field, bool fallback) const;
  std::vector<uint8_t> BigIntegerBytes(std::string_view field) const {
    return Field(field).AsBigIntegerBytes();
  }
  std::vector<std::string> Strings(std::string_view field) const;  // absent gives an empty list
  std::vector<int64_t> Int64s(std::string_view field) const;       // absent gives an empty list
  std::vector<float> Floats(std::string_view field) const;         // absent gives an empty list
  // This value as an array of big integers in byte form; faster than reading element by element.
  std::vector<std::vector<uint8_t>> AsBigIntegerBytesArray() const;

  // This value is the path of another asset, loaded through the store (cached by path).
  template <class T>
  std::shared_ptr<T> AsRef() const;
  // A member holding an asset path; absent or null gives none.
  template <class T>
  std::shared_ptr<T> OptionalRef(std::string_view field) const;
  template <class T>
  std::shared_ptr<T> Ref(std::string_view field) const;

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  std::string Describe() const;
  std::string ChildPath(std::string_view field) const;
  std::string ChildPath(size_t index) const;

  AssetStore& store_;
  std::string file_;
  const nlohmann::json* value_;
  std::string fieldPath_;
};

}  // namespace Velmora::Platform

#include "Platform/Assets/AssetStore.h"

namespace Velmora::Platform {

template <class T>
std::shared_ptr<T> AssetReader::AsRef() const {
  std::string path = AsString();
  std::shared_ptr<T> asset;
  try {
    asset = store_.Load<T>(path);
  } catch (const AssetLoadException&) {
    throw;
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  if (!asset) Fail("expected the path of an existing asset, but \"" + path + "\" names no file");
  return asset;
}

template <class T>
std::shared_ptr<T> AssetReader::OptionalRef(std::string_view field) const {
  auto member = OptionalField(field);
  if (!member) return nullptr;
  return member->AsRef<T>();
}

template <class T>
std::shared_ptr<T> AssetReader::Ref(std::string_view field) const {
  return Field(field).AsRef<T>();
}

}  // namespace Velmora::Platform
