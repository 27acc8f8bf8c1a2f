/*
 * Encrypts both key and value on the way into one process-wide settings object, and decrypts
 * values on the way out. The typed accessors all end in SetData or GetData, which fetch the shared
 * store under a mutex and then work on it outside the lock. Lookups succeed because equal keys
 * always encrypt to the same text. UseStore has to run first, since the other operations throw
 * until a store is set.
 */
#include "GameSave/Crypto/EncryptedPlayerPrefs.h"

#include <charconv>
#include <mutex>

#include "GameSave/Crypto/CryptographyExtensions.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Cryptography {
namespace {

std::mutex& StoreMutex() {
  static std::mutex mutex;
  return mutex;
}

// Touch the returned reference only while holding StoreMutex, as both callers do.
std::shared_ptr<Platform::StoredSettings>& StoreSlot() {
  static std::shared_ptr<Platform::StoredSettings> store;
  return store;
}

// Hands out a copy of the pointer, so the store stays alive for the caller even if UseStore
// replaces it meanwhile. The lock covers the pointer only, not the call made on the settings.
std::shared_ptr<Platform::StoredSettings> Store() {
  std::lock_guard lock(StoreMutex());
  if (!StoreSlot()) throw Platform::InvalidOperationException("EncryptedPlayerPrefs has no stored settings");
  return StoreSlot();
}

}  // namespace

// A null store is accepted and brings back the state in which operations throw.
void EncryptedPlayerPrefs::UseStore(std::shared_ptr<Platform::StoredSettings> store) {
  std::lock_guard lock(StoreMutex());
  StoreSlot() = std::move(store);
}

void EncryptedPlayerPrefs::SetData(const std::string& key, const std::string& value) {
  Store()->SetString(Extensions::GetEncrypted(key), Extensions::GetEncrypted(value));
}

std::string EncryptedPlayerPrefs::GetData(const std::string& key, const std::string& defaultValue) {
  // The default is not encrypted: decrypting it fails and hands it back unchanged.
  return Extensions::GetDecrypted(Store()->GetString(Extensions::GetEncrypted(key), defaultValue));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  SetData(key, value);
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return GetData(key, defaultValue);
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key) { return GetData(key, ""); }

void EncryptedPlayerPrefs::SetULong(const std::string& key, uint64_t value) {
  SetData(key, std::to_string(value));
}

uint64_t EncryptedPlayerPrefs::GetULong(const std::string& key, uint64_t defaultValue) {
  const std::string text = GetData(key, std::to_string(defaultValue));
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12x" parses as 12 without an error but stops before the end, while a
  // number above 64 bits sets the error. Either one gives the default.
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

uint64_t EncryptedPlayerPrefs::GetULong(const std::string& key) { return GetULong(key, 0); }

bool EncryptedPlayerPrefs::HasKey(const std::string& key) {
  return Store()->HasKey(Extensions::GetEncrypted(key));
}

void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
  Store()->DeleteKey(Extensions::GetEncrypted(key));
}

void EncryptedPlayerPrefs::Save() { Store()->Save(); }

}  // namespace Velmora::Cryptography
