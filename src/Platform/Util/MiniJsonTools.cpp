/*
 * Parses JSON text into an ordered tree with nlohmann, checks the kind of its top level and copies
 * the members into plain containers; the ToJson overloads go the other way. The two-level form
 * builds on the one-level dictionary and converts each member in turn.
 */
#include "Platform/Util/MiniJsonTools.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

using Json = MiniJsonTools::Json;

Json Parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    // Rewraps the library's error so that callers meet one exception type for both bad syntax and
    // a wrong top-level kind.
    throw FormatException(std::string("Not JSON text: ") + error.what());
  }
}

MiniJsonTools::JsonDictionary ToDictionary(const Json& object) {
  MiniJsonTools::JsonDictionary dictionary;
  // Converts one level; nested objects and arrays stay as Json values.
  for (const auto& [key, value] : object.items()) dictionary.Set(key, value);
  return dictionary;
}

}  // namespace

std::optional<MiniJsonTools::JsonDictionary> MiniJsonTools::JsonToDictionary(
    std::optional<std::string_view> jsonString) {
  if (!jsonString) return std::nullopt;
  const Json parsed = Parse(*jsonString);
  if (!parsed.is_object())
    throw FormatException("JSON text is not an object: " + std::string(jsonString->substr(0, 40)));
  return ToDictionary(parsed);
}

std::optional<MiniJsonTools::JsonList> MiniJsonTools::JsonToList(std::optional<std::string_view> jsonString) {
  if (!jsonString) return std::nullopt;
  const Json parsed = Parse(*jsonString);
  if (!parsed.is_array())
    throw FormatException("JSON text is not an array: " + std::string(jsonString->substr(0, 40)));
  return JsonList(parsed.begin(), parsed.end());
}

std::string MiniJsonTools::ToJson(const JsonDictionary& dictionary) {
  Json object = Json::object();
  // A new key is appended by the ordered object, so the dictionary's order carries into the text.
  for (const auto& [key, value] : dictionary) object[key] = value;
  return object.dump();
}

std::string MiniJsonTools::ToJson(const JsonList& list) { return Json(list).dump(); }

std::optional<MiniJsonTools::JsonDictionary2D> MiniJsonTools::DeserializeTo2DDict(
    std::optional<std::string_view> jsonStr) {
  const auto outer = JsonToDictionary(jsonStr);
  if (!outer) return std::nullopt;
  return DeserializeTo2DDict(*outer);
}

MiniJsonTools::JsonDictionary2D MiniJsonTools::DeserializeTo2DDict(const JsonDictionary& objectDict) {
  JsonDictionary2D result;
  for (const auto& [key, value] : objectDict) {
    // With {"a":{"x":1},"b":null}, a gets a dictionary and b stays as a key holding an empty
    // optional, whereas {"a":1} throws.
    if (value.is_null()) {
      result.Add(key, std::nullopt);
    } else if (value.is_object()) {
      result.Add(key, ToDictionary(value));
    } else {
      throw FormatException("JSON member '" + key + "' is neither an object nor null");
    }
  }
  return result;
}

}  // namespace Velmora::Platform
