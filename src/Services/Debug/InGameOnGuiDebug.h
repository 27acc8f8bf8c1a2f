#pragma once
// The game's debug menu: cheats and tests over the game's services (save and cloud save,
// currencies, research points, the daily reward, a day away, boosts, ads, rendering), drawn by
// the OnGuiDebugManager on the same object. The last one made is Instance, which the debug
// console's options call.
#include <memory>
#include <string>

#include "Platform/Numbers/BigInteger.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class GraphicsSettings;
}
namespace Velmora::Mintwell {
class AdBoostController;
class BoostController;
class DailyRewardManager;
class GameTimeManager;
class InventoryManager;
class NodeFactoryCollection;
class ResearchController;
class RewardedVideoController;
class SimulationController;
class ZephraMediationController;
}  // namespace Velmora::Mintwell
namespace Velmora::GameSave {
class PlayerSaveDataManager;
}
namespace Velmora::QualityManagement {
class IQualityManager;
}

namespace Velmora::Grillhaus::Debug {

class OnGuiDebugManager;

class InGameOnGuiDebug : public Platform::Component {
 public:
  using BigInteger = Velmora::Platform::BigInteger;

  struct Services {
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories;
    std::shared_ptr<Mintwell::RewardedVideoController> rewardedVideoController;
    std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::SimulationController> simulationController;
    std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager;
    std::shared_ptr<Mintwell::ResearchController> researchController;
    std::shared_ptr<Mintwell::BoostController> boostController;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Mintwell::ZephraMediationController> zephraMediationController;
    std::shared_ptr<QualityManagement::IQualityManager> qualityManager;
    std::shared_ptr<Mintwell::AdBoostController> adBoostController;
    std::shared_ptr<Platform::GraphicsSettings> graphics;
    std::string saveFolder;  // the persistent data directory
  };

  static constexpr const char* SuperCurrency = "super";
  // The first research tree's points: what the "researh1" button credits.
  static constexpr const char* ResearchCurrency = "researchpoint1";
  static constexpr int64_t SimulatedIdleMilliseconds = 86'400'000;

  // The last one made, none once it is destroyed.
  static InGameOnGuiDebug* Instance() { return instance_; }

  void Inject(Services services) { services_ = std::move(services); }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Clears the menu and adds every button again (collapsed).
  void ReloadOnDebugUI();

  void SaveAsync();
  void Save();
  void DeleteSave();
  void PullCloudSave();
  void PushCloudSave();
  void GainResearchPoint1();
  void PlayRewardedVideo();
  void ClaimDailyReward();
  void SimulateIdle();
  void PreloadAd(const std::string& placementId);
  void PlayAd(const std::string& placementId);
  void ClearCash(const std::string& currency);
  void ClearSuperCash();
  void AddCurrency(const std::string& currency, const BigInteger& value);
  void AddSuperCash(const BigInteger& value);
  int GetQualityLevel() const;
  void SetQualityLevel(int level);
  void BoostInfo();
  void LogIncomeEffects();
  void RemoveIncomeEffects();

  // The active stage's currency, empty without an active stage.
  std::string StageCurrency() const;

 private:
  OnGuiDebugManager* Menu();

  Services services_;
  static inline InGameOnGuiDebug* instance_ = nullptr;
};

}  // namespace Velmora::Grillhaus::Debug
