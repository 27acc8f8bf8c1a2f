/*
 * Sorts the inventory's managers into two lists for one node, the assigned and the idle, and
 * passes clicks on as events. Both SetData forms end in Refresh, which rebuilds the lists, the
 * hire cost and the texts from node id, stage id and node type; these three must describe the same
 * node. Start links the buttons, the lists and the sell popup: a row's sell click opens the popup,
 * and the popup's switch-off runs Refresh again.
 */
#include "MainScene/Game/InGameManagerPanel.h"

#include <utility>

#include "FactoryScene/Managers/ManagerController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Game/LineName.h"
#include "MainScene/Game/ManagerDataList.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Mintwell::NodeUtility;

void InGameManagerPanel::Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                                std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                                std::shared_ptr<ManagerController> managerController) {
  nodeFactories_ = std::move(nodeFactories);
  inventoryManager_ = std::move(inventoryManager);
  managerController_ = std::move(managerController);
}

void InGameManagerPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::InventoryManager>(), container.TryResolve<ManagerController>());
}

void InGameManagerPanel::SetData(const std::shared_ptr<Mintwell::BaseNode>& node) {
  // A null node clears all three fields, and the empty id is what the rest of the panel reads as
  // having no node.
  nodeId_ = node ? node->NodeID() : std::string();
  stageId_ = node ? node->StageID() : std::string();
  nodeType_ = node ? NodeUtility::GetNodeType(*node) : Mintwell::NodeType::None;
  Refresh();
}

void InGameManagerPanel::SetData(const std::string& nodeId) {
  std::shared_ptr<Mintwell::BaseNode> node;
  auto factory = nodeFactories_ ? nodeFactories_->ActiveFactory() : nullptr;
  // TryGetValue fills node when the id is found; on a miss it is set back to null so the panel
  // empties instead of keeping the previous node.
  if (!factory || !factory->TryGetValue(nodeId, node)) node = nullptr;
  SetData(node);
}

void InGameManagerPanel::Refresh() {
  auto* current = currentManagerList.Get();
  auto* idle = managerList.Get();
  if (current != nullptr) current->Clear();
  if (idle != nullptr) idle->Clear();
  hireCost_ = Platform::BigInteger();
  if (!nodeId_.empty() && inventoryManager_) {
    for (const auto& [id, record] : *inventoryManager_->ManagerInventory()) {
      // Only managers of the node's type are listed; those working on another node match neither
      // branch below and are left out.
      if (!record || record->Type != nodeType_) continue;
      // A manager taken off its node keeps no stage.
      if (record->NodeId == nodeId_ && record->StageId == stageId_) {
        if (current != nullptr) current->Add(ManagerListItemData::Of(*record));
      } else if (record->NodeId.empty() && (record->StageId.empty() || record->StageId == stageId_) &&
                 idle != nullptr) {
        // Idle means no node, and either no stage or this one: a manager with stage "A" and no
        // node shows on stage A but not on stage B.
        idle->Add(ManagerListItemData::Of(*record));
      }
    }
    // The cost stays zero without a controller, and also without an inventory, as this sits inside
    // the inventory check.
    if (managerController_) hireCost_ = managerController_->GetManagerHireCost(nodeId_);
  }
  if (auto* text = titleText_.Get())
    ShowLineName(*text, nodeFactories_ ? LineNameOf(*nodeFactories_, nodeId_) : LineName{});
  if (auto* text = hireCostText_.Get())
    text->SetText(nodeId_.empty() ? "" : Mintwell::NumberUtil::ToFriendlyString(hireCost_));
  // Depends on there being a node, not on the cost; whether the hire can be paid is not checked
  // here.
  if (auto* button = hireButton_.Get()) button->SetInteractable(!nodeId_.empty());
  if (auto* popup = sellManagerPopupPanel.Get()) {
    popup->SetInventoryId("");
    // The second argument asks for no event: the switchOff handler set up in Start calls Refresh,
    // which would come straight back here.
    popup->Show(false, false);
  }
}

void InGameManagerPanel::OpenSellPopup(const std::string& inventoryId) {
  auto* popup = sellManagerPopupPanel.Get();
  if (popup == nullptr) return;
  popup->SetInventoryId(inventoryId);
  popup->Show(true, false);
}

void InGameManagerPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = hireButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      if (!nodeId_.empty()) hireManagerButtonClicked.Invoke(*this, HireManagerButtonClickEventArgs{nodeId_});
    }));
  if (auto* button = previousButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, false});
    }));
  if (auto* button = nextButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] {
      pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, true});
    }));
  // Rows of either list share one handler, which needs just the inventory id to open the popup.
  for (auto* list : {currentManagerList.Get(), managerList.Get()})
    if (list != nullptr)
      Disposable().Add(list->managerSellButtonClicked.Subscribe(
          [this](ManagerDataList&, const ManagerDataList::SellButtonClickEventArgs& e) {
            OpenSellPopup(e.inventoryId);
          }));
  // A sold manager leaves the rows.
  if (auto* popup = sellManagerPopupPanel.Get())
    Disposable().Add(
        popup->switchOff.Subscribe([this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { Refresh(); }));
}

void InGameManagerPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(currentManagerList, managerList, sellManagerPopupPanel, titleText_, hireCostText_, hireButton_,
        previousButton_, nextButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
