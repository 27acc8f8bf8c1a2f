#pragma once
// Rows of managers: each shows a manager's name and level, a skill button, an assign button and a
// sell button. Rows of the assigned manager carry its node's id; rows of idle managers carry none.
// The list turns the rows' buttons into its events; what they mean is the screen's.
#include <cstdint>
#include <memory>
#include <string>

#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Mintwell {
class InventoryManager;
struct ManagerInventoryItem;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

struct ManagerListItemData {
  ManagerListItemData() = default;
  ManagerListItemData(std::string invId, std::string manId, std::string name, std::string rarity,
                      std::string visual, std::string nodeId = {})
      : invId(std::move(invId)),
        manId(std::move(manId)),
        name(std::move(name)),
        rarity(std::move(rarity)),
        visual(std::move(visual)),
        nodeId(std::move(nodeId)) {}

  std::string invId;
  std::string manId;
  std::string name;
  std::string rarity;
  std::string visual;
  // The node the manager sits on; empty for an idle manager.
  std::string nodeId;
  int32_t level = 0;

  bool operator==(const ManagerListItemData&) const = default;

  // The row of one hired manager.
  static ManagerListItemData Of(const Mintwell::ManagerInventoryItem& record);
};

// Labels on a manager row's texts, so that its name (a key of table "Manager") and its level (a
// format of the tables) show in the player's language and follow a language change.
void LabelManagerRow(Platform::Gui::Text& name, Platform::Gui::Text& level);

class ManagerDataListItem : public UI::DataListItem<ManagerListItemData>,
                            public Panels::ISellManagerRow,
                            public UI::IContainerInjectable {
 public:
  // The hired managers a row shown by inventory id alone is read from.
  void Inject(std::shared_ptr<Mintwell::InventoryManager> inventoryManager) {
    inventoryManager_ = std::move(inventoryManager);
  }
  void InjectFrom(Platform::DiContainer& container) override;

  void SetNameText(Platform::Gui::Text* text) { nameText_.Set(text); }
  void SetLevelText(Platform::Gui::Text* text) { levelText_.Set(text); }
  void SetSkillButton(Platform::Gui::Button* button) { skillButton_.Set(button); }
  void SetAssignButton(Platform::Gui::Button* button) { assignButton_.Set(button); }
  void SetSellButton(Platform::Gui::Button* button) { sellButton_.Set(button); }
  Platform::Gui::Button* SkillButton() const { return skillButton_.Get(); }
  Platform::Gui::Button* AssignButton() const { return assignButton_.Get(); }
  Platform::Gui::Button* SellButton() const { return sellButton_.Get(); }

  void Refresh() override;
  int CompareTo(const UI::DataListItem<ManagerListItemData>& other) const override;

  // Whether the row offers its manager's skill: only a manager on a node can use it, and only
  // where the row's owner allows it.
  bool skillTriggerAllowance = false;
  void SetSkillTriggerAllowance(bool allowed) override;
  // Shows the hired manager of that id; an empty or unknown id clears the row and hides it.
  void ShowManager(const std::string& inventoryId) override;

  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> skillClicked;
  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> assignClicked;
  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> sellClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Text> nameText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> levelText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> skillButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> assignButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> sellButton_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  bool skillOffered_ = true;
};

class ManagerDataList : public UI::DataList<ManagerDataListItem, ManagerListItemData> {
 public:
  struct SkillButtonClickEventArgs {
    std::string managerInventoryId;
  };
  struct AssignButtonClickEventArgs {
    std::string nodeId;
    std::string inventoryId;
  };
  struct SellButtonClickEventArgs {
    std::string inventoryId;
  };

  ManagerDataListItem& Add(const ManagerListItemData& data) override;
  // The row every item is copied from.
  ManagerDataListItem* RowTemplate() const { return Template(); }

  Platform::NotCopied<Platform::Event<ManagerDataList&, const SkillButtonClickEventArgs&>>
      managerSkillButtonClicked;
  Platform::NotCopied<Platform::Event<ManagerDataList&, const AssignButtonClickEventArgs&>>
      managerAssignButtonClicked;
  Platform::NotCopied<Platform::Event<ManagerDataList&, const SellButtonClickEventArgs&>>
      managerSellButtonClicked;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
