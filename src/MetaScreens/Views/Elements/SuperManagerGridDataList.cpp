#include "MetaScreens/Views/Elements/SuperManagerGridDataList.h"

#include <algorithm>
#include <utility>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "MetaScreens/Panels/SuperManagerParts.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Views::Elements {

namespace {

// The visual of a manager: keyed by the part of its visual id after the last "/".
std::shared_ptr<Mintwell::ManagerVisualAsset> VisualOf(const Mintwell::DataManager& data,
                                                       const Mintwell::ManagerAsset& manager) {
  const std::string& id = manager.visualId;
  const auto slash = id.rfind('/');
  std::shared_ptr<Mintwell::ManagerVisualAsset> visual;
  data.ManagerVisualData()->TryGetValue(slash == std::string::npos ? id : id.substr(slash + 1), visual);
  return visual;
}

}  // namespace

void SuperManagerGridDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>());
}

void SuperManagerGridDataListItem::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Scenes::Common::Elements::ILocalizedTexts> texts,
    std::shared_ptr<const Scenes::Common::Elements::IIconProvider> icons) {
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(texts);
  iconManager_ = std::move(icons);
}

void SuperManagerGridDataListItem::SetParts(Platform::Gui::Image* icon, Platform::Gui::Text* rarityText,
                                            Platform::Gui::Text* levelText,
                                            Platform::Gui::RectTransform* addIcon) {
  icon_.Set(icon);
  rarityText_.Set(rarityText);
  levelText_.Set(levelText);
  addIcon_.Set(addIcon);
}

std::optional<int32_t> SuperManagerGridDataListItem::Rarity() const {
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  if (!dataManager_ || !dataManager_->ManagerData()->TryGetValue(Data(), asset) || !asset)
    return std::nullopt;
  return asset->rarity;
}

void SuperManagerGridDataListItem::Refresh() {
  if (auto* add = addIcon_.Get()) add->GameObject().SetActive(false);
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  if (!dataManager_ || !dataManager_->ManagerData()->TryGetValue(Data(), asset) || !asset) return;
  const auto text = [this](const std::string& key, const std::string& table) {
    return localizationManager_ ? localizationManager_->Get(key, table) : key;
  };
  if (auto* rarity = rarityText_.Get()) rarity->SetText(text(Panels::RarityKey(asset->rarity), "Manager"));
  Mintwell::ManagerInventoryItemPtr record;
  const bool owned = inventoryManager_ && inventoryManager_->SuperManagerInventory() &&
                     inventoryManager_->SuperManagerInventory()->TryGetValue(Data(), record) && record;
  if (auto* level = levelText_.Get()) {
    level->GameObject().SetActive(owned);
    if (owned)
      level->SetText(Platform::FormatComposite(
          text("LEVEL_SHORT", "Common"),
          {std::to_string(Mintwell::ManagerAssetUse::GetLevelByFragments(*asset, record->Fragments).level)}));
  }
  if (auto* icon = icon_.Get(); icon && iconManager_) {
    if (const auto visual = VisualOf(*dataManager_, *asset))
      icon->SetSprite(iconManager_->GetResources(visual->icon, "Managers/Icons"));
  }
}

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
