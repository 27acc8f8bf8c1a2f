#pragma once
// AES-256-CBC under one fixed key and IV, for bytes and (through Base64) for texts.
// The key and IV must match those the encrypted asset bundles were made with; they are
// settings ("CryptographyKey", 64 hex digits, and "CryptographyIV", 32 hex digits), read once
// at first use and never changed afterwards.
#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Platform {
class AppConfiguration;
}

namespace Velmora::Cryptography {

class Extensions {
 public:
  // Takes the key and IV from the configuration; only before the first use (later calls throw
  // InvalidOperationException). Without it the environment and the defaults apply.
  static void Configure(const Platform::AppConfiguration& configuration);

  static const std::vector<uint8_t>& KEY();
  static const std::vector<uint8_t>& IV();

  static std::vector<uint8_t> GetEncrypted(const std::vector<uint8_t>& bytes);
  // Throws CryptographicException for a wrong key, damaged data or a length that is no multiple of 16.
  static std::vector<uint8_t> GetDecrypted(const std::vector<uint8_t>& bytes);

  // Base64 of the encrypted UTF-8 bytes; deterministic, so it serves as a lookup key.
  static std::string GetEncrypted(const std::string& text);
  // Never fails: text that is not Base64 or does not decrypt comes back unchanged.
  static std::string GetDecrypted(const std::string& text);
};

}  // namespace Velmora::Cryptography
