/*
 * Maps the process's locale settings to one of the languages the enum knows. CurrentSystemLanguage
 * decides which environment variable counts and passes its text to SystemLanguageFromLocaleName,
 * which cuts it into a language and a rest and compares both in lower case. No result is cached,
 * so a later call reads the environment again.
 */
#include "Platform/Application/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Velmora::Platform {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values that
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

SystemLanguage SystemLanguageFromLocaleName(std::string_view name) {
  // Drop the encoding and the modifier: "zh_CN.UTF-8@x" -> "zh_cn".
  const size_t end = name.find_first_of(".@");
  const std::string locale = Lower(name.substr(0, end));
  const size_t split = locale.find_first_of("_-");
  const std::string language = locale.substr(0, split);
  const std::string rest = split == std::string::npos ? std::string() : locale.substr(split + 1);

  if (language == "zh") {
    if (rest.empty()) return SystemLanguage::Chinese;
    // A script is matched as a prefix so that a region may follow it: "zh-Hant-HK" leaves
    // "hant-hk" and is traditional. A region has to be the whole rest.
    if (rest.rfind("hant", 0) == 0 || rest == "tw" || rest == "hk" || rest == "mo") {
      return SystemLanguage::ChineseTraditional;
    }
    if (rest.rfind("hans", 0) == 0 || rest == "cn" || rest == "sg" || rest == "my") {
      return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
  }
  static constexpr std::pair<std::string_view, SystemLanguage> Languages[] = {
      {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},     {"id", SystemLanguage::Indonesian},
      {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
      {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
      {"es", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},
      {"vi", SystemLanguage::Vietnamese}, {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},
  };
  for (const auto& [code, value] : Languages) {
    if (language == code) return value;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage CurrentSystemLanguage() {
  // The first entry of the list is tried: "de:fr" gives German. If it maps to Unknown, the
  // variables below decide.
  if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
    const std::string_view first(list, std::string_view(list).find(':') == std::string_view::npos
                                           ? std::string_view(list).size()
                                           : std::string_view(list).find(':'));
    const SystemLanguage language = SystemLanguageFromLocaleName(first);
    if (language != SystemLanguage::Unknown) return language;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
      // The first variable that is set decides even when it maps to Unknown, so LC_ALL=C hides
      // LANG=de_DE.
      return SystemLanguageFromLocaleName(value);
    }
  }
  return SystemLanguage::Unknown;
}

}  // namespace Velmora::Platform
