#pragma once
// What the boot asks of the game's model: the player's save, the time spent offline, the ad
// placements and the first tutorial's record. ModelBoot is the game's own.
#include <memory>
#include <string>

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}
namespace Velmora::Mintwell {
class GameTimeManager;
class ZephraMediationController;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {

class IBootModel {
 public:
  virtual ~IBootModel() = default;
  // True when a save was restored, false for a new player.
  virtual bool LoadPlayerSave() = 0;
  // False when the loaded game cannot be saved (its folder cannot be written): it plays on unsaved.
  virtual bool SavingAvailable() const = 0;
  virtual void HandleOfflineTimeElapsed() = 0;
  virtual void PreloadAds() = 0;
  virtual bool IsTutorialCompleted(const std::string& tutorialId) const = 0;
};

class ModelBoot : public IBootModel {
 public:
  ModelBoot(std::shared_ptr<GameSave::PlayerSaveDataManager> saves,
            std::shared_ptr<Mintwell::GameTimeManager> gameTime,
            std::shared_ptr<Mintwell::ZephraMediationController> mediation);
  bool LoadPlayerSave() override;
  bool SavingAvailable() const override;
  void HandleOfflineTimeElapsed() override;
  // Every placement of the game, queued until the back end has answered the sign-in.
  void PreloadAds() override;
  bool IsTutorialCompleted(const std::string& tutorialId) const override;

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> saves_;
  std::shared_ptr<Mintwell::GameTimeManager> gameTime_;
  std::shared_ptr<Mintwell::ZephraMediationController> mediation_;
};

}  // namespace Velmora::Grillhaus
