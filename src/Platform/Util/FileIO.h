#pragma once
// Whole-file text helpers that report failure instead of throwing.
#include <string>
#include <vector>

namespace Velmora::Platform {

struct FileIO {
  // False on any error.
  static bool WriteStringToFile(const std::string& filePath, const std::string& data, bool append);
  // Every line joined without separators; "" when the file cannot be opened.
  static std::string ReadFileToStrings(const std::string& filePath);
  static std::vector<std::string> ReadFileToStringsArray(const std::string& filePath);
};

}  // namespace Velmora::Platform
