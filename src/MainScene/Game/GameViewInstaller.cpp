/*
 * Registers the factory screen's view and controller as factories that run on request, along with
 * a default device description and super-cash prompt where the container has none. The view's
 * factory works in a fixed order: build the view, swap in any pages supplied from outside, inject
 * the whole tree, then attach the overlays. The controller's factory gathers the services and
 * resolves the view, so asking for the controller also brings the view into being. Most services
 * may be missing, but the scene, the tween runner and the game loop are required.
 */
#include "MainScene/Game/GameViewInstaller.h"

#include <memory>
#include <string>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/PlayerOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Boosts/InstantCashController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Managers/ManagerCollection.h"
#include "Economy/Notifications/NotificationController.h"
#include "Economy/Prestige/PrestigeController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "FactoryScene/Camera/InGameCameraController.h"
#include "FactoryScene/InGame/InGameController.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewBuilder.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Game/LocalDeviceDescription.h"
#include "MainScene/Game/NotEnoughSuperCashPrompt.h"
#include "MainScene/Game/NotificationControllerAdapter.h"
#include "MainScene/Game/OverlayInstaller.h"
#include "MainScene/Main/MainView.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

using Controllers::GameViewController;
using Platform::DiContainer;
using Views::GameView;

namespace {

// The page an upper library builds takes the plain page's place among the screen's children.
void ReplacePage(Platform::Gui::ComponentRef<UI::ViewPanel>& page, Platform::SceneObject& root,
                 Platform::TweenRunner& runner,
                 const std::function<UI::ViewPanel&(Platform::SceneObject&, Platform::TweenRunner&)>& build) {
  // The two builders are independent, so a library may supply one page and leave the other empty.
  // An empty one keeps the plain page.
  if (!build) return;
  UI::ViewPanel* plain = page.Get();
  UI::ViewPanel& built = build(root, runner);
  if (plain != nullptr) {
    // The new page takes over the plain page's index while that page is still in the tree to be
    // asked for it. With the plain page at index 4, the new one is given 4 before the old one
    // leaves.
    built.GameObject().SetSiblingIndex(plain->GameObject().GetSiblingIndex());
    // Detaching comes before destroying, so the plain page is out of the screen's tree when the
    // injection that follows walks it.
    plain->GameObject().SetParent(nullptr, true);
    plain->GameObject().Destroy();
  }
  // From here on, code that reads this reference from the view gets the new page. It is set even
  // when there was no plain page to replace.
  page.Set(&built);
}

}  // namespace

// A caller with its own device description or super-cash prompt must bind it before this call,
// because the defaults are added only if no binding exists at that moment. The replacement pages
// are different: they are looked up when the view is built, so they may be bound any time before
// that.
void BindFactoryScreen(DiContainer& container) {
  if (!container.HasBinding<IDeviceDescriptionSource>())
    container.Bind<IDeviceDescriptionSource>().FromInstance(std::make_shared<LocalDeviceDescription>());
  if (!container.HasBinding<Controllers::IGetSuperCashPrompt>())
    container.Bind<Controllers::IGetSuperCashPrompt>()
        .To([](DiContainer& c) {
          // These services are looked up when the prompt is made, not when it is bound, so the
          // order of the other installers does not matter as long as they have run by then.
          Controllers::NotEnoughSuperCashPrompt::Services s;
          s.inventoryManager = c.TryResolve<Mintwell::InventoryManager>();
          s.dataManager = c.TryResolve<Mintwell::DataManager>();
          s.texts = c.TryResolve<Localization::ILocalizationManager>();
          s.messagePromptFactory = c.TryResolve<Platform::Factory<Views::MessagePrompt, std::string>>();
          return std::make_shared<Controllers::NotEnoughSuperCashPrompt>(std::move(s));
        })
        .AsSingle();
  container.Bind<GameView>()
      .To([](DiContainer& c) {
        auto runner = c.TryResolve<Platform::TweenRunner>();
        // The builder and the page builders take the runner by reference, so there is no going on
        // without it. Throwing here comes before anything has been added to the scene.
        if (!runner) throw Platform::InvalidOperationException("The factory screen needs a tween runner");
        GameView& view = Views::GameViewBuilder::Build(*c.Resolve<Platform::Scene>(), *runner);
        // The swap has to come before the injection below: the new pages then receive their
        // services in the same walk as the rest of the screen.
        if (auto pages = c.TryResolve<FactoryScreenPages>()) {
          ReplacePage(view.inGameSettingPanel, view.GameObject(), *runner, pages->settings);
          ReplacePage(view.objectiveRewardPopupPanel, view.GameObject(), *runner, pages->objectives);
        }
        // The view, its pages, their parts and the lists' item templates, hidden ones included.
        UI::InjectHierarchy(c, view.GameObject());
        AttachOverlays(c, view);
        // The widgets over the factory keep off what the main view shows over it too.
        if (auto* layer = view.gamePlayPanel.Get(); layer != nullptr && c.HasBinding<Views::MainView>())
          for (const auto& part : c.Resolve<Views::MainView>()->fixedParts) layer->KeepClearOf(part.Get());
        // The view already has a shared owner, so the container joins that ownership. A new shared
        // pointer made from the raw address would delete the view a second time.
        return std::static_pointer_cast<GameView>(view.shared_from_this());
      })
      .AsSingle();
  // The services are collected once, when the controller is first requested. One bound after that
  // is not picked up here, and its field stays empty.
  container.Bind<GameViewController>()
      .To([](DiContainer& c) {
        GameViewController::Services s;
        s.inventoryManager = c.TryResolve<Mintwell::InventoryManager>();
        s.adBoostController = c.TryResolve<Mintwell::AdBoostController>();
        s.boostController = c.TryResolve<Mintwell::BoostController>();
        s.dataManager = c.TryResolve<Mintwell::DataManager>();
        s.instantCashController = c.TryResolve<Mintwell::InstantCashController>();
        s.managerCollection = c.TryResolve<Mintwell::ManagerCollection>();
        s.simulationController = c.TryResolve<Mintwell::SimulationController>();
        s.rewardedVideoController = c.TryResolve<Mintwell::RewardedVideoController>();
        s.audioManager = c.TryResolve<Platform::IAudioManager>();
        s.deepLinkManager = c.TryResolve<DeepLink::DeepLinkManager>();
        s.shopPackageManager = c.TryResolve<Mintwell::DefaultShopPackageManager>();
        // Bound by the meta screens when they are installed.
        s.shopViewController = c.TryResolve<IShopViewController>();
        s.iapBannerFullPanelViewController = c.TryResolve<IIAPBannerFullPanelViewController>();
        s.idleCashCalculator = c.TryResolve<Mintwell::IdleCashCalculator>();
        s.prestigeController = c.TryResolve<Mintwell::PrestigeController>();
        s.frontParticleEffectViewController = c.TryResolve<Controllers::FrontParticleEffectViewController>();
        s.messagePromptFactory = c.TryResolve<Platform::Factory<Views::MessagePrompt, std::string>>();
        // This finds the default prompt bound above, or the one that another installer bound
        // before it.
        s.getSuperCashDialogViewController = c.TryResolve<Controllers::IGetSuperCashPrompt>();
        s.localizationManager = c.TryResolve<Localization::ILocalizationManager>();
        s.successfulPopupViewController = c.TryResolve<Controllers::SuccessfulPopupViewController>();
        s.nodeFactoryCollection = c.TryResolve<Mintwell::NodeFactoryCollection>();
        s.inGameController = c.TryResolve<InGameController>();
        // The zoom and arrow buttons move the factory's camera.
        if (auto camera = c.TryResolve<InGameCameraController>()) s.inGameCameraController.Set(camera.get());
        s.operations = c.TryResolve<Operations::PlayerOperations>();
        s.managerController = c.TryResolve<ManagerController>();
        s.nodeBarrierController = c.TryResolve<Mintwell::NodeBarrierController>();
        s.gameTimeManager = c.TryResolve<Mintwell::GameTimeManager>();
        s.playerSaveDataManager = c.TryResolve<GameSave::PlayerSaveDataManager>();
        s.analyticsEventController = c.TryResolve<Mintwell::AnalyticsEventController>();
        s.tutorialController = c.TryResolve<ITutorialController>();
        // A notification controller bound under the interface wins. Failing that, the economy's
        // own controller is wrapped in an adapter. With neither, the field stays empty, and the
        // boost flow, for one, skips its expiry notice.
        s.notificationController = c.TryResolve<INotificationController>();
        if (!s.notificationController)
          if (auto model = c.TryResolve<Mintwell::NotificationController>())
            s.notificationController = std::make_shared<NotificationControllerAdapter>(std::move(model));
        s.deviceDescription = c.TryResolve<IDeviceDescriptionSource>();
        s.installId = c.TryResolve<Platform::InstallId>();
        // The loop and the view are resolved rather than tried, since the controller is built
        // around them. The view is passed as a raw pointer; the container's single instance is
        // what keeps it alive.
        return std::make_shared<GameViewController>(&c, c.Resolve<Platform::GameLoop>()->EveryUpdate(),
                                                    c.Resolve<GameView>().get(), std::move(s));
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
