#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"

#include "App/Operations/LevelUpOperations.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

void InGamePurchaseUnblockPanel::Inject(std::shared_ptr<const Operations::LevelUpOperations> levelUps) {
  levelUps_ = std::move(levelUps);
}

void InGamePurchaseUnblockPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::LevelUpOperations>());
}

void InGamePurchaseUnblockPanel::SetData(const std::string& nodeId) {
  nodeId_ = nodeId;
  Refresh();
}

Platform::BigInteger InGamePurchaseUnblockPanel::Price() const {
  return levelUps_ ? levelUps_->QuoteLevelUp(nodeId_, 1, true).cost : Platform::BigInteger(0);
}

void InGamePurchaseUnblockPanel::Refresh() {
  auto* item = priceItem_.Get();
  if (item == nullptr || !levelUps_) return;
  const auto quote = levelUps_->QuoteLevelUp(nodeId_, 1, true);
  item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, quote.currency, quote.cost));
}

void InGamePurchaseUnblockPanel::HandleConfirm() {
  const auto quote = levelUps_ ? std::optional(levelUps_->QuoteLevelUp(nodeId_, 1, true)) : std::nullopt;
  const bool shortOfCash =
      quote && quote->refusal && quote->refusal->reason == Operations::RefusalReason::NotEnoughCurrency;
  if (!shortOfCash || !shortOfSuperCash_) {
    // Without a prompt to offer, the build refuses a short wallet with its own message.
    confirmButtonClicked.Invoke(*this, ConfirmButtonClickEventArgs{nodeId_});
    return;
  }
  shortOfSuperCash_(quote->cost);
}

void InGamePurchaseUnblockPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { HandleConfirm(); }));
}

void InGamePurchaseUnblockPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(confirmButton_, priceItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
