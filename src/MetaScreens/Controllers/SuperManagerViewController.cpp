/*
 * Drives the super-manager page: it turns button and grid taps into deep links or an info panel,
 * and fills the view from the roster and the wallet. Start wires the subscriptions once, while
 * Refresh rebuilds the visible content and runs again whenever Show is called with true. The view
 * is fetched through LiveView in each method and may be null, in which case the method stops after
 * its base call. Ids flow from the roster into the grids, come back as item data on a tap, and end
 * in ShowInfo.
 */
#include "MetaScreens/Controllers/SuperManagerViewController.h"

#include <utility>

#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Data/DataManager.h"
#include "MetaScreens/Panels/SuperManagerInfoPanel.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Views::Elements::SuperManagerGridDataList;

SuperManagerViewController::SuperManagerViewController(Platform::DiContainer* container,
                                                       Platform::Observable<Platform::Unit> frames,
                                                       Views::SuperManagerView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // The check reads services_ because the parameter has already been moved from. The deep link and
  // localization services may be null, so their uses test for it.
  if (!services_.dataManager || !services_.inventoryManager || !services_.superManagers)
    throw Platform::ArgumentException("SuperManagerViewController is missing a collaborator");
}

void SuperManagerViewController::Start() {
  ViewController::Start();
  auto* view = LiveView();
  if (view == nullptr) return;
  // Page elements can be absent from the view, so each is tested before it is wired. The callbacks
  // capture this, and Disposables holds their subscriptions so that they end with the
  // controller's.
  if (auto* exit = view->exitButton.Get())
    Disposables().Add(exit->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
      if (services_.deepLinkManager) services_.deepLinkManager->Open("back");
    }));
  if (auto* gacha = view->gachaButton.Get())
    Disposables().Add(gacha->OnClickAsObservable().Subscribe([this](const Platform::Unit&) {
      Platform::Log::Information("Gacha Button Clicked !!!");
      GoToShop();
    }));
  if (auto* banner = view->BannerButton.Get())
    Disposables().Add(banner->OnClickAsObservable().Subscribe(
        [](const Platform::Unit&) { Platform::Log::Information("Clicked Banner in SuperManager Page"); }));
  const auto follow = [this](SuperManagerGridDataList* list, const std::string& area) {
    if (list == nullptr) return;
    // The area is captured by value because the callback runs long after the string passed to
    // follow is gone.
    Disposables().Add(list->ItemClicked.Subscribe([this, area](auto&, const auto& e) {
      Platform::Log::Information("Super Manager Item Being Click in " + area + " area : id - " + e.Data);
      ShowInfo(e.Data);
    }));
  };
  follow(view->hiredSuperManagerList.Get(), "Hired");
  follow(view->inhiredSuperManagerList.Get(), "Inhired");
}

void SuperManagerViewController::ShowInfo(const std::string& id) {
  auto* view = LiveView();
  auto* panel = view != nullptr ? view->superManagerInfoPanel.Get() : nullptr;
  if (panel == nullptr) return;
  // The id is set before the panel is shown, so it opens on the tapped manager and not on the one
  // set before.
  panel->SetManagerId(id);
  panel->Show(true, false);
}

void SuperManagerViewController::Show(bool show, bool immediate) {
  ViewController::Show(show, immediate);
  if (show) Refresh();
}

void SuperManagerViewController::GoToShop() {
  if (services_.deepLinkManager) services_.deepLinkManager->Open("shop", {{"group name", "SuperManager"}});
}

void SuperManagerViewController::Refresh() {
  ViewController::Refresh();
  auto* view = LiveView();
  if (view == nullptr) return;
  // A refresh closes an open info panel, as its manager may have changed grids meanwhile.
  if (auto* panel = view->superManagerInfoPanel.Get()) panel->Show(false, false);
  if (auto* cash = view->SuperCashItem.Get()) {
    Scenes::Common::Elements::HeaderCurrencyItem::ItemData data;
    data.currencyName = "super";
    services_.inventoryManager->Wallet()->TryGetValue("super", data.resourceValue);
    cash->SetData(data);
  }
  const auto roster = services_.superManagers->Roster();
  // Both grids are emptied before filling; otherwise a second refresh would append the same ids
  // again.
  for (auto* list : {view->hiredSuperManagerList.Get(), view->inhiredSuperManagerList.Get()})
    if (list != nullptr) list->Clear();
  if (auto* hired = view->hiredSuperManagerList.Get()) {
    for (const auto& id : roster.hired) hired->Add(id);
    hired->Sort();
  }
  if (auto* others = view->inhiredSuperManagerList.Get()) {
    for (const auto& id : roster.others) others->Add(id);
    others->Sort();
  }
  if (auto* count = view->hiredCountText.Get()) {
    const std::vector<std::string> parameters{std::to_string(roster.ownedCount),
                                              std::to_string(roster.total)};
    // When ShowFormatted returns false, the text is composed here. Without a localization service,
    // 3 owned of 12 in total gives "3/12" from the pattern "{0}/{1}".
    if (!Localization::ShowFormatted(*count, "HIRED", parameters)) {
      const std::string format =
          services_.localizationManager ? services_.localizationManager->Get("HIRED", "Common") : "{0}/{1}";
      count->SetText(Platform::FormatComposite(format, parameters));
    }
  }
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
