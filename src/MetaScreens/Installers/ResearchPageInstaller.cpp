/*
 * Registers the factory that assembles the research page in the main scene's container. It builds
 * the view with the tween runner, injects the view and its hierarchy, then fills the service
 * bundle that the controller takes over by move. The same runner serves the view builder and the
 * controller, so both animate on one runner.
 */
#include "MetaScreens/Installers/ResearchPageInstaller.h"

#include <memory>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/ResearchOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Research/ResearchController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/ResearchViewController.h"
#include "MetaScreens/Views/ResearchViewBuilder.h"
#include "Platform/Audio/IAudioManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Controllers::ResearchViewController;
using Velmora::Platform::DiContainer;

void BindResearchPage(DiContainer& container) {
  container.Bind<UI::ViewController<>>()
      .To([](DiContainer& c) -> std::shared_ptr<UI::ViewController<>> {
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        // Checked first, since the builder takes the runner by reference and a null pointer can't
        // be turned into one.
        if (!runner)
          throw Velmora::Platform::InvalidOperationException("The research page needs a tween runner");
        auto& view = Views::BuildResearchView(*c.Resolve<Velmora::Platform::Scene>(), *runner);
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        ResearchViewController::Services s;
        // These six are required to run the page: design data, research state, research
        // operations, inventory, node factories and the player's save.
        s.dataManager = c.Resolve<Mintwell::DataManager>();
        s.researchController = c.Resolve<Mintwell::ResearchController>();
        s.research = c.Resolve<Operations::ResearchOperations>();
        s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
        s.nodeFactories = c.Resolve<Mintwell::NodeFactoryCollection>();
        s.playerSaveDataManager = c.Resolve<GameSave::PlayerSaveDataManager>();
        // From here to the audio manager the services are optional. TryResolve leaves a null
        // pointer when nothing is bound, so the controller must test these members before it uses
        // them.
        s.icons = c.TryResolve<Scenes::Common::Elements::IIconProvider>();
        s.texts = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
        s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
        s.superCashPrompt = c.TryResolve<Scenes::MainScene::Controllers::IGetSuperCashPrompt>();
        s.audioManager = c.TryResolve<Velmora::Platform::IAudioManager>();
        // A plain pointer that doesn't keep the runner alive; the local shared one ends with this
        // factory.
        s.runner = runner.get();
        auto page = std::make_shared<ResearchViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
        // Done before the return, so the page isn't handed out uninitialized.
        page->Initialize();
        c.AddDisposable(page);
        return page;
      })
      .AsSingle()
      .WithId(Scenes::MainScene::Controllers::MetaPageIds::Research);
}

}  // namespace Velmora::Grillhaus::MetaScreens
