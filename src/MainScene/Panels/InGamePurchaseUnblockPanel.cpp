/*
 * Fills the confirm panel for one node from a level-up quote. SetData stores the node, asks
 * LevelUpOperations for the price of one level, keeps the currency and the price text, and shows
 * them through Refresh. If the quote is refused for lack of currency, it also offers super cash.
 * Nothing is bought here: confirming raises an event that carries the node id.
 */
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"

#include "App/Operations/LevelUpOperations.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace {
constexpr const char* ConfirmKey = "PURCHASE_PRODUCT_LINE_BY_SUPER_CASH";
}

void InGamePurchaseUnblockPanel::Inject(std::shared_ptr<const Operations::LevelUpOperations> levelUps) {
  levelUps_ = std::move(levelUps);
}

void InGamePurchaseUnblockPanel::InjectFrom(Platform::DiContainer& container) {
  SuperCashConfirmPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::LevelUpOperations>());
}

void InGamePurchaseUnblockPanel::SetData(const std::string& nodeId) {
  nodeId_ = nodeId;
  if (levelUps_ && !nodeId_.empty()) {
    // The quote comes before Refresh, which reads the currency and price text stored here.
    const auto quote = levelUps_->QuoteLevelUp(nodeId_, 1, true);
    costCurrencyId_ = quote.currency;
    unblockPrice_ = Mintwell::NumberUtil::ToFriendlyString(quote.cost);
    // Any other refusal brings no offer; the panel just shows the quoted price.
    if (quote.refusal && quote.refusal->reason == Operations::RefusalReason::NotEnoughCurrency)
      OfferSuperCash(
          quote.cost, quote.currency, PromptOrigin, [this] { Refresh(); }, [this] { Refresh(); });
  }
  Refresh();
}

Platform::BigInteger InGamePurchaseUnblockPanel::Price() const {
  return levelUps_ ? levelUps_->QuoteLevelUp(nodeId_, 1, true).cost : Platform::BigInteger(0);
}

void InGamePurchaseUnblockPanel::Refresh() {
  // With no node or no service the cost is 0 and no quote is asked for.
  const auto cost = levelUps_ && !nodeId_.empty() ? levelUps_->QuoteLevelUp(nodeId_, 1, true).cost
                                                  : Platform::BigInteger(0);
  ShowContent(Text(ConfirmKey, "Common"), {unblockPrice_}, costCurrencyId_, cost);
}

void InGamePurchaseUnblockPanel::Start() {
  SuperCashConfirmPanel::Start();
  // Before any line: the text with an empty price.
  Refresh();
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
