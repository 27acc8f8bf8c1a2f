/*
 * Runs the prompt that offers a super-cash pack when a price cannot be paid.
 * PopGetSuperCashDialogAsync drives it: SetData quotes the offer and fills the view, ShowAsync
 * waits for a purchase or the close button, then one callback runs and the outcome is logged. The
 * quoted pack is kept in offered_, which the drawing, the buy button and the analytics all read.
 * SetData therefore has to come before ShowAsync.
 */
#include "MetaScreens/Controllers/GetSuperCashDialogViewController.h"

#include <exception>
#include <utility>
#include <vector>

#include "App/Localization/ILocalizationManager.h"
#include "App/Operations/ShopOperations.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MetaScreens/Panels/Elements/PackageCostPair.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/WhenAll.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Controllers {

using Scenes::Common::Elements::CostPair;
using Velmora::Platform::BigInteger;
using Velmora::Platform::Task;

GetSuperCashDialogViewController::GetSuperCashDialogViewController(
    Platform::DiContainer* container, Platform::Observable<Platform::Unit> frames,
    Views::GetSuperCashDialogView* view, Services services)
    : ViewController(container, std::move(frames), view), services_(std::move(services)) {
  // Only these three are required here. The icon provider and the analytics are tested where they
  // are used.
  if (!services_.shopPackageManager || !services_.shop || !services_.purchase)
    throw Velmora::Platform::ArgumentException("The get-super-cash prompt is missing a collaborator");
}

BigInteger GetSuperCashDialogViewController::GetSuperCashPurchaseRequired(
    const BigInteger& amountRequired) const {
  return services_.shop->SuperCashMissing(amountRequired);
}

// Here `amountRequired` is the missing amount, not a price, so it is turned back into a full price
// first. Asking what is missing for a price of 0 gives minus the wallet's balance, and subtracting
// that adds the balance. With 30 in the wallet and 20 missing, 20 - (-30) gives a price of 50,
// which leaves 20 missing.
Mintwell::ShopPackageDataPtr GetSuperCashDialogViewController::GetSupercashPackage(
    const BigInteger& amountRequired) const {
  // The offer is quoted for a full price: the one that leaves this much missing.
  return services_.shop->QuoteSuperCashOffer(amountRequired - GetSuperCashPurchaseRequired(0)).package;
}

std::optional<BigInteger> GetSuperCashDialogViewController::GetSuperCashRequiredWithTargetItem(
    const std::string& itemId, const BigInteger& itemVolume, bool includeMostPopular) const {
  return services_.shop->SuperCashPriceOf(itemId, itemVolume, includeMostPopular);
}

void GetSuperCashDialogViewController::SetData(const BigInteger& amountRequired) {
  // One quote supplies both the amount and the pack, so the message and the offer belong to the
  // same price. Both are stored even if there is no view to draw them.
  const Operations::SuperCashOffer offer = services_.shop->QuoteSuperCashOffer(amountRequired);
  missing_ = offer.missing;
  offered_ = offer.package;
  ShowOffer();
}

void GetSuperCashDialogViewController::ShowOffer() {
  auto* view = LiveView();
  if (view == nullptr) return;
  if (auto* message = view->messageText.Get())
    Localization::ShowFormatted(*message, "GET_MORE_SUPER_CASH_TEXT", {missing_.ToString()});
  // Stays empty when there is no pack or the pack yields no price; the buy button is then hidden.
  std::optional<CostPair> price;
  if (offered_)
    price = Panels::Elements::FirstPackageCostPair(*services_.shopPackageManager, *offered_,
                                                   services_.localizationManager.get());
  if (auto* icon = view->packageIcon.Get()) {
    icon->GameObject().SetActive(offered_ != nullptr);
    if (offered_ && services_.iconManager) {
      // The pack's own picture, else that of the currency it grants.
      auto picture = services_.iconManager->GetResources(offered_->Id(), "Shop");
      // The conditional yields a temporary vector, which the const reference keeps alive to the
      // end of the block. A pack without an asset gives an empty list, so front() is called only
      // after the empty check.
      const auto& items =
          offered_->Asset() ? offered_->Asset()->Items() : std::vector<Mintwell::DefaultShopPackageItem>{};
      if (!picture && !items.empty() && items.front().Asset())
        picture = services_.iconManager->GetCashIcon(items.front().Asset()->RefId());
      UI::Kit::ShowPicture(*icon, picture);
    }
  }
  if (auto* value = view->packageValue.Get()) {
    value->GameObject().SetActive(offered_ != nullptr);
    const auto& items = offered_ && offered_->Asset() ? offered_->Asset()->Items()
                                                      : std::vector<Mintwell::DefaultShopPackageItem>{};
    // Only the pack's first item is shown as its value, even if it grants several.
    if (!items.empty() && items.front().Asset())
      value->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, items.front().Asset()->RefId(),
                              items.front().Asset()->Value()));
  }
  if (auto* button = view->priceButton.Get()) button->GameObject().SetActive(price.has_value());
  if (auto* item = view->priceItem.Get(); item != nullptr && price) item->SetData(*price);
}

// Completes with true after a purchase and false after the close button. A view or a close button
// that is missing throws, since the prompt could not be shown or could not be left.
Task<bool> GetSuperCashDialogViewController::ShowAsync() {
  auto* view = LiveView();
  if (view == nullptr)
    throw Velmora::Platform::InvalidOperationException("The get-super-cash prompt has no view");
  SetActive(true);
  Show(true, false);
  auto* close = view->closeButton.Get();
  auto* buy = view->priceButton.Get();
  if (close == nullptr)
    throw Velmora::Platform::InvalidOperationException("The get-super-cash prompt has no close button");
  // Each round waits for a new press, so a purchase that returns false leads back to the same open
  // prompt.
  for (;;) {
    std::vector<Task<void>> presses;
    // The close button goes in first, so index 0 means close whether or not the buy button is
    // there. Index 1 exists only when a pack is on offer.
    presses.push_back(close->OnClickAsync());
    if (buy != nullptr && offered_) presses.push_back(buy->OnClickAsync());
    const std::size_t pressed = co_await Velmora::Platform::WhenAny(std::move(presses));
    if (pressed == 0) {
      HideView();
      co_return false;
    }
    // The pack is bought at its first price, index 0.
    if (co_await services_.purchase(offered_->Id(), 0)) {
      HideView();
      co_return true;
    }
  }
}

void GetSuperCashDialogViewController::HideView() { Show(false, false); }

// The arguments are taken by value because the coroutine is suspended while the prompt is open,
// and the caller's own objects may be gone by the time it resumes.
Task<void> GetSuperCashDialogViewController::PopGetSuperCashDialogAsync(BigInteger unlockPriceValue,
                                                                        Action successfulAction,
                                                                        Action failAction,
                                                                        std::string origin) {
  bool purchased = false;
  try {
    SetData(unlockPriceValue);
    purchased = co_await ShowAsync();
  } catch (const std::exception& error) {
    // A failed prompt is a prompt without a purchase for the caller and the analytics alike.
    Velmora::Platform::Log::Error(std::string("The get-super-cash prompt failed: ") + error.what());
    // The failure may have come after the prompt was shown, so it is hidden here as well.
    HideView();
    purchased = false;
  }
  // The callbacks run outside the try block, so an exception thrown by one is not mistaken for a
  // failed prompt. Either callback may be empty.
  if (purchased) {
    if (successfulAction) successfulAction();
  } else if (failAction) {
    failAction();
  }
  LogPrompt(purchased, origin);
}

void GetSuperCashDialogViewController::LogPrompt(bool purchased, const std::string& origin) const {
  if (!services_.analytics) return;
  Mintwell::AnalyticsEventController::AnalyticsParameters parameters;
  parameters.Add("result", std::string(purchased ? "purchased" : "not_purchased"));
  // An empty id stands for a prompt that had no pack to offer, so the event has the same three
  // parameters in every case.
  parameters.Add("package_id", offered_ ? offered_->Id() : std::string());
  parameters.Add("origin", origin);
  services_.analytics->LogEvent("purchase_prompt", parameters);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Controllers
