#pragma once
// The file operations of a commit and a load, behind a seam so tests can stop a commit
// between any two steps.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::GameSave {

class SaveFileSystem {
 public:
  virtual ~SaveFileSystem() = default;
  virtual bool Exists(const std::string& path) const = 0;
  // IOException when the file cannot be read or holds more than maxBytes.
  virtual std::vector<uint8_t> ReadAll(const std::string& path, size_t maxBytes) const = 0;
  // Creates (with missing parent folders) or truncates the file, writes every byte, flushes it to
  // the device and closes it.
  virtual void WriteDurably(const std::string& path, std::span<const uint8_t> bytes) = 0;
  // Replaces `to` by `from` in one step.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // A missing file is no error.
  virtual void Remove(const std::string& path) = 0;
  // Makes the folder's entries (new names, renames) durable.
  virtual void SyncDirectory(const std::string& path) = 0;

  // Keeps a file the game will not use under "<path>.<tag>-<UTC time>" (then "-2", "-3", ... when
  // that name is taken), never over another file; the name it went to. Throws what Rename throws.
  std::string KeepAside(const std::string& path, std::string_view tag);
};

// The real file system (POSIX calls).
std::shared_ptr<SaveFileSystem> LocalSaveFileSystem();

}  // namespace Velmora::GameSave
