/*
 * Carries out the file steps of a save with POSIX calls and turns failed ones into IOException
 * with the path and the system's reason. A scoped owner closes descriptors, also when a step
 * throws. WriteDurably truncates its target in place, so replacing a save without risk to the old
 * one takes three calls in order: WriteDurably to another name, Rename over the save, then
 * SyncDirectory on the folder. KeepAside is built on the virtual Exists and Rename, so it works
 * with another file system too.
 */
#include "GameSave/Store/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave {
namespace {

using Platform::IOException;

// Reads errno, so it has to run right after the failed call, before another call can overwrite the
// reason.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw IOException(what + " '" + path + "': " + std::strerror(errno));
}

// Owns one descriptor. Copying is deleted because two owners would close the same number twice.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

class LocalFileSystem : public SaveFileSystem {
 public:
  bool Exists(const std::string& path) const override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
  }

  std::vector<uint8_t> ReadAll(const std::string& path, size_t maxBytes) const override {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) Fail("Cannot open", path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) Fail("Cannot read", path);
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly maxBytes passes.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
      throw IOException("The file '" + path + "' holds " + std::to_string(info.st_size) +
                        " bytes, more than " + std::to_string(maxBytes));
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // A read may return fewer bytes than asked for, so each round goes on at `done`; a read
    // interrupted by a signal is repeated. Bytes appended after the fstat are not read.
    while (done < bytes.size()) {
      const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("Cannot read", path);
      if (n == 0) break;  // shrank while reading
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
  }

  void WriteDurably(const std::string& path, std::span<const uint8_t> bytes) override {
    // The error is dropped because a folder that could not be made lets the open below fail, which
    // reports it.
    std::error_code ignored;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) Fail("Cannot create", path);
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail("Cannot write", path);
      done += static_cast<size_t>(n);
    }
    // The flush comes before any rename, or a crash could leave the new name pointing at contents
    // that never reached the device.
    if (::fsync(file.get()) != 0) Fail("Cannot flush", path);
    // Released first, so the destructor does not close the number again when this close fails.
    if (::close(file.release()) != 0) Fail("Cannot close", path);
  }

  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename '" + from + "' to", to);
  }

  void Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot delete", path);
  }

  void SyncDirectory(const std::string& path) override {
    FileHandle folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) Fail("Cannot open the folder", path);
    if (::fsync(folder.get()) != 0) Fail("Cannot flush the folder", path);
  }
};

}  // namespace

std::string SaveFileSystem::KeepAside(const std::string& path, std::string_view tag) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string stem = path + "." + std::string(tag) + "-" + stamp;
  std::string aside = stem;
  // The stamp counts whole seconds, so a second file set aside within the same second needs the
  // numbered suffix.
  for (int n = 2; Exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  Rename(path, aside);
  return aside;
}

std::shared_ptr<SaveFileSystem> LocalSaveFileSystem() {
  static const std::shared_ptr<SaveFileSystem> instance = std::make_shared<LocalFileSystem>();
  return instance;
}

}  // namespace Velmora::GameSave
