/*
 * Encrypts and decrypts whole buffers, derives keys from passwords and supplies random bytes, all
 * through OpenSSL. Both AES directions share Run, which checks key, IV and size before it touches
 * the cipher. Each failure becomes a CryptographicException, so callers have no status to check
 * and get no partial output.
 */
#include "GameSave/Crypto/Aes.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>
#include <string>

#include "GameSave/Crypto/CryptoErrors.h"

namespace Velmora::Cryptography {
namespace {

// The AES block size, which is also the IV length in CBC mode.
constexpr size_t kBlock = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The key length alone picks the cipher. A 24-byte key, though valid for AES-192, is refused.
const EVP_CIPHER* CipherFor(size_t keyLength) {
  if (keyLength == 16) return EVP_aes_128_cbc();
  if (keyLength == 32) return EVP_aes_256_cbc();
  throw CryptographicException("AES: a key of " + std::to_string(keyLength) + " bytes is not supported");
}

std::vector<uint8_t> Run(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         std::span<const uint8_t> input) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (iv.size() != kBlock)
    throw CryptographicException("AES: the IV must be 16 bytes, not " + std::to_string(iv.size()));
  // EVP takes and returns lengths as int, so the input and the padding added to it must stay below
  // that limit.
  if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 2 * kBlock)) {
    throw CryptographicException("AES: the input is too large");
  }
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw CryptographicException("AES: cannot start the cipher");
  }
  // One spare block leaves room for the padding. 20 plain bytes get a 36-byte buffer: the update
  // writes 16, the final call 16, and the result is cut to 32. Decrypting those 32 gives 16 and
  // then 4.
  std::vector<uint8_t> out(input.size() + kBlock);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
      1) {
    throw CryptographicException("AES: the cipher failed");
  }
  int last = 0;
  // When decrypting, the last block is held back until this call, which checks and strips its
  // padding.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
    throw CryptographicException("Padding is invalid: the password is wrong or the data are damaged");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain) {
  return Run(true, key, iv, plain);
}

std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher) {
  // Padding adds 1 to 16 bytes, so even empty plain text encrypts to 16. Checking here reports a
  // wrong length as such and not as bad padding.
  if (cipher.empty() || cipher.size() % kBlock != 0) {
    throw CryptographicException("AES: the cipher text length " + std::to_string(cipher.size()) +
                                 " is not a positive multiple of 16");
  }
  return Run(false, key, iv, cipher);
}

// The same password, salt, iteration count and length are needed to derive the same key again. The
// sizes must fit an int, as OpenSSL takes them that way.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t length) {
  if (iterations < 1) throw CryptographicException("PBKDF2: " + std::to_string(iterations) + " iterations");
  std::vector<uint8_t> out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                        out.data()) != 1) {
    throw CryptographicException("PBKDF2: the derivation failed");
  }
  return out;
}

std::vector<uint8_t> RandomBytes(size_t count) {
  std::vector<uint8_t> out(count);
  // A count of zero returns an empty vector without asking the random source.
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    throw CryptographicException("the random source failed");
  }
  return out;
}

}  // namespace Velmora::Cryptography
