/*
 * Forwards each request of the boot to the manager that owns the matter, keeping no state of its
 * own beyond the shared pointers. The saves and the game time are used without a test, so both
 * must be given.
 */
#include "App/Boot/BootModel.h"

#include "Economy/Videos/PlacementIds.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Simulation/Clock/GameTimeManager.h"

namespace Velmora::Grillhaus {

ModelBoot::ModelBoot(std::shared_ptr<GameSave::PlayerSaveDataManager> saves,
                     std::shared_ptr<Mintwell::GameTimeManager> gameTime,
                     std::shared_ptr<Mintwell::ZephraMediationController> mediation)
    : saves_(std::move(saves)), gameTime_(std::move(gameTime)), mediation_(std::move(mediation)) {}

bool ModelBoot::LoadPlayerSave() { return saves_->LoadPlayerSave(); }

bool ModelBoot::SavingAvailable() const { return saves_->SavingAvailable(); }

void ModelBoot::HandleOfflineTimeElapsed() { gameTime_->HandleOfflineTimeElapsed(); }

void ModelBoot::PreloadAds() {
  // The mediation may be null; the boot then simply goes on without preloading ads.
  if (mediation_) Mintwell::PlacementIds::PreloadAds(*mediation_);
}

bool ModelBoot::IsTutorialCompleted(const std::string& tutorialId) const {
  return saves_->isTutorialCompleted(tutorialId);
}

}  // namespace Velmora::Grillhaus
