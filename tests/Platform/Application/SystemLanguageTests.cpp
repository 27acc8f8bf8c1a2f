/*
 * Maps locale names to languages through a table of cases. The language code decides, while an
 * encoding after "." or a modifier after "@" has no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Application/SystemLanguage.h"

namespace Velmora::Platform {
namespace {

struct NameCase {
  std::string name;
  std::string locale;
  SystemLanguage expected;
};

class SystemLanguageTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SystemLanguageTest, ReadsTheLanguageOfALocaleName) {
  EXPECT_EQ(SystemLanguageFromLocaleName(GetParam().locale), GetParam().expected);
}

// Chinese needs more than its code: the region or script picks simplified or traditional, and a
// bare "zh" stays general. "zh_HK.Big5" is traditional by its region, with the encoding ignored.
// "in" is an older code for Indonesian, and "C" and an empty name carry no language, so both give
// Unknown.
INSTANTIATE_TEST_SUITE_P(
    Names, SystemLanguageTest,
    ::testing::Values(NameCase{"GermanWithEncoding", "de_DE.UTF-8", SystemLanguage::German},
                      NameCase{"BareLanguage", "ja", SystemLanguage::Japanese},
                      NameCase{"ChineseOfChina", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                      NameCase{"ChineseOfTaiwan", "zh_TW", SystemLanguage::ChineseTraditional},
                      NameCase{"ChineseOfHongKong", "zh_HK.Big5", SystemLanguage::ChineseTraditional},
                      NameCase{"ChineseScriptTag", "zh-Hans", SystemLanguage::ChineseSimplified},
                      NameCase{"ChineseUnknownScript", "zh", SystemLanguage::Chinese},
                      NameCase{"OldIndonesianCode", "in_ID", SystemLanguage::Indonesian},
                      NameCase{"Modifier", "fr_FR@euro", SystemLanguage::French},
                      NameCase{"PosixLocale", "C", SystemLanguage::Unknown},
                      NameCase{"Empty", "", SystemLanguage::Unknown}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Velmora::Platform
