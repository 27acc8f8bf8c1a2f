/*
 * Walks the active factory and files the manager of each staffed node under one of three lists,
 * picked by the node's type, with row data from the manager's inventory record. Nothing here
 * listens to the factory or inventory, so the lists stay as they were built until Refresh runs
 * again, as Show does before each opening. The skill button just raises an event.
 */
#include "MainScene/Game/InGameOverviewPanel.h"

#include <utility>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Game/ManagerDataList.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/CompositeNode.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Mintwell::NodeType;

void InGameOverviewPanel::Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
                                 std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
  nodeFactories_ = std::move(nodeFactories);
  inventoryManager_ = std::move(inventoryManager);
}

void InGameOverviewPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::InventoryManager>());
}

void InGameOverviewPanel::Refresh() {
  // The order matters: the switch below picks lists by index, 0 for delivery, 1 for collection, 2
  // for production.
  ManagerDataList* lists[] = {deliveryManagerList.Get(), collectionManagerList.Get(),
                              productionManagerList.Get()};
  for (auto* list : lists)
    if (list != nullptr) list->Clear();
  auto factory = nodeFactories_ ? nodeFactories_->ActiveFactory() : nullptr;
  // The lists are already cleared here, so no active factory means empty lists, not old rows.
  if (!factory || !inventoryManager_) return;
  for (const auto& [id, node] : *factory) {
    if (!node || !node->ActiveManager()) continue;
    ManagerDataList* list = nullptr;
    switch (Mintwell::NodeUtility::GetNodeType(*node)) {
      case NodeType::Warehouse:
        list = lists[0];
        break;
      case NodeType::Elevator:
        list = lists[1];
        break;
      case NodeType::Mine:
        // A Mine node that is not a CompositeNode keeps a null list and is skipped below.
        if (dynamic_cast<const Mintwell::CompositeNode*>(node.get()) != nullptr) list = lists[2];
        break;
      default:
        break;
    }
    Mintwell::ManagerInventoryItemPtr record;
    // The row needs the inventory record, so a manager without one is skipped, as is a node type
    // with no list.
    if (list == nullptr ||
        !inventoryManager_->ManagerInventory()->TryGetValue(node->ActiveManager()->ID(), record) || !record)
      continue;
    ManagerListItemData data(record->Id, record->ManagerId, record->Name, "", record->VisualId,
                             node->NodeID());
    data.level = record->Fragments;
    list->Add(data);
  }
}

void InGameOverviewPanel::Show(bool isShow, bool callEvent) {
  if (isShow) Refresh();
  UI::ViewPanel::Show(isShow, callEvent);
}

void InGameOverviewPanel::Start() {
  UI::ViewPanel::Start();
  if (auto* button = useAllSkillButton_.Get())
    Disposable().Add(button->OnClick.Subscribe([this] { useAllSkillButtonClicked.Invoke(*this); }));
}

void InGameOverviewPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(deliveryManagerList, collectionManagerList, productionManagerList, useAllSkillButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
