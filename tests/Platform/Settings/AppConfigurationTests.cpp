/*
 * Checks how AppConfiguration layers its sources: an environment variable beats the settings file,
 * which beats the default passed by the caller. Further tests cover the mapping from key to
 * variable name, strict number parsing, and errors and logs that identify the key or file without
 * revealing a value. They use real process variables and real files in the fixture's folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Settings/AppConfiguration.h"
#include "SettingsTestFolder.h"

using namespace Velmora::Platform;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Sets an environment variable for one test.
class ScopedEnvironment {
 public:
  // The final 1 makes setenv replace a value that is already present.
  ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    ::setenv(name_.c_str(), value.c_str(), 1);
  }
  // Unsets the variable rather than restoring an earlier value, so use names the process does not
  // otherwise need.
  ~ScopedEnvironment() { ::unsetenv(name_.c_str()); }

 private:
  std::string name_;
};

}  // namespace

using AppConfigurationTest = SettingsTestFolder;

// Each key stops at a different layer: store_url is in both sources and the environment wins,
// GameSaveBaseKey is only in the file, and app_version is in neither.
TEST_F(AppConfigurationTest, EnvironmentOverridesFileWhichOverridesDefault) {
  const auto file = folder_ / "settings.json";
  WriteFile(
      file,
      R"({"GameSaveBaseKey": "fromfile", "save_interval": 5, "ratio": 0.25, "store_url": "https://a"})");
  ScopedEnvironment environment("VELMORA_STORE_URL", "https://b");
  const AppConfiguration configuration(file);
  EXPECT_EQ(configuration.GetString("GameSaveBaseKey", "builtin"), "fromfile");
  EXPECT_EQ(configuration.GetString("store_url", "https://c"), "https://b");
  EXPECT_EQ(configuration.GetString("app_version", "1.0"), "1.0");
  EXPECT_EQ(configuration.GetInt("save_interval", 30), 5);
  // 0.25 is exact in binary, so plain equality is enough.
  EXPECT_EQ(configuration.GetFloat("ratio", 1.0), 0.25);
  EXPECT_TRUE(configuration.HasKey("ratio"));
  // A default supplied by the caller does not make a key exist.
  EXPECT_FALSE(configuration.HasKey("app_version"));
}

// An absent file counts as empty and is no error, unlike a file that exists but cannot be parsed.
TEST_F(AppConfigurationTest, MissingFileGivesDefaults) {
  const AppConfiguration configuration(folder_ / "absent.json");
  EXPECT_EQ(configuration.GetInt("save_interval", 30), 30);
}

// Letters are upper-cased, dots and dashes become underscores, and the prefix is added. No
// underscore is inserted at a change of case, so GameSaveBaseKey stays one word.
TEST(AppConfiguration, EnvironmentNames) {
  struct Case {
    const char* key;
    const char* name;
  };
  for (const Case& test :
       {Case{"GameSaveBaseKey", "VELMORA_GAMESAVEBASEKEY"}, Case{"app_version", "VELMORA_APP_VERSION"},
        Case{"Audio.Master-Volume", "VELMORA_AUDIO_MASTER_VOLUME"}}) {
    EXPECT_EQ(AppConfiguration::EnvironmentName(test.key), test.name);
  }
}

// The whole text must be a number: "80x" is refused although it starts with 80. Surrounding blanks
// are tolerated, so " 12 " gives 12.
TEST(AppConfiguration, ValuesThatDoNotParseNameTheKeyButNotTheValue) {
  ScopedEnvironment a("VELMORA_PORT", "80x");
  ScopedEnvironment b("VELMORA_RATIO", "half");
  ScopedEnvironment c("VELMORA_PADDED", " 12 ");
  const AppConfiguration configuration;
  try {
    configuration.GetInt("port", 0);
    FAIL() << "expected FormatException";
  } catch (const FormatException& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"port\""));
    // Configuration values can be secrets and exception texts tend to end up in logs, so the
    // message may name only the key.
    EXPECT_THAT(error.what(), Not(HasSubstr("80x")));
  }
  EXPECT_THROW(configuration.GetFloat("ratio", 0), FormatException);
  EXPECT_EQ(configuration.GetInt("padded", 0), 12);
}

TEST_F(AppConfigurationTest, BrokenFileFailsWithoutQuotingItsSecrets) {
  const auto file = folder_ / "settings.json";
  WriteFile(file, R"({"GameSaveBaseKey": "s3cretpassw0rd)");  // the parser's message would quote it
  // Opened before both loads, so the check at the end covers the log output of the broken file and
  // of the valid one.
  LogCapture capture;
  try {
    AppConfiguration configuration(file);
    FAIL() << "expected FormatException";
  } catch (const FormatException& error) {
    EXPECT_THAT(error.what(), HasSubstr("settings.json"));
    EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
  }
  // Now valid JSON, but with a nested object: that entry is left out while its plain neighbour
  // still loads.
  WriteFile(file, R"({"GameSaveBaseKey": "s3cretpassw0rd", "nested": {"a": 1}})");
  const AppConfiguration configuration(file);
  EXPECT_EQ(configuration.GetString("GameSaveBaseKey", ""), "s3cretpassw0rd");
  EXPECT_FALSE(configuration.HasKey("nested"));
  EXPECT_FALSE(capture.Contains("s3cret"));

  // Well-formed JSON is not enough; the top level must be an object.
  WriteFile(file, "[1, 2]");
  // Braces are needed: with parentheses the statement would declare a variable named file.
  EXPECT_THROW(AppConfiguration{file}, FormatException);
}
