#pragma once
// The languages the game ships, each with the name its settings button shows and the code that
// names its folder of text tables and the stored "LOCALE" setting.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Application/SystemLanguage.h"
#include "Platform/Util/EnumExtensions.h"

namespace Velmora::Localization {

enum class Locale : int32_t {
  English = 0,
  Indonesian = 1,
  Japanese = 2,
  Korean = 3,
  SimplifiedChinese = 4,
  TraditionalChinese = 5,
  Spanish = 6,
  Thai = 7,
  Tagalog = 8,
  Vietnamese = 9,
  French = 10,
  Italian = 11,
  German = 12,
};

struct CodeAttribute {
  std::string_view Code;
};

class Extensions {
 public:
  // "" for a value without a code.
  static std::string GetCode(Locale locale);
};

// The locale a player with that desktop language starts in: English for anything the game does
// not ship, Chinese of unknown script included.
Locale LocaleFromSystemLanguage(Velmora::Platform::SystemLanguage language);

}  // namespace Velmora::Localization

namespace Velmora::Platform {

template <>
struct EnumInfo<Velmora::Localization::Locale> {
  using L = Velmora::Localization::Locale;
  static constexpr std::array<EnumMember<L>, 13> members{{
      {L::English, "English", "English"},
      {L::Indonesian, "Indonesian", "Indonesian"},
      {L::Japanese, "Japanese", "日本語"},
      {L::Korean, "Korean", "한국어"},
      {L::SimplifiedChinese, "SimplifiedChinese", "简体中文"},
      {L::TraditionalChinese, "TraditionalChinese", "繁體中文"},
      {L::Spanish, "Spanish", "Español"},
      {L::Thai, "Thai", "ไทย"},
      {L::Tagalog, "Tagalog", "Tagalog"},
      {L::Vietnamese, "Vietnamese", "Tiếng Việt"},
      {L::French, "French", "Française"},
      {L::Italian, "Italian", "Italiano"},
      {L::German, "German", "Deutsche"},
  }};
};

template <>
struct EnumAttributes<Velmora::Localization::Locale, Velmora::Localization::CodeAttribute> {
  using L = Velmora::Localization::Locale;
  using C = Velmora::Localization::CodeAttribute;
  static constexpr std::array<std::pair<L, C>, 13> members{{
      {L::English, {"en"}},
      {L::Indonesian, {"id"}},
      {L::Japanese, {"ja"}},
      {L::Korean, {"ko"}},
      {L::SimplifiedChinese, {"zh-cn"}},
      {L::TraditionalChinese, {"zh-tw"}},
      {L::Spanish, {"es"}},
      {L::Thai, {"th"}},
      {L::Tagalog, {"tl"}},
      {L::Vietnamese, {"vi"}},
      {L::French, {"fr"}},
      {L::Italian, {"it"}},
      {L::German, {"de"}},
  }};
};

}  // namespace Velmora::Platform
