#pragma once
// Makes a new, independent store per call, also for a name another store already uses.
#include <memory>
#include <string>

#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Store/SaveFileSystem.h"
#include "GameSave/Store/SaveSettings.h"

namespace Velmora::GameSave {

class GameSaveRefFactory {
 public:
  GameSaveRefFactory(SaveSettings settings, std::shared_ptr<DefaultSaveConverter> fallbackConverter,
                     std::shared_ptr<SaveFileSystem> fileSystem = LocalSaveFileSystem());

  std::shared_ptr<GameSaveRef> Create(const std::string& saveName) const;

 private:
  SaveSettings settings_;
  std::shared_ptr<DefaultSaveConverter> fallbackConverter_;
  std::shared_ptr<SaveFileSystem> fileSystem_;
};

}  // namespace Velmora::GameSave
