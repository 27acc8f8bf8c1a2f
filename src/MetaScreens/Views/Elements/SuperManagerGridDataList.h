#pragma once
// The cells of the super-manager roster: one portrait per manager id (the managers' shared
// portrait: its face, rarity and, once owned, its level); the grid turns a cell's tap into its
// ItemClicked. Higher rarities come first; ids the design data do not hold go last.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainScene/Views/Elements/ManagerIconDataListItem.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/ButtonDataList.h"

namespace Velmora::Mintwell {
class DataManager;
class InventoryManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

class SuperManagerGridDataListItem : public UI::ButtonDataListItem<std::string>,
                                     public UI::IContainerInjectable {
 public:
  void InjectFrom(Platform::DiContainer& container) override;
  // The portrait gets the same services.
  void Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
              std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
              std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts,
              std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons);

  // The portrait and the mark a cell without a manager shows.
  void SetParts(Scenes::MainScene::Views::Elements::ManagerIconDataListItem* managerIconItem,
                Platform::Gui::RectTransform* addIcon);

  void Refresh() override;
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

  Scenes::MainScene::Views::Elements::ManagerIconDataListItem* ManagerIconItem() const {
    return managerIconItem_.Get();
  }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::ButtonDataListItem<std::string>::ForEachRef(visit);
    visit(managerIconItem_, addIcon_);
  }

 private:
  // The rarity of the cell's manager; none when the design data do not hold it.
  std::optional<int32_t> Rarity() const;

  std::shared_ptr<const Mintwell::DataManager> dataManager_;
  std::shared_ptr<const Mintwell::InventoryManager> inventoryManager_;
  Platform::Gui::ComponentRef<Scenes::MainScene::Views::Elements::ManagerIconDataListItem> managerIconItem_;
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> addIcon_;
};

class SuperManagerGridDataList : public UI::ButtonDataList<SuperManagerGridDataListItem, std::string> {
 public:
  // Where the first cell added since the last clear goes, when set.
  void SetSpecialFirstGridTransform(Platform::Gui::RectTransform* transform) {
    specialFirstGridTransform_.Set(transform);
  }

  SuperManagerGridDataListItem& Add(const std::string& id) override;
  void Clear() override;
  // Equal cells keep the order they were added in.
  void Sort(Comparer comparer) override;
  using UI::ButtonDataList<SuperManagerGridDataListItem, std::string>::Sort;
  // The manager ids of the cells, in their order on screen.
  std::vector<std::string> Ids();

  int itemCount = 0;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override {
    UI::ButtonDataList<SuperManagerGridDataListItem, std::string>::ForEachRef(visit);
    visit(specialFirstGridTransform_);
  }

 private:
  Platform::Gui::ComponentRef<Platform::Gui::RectTransform> specialFirstGridTransform_;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
