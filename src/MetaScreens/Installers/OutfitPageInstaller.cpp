/*
 * Binds two pages, outfits and chest opening, to the same base controller type and tells them
 * apart by page id. Each maker follows the same order: build the view, inject it and its
 * hierarchy, gather services, construct the controller, initialize it, and register it for
 * disposal. Both pages work on the same inventory and outfit operations types taken from the
 * container.
 */
#include "MetaScreens/Installers/OutfitPageInstaller.h"

#include <memory>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/OutfitOperations.h"
#include "Economy/Data/DataManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/OpenChestViewController.h"
#include "MetaScreens/Controllers/OutfitViewController.h"
#include "MetaScreens/Views/OpenChestView.h"
#include "MetaScreens/Views/OutfitView.h"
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

using Velmora::Platform::DiContainer;
using PageIds = Scenes::MainScene::Controllers::MetaPageIds;

namespace {

// Turns a missing runner into an exception that names the cause, so both makers can use the
// reference without a null test.
Velmora::Platform::TweenRunner& Runner(DiContainer& c) {
  auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
  if (!runner) throw Velmora::Platform::InvalidOperationException("The meta pages need a tween runner");
  return *runner;
}

std::shared_ptr<UI::ViewController<>> MakeOutfitPage(DiContainer& c) {
  auto& view = Views::BuildOutfitView(*c.Resolve<Velmora::Platform::Scene>(), Runner(c));
  view.InjectFrom(c);
  UI::InjectHierarchy(c, view.GameObject());
  Controllers::OutfitViewController::Services s;
  // Design data, inventory and outfit operations are required. The members filled by TryResolve
  // may stay null, which the controller must allow for.
  s.dataManager = c.Resolve<Mintwell::DataManager>();
  s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
  s.iconManager = c.TryResolve<Scenes::Common::Elements::IIconProvider>();
  s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
  s.localizationManager = c.TryResolve<Scenes::Common::Elements::ILocalizedTexts>();
  s.outfits = c.Resolve<Operations::OutfitOperations>();
  s.nodeFactoryCollection = c.TryResolve<Mintwell::NodeFactoryCollection>();
  auto page = std::make_shared<Controllers::OutfitViewController>(
      &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
  // Initialize runs once the controller has its view and services, and before the page is
  // registered and returned.
  page->Initialize();
  c.AddDisposable(page);
  return page;
}

std::shared_ptr<UI::ViewController<>> MakeChestPage(DiContainer& c) {
  // Kept in a local because the chest page uses it twice: for building the view and, further down,
  // for the controller's own use.
  auto& runner = Runner(c);
  auto& view = Views::BuildOpenChestView(*c.Resolve<Velmora::Platform::Scene>(), runner);
  view.InjectFrom(c);
  UI::InjectHierarchy(c, view.GameObject());
  Controllers::OpenChestViewController::Services s;
  s.deepLinkManager = c.TryResolve<Velmora::DeepLink::DeepLinkManager>();
  s.inventoryManager = c.Resolve<Mintwell::InventoryManager>();
  s.outfits = c.Resolve<Operations::OutfitOperations>();
  // The controller gets a plain pointer and no ownership, so the runner has to outlive the page.
  s.runner = &runner;
  auto page = std::make_shared<Controllers::OpenChestViewController>(
      &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
  page->Initialize();
  c.AddDisposable(page);
  return page;
}

}  // namespace

void BindOutfitPages(DiContainer& container) {
  // The ids are what keep the two bindings apart, since the bound type is identical. AsSingle
  // makes repeated lookups of one id return the same page and not build a second view in the
  // scene.
  container.Bind<UI::ViewController<>>().To(MakeOutfitPage).AsSingle().WithId(PageIds::Outfit);
  container.Bind<UI::ViewController<>>().To(MakeChestPage).AsSingle().WithId(PageIds::OpenChest);
}

}  // namespace Velmora::Grillhaus::MetaScreens
