#pragma once
// Picks the locale at start (the stored "LOCALE" setting, else the desktop's language, else
// English) and keeps the text tables of that locale and of English, each loaded from the data
// folder of its code. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Localization/ILocalizationManager.h"
#include "App/Localization/LocalizationAsset.h"
#include "Platform/Application/SystemLanguage.h"
#include "Platform/DI/Lifecycle.h"

namespace Velmora::Platform {
class AssetStore;
class StoredSettings;
}  // namespace Velmora::Platform

namespace Velmora::Localization {

class LocalizationManager : public ILocalizationManager, public Velmora::Platform::IInitializable {
 public:
  static constexpr const char* LOCALE_PREF_KEY = "LOCALE";
  static constexpr const char* ROOT_DIRECTORY = "GameData/Localizations";
  static constexpr const char* DefaultCategory = "Common";

  using Tables = std::map<std::string, std::shared_ptr<const LocalizationAsset>>;

  LocalizationManager(std::shared_ptr<Velmora::Platform::AssetStore> store,
                      std::shared_ptr<Velmora::Platform::StoredSettings> settings,
                      Velmora::Platform::SystemLanguage systemLanguage);

  void Initialize() override;

  std::string Get(const std::string& key, const std::string& category = DefaultCategory) const override;
  bool Exists(const std::string& key, const std::string& category = DefaultCategory) const override;
  Locale GetLocale() const override { return locale_; }
  void SetLocale(Locale locale) override;

  // The tables of the current locale, or of English; a locale without a folder keeps what it had.
  void Reload();
  void ReloadDefault();

  const Tables& Localizations() const { return localizations_; }
  const Tables& DefaultLocalizations() const { return defaultLocalizations_; }

  // The locale whose code is `code`; English when none has it.
  static Locale LocaleOfCode(const std::string& code);

 private:
  // Every table in the folder of the code, by name; none when the folder does not exist.
  std::optional<std::vector<std::shared_ptr<LocalizationAsset>>> LoadTables(const std::string& code);
  void Fill(Tables& target, const std::string& code);

  std::shared_ptr<Velmora::Platform::AssetStore> store_;
  std::shared_ptr<Velmora::Platform::StoredSettings> settings_;
  Velmora::Platform::SystemLanguage systemLanguage_;
  Tables defaultLocalizations_;
  Tables localizations_;
  Locale locale_ = Locale::English;
};

}  // namespace Velmora::Localization
