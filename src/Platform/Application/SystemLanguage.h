#pragma once
// The language the player's desktop is set to, read from the POSIX locale variables. Chinese
// without a script or region is its own value: whether it is simplified or traditional is not
// known.
#include <string_view>

namespace Velmora::Platform {

enum class SystemLanguage {
  Unknown,
  English,
  French,
  German,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Spanish,
  Thai,
  Vietnamese,
  Portuguese,
  Russian,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
};

// From a locale name such as "de_DE.UTF-8", "zh_TW", "zh-Hans" or "pt_BR@euro"; "C", "POSIX"
// and anything unrecognised give Unknown.
SystemLanguage SystemLanguageFromLocaleName(std::string_view name);

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty, as above. LANGUAGE (a list)
// is read first, since it is what desktops set for the interface language.
SystemLanguage CurrentSystemLanguage();

}  // namespace Velmora::Platform
