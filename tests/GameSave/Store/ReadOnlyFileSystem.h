#pragma once
// The real file system as a read-only folder (or a full disk) shows it: reads work, every change
// fails as the system call would, whoever runs the test (root writes where a mode bit says no).
#include <memory>
#include <string>
#include <vector>

#include "GameSave/Store/SaveFileSystem.h"
#include "Platform/Core/Exceptions.h"

namespace Velmora::GameSave::Testing {

class ReadOnlyFileSystem final : public SaveFileSystem {
 public:
  bool Exists(const std::string& path) const override { return real_->Exists(path); }
  std::vector<uint8_t> ReadAll(const std::string& path, size_t maxBytes) const override {
    return real_->ReadAll(path, maxBytes);
  }
  void WriteDurably(const std::string& path, std::span<const uint8_t> bytes) override {
    Refuse("Cannot create", path);
    real_->WriteDurably(path, bytes);
  }
  void Rename(const std::string& from, const std::string& to) override {
    Refuse("Cannot rename '" + from + "' to", to);
    real_->Rename(from, to);
  }
  void Remove(const std::string& path) override {
    Refuse("Cannot delete", path);
    real_->Remove(path);
  }
  void SyncDirectory(const std::string& path) override { real_->SyncDirectory(path); }

  // The folder turns writable, as when the player mends its permissions.
  bool readOnly = true;

 private:
  void Refuse(const std::string& what, const std::string& path) const {
    if (readOnly) throw Platform::IOException(what + " '" + path + "': Read-only file system");
  }

  std::shared_ptr<SaveFileSystem> real_ = LocalSaveFileSystem();
};

}  // namespace Velmora::GameSave::Testing
