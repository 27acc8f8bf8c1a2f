/*
 * Turns one id into a drawn portrait. Refresh looks the id up among the owned managers, then
 * fetches the design record, and ends in one of three looks: nobody, an ordinary manager (rarity
 * below 1) or a super manager. Each look sets the text, icons, level parts and effects again, so a
 * portrait given another id keeps nothing of the last one. Inject and SetParts only store services
 * and widgets, so Refresh has to run after them for a change to show. Services and widgets may be
 * null and are checked before use.
 */
#include "MainScene/Views/Elements/ManagerIconDataListItem.h"

#include <algorithm>

#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

namespace {

// A null result means "not owned", which Refresh takes as a sign that the id may itself be a
// design id.
Mintwell::ManagerInventoryItemPtr FindOwned(const Mintwell::InventoryManager* inventories,
                                            const std::string& id) {
  Mintwell::ManagerInventoryItemPtr item;
  if (inventories == nullptr || id.empty()) return nullptr;
  // Super managers are searched first, so an id present in both inventories gives the super one.
  for (const auto& inventory : {inventories->SuperManagerInventory(), inventories->ManagerInventory()})
    if (inventory && inventory->TryGetValue(id, item) && item) return item;
  return nullptr;
}

// The icon of folder "NodeTypes" of a line kind; empty for any other.
std::string NodeTypeIconName(Mintwell::NodeType type) {
  // The cases are the enum's raw numbers, so renumbering NodeType would silently change or lose
  // icons.
  switch (static_cast<int>(type)) {
    case 1:
      return "ico_post_warehouse";
    case 2:
      return "ico_post_elevator";
    case 4:
      return "ico_post_machine";
    default:
      return {};
  }
}

void ShowPart(Platform::Component* part, bool shown) {
  if (part != nullptr) part->GameObject().SetActive(shown);
}

// Switches the holder around a part, so a frame or label beside it goes too; a part without a
// parent is switched itself.
void ShowParent(Platform::Component* part, bool shown) {
  if (part == nullptr) return;
  auto* parent = part->GetTransform().Parent();
  (parent != nullptr ? parent->GameObject() : part->GameObject()).SetActive(shown);
}

}  // namespace

void ManagerIconDataListItem::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
    std::shared_ptr<const Common::Elements::ILocalizedTexts> localizationManager) {
  dataManager_ = std::move(dataManager);
  iconManager_ = std::move(iconManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
}

void ManagerIconDataListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Common::Elements::IIconProvider>(),
         container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Common::Elements::ILocalizedTexts>());
}

void ManagerIconDataListItem::SetParts(const Parts& parts) {
  iconBackground_.Set(parts.iconBackground);
  managerIcon_.Set(parts.managerIcon);
  typeIcon_.Set(parts.typeIcon);
  rarityText_.Set(parts.rarityText);
  borderImage_.Set(parts.borderImage);
  expBarFill_.Set(parts.expBarFill);
  managerLevelText_.Set(parts.managerLevelText);
  backgroundEffect_.Set(parts.backgroundEffect);
  borderEffect_.Set(parts.borderEffect);
  iconEffect_.Set(parts.iconEffect);
}

// Without a localization service the key itself is shown, such as "rarity_2".
std::string ManagerIconDataListItem::Text(const std::string& key) const {
  return localizationManager_ ? localizationManager_->Get(key, "Manager") : key;
}

std::shared_ptr<const Platform::Sprite> ManagerIconDataListItem::IconOfVisual(
    const std::string& visualId) const {
  if (!iconManager_) return nullptr;
  // Only the part after the last slash is the key: "a/b" looks up "b", and a name without a slash
  // is used whole. A key that is empty or unknown, or a look whose sprite is not found, falls
  // through to the default face.
  const auto slash = visualId.rfind('/');
  const std::string key = slash == std::string::npos ? visualId : visualId.substr(slash + 1);
  std::shared_ptr<Mintwell::ManagerVisualAsset> visual;
  if (dataManager_ && dataManager_->ManagerVisualData() && !key.empty() &&
      dataManager_->ManagerVisualData()->TryGetValue(key, visual) && visual)
    if (auto sprite = iconManager_->GetResources(visual->icon, IconFolder)) return sprite;
  return iconManager_->GetResources(DefaultIcon, IconFolder);
}

void ManagerIconDataListItem::ShowLevelParts(bool shown) {
  ShowParent(expBarFill_.Get(), shown);
  ShowParent(managerLevelText_.Get(), shown);
}

void ManagerIconDataListItem::SwitchEffects(bool on) {
  // Kept even when no effect image is set, so EffectsOn tells the state last asked for.
  effectsOn_ = on;
  ShowPart(backgroundEffect_.Get(), on);
  ShowPart(borderEffect_.Get(), on);
  ShowPart(iconEffect_.Get(), on);
}

// With five colours, rarity 3 takes colors[3], while 7 and -1 both take the first. An empty list
// leaves the image's colour as it is.
void ManagerIconDataListItem::ShowRarity(int32_t rarity) {
  auto pick =
      [rarity](const std::vector<Platform::Gui::Color>& colors) -> std::optional<Platform::Gui::Color> {
    if (colors.empty()) return std::nullopt;
    const auto i = static_cast<size_t>(rarity);
    return rarity >= 0 && i < colors.size() ? colors[i] : colors.front();
  };
  if (auto* image = iconBackground_.Get())
    if (auto color = pick(backgroundColors)) image->SetColor(*color);
  if (auto* image = borderImage_.Get())
    if (auto color = pick(borderColors)) image->SetColor(*color);
}

void ManagerIconDataListItem::ShowEmpty() {
  if (auto* text = rarityText_.Get()) text->SetText("");
  ShowParent(typeIcon_.Get(), false);
  ShowLevelParts(false);
  ShowRarity(0);
  if (auto* icon = managerIcon_.Get()) icon->SetSprite(IconOfVisual(""));
  SwitchEffects(false);
}

void ManagerIconDataListItem::Refresh() {
  const std::string& id = Data();
  auto* rarityText = rarityText_.Get();
  auto* icon = managerIcon_.Get();
  auto* typeIcon = typeIcon_.Get();
  if (id.empty()) {
    ShowEmpty();
    return;
  }
  const auto item = FindOwned(inventoryManager_.get(), id);
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  // An owned item names its design; otherwise the id is tried as the design id.
  const std::string assetId = item ? item->ManagerId : id;
  // A manager no design knows (a save of another version) shows as nobody.
  if (!dataManager_ || !dataManager_->ManagerData() ||
      !dataManager_->ManagerData()->TryGetValue(assetId, asset) || !asset) {
    ShowEmpty();
    return;
  }
  ShowRarity(asset->rarity);
  // Needed because ShowEmpty hides this holder when the same portrait shows nobody.
  ShowParent(typeIcon, true);
  if (asset->rarity < 1) {
    // For an ordinary manager Fragments picks the text: 3 gives the key "common_manager_3", and 0
    // or no owned item gives an empty label.
    if (rarityText != nullptr)
      rarityText->SetText(item && item->Fragments > 0
                              ? Text("common_manager_" + std::to_string(item->Fragments))
                              : std::string());
    // The line kind and the look of an ordinary manager come from the owned item, whereas a super
    // manager takes both from its design.
    if (typeIcon != nullptr && iconManager_)
      typeIcon->SetSprite(item ? iconManager_->GetResources(NodeTypeIconName(item->Type), NodeTypeFolder)
                               : nullptr);
    if (icon != nullptr) icon->SetSprite(IconOfVisual(item ? item->VisualId : asset->visualId));
    ShowLevelParts(false);
    SwitchEffects(false);
    return;
  }
  if (rarityText != nullptr) rarityText->SetText(Text("rarity_" + std::to_string(asset->rarity)));
  if (typeIcon != nullptr && iconManager_)
    typeIcon->SetSprite(iconManager_->GetResources(NodeTypeIconName(asset->nodeType), NodeTypeFolder));
  if (icon != nullptr) icon->SetSprite(IconOfVisual(asset->visualId));
  // Level and glow exclude each other: an owned super manager has the level parts, one not owned
  // has the effects.
  ShowLevelParts(item != nullptr);
  SwitchEffects(item == nullptr);
  // Past this point the owned item's fragments are read, so there must be one.
  if (!item) return;
  const auto level = Mintwell::ManagerAssetUse::GetLevelByFragments(*asset, item->Fragments);
  if (auto* fill = expBarFill_.Get()) {
    // 3 fragments of 12 fill a quarter of the bar. When nextFragments is 0 or less the bar is
    // full, which also avoids dividing by zero.
    const float progress = level.nextFragments > 0
                               ? static_cast<float>(level.fragments) / static_cast<float>(level.nextFragments)
                               : 1.0f;
    // The clamp keeps the bar within its full width: 15 of 12 would be 1.25 and is drawn as 1.
    fill->GetTransform().SetLocalScale({std::clamp(progress, 0.0f, 1.0f), 1.0f, 1.0f});
  }
  if (auto* text = managerLevelText_.Get()) text->SetText(std::to_string(level.level));
}

// The base class asks for an order, but sorting portraits throws as soon as two are compared.
int ManagerIconDataListItem::CompareTo(const UI::DataListItem<std::string>& /*other*/) const {
  throw Platform::NotImplementedException("Manager portraits are not sorted");
}

// Hands over every ComponentRef the class holds; a new one has to be added here as well as in
// Parts and SetParts.
void ManagerIconDataListItem::ForEachRef(const Platform::RefVisitor& visit) {
  visit(iconBackground_, managerIcon_, typeIcon_, rarityText_, borderImage_, expBarFill_, managerLevelText_,
        backgroundEffect_, borderEffect_, iconEffect_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
