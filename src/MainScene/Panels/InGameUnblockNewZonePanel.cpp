#include "MainScene/Panels/InGameUnblockNewZonePanel.h"

#include "Economy/Data/DataManager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Panels/MainSceneData.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactoryCollection.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;

InGameUnblockNewZonePanel::InGameUnblockNewZonePanel(const InGameUnblockNewZonePanel& other)
    : UI::ViewPanel(other),
      nodeId(other.nodeId),
      dataManager_(other.dataManager_),
      nodeFactoryCollection_(other.nodeFactoryCollection_),
      nodeBarrierController_(other.nodeBarrierController_),
      confirmButton_(other.confirmButton_),
      priceItem_(other.priceItem_) {}

void InGameUnblockNewZonePanel::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::NodeFactoryCollection> nodeFactoryCollection,
    std::shared_ptr<const Mintwell::NodeBarrierController> nodeBarrierController) {
  dataManager_ = std::move(dataManager);
  nodeFactoryCollection_ = std::move(nodeFactoryCollection);
  nodeBarrierController_ = std::move(nodeBarrierController);
}

void InGameUnblockNewZonePanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::NodeBarrierController>());
}

void InGameUnblockNewZonePanel::SetData(const std::string& id) {
  nodeId = id;
  Refresh();
}

Platform::BigInteger InGameUnblockNewZonePanel::Price() const {
  if (!nodeFactoryCollection_ || !nodeBarrierController_) return Platform::BigInteger(0);
  const auto* node = FindActiveDesignNode(*nodeFactoryCollection_, nodeId);
  if (node == nullptr) return Platform::BigInteger(0);
  const auto stage = Mintwell::NodeFactoryUtility::GetActiveStage(*nodeFactoryCollection_);
  if (nodeBarrierController_->GetBarrierRemovalDuration(stage->StageName(), nodeId) < 0)
    return Platform::BigInteger(0);
  return Platform::BigInteger(
      nodeBarrierController_->GetSuperCashBoostCost(stage->StageName(), nodeId, node->Barrier()));
}

void InGameUnblockNewZonePanel::Refresh() {
  auto* item = priceItem_.Get();
  if (item == nullptr || !dataManager_) return;
  item->SetData(CostPair(CostPair::CostPairType::spendWithIcon, SuperCashKey(*dataManager_), Price()));
}

void InGameUnblockNewZonePanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = confirmButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { confirmButtonClicked.Invoke(*this); }));
}

void InGameUnblockNewZonePanel::OnCloned(const Platform::CloneMap& map) {
  UI::ViewPanel::OnCloned(map);
  confirmButton_.Remap(map);
  priceItem_.Remap(map);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
