/*
 * Prices the instant removal of a barrier in super cash. SetData stores the node, shows its price
 * through Refresh, then quotes again to see whether the wallet falls short and an offer is due.
 * Refresh and Price each ask BarrierOperations anew, so they follow the price as it changes.
 */
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"

#include "App/Operations/BarrierOperations.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Operations::BarrierSpeedUpKind;

namespace {
constexpr const char* RemoveNowKey = "INSTANT_REMOVE_BARRIER_CONFIRM_TEXT";
}

void InGameUnblockNewZonePanel::Inject(std::shared_ptr<const Operations::BarrierOperations> barriers) {
  barriers_ = std::move(barriers);
}

void InGameUnblockNewZonePanel::InjectFrom(Platform::DiContainer& container) {
  SuperCashConfirmPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::BarrierOperations>());
}

void InGameUnblockNewZonePanel::SetData(const std::string& id) {
  nodeId = id;
  // Runs after nodeId is set, since Refresh quotes for that member.
  Refresh();
  if (!barriers_ || nodeId.empty()) return;
  const auto quote = barriers_->QuoteBarrierSpeedUp(nodeId, BarrierSpeedUpKind::SuperCash);
  // Only a lack of currency leads to the offer; other refusals just leave the price shown.
  if (quote.refusal && quote.refusal->reason == Operations::RefusalReason::NotEnoughCurrency)
    OfferSuperCash(quote.cost, quote.currency, PromptOrigin, {}, {});
}

Platform::BigInteger InGameUnblockNewZonePanel::Price() const {
  return barriers_ ? barriers_->QuoteBarrierSpeedUp(nodeId, BarrierSpeedUpKind::SuperCash).cost
                   : Platform::BigInteger(0);
}

void InGameUnblockNewZonePanel::Refresh() {
  // Without a node or the service, the content already shown stays untouched.
  if (nodeId.empty() || !barriers_) return;
  const auto quote = barriers_->QuoteBarrierSpeedUp(nodeId, BarrierSpeedUpKind::SuperCash);
  costCurrencyId_ = quote.currency;
  // A plain integer: a countdown's price stays small.
  unblockPrice_ = quote.cost.ToString();
  ShowContent(Text(RemoveNowKey, "Common"), {costCurrencyId_, unblockPrice_}, quote.currency, quote.cost);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
