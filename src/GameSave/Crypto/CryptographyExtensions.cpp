/*
 * Encrypts and decrypts bytes and text with one process-wide AES key and IV, read from settings as
 * hex. The pair is loaded once, either by Configure or by the first use, and then stays fixed, so
 * Configure has to run before anything else here. The text forms wrap the byte forms in Base64.
 */
#include "GameSave/Crypto/CryptographyExtensions.h"

#include <mutex>
#include <optional>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Crypto/Base64.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Settings/AppConfiguration.h"

namespace Velmora::Cryptography {
namespace {

constexpr const char* kKeySetting = "CryptographyKey";
constexpr const char* kIVSetting = "CryptographyIV";
constexpr const char* kDefaultKey = "a8d449387a8cdda3eb00541a42ce0db41c1eb66ebab95783faba03b668385280";
constexpr const char* kDefaultIV = "87a35a7f06f472c7f4978c356baa9e04";

struct Keys {
  std::vector<uint8_t> key;
  std::vector<uint8_t> iv;
};

// The setting's name is in the message, never its value.
std::vector<uint8_t> ParseHex(const std::string& text, size_t length, const char* setting) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // With the exact length checked first, the loop can read two digits per byte without a bounds
  // check; "1f" becomes 1 * 16 + 15 = 31.
  if (text.size() != length * 2) {
    throw Platform::ArgumentException(std::string("the setting ") + setting + " must be " +
                                      std::to_string(length * 2) + " hex digits");
  }
  std::vector<uint8_t> out(length);
  for (size_t i = 0; i < length; ++i) {
    const int high = digit(text[2 * i]);
    const int low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0)
      throw Platform::ArgumentException(std::string("the setting ") + setting + " is not hex");
    out[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return out;
}

std::mutex& KeysMutex() {
  static std::mutex mutex;
  return mutex;
}

// A function-local static is created on first call, so it is ready even for code that runs during
// static initialisation. Access it only with KeysMutex held.
std::optional<Keys>& KeysSlot() {
  static std::optional<Keys> keys;
  return keys;
}

// The 32-byte key selects AES-256, and 16 bytes is the IV length the cipher requires.
Keys Load(const Platform::AppConfiguration& settings) {
  return Keys{ParseHex(settings.GetString(kKeySetting, kDefaultKey), 32, kKeySetting),
              ParseHex(settings.GetString(kIVSetting, kDefaultIV), 16, kIVSetting)};
}

// The returned reference stays usable after the lock is released because a filled slot is not
// assigned again. If loading throws, the slot stays empty and the next call tries again.
const Keys& CurrentKeys() {
  std::lock_guard lock(KeysMutex());
  auto& slot = KeysSlot();
  if (!slot) slot = Load(Platform::AppConfiguration());
  return *slot;
}

}  // namespace

void Extensions::Configure(const Platform::AppConfiguration& settings) {
  std::lock_guard lock(KeysMutex());
  auto& slot = KeysSlot();
  // Replacing the pair would leave data already encrypted with it unreadable and change vectors
  // that callers hold by reference.
  if (slot)
    throw Platform::InvalidOperationException("the cryptography key is already in use and cannot change");
  slot = Load(settings);
}

const std::vector<uint8_t>& Extensions::KEY() { return CurrentKeys().key; }
const std::vector<uint8_t>& Extensions::IV() { return CurrentKeys().iv; }

std::vector<uint8_t> Extensions::GetEncrypted(const std::vector<uint8_t>& bytes) {
  const Keys& keys = CurrentKeys();
  return AesCbcEncrypt(keys.key, keys.iv, bytes);
}

std::vector<uint8_t> Extensions::GetDecrypted(const std::vector<uint8_t>& bytes) {
  const Keys& keys = CurrentKeys();
  return AesCbcDecrypt(keys.key, keys.iv, bytes);
}

std::string Extensions::GetEncrypted(const std::string& text) {
  return Base64Encode(GetEncrypted(std::vector<uint8_t>(text.begin(), text.end())));
}

// Text that does not decode or decrypt comes back unchanged. "true", for example, is valid Base64
// for three bytes, but AES refuses that length, so the caller still gets "true".
std::string Extensions::GetDecrypted(const std::string& text) {
  const std::optional<std::vector<uint8_t>> cipher = Base64Decode(text);
  if (!cipher) return text;
  try {
    const std::vector<uint8_t> plain = GetDecrypted(*cipher);
    return std::string(plain.begin(), plain.end());
  } catch (const std::exception&) {
    return text;  // a setting stored in the clear reads back as it was stored
  }
}

}  // namespace Velmora::Cryptography
