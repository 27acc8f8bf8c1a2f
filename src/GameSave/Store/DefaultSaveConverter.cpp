/*
 * Turns values into compact JSON through their type's own ToJson, and parses such text back along
 * two paths. Arrays and objects need the named type to rebuild the value. Scalars are typed by the
 * JSON token alone, so a caller that wants the written type has to convert the result.
 */
#include "GameSave/Store/DefaultSaveConverter.h"

#include "GameSave/Store/SaveErrors.h"
#include "Platform/Core/Log.h"

namespace Velmora::GameSave {

using Platform::Log;

// Recurses through key and element types, so a list of dictionaries of strings passes, while one
// unsupported type at any depth refuses the whole.
bool DefaultSaveConverter::CanSerialize(const SaveType& type) {
  if (type.IsPrimitive() || type.Kind() == SaveTypeKind::String) return true;
  if (type.Kind() == SaveTypeKind::List) return CanSerialize(*type.ElementType());
  if (type.Kind() == SaveTypeKind::Dictionary)
    return CanSerialize(*type.KeyType()) && CanSerialize(*type.ElementType());
  return false;
}

SerializedValue DefaultSaveConverter::Serialize(const SaveValue& value) {
  if (value.IsNull()) return {"", {'n', 'u', 'l', 'l'}};
  const SaveType& type = *value.Type();
  std::string text;
  try {
    if (!type.HasJson()) throw detail::JsonWriteError("The type '" + type.Name() + "' has no JSON form");
    text = type.ToJson(value.Value()).dump();
  } catch (const detail::JsonWriteError& error) {
    Log::Error(std::string("Serialization Failed: ") + error.what());
    throw SerializationException(error.what());
  } catch (const nlohmann::json::type_error& error) {  // text that is not UTF-8
    Log::Error(std::string("Serialization Failed: ") + error.what());
    throw SerializationException(error.what());
  }
  return {type.Name(), std::vector<uint8_t>(text.begin(), text.end())};
}

SaveValue DefaultSaveConverter::Deserialize(const std::string& typeName, const std::vector<uint8_t>& bytes) {
  // A null result is tolerated until an array or object needs the type: the text `5` still decodes
  // to int64_t 5 under a name that does not resolve.
  const SaveType* type = ResolveSaveType(typeName);
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& error) {
    throw Platform::FormatException(std::string("Malformed JSON for '") + typeName + "': " + error.what());
  }
  if (json.is_array() || json.is_object()) {
    try {
      if (type == nullptr) throw detail::JsonConvertError("Could not resolve the type '" + typeName + "'");
      if (!type->HasJson()) throw detail::JsonConvertError("The type '" + typeName + "' has no JSON form");
      return SaveValue(*type, type->FromJson(json));
    } catch (const detail::JsonConvertError& error) {
      Log::Error(std::string("Deserialization Failed: ") + error.what());
      throw SerializationException(error.what());
    }
  }
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      return SaveValue::From(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return SaveValue::From(json.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      const uint64_t value = json.get<uint64_t>();
      // The parser marks non-negative whole numbers as unsigned. 7 is given back as int64_t, just
      // as -7 is, while 9223372036854775808, one above INT64_MAX, stays uint64_t.
      if (value <= uint64_t(INT64_MAX)) return SaveValue::From(int64_t(value));
      return SaveValue::From(value);
    }
    case nlohmann::json::value_t::number_float:
      return SaveValue::From(json.get<double>());
    case nlohmann::json::value_t::string:
      return SaveValue::From(json.get<std::string>());
    default:
      // JSON null lands here and gives a default-constructed value.
      return {};
  }
}

}  // namespace Velmora::GameSave
