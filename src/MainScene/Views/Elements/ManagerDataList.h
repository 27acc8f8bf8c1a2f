#pragma once
// Manager rows: the portrait, the name, a status line, the manager's skill (what it does, how
// long it runs or when it is ready again, a bar, and the button that fires it), the button that
// assigns or unassigns it, a sell button, and for the overview the department's output and share.
// A row reads the live manager on its own and moves its skill state every frame; its list keeps
// 30 rows made in advance and reuses them, and turns their buttons into the list's events.
#include <memory>
#include <string>
#include <vector>

#include "MainScene/OnScreen/PooledDataList.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "MainScene/Views/Elements/ManagerIconDataListItem.h"
#include "MainScene/Views/Elements/ManagerListItemData.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Reactive/Event.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Kit/Kit.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Platform {
class IAudioManager;
}

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class Manager;
class ManagerCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::DeepLink {
class DeepLinkManager;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

class ManagerDataListItem : public UI::DataListItem<ManagerRowDatum>,
                            public Panels::ISellManagerRow,
                            public UI::IContainerInjectable {
 public:
  enum class DisplaySet { currentManager = 0, manager = 1, overview = 2, overviewProduction = 3 };
  // The shop group the gacha button opens.
  static constexpr const char* GachaShopGroup = "SuperManager";

  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager,
              std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
              std::shared_ptr<const Mintwell::ManagerCollection> managerCollection,
              std::shared_ptr<Platform::IAudioManager> audioManager = nullptr);
  void InjectFrom(Platform::DiContainer& container) override;

  struct Parts {
    ManagerIconDataListItem* iconItem = nullptr;
    Platform::Gui::Text* departmentStatus = nullptr;
    Platform::Gui::Text* nameText = nullptr;
    Platform::Gui::Button* skillButton = nullptr;
    Platform::Gui::Image* skillIcon = nullptr;
    Platform::Gui::Text* skillDuration = nullptr;
    Platform::Gui::Text* skillDescription = nullptr;
    UI::Kit::ProgressBar* skillProgressBar = nullptr;
    Platform::Gui::RectTransform* skillInfoGroupTransform = nullptr;
    Platform::Gui::RectTransform* productivityArea = nullptr;
    Common::Elements::PriceItem* departmentProduction = nullptr;
    Platform::Gui::Text* percentageText = nullptr;
    UI::Kit::KitButton* onOffButton = nullptr;
    Platform::Gui::Text* onOffButtonLabel = nullptr;
    Platform::Gui::Button* sellButton = nullptr;
    Platform::Gui::Button* gachaButton = nullptr;
  };
  void SetParts(const Parts& parts);
  ManagerIconDataListItem* IconItem() const { return iconItem_.Get(); }
  Platform::Gui::Button* SkillButton() const { return skillButton_.Get(); }
  UI::Kit::KitButton* OnOffButton() const { return onOffButton_.Get(); }
  Platform::Gui::Button* SellButton() const { return sellButton_.Get(); }
  Platform::Gui::Button* GachaButton() const { return gachaButton_.Get(); }
  Platform::Gui::Text* NameText() const { return nameText_.Get(); }
  Platform::Gui::Text* SkillDurationText() const { return skillDuration_.Get(); }
  Platform::Gui::Text* SkillDescriptionText() const { return skillDescription_.Get(); }
  UI::Kit::ProgressBar* SkillProgressBar() const { return skillProgressBar_.Get(); }
  Platform::Gui::Text* PercentageText() const { return percentageText_.Get(); }
  Common::Elements::PriceItem* DepartmentProduction() const { return departmentProduction_.Get(); }

  // Template settings: the click sounds of the on/off button by name.
  std::string assignButtonSound;
  std::string unassignButtonSound;

  bool skillTriggerAllowance = true;
  bool displayOnOffButton = false;
  bool displaySellButton = false;
  bool displayProductivity = false;

  void SwitchDisplaySet(DisplaySet displaySet);
  DisplaySet CurrentDisplaySet() const { return displaySet_; }
  void ShowGachaButton(bool isShow);
  void Refresh() override;
  int CompareTo(const UI::DataListItem<ManagerRowDatum>& other) const override;

  // The sell popup's row.
  void SetSkillTriggerAllowance(bool allowed) override;
  void ShowManager(const std::string& inventoryId) override;

  // The skill's value as the texts show it ("0.##"): an upgrade-cost multiplier as the percent it
  // takes off.
  static std::string SkillValueText(const std::string& attribute, const Platform::BigInteger& value);
  // Two units of a time ("1m 30s").
  static std::string TimeText(int64_t milliseconds);

  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> skillClicked;
  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> onOffClicked;
  Platform::NotCopied<Platform::Event<ManagerDataListItem&>> sellClicked;

 protected:
  void Start() override;
  void Update() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::Manager> LiveManager() const;
  bool IsSuper(const std::string& inventoryId) const;
  int32_t DesignRarity() const;
  std::string Text(const std::string& key, const std::string& table) const;
  void ShowSkillParts(bool shown);
  void ShowBar(bool shown, float maximum, float value);
  void SetSkillInteractable(bool interactable);

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<DeepLink::DeepLinkManager> deepLinkManager_;
  std::shared_ptr<const Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  std::shared_ptr<const Mintwell::ManagerCollection> managerCollection_;
  std::shared_ptr<Platform::IAudioManager> audioManager_;

  Platform::Gui::ComponentRef<ManagerIconDataListItem> iconItem_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> departmentStatus_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> nameText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> skillButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> skillIcon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillDuration_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> skillDescription_;
  Platform::Gui::ComponentRef<UI::Kit::ProgressBar> skillProgressBar_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> skillInfoGroupTransform_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> productivityArea_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> departmentProduction_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> percentageText_;
  Platform::Gui::ComponentRef<UI::Kit::KitButton> onOffButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> onOffButtonLabel_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> sellButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> gachaButton_;
  DisplaySet displaySet_ = DisplaySet::overview;
  std::string onOffSound_;
};

// Rows made through the list's template, each with its buttons routed to the list's events.
class ManagerRowList : public UI::DataList<ManagerDataListItem, ManagerRowDatum> {
 public:
  struct SkillButtonClickEventArgs {
    std::string managerInventoryId;
  };
  struct AssignButtonClickEventArgs {
    std::string nodeId;
    std::string inventoryId;
  };
  struct SellButtonClickEventArgs {
    std::string managerInventoryId;
  };

  ManagerDataListItem& Add(const ManagerRowDatum& data) override;

  Platform::NotCopied<Platform::Event<ManagerRowList&, const SkillButtonClickEventArgs&>>
      managerSkillButtonClicked;
  Platform::NotCopied<Platform::Event<ManagerRowList&, const AssignButtonClickEventArgs&>>
      managerAssignButtonClicked;
  Platform::NotCopied<Platform::Event<ManagerRowList&, const SellButtonClickEventArgs&>>
      managerSellButtonClicked;
};

class ManagerDataList : public PooledDataList<ManagerRowList, ManagerDataListItem, ManagerRowDatum> {
 public:
  static constexpr int initialSize = 30;
  ManagerDataList() : PooledDataList(initialSize) {}

  // Every row under the list, hidden ones included: the last one showing that inventory id.
  ManagerDataListItem* GetItemByInventoryItem(const std::string& inventoryId);
  void SwitchDisplaySet(ManagerDataListItem::DisplaySet displaySet);
  // The row template every row is copied from.
  ManagerDataListItem* RowTemplate() const { return Template(); }
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
