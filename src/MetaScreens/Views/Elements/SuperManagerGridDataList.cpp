/*
 * Fills a grid with one cell per manager id and orders the cells by rarity. Add makes a cell and
 * may move the first one into a separate slot, while Sort compares the cells and writes the result
 * into their sibling indices. A cell finds its rarity by looking up its id in the design data, so
 * it needs its services before it is compared. itemCount ties Add to Clear, as it decides which
 * cell counts as the first.
 */
#include "MetaScreens/Views/Elements/SuperManagerGridDataList.h"

#include <algorithm>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Platform/DI/DiContainer.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

void SuperManagerGridDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>());
}

// SetParts has to run before this, as a portrait set later gets nothing from this call. The texts
// and icons are only passed on; the cell keeps the other two.
void SuperManagerGridDataListItem::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts,
    std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons) {
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  if (auto* portrait = managerIconItem_.Get())
    portrait->Inject(dataManager_, std::move(icons), inventoryManager_, std::move(texts));
}

void SuperManagerGridDataListItem::SetParts(
    Scenes::MainScene::Views::Elements::ManagerIconDataListItem* managerIconItem,
    Platform::Gui::RectTransform* addIcon) {
  managerIconItem_.Set(managerIconItem);
  addIcon_.Set(addIcon);
}

std::optional<int32_t> SuperManagerGridDataListItem::Rarity() const {
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  if (!dataManager_ || !dataManager_->ManagerData()->TryGetValue(Data(), asset) || !asset)
    return std::nullopt;
  return asset->rarity;
}

void SuperManagerGridDataListItem::Refresh() {
  if (auto* portrait = managerIconItem_.Get()) portrait->SetData(Data());
  if (auto* add = addIcon_.Get()) add->GameObject().SetActive(false);
}

// A negative result puts this cell first: rarity 5 against 3 gives 3 - 5 = -2. Two unknown
// rarities compare as equal. The cast needs the other cell to be of this same type.
int SuperManagerGridDataListItem::CompareTo(const UI::DataListItem<std::string>& other) const {
  const auto mine = Rarity();
  const auto theirs = static_cast<const SuperManagerGridDataListItem&>(other).Rarity();
  if (!mine || !theirs) return mine ? -1 : theirs ? 1 : 0;
  return *theirs - *mine;
}

SuperManagerGridDataListItem& SuperManagerGridDataList::Add(const std::string& id) {
  auto& item = ButtonDataList::Add(id);
  if (itemCount == 0) {
    if (auto* special = specialFirstGridTransform_.Get()) {
      item.GameObject().SetParent(&special->GameObject(), false);
      // Passing false above keeps the cell's local values, so they are reset here to make it sit
      // squarely in the slot.
      if (auto* rect = Platform::Gui::RectTransform::Of(item.GameObject())) {
        rect->SetLocalScale(glm::vec3(1));
        rect->SetAnchoredPosition3D(glm::vec3(0));
        rect->SetLocalRotation(glm::identity<glm::quat>());
      }
    }
  }
  ++itemCount;
  RefreshLayout();
  return item;
}

void SuperManagerGridDataList::Clear() {
  ButtonDataList::Clear();
  itemCount = 0;
}

void SuperManagerGridDataList::Sort(Comparer comparer) {
  std::vector<SuperManagerGridDataListItem*> items = GetItems();
  std::stable_sort(
      items.begin(), items.end(),
      [&](SuperManagerGridDataListItem* a, SuperManagerGridDataListItem* b) { return comparer(*a, *b) < 0; });
  const int n = static_cast<int>(items.size());
  // With reverseSortingOrder_ the sorted items are read from the back: of three, items[2] gets
  // sibling index 0.
  for (int p = 0; p < n; ++p)
    items[static_cast<size_t>(reverseSortingOrder_ ? n - 1 - p : p)]->GetTransform().SetSiblingIndex(p);
  RefreshLayout();
}

std::vector<std::string> SuperManagerGridDataList::Ids() {
  std::vector<std::string> ids;
  for (auto* item : GetItems()) ids.push_back(item->Data());
  return ids;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views::Elements
