#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"

#include "Economy/Data/DataManager.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/IInventoryExtensions.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

InGamePurchaseUnblockPanel::InGamePurchaseUnblockPanel(const InGamePurchaseUnblockPanel& other)
    : UI::ViewPanel(other),
      dataManager_(other.dataManager_),
      nodeFactoryCollection_(other.nodeFactoryCollection_),
      inventoryManager_(other.inventoryManager_),
      shortOfSuperCash_(other.shortOfSuperCash_),
      confirmButton_(other.confirmButton_),
      priceItem_(other.priceItem_),
      nodeId_(other.nodeId_) {}

void InGamePurchaseUnblockPanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::NodeFactoryCollection> nodeFactoryCollection,
    std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
  dataManager_ = std::move(dataManager);
  nodeFactoryCollection_ = std::move(nodeFactoryCollection);
  inventoryManager_ = std::move(inventoryManager);
}

void InGamePurchaseUnblockPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::InventoryManager>());
}

void InGamePurchaseUnblockPanel::SetData(const std::string& nodeId) {
  nodeId_ = nodeId;
  Refresh();
}

Platform::BigInteger InGamePurchaseUnblockPanel::Price() const {
  if (!nodeFactoryCollection_) return Platform::BigInteger(0);
  const auto* node = FindActiveDesignNode(*nodeFactoryCollection_, nodeId_);
  return node != nullptr ? node->GetUnlockCostSuperCash(1) : Platform::BigInteger(0);
}

void InGamePurchaseUnblockPanel::Refresh() {
  auto* item = priceItem_.Get();
  if (item == nullptr || !dataManager_) return;
  item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, SuperCashKey(*dataManager_), Price()));
}

void InGamePurchaseUnblockPanel::HandleConfirm() {
  const Platform::BigInteger price = Price();
  const bool affordable = inventoryManager_ && dataManager_ &&
                          Mintwell::IInventoryExtensions::IsAffordable(*inventoryManager_->Wallet(),
                                                                       SuperCashKey(*dataManager_), price);
  if (affordable || !shortOfSuperCash_) {
    // Without a prompt to offer, the screen's build refuses a short wallet with its own message.
    confirmButtonClicked.Invoke(*this, ConfirmButtonClickEventArgs{nodeId_});
    return;
  }
  shortOfSuperCash_(price);
}

void InGamePurchaseUnblockPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { HandleConfirm(); }));
}

void InGamePurchaseUnblockPanel::OnCloned(const Platform::CloneMap& map) {
  UI::ViewPanel::OnCloned(map);
  confirmButton_.Remap(map);
  priceItem_.Remap(map);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
