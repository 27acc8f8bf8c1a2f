#include <gtest/gtest.h>

#include <map>

#include "GameSave/Crypto/CompressionExtensions.h"
#include "GameSave/Crypto/CryptoErrors.h"
#include "GameSave/Crypto/CryptographyExtensions.h"
#include "GameSave/Crypto/EncryptedPlayerPrefs.h"
#include "GameSave/Crypto/SettingSource.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::Cryptography {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(CryptographyExtensions, BytesRoundTripAndEmptyInputGivesOneBlock) {
  const auto cipher = Extensions::GetEncrypted(std::vector<uint8_t>());
  EXPECT_EQ(cipher.size(), 16u);
  EXPECT_TRUE(Extensions::GetDecrypted(cipher).empty());
  EXPECT_EQ(Extensions::KEY().size(), 32u);
  EXPECT_EQ(Extensions::IV().size(), 16u);

  const auto bundle = Bytes("asset bundle bytes");
  EXPECT_EQ(Extensions::GetDecrypted(Extensions::GetEncrypted(bundle)), bundle);
  EXPECT_THROW(Extensions::GetDecrypted(Bytes("seventeen bytes..")), CryptographicException);
}

TEST(CryptographyExtensions, TextFormIsDeterministicAndNeverFails) {
  EXPECT_EQ(Extensions::GetEncrypted(std::string("SFX_VOLUME")), Extensions::GetEncrypted(std::string("SFX_VOLUME")));
  EXPECT_EQ(Extensions::GetDecrypted(Extensions::GetEncrypted(std::string("0.75"))), "0.75");
  // Not Base64, and Base64 that is no cipher text of this key: both come back unchanged.
  EXPECT_EQ(Extensions::GetDecrypted(std::string("stored in the clear")), "stored in the clear");
  EXPECT_EQ(Extensions::GetDecrypted(std::string("AAAAAAAAAAAAAAAAAAAAAA==")), "AAAAAAAAAAAAAAAAAAAAAA==");
}

TEST(CryptographyExtensions, KeysCannotChangeOnceInUse) {
  Extensions::KEY();
  EXPECT_THROW(Extensions::Configure(GameSave::EnvironmentSettingSource()), Platform::InvalidOperationException);
}

TEST(CompressionExtensions, DecompressesWhatItCompressedAndRejectsOtherBytes) {
  const auto manifest = Bytes("{\"bundles\":[\"main\",\"audio\"]}");
  EXPECT_EQ(Compression::Extensions::GetDecompressed(Compression::Extensions::GetCompressed(manifest)), manifest);
  EXPECT_EQ(Compression::Extensions::GetDecompressedAsync(Compression::Extensions::GetCompressed(manifest)).get(), manifest);
  EXPECT_THROW(Compression::Extensions::GetDecompressed(manifest), Compression::InvalidDataException);
  EXPECT_THROW(Compression::Extensions::GetDecompressedAsync(manifest).get(), Compression::InvalidDataException);
}

class MemoryPrefs : public PlayerPrefsStore {
 public:
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
  }
  void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
  bool HasKey(const std::string& key) const override { return values.contains(key); }
  void DeleteKey(const std::string& key) override { values.erase(key); }
  void Save() override { ++saves; }

  std::map<std::string, std::string> values;
  int saves = 0;
};

class EncryptedPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { EncryptedPlayerPrefs::UseStore(prefs); }
  void TearDown() override { EncryptedPlayerPrefs::UseStore(nullptr); }
  std::shared_ptr<MemoryPrefs> prefs = std::make_shared<MemoryPrefs>();
};

TEST_F(EncryptedPlayerPrefsTest, StoresKeysAndValuesEncrypted) {
  EncryptedPlayerPrefs::SetString("LOCALE", "de");
  ASSERT_EQ(prefs->values.size(), 1u);
  EXPECT_NE(prefs->values.begin()->first, "LOCALE");
  EXPECT_NE(prefs->values.begin()->second, "de");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOCALE"), "de");
  EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("LOCALE"));
  EncryptedPlayerPrefs::DeleteKey("LOCALE");
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("LOCALE"));
  EncryptedPlayerPrefs::Save();
  EXPECT_EQ(prefs->saves, 1);
}

TEST_F(EncryptedPlayerPrefsTest, AbsentOrUnparsableValuesGiveTheDefault) {
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("ABSENT", "fallback text"), "fallback text");
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("ABSENT", 42), 42u);
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("ABSENT"), 0u);
  EncryptedPlayerPrefs::SetString("COUNT", "not a number");
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("COUNT", 7), 7u);
  EncryptedPlayerPrefs::SetULong("COUNT", 18446744073709551615ull);
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("COUNT", 7), 18446744073709551615ull);
}

}  // namespace
}  // namespace Velmora::Cryptography
