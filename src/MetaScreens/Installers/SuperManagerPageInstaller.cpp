/*
 * Registers the super-manager page so that the main scene can find it by page id. The factory
 * builds the view, injects it and the objects below it, gathers the controller's services and
 * returns the initialized controller, which the container also receives for disposal. A missing
 * tween runner stops the build before any scene object is made, while the deep-link manager and
 * the localized texts may be absent.
 */
#include "MetaScreens/Installers/SuperManagerPageInstaller.h"

#include <memory>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Data/DataManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/SuperManagerViewController.h"
#include "MetaScreens/Views/SuperManagerView.h"
#include "MetaScreens/Views/SuperManagerViewBuilder.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Controllers::SuperManagerViewController;
using Velmora::Platform::DiContainer;

void BindSuperManagerPage(DiContainer& container) {
  // Bound as the base view controller type, not as SuperManagerViewController, so a lookup must
  // use that base type together with the id; the id tells this page from others bound under the
  // same type.
  container.Bind<UI::ViewController<>>()
      .To([](DiContainer& c) -> std::shared_ptr<UI::ViewController<>> {
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        if (!runner)
          throw Velmora::Platform::InvalidOperationException("The super-manager page needs a tween runner");
        auto& view = Views::BuildSuperManagerView(*c.Resolve<Velmora::Platform::Scene>(), *runner);
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        SuperManagerViewController::Services s;
        s.dataManager = c.Resolve<Mintwell::DataManager>();
        s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
        s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
        s.localizationManager = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
        s.superManagers = c.Resolve<Operations::SuperManagerOperations>();
        auto page = std::make_shared<SuperManagerViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
        // Runs after the view is injected and the services are handed over, and before anyone else
        // can get hold of the page.
        page->Initialize();
        c.AddDisposable(page);
        return page;
      })
      .AsSingle()
      .WithId(Scenes::MainScene::Controllers::MetaPageIds::SuperManager);
}

}  // namespace Velmora::Grillhaus::MetaScreens
