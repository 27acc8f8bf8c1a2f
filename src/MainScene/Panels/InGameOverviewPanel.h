#pragma once
// The department overview of the active factory: the warehouse (delivery), the elevator
// (collection) and the production lines, each with its total output per second in a header and
// one row per built machine (its manager, status, output and share of the department), and a
// button that fires every ready skill. It is rebuilt each time it opens and after a skill use.
#include <memory>
#include <string>

#include "MainScene/Views/Elements/ManagerListItemData.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "Platform/Numbers/BigInteger.h"
#include "Platform/Reactive/Event.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/PriceItem.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataListItem.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
class NodeFactoryCollection;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::MainScene::Views {

namespace Elements {
class ManagerDataList;
}

struct OverviewHeaderData {
  std::string iconId;
  std::string title;
  Common::Elements::CostPair totalTransportation;
};

// A department's header: its title and total output.
class OverviewPageHeader : public UI::DataListItem<OverviewHeaderData>, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<const Common::Elements::ILocalizedTexts> texts) { texts_ = std::move(texts); }
  void InjectFrom(Platform::DiContainer& container) override;
  void SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* title,
                Common::Elements::PriceItem* actionData);
  Platform::Gui::Text* TitleText() const { return title_.Get(); }
  Common::Elements::PriceItem* ActionData() const { return actionData_.Get(); }

  void Refresh() override;
  // Headers are never sorted.
  int CompareTo(const UI::DataListItem<OverviewHeaderData>& other) const override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<const Common::Elements::ILocalizedTexts> texts_;
  Platform::Gui::ComponentRef<Platform::Gui::Image> icon_;
  Platform::Gui::ComponentRef<Platform::Gui::Text> title_;
  Platform::Gui::ComponentRef<Common::Elements::PriceItem> actionData_;
};

class InGameOverviewPanel : public UI::ViewPanel {
 public:
  struct UseAllSkillButtonClickEventArgs {};

  void Inject(std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection,
              std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Platform::DiContainer& container) override;
  void SetUseAllSkillButton(Platform::Gui::Button* button) { useAllSkillButton_.Set(button); }

  // Rebuilds every list and header.
  void Refresh() override;
  // Showing it rebuilds it first, so it is current each time it opens.
  void Show(bool isShow, bool callEvent) override;

  // The share of a department's total: 0 when the total is 0.
  static double Share(const Platform::BigInteger& output, const Platform::BigInteger& total);

  Platform::Gui::ComponentRef<OverviewPageHeader> deliveryHeader;
  Platform::Gui::ComponentRef<OverviewPageHeader> collectionHeader;
  Platform::Gui::ComponentRef<OverviewPageHeader> productionHeader;
  Platform::Gui::ComponentRef<Elements::ManagerDataList> deliveryManagerList;
  Platform::Gui::ComponentRef<Elements::ManagerDataList> collectionManagerList;
  Platform::Gui::ComponentRef<Elements::ManagerDataList> productionManagerList;

  Platform::NotCopied<Platform::Event<InGameOverviewPanel&, const UseAllSkillButtonClickEventArgs&>>
      useAllSkillButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  std::string Text(const std::string& key, const std::string& table) const;

  std::shared_ptr<Mintwell::NodeFactoryCollection> nodeFactoryCollection_;
  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<Mintwell::InventoryManager> inventoryManager_;
  std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager_;
  Platform::Gui::ComponentRef<Platform::Gui::Button> useAllSkillButton_;
};

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
