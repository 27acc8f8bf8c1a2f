#pragma once
// Texts by key and category in the player's language, with English and then the key itself as
// fallbacks.
#include <string>

#include "App/Localization/Locale.h"

namespace Velmora::Localization {

class ILocalizationManager {
 public:
  virtual ~ILocalizationManager() = default;

  // "" for an empty or all-blank key.
  virtual std::string Get(const std::string& key, const std::string& category = "Common") const = 0;
  // Whether the current locale's own table holds the key (English is not consulted).
  virtual bool Exists(const std::string& key, const std::string& category = "Common") const = 0;
  virtual Locale GetLocale() const = 0;
  // Stores the choice and loads the tables of that locale.
  virtual void SetLocale(Locale locale) = 0;
};

}  // namespace Velmora::Localization
