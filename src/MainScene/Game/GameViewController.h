#pragma once
// The factory screen: the page stack of GameView laid over the active stage's factory. It
// shows one page panel at a time and turns the events of those panels, of the on-screen layer
// and of the screen's buttons into calls on the in-game driver, the manager controller, the
// economy services, the meta screens and the link router; it holds no game rules of its own.
// Its operations are spread over a few sources by flow: this one (pages, start-up, buttons
// and gates, level-up, managers), the reward and ad flows, idle income and prestige, new lines
// and barriers, inventory and item use, and the answers to the operations' events. Main thread
// only.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "App/Operations/PlayerOperations.h"
#include "MainScene/Game/FactoryScreenServices.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Main/ScreenContracts.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"

namespace Velmora::Platform {
class IAudioManager;
class InstallId;
template <class T, class... Args>
class Factory;
namespace Gui {
class RectTransform;
}
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
class AdBoostController;
class AnalyticsEventController;
class BaseNode;
class BoostController;
class DataManager;
class DefaultShopPackageManager;
class GameTimeManager;
class IdleCashCalculator;
class InstantCashController;
class InventoryManager;
class ManagerCollection;
class NodeBarrierController;
class NodeFactoryCollection;
class PrestigeController;
class RewardedVideoController;
class SimulationController;
}  // namespace Velmora::Mintwell

namespace Velmora::GameSave {
class PlayerSaveDataManager;
}

namespace Velmora::Localization {
class ILocalizationManager;
}

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus {
class IconManager;
class InGameCameraController;
class InGameController;
class ManagerController;
namespace Production {
class ProductionStateController;
}
namespace Transport {
class TransportStateController;
}
namespace Warehouse {
class WarehouseStateController;
}
}  // namespace Velmora::Grillhaus

namespace Velmora::Grillhaus::Scenes::Common::Controllers {
class MessagePrompt;
}
namespace Velmora::Grillhaus::Scenes::MainScene::Views {
using MessagePrompt = Common::Controllers::MessagePrompt;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class MainViewController;
class FrontParticleEffectViewController;
class SuccessfulPopupViewController;

class GameViewController : public UI::ViewController<Views::GameView>, public IFactoryScreen {
 public:
  // The completion action of a currency flight; an empty one is skipped.
  using NextAction = std::function<void()>;
  // Not used by the screen.
  enum class TypeOfNode : int32_t { Worker = 0, Elevator = 1, Warehouse = 2 };

  // What the container hands the controller, named as the controller uses them. The root
  // controller is not among them: it holds this controller, so it is resolved on first use.
  struct Services {
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::AdBoostController> adBoostController;
    std::shared_ptr<Mintwell::BoostController> boostController;
    std::shared_ptr<Mintwell::DataManager> dataManager;
    std::shared_ptr<Mintwell::InstantCashController> instantCashController;
    std::shared_ptr<Mintwell::ManagerCollection> managerCollection;
    std::shared_ptr<Mintwell::SimulationController> simulationController;
    std::shared_ptr<IconManager> iconManager;
    std::shared_ptr<Mintwell::RewardedVideoController> rewardedVideoController;
    std::shared_ptr<Platform::IAudioManager> audioManager;
    std::shared_ptr<ITutorialController> tutorialController;
    std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<Mintwell::DefaultShopPackageManager> shopPackageManager;
    std::shared_ptr<Mintwell::IdleCashCalculator> idleCashCalculator;
    std::shared_ptr<Mintwell::PrestigeController> prestigeController;
    std::shared_ptr<IIAPBannerFullPanelViewController> iapBannerFullPanelViewController;
    std::shared_ptr<IShopViewController> shopViewController;
    std::shared_ptr<FrontParticleEffectViewController> frontParticleEffectViewController;
    std::shared_ptr<IGetSuperCashPrompt> getSuperCashDialogViewController;
    std::shared_ptr<Platform::Factory<Views::MessagePrompt, std::string>> messagePromptFactory;
    std::shared_ptr<Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<SuccessfulPopupViewController> successfulPopupViewController;
    std::shared_ptr<Production::ProductionStateController> productionStateController;
    std::shared_ptr<Transport::TransportStateController> transportStateController;
    std::shared_ptr<Warehouse::WarehouseStateController> warehouseStateController;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<InGameController> inGameController;
    // The player's operations, which the screen calls and whose events it shows.
    std::shared_ptr<Operations::PlayerOperations> operations;
    std::shared_ptr<ManagerController> managerController;
    // A scene component of the factory; none in runs without a camera.
    Platform::Gui::ComponentRef<InGameCameraController> inGameCameraController;
    std::shared_ptr<Mintwell::NodeBarrierController> nodeBarrierController;
    // The time of the notifications the rewards schedule.
    std::shared_ptr<Mintwell::GameTimeManager> gameTimeManager;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Mintwell::AnalyticsEventController> analyticsEventController;
    std::shared_ptr<INotificationController> notificationController;
    // The start-up device report: what the device says of itself, and the install's own id
    // in place of any hardware id.
    std::shared_ptr<IDeviceDescriptionSource> deviceDescription;
    std::shared_ptr<Platform::InstallId> installId;
  };

  GameViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                     Views::GameView* view, Services services);
  ~GameViewController() override;

  // --- Pages (the controller's own) ---
  void Start() override;
  void GoTo(int index, bool hide) override;
  void Refresh() override;
  void CloseAllExtraPopup();
  void ShowItemUseConfirmPopup();
  void RefreshGamePlayPanel();

  // --- Level-up panel ---
  void OpenLevelUpPanel(const std::string& nodeId);
  void SwitchLevelUpPanelPage(const std::string& curId, bool isNext);

  // --- Manager panel and overview ---
  void ShowInGameManagerPanel(const std::string& nodeId) override;
  void ShowInGameManagerPanel(const std::shared_ptr<Mintwell::BaseNode>& node);
  void SwitchManagerPanelPage(const std::string& curId, bool isNext);

  // --- Idle income, prestige and reward popups ---
  void ShowRatingPopup(const std::string& currency, const Platform::BigInteger& amount) override;

  // --- On-screen layer ---
  void RefreshGamePlayPanelData();

  // --- Reward and ad flows ---
  void CallIdleIncomePanel() override;
  Platform::Task<void> ShowBoostAdAsync();
  Platform::Task<void> ShowIdleCashAdAsync();
  Platform::Task<void> ShowSpeedUpBarrierAdAsync(std::string nodeId);
  void TriggerSuperCashRewardCollectEffect(const std::string& key, const Platform::BigInteger& value,
                                           NextAction action);
  void TriggerCurrencyCollectToHeaderAnim(const std::string& key, const Platform::BigInteger& value,
                                          Platform::Gui::RectTransform* spawnPointTransform,
                                          NextAction action);
  void CollectIdleCash(bool isBoosted);
  void CollectInstantCash(const std::string& instantCashId);

  // Nothing calls these; they do nothing.
  void InsertDataToLevelUpPanel() {}
  void LevelUpNode(const std::string& /*nodeId*/, int32_t /*increasedLv*/,
                   const Platform::BigInteger& /*cost*/) {}
  void ChangeNodeManager(const std::string& /*nodeId*/, const std::string& /*newManagerId*/) {}
  void ActiveManagerSkill(const std::string& /*nodeId*/, const std::string& /*managerId*/) {}

  // The current stage's unlocked floors as last read by paging and the on-screen layer.
  int32_t NumOfProductionLineUnlocked() const { return numOfProductionLineUnlocked_; }

 private:
  // Start-up steps, each adding its subscriptions to the controller's disposables.
  void NumberPanels();
  void SubscribeButtons();
  void RegisterFeatureGates();
  void SendDeviceReport();
  void SubscribeLevelUpFlows();
  void SubscribeManagerFlows();
  void SubscribeShopPrompts();
  void PreloadSoundCues();
  // The subscriptions of the flows kept in their own sources (the reward and ad flows, idle
  // income and prestige, new lines and barriers, inventory, the on-screen layer's data).
  void SubscribeIdleIncomeAndRewardFlows();
  void SubscribeNewLineAndBarrierFlows();
  void SubscribeInventoryFlows();
  void SubscribeOnScreenLayer();
  // The screen's answers to the operations' events: refusals told as toasts, rewards flown to
  // the header, the on-screen layer refreshed, the manager page opened from a manager slot.
  void SubscribeOperations();
  // The level-up page on `page` of its paging, showing that node.
  void OpenLevelUpPanelOnPage(int32_t page, const std::string& nodeId);
  // Fills the prestige panel with the save's current stage.
  void FillPrestigePanel();
  void FillIdleIncomePanel();

  void PlayCue(const Views::SoundCue& cue);
  // The camera to the unlock anchor of the last unlocked line while no barrier comes before it,
  // else to the bottom; to the bottom as well once every line is unlocked.
  void MoveToNextLineToUnlock();
  // The world position of the unlock anchor of production line `index`; none without its model.
  std::optional<glm::vec3> UnlockAnchorPosition(int32_t index) const;
  // Opens an in-app link through the link manager.
  void OpenLink(const std::string& route);
  // A toast over the screen; only logged when the scene has no toasts.
  void ShowMessage(const std::string& text);
  Platform::Task<void> HandleShopPromptAsync(std::string id, int32_t transferType);
  // Fires every ready skill of the active factory's managers, then refreshes the overview or
  // says that none was ready.
  void UseAllManagerSkills();
  // The id of the node a hired manager sits on; empty when it sits on none.
  std::string ManagerNodeId(const std::string& managerInventoryId) const;
  // The simulation node of page p of the level-up or manager paging: the lines, then the
  // elevator, then the warehouse.
  std::shared_ptr<Mintwell::BaseNode> PagedNode(int32_t page) const;
  // Moves a paging page one step and refreshes numOfProductionLineUnlocked.
  int32_t StepPage(int32_t page, bool isNext);
  int32_t CurrentStageFloorsUnlocked() const;
  // The root controller, resolved from the container on first use; none when it is not bound.
  std::shared_ptr<MainViewController> MainView();

  Services services_;
  std::weak_ptr<MainViewController> mainViewController_;
  int32_t numOfProductionLineUnlocked_ = 0;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
