/*
 * Checks that an install id is created once, stored in the settings and read back from there, and
 * that a malformed stored value is replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Application/InstallId.h"
#include "Platform/Settings/StoredSettings.h"

using Velmora::Platform::InstallId;
using Velmora::Platform::StoredSettings;

TEST(InstallIdTest, IsMadeOnceAndKeptAcrossRestarts) {
  const auto folder = std::filesystem::temp_directory_path() / ("install-id-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::string first;
  {
    // The scope ends the first id and its settings before the same folder is opened again, as a
    // restart would.
    InstallId id(std::make_shared<StoredSettings>(folder));
    first = id.Value();
    EXPECT_TRUE(InstallId::IsWellFormed(first)) << first;
    EXPECT_EQ(id.Value(), first);
  }
  InstallId again(std::make_shared<StoredSettings>(folder));
  EXPECT_EQ(again.Value(), first);
  std::filesystem::remove_all(folder);
}

TEST(InstallIdTest, AStoredValueThatIsNoIdIsReplaced) {
  auto settings = std::make_shared<StoredSettings>();
  settings->SetString(InstallId::SettingKey, "device-serial; rm -rf");
  InstallId id(settings);
  EXPECT_TRUE(InstallId::IsWellFormed(id.Value()));
  EXPECT_EQ(settings->GetString(InstallId::SettingKey), id.Value());
}

// Both ids come from one process on one machine, so the value cannot depend on the device alone.
TEST(InstallIdTest, TwoInstallsGetDifferentIds) {
  InstallId a(std::make_shared<StoredSettings>());
  InstallId b(std::make_shared<StoredSettings>());
  EXPECT_NE(a.Value(), b.Value());
}
