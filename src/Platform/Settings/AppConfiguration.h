#pragma once
// Read-only application settings (the save password, tuning values of the build) by key.
// Values come from an optional JSON object file; an environment variable VELMORA_<KEY>
// (key upper-cased, other characters than letters and digits as '_') overrides the file.
// Callers supply the default. Values are never logged, since some are secrets.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Velmora::Platform {

class AppConfiguration {
 public:
  AppConfiguration() = default;  // environment only
  // A missing file is no error; a file that is not a JSON object throws FormatException.
  explicit AppConfiguration(const std::filesystem::path& file);

  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  // A value that does not parse throws FormatException naming the key (not the value).
  int64_t GetInt(const std::string& key, int64_t defaultValue) const;
  double GetFloat(const std::string& key, double defaultValue) const;
  bool HasKey(const std::string& key) const;

  static std::string EnvironmentName(const std::string& key);

 private:
  std::optional<std::string> Find(const std::string& key) const;

  std::map<std::string, std::string> values_;  // file values as text
};

}  // namespace Velmora::Platform
