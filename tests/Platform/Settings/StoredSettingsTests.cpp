/*
 * Exercises StoredSettings as a typed key-value store backed by a JSON file: values go in through
 * setters, reach the disk on Save or when the store is destroyed, and are read back by a second
 * store opened on the same folder. The remaining tests cover what must hold when something goes
 * wrong, such as a failed write, a damaged file or entries of a kind the store does not know.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/StoredSettings.h"
#include "SettingsTestFolder.h"

using namespace Velmora::Platform;

using StoredSettingsTest = SettingsTestFolder;

// Every default passed on reading differs from the stored value, so a lost key cannot pass
// unnoticed.
TEST_F(StoredSettingsTest, ValuesSurviveSaveAndReload) {
  {
    StoredSettings settings(folder_);
    // 0.1 has no exact binary form, so the exact comparison after reloading requires the file to
    // carry enough digits to restore the same float.
    settings.SetFloat("MASTER_VOLUME", 0.1f);
    settings.SetFloat("MUSIC_VOLUME", 1.0f);  // integral, must come back as a float
    settings.SetInt("QUALITY", std::numeric_limits<int32_t>::min());
    settings.SetInt("MAX", std::numeric_limits<int32_t>::max());
    settings.SetString("LOCALE", "ja");
    // Covers a quote and a line break, which JSON must escape, together with text outside ASCII.
    settings.SetString("ACCOUNT_CREATION_LOG", "quote \" and 日本語\nline");
    settings.Save();
  }
  StoredSettings reloaded(folder_);
  EXPECT_EQ(reloaded.GetFloat("MASTER_VOLUME", 1.0f), 0.1f);
  EXPECT_EQ(reloaded.GetFloat("MUSIC_VOLUME", 0.5f), 1.0f);
  EXPECT_EQ(reloaded.GetInt("QUALITY", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reloaded.GetInt("MAX", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(reloaded.GetString("LOCALE", "en"), "ja");
  EXPECT_EQ(reloaded.GetString("ACCOUNT_CREATION_LOG"), "quote \" and 日本語\nline");
}

// A getter answers only for the kind that was stored and never converts: the int 1 read as a float
// gives the default 0.75.
TEST_F(StoredSettingsTest, MissingKeysAndOtherKindsGiveTheDefault) {
  StoredSettings settings;  // in memory
  settings.SetInt("SFX_VOLUME", 1);
  EXPECT_EQ(settings.GetFloat("SFX_VOLUME", 0.75f), 0.75f);  // an int is not a float
  EXPECT_EQ(settings.GetString("SFX_VOLUME", "none"), "none");
  EXPECT_EQ(settings.GetInt("SFX_VOLUME", 9), 1);
  EXPECT_EQ(settings.GetFloat("MASTER_VOLUME", 1.0f), 1.0f);
  EXPECT_EQ(settings.GetString("LOCALE"), "");

  settings.SetString("SFX_VOLUME", "loud");  // a set replaces the kind too
  EXPECT_EQ(settings.GetInt("SFX_VOLUME", 9), 9);
  EXPECT_TRUE(settings.HasKey("SFX_VOLUME"));
  settings.DeleteKey("SFX_VOLUME");
  EXPECT_FALSE(settings.HasKey("SFX_VOLUME"));
  // Deleting an absent key is allowed and does nothing.
  settings.DeleteKey("never there");
  settings.Save();  // nothing to write to
  EXPECT_TRUE(settings.FilePath().empty());
}

// The first Save puts the key on disk, so the second has to take it out again; without it the key
// would never have reached the file.
TEST_F(StoredSettingsTest, DeletedKeysStayDeletedAfterReload) {
  {
    StoredSettings settings(folder_);
    settings.SetString("ASSET_PACK_GUID", "build-1");
    settings.SetString("LOCALE", "de");
    settings.Save();
    settings.DeleteKey("ASSET_PACK_GUID");
    settings.Save();
  }
  StoredSettings reloaded(folder_);
  EXPECT_FALSE(reloaded.HasKey("ASSET_PACK_GUID"));
  EXPECT_EQ(reloaded.GetString("LOCALE"), "de");
}

// JSON has no form for NaN or infinity. Refusing them in the setter means the store is left
// without the key and a later Save cannot fail over it.
TEST_F(StoredSettingsTest, FloatsJsonCannotHoldAreRefused) {
  StoredSettings settings;
  for (const float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(settings.SetFloat("MASTER_VOLUME", bad), ArgumentException);
  }
  EXPECT_FALSE(settings.HasKey("MASTER_VOLUME"));
}

TEST_F(StoredSettingsTest, FailedSaveLeavesThePreviousFileWhole) {
  StoredSettings settings(folder_);
  settings.SetString("LOCALE", "fr");
  settings.Save();
  const std::string before = ReadFile(settings.FilePath());

  // A directory where the temporary file goes makes the write fail before the rename.
  auto temporary = settings.FilePath();
  // Appends to the file name itself; the / operator would name a child of the settings file
  // instead.
  temporary += ".tmp";
  // The entry inside keeps the directory from being empty, so a plain remove or a rename cannot
  // clear it out of the way.
  std::filesystem::create_directories(temporary / "blocker");
  settings.SetString("LOCALE", "it");
  EXPECT_THROW(settings.Save(), IOException);
  EXPECT_EQ(ReadFile(settings.FilePath()), before);

  std::filesystem::remove_all(temporary);
  settings.Save();  // the change is still pending and gets written now
  EXPECT_EQ(StoredSettings(folder_).GetString("LOCALE"), "it");
  // After a successful save the temporary file has become the settings file, so nothing is left
  // under its name.
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

// The store is a temporary destroyed at the end of its statement, so the value can only have been
// written by its destructor.
TEST_F(StoredSettingsTest, UnsavedChangesAreWrittenWhenTheStoreEnds) {
  { StoredSettings(folder_).SetInt("QUALITY", 2); }
  EXPECT_EQ(StoredSettings(folder_).GetInt("QUALITY", 0), 2);
}

// Two levels are missing, so creating just the last one would not do.
TEST_F(StoredSettingsTest, SaveCreatesAMissingFolder) {
  const auto nested = folder_ / "a" / "b";
  StoredSettings settings(nested);
  settings.SetInt("QUALITY", 1);
  settings.Save();
  EXPECT_TRUE(std::filesystem::exists(nested / StoredSettings::FileName));
}

TEST_F(StoredSettingsTest, BrokenFileIsMovedAsideNotOverwritten) {
  const auto file = folder_ / StoredSettings::FileName;
  // Cut off after the comma. Although LOCALE could still be made out, nothing from a damaged file
  // is taken over.
  WriteFile(file, "{\"LOCALE\": \"en\",");
  // Must exist before the store, because the file is read, and the warning logged, during
  // construction.
  LogCapture capture;
  StoredSettings settings(folder_);
  EXPECT_FALSE(settings.HasKey("LOCALE"));
  EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 1u);
  auto aside = file;
  aside += ".corrupt";
  // The original bytes survive under the new name, so the next save cannot destroy what a user
  // might still recover.
  EXPECT_EQ(ReadFile(aside), "{\"LOCALE\": \"en\",");
}

// One odd entry does not spoil the file. A boolean and a list have no matching kind, 3000000000
// exceeds the int32 maximum of 2147483647, and 1e300 exceeds the largest float of about 3.4e38.
// Each is dropped with a log line naming its key, while LOCALE and QUALITY load.
TEST_F(StoredSettingsTest, ValuesOfUnknownKindsAreSkippedOnLoad) {
  WriteFile(
      folder_ / StoredSettings::FileName,
      R"({"LOCALE": "en", "MUTED": true, "LIST": [1], "BIG": 3000000000, "HUGE": 1e300, "QUALITY": -3})");
  LogCapture capture;
  StoredSettings settings(folder_);
  EXPECT_EQ(settings.GetString("LOCALE"), "en");
  EXPECT_EQ(settings.GetInt("QUALITY", 0), -3);
  for (const char* skipped : {"MUTED", "LIST", "BIG", "HUGE"}) {
    EXPECT_FALSE(settings.HasKey(skipped)) << skipped;
    EXPECT_TRUE(capture.Contains(std::string("\"") + skipped + "\"")) << skipped;
  }
}
