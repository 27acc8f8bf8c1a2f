#include "MainScene/Panels/InGameCongratulationRewardPanel.h"

#include "Platform/DI/DiContainer.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

void InGameCongratulationRewardPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::InventoryManager>());
}

void InGameCongratulationRewardPanel::SetData(const std::string& rewardCurrencyId,
                                              const Platform::BigInteger& rewardValue) {
  rewardCurrencyId_ = rewardCurrencyId;
  rewardValue_ = rewardValue;
  Refresh();
}

void InGameCongratulationRewardPanel::Refresh() {
  if (auto* item = rewardItem_.Get())
    item->SetData(CostPair(CostPair::CostPairType::volumeWithIcon, rewardCurrencyId_, rewardValue_));
}

void InGameCongratulationRewardPanel::Show(bool isShow, bool callEvent) {
  const bool pay = !isShow && visible_;
  visible_ = isShow;
  if (pay && inventoryManager_ && !rewardCurrencyId_.empty() && rewardValue_.Sign() > 0) {
    Mintwell::IInventoryExtensions::Increment(*inventoryManager_->Wallet(), rewardCurrencyId_, rewardValue_);
    rewardValue_ = Platform::BigInteger(0);
  }
  UI::ViewPanel::Show(isShow, callEvent);
}

void InGameCongratulationRewardPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = rateButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { rateButtonOnClick.Invoke(*this); }));
}

void InGameCongratulationRewardPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(rewardItem_, rateButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
