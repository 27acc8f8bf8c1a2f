/*
 * Checks the shipped localization tables against two sources: the English texts, and the C++
 * sources that look texts up. The source check blanks the comments of each .cpp and .h file, scans
 * the rest as plain text for lookup calls and kept texts, and turns each one into a Lookup holding
 * its table and the keys that could be read. Readable keys must exist in each locale; the rest
 * must match an entry of RunTimeKeys, and each entry there must still match a lookup. Both table
 * tests select a locale by storing its code in fresh settings before the manager is initialized.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "App/Localization/LocalizationManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Text/FontChain.h"

namespace Velmora::Localization {
namespace {

// Collects the numbered placeholders with their format part, so "{0:00}:{1:00} left" gives
// "{0:00}" and "{1:00}". A multiset ignores order but keeps counts: a translation may move its
// placeholders about, but dropping one, repeating one or changing its format makes the comparison
// fail.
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
    // Fresh settings for each locale keep one round from seeing the code stored by the round
    // before. The stored code takes precedence over the English passed as the system language.
    auto settings = std::make_shared<Velmora::Platform::StoredSettings>();
    settings->SetString(LocalizationManager::LOCALE_PREF_KEY, Extensions::GetCode(locale));
    LocalizationManager manager(store, settings, Velmora::Platform::SystemLanguage::English);
    manager.Initialize();
    // With no English tables the loops below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(manager.DefaultLocalizations().empty());
    for (const auto& [category, table] : manager.DefaultLocalizations()) {
      for (const auto& [key, english] : *table) {
        SCOPED_TRACE(Extensions::GetCode(locale) + " " + category + "/" + key);
        // Exists looks at the current locale alone, while Get falls back to English. Without this
        // line an untranslated key would pass the two checks below on its English text.
        EXPECT_TRUE(manager.Exists(key, category));
        EXPECT_FALSE(manager.Get(key, category).empty());
        EXPECT_EQ(Placeholders(manager.Get(key, category)), Placeholders(english));
      }
    }
  }
}

// --- The keys the code looks up, read from the sources ---
// A lookup is a call Get(key, "Table"), Text(key, "Table") or Exists(key, "Table"), or a text kept
// for later as {key, "Table", {arguments}}. Its key is read when it is a literal, a choice between
// literals, or a name given one literal in the same pair of files; any other key is built at run
// time and must be listed below, so that no new lookup goes unchecked without a word.

struct Lookup {
  // Path relative to src with forward slashes, the form RunTimeKeys uses on whatever platform the
  // test runs.
  std::string file;
  // The key argument as written in the source, with each run of white space reduced to one space.
  // RunTimeKeys is compared with this text exactly.
  std::string keyExpression;
  std::string table;
  // A choice such as ok ? "A" : "B" puts both literals here, and both are then checked.
  std::vector<std::string> keys;  // none: built at run time
};

// Lookups whose keys come from the design data or the player's state, by file and key expression.
const std::set<std::pair<std::string, std::string>> RunTimeKeys = {
    {"UI/Common/SuccessPopups.cpp", "stageId_"},
    {"UI/Common/HeaderCurrency.cpp", "\"currency_\" + data.currencyName"},
    {"UI/Common/SmallLists.cpp", "Data().SettingName"},
    {"UI/Common/SmallLists.cpp", "Data().ButtonText"},
    {"UI/Common/SmallLists.cpp", "key"},
    {"App/Operations/Refusal.cpp", "\"currency_\" + currency"},
    // The catalogue's names and descriptions, checked with the catalogue's texts.
    {"MetaScreens/Controllers/ShopViewController.cpp", "package.Asset()->DisplayName()"},
    {"MetaScreens/Controllers/ShopViewController.cpp", "item.refId"},
    {"MetaScreens/Controllers/ShopViewController.cpp", "asset.Desc()"},
    {"MetaScreens/Controllers/ShopViewController.cpp", "item->Desc()"},
    {"App/Operations/StageOperations.cpp", "previousMap->Name()"},
    {"App/Operations/StageOperations.cpp", "parent->Stage()->Name()"},
    {"MainScene/Game/GameViewControllerInventory.cpp", "id"},
    {"MainScene/Game/GameViewControllerInventory.cpp", "instantCash->Localisation()"},
    {"MainScene/Game/GameViewControllerRewards.cpp", "mapId"},
    {"MainScene/Game/GameViewControllerRewards.cpp", "stageId"},
    {"MainScene/Main/MainView.cpp", "stageId_"},
    {"MetaScreens/Controllers/ResearchViewController.cpp", "node.targetStage->Name()"},
    {"MetaScreens/Controllers/ResearchViewController.cpp", "node.targetMap->Name()"},
    {"MainScene/Panels/InGameItemUseConfirmationPanel.cpp", "instantCash->Localisation()"},
    {"MainScene/Panels/InGameItemUseConfirmationPanel.cpp", "itemId_"},
    {"MainScene/Panels/MainSceneData.cpp", "\"currency_\" + currency"},
    {"MainScene/Panels/InGameCongratulationRewardPanel.cpp", "\"currency_\" + currencyId_"},
    {"MainScene/Panels/InventoryItemDataList.cpp", "key"},
    {"MainScene/Panels/InGameAdsBoostPanel.cpp", "map"},
    {"MainScene/Panels/InGameAdsBoostPanel.cpp", "stageId_"},
    {"MainScene/Panels/InGameBoostOverviewPanel.cpp", "\"currency_\" + currency"},
    {"MetaScreens/Panels/ChestPurchaseConfirmPopupPanel.cpp", "package->Asset()->DisplayName()"},
    {"MetaScreens/Panels/ChestPurchaseConfirmPopupPanel.cpp", "name"},
    {"MetaScreens/Panels/Elements/DailyRewardItem.cpp", "item.Desc()"},
    {"MetaScreens/Panels/PurchaseConfirmPopupPanel.cpp", "asset->DisplayName()"},
    {"MetaScreens/Views/Elements/IAPPackageItemList.cpp", "asset->Desc()"},
    {"MetaScreens/Panels/SuperManagerInfoPanel.cpp", "manager->Name() + \"_name\""},
    {"MetaScreens/Panels/SuperManagerInfoPanel.cpp", "manager->Name() + \"_desc\""},
    {"MetaScreens/Panels/SuperManagerInfoPanel.cpp", "Panels::RarityKey(manager->rarity)"},
    {"MetaScreens/Panels/SuperManagerInfoPanel.cpp", "NodeTypeKey(nodeType)"},
    {"MetaScreens/Panels/SuperManagerInfoPanel.cpp", "ability.Name()"},
    {"MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.cpp", "managerId_ + \"_name\""},
    {"MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.cpp", "NodeTypeKey(nodeType)"},
    {"MetaScreens/Panels/ShopSuperManagerGachaPopupPanel.cpp", "ability.Name()"},
    {"MainScene/Panels/InGameManagerPanel.cpp", "key"},
    {"MainScene/Panels/InGameManagerPanel.cpp", "nameKey"},
    {"MainScene/Panels/InGameOverviewPanel.cpp", "Data().title"},
    {"MainScene/Panels/InGameOverviewPanel.cpp", "\"NODE_TYPE_\" + std::to_string(kind)"},
    {"MainScene/Panels/InGameOverviewPanel.cpp", "ability.Id()"},
    {"MainScene/Views/Elements/ManagerDataList.cpp", "label"},
    {"MainScene/Views/Elements/ManagerDataList.cpp", "item->Name"},
    {"MainScene/Views/Elements/ManagerDataList.cpp", "asset->Name() + \"_name\""},
    {"MainScene/Views/Elements/ManagerDataList.cpp", "ability->Id()"},
    {"MainScene/Views/Elements/ManagerIconDataListItem.cpp", "key"},
    // The outfits' and chests' names, kinds, rarities and effects, named by the design data.
    {"MetaScreens/Controllers/OutfitViewController.cpp", "TitleKey(type)"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "TitleKey(type_)"},
    {"MetaScreens/Controllers/OutfitViewController.cpp",
     "\"NODE_TYPE_\" + std::to_string(static_cast<int>(node->Type()))"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "outfitId_ + \"_name\""},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "outfitId_ + \"_desc\""},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "\"rarity_\" + std::to_string(rarity)"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "\"effect_\" + type"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "\"effect_preview_\" + type"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "outfit->Map()->Name()"},
    {"MetaScreens/Controllers/OutfitViewController.cpp", "key"},
    {"MetaScreens/Views/OpenChestView.cpp", "Data() + \"_name\""},
};

// Binary mode keeps the bytes as they are in the file. A file that can't be opened gives an empty
// text rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Skips a string or character literal starting at `i`; returns the index after it.
size_t SkipLiteral(const std::string& text, size_t i) {
  // The opening character decides what closes the literal, so an apostrophe inside a double-quoted
  // string doesn't end it.
  const char quote = text[i];
  // A backslash takes the next character with it. In "a\"b" the quote at index 3 is stepped over,
  // the one at index 5 ends the loop, and 6 is returned.
  for (++i; i < text.size() && text[i] != quote; ++i)
    if (text[i] == '\\') ++i;
  // An unterminated literal gives an index past the end of the text. Callers therefore use the
  // result as a loop bound or as a substr length, which substr cuts to what is there, and don't
  // index with it directly.
  return i + 1;
}

// The text with its comments blanked; literals stay as they are.
std::string WithoutComments(const std::string& text) {
  // Comments are overwritten with spaces in a copy instead of being cut out, so words on either
  // side of a comment don't run together and line breaks stay.
  std::string out = text;
  for (size_t i = 0; i < out.size();) {
    if (out[i] == '"' || out[i] == '\'') {
      // Literals are stepped over whole, so that "//" inside a string, as in a web address, isn't
      // taken for a comment.
      i = SkipLiteral(out, i);
    } else if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\n");
  // Blank input has no first character to keep; substr with npos as its start would throw.
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\n") - begin + 1);
}

// Lets an expression broken over several source lines match its one-line entry in RunTimeKeys.
// Spaces are reduced, not removed: "a+b" and "a + b" remain different expressions.
std::string Squeezed(const std::string& text) {
  return std::regex_replace(Trim(text), std::regex(R"(\s+)"), " ");
}

// The arguments of the call whose "(" is at `open`, split at its own commas.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
  // There is one argument from the start, so an empty pair of brackets gives one empty string, not
  // an empty list. Arguments keep their surrounding blanks; callers trim them.
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      // A literal is copied whole, so a comma or bracket inside it neither splits an argument nor
      // changes the depth.
      const size_t end = SkipLiteral(text, i);
      arguments.back() += text.substr(i, end - i);
      // One short of the end, because the loop's own increment follows.
      i = end - 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      // A closing bracket at depth 0 belongs to the opening one at `open`, which the scan started
      // behind. Since the kind of bracket isn't compared, the same function serves calls and brace
      // lists.
      if (depth == 0) break;
      --depth;
    }
    // Only commas at depth 0 split: for (a, {b, c}) the result is "a" and " {b, c}".
    if (c == ',' && depth == 0)
      arguments.emplace_back();
    else
      arguments.back() += c;
  }
  return arguments;
}

// Gives the contents of the double-quoted literals in an expression, in order and without their
// quotes. For ok ? "YES" : "NO" that is YES and NO. The pattern doesn't match across a backslash.
std::vector<std::string> Literals(const std::string& expression) {
  static const std::regex literal(R"re("([^"\\]*)")re");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(expression.begin(), expression.end(), literal);
       it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// The cast is needed because isalnum is undefined for negative values, which the bytes of
// non-ASCII text can be where char is signed.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Names given one literal ("name = "..."" or "name{"..."}") in the text, with their literals.
void CollectNamedLiterals(const std::string& text, std::map<std::string, std::set<std::string>>& names) {
  // Works backwards from each literal: over white space, over one "=" or "{", over white space
  // again, then over the name. For key = "GO" it records GO under key.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    const size_t end = SkipLiteral(text, i);
    size_t j = i;
    while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
    // A second "=" before the first means a comparison, so name == "GO" isn't read as giving name
    // that literal. The j < 2 test keeps the look back inside the text.
    if (j > 0 && (text[j - 1] == '=' || text[j - 1] == '{') && (j < 2 || text[j - 2] != '=')) {
      --j;
      while (j > 0 && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
      size_t start = j;
      while (start > 0 && IsWordChar(text[start - 1])) --start;
      // No word before the sign, as in {{"GO", leaves start equal to j and nothing is recorded.
      // Otherwise the literal goes in without its two quotes. The set makes the same literal given
      // twice count once, while two different ones make the name ambiguous for LookupsInSources.
      if (start < j) names[text.substr(start, j - start)].insert(text.substr(i + 1, end - i - 2));
    }
    i = end - 1;
  }
}

// Positions of the "(" of every call of Get, Text or Exists outside literals.
std::vector<size_t> CallsOfLookupNames(const std::string& text) {
  std::vector<size_t> calls;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      i = SkipLiteral(text, i) - 1;
      continue;
    }
    // Stops at the first character of a word, so that whole words are compared below.
    if (!IsWordChar(text[i]) || (i > 0 && IsWordChar(text[i - 1]))) continue;
    size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    i = end - 1;
    // Whole words are required: GetCode( doesn't count as Get. Declarations of these three names
    // are still let through here; LookupsInSources drops them when their second argument isn't a
    // table literal.
    if (word != "Get" && word != "Text" && word != "Exists") continue;
    while (end < text.size() && std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '(') calls.push_back(end);
  }
  return calls;
}

// Positions of every "{" outside literals: a text kept for later is written {key, "Table", {arguments}}.
std::vector<size_t> OpeningBraces(const std::string& text) {
  std::vector<size_t> braces;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' || text[i] == '\'') {
      i = SkipLiteral(text, i) - 1;
      continue;
    }
    // Nested braces are reported too, as are those of blocks and classes. Sorting out the kept
    // texts is left to the caller, which looks at the arguments.
    if (text[i] == '{') braces.push_back(i);
  }
  return braces;
}

// Runs in two passes over the sources: first the names given literals are gathered for each pair
// of files, then lookups are collected and their keys resolved against those names.
std::vector<Lookup> LookupsInSources() {
  const std::filesystem::path root = std::filesystem::path(VELMORA_SOURCE_DIR) / "src";
  std::map<std::string, std::string> sources;  // path relative to src -> text without comments
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (extension == ".cpp" || extension == ".h")
      sources[entry.path().lexically_relative(root).generic_string()] =
          WithoutComments(ReadFile(entry.path()));
  }
  // Cuts the extension but keeps the directory, so UI/Common/Foo.h shares its names with
  // UI/Common/Foo.cpp and not with a Foo in another directory.
  const auto stemOf = [](const std::string& file) { return file.substr(0, file.rfind('.')); };
  std::map<std::string, std::map<std::string, std::set<std::string>>> namesByStem;  // Foo.h with Foo.cpp
  // This pass must be complete before any key is resolved: in the map's order Foo.cpp comes before
  // Foo.h, so a name given its literal in the header would not be known yet.
  for (const auto& [file, text] : sources) CollectNamedLiterals(text, namesByStem[stemOf(file)]);
  // A table name is a literal of letters starting with a capital. This separates text lookups from
  // other two-argument calls of Get, Text or Exists, such as one whose second argument is "en".
  const std::regex tableLiteral(R"re("([A-Z][A-Za-z]*)")re");
  const std::regex identifier(R"([A-Za-z_]\w*)");
  std::vector<Lookup> lookups;
  for (const auto& source : sources) {
    const std::string& file = source.first;  // named, not bound: the lambda below uses it
    const std::string& text = source.second;
    const auto& names = namesByStem[stemOf(file)];
    const auto add = [&](const std::string& keyExpression, const std::string& tableExpression) {
      std::smatch table;
      const std::string trimmed = Trim(tableExpression);
      if (!std::regex_match(trimmed, table, tableLiteral)) return;
      Lookup lookup{file, Squeezed(keyExpression), table[1], {}};
      // A joined key must not be read as its literal part: "currency_" + name would otherwise be
      // checked as the key "currency_". With "+" present the keys stay empty and the lookup counts
      // as built at run time.
      if (lookup.keyExpression.find('+') == std::string::npos) lookup.keys = Literals(lookup.keyExpression);
      // A bare name is resolved when its pair of files gives it exactly one distinct literal. If
      // key is set to "A" in one function and "B" in another, the scan can't tell which applies
      // and leaves the keys empty.
      if (lookup.keys.empty() && std::regex_match(lookup.keyExpression, identifier))
        if (auto found = names.find(lookup.keyExpression); found != names.end() && found->second.size() == 1)
          lookup.keys.push_back(*found->second.begin());
      // Lookups without keys are kept as well; the test needs them to demand an entry in
      // RunTimeKeys.
      lookups.push_back(lookup);
    };
    for (const size_t open : CallsOfLookupNames(text)) {
      const auto arguments = Arguments(text, open);
      if (arguments.size() == 2) add(arguments[0], arguments[1]);
    }
    for (const size_t open : OpeningBraces(text)) {
      const auto arguments = Arguments(text, open);
      // The braced third part tells a kept text from other brace lists. It is trimmed first
      // because Arguments leaves the blank after the comma in place.
      if (arguments.size() == 3 && Trim(arguments[2]).starts_with('{')) add(arguments[0], arguments[1]);
    }
  }
  return lookups;
}

TEST(ShippedTextsTest, EveryKeyTheCodeLooksUpIsInEveryLocale) {
  const auto lookups = LookupsInSources();
  // Guards against a wrong source directory or a broken scan, which would otherwise leave little
  // or nothing to check.
  ASSERT_GT(lookups.size(), 20u) << "the scan finds the code's lookups";
  std::vector<std::pair<std::string, std::string>> keys;  // table, key
  for (const auto& lookup : lookups) {
    if (lookup.keys.empty()) {
      EXPECT_TRUE(RunTimeKeys.contains({lookup.file, lookup.keyExpression}))
          << lookup.file << " looks up a key built at run time in \"" << lookup.table
          << "\": " << lookup.keyExpression << ". Look it up by a literal, or list it in RunTimeKeys.";
    }
    for (const auto& key : lookup.keys) keys.emplace_back(lookup.table, key);
  }
  // The reverse check: an entry that no lookup matches fails, so the list can't keep exemptions
  // that a later lookup with the same expression would silently use.
  for (const auto& listed : RunTimeKeys)
    EXPECT_TRUE(std::any_of(
        lookups.begin(), lookups.end(),
        [&](const Lookup& l) { return l.file == listed.first && l.keyExpression == listed.second; }))
        << "RunTimeKeys lists a lookup the sources no longer make: " << listed.first << ", " << listed.second;
  auto store = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
  for (const Locale locale : Velmora::Platform::EnumExtensions::GetValues<Locale>()) {
    auto settings = std::make_shared<Velmora::Platform::StoredSettings>();
    settings->SetString(LocalizationManager::LOCALE_PREF_KEY, Extensions::GetCode(locale));
    LocalizationManager manager(store, settings, Velmora::Platform::SystemLanguage::English);
    manager.Initialize();
    // Exists is asked instead of Get, whose fallback to English or to the key itself would hide a
    // missing translation.
    for (const auto& [table, key] : keys)
      EXPECT_TRUE(manager.Exists(key, table))
          << "\"" << key << "\" (table \"" << table << "\") is missing in " << Extensions::GetCode(locale);
  }
}

// The text shaper takes the locale's code: each East Asian locale gets the face of its own script.
TEST(ShippedTextsTest, LocaleCodesPickTheirOwnHanFace) {
  // The two Chinese locales expect different indices, 2 and 3, so the language alone doesn't
  // settle the face. A change to a locale's code or to the order of the faces has to keep these
  // four pairs together.
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::Japanese)), 0);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::Korean)), 1);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::SimplifiedChinese)), 2);
  EXPECT_EQ(Velmora::Platform::CjkFaceIndex(Extensions::GetCode(Locale::TraditionalChinese)), 3);
}

}  // namespace
}  // namespace Velmora::Localization
