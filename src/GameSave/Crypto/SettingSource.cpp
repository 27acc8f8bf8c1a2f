/*
 * Answers each setting from an environment variable named after its key, for example
 * CryptographyKey from VELMORA_CRYPTOGRAPHYKEY.
 */
#include "GameSave/Crypto/SettingSource.h"

#include <cctype>
#include <cstdlib>

namespace Velmora::GameSave {

std::string EnvironmentSettingSource::GetString(const std::string& key, const std::string& defaultValue) const {
  std::string name = "VELMORA_";
  // toupper is undefined for negative char values, hence the cast.
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : defaultValue;
}

}  // namespace Velmora::GameSave
