#include "Tutorial/Steps/AwaitStageStep.h"

#include <functional>
#include <utility>

#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Tasks/Waits.h"

namespace Velmora::Tutorial {

void AwaitStageStep::Inject(Platform::DiContainer& container) {
  Step<>::Inject(container);
  playerSaveDataManager_ = container.Resolve<GameSave::PlayerSaveDataManager>();
}

Platform::Task<void> AwaitStageStep::Run() {
  // Named first: a lambda made inside the awaited expression would be destroyed twice (GCC 12).
  std::function<bool()> unlocked = [save = playerSaveDataManager_, id = stageId] {
    return save->IsStageUnlocked(id);
  };
  co_await Platform::WaitUntil(std::move(unlocked));
}

}  // namespace Velmora::Tutorial
