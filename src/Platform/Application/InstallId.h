#pragma once
// A random identifier made once per install and kept in the stored settings. Reports that
// need to tell devices apart send this instead of anything read from the hardware, so the
// player's device cannot be recognised across apps or reinstalls.
#include <memory>
#include <string>

namespace Velmora::Platform {

class StoredSettings;

class InstallId {
 public:
  static constexpr const char* SettingKey = "INSTALL_ID";

  explicit InstallId(std::shared_ptr<StoredSettings> settings);

  // The stored id; a new one is made and saved on first use, or when the stored text is not one.
  const std::string& Value();

  // 32 lower-case hex digits from the system's random source.
  static std::string MakeRandomId();
  static bool IsWellFormed(const std::string& id);

 private:
  std::shared_ptr<StoredSettings> settings_;
  std::string value_;
};

}  // namespace Velmora::Platform
