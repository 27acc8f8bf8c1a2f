/*
 * Keeps the stage id and the save data that Inject resolves; Run asks the save data about that id
 * until the stage is unlocked.
 */
#pragma once
// Waits until a stage is unlocked.
#include <memory>
#include <string>

#include "Tutorial/Engine/Step.h"

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Tutorial {

class AwaitStageStep : public CopyableStep<AwaitStageStep> {
 public:
  void Inject(Platform::DiContainer& container) override;
  Platform::Task<void> Run() override;

  std::string stageId;

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager_;
};

}  // namespace Velmora::Tutorial
