/*
 * Lists what a gacha package can give, grouped under headers by probability.
 * BuildPossibleRewardsPanel makes the page, its templates and the list; SetData then finds the
 * package's bundle, adds each entry's picture and name to the item for its probability, sorts the
 * items and colours their bars. Boosts and super managers take their pictures and names from
 * different places, and the package's layout group decides which applies. The services have to be
 * injected before SetData, or the list stays empty.
 */
#include "MetaScreens/Panels/PossibleRewardsPanel.h"

#include <string>
#include <utility>

#include "App/Icons/IconManager.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/GachaAssets.h"
#include "Economy/Data/ManagerAssets.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Panels::Elements::ChanceListItem;
using Panels::Elements::ChanceListItemList;
using Panels::Elements::RewardChanceDataList;
using Panels::Elements::RewardChanceDataListItem;

void PossibleRewardsPanel::Inject(
    std::shared_ptr<Mintwell::DataManager> dataManager,
    std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
    std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager) {
  dataManager_ = std::move(dataManager);
  iconManager_ = std::move(iconManager);
  localizationManager_ = std::move(localizationManager);
}

void PossibleRewardsPanel::InjectFrom(Velmora::Platform::DiContainer& container) {
  UI::ViewPanel::InjectFrom(container);
  Inject(container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
  // The list has to be set before injection, or it never receives the container from here.
  if (auto* list = chanceList.Get()) list->Inject(&container);
}

namespace {

std::string Text(const Scenes::Common::Elements::ILocalizedTexts* texts, const std::string& key,
                 const std::string& table) {
  // Without a text service the key itself is shown.
  return texts != nullptr ? texts->Get(key, table) : key;
}

// The second part of a visual id ("Managers/chef_01" names "chef_01").
std::string VisualName(const std::string& visualId) {
  const auto slash = visualId.find('/');
  if (slash == std::string::npos) return visualId;
  const auto end = visualId.find('/', slash + 1);
  // Whatever follows a second slash is dropped: "a/b/c" gives "b". An id without a slash is
  // returned whole.
  return visualId.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
}

}  // namespace

void PossibleRewardsPanel::SetData(const Mintwell::DefaultShopPackageData& package) {
  auto* list = chanceList.Get();
  if (list == nullptr) return;
  // Cleared before the checks below, so a package with nothing to show does not keep the previous
  // one's rewards.
  list->Clear();
  const auto& asset = package.Asset();
  // A package without an asset gets an empty group, which matches neither kind and ends the method
  // below.
  const std::string group = asset ? asset->LayoutGroupId() : std::string();
  const bool boosts = group == "Boosts";
  if (!dataManager_ || (!boosts && group != "SuperManagerGacha")) return;
  std::shared_ptr<Mintwell::GachaBundleAsset> bundle;
  // The package id is also the key of its bundle. Just the first pool is listed, so it must exist
  // and be non-null.
  if (!dataManager_->GachaBundleData()->TryGetValue(package.Id(), bundle) || !bundle ||
      bundle->Pools().empty() || !bundle->Pools().front().pool)
    return;
  for (const auto& entry : bundle->Pools().front().pool->entries) {
    // Asked for before the reward is tested, so a probability gets its item even when the entry
    // has no reward to add.
    ChanceListItem& item = list->AssignToItem(entry.probability);
    if (!entry.item) continue;
    const std::string name = entry.item->Id();
    if (boosts) {
      const std::string key = IconManager::GetBoostKey(name);
      // An empty key skips this lookup and leaves the icon null, which leads to the fallback.
      auto icon = iconManager_ && !key.empty() ? iconManager_->GetResources(key, "Cashes") : nullptr;
      // Boost ids the key does not name still have their own picture.
      if (!icon && iconManager_) icon = iconManager_->GetResources(entry.item->RefId(), "Boost");
      item.AddDataToRewardList(icon, Text(localizationManager_.get(), name, "BoostDescription"));
    } else {
      std::shared_ptr<Mintwell::ManagerAsset> manager;
      std::shared_ptr<const Velmora::Platform::Sprite> icon;
      // An unknown manager leaves the icon null, but the reward is still added with its name.
      if (dataManager_->ManagerData()->TryGetValue(name, manager) && manager && iconManager_)
        icon = iconManager_->GetResources(VisualName(manager->VisualID()), "super_manager");
      item.AddDataToRewardList(icon, Text(localizationManager_.get(), name + "_name", "Manager"));
    }
  }
  // Has to come before the headers are assigned, because the bar colours go by place in the sorted
  // list.
  list->SortByProbability();
  const auto shown = list->Shown();
  // Place 0 gets firstBar, place 1 secondBar, and from place 2 on they share normalBar. With five
  // groups, three have the normal colour.
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    list->AssignItemHeader(i, i == 0 ? firstBar : i == 1 ? secondBar : normalBar);
  // Comes last, once the rewards and headers that affect the size are in place.
  RefreshLayout();
}

void PossibleRewardsPanel::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::ViewPanel::ForEachRef(visit);
  visit(chanceList);
}

namespace {

// Makes the picture-and-name row that reward lists copy. The component writes through itemIcon and
// itemDescriptionText, so both are linked to the parts made here.
RewardChanceDataListItem& AddRowTemplate(Kit::SceneObject& templates) {
  auto& row =
      Kit::AddRow(templates, "Reward", Theme::GapMedium, Velmora::Platform::Gui::TextAnchor::MiddleLeft);
  Kit::SetSize(row, {Theme::PageContentWidth, Theme::IconMedium});
  auto& icon = Kit::AddIcon(row, "Icon", {"Boost", "", std::nullopt}, Theme::IconMedium);
  auto& name = Kit::AddValueText(row, "Name", Kit::TextStyle::Body);
  auto& item = row.AddComponent<RewardChanceDataListItem>();
  item.itemIcon.Set(&icon);
  item.itemDescriptionText.Set(&name);
  return item;
}

// Makes one probability group: a coloured bar with the header on it, and a column of rewards
// below. The reward list inside gets its own row template, so the row template has to exist first.
ChanceListItem& AddChanceTemplate(Kit::SceneObject& templates, RewardChanceDataListItem& rowTemplate) {
  auto& column = Kit::AddColumn(templates, "Chance", Theme::Gap);
  auto& bar = Kit::AddShape(column, "Bar", Kit::Shape::Rounded, Theme::Accent,
                            {Theme::PageContentWidth, Kit::LineSlot(Kit::TextStyle::Body)});
  auto& header = Kit::AddValueText(bar.GameObject(), "Header", Kit::TextStyle::Body, Kit::Ink::Light);
  // The header is a child of the bar and is stretched over it, so the text lies on the coloured
  // shape.
  Kit::Fill(header.GameObject());
  auto& rows = Kit::AddColumn(column, "Rewards", Theme::Gap);
  auto& rowList = rows.AddComponent<RewardChanceDataList>();
  rowList.SetTemplate(&rowTemplate);
  auto& item = column.AddComponent<ChanceListItem>();
  item.headerText.Set(&header);
  item.headerBarImage.Set(&bar);
  item.rewardChanceDataList.Set(&rowList);
  return item;
}

}  // namespace

// Returns a page with its list and colours set but no services or data; those come through
// InjectFrom and SetData.
PossibleRewardsPanel& BuildPossibleRewardsPanel(Velmora::Platform::SceneObject& parent,
                                                Velmora::Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<PossibleRewardsPanel>(parent, runner, "PossibleRewardsPanel",
                                                   Kit::Label{"POSSIBLE_REWARDS"});
  auto& templates = Kit::AddTemplates(panel.GameObject());
  // The inner call runs first, as its result is an argument: the row template is ready when the
  // group template links to it.
  auto& chanceTemplate = AddChanceTemplate(templates, AddRowTemplate(templates));
  auto& room = Kit::AddGroup(Kit::Content(panel), "Chances", {Theme::PageContentWidth, Theme::MediumPage});
  Kit::Stretches(room);
  const Kit::ScrollParts scroll = Kit::AddScrollColumn(room, "Scroll", Theme::GapMedium);
  // The list sits on the scroll's content object, so the groups it adds there move with the
  // scroll.
  auto& list = scroll.content.AddComponent<ChanceListItemList>();
  list.SetTemplate(&chanceTemplate);
  panel.chanceList.Set(&list);
  // SetData reads these three colours when it assigns the headers, so they have to be set before
  // it is called.
  panel.firstBar = Theme::SuperCash;
  panel.secondBar = Theme::AccentDeep;
  panel.normalBar = Theme::PanelHeader;
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
