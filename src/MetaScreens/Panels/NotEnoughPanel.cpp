/*
 * Quotes the purchase of missing research points, shows the missing count and the price, and runs
 * the purchase when the button is clicked. SetData stores the currency and amount that Pay later
 * hands to the purchase, so it has to come first. Pay sets paying_, the detached PayAsync waits
 * for the result, and Finish clears the flag and raises the event. The button follows both
 * offered_ and paying_.
 */
#include "MetaScreens/Panels/NotEnoughPanel.h"

#include <functional>
#include <utility>
#include <vector>

#include "App/Operations/ResearchOperations.h"
#include "Platform/Core/Log.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Tasks/Task.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

using Scenes::Common::Elements::CostPair;
using Type = CostPair::CostPairType;

namespace {

// Free of the panel, which may be gone when the purchases end.
Platform::Task<void> PayAsync(std::weak_ptr<Platform::Component> owner,
                              std::shared_ptr<Operations::ResearchOperations> research, std::string currency,
                              Platform::BigInteger needed,
                              std::function<void(const NotEnoughPanel::PaymentButtonClickEventArgs&)> done) {
  auto result = co_await research->BuyPointsAsync(currency, needed);
  auto alive = owner.lock();
  // A destroyed component can still be held in memory, so both tests are needed. Holding `alive`
  // also keeps the panel in place while `done`, which has a bare pointer to it, runs.
  if (!alive || alive->IsDestroyed()) co_return;
  done(NotEnoughPanel::PaymentButtonClickEventArgs{currency, result.bought, result.quote.costCurrency,
                                                   result.quote.cost});
}

}  // namespace

void NotEnoughPanel::Inject(std::shared_ptr<Operations::ResearchOperations> research) {
  research_ = std::move(research);
}

void NotEnoughPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::ResearchOperations>());
}

void NotEnoughPanel::SetParts(Localization::LocalizedTextWithParameters* notEnoughDescriptionText,
                              Scenes::Common::Elements::PriceItem* missingItem,
                              Scenes::Common::Elements::PriceItem* costItem,
                              Platform::Gui::Button* paymentButton) {
  notEnoughDescriptionText_.Set(notEnoughDescriptionText);
  missingItem_.Set(missingItem);
  costItem_.Set(costItem);
  paymentButton_.Set(paymentButton);
}

void NotEnoughPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = paymentButton_.Get()) Disposable().Add(button->OnClick.Subscribe([this] { Pay(); }));
}

void NotEnoughPanel::SetData(const CostPair& reseachPointItemPair) {
  itemId_ = reseachPointItemPair.id;
  // A pair without an amount counts as 0 points needed.
  itemQuantity_ = reseachPointItemPair.Amount().value_or(Platform::BigInteger(0));
  if (!research_) return;
  const auto quote = research_->QuotePointPurchase(itemId_, itemQuantity_);
  researchPointPurchaseInNeed_ = quote.missing;
  costId_ = quote.costCurrency;
  // Without a one-point pack there is nothing to offer: the price stays as it was.
  offered_ = !quote.refusal || quote.refusal->reason != Operations::RefusalReason::UnknownTarget;
  // A refusal for any other reason still updates the price and leaves the offer open.
  if (offered_) costValue_ = quote.cost;
  if (auto* text = notEnoughDescriptionText_.Get()) {
    text->SetParameters(
        std::make_shared<const std::vector<std::string>>(1, std::to_string(researchPointPurchaseInNeed_)));
    text->SetKey(descriptionKey, "Common");
  }
  if (auto* missing = missingItem_.Get())
    missing->SetData(
        CostPair(Type::volumeWithIcon, itemId_, Platform::BigInteger(researchPointPurchaseInNeed_)));
  costItemPair_ = CostPair(Type::volumeWithIcon, costId_, costValue_);
  if (auto* cost = costItem_.Get()) cost->SetData(costItemPair_);
  // SetData may arrive during a purchase; the button then stays off because paying_ is tested as
  // well.
  ApplyButton();
}

void NotEnoughPanel::ApplyButton() {
  if (auto* button = paymentButton_.Get()) button->SetInteractable(offered_ && !paying_);
}

void NotEnoughPanel::Pay() {
  // A tap while the points are being bought would buy them twice.
  if (paying_ || !research_ || research_->IsBuyingPoints()) return;
  // Set before the task starts: if the purchase ended without waiting, Finish would clear the flag
  // first and setting it afterwards would block the panel.
  paying_ = true;
  ApplyButton();
  // Passes the whole amount needed, the same figure SetData had quoted, not the missing count.
  Platform::Forget(PayAsync(weak_from_this(), research_, itemId_, itemQuantity_,
                            [this](const PaymentButtonClickEventArgs& args) { Finish(args); }));
}

void NotEnoughPanel::Finish(const PaymentButtonClickEventArgs& args) {
  // Reset before the event is raised, so a subscriber that calls SetData or Pay finds the panel
  // ready. The event does not itself mean success: itemQuantity tells how many points were bought.
  paying_ = false;
  ApplyButton();
  if (paymentButtonClick.HasSubscribers()) paymentButtonClick.Invoke(*this, args);
}

void NotEnoughPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(notEnoughDescriptionText_, missingItem_, costItem_, paymentButton_);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
