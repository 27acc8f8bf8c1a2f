#pragma once
// The player's stored settings (volumes, locale, ...): floats, 32-bit integers and texts by
// key, kept in one JSON file in a given folder and written atomically by Save. Built without
// a folder it lives in memory only (tests). Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace Velmora::Platform {

class StoredSettings {
 public:
  static constexpr const char* FileName = "stored-settings.json";

  StoredSettings();  // in memory
  // Reads folder/FileName when it exists; an unreadable file is moved aside and logged.
  explicit StoredSettings(std::filesystem::path folder);
  // Writes what Save has not written yet; a failure is logged.
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // A key that is missing or holds another kind of value gives the default.
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

  // Replaces the key's value, whatever kind it held. A float must be finite (JSON has no NaN).
  void SetFloat(const std::string& key, float value);
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, std::string value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // Writes the changes (temporary file, then rename); throws IOException when that fails.
  void Save();

  // Empty in memory.
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  using Value = std::variant<float, int32_t, std::string>;

  template <class T>
  std::optional<T> Get(const std::string& key) const;
  static std::optional<Value> ReadValue(const nlohmann::json& value);
  void Load();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace Velmora::Platform
