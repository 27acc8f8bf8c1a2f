/*
 * Finds a locale's code in the attribute table and maps the desktop's language to a starting
 * locale. Neither reports an error: a locale without a code gives an empty string, and a language
 * without a case gives English.
 */
#include "App/Localization/Locale.h"

namespace Velmora::Localization {

using Velmora::Platform::SystemLanguage;

std::string Extensions::GetCode(Locale locale) {
  const auto code = Velmora::Platform::EnumExtensions::GetAttribute<CodeAttribute>(locale);
  return code ? std::string(code->Code) : std::string();
}

Locale LocaleFromSystemLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::French:
      return Locale::French;
    case SystemLanguage::German:
      return Locale::German;
    case SystemLanguage::Indonesian:
      return Locale::Indonesian;
    case SystemLanguage::Italian:
      return Locale::Italian;
    case SystemLanguage::Japanese:
      return Locale::Japanese;
    case SystemLanguage::Korean:
      return Locale::Korean;
    case SystemLanguage::Spanish:
      return Locale::Spanish;
    case SystemLanguage::Thai:
      return Locale::Thai;
    case SystemLanguage::Vietnamese:
      return Locale::Vietnamese;
    case SystemLanguage::ChineseSimplified:
      return Locale::SimplifiedChinese;
    case SystemLanguage::ChineseTraditional:
      return Locale::TraditionalChinese;
    // Tagalog has no case above, so this function never returns it.
    default:
      return Locale::English;
  }
}

}  // namespace Velmora::Localization
