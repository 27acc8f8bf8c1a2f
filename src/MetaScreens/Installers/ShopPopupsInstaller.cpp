/*
 * Registers two popups, the get-super-cash prompt and the package banner, each as a single
 * instance whose factory builds the view, injects it, fills a Services struct, initializes the
 * controller and leaves the view hidden. Both get a purchase callback that looks for the shop
 * page's controller at the moment of buying and falls back to BuyPackage when there is none. The
 * banner is registered under its own type and under the main scene's interface, and both lead to
 * the same object.
 */
#include "MetaScreens/Installers/ShopPopupsInstaller.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/ShopOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/GetSuperCashDialogViewController.h"
#include "MetaScreens/Controllers/IAPBannerFullPanelViewController.h"
#include "MetaScreens/Controllers/ShopViewController.h"
#include "MetaScreens/Views/GetSuperCashDialogView.h"
#include "MetaScreens/Views/IAPBannerFullPanelView.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::MetaScreens {

using Controllers::GetSuperCashDialogViewController;
using Controllers::IAPBannerFullPanelViewController;
using Velmora::Platform::DiContainer;
using Velmora::Platform::Task;

namespace {

// A purchase straight through the package manager, its save written at once: what the prompt buys
// with while the shop page's own purchase routine is not bound.
Task<bool> BuyPackage(std::shared_ptr<Mintwell::DefaultShopPackageManager> packages,
                      std::shared_ptr<GameSave::PlayerSaveDataManager> saves, std::string id, int costIndex) {
  // The managers and the id are taken by value, so the coroutine keeps its own copies alive while
  // it is suspended here; references could dangle once the caller has returned.
  const auto items = co_await packages->PurchasePackage(std::move(id), costIndex);
  // An absent result and an empty list of items both count as no purchase: the answer is false and
  // nothing is saved.
  if (!items || items->empty()) co_return false;
  // The write is awaited before true is returned, so a caller that sees success knows the save
  // call has finished. Without a save manager the purchase still reports true.
  if (saves) co_await saves->WritePlayerSaveAsync(true);
  co_return true;
}

}  // namespace

void BindShopPopups(DiContainer& container) {
  container.Bind<GetSuperCashDialogViewController, Scenes::MainScene::Controllers::IGetSuperCashPrompt>()
      .To([](DiContainer& c) -> std::shared_ptr<GetSuperCashDialogViewController> {
        // Looked up with TryResolve and tested here, so that the exception names the popup that
        // cannot be built; it is thrown before anything is added to the scene.
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        if (!runner)
          throw Velmora::Platform::InvalidOperationException(
              "The get-super-cash prompt needs a tween runner");
        auto& view = Views::BuildGetSuperCashDialogView(*c.Resolve<Velmora::Platform::Scene>(), *runner);
        // The view and the objects below it are injected before the controller is made, so
        // Initialize works on a view that already has its services.
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        GetSuperCashDialogViewController::Services s;
        s.localizationManager = c.TryResolve<Localization::ILocalizationManager>();
        s.iconManager = c.TryResolve<Scenes::Common::Elements::IIconProvider>();
        s.shopPackageManager = c.Resolve<Mintwell::DefaultShopPackageManager>();
        s.shop = c.Resolve<Operations::ShopOperations>();
        s.analytics = c.TryResolve<Mintwell::AnalyticsEventController>();
        // The shop page's purchase routine once it is bound (it is looked up when the prompt buys).
        s.purchase = [container = &c, packages = s.shopPackageManager,
                      saves = c.TryResolve<GameSave::PlayerSaveDataManager>()](std::string id,
                                                                               int costIndex) {
          // The callback holds the container by raw pointer, so it must not be called after the
          // container is gone. The id is moved in only one of the two paths, so the fallback still
          // receives it whole.
          if (auto shop = container->TryResolve<Controllers::ShopViewController>())
            return shop->PurchasePackageAsync(std::move(id), costIndex);
          return BuyPackage(packages, saves, std::move(id), costIndex);
        };
        auto prompt = std::make_shared<GetSuperCashDialogViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
        prompt->Initialize();
        // Hidden once set up, so that resolving the prompt does not by itself put it on screen.
        view.Show(false, true);
        c.AddDisposable(prompt);
        return prompt;
      })
      .AsSingle();
  container.Bind<IAPBannerFullPanelViewController>()
      .To([](DiContainer& c) -> std::shared_ptr<IAPBannerFullPanelViewController> {
        auto runner = c.TryResolve<Velmora::Platform::TweenRunner>();
        if (!runner)
          throw Velmora::Platform::InvalidOperationException("The package banner needs a tween runner");
        auto& view = Views::BuildIAPBannerFullPanelView(*c.Resolve<Velmora::Platform::Scene>(), *runner);
        view.InjectFrom(c);
        UI::InjectHierarchy(c, view.GameObject());
        // The item list is also handed the container itself, as a separate step from the injection
        // above; a view without a list skips it.
        if (auto* list = view.iapPackageItemList.Get()) list->Inject(&c);
        IAPBannerFullPanelViewController::Services s;
        s.iconManager = c.TryResolve<Scenes::Common::Elements::IIconProvider>();
        s.localizationManager = c.TryResolve<Localization::ILocalizationManager>();
        s.gameTimeManager = c.TryResolve<Mintwell::GameTimeManager>();
        // This Services struct is given no package manager of its own, so the callback keeps the
        // shared pointer that its fallback needs.
        s.purchase = [container = &c, packages = c.Resolve<Mintwell::DefaultShopPackageManager>(),
                      saves = c.TryResolve<GameSave::PlayerSaveDataManager>()](std::string id,
                                                                               int costIndex) {
          if (auto shop = container->TryResolve<Controllers::ShopViewController>())
            return shop->PurchasePackageAsync(std::move(id), costIndex);
          return BuyPackage(packages, saves, std::move(id), costIndex);
        };
        auto banner = std::make_shared<IAPBannerFullPanelViewController>(
            &c, c.Resolve<Velmora::Platform::GameLoop>()->EveryUpdate(), &view, std::move(s));
        banner->Initialize();
        view.Show(false, true);
        c.AddDisposable(banner);
        return banner;
      })
      .AsSingle();
  // Forwards to the binding above instead of building anything. With a factory of its own, the
  // interface would get a second view and controller, apart from the ones reached through the
  // concrete type.
  container.Bind<Scenes::MainScene::IIAPBannerFullPanelViewController>()
      .To([](DiContainer& c) -> std::shared_ptr<Scenes::MainScene::IIAPBannerFullPanelViewController> {
        return c.Resolve<IAPBannerFullPanelViewController>();
      })
      .AsSingle();
}

}  // namespace Velmora::Grillhaus::MetaScreens
