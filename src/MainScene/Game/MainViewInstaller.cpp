/*
 * Registers two recipes in the scene's container, one for the main view and one for its
 * controller. The view's recipe builds the hierarchy and then injects it. The controller's recipe
 * gathers pages, overlays and services into one Services value and resolves the view last. The
 * factory screen is not made there: the controller gets a function that makes it later, and that
 * function also runs the caller's hook.
 */
#include "MainScene/Game/MainViewInstaller.h"

#include <memory>

#include "App/Boot/AppVersionCheck.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "App/Localization/ILocalizationManager.h"
#include "App/Scenes/LoadingViewController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/BackwardParticleEffectViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Main/MainView.h"
#include "MainScene/Main/MainViewBuilder.h"
#include "MainScene/Main/MainViewController.h"
#include "MainScene/Main/ScreenContracts.h"
#include "Platform/Application/UrlOpener.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Controllers/Controller.h"
#include "UI/Dialogs/AlertDialog.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Scenes::MainScene {

using Controllers::EmptyPageViewController;
using Controllers::GameViewController;
using Controllers::MainViewController;
using Controllers::MetaPageIds;
using Platform::DiContainer;
using Views::MainView;

// Calling this only stores the two recipes; they run when the container resolves the types. Each
// recipe works on the container passed to it, so the services they need can be bound after this
// call.
void BindMainView(DiContainer& container,
                  std::function<void(DiContainer&, const std::shared_ptr<GameViewController>&)> screenMade) {
  container.Bind<MainView>()
      .To([](DiContainer& c) {
        auto runner = c.TryResolve<Platform::TweenRunner>();
        // Tested by hand because the builder takes the runner by reference, and a null pointer
        // must not be dereferenced on the next line.
        if (!runner) throw Platform::InvalidOperationException("The main view needs a tween runner");
        MainView& view = Views::MainViewBuilder::Build(*c.Resolve<Platform::Scene>(), *runner);
        // The view itself is injected first, then the components of its hierarchy. Both need the
        // finished hierarchy, so they come after Build.
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        // The result shares ownership with the pointer that already manages the view. A new
        // shared_ptr made from the reference would be a second owner and would delete the view
        // twice.
        return std::static_pointer_cast<MainView>(view.shared_from_this());
      })
      .AsSingle();
  container.Bind<MainViewController>()
      .To([screenMade](DiContainer& c) {
        auto loop = c.Resolve<Platform::GameLoop>();
        // A plain pointer that the factory function below can copy. That function runs after this
        // recipe has returned, so it must not capture locals by reference, and the container has
        // to outlive the controller that holds the function.
        auto* container = &c;
        // Every screen controller is initialised and ends with the scene's container.
        const auto page = [&c, &loop](const char* id) -> MainViewController::ScreenController {
          // A controller bound under the page's id wins and is used as it is. Without one, an
          // empty page takes its place, so a missing meta page never leaves a null slot.
          if (auto bound = c.TryResolveId<UI::ViewController<>>(id)) return bound;
          auto made = std::make_shared<EmptyPageViewController>(&c, loop->EveryUpdate());
          made->Initialize();
          // The empty page is not bound in the container, so it is initialised here by hand and
          // handed over for disposal. Without this step nothing would end it with the scene.
          c.AddDisposable(made);
          return made;
        };
        MainViewController::Services s;
        // The factory screen is made when the root starts (it reads the root back).
        s.gameViewController = [container, screenMade] {
          // Each call makes a new screen; nothing here remembers an earlier one.
          auto screen = container->Resolve<UI::Controller::Factory>()->Create<GameViewController>();
          // The hook defaults to an empty std::function, and calling an empty one throws
          // std::bad_function_call, hence the test.
          if (screenMade) screenMade(*container, screen);
          return screen;
        };
        // Each slot needs its own id: two slots with the same id would share one controller if
        // that id is bound.
        s.shopViewController = page(MetaPageIds::Shop);
        s.mapViewController = page(MetaPageIds::Map);
        s.researchViewController = page(MetaPageIds::Research);
        s.superManagerViewController = page(MetaPageIds::SuperManager);
        s.outfitViewController = page(MetaPageIds::Outfit);
        s.openChestViewController = page(MetaPageIds::OpenChest);
        s.boostOverviewViewController = page(MetaPageIds::BoostOverview);
        // The overlays' bindings initialise their controllers and end them with the scene.
        s.frontParticleEffectViewController = c.TryResolve<Controllers::FrontParticleEffectViewController>();
        s.backwardParticleEffectViewController =
            c.TryResolve<Controllers::BackwardParticleEffectViewController>();
        s.successfulPopupViewController = c.TryResolve<Controllers::SuccessfulPopupViewController>();
        s.loadingViewController = c.TryResolve<SceneManagement::LoadingViewController>();
        // From here on a service without a binding stays null instead of stopping the scene, so
        // whatever uses these fields has to cope with null.
        s.playerSaveDataManager = c.TryResolve<GameSave::PlayerSaveDataManager>();
        s.inventoryManager = c.TryResolve<Mintwell::InventoryManager>();
        s.nodeFactoryCollection = c.TryResolve<Mintwell::NodeFactoryCollection>();
        s.iconManager = c.TryResolve<Common::Elements::IIconProvider>();
        s.idleCashCalculator = c.TryResolve<Mintwell::IdleCashCalculator>();
        s.deepLinkManager = c.TryResolve<DeepLink::DeepLinkManager>();
        s.dataManager = c.TryResolve<Mintwell::DataManager>();
        s.boostOverview = c.TryResolve<Mintwell::BoostOverview>();
        s.zephraMediationController = c.TryResolve<Mintwell::ZephraMediationController>();
        s.tutorialController = c.TryResolve<Common::Elements::ITutorialCompletion>();
        s.firebaseIntegration = c.TryResolve<Platform::IRemoteConfig>();
        s.alertDialogFactory = c.TryResolve<UI::AlertDialog::Factory>();
        s.localizationManager = c.TryResolve<Localization::ILocalizationManager>();
        s.urlOpener = c.TryResolve<Platform::IUrlOpener>();
        // Settings are taken over only if they are bound; otherwise the field keeps its default
        // value.
        if (auto versions = c.TryResolve<AppVersionSettings>()) s.versionSettings = *versions;
        s.applicationPause = loop->OnApplicationPause();
        s.scheduler = &loop->Scheduler();
        // A raw pointer taken from a temporary shared_ptr: it keeps nothing alive, so the runner
        // has to be owned elsewhere for as long as the controller uses it.
        s.runner = c.TryResolve<Platform::TweenRunner>().get();
        // The view must be resolvable at this point, which in turn needs a scene and a tween
        // runner. The controller receives it as a raw pointer and does not own it.
        return std::make_shared<MainViewController>(&c, loop->EveryUpdate(), c.Resolve<MainView>().get(),
                                                    std::move(s));
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene
