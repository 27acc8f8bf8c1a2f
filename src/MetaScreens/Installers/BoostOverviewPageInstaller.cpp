/*
 * Registers a factory that builds the boost overview's view, injects it, and puts a controller
 * over it under the page's id. The view must exist before the controller, which takes its address
 * and the game loop's update stream.
 */
#include "MetaScreens/Installers/BoostOverviewPageInstaller.h"

#include <memory>

#include "Economy/Overview/BoostOverview.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/BoostOverviewViewController.h"
#include "MetaScreens/Views/BoostOverviewView.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Velmora::Platform::DiContainer;

void BindBoostOverviewPage(DiContainer& container) {
  container.Bind<UI::ViewController<>>()
      .To([](DiContainer& c) -> std::shared_ptr<UI::ViewController<>> {
        // Tested before the view is built, so a missing runner leaves no half-made page in the
        // scene.
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        if (!runner)
          throw Velmora::Platform::InvalidOperationException("The boost overview page needs a tween runner");
        auto& view = Views::BuildBoostOverviewView(*c.Resolve<Velmora::Platform::Scene>(), *runner);
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        auto page = std::make_shared<Controllers::BoostOverviewViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view,
            c.Resolve<Mintwell::BoostOverview>());
        // Initialization comes before the page is returned, so whoever resolves it gets a page
        // that is ready, and AddDisposable ties its disposal to the container.
        page->Initialize();
        c.AddDisposable(page);
        return page;
      })
      .AsSingle()
      .WithId(Scenes::MainScene::Controllers::MetaPageIds::BoostOverview);
}

}  // namespace Velmora::Grillhaus::MetaScreens
