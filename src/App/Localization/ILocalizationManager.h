#pragma once
// Texts by key and category in the player's language, with English and then the key itself as
// fallbacks. The UI elements ask for texts through ILocalizedTexts; this is that same service,
// so one manager serves both.
#include <string>

#include "App/Localization/Locale.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Localization {

class ILocalizationManager : public Velmora::Grillhaus::Scenes::Common::Elements::ILocalizedTexts {
 public:
  // "" for an empty or all-blank key.
  std::string Get(const std::string& key, const std::string& category = "Common") const override = 0;
  // Whether the current locale's own table holds the key (English is not consulted).
  virtual bool Exists(const std::string& key, const std::string& category = "Common") const = 0;
  virtual Locale GetLocale() const = 0;
  // Stores the choice and loads the tables of that locale.
  virtual void SetLocale(Locale locale) = 0;
};

}  // namespace Velmora::Localization
