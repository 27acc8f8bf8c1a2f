/*
 * Fixture that gives settings tests a scratch folder plus raw byte reads and writes, so they can
 * plant damaged files and compare saved ones without using the code under test.
 */
#pragma once
// A fresh folder per test, removed afterwards; named by test and process so parallel runs never meet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class SettingsTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("velmora-settings-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Clears leftovers of an interrupted run whose process id has come round again.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void WriteFile(const std::filesystem::path& path, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text can be read back on
    // return.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string ReadFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
};
