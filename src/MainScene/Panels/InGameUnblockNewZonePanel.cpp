#include "MainScene/Panels/InGameUnblockNewZonePanel.h"

#include "App/Operations/BarrierOperations.h"
#include "Platform/DI/DiContainer.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

void InGameUnblockNewZonePanel::Inject(std::shared_ptr<const Operations::BarrierOperations> barriers) {
  barriers_ = std::move(barriers);
}

void InGameUnblockNewZonePanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Operations::BarrierOperations>());
}

void InGameUnblockNewZonePanel::SetData(const std::string& id) {
  nodeId = id;
  Refresh();
}

Platform::BigInteger InGameUnblockNewZonePanel::Price() const {
  return barriers_ ? barriers_->QuoteBarrierSpeedUp(nodeId, Operations::BarrierSpeedUpKind::SuperCash).cost
                   : Platform::BigInteger(0);
}

void InGameUnblockNewZonePanel::Refresh() {
  auto* item = priceItem_.Get();
  if (item == nullptr || !barriers_) return;
  const auto quote = barriers_->QuoteBarrierSpeedUp(nodeId, Operations::BarrierSpeedUpKind::SuperCash);
  item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, quote.currency, quote.cost));
}

void InGameUnblockNewZonePanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { confirmButtonClicked.Invoke(*this); }));
}

void InGameUnblockNewZonePanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(confirmButton_, priceItem_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
