#include "MainScene/Game/ManagerDataList.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

ManagerDataListItem::ManagerDataListItem(const ManagerDataListItem& other)
    : UI::DataListItem<ManagerListItemData>(other),
      skillTriggerAllowance(other.skillTriggerAllowance),
      nameText_(other.nameText_),
      levelText_(other.levelText_),
      skillButton_(other.skillButton_),
      assignButton_(other.assignButton_) {}

void ManagerDataListItem::Refresh() {
  const auto& data = Data();
  skillTriggerAllowance = !data.nodeId.empty();
  if (auto* text = nameText_.Get()) text->SetText(data.name);
  if (auto* text = levelText_.Get()) text->SetText("Lv. " + std::to_string(data.level));
  if (auto* button = skillButton_.Get()) button->GameObject().SetActive(skillTriggerAllowance);
}

int ManagerDataListItem::CompareTo(const UI::DataListItem<ManagerListItemData>& other) const {
  return Data().invId.compare(other.Data().invId);
}

void ManagerDataListItem::Start() {
  if (auto* button = skillButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] {
      if (skillTriggerAllowance) skillClicked.Invoke(*this);
    }));
  if (auto* button = assignButton_.Get())
    KeepUntilDestroyed(button->OnClick.Subscribe([this] { assignClicked.Invoke(*this); }));
}

void ManagerDataListItem::OnCloned(const Platform::CloneMap& map) {
  nameText_.Remap(map);
  levelText_.Remap(map);
  skillButton_.Remap(map);
  assignButton_.Remap(map);
}

ManagerDataListItem& ManagerDataList::Add(const ManagerListItemData& data) {
  ManagerDataListItem& item = UI::DataList<ManagerDataListItem, ManagerListItemData>::Add(data);
  item.KeepUntilDestroyed(item.skillClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    managerSkillButtonClicked.Invoke(*this, SkillButtonClickEventArgs{row.Data().invId});
  })));
  item.KeepUntilDestroyed(item.assignClicked.Subscribe(Guarded([this](ManagerDataListItem& row) {
    managerAssignButtonClicked.Invoke(*this, AssignButtonClickEventArgs{row.Data().nodeId, row.Data().invId});
  })));
  return item;
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
