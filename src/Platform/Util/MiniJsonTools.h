#pragma once
// JSON text to and from plain dictionaries and lists, keeping the text's member order.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Util/OrderedDictionary.h"

namespace Velmora::Platform {

struct MiniJsonTools {
  using Json = nlohmann::ordered_json;
  using JsonDictionary = OrderedDictionary<std::string, Json>;
  using JsonList = std::vector<Json>;

  // None for a missing text; text that is not JSON, or whose top level is of another kind,
  // throws FormatException.
  static std::optional<JsonDictionary> JsonToDictionary(std::optional<std::string_view> jsonString);
  static std::optional<JsonDictionary> DeserializeToDict(std::optional<std::string_view> jsonStr) {
    return JsonToDictionary(jsonStr);
  }
  static std::optional<JsonList> JsonToList(std::optional<std::string_view> jsonString);
  static std::optional<JsonList> DeserializeToList(std::optional<std::string_view> jsonStr) {
    return JsonToList(jsonStr);
  }

  static std::string ToJson(const JsonDictionary& dictionary);
  static std::string ToJson(const JsonList& list);

  // Every value must be an object (a dictionary) or null (none); anything else throws FormatException.
  using JsonDictionary2D = OrderedDictionary<std::string, std::optional<JsonDictionary>>;
  static std::optional<JsonDictionary2D> DeserializeTo2DDict(std::optional<std::string_view> jsonStr);
  static JsonDictionary2D DeserializeTo2DDict(const JsonDictionary& objectDict);
};

}  // namespace Velmora::Platform
