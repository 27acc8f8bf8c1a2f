#pragma once
// The department overview: the managers on the warehouse (delivery), the elevator (collection)
// and the production lines of the active factory, and a button that fires every ready skill.
#include <memory>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Reactive/Event.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

class ManagerDataList;

class InGameOverviewPanel : public UI::ViewPanel {
 public:
  void Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;
  void SetUseAllSkillButton(Platform::Gui::Button* button) { useAllSkillButton_.Set(button); }

  // Rebuilds the three lists from the active factory.
  void Refresh() override;
  // Showing the overview rebuilds it first, so it never shows managers of an earlier visit.
  void Show(bool isShow, bool callEvent) override;

  Platform::Gui::ComponentRef<ManagerDataList> deliveryManagerList;
  Platform::Gui::ComponentRef<ManagerDataList> collectionManagerList;
  Platform::Gui::ComponentRef<ManagerDataList> productionManagerList;

  Platform::NotCopied<Platform::Event<InGameOverviewPanel&>> useAllSkillButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactories_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> useAllSkillButton_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
