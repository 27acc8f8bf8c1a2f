/*
 * Reads the store settings from the configuration, with a fallback for each.
 */
#include "GameSave/Store/SaveSettings.h"

#include <cstdlib>

#include "Platform/Settings/AppConfiguration.h"

namespace Velmora::GameSave {
namespace {

// An unset or empty variable is passed over. With neither variable usable, the folder is relative
// to the working directory, so it depends on where the game was started.
std::string DefaultBasePath() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/Grillhaus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/Grillhaus";
  return "./Grillhaus";
}

}  // namespace

SaveSettings SaveSettings::FromConfiguration(const Platform::AppConfiguration& configuration) {
  return SaveSettings{configuration.GetString("GameSaveBasePath", DefaultBasePath()),
                      configuration.GetString("GameSaveBaseKey", "74ljzkgqn6gxmm5l0dvfqdxxi")};
}

}  // namespace Velmora::GameSave
