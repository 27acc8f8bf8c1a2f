#pragma once
// The main scene's root controller: the page stack of the factory screen (page 0) and the meta
// pages over it, the currency header kept in step with the wallet, the idle rate and the boost
// overview, in-app link routing, the return-to-app handling (idle income offer, ad preload,
// version recheck), the tutorial's task notice, and the header cells that fly-to-header effects
// land on. Started once by the scene root; the factory screen starts last.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "App/Boot/AppVersionCheck.h"
#include "MainScene/Main/MainView.h"
#include "MainScene/Main/ScreenContracts.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Dialogs/AlertDialog.h"

namespace Velmora::Platform {
class IRemoteConfig;
class IScheduler;
class IUrlOpener;
class TweenRunner;
}  // namespace Velmora::Platform
namespace Velmora::Mintwell {
class BoostOverview;
class DataManager;
class IdleCashCalculator;
class InventoryManager;
class NodeFactoryCollection;
class ZephraMediationController;
}  // namespace Velmora::Mintwell
namespace Velmora::GameSave {
class PlayerSaveDataManager;
}
namespace Velmora::SceneManagement {
class LoadingViewController;
}
namespace Velmora::DeepLink {
class DeepLinkManager;
struct DeepLinkEventArgs;
}  // namespace Velmora::DeepLink
namespace Velmora::Localization {
class ILocalizationManager;
}
namespace Velmora::Grillhaus::Scenes::Common::Elements {
class HeaderCurrencyItem;
class IIconProvider;
class ITutorialCompletion;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::Scenes::MainScene::Controllers {

class MainViewController : public UI::ViewController<Views::MainView> {
 public:
  static constexpr int normalSortingOrder = 2000;
  static constexpr int inFrontOfSuccessfulSortingOrder = 5001;
  static constexpr const char* IdleKey = "idle";
  // The most a "rating_popup" link may pay.
  static constexpr int MaxRatingRewardAmount = 1000;
  // Factory-screen pages the top bar opens.
  static constexpr int IDLE_INCOME_PANEL = 1;
  static constexpr int IN_GAME_MANAGER_PANEL = 3;
  static constexpr int IN_GAME_REINCARNATED_PANEL = 10;
  static constexpr int IN_GAME_SETTING_PANEL = 11;
  static constexpr int OBJECTIVE_REWARD_POPUP_PANEL = 15;

  using ScreenController = std::shared_ptr<UI::ViewController<>>;

  struct Services {
    // The factory screen, resolved at Start (it reads this controller back); it must also be an
    // IFactoryScreen.
    std::function<ScreenController()> gameViewController;
    // The factory screen's offers when the controller is not itself an IFactoryScreen (an
    // adapter); resolved at Start too.
    std::function<std::shared_ptr<IFactoryScreen>()> factoryScreen;
    // Pages 1 to 7. The shop must also be an IShopPage, the boost overview an IBoostOverviewPage.
    ScreenController shopViewController, mapViewController, researchViewController,
        superManagerViewController, outfitViewController, openChestViewController,
        boostOverviewViewController;
    ScreenController frontParticleEffectViewController, backwardParticleEffectViewController,
        successfulPopupViewController;
    std::shared_ptr<SceneManagement::LoadingViewController> loadingViewController;
    std::shared_ptr<GameSave::PlayerSaveDataManager> playerSaveDataManager;
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager;
    std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection;
    std::shared_ptr<const Common::Elements::IIconProvider> iconManager;
    std::shared_ptr<const Mintwell::IdleCashCalculator> idleCashCalculator;
    std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager;
    std::shared_ptr<const Mintwell::DataManager> dataManager;
    std::shared_ptr<const Mintwell::BoostOverview> boostOverview;
    std::shared_ptr<Mintwell::ZephraMediationController> zephraMediationController;  // none: no preloads
    std::shared_ptr<Common::Elements::ITutorialCompletion> tutorialController;
    std::shared_ptr<Platform::IRemoteConfig> firebaseIntegration;
    std::shared_ptr<UI::AlertDialog::Factory> alertDialogFactory;
    std::shared_ptr<const Localization::ILocalizationManager> localizationManager;
    std::shared_ptr<Platform::IUrlOpener> urlOpener;
    AppVersionSettings versionSettings;
    // The app going to the background (true) and coming back (false); none in runs without a loop.
    std::optional<Platform::Observable<bool>> applicationPause;
    // Game-time timers (the idle-rate ticker) and the tweens of the task notice.
    Platform::IScheduler* scheduler = nullptr;
    Platform::TweenRunner* runner = nullptr;
  };

  MainViewController(Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
                     Views::MainView* view, Services services);
  ~MainViewController() override;

  void Start() override;
  void GoTo(int index, bool hide) override;
  void GoBack() override;
  void Refresh() override;
  void Dispose() override;

  void SetupCashValue();
  void UpdateMainGameTopBarButtons();
  void ShowPage(int index);
  void HidePage(int index);
  void HandleDeepLinkReceived(const DeepLink::DeepLinkEventArgs& args);
  // "super", or a currency of the design data or the wallet.
  bool IsRewardCurrency(const std::string& currency) const;
  // The header cell bound to a currency key; none when no cell is.
  Common::Elements::HeaderCurrencyItem* GetHeaderCurrencyItem(const std::string& currencyKey) const;
  // Slides the task notice in and keeps it until `token` is cancelled; one notice at a time.
  Platform::Task<void> ShowTaskNoticeAsync(std::string text, Platform::CancellationToken token);
  // The version check on return to the app; one at a time.
  Platform::Task<void> CheckAppVersionAsync();
  void SwitchSortingOrder(int sortingOrder);

 private:
  struct Shared;
  std::string ActiveStageId() const;
  // The "defaults" key of the premium currency.
  std::string SuperCashKey() const;
  void BindButtons();
  void BindHeader();
  void OnIdleRateTick();
  void OnResume();
  IFactoryScreen* FactoryScreen() const;
  ScreenController PageController(int index) const;
  static Platform::Task<void> CheckAppVersionAsync(std::shared_ptr<Shared> shared);
  static Platform::Task<void> ShowTaskNoticeAsync(std::shared_ptr<Shared> shared, std::string text,
                                                  Platform::CancellationToken token);

  Services services_;
  ScreenController gameViewController_;
  std::shared_ptr<IFactoryScreen> factoryScreen_;
  // What the long flows need after the controller may have gone with its scene.
  std::shared_ptr<Shared> shared_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Controllers
