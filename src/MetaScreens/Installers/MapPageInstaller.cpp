/*
 * Registers the factory for the map page: it lays out the view from the design data, injects it,
 * gathers the services, and hands both to the controller. Some services are fetched while the page
 * is built, while the message prompt, popup host and stage driver are reached through callbacks
 * that ask the container at the moment of use. Those callbacks keep a plain pointer to the
 * container, so it has to outlive the page.
 */
#include "MetaScreens/Installers/MapPageInstaller.h"

#include <memory>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Prestige/PrestigeController.h"
#include "FactoryScene/InGame/InGameController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MainScene/Panels/MessagePrompt.h"
#include "MetaScreens/Controllers/MapViewController.h"
#include "MetaScreens/Views/MapView.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/Factory.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/SuccessPopups.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Controllers::MapViewController;
using Velmora::Platform::DiContainer;

void BindMapPage(DiContainer& container) {
  container.Bind<UI::ViewController<>>()
      .To([](DiContainer& c) -> std::shared_ptr<UI::ViewController<>> {
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        // Without a runner the view can't be built, so the factory stops here before it touches
        // the scene.
        if (!runner) throw Velmora::Platform::InvalidOperationException("The map page needs a tween runner");
        auto dataManager = c.Resolve<Mintwell::DataManager>();
        // The data manager is resolved ahead of the other services because the world layout
        // computed from it shapes the view itself.
        auto& view = Views::BuildMapView(*c.Resolve<Velmora::Platform::Scene>(), *runner,
                                         Controllers::WorldLayout(*dataManager));
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        MapViewController::Services s;
        // Data, save and stage operations are taken with Resolve, as the page can't do without
        // them. The rest come from TryResolve and may be null, so the controller has to test them
        // before use.
        s.dataManager = dataManager;
        s.playerSaveDataManager = c.Resolve<GameSave::PlayerSaveDataManager>();
        s.stages = c.Resolve<Operations::StageOperations>();
        s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
        s.inventoryManager = c.TryResolve<Mintwell::InventoryManager>();
        s.nodeFactoryCollection = c.TryResolve<Mintwell::NodeFactoryCollection>();
        s.nodeBarrierController = c.TryResolve<Mintwell::NodeBarrierController>();
        s.simulationController = c.TryResolve<Mintwell::SimulationController>();
        s.idleCashCalculator = c.TryResolve<Mintwell::IdleCashCalculator>();
        s.prestigeController = c.TryResolve<Mintwell::PrestigeController>();
        s.icons = c.TryResolve<Scenes::Common::Elements::IIconProvider>();
        s.texts = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
        s.audioManager = c.TryResolve<Velmora::Platform::IAudioManager>();
        // The factory is looked up on each message and not kept. If none is bound,
        // ShowMessagePrompt receives a null pointer.
        s.showMessage = [container = &c](const std::string& text) {
          auto factory = container->TryResolve<
              Velmora::Platform::Factory<Scenes::MainScene::Views::MessagePrompt, std::string>>();
          Scenes::MainScene::Views::ShowMessagePrompt(factory.get(), text);
        };
        // The host is made with the main scene, after the pages.
        s.showPopup = [container = &c](Scenes::Common::Elements::BaseSuccesfulPopup& popupTemplate)
            -> Velmora::Platform::Task<void> {
          auto host = container->TryResolve<Scenes::MainScene::Controllers::SuccessfulPopupViewController>();
          // The template serves to pick the popup kind: the cast recovers the concrete type that
          // GetPopup is called with.
          auto* unlocked =
              dynamic_cast<Scenes::Common::Elements::NewStageUnlockedSuccessfulPopup*>(&popupTemplate);
          // A missing host or another kind of popup ends the task at once with nothing shown, so
          // an awaiting caller carries on as if the popup had been closed.
          if (!host || unlocked == nullptr) co_return;
          co_await host->GetPopup(*unlocked).ShowAsync();
        };
        // The driver is made with the factory screen, after the pages.
        s.travel = [container = &c](const std::string& mapId, const std::string& stageId) {
          // The stage change is started and not awaited, so travel returns to the caller before
          // the change is done. With no driver bound, the call does nothing.
          if (auto driver = container->TryResolve<InGameController>())
            Velmora::Platform::Forget(driver->ChangeStageAsync(mapId, stageId, false));
        };
        auto page = std::make_shared<MapViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
        // The page is initialized after its services and view are in place and before the
        // container hands it out.
        page->Initialize();
        c.AddDisposable(page);
        return page;
      })
      .AsSingle()
      .WithId(Scenes::MainScene::Controllers::MetaPageIds::Map);
}

}  // namespace Velmora::Grillhaus::MetaScreens
