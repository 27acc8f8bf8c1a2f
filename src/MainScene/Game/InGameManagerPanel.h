#pragma once
// The managers of one node of the active factory: the one assigned to it, the idle managers of
// the same kind on this stage, and what hiring another costs. Its buttons ask to hire and to
// page to the previous or next node; the screen does both. A row's sell button opens the
// sell-manager popup for that manager.
#include <memory>
#include <string>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Event.h"
#include "Simulation/Nodes/NodeType.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class BaseNode;
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus {
class ManagerController;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Panels {
class SellManagerPopupPanel;
}

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class ManagerDataList;

class InGameManagerPanel : public UI::ViewPanel {
 public:
  struct HireManagerButtonClickEventArgs {
    std::string nodeId;
  };

  void Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<ManagerController> managerController);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;

  void SetTitleText(Platform::Gui::Text* text) { titleText_.Set(text); }
  void SetHireCostText(Platform::Gui::Text* text) { hireCostText_.Set(text); }
  void SetHireButton(Platform::Gui::Button* button) { hireButton_.Set(button); }
  void SetPreviousButton(Platform::Gui::Button* button) { previousButton_.Set(button); }
  void SetNextButton(Platform::Gui::Button* button) { nextButton_.Set(button); }

  // Shows the managers of that node.
  void SetData(const std::shared_ptr<Mintwell::BaseNode>& node);
  // The same for the node of that id in the active factory; an empty panel when it lacks one.
  void SetData(const std::string& nodeId);
  void Refresh() override;

  // The node shown; empty for an empty panel.
  const std::string& NodeId() const { return nodeId_; }
  const std::string& StageId() const { return stageId_; }
  Mintwell::NodeType NodeKind() const { return nodeType_; }
  const Platform::BigInteger& HireCost() const { return hireCost_; }

  Platform::Gui::ComponentRef<ManagerDataList> currentManagerList;
  Platform::Gui::ComponentRef<ManagerDataList> managerList;
  // Shown over the panel with the manager to sell; cleared and hidden on every refresh.
  Platform::Gui::ComponentRef<Panels::SellManagerPopupPanel> sellManagerPopupPanel;

  Platform::NotCopied<Platform::Event<InGameManagerPanel&, const HireManagerButtonClickEventArgs&>>
      hireManagerButtonClicked;
  Platform::NotCopied<Platform::Event<InGameManagerPanel&, const UI::PageSwitchEventArgs&>> pageSwitchClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  void OpenSellPopup(const std::string& inventoryId);

  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<ManagerController> managerController_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> titleText_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> hireCostText_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> hireButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> previousButton_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> nextButton_;

  Platform::NotCopied<std::string> nodeId_;
  Platform::NotCopied<std::string> stageId_;
  Platform::NotCopied<Mintwell::NodeType, Mintwell::NodeType::None> nodeType_;
  Platform::NotCopied<Platform::BigInteger> hireCost_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
