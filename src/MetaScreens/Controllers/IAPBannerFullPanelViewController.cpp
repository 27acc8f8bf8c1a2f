/*
 * Paints one shop package onto a full-page banner, then waits on its two buttons until the player
 * closes it or a purchase succeeds. SetData stores the package and fills in the visuals; ShowAsync
 * reads the stored package at each buy press, so SetData belongs before it. Absent view elements
 * and display services are skipped, but both buttons must exist by the time the banner is shown.
 */
#include "MetaScreens/Controllers/IAPBannerFullPanelViewController.h"

#include <utility>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tasks/WhenAll.h"
#include "Simulation/Clock/GameTimeManager.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Velmora::Platform::DateTime;
using Velmora::Platform::Task;
using Velmora::Platform::TimeSpan;

IAPBannerFullPanelViewController::IAPBannerFullPanelViewController(
    Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
    Views::IAPBannerFullPanelView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // ShowAsync calls this routine without testing it, and an empty std::function would throw in the
  // middle of a purchase. The member is tested because the parameter has already been moved from.
  if (!services_.purchase)
    throw Velmora::Platform::ArgumentException("The package banner has no purchase routine");
}

void IAPBannerFullPanelViewController::SetData(Mintwell::ShopPackageDataPtr data, DateTime startTime,
                                               std::optional<Scenes::Common::Elements::CostPair> costPair) {
  // Stored before the view is checked, so Data() and a later buy press see the package even when
  // nothing can be painted. A null package replaces the former one but leaves its visuals
  // standing.
  data_ = std::move(data);
  auto* view = LiveView();
  if (!data_ || view == nullptr) return;
  RefreshBannerVisual(*data_, startTime);
  if (auto* list = view->iapPackageItemList.Get()) {
    list->Clear();
    if (data_->Asset())
      for (const auto& item : data_->Asset()->Items()) list->Add(item);
  }
  if (auto* price = view->iapPackageCostItem.Get(); price != nullptr && costPair) price->SetData(*costPair);
}

void IAPBannerFullPanelViewController::RefreshBannerVisual(const Mintwell::DefaultShopPackageData& data,
                                                           DateTime startTime) {
  auto* view = LiveView();
  const auto& asset = data.Asset();
  if (view == nullptr || !asset) return;
  const auto text = [this](const std::string& key, const char* table) {
    return services_.localizationManager ? services_.localizationManager->Get(key, table) : key;
  };
  if (auto* image = view->bannerImage.Get(); image != nullptr && services_.iconManager)
    UI::Kit::ShowPicture(*image, services_.iconManager->GetResources(data.Id(), "Shop"));
  if (auto* title = view->titleText.Get()) title->SetText(text(asset->DisplayName(), "Shop"));
  const bool limited = asset->Duration() > 0;
  if (auto* timer = view->timerTransform.Get()) timer->GameObject().SetActive(limited);
  if (auto* countdown = view->bannerTimerText.Get()) {
    // With a start at 12:00:00, a duration of 3600 and a clock at 12:20:00, the countdown gets 40
    // minutes. Without a time manager the clock equals the start, so the full duration shows.
    const DateTime now = services_.gameTimeManager ? services_.gameTimeManager->Now() : startTime;
    countdown->SetTime(startTime.AddSeconds(asset->Duration()) - now);
  }
  if (auto* instant = view->instantCashTransform.Get())
    instant->GameObject().SetActive(data.Id().find("Monthly") != std::string::npos);
  if (auto* sticker = view->stickerValueText.Get())
    sticker->SetText("<size=52>" + asset->Desc() + "</size>\n" + text("VALUE", "Common"));
  if (auto* sticker = view->stickerTransform.Get()) sticker->GameObject().SetActive(!asset->Desc().empty());
}

Task<bool> IAPBannerFullPanelViewController::ShowAsync() {
  auto* view = LiveView();
  if (view == nullptr) throw Velmora::Platform::InvalidOperationException("The package banner has no view");
  auto* close = view->closeButton.Get();
  auto* buy = view->purchaseButton.Get();
  if (close == nullptr || buy == nullptr)
    throw Velmora::Platform::InvalidOperationException("The package banner has no close or purchase button");
  SetActive(true);
  Show(true, false);
  for (;;) {
    // Each round waits on two new click tasks, since the vector is moved into WhenAny. The result
    // is the push order: 0 is close, 1 is buy.
    std::vector<Task<void>> presses;
    presses.push_back(close->OnClickAsync());
    presses.push_back(buy->OnClickAsync());
    const std::size_t pressed = co_await Velmora::Platform::WhenAny(std::move(presses));
    if (pressed == 0) break;
    // Without a package the press is ignored and the loop waits again, as it does after a refused
    // purchase.
    if (data_ && co_await services_.purchase(data_->Id(), 0)) {
      Show(false, false);
      co_return true;
    }
  }
  Show(false, false);
  co_return false;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
