/*
 * Fills manager rows and carries their button taps to the list's events. A row's data comes from
 * the list's Add, or from ShowManager, which looks an inventory id up in the injected inventory.
 * Refresh turns that data into texts and decides whether the skill button shows. A tap goes from
 * the button to the row's event, and from there to the list's event, which also carries the ids
 * read from the row.
 */
#include "MainScene/Game/ManagerDataList.h"

#include "Platform/DI/DiContainer.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

void LabelManagerRow(Platform::Gui::Text& name, Platform::Gui::Text& level) {
  name.GameObject().AddComponent<Localization::LocalizedText>().SetKey("", "Manager");
  level.GameObject().AddComponent<Localization::LocalizedTextWithParameters>().SetKey("LEVEL_SHORT");
}

ManagerListItemData ManagerListItemData::Of(const Mintwell::ManagerInventoryItem& record) {
  ManagerListItemData data(record.Id, record.ManagerId, record.Name, "", record.VisualId, record.NodeId);
  // The constructor has no level parameter and leaves 0, so the record's fragment count is put in
  // afterwards.
  data.level = record.Fragments;
  return data;
}

void ManagerDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::InventoryManager>());
}

void ManagerDataListItem::SetSkillTriggerAllowance(bool allowed) {
  // The owner's choice is kept apart from skillTriggerAllowance, which Refresh recomputes from it.
  // A row without a node turns the allowance off but does not forget the choice.
  skillOffered_ = allowed;
  Refresh();
}

void ManagerDataListItem::ShowManager(const std::string& inventoryId) {
  Mintwell::ManagerInventoryItemPtr record;
  // The order matters: the inventory is tested before the lookup, and the record last, because
  // only a successful lookup fills it.
  const bool hired = !inventoryId.empty() && inventoryManager_ && inventoryManager_->ManagerInventory() &&
                     inventoryManager_->ManagerInventory()->TryGetValue(inventoryId, record) && record;
  // A row that is not hired gets default data before it is hidden, so no ids of the previous
  // manager stay behind in it.
  SetData(hired ? ManagerListItemData::Of(*record) : ManagerListItemData());
  GameObject().SetActive(hired);
}

void ManagerDataListItem::Refresh() {
  const auto& data = Data();
  skillTriggerAllowance = skillOffered_ && !data.nodeId.empty();
  // A super manager is named after itself, an ordinary one by the name it was given when hired.
  const std::string name = !data.invId.empty() && data.invId == data.manId ? data.invId + "_name" : data.name;
  // If the key cannot be shown through the tables, the name itself becomes the text.
  if (auto* text = nameText_.Get())
    if (!Localization::ShowKey(*text, name)) text->SetText(name);
  if (auto* text = levelText_.Get())
    if (!Localization::ShowFormatted(*text, "LEVEL_SHORT", {std::to_string(data.level)}))
      text->SetText("Lv " + std::to_string(data.level));
  if (auto* button = skillButton_.Get()) button->GameObject().SetActive(skillTriggerAllowance);
}

int ManagerDataListItem::CompareTo(const UI::DataListItem<ManagerListItemData>& other) const {
  // Ids compare as text, character by character, so "10" sorts before "9".
  return Data().invId.compare(other.Data().invId);
}

void ManagerDataListItem::Start() {
  if (auto* button = skillButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] {
      // The allowance is read at the tap and not at the subscription, since Refresh can change it
      // in between.
      if (skillTriggerAllowance) skillClicked.Invoke(*this);
    }));
  if (auto* button = assignButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] { assignClicked.Invoke(*this); }));
  if (auto* button = sellButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] {
      // A cleared row has no inventory id and so nothing to sell.
      if (!Data().invId.empty()) sellClicked.Invoke(*this);
    }));
}

void ManagerDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  // The row's five component references all pass through here; a new ComponentRef member belongs
  // in this call too.
  visit(nameText_, levelText_, skillButton_, assignButton_, sellButton_);
}

ManagerDataListItem& ManagerDataList::Add(const ManagerListItemData& data) {
  ManagerDataListItem& item = UI::DataList<ManagerDataListItem, ManagerListItemData>::Add(data);
  // The subscriptions are kept by the item, so they end with the row. The ids are read from the
  // row when it is tapped, so data set later is the data reported.
  item.KeepUntilDestroyed(item.skillClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    managerSkillButtonClicked.Invoke(*this, SkillButtonClickEventArgs{row.Data().invId});
  })));
  item.KeepUntilDestroyed(item.assignClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    managerAssignButtonClicked.Invoke(*this, AssignButtonClickEventArgs{row.Data().nodeId, row.Data().invId});
  })));
  item.KeepUntilDestroyed(item.sellClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    managerSellButtonClicked.Invoke(*this, SellButtonClickEventArgs{row.Data().invId});
  })));
  return item;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
