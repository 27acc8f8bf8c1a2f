/*
 * Binds the Firebase wrapper and, in builds with the debug menu, the console options and the
 * on-screen menu. Each binder is attached to a different installer's hook point, so the wrapper
 * and the console belong to earlier stages than the menu, which is made in the main scene. The
 * wrapper tolerates missing collaborators by falling back to defaults, while the menu requires all
 * of its services.
 */
#include "Services/Installers/PlatformServicesInstallHooks.h"

#include <memory>

#include "App/Boot/AppVersionCheck.h"
#include "App/Installers/ProjectInstaller.h"
#include "GameSave/Wiring/ModelInstaller.h"
#include "Platform/Backend/Firebase.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Services/Firebase/FirebaseIntegration.h"

#ifdef VELMORA_DEBUG_MENU
#include "App/Quality/QualityManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Installers/MainSceneInstaller.h"
#include "Platform/Application/GraphicsSettings.h"
#include "Platform/Immediate/DebugConsole.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Services/Debug/DebugConsoleOptions.h"
#include "Services/Debug/InGameOnGuiDebug.h"
#include "Services/Debug/OnGuiDebugManager.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#endif

namespace Velmora::Grillhaus::Services {

namespace {

using Platform::DiContainer;

// One wrapper serves both as the concrete type and as the screens' remote configuration.
// WithLifecycle matters because the wrapper is an IInitializable whose Initialize starts the
// dependency check.
void BindFirebase(DiContainer& container) {
  container.Bind<FirebaseIntegration, Platform::IRemoteConfig>()
      .To([](DiContainer& c) {
        // The analytics outlet is Firebase's own when it is the whole stand-in.
        auto firebase =
            std::dynamic_pointer_cast<Platform::IFirebase>(c.TryResolve<Platform::IFirebaseAnalytics>());
        if (!firebase) firebase = std::make_shared<Platform::FirebaseStandIn>();
        auto network = c.TryResolve<Platform::NetworkStatus>();
        FirebaseIntegration::ReachabilityFlag reachability;
        // The lambda holds a shared pointer, keeping the network status alive as long as the
        // wrapper. Without one the flag stays empty, and the wrapper's constructor substitutes
        // "not reachable".
        if (network) reachability = [network] { return network->Reachability(); };
        auto versions = c.TryResolve<AppVersionSettings>();
        // Unbound version settings become default-constructed ones, which then supply the remote
        // configuration's defaults.
        return std::make_shared<FirebaseIntegration>(std::move(firebase), std::move(reachability),
                                                     versions ? *versions : AppVersionSettings{});
      })
      .AsSingle()
      .WithLifecycle();
}

#ifdef VELMORA_DEBUG_MENU

// Lists the console's options for as long as the process container lives.
struct DebugConsoleRegistration {
  // The registration exists to own this handle, so the container's single instance decides how
  // long the options stay listed.
  Platform::Disposable handle;
};

void BindDebugConsole(DiContainer& container) {
  container.Bind<DebugConsoleRegistration>()
      .To([](DiContainer& c) {
        auto& options = Debug::DebugConsoleOptions::Current();
        auto firebase = c.TryResolve<FirebaseIntegration>();
        // The options are a shared object reached through Current, so they are given their
        // services before OnStartup lists them in the console. Firebase may be null here; the
        // graphics settings may not.
        options.SetServices(c.Resolve<Platform::GraphicsSettings>(),
                            firebase ? firebase->Firebase() : nullptr);
        auto registration = std::make_shared<DebugConsoleRegistration>();
        registration->handle = Debug::DebugConsoleOptions::OnStartup(
            c.Resolve<Platform::SceneWorld>()->Service<Platform::DebugConsole>());
        return registration;
      })
      .AsSingle()
      .NonLazy();
}

// The desktop window is narrower in pixels than a phone: fewer, larger buttons per row.
constexpr int DesktopButtonsPerRow = 8;

// Creates one scene object holding both components: the manager that draws the buttons and the
// debug component that fills it and acts on the services. NonLazy builds it with the scene, since
// nothing here resolves it.
void BindDebugMenu(DiContainer& container) {
  container.Bind<Debug::InGameOnGuiDebug>()
      .To([](DiContainer& c) {
        auto object = c.Resolve<Platform::Scene>()->CreateObject("InGameOnGuiDebug");
        auto& menu = object->AddComponent<Debug::OnGuiDebugManager>();
        menu.numberOfButtons = DesktopButtonsPerRow;
        // Changing numberOfButtons does not resize anything by itself, so the size is worked out
        // again: a 1280-pixel screen gives cells of 160 and a font size of 22, where the default
        // of 20 buttons would give 64 and 9.
        menu.FitToScreen();
        auto& debug = object->AddComponent<Debug::InGameOnGuiDebug>();
        Debug::InGameOnGuiDebug::Services s;
        // These all use Resolve and not TryResolve, as the menu is meant to have every service; a
        // new field in Services needs its line here too.
        s.nodeFactories = c.Resolve<Mintwell::NodeFactoryCollection>();
        s.rewardedVideoController = c.Resolve<Mintwell::RewardedVideoController>();
        s.dailyRewardManager = c.Resolve<Mintwell::DailyRewardManager>();
        s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
        s.simulationController = c.Resolve<Mintwell::SimulationController>();
        s.gameTimeManager = c.Resolve<Mintwell::GameTimeManager>();
        s.researchController = c.Resolve<Mintwell::ResearchController>();
        s.boostController = c.Resolve<Mintwell::BoostController>();
        s.playerSaveDataManager = c.Resolve<GameSave::PlayerSaveDataManager>();
        s.zephraMediationController = c.Resolve<Mintwell::ZephraMediationController>();
        s.qualityManager = c.Resolve<QualityManagement::IQualityManager>();
        s.adBoostController = c.Resolve<Mintwell::AdBoostController>();
        s.graphics = c.Resolve<Platform::GraphicsSettings>();
        // The path is bound as a string under an id, and the menu keeps its own copy.
        s.saveFolder = *c.ResolveId<std::string>(Installers::ProjectInstaller::GameSaveBasePathId);
        // Injection follows AddComponent, so the component's constructor runs without any
        // services.
        debug.Inject(std::move(s));
        return std::static_pointer_cast<Debug::InGameOnGuiDebug>(debug.shared_from_this());
      })
      .AsSingle()
      .NonLazy();
}

#endif

}  // namespace

// The preprocessor guard here must match the one around the debug binders and their includes, or
// the names would not exist.
void AddPlatformServicesInstallHooks(Platform::InstallHooks& hooks) {
  hooks.Add(Mintwell::ModelInstaller::FirebaseHookPoint, BindFirebase);
#ifdef VELMORA_DEBUG_MENU
  hooks.Add(Installers::ProjectInstaller::ServicesHookPoint, BindDebugConsole);
  hooks.Add(MainSceneInstaller::FirstHookPoint, BindDebugMenu);
#endif
}

}  // namespace Velmora::Grillhaus::Services
