#pragma once
// The managers of one line of the active factory: the one assigned to it, the idle managers that
// could take over (filtered by category once the player owns super managers), what hiring another
// costs, and arrows to the previous and next line. The screen answers hiring, paging and the
// rows' buttons; the panel answers the sell button and follows every hire on its own.
#include <memory>
#include <string>
#include <vector>

#include "MainScene/Views/Elements/ManagerListItemData.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Reactive/Event.h"
#include "Simulation/Nodes/NodeType.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class BaseNode;
class DataManager;
class InventoryManager;
class ManagerCollection;
class NodeFactoryCollection;
class StageGraphNode;
struct ManagerInventoryItem;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class ManagerController;
}
namespace Velmora::Grillhaus::Operations {
class ManagerOperations;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {
class SellManagerPopupPanel;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Elements {
class ManagerCategoryToggleList;
class ManagerDataList;
class ManagerDataListItem;
}  // namespace Elements

class InGameManagerPanel : public UI::ViewPanel {
 public:
  struct HireManagerButtonClickEventArgs {
    std::string nodeId;
  };
  static constexpr const char* ALL_MANAGERS_CATEGORY = "all";
  // Rendered frames between a hire and the scroll to the new manager's row.
  static constexpr int ScrollDelayFrames = 3;

  void Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
              std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager,
              std::shared_ptr<ManagerController> managerController,
              std::shared_ptr<Operations::ManagerOperations> managerOperations);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;

  struct Parts {
    Elements::ManagerDataList* currentManagerList = nullptr;
    Elements::ManagerCategoryToggleList* managerCategoryList = nullptr;
    Platform::Gui::RectTransform* unassignedManagerTitle = nullptr;
    Elements::ManagerDataList* managerList = nullptr;
    Platform::Gui::ScrollRect* managerListScrollRect = nullptr;
    Common::Elements::PriceItem* cost = nullptr;
    Platform::Gui::Button* hiringButton = nullptr;
    Platform::Gui::Button* prevButton = nullptr;
    Platform::Gui::Button* nextButton = nullptr;
  };
  void SetParts(const Parts& parts);

  void SetData(const std::string& nodeId);
  void SetData(const std::shared_ptr<Mintwell::BaseNode>& node);
  void Refresh() override;

  const std::string& NodeId() const { return nodeId_; }
  const std::string& StageId() const { return stageId_; }
  Mintwell::NodeType NodeKind() const { return nodeType_; }
  const std::string& ManagerCategory() const { return managerCategory_; }
  // The hire's price as the panel shows it: the stage currency and the amount, or "0".
  const Common::Elements::CostPair& HireCost() const { return hireCost_; }
  const std::vector<Elements::ManagerListItemData>& IdleManagerDataList() const {
    return idleManagerDataList_;
  }
  // The category toggles' parent, shown once the player owns super managers.
  Platform::SceneObject* CategoryParent() const;

  Platform::Gui::ComponentRef<Elements::ManagerDataList> currentManagerList;
  Platform::Gui::ComponentRef<Elements::ManagerDataList> managerList;
  Platform::Gui::ComponentRef<Elements::ManagerCategoryToggleList> managerCategoryList;
  Platform::Gui::ComponentRef<Panels::SellManagerPopupPanel> sellManagerPopupPanel;

  Platform::NotCopied<Platform::Event<InGameManagerPanel&, const HireManagerButtonClickEventArgs&>>
      hireManagerButtonClicked;
  Platform::NotCopied<Platform::Event<InGameManagerPanel&, const UI::PageSwitchEventArgs&>> pageSwitchClicked;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void Rebuild();
  void ReloadManagerData();
  Elements::ManagerListItemData RecordOf(const Mintwell::ManagerInventoryItem& item) const;
  int32_t RarityOf(const std::string& managerId) const;
  bool FitsNode(const std::string& managerId) const;
  void RefreshTitle();
  void RefreshCategories();
  void ListAllIdleManagers();
  void ListCategory(const std::string& category);
  void FinishIdleList();
  void ShowCategory(const std::string& category);
  void OnCategorySelected(const std::string& category, bool on);
  void OnManagerHired(const std::string& managerInvId);
  void OpenSellPopup(const std::string& inventoryId);
  void RefreshHireCost();
  std::string Text(const std::string& key) const;

  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  std::shared_ptr<ManagerController> managerController_;
  std::shared_ptr<Operations::ManagerOperations> managerOperations_;

  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> unassignedManagerTitle_;
  Platform::Gui::ComponentRef<Platform::Gui::ScrollRect> managerListScrollRect_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> cost_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> hiringButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> prevButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> nextButton_;
  Platform::NotCopied<Platform::Gui::ComponentRef<Elements::ManagerDataListItem>> currentManagerListItem_;

  Platform::NotCopied<std::string> stageId_;
  Platform::NotCopied<std::string> nodeId_;
  Platform::NotCopied<const Mintwell::StageGraphNode*> graphNode_;
  Platform::NotCopied<Mintwell::NodeType, Mintwell::NodeType::None> nodeType_;
  Platform::NotCopied<Elements::ManagerListItemData> onUsingManagerData_;
  Platform::NotCopied<std::vector<Elements::ManagerListItemData>> idleManagerDataList_;
  Platform::NotCopied<std::string> managerCategory_;
  Platform::NotCopied<Common::Elements::CostPair> hireCost_;
  // The row to scroll to once the frames after a hire have passed.
  Platform::NotCopied<std::string> scrollTarget_;
  Platform::NotCopied<int> scrollFrames_;
  Platform::NotCopied<Platform::CompositeDisposable> lifetime_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
