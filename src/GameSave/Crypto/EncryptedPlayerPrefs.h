#pragma once
// Settings kept in the engine's stored settings with encrypted keys and values.
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Platform {
class StoredSettings;
}

namespace Velmora::Cryptography {

class EncryptedPlayerPrefs {
 public:
  // The process-wide stored settings; every operation below throws InvalidOperationException without them.
  static void UseStore(std::shared_ptr<Platform::StoredSettings> store);

  static void SetData(const std::string& key, const std::string& value);
  // The default is returned as given when the key is absent.
  static std::string GetData(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::string GetString(const std::string& key);
  static void SetULong(const std::string& key, uint64_t value);
  // The default when the stored text is no unsigned 64-bit decimal number.
  static uint64_t GetULong(const std::string& key, uint64_t defaultValue);
  static uint64_t GetULong(const std::string& key);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace Velmora::Cryptography
