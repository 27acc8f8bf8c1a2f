/*
 * Loads a flat JSON object into a map of texts once, at construction, and answers each lookup from
 * the environment first and that map second. Find alone decides this order; HasKey and the typed
 * getters go through it. Numbers are converted on every read, so a malformed one surfaces at its
 * getter, not at load.
 */
#include "Platform/Settings/AppConfiguration.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Platform {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

AppConfiguration::AppConfiguration(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload does not throw, so a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(file, error)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(file, error))
    throw IOException("Cannot read configuration " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& parseError) {
    // The parser's own message quotes the text around the error, which may be a secret.
    throw FormatException("Configuration " + file.string() + " is not valid JSON (at byte " +
                          std::to_string(parseError.byte) + ")");
  }
  if (!document.is_object())
    throw FormatException("Configuration " + file.string() + " is not a JSON object");
  for (const auto& [key, value] : document.items()) {
    // Strings lose their JSON quotes, while numbers and bools keep their JSON spelling: true is
    // stored as "true", which GetInt refuses.
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else if (value.is_primitive() && !value.is_null())
      values_[key] = value.dump();
    else
      Log::Warning("Configuration key \"" + key + "\" in " + file.string() +
                   " is not a text, number or bool; skipped");
  }
}

std::string AppConfiguration::EnvironmentName(const std::string& key) {
  std::string name = "VELMORA_";
  // The unsigned char matters, since isalnum is undefined for negative values other than EOF.
  // "save.key" and "save-key" both give VELMORA_SAVE_KEY, so such keys share one override.
  for (const unsigned char c : key) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  return name;
}

std::optional<std::string> AppConfiguration::Find(const std::string& key) const {
  // A variable set to an empty text still counts as found: GetString returns it, and the number
  // getters throw instead of taking the default.
  if (const char* value = std::getenv(EnvironmentName(key).c_str())) return std::string(value);
  if (const auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

bool AppConfiguration::HasKey(const std::string& key) const { return Find(key).has_value(); }

std::string AppConfiguration::GetString(const std::string& key, const std::string& defaultValue) const {
  return Find(key).value_or(defaultValue);
}

int64_t AppConfiguration::GetInt(const std::string& key, int64_t defaultValue) const {
  const auto text = Find(key);
  if (!text) return defaultValue;
  const std::string value = Trimmed(*text);
  int64_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12ab"
  // and "1.5".
  if (error != std::errc() || end != value.data() + value.size() || value.empty())
    throw FormatException("Configuration value of \"" + key + "\" is not a 64-bit integer");
  return number;
}

double AppConfiguration::GetFloat(const std::string& key, double defaultValue) const {
  const auto text = Find(key);
  if (!text) return defaultValue;
  const std::string value = Trimmed(*text);
  double number = 0;
  // from_chars ignores the locale: the decimal mark is a dot everywhere, and "1,5" fails the end
  // check.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || value.empty())
    throw FormatException("Configuration value of \"" + key + "\" is not a number");
  return number;
}

}  // namespace Velmora::Platform
