#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "App/Localization/LocalizationManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Text/FontChain.h"

namespace Velmora::Localization {
namespace {

std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
       ++it) {
    found.insert(it->str());
  }
  return found;
}

// The shipped tables: every locale has every English text, with the same placeholders.
TEST(ShippedTextsTest, EveryLocaleTranslatesEveryEnglishKey) {
  auto store = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
  for (const Locale locale : Velmora::Platform::EnumExtensions::GetValues<Locale>()) {
    auto settings = std::make_shared<Velmora::Platform::StoredSettings>();
    settings->SetString(LocalizationManager::LOCALE_PREF_KEY, Extensions::GetCode(locale));
    LocalizationManager manager(store, settings, Velmora::Platform::SystemLanguage::English);
    manager.Initialize();
    ASSERT_FALSE(manager.DefaultLocalizations().empty());
    for (const auto& [category, table] : manager.DefaultLocalizations()) {
      for (const auto& [key, english] : *table) {
        SCOPED_TRACE(Extensions::GetCode(locale) + " " + category + "/" + key);
        EXPECT_TRUE(manager.Exists(key, category));
        EXPECT_FALSE(manager.Get(key, category).empty());
        EXPECT_EQ(Placeholders(manager.Get(key, category)), Placeholders(english));
      }
    }
  }
}

// The text shaper takes the locale's code: each East Asian locale gets the face of its own script.
TEST(ShippedTextsTest, LocaleCodesPickTheirOwnHanFace) {
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::Japanese)), 0);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::Korean)), 1);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::SimplifiedChinese)), 2);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::TraditionalChinese)), 3);
}

}  // namespace
}  // namespace Velmora::Localization
