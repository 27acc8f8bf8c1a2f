#pragma once
// Settings kept in the engine's stored settings with encrypted keys and values.
#include <cstdint>
#include <memory>
#include <string>

namespace Velmora::Cryptography {

// The part of the engine's stored settings that the encrypted form needs.
class PlayerPrefsStore {
 public:
  virtual ~PlayerPrefsStore() = default;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void Save() = 0;
};

class EncryptedPlayerPrefs {
 public:
  // The process-wide stored settings; every operation below throws InvalidOperationException without one.
  static void UseStore(std::shared_ptr<PlayerPrefsStore> store);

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
