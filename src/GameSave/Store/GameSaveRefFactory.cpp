/*
 * Builds file-backed stores that share one fallback converter and one file system.
 */
#include "GameSave/Store/GameSaveRefFactory.h"

#include "GameSave/Store/EncryptedGameSave.h"

namespace Velmora::GameSave {

GameSaveRefFactory::GameSaveRefFactory(SaveSettings settings,
                                       std::shared_ptr<DefaultSaveConverter> fallbackConverter,
                                       std::shared_ptr<SaveFileSystem> fileSystem)
    : settings_(std::move(settings)),
      fallbackConverter_(std::move(fallbackConverter)),
      fileSystem_(std::move(fileSystem)) {}

// Two calls with the same name give stores with separate entries, so the later Commit replaces
// what the earlier one wrote.
std::shared_ptr<GameSaveRef> GameSaveRefFactory::Create(const std::string& saveName) const {
  return std::make_shared<EncryptedGameSave>(saveName, settings_, fallbackConverter_, fileSystem_);
}

}  // namespace Velmora::GameSave
