#pragma once
// AES in CBC mode with PKCS#7 padding over OpenSSL EVP, on whole buffers.
// A 16-byte key selects AES-128 and a 32-byte key AES-256.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Velmora::Cryptography {

std::vector<uint8_t> AesCbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> plain);

// Throws CryptographicException for a length that is no positive multiple of 16 and for bad padding
// (a wrong key, or damaged cipher text).
std::vector<uint8_t> AesCbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                   std::span<const uint8_t> cipher);

// PBKDF2 with HMAC-SHA1.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t length);

// From the operating system's cryptographically strong source.
std::vector<uint8_t> RandomBytes(size_t count);

}  // namespace Velmora::Cryptography
