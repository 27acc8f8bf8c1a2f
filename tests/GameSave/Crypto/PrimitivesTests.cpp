// Known-answer vectors pin the primitives that the save layout depends on: a file is only
// readable elsewhere if these match the published algorithms.
#include <gtest/gtest.h>

#include <string>

#include "GameSave/Crypto/Aes.h"
#include "GameSave/Crypto/Base64.h"
#include "GameSave/Crypto/CryptoErrors.h"
#include "GameSave/Crypto/Gzip.h"

namespace Velmora::Cryptography {
namespace {

// Takes two digits per byte, so "0c60" gives 0c and 60. The input should have an even number of
// digits, since a lone last digit would become a byte of its own, and std::stoi throws where it
// finds no hex digit.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Pbkdf2HmacSha1, MatchesPublishedVectors) {
  struct Case {
    int iterations;
    std::string expected;
  };
  // The 20 bytes asked for are exactly one SHA-1 digest, so these cases pin the first output
  // block. Counts of 1 and 2 show whether the rounds are chained correctly, and 4096 shows that
  // this holds over many.
  for (const Case& c : {Case{1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                        Case{2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                        Case{4096, "4b007901b765489abead49d926f721d065a429c1"}}) {
    EXPECT_EQ(Pbkdf2HmacSha1("password", BytesOf("salt"), c.iterations, 20), Hex(c.expected)) << c.iterations;
  }
}

TEST(AesCbc, FirstBlockMatchesPublishedVectorsForBothKeySizes) {
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = Hex("6bc1bee22e409f96e93d7e117393172a");
  struct Case {
    std::string key, firstBlock;
  };
  // The first key has 16 bytes and the second 32, so the key's length alone switches between
  // AES-128 and AES-256.
  for (const Case& c : {Case{"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
                        Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                             "f58c4c04d6e5f1ba779eabfb5f7bfbd6"}}) {
    const auto cipher = AesCbcEncrypt(Hex(c.key), iv, plain);
    ASSERT_EQ(cipher.size(), 32u);  // a full block of PKCS#7 padding follows
    // Only the first block is compared because the published vector has no padding block.
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 16), Hex(c.firstBlock));
    EXPECT_EQ(AesCbcDecrypt(Hex(c.key), iv, cipher), plain);
  }
}

TEST(AesCbc, RejectsCipherTextsThatCannotBeRight) {
  const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
  const auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  // Nine bytes are padded to a single 16-byte block, so cutting one byte below leaves 15.
  auto cipher = AesCbcEncrypt(key, iv, BytesOf("some save"));
  auto otherKey = key;
  otherKey[0] ^= 1;
  // Even an empty text encrypts to one block, so an empty cipher text cannot be genuine.
  EXPECT_THROW(AesCbcDecrypt(key, iv, {}), CryptographicException);
  EXPECT_THROW(AesCbcDecrypt(key, iv, std::vector<uint8_t>(cipher.begin(), cipher.end() - 1)),
               CryptographicException);
  EXPECT_THROW(AesCbcDecrypt(key, iv, std::vector<uint8_t>(15, 0)), CryptographicException);
  // Padding checks catch a wrong key except about once in 256 tries; this key is not such a case.
  EXPECT_THROW(AesCbcDecrypt(otherKey, iv, cipher), CryptographicException);
}

TEST(Gzip, RoundTripsAndReadsConcatenatedMembers) {
  const auto text = BytesOf(std::string(10000, 'x') + "tail");
  EXPECT_EQ(Compression::GzipDecompress(Compression::GzipCompress(text), 1 << 20), text);
  // The second argument limits the size of the output; an empty text still packs to a real stream
  // that unpacks to nothing.
  EXPECT_EQ(Compression::GzipDecompress(Compression::GzipCompress({}), 16), std::vector<uint8_t>());

  // Two complete streams placed end to end must read as one text, so reading may not stop at the
  // end of the first.
  auto both = Compression::GzipCompress(BytesOf("ab"));
  const auto second = Compression::GzipCompress(BytesOf("cd"));
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Compression::GzipDecompress(both, 16), BytesOf("abcd"));
}

TEST(Gzip, RejectsDamagedStreamsAndBoundsTheOutput) {
  const auto packed = Compression::GzipCompress(std::vector<uint8_t>(1 << 20, 0));
  EXPECT_THROW(Compression::GzipDecompress(BytesOf("not gzip at all"), 1 << 20),
               Compression::InvalidDataException);
  EXPECT_THROW(Compression::GzipDecompress({}, 1 << 20), Compression::InvalidDataException);
  // The last 4 bytes belong to the gzip trailer, so the data is whole but its ending is not. The
  // limit is twice the real size, which keeps the bound from being the reason for the failure.
  EXPECT_THROW(Compression::GzipDecompress(std::vector<uint8_t>(packed.begin(), packed.end() - 4), 1 << 21),
               Compression::InvalidDataException);
  // A megabyte of zeros packs to about a kilobyte: the bound stops it, not memory.
  EXPECT_THROW(Compression::GzipDecompress(packed, 1000), Compression::InvalidDataException);
  // The limit is inclusive: output of exactly that size passes.
  EXPECT_EQ(Compression::GzipDecompress(packed, 1 << 20).size(), size_t{1} << 20);
}

TEST(Base64, RoundTripsAndRejectsWhatIsNotBase64) {
  // Lengths 0 to 6 cover every remainder modulo 3, and so all the padding forms: none, one sign
  // and two.
  for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    EXPECT_EQ(Base64Decode(Base64Encode(BytesOf(text))), BytesOf(text)) << text;
  }
  EXPECT_EQ(Base64Encode(BytesOf("foobar")), "Zm9vYmFy");
  EXPECT_EQ(Base64Encode(BytesOf("fo")), "Zm8=");
  // In order: a length that is no multiple of 4, a character outside the alphabet, padding in the
  // middle of a group, data after padding, and a space. Each gives an empty optional, not an
  // exception.
  for (const std::string bad : {"Zm9", "Zm9v!mFy", "Z=9v", "Zm8=Zm8=", "plain text"}) {
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace Velmora::Cryptography
