/*
 * Gives a test a private directory under the system's temporary path, made in the constructor and
 * deleted with its content in the destructor. The static helpers read and write whole files as raw
 * bytes, so a test can look at a save without the store.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Velmora::GameSave::Testing {

class SaveTestFolder {
 public:
  SaveTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-save-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~SaveTestFolder() {
    std::error_code ignored;
    // The error_code form reports a failed removal there instead of throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  SaveTestFolder(const SaveTestFolder&) = delete;
  SaveTestFolder& operator=(const SaveTestFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  static std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
};

}  // namespace Velmora::GameSave::Testing
