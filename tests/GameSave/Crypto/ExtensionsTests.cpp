/*
 * Checks the byte and text forms of the encryption helpers, the compression helpers, and the
 * preference store that encrypts its keys and values. The byte form throws on input it cannot
 * decrypt, while the text form hands such input back unchanged. Text encryption has to be
 * deterministic, because a preference is found by its encrypted name. The encryption key and the
 * preference store are both shared by the whole process: the key is fixed once used, and the store
 * is swapped in and out around each test.
 */
#include <gtest/gtest.h>

#include "GameSave/Crypto/CompressionExtensions.h"
#include "GameSave/Crypto/CryptoErrors.h"
#include "GameSave/Crypto/CryptographyExtensions.h"
#include "GameSave/Crypto/EncryptedPlayerPrefs.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Platform/Settings/StoredSettings.h"

namespace Velmora::Cryptography {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Padding is always added, so even empty input becomes one full 16-byte block. The 32-byte key
// selects AES-256, and the IV is as long as one block.
TEST(CryptographyExtensions, BytesRoundTripAndEmptyInputGivesOneBlock) {
  const auto cipher = Extensions::GetEncrypted(std::vector<uint8_t>());
  EXPECT_EQ(cipher.size(), 16u);
  EXPECT_TRUE(Extensions::GetDecrypted(cipher).empty());
  EXPECT_EQ(Extensions::KEY().size(), 32u);
  EXPECT_EQ(Extensions::IV().size(), 16u);

  const auto bundle = Bytes("asset bundle bytes");
  EXPECT_EQ(Extensions::GetDecrypted(Extensions::GetEncrypted(bundle)), bundle);
  // The text is 17 bytes long, which is not a whole number of 16-byte blocks.
  EXPECT_THROW(Extensions::GetDecrypted(Bytes("seventeen bytes..")), CryptographicException);
}

TEST(CryptographyExtensions, TextFormIsDeterministicAndNeverFails) {
  EXPECT_EQ(Extensions::GetEncrypted(std::string("SFX_VOLUME")),
            Extensions::GetEncrypted(std::string("SFX_VOLUME")));
  EXPECT_EQ(Extensions::GetDecrypted(Extensions::GetEncrypted(std::string("0.75"))), "0.75");
  // Not Base64, and Base64 that is no cipher text of this key: both come back unchanged.
  EXPECT_EQ(Extensions::GetDecrypted(std::string("stored in the clear")), "stored in the clear");
  // This decodes to 16 bytes, one whole block, so its length alone does not rule it out and the
  // decryption itself has to fail.
  EXPECT_EQ(Extensions::GetDecrypted(std::string("AAAAAAAAAAAAAAAAAAAAAA==")), "AAAAAAAAAAAAAAAAAAAAAA==");
}

TEST(CryptographyExtensions, KeysCannotChangeOnceInUse) {
  // Asking for the key counts as using it, so the test holds even when it runs alone or first.
  Extensions::KEY();
  EXPECT_THROW(Extensions::Configure(Platform::AppConfiguration()), Platform::InvalidOperationException);
}

TEST(CompressionExtensions, DecompressesWhatItCompressedAndRejectsOtherBytes) {
  const auto manifest = Bytes("{\"bundles\":[\"main\",\"audio\"]}");
  EXPECT_EQ(Compression::Extensions::GetDecompressed(Compression::Extensions::GetCompressed(manifest)),
            manifest);
  // The manifest is plain JSON and lacks the gzip header.
  EXPECT_THROW(Compression::Extensions::GetDecompressed(manifest), Compression::InvalidDataException);
}

TEST(CompressionExtensions, AsyncFormDecompressesOnAWorkerAndFailsTheTask) {
  const auto manifest = Bytes("manifest");
  // The loop and its driver are set up before the tasks start, and the frames run below let both
  // tasks finish.
  Platform::GameLoop loop;
  Platform::HeadlessDriver driver{loop};
  auto good = Compression::Extensions::GetDecompressedAsync(Compression::Extensions::GetCompressed(manifest));
  auto bad = Compression::Extensions::GetDecompressedAsync(manifest);
  // A failed task counts as completed too, so the wait ends for both.
  ASSERT_TRUE(driver.RunFramesUntil([&] { return good.IsCompleted() && bad.IsCompleted(); }));
  EXPECT_EQ(good.Result(), manifest);
  ASSERT_TRUE(bad.IsFaulted());
  // The worker's exception is kept in the task and surfaces only when the result is asked for.
  EXPECT_THROW(bad.Result(), Compression::InvalidDataException);
}

// The preferences are static, so each test installs its own store and removes it afterwards;
// otherwise values would leak into later tests. Holding prefs_ here also lets a test look at what
// was really stored.
class EncryptedPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { EncryptedPlayerPrefs::UseStore(prefs_); }
  void TearDown() override { EncryptedPlayerPrefs::UseStore(nullptr); }
  std::shared_ptr<Platform::StoredSettings> prefs_ = std::make_shared<Platform::StoredSettings>();
};

TEST_F(EncryptedPlayerPrefsTest, StoresKeysAndValuesEncrypted) {
  EncryptedPlayerPrefs::SetString("LOCALE", "de");
  EXPECT_FALSE(prefs_->HasKey("LOCALE"));
  // Encrypting the name again gives the same text, which is how the stored entry can be found.
  const std::string storedKey = Extensions::GetEncrypted(std::string("LOCALE"));
  ASSERT_TRUE(prefs_->HasKey(storedKey));
  EXPECT_NE(prefs_->GetString(storedKey), "de");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("LOCALE"), "de");
  EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("LOCALE"));
  EncryptedPlayerPrefs::DeleteKey("LOCALE");
  EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("LOCALE"));
  // Nothing is compared here; the call only has to return without throwing.
  EncryptedPlayerPrefs::Save();
}

TEST_F(EncryptedPlayerPrefsTest, AbsentOrUnparsableValuesGiveTheDefault) {
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("ABSENT", "fallback text"), "fallback text");
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("ABSENT", 42), 42u);
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("ABSENT"), 0u);
  EncryptedPlayerPrefs::SetString("COUNT", "not a number");
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("COUNT", 7), 7u);
  // This is 2^64 - 1, the largest unsigned 64-bit value, which a signed parse could not hold.
  EncryptedPlayerPrefs::SetULong("COUNT", 18446744073709551615ull);
  EXPECT_EQ(EncryptedPlayerPrefs::GetULong("COUNT", 7), 18446744073709551615ull);
}

}  // namespace
}  // namespace Velmora::Cryptography
