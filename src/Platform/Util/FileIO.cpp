/*
 * Reads and writes whole text files through standard streams, with failures shown by the return
 * value.
 */
#include "Platform/Util/FileIO.h"

#include <fstream>

namespace Velmora::Platform {

bool FileIO::WriteStringToFile(const std::string& filePath, const std::string& data, bool append) {
  std::ofstream file(filePath, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!file) return false;
  file << data;
  // Flushing pushes buffered data out now, so a failed write shows in the state tested next.
  file.flush();
  return static_cast<bool>(file);
}

std::vector<std::string> FileIO::ReadFileToStringsArray(const std::string& filePath) {
  std::vector<std::string> lines;
  std::ifstream file(filePath);
  std::string line;
  while (file && std::getline(file, line)) {
    // Drops the carriage return left by Windows line endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string FileIO::ReadFileToStrings(const std::string& filePath) {
  std::string joined;
  for (const auto& line : ReadFileToStringsArray(filePath)) joined += line;
  return joined;
}

}  // namespace Velmora::Platform
