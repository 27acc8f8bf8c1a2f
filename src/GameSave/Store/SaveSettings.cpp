#include "GameSave/Store/SaveSettings.h"

#include <cstdlib>

#include "GameSave/Crypto/SettingSource.h"

namespace Velmora::GameSave {
namespace {

std::string DefaultBasePath() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/Grillhaus";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Grillhaus";
  return "./Grillhaus";
}

}  // namespace

SaveSettings SaveSettings::FromConfiguration(const SettingSource& settings) {
  return SaveSettings{settings.GetString("GameSaveBasePath", DefaultBasePath()),
                      settings.GetString("GameSaveBaseKey", "74ljzkgqn6gxmm5l0dvfqdxxi")};
}

}  // namespace Velmora::GameSave
