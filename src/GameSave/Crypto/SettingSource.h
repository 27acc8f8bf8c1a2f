#pragma once
// Where the save and cipher settings come from. Secrets read through it are never logged.
#include <string>

namespace Velmora::GameSave {

class SettingSource {
 public:
  virtual ~SettingSource() = default;
  // The configured text of the key, or defaultValue when none is configured.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
};

// Reads VELMORA_<KEY> from the environment (the key in upper case), else the default.
class EnvironmentSettingSource : public SettingSource {
 public:
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
};

}  // namespace Velmora::GameSave
