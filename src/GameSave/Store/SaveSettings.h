#pragma once
// The two settings every store is made with.
#include <string>

namespace Velmora::Platform {
class AppConfiguration;
}  // namespace Velmora::Platform

namespace Velmora::GameSave {

struct SaveSettings {
  std::string basePath;  // "GameSaveBasePath": the folder of the save files
  std::string baseKey;   // "GameSaveBaseKey": the save password; never logged

  // "GameSaveBasePath" defaults to the user's data folder for the game, "GameSaveBaseKey" to the
  // password the shipped saves were made with.
  static SaveSettings FromConfiguration(const Platform::AppConfiguration& configuration);
};

}  // namespace Velmora::GameSave
