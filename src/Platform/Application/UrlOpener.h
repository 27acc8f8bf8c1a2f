#pragma once
// Opens an address in the desktop's browser. SystemUrlOpener runs "xdg-open" with the address
// as its one argument, never through a shell, so no character of it is interpreted.
#include <string>
#include <vector>

namespace Velmora::Platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the opener could not be started.
  virtual bool OpenURL(const std::string& url) = 0;
};

class SystemUrlOpener : public IUrlOpener {
 public:
  bool OpenURL(const std::string& url) override;
};

// Keeps what it was asked to open (headless runs and tests).
class RecordingUrlOpener : public IUrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace Velmora::Platform
