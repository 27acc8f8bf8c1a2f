/*
 * Tests the localization manager on small JSON tables that the fixture writes to a temporary
 * directory. Each test starts a manager on those tables, with or without a stored locale code, and
 * then checks which locale it picks, how lookups fall back, and what a change of locale stores and
 * swaps. The settings object is shared between fixture and manager, so a test can prepare the
 * stored code and read back what the manager wrote. Tables needed at the start must be written
 * before Start, which initializes the manager.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "App/Localization/LocalizationManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Localization {
namespace {

using Velmora::Platform::SystemLanguage;

// Gives each test its own directory of tables. They have deliberate gaps: ONLY_ENGLISH has no
// translation, German lacks HOUR, the Message table exists in English alone, and neither Korean
// nor Thai has a directory.
class LocalizationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep tests running in parallel out of each other's files. The name
    // of a parameterized test contains a slash, which makes this a nested path; Write creates the
    // directories it needs.
    root_ = std::filesystem::temp_directory_path() /
            ("localization_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
    // Process ids are reused, so an interrupted earlier run may have left a directory of the same
    // name.
    std::filesystem::remove_all(root_);
    Write("en/Common",
          R"({"keys": ["GO", "ONLY_ENGLISH", "HOUR"], "values": ["Go", "English only", "Hour"]})");
    Write("en/Message", R"({"keys": ["hello"], "values": ["Hello {0}"]})");
    Write("ja/Common", R"({"keys": ["GO", "HOUR"], "values": ["行く", "時間"]})");
    Write("zh-cn/Common", R"({"keys": ["GO"], "values": ["前往"]})");
    Write("de/Common", R"({"keys": ["GO"], "values": ["Los"]})");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Takes "locale/Table", so "ja/Common" becomes GameData/Localizations/ja/Common.json under the
  // root. Writing a table again replaces its text.
  void Write(const std::string& table, const std::string& text) {
    const auto file = root_ / "GameData/Localizations" / (table + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the table is on disk when
    // Write returns.
    std::ofstream(file) << text;
  }

  // Passing no stored code leaves the setting unset, which is how a first start looks; the
  // language then stands for the desktop's. Errors in the tables come out of Initialize and pass
  // through to the test.
  std::unique_ptr<LocalizationManager> Start(std::optional<std::string> stored, SystemLanguage language) {
    store_ = std::make_shared<Velmora::Platform::AssetStore>(root_);
    // The setting's name is written out here rather than taken from the manager's constant, so
    // renaming it, which would lose players' stored choice, makes tests fail.
    if (stored) settings_->SetString("LOCALE", *stored);
    auto manager = std::make_unique<LocalizationManager>(store_, settings_, language);
    manager->Initialize();
    return manager;
  }

  std::filesystem::path root_;
  std::shared_ptr<Velmora::Platform::AssetStore> store_;
  // Created with the fixture and not in Start, so that a test can read the stored code after the
  // manager has changed it.
  std::shared_ptr<Velmora::Platform::StoredSettings> settings_ =
      std::make_shared<Velmora::Platform::StoredSettings>();
};

struct StartCase {
  std::string name;
  // Empty means that nothing is stored, which differs from storing an unknown code.
  std::optional<std::string> stored;
  SystemLanguage language;
  Locale expected;
};

class LocaleAtStartTest : public LocalizationFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LocaleAtStartTest, ComesFromTheStoredSettingElseTheDesktopLanguage) {
  const auto& c = GetParam();
  const auto manager = Start(c.stored, c.language);
  EXPECT_EQ(manager->GetLocale(), c.expected);
}

// A stored code settles the matter even when it is unknown: "pt" on a Japanese desktop gives
// English, not Japanese. The desktop language is used when nothing is stored, and ends in English
// where it has no matching locale, as with Portuguese or Chinese of no stated script. The last
// argument turns each case's name into its test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleAtStartTest,
    ::testing::Values(
        StartCase{"StoredJapaneseBeatsDesktop", "ja", SystemLanguage::German, Locale::Japanese},
        StartCase{"StoredUnknownCodeIsEnglish", "pt", SystemLanguage::Japanese, Locale::English},
        StartCase{"StoredTagalog", "tl", SystemLanguage::English, Locale::Tagalog},
        StartCase{"DesktopGerman", std::nullopt, SystemLanguage::German, Locale::German},
        StartCase{"DesktopSimplifiedChinese", std::nullopt, SystemLanguage::ChineseSimplified,
                  Locale::SimplifiedChinese},
        StartCase{"DesktopTraditionalChinese", std::nullopt, SystemLanguage::ChineseTraditional,
                  Locale::TraditionalChinese},
        StartCase{"DesktopChineseOfUnknownScriptIsEnglish", std::nullopt, SystemLanguage::Chinese,
                  Locale::English},
        StartCase{"DesktopPortugueseIsEnglish", std::nullopt, SystemLanguage::Portuguese, Locale::English}),
    [](const auto& info) { return info.param.name; });

TEST_F(LocalizationFixture, LookupFallsBackToEnglishThenToTheKey) {
  const auto manager = Start("ja", SystemLanguage::English);
  EXPECT_EQ(manager->Get("GO", "Common"), "行く");
  EXPECT_EQ(manager->Get("ONLY_ENGLISH", "Common"), "English only");
  EXPECT_EQ(manager->Get("hello", "Message"), "Hello {0}");  // no Japanese table of that category
  EXPECT_EQ(manager->Get("NOWHERE", "Common"), "NOWHERE");
  EXPECT_EQ(manager->Get("GO", "NoSuchTable"), "GO");
  // A blank key gives an empty text, unlike an unknown key, which is returned as it stands.
  EXPECT_EQ(manager->Get("   ", "Common"), "");
  EXPECT_EQ(manager->Get("", "Common"), "");

  EXPECT_TRUE(manager->Exists("GO", "Common"));
  // Get finds the English text for this key, but Exists answers for the current locale without the
  // fallback.
  EXPECT_FALSE(manager->Exists("ONLY_ENGLISH", "Common"));
}

// The UI elements resolve their texts under the UI's contract; bound under both, they get the
// manager's texts and follow its locale.
TEST_F(LocalizationFixture, TheUIElementsTextsAreTheManagersUnderBothContracts) {
  std::shared_ptr<LocalizationManager> manager = Start("ja", SystemLanguage::English);
  Velmora::Platform::DiContainer container;
  // One instance is bound under two contracts. Separate instances would each hold a locale, and
  // the change made below through one contract would not show through the other.
  container.Bind<ILocalizationManager, Velmora::Grillhaus::Scenes::Common::Elements::ILocalizedTexts>()
      .FromInstance(manager);
  const auto texts = container.Resolve<Velmora::Grillhaus::Scenes::Common::Elements::ILocalizedTexts>();
  EXPECT_EQ(texts->Get("GO", "Common"), "行く");
  EXPECT_EQ(texts->Get("ONLY_ENGLISH", "Common"), "English only");
  container.Resolve<ILocalizationManager>()->SetLocale(Locale::German);
  EXPECT_EQ(texts->Get("GO", "Common"), "Los");
}

TEST_F(LocalizationFixture, ChangingTheLocaleStoresItsCodeAndSwapsOnlyTheCurrentTables) {
  const auto manager = Start(std::nullopt, SystemLanguage::Japanese);
  EXPECT_EQ(manager->Get("GO"), "行く");

  manager->SetLocale(Locale::German);
  EXPECT_EQ(settings_->GetString("LOCALE"), "de");
  EXPECT_EQ(manager->Get("GO"), "Los");
  // German has no HOUR. Getting "Hour" and not "時間" shows that the Japanese table was replaced
  // rather than added to.
  EXPECT_EQ(manager->Get("HOUR"), "Hour");
  // The English Common and Message tables are still there after the swap; the fallback depends on
  // them.
  EXPECT_EQ(manager->DefaultLocalizations().size(), 2u);

  // A locale without any tables keeps the ones it had and falls back to English beyond them.
  manager->SetLocale(Locale::Thai);
  EXPECT_EQ(settings_->GetString("LOCALE"), "th");
  EXPECT_EQ(manager->Get("GO"), "Los");
}

// The table must be written before Start because the starting locale is loaded there. A repeated
// key is an error, so neither of its two values silently wins.
TEST_F(LocalizationFixture, ARepeatedKeyInATableFailsItsLoad) {
  Write("ko/Common", R"({"keys": ["GO", "GO"], "values": ["가기", "가다"]})");
  EXPECT_THROW(Start("ko", SystemLanguage::English), Velmora::Platform::ArgumentException);
}

TEST(LocaleTest, EveryLocaleHasItsCodeAndDisplayName) {
  EXPECT_EQ(Extensions::GetCode(Locale::TraditionalChinese), "zh-tw");
  // 40 lies outside the named locales; such a value gives an empty code and doesn't throw.
  EXPECT_EQ(Extensions::GetCode(static_cast<Locale>(40)), "");
  EXPECT_EQ(Velmora::Platform::EnumExtensions::GetDisplayName(Locale::Vietnamese), "Tiếng Việt");
  for (const Locale locale : Velmora::Platform::EnumExtensions::GetValues<Locale>()) {
    // Going to the code and back must return the same locale. Two locales sharing a code would
    // fail here, and a stored choice would come back as the wrong language.
    EXPECT_EQ(LocalizationManager::LocaleOfCode(Extensions::GetCode(locale)), locale);
  }
}

}  // namespace
}  // namespace Velmora::Localization
