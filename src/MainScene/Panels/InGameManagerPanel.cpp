/*
 * Turns the selected node into cached display records and fills the panel's widgets from them.
 * SetData stores the node's id, stage, kind and graph node, then Rebuild runs ReloadManagerData,
 * Refresh and RefreshLayout in that order, because the widgets read what the reload has just
 * cached. Start wires the events: a hire or the sell popup closing leads back into Rebuild, a
 * category toggle refills the idle list alone, and hire and page clicks are passed on to
 * subscribers with the current node id. A hire also starts a countdown that Update finishes by
 * scrolling to the new row.
 */
#include "MainScene/Panels/InGameManagerPanel.h"

#include <utility>

#include "App/Operations/ManagerOperations.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Managers/ManagerController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "MainScene/Views/Elements/ManagerCategoryToggleList.h"
#include "MainScene/Views/Elements/ManagerDataList.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Kit/Theme.h"
#include "UI/Widgets/ScrollSnap.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

using Common::Elements::CostPair;
using Elements::ManagerDataListItem;
using Elements::ManagerListItemData;
using Mintwell::NodeType;

namespace {

// Tests a bit mask: every bit of kind must be set in kinds. A mask of 3 includes 1 and 2 but not
// 4, since 3 & 4 is 0. None is refused first, because a zero kind would otherwise match any mask.
bool Includes(NodeType kinds, NodeType kind) {
  return kind != NodeType::None &&
         (static_cast<int>(kinds) & static_cast<int>(kind)) == static_cast<int>(kind);
}

}  // namespace

// Only stores the services. Start subscribes to managerController_, so this has to run before
// Start for the panel to follow hires.
void InGameManagerPanel::Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
                                std::shared_ptr<const Mintwell::DataManager> dataManager,
                                std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
                                std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
                                std::shared_ptr<ManagerController> managerController,
                                std::shared_ptr<Operations::ManagerOperations> managerOperations) {
  nodeFactoryCollection_ = std::move(nodeFactoryCollection);
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
  managerController_ = std::move(managerController);
  managerOperations_ = std::move(managerOperations);
}

void InGameManagerPanel::InjectFrom(Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  // A service that does not resolve is stored as null, and the methods below test for that before
  // use, so the panel then shows less instead of failing.
  Inject(container.TryResolve<Mintwell::NodeFactoryCollection>(),
         container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>(), container.TryResolve<ManagerController>(),
         container.TryResolve<Operations::ManagerOperations>());
  // Rows and toggles copied from the templates read the scene's services.
  for (auto* list : {currentManagerList.Get(), managerList.Get()})
    if (list != nullptr) list->Inject(&container);
  if (auto* toggles = managerCategoryList.Get()) toggles->Inject(&container);
}

// The sell popup is not among the parts; it is the public ref sellManagerPopupPanel and is set
// separately. Start subscribes to the buttons and lists it finds at that moment, so parts set
// later get no handlers.
void InGameManagerPanel::SetParts(const Parts& parts) {
  currentManagerList.Set(parts.currentManagerList);
  managerCategoryList.Set(parts.managerCategoryList);
  unassignedManagerTitle_.Set(parts.unassignedManagerTitle);
  managerList.Set(parts.managerList);
  managerListScrollRect_.Set(parts.managerListScrollRect);
  cost_.Set(parts.cost);
  hiringButton_.Set(parts.hiringButton);
  prevButton_.Set(parts.prevButton);
  nextButton_.Set(parts.nextButton);
}

Platform::SceneObject* InGameManagerPanel::CategoryParent() const {
  auto* list = managerCategoryList.Get();
  return list != nullptr ? &list->GameObject() : nullptr;
}

// Without a localization service the key itself is shown.
std::string InGameManagerPanel::Text(const std::string& key) const {
  return localizationManager_ ? localizationManager_->Get(key, "Common") : key;
}

// An id the active factory does not know becomes a null node, which the other overload treats as a
// request to clear the panel.
void InGameManagerPanel::SetData(const std::string& nodeId) {
  std::shared_ptr<Mintwell::BaseNode> node;
  auto factory = nodeFactoryCollection_ ? nodeFactoryCollection_->ActiveFactory() : nullptr;
  if (!factory || !factory->TryGetValue(nodeId, node)) node = nullptr;
  SetData(node);
}

// The stage, node id, graph node and kind are set together or cleared together, so later code can
// test any one of them for "no node". Rebuild runs in both cases, which also wipes the rows of the
// previous node.
void InGameManagerPanel::SetData(const std::shared_ptr<Mintwell::BaseNode>& node) {
  auto factory = nodeFactoryCollection_ ? nodeFactoryCollection_->ActiveFactory() : nullptr;
  if (node && factory) {
    stageId_ = factory->Stage()->StageName();
    nodeId_ = node->NodeID();
    // A borrowed pointer into the stage design; the panel does not own it and replaces it on the
    // next SetData.
    graphNode_ =
        Mintwell::NodeFactoryUtility::GetActiveStageGraphNode(*nodeFactoryCollection_, node->NodeID());
    nodeType_ = Mintwell::NodeUtility::GetNodeType(*node);
  } else {
    stageId_ = std::string();
    nodeId_ = std::string();
    graphNode_ = nullptr;
    nodeType_ = NodeType::None;
  }
  Rebuild();
}

void InGameManagerPanel::Rebuild() {
  ReloadManagerData();
  Refresh();
  RefreshLayout();
}

// Unknown managers count as rarity 0, which the rest of the panel treats as ordinary. ListCategory
// relies on this to choose the inventory it reads.
int32_t InGameManagerPanel::RarityOf(const std::string& managerId) const {
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  if (!dataManager_ || !dataManager_->ManagerData() ||
      !dataManager_->ManagerData()->TryGetValue(managerId, asset) || !asset)
    return 0;
  return asset->rarity;
}

// A manager design may serve several kinds of node, so its nodeType is tested as a mask. An
// unknown design fits nowhere, and with no node selected nothing fits.
bool InGameManagerPanel::FitsNode(const std::string& managerId) const {
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  return dataManager_ && dataManager_->ManagerData() &&
         dataManager_->ManagerData()->TryGetValue(managerId, asset) && asset &&
         Includes(asset->nodeType, nodeType_);
}

// Builds the row data for one inventory item. The rarity comes from the design named by ManagerId,
// not from the item, and is passed on as text.
ManagerListItemData InGameManagerPanel::RecordOf(const Mintwell::ManagerInventoryItem& item) const {
  // A super manager is keyed by its design id and named after it.
  const std::string nameKey = item.Id == item.ManagerId ? item.Id + "_name" : item.Name;
  ManagerListItemData record(item.Id, item.ManagerId,
                             localizationManager_ ? localizationManager_->Get(nameKey, "Manager") : nameKey,
                             std::to_string(RarityOf(item.ManagerId)), item.VisualId);
  record.nodeId = item.NodeId;
  // Neither bar nor an enabled skill button until the row's first frame reads the live manager.
  record.activeSkillDuration = 0.0f;
  record.activeSkillDurationRemain = 60.0f;
  return record;
}

// Rebuilds both caches from scratch: the assigned manager's record and the records of the idle
// ones. Both are reset first, so an early exit leaves an empty record and an empty list rather
// than those of the previous node.
void InGameManagerPanel::ReloadManagerData() {
  onUsingManagerData_ = ManagerListItemData();
  idleManagerDataList_.clear();
  auto factory = nodeFactoryCollection_ ? nodeFactoryCollection_->ActiveFactory() : nullptr;
  std::shared_ptr<Mintwell::BaseNode> node;
  if (!nodeId_.empty() && factory && factory->TryGetValue(nodeId_, node) && node && node->ActiveManager() &&
      inventoryManager_) {
    const auto& manager = *node->ActiveManager();
    const auto* live = dynamic_cast<const Mintwell::Manager*>(&manager);
    // The inventory key is normally the manager's own ID. If that is empty and the object is a
    // Mintwell::Manager, its ManagerID is used instead.
    const std::string id = !manager.ID().empty() || live == nullptr ? manager.ID() : live->ManagerID;
    Mintwell::ManagerInventoryItemPtr item;
    // The super manager inventory is asked first, then the ordinary one. An entry that exists but
    // holds null counts as not found, and if both fail the assigned record stays empty.
    if ((inventoryManager_->SuperManagerInventory() &&
         inventoryManager_->SuperManagerInventory()->TryGetValue(id, item) && item) ||
        (inventoryManager_->ManagerInventory() &&
         inventoryManager_->ManagerInventory()->TryGetValue(id, item) && item))
      onUsingManagerData_ = RecordOf(*item);
  }
  if (nodeType_ == NodeType::None || !inventoryManager_) return;
  // Super managers are keyed by design id, so the key can be handed straight to FitsNode. They are
  // not tied to a stage; an empty NodeId is what marks them as idle.
  if (const auto& supers = inventoryManager_->SuperManagerInventory())
    for (const auto& [key, item] : *supers)
      if (item && item->NodeId.empty() && FitsNode(key)) idleManagerDataList_.push_back(RecordOf(*item));
  // Ordinary managers carry one exact Type and belong to one stage, so both must equal the current
  // node's. An idle manager hired on another stage is left out.
  if (const auto& ordinary = inventoryManager_->ManagerInventory())
    for (const auto& [key, item] : *ordinary)
      if (item && item->NodeId.empty() && item->Type == nodeType_ && item->StageId == stageId_)
        idleManagerDataList_.push_back(RecordOf(*item));
}

void InGameManagerPanel::RefreshTitle() {
  auto* title = Title();
  if (title == nullptr) return;
  switch (nodeType_) {
    case NodeType::Mine:
      // Index counts from zero and the title from one, so index 0 reads as 1. Without a graph node
      // the number is also 1.
      title->SetText(Platform::FormatComposite(Text("MACHINE_MANAGER"),
                                               {std::to_string(graphNode_ ? graphNode_->Index() + 1 : 1)}));
      break;
    case NodeType::Elevator:
      title->SetText(Text("ELEVATOR_MANAGER"));
      break;
    case NodeType::Warehouse:
      title->SetText(Text("DELIVERY_MANAGER"));
      break;
    // With no node, or another kind, the title keeps its last text.
    default:
      break;
  }
}

void InGameManagerPanel::Refresh() {
  RefreshTitle();
  if (auto* current = currentManagerList.Get()) {
    // The assigned manager's row is created once and then refilled in place. Only when the ref is
    // empty is the list cleared and a new row added. An empty record is shown too, so the row
    // stays when nobody is assigned.
    if (auto* row = currentManagerListItem_.Get()) {
      row->SetData(onUsingManagerData_);
    } else {
      current->Clear();
      currentManagerListItem_.Set(&current->Add(ManagerListItemData(onUsingManagerData_)));
    }
    current->SwitchDisplaySet(ManagerDataListItem::DisplaySet::currentManager);
  }
  RefreshCategories();
  RefreshHireCost();
  // A rebuild can make the popup's chosen item stale, so its id is emptied and it is closed. The
  // second argument stays false: Start ties the popup's switchOff to Rebuild, which would lead
  // back into this method.
  if (auto* popup = sellManagerPopupPanel.Get()) {
    popup->SetInventoryId("");
    popup->Show(false, false);
  }
}

// Without a node or the operations service the price is "0" with no currency. The button depends
// on the node alone, not on whether the price can be paid.
void InGameManagerPanel::RefreshHireCost() {
  if (nodeId_.empty() || !managerOperations_) {
    hireCost_ = CostPair(CostPair::CostPairType::volumeWithIcon, "", "0");
  } else {
    const auto quote = managerOperations_->QuoteManagerHire(nodeId_);
    hireCost_ = CostPair(CostPair::CostPairType::volumeWithIcon, quote.currency, quote.amount);
  }
  // A price button follows the wallet from the price it shows: muted while it cannot pay.
  if (auto* price = cost_.Get()) price->SetData(hireCost_);
  if (auto* button = hiringButton_.Get()) button->SetInteractable(!nodeId_.empty());
}

// Chooses between two layouts. Without super managers, or without toggles, the plain title is
// shown above one full list; otherwise the title gives way to the category toggles. Exactly one of
// the two is active when both exist, and OnCategorySelected reads the title's state to tell which
// layout is on.
void InGameManagerPanel::RefreshCategories() {
  auto* toggles = managerCategoryList.Get();
  auto* title = unassignedManagerTitle_.Get();
  const bool hasSupers = inventoryManager_ && inventoryManager_->SuperManagerInventory() &&
                         inventoryManager_->SuperManagerInventory()->Count() > 0;
  if (!hasSupers || toggles == nullptr) {
    if (toggles != nullptr) toggles->GameObject().SetActive(false);
    if (title != nullptr) title->GameObject().SetActive(true);
    ListAllIdleManagers();
    return;
  }
  toggles->GameObject().SetActive(true);
  // The title has to be hidden before ShowCategory below, because OnCategorySelected ignores
  // selections while it is active and the list would not be filled.
  if (title != nullptr) title->GameObject().SetActive(false);
  toggles->Clear();
  // The result is "all", then each fitting ordinary design, then one entry for all super managers.
  // If the data yields a (rarity 0, fits), b (rarity 1) and c (rarity 2) in that order, the
  // toggles are "all", "a", "b".
  std::vector<std::string> categories = {ALL_MANAGERS_CATEGORY};
  std::string superCategory;
  if (dataManager_ && dataManager_->ManagerData())
    for (const auto& [name, asset] : *dataManager_->ManagerData()) {
      if (!asset) continue;
      if (asset->rarity <= 0 && Includes(asset->nodeType, nodeType_)) categories.push_back(name);
      // The first super design found stands for the whole group, since ListCategory lists every
      // fitting super manager for any category with a rarity above 0. It is not checked against
      // the node's kind.
      if (asset->rarity > 0 && superCategory.empty()) superCategory = name;
    }
  if (!superCategory.empty()) categories.push_back(superCategory);
  for (const auto& category : categories) toggles->Add(category);
  // Before the player's first choice, and on a line whose kinds lack the last one, all show.
  bool known = false;
  for (const auto& category : categories) known = known || category == managerCategory_;
  if (!known) managerCategory_ = ALL_MANAGERS_CATEGORY;
  ShowCategory(managerCategory_);
}

// Sets the toggle and fills the list directly. If Select also raises SelectionChanged the list is
// filled twice, which does no harm because each fill starts by clearing it.
void InGameManagerPanel::ShowCategory(const std::string& category) {
  if (auto* toggles = managerCategoryList.Get())
    toggles->Select([category](const std::string& datum) { return datum == category; });
  // Toggles made this frame report their state only once they start: the list does not wait.
  OnCategorySelected(category, true);
}

// Shared last step of both list builders. It runs after the rows are added, so that the display
// set, the sorting and the layout take in all of them.
void InGameManagerPanel::FinishIdleList() {
  auto* list = managerList.Get();
  if (list == nullptr) return;
  list->SwitchDisplaySet(ManagerDataListItem::DisplaySet::manager);
  list->Sort();
  list->RefreshLayout();
}

// Uses the records cached by ReloadManagerData, so that must have run for the current node. Skill
// triggering is turned off on each row, as these managers are not at work.
void InGameManagerPanel::ListAllIdleManagers() {
  auto* list = managerList.Get();
  if (list == nullptr) return;
  list->Clear();
  for (const auto& record : idleManagerDataList_) list->Add(record).SetSkillTriggerAllowance(false);
  FinishIdleList();
}

// Reads the inventories again instead of filtering the cache, because a record alone is not tested
// for super or ordinary. If the inventory service is missing it returns before clearing, and the
// rows stay as they were.
void InGameManagerPanel::ListCategory(const std::string& category) {
  auto* list = managerList.Get();
  if (list == nullptr || !inventoryManager_) return;
  list->Clear();
  // The category is itself a manager design id, so its rarity decides the branch. Ordinary
  // categories match ManagerId exactly; a super category serves only as a marker for the group.
  if (RarityOf(category) <= 0) {
    if (const auto& ordinary = inventoryManager_->ManagerInventory())
      for (const auto& [key, item] : *ordinary)
        if (item && item->Type == nodeType_ && item->ManagerId == category && item->StageId == stageId_ &&
            item->NodeId.empty())
          list->Add(RecordOf(*item)).SetSkillTriggerAllowance(false);
  } else {
    if (const auto& supers = inventoryManager_->SuperManagerInventory())
      for (const auto& [key, item] : *supers)
        if (item && item->NodeId.empty() && FitsNode(key))
          list->Add(RecordOf(*item)).SetSkillTriggerAllowance(false);
    // The last row offers more super managers from the shop.
    auto& gacha = list->Add(ManagerListItemData());
    gacha.SetSkillTriggerAllowance(false);
    gacha.ShowGachaButton(true);
  }
  FinishIdleList();
}

// Ignores the toggle that is being switched off, and everything while the plain title is active.
// An accepted choice is remembered in managerCategory_, so the next rebuild returns to it if it
// still exists.
void InGameManagerPanel::OnCategorySelected(const std::string& category, bool on) {
  auto* title = unassignedManagerTitle_.Get();
  if (!on || (title != nullptr && title->GameObject().ActiveSelf())) return;
  managerCategory_ = category;
  if (category == ALL_MANAGERS_CATEGORY)
    ListAllIdleManagers();
  else
    ListCategory(category);
}

// Rebuilds first so that the new manager is in the caches and lists. If a single category is open,
// the panel then moves to the hired manager's own category, as its row might not be listed
// otherwise; under "all" it is already there.
void InGameManagerPanel::OnManagerHired(const std::string& managerInvId) {
  Rebuild();
  Mintwell::ManagerInventoryItemPtr item;
  auto* toggles = managerCategoryList.Get();
  if (inventoryManager_ && inventoryManager_->ManagerInventory() &&
      inventoryManager_->ManagerInventory()->TryGetValue(managerInvId, item) && item && toggles != nullptr &&
      toggles->GameObject().ActiveInHierarchy() && managerCategory_ != std::string(ALL_MANAGERS_CATEGORY)) {
    ShowCategory(item->ManagerId);
  }
  // The target is kept as an inventory id, not a row pointer, because rows are recreated on each
  // refill. A second hire during the wait replaces the target and restarts the count.
  scrollTarget_ = managerInvId;
  scrollFrames_ = ScrollDelayFrames;
}

// Counts 3, 2, 1, 0 and scrolls in the third call after a hire. The counter reaches zero before
// the row is looked up, so a missing row ends the attempt without a retry.
void InGameManagerPanel::Update() {
  if (scrollFrames_ <= 0) return;
  scrollFrames_ = scrollFrames_ - 1;
  if (scrollFrames_ > 0) return;
  auto* list = managerList.Get();
  auto* view = managerListScrollRect_.Get();
  auto* row = list != nullptr ? list->GetItemByInventoryItem(scrollTarget_) : nullptr;
  if (row == nullptr || view == nullptr) return;
  if (auto* rect = Platform::Gui::RectTransform::Of(row->GameObject()))
    UI::UIComponentExtensions::ScrollToItem(Runner(), *view, *rect, {1.0f, 1.0f},
                                            UI::Kit::Theme::ScrollDuration, Platform::Ease::InCubic);
}

void InGameManagerPanel::OpenSellPopup(const std::string& inventoryId) {
  auto* popup = sellManagerPopupPanel.Get();
  if (popup == nullptr) return;
  popup->SetInventoryId(inventoryId);
  popup->Show(true, false);
}

// Subscribes once to whatever parts are set, then builds the first view. The handlers capture
// this, so they are collected in composites: some in the base panel's, the popup and sell button
// ones in lifetime_.
void InGameManagerPanel::Start() {
  UI::ViewPanel::Start();
  auto& composite = Disposable();
  if (auto* button = hiringButton_.Get())
    composite.Add(button->OnClick.Subscribe([this] {
      // nodeId_ is read at the moment of the click, so the event names the node shown then, not
      // the one at start.
      if (hireManagerButtonClicked.HasSubscribers())
        hireManagerButtonClicked.Invoke(*this, HireManagerButtonClickEventArgs{nodeId_});
    }));
  const std::pair<Platform::Gui::Button*, bool> pagers[] = {{prevButton_.Get(), false},
                                                            {nextButton_.Get(), true}};
  for (const auto& pager : pagers)
    if (pager.first != nullptr) {
      // Copied out because the pagers array is gone by the time a click arrives.
      const bool isNext = pager.second;
      composite.Add(pager.first->OnClick.Subscribe([this, isNext] {
        if (pageSwitchClicked.HasSubscribers())
          pageSwitchClicked.Invoke(*this, UI::PageSwitchEventArgs{nodeId_, isNext});
      }));
    }
  if (auto* toggles = managerCategoryList.Get())
    composite.Add(toggles->SelectionChanged.Subscribe(
        [this](auto&, const Elements::ManagerCategoryToggleList::SelectionChangedEventArgs& e) {
          OnCategorySelected(e.Data, e.On);
        }));
  if (managerController_)
    composite.Add(managerController_->OnHireManager().Subscribe(
        [this](const ManagerController::NodeManagerArgs& e) { OnManagerHired(e.managerInvId); }));
  if (auto* list = managerList.Get())
    lifetime_.Add(list->managerSellButtonClicked.Subscribe(
        [this](auto&, const Elements::ManagerDataList::SellButtonClickEventArgs& e) {
          OpenSellPopup(e.managerInventoryId);
        }));
  // Closing the popup may follow a sale, so the inventories are read again.
  if (auto* popup = sellManagerPopupPanel.Get())
    lifetime_.Add(
        popup->switchOff.Subscribe([this](UI::ViewPanel&, const UI::SwitchOffEventArgs&) { Rebuild(); }));
  Rebuild();
}

void InGameManagerPanel::OnDestroy() {
  // These handlers call back into this panel, so they are dropped before the base class tears
  // down.
  lifetime_.Dispose();
  UI::ViewPanel::OnDestroy();
}

// currentManagerListItem_ is not visited; Refresh creates that row itself whenever the ref is
// empty.
void InGameManagerPanel::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(currentManagerList, managerList, managerCategoryList, sellManagerPopupPanel, unassignedManagerTitle_,
        managerListScrollRect_, cost_, hiringButton_, prevButton_, nextButton_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
