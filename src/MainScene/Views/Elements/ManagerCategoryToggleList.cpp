/*
 * Draws one category toggle from its datum, a manager id: the icon comes from that manager's data
 * and the colours from the on/off state. Refresh sets both, while a change of the toggle only
 * recolours it.
 */
#include "MainScene/Views/Elements/ManagerCategoryToggleList.h"

#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "UI/Kit/Theme.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements {

void ManagerCategoryToggleListItem::Inject(
    std::shared_ptr<const Mintwell::DataManager> dataManager,
    std::shared_ptr<const Common::Elements::IIconProvider> iconManager) {
  dataManager_ = std::move(dataManager);
  iconManager_ = std::move(iconManager);
}

void ManagerCategoryToggleListItem::InjectFrom(Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Common::Elements::IIconProvider>());
}

std::string ManagerCategoryToggleListItem::IconName() const {
  std::shared_ptr<Mintwell::ManagerAsset> asset;
  // A datum that finds no manager gets the "all" icon, and so does every toggle while the manager
  // data is missing.
  if (!dataManager_ || !dataManager_->ManagerData() ||
      !dataManager_->ManagerData()->TryGetValue(Data(), asset) || !asset)
    return AllIcon;
  // Rarity is tested before abilities, so a manager of rarity 1 shows the shared icon whatever its
  // skill. One of rarity 0 without a first ability gets an empty name.
  if (asset->rarity >= 1) return SuperManagerIcon;
  if (asset->abilities.empty() || !asset->abilities.front()) return {};
  return asset->abilities.front()->icon;
}

void ManagerCategoryToggleListItem::Refresh() {
  if (auto* image = iconImage_.Get(); image != nullptr && iconManager_)
    image->SetSprite(iconManager_->GetResources(IconName(), SkillFolder));
  Tint(On());
}

void ManagerCategoryToggleListItem::Tint(bool on) {
  if (auto* image = iconImage_.Get())
    image->SetColor(on ? UI::Kit::Theme::IconTint : UI::Kit::Theme::IconOff);
  if (auto* image = backdrop_.Get()) image->SetColor(on ? UI::Kit::Theme::Accent : UI::Kit::Theme::TabNormal);
}

void ManagerCategoryToggleListItem::HandleToggleOnValueChanged(Platform::Gui::Toggle& sender, bool on) {
  // The colours change before the base handler runs, so whatever that handler sets off already
  // finds the toggle in its new look.
  Tint(on);
  UI::ToggleDataListItem<std::string>::HandleToggleOnValueChanged(sender, on);
}

int ManagerCategoryToggleListItem::CompareTo(const UI::DataListItem<std::string>& /*other*/) const {
  throw Platform::NotImplementedException("Manager categories are not sorted");
}

void ManagerCategoryToggleListItem::ForEachRef(const Platform::RefVisitor& visit) {
  UI::ToggleDataListItem<std::string>::ForEachRef(visit);
  visit(iconImage_, backdrop_);
}

}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views::Elements
