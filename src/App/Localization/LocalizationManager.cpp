/*
 * Answers text lookups from two sets of tables, the current locale's first and the English one
 * second, and hands back the key itself when neither has it. Initialize chooses the locale and
 * fills both sets; later SetLocale exchanges only the current one. Both go through Fill, which
 * reads the folder of a locale code and replaces a set only once its new tables are complete.
 */
#include "App/Localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Localization {

namespace {

// Empty text counts as blank too. The unsigned char parameter matters: isspace is undefined for
// the negative values that UTF-8 bytes can take as plain char.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The pointer leads into the table's own dictionary, so it must be used before that set is
// refilled. Testing ContainsKey first keeps Item from throwing on a missing key.
const std::string* Lookup(const LocalizationManager::Tables& tables, const std::string& category,
                          const std::string& key) {
  const auto table = tables.find(category);
  if (table == tables.end()) return nullptr;
  const auto& dictionary = *table->second;
  return dictionary.ContainsKey(key) ? &dictionary.Item(key) : nullptr;
}

}  // namespace

LocalizationManager::LocalizationManager(std::shared_ptr<Velmora::Platform::AssetStore> store,
                                         std::shared_ptr<Velmora::Platform::StoredSettings> settings,
                                         Velmora::Platform::SystemLanguage systemLanguage)
    : store_(std::move(store)), settings_(std::move(settings)), systemLanguage_(systemLanguage) {
  if (!store_ || !settings_)
    throw Velmora::Platform::ArgumentNullException("The localization needs its stores");
  RegisterLocalizationAssetKind(*store_);
}

void LocalizationManager::Initialize() {
  const std::string fallback = Extensions::GetCode(LocaleFromSystemLanguage(systemLanguage_));
  // A stored code that no locale has ends as English, not as the desktop's language, which only
  // stands in for a missing setting.
  locale_ = LocaleOfCode(settings_->GetString(LOCALE_PREF_KEY, fallback));
  ReloadDefault();
  Reload();
}

std::string LocalizationManager::Get(const std::string& key, const std::string& category) const {
  if (key.empty() || IsBlank(key)) return {};
  if (const std::string* text = Lookup(localizations_, category, key)) return *text;
  if (const std::string* text = Lookup(defaultLocalizations_, category, key)) return *text;
  return key;
}

// Looks at the current locale alone, so it can be false for a key that Get still answers from
// English.
bool LocalizationManager::Exists(const std::string& key, const std::string& category) const {
  return Lookup(localizations_, category, key) != nullptr;
}

void LocalizationManager::SetLocale(Locale locale) {
  locale_ = locale;
  settings_->SetString(LOCALE_PREF_KEY, Extensions::GetCode(locale));
  // A failed save is only logged, so the switch still takes effect in this run.
  try {
    settings_->Save();
  } catch (const std::exception& error) {
    Velmora::Platform::Log::Exception(error, "Storing the chosen language");
  }
  Reload();
}

void LocalizationManager::Reload() { Fill(localizations_, Extensions::GetCode(locale_)); }

void LocalizationManager::ReloadDefault() {
  Fill(defaultLocalizations_, Extensions::GetCode(Locale::English));
}

Locale LocalizationManager::LocaleOfCode(const std::string& code) {
  for (const Locale locale : Velmora::Platform::EnumExtensions::GetValues<Locale>()) {
    if (Extensions::GetCode(locale) == code) return locale;
  }
  return Locale::English;
}

std::optional<std::vector<std::shared_ptr<LocalizationAsset>>> LocalizationManager::LoadTables(
    const std::string& code) {
  const std::string folder = std::string(ROOT_DIRECTORY) + "/" + code;
  std::error_code error;
  const std::filesystem::path directory = store_->Root() / folder;
  // An empty code would otherwise name the root folder of all locales.
  if (code.empty() || !std::filesystem::is_directory(directory, error)) return std::nullopt;

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting makes the load order repeatable.
  std::sort(names.begin(), names.end());
  std::vector<std::shared_ptr<LocalizationAsset>> tables;
  for (const auto& name : names) {
    if (auto table = store_->Load<LocalizationAsset>(folder + "/" + name)) tables.push_back(std::move(table));
  }
  return tables;
}

void LocalizationManager::Fill(Tables& target, const std::string& code) {
  auto tables = LoadTables(code);
  // No folder leaves the target as it was, whereas a folder without tables empties it. A duplicate
  // name throws before the target is touched.
  if (!tables) return;
  Tables filled;
  for (auto& table : *tables) {
    if (!filled.emplace(table->Name(), table).second) {
      throw Velmora::Platform::ArgumentException("Two text tables of " + code + " are named " +
                                                 table->Name());
    }
  }
  target = std::move(filled);
}

}  // namespace Velmora::Localization
