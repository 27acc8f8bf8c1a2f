/*
 * Builds the super manager details page and fills it from the manager's data asset, the player's
 * inventory record and the icon and text lookups. SetManagerId stores an id and runs Refresh,
 * which first writes the parts that do not depend on ownership, then branches on whether the
 * manager is owned for level, stars and skills, and sets the progress bar last. Lock and star
 * state are read back from the scene parts, while the two numbers behind the bar are kept as
 * fields. The builder creates the parts and sets the references, and Refresh passes over a
 * reference that is empty. Inject has to run before SetManagerId, because Refresh returns early
 * without a data manager.
 */
#include "MetaScreens/Panels/SuperManagerInfoPanel.h"

#include <utility>

#include "App/Icons/IconManager.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/ManagerAssetUse.h"
#include "MetaScreens/Panels/ManagerSkillValue.h"
#include "MetaScreens/Panels/PassiveSkillDataList.h"
#include "MetaScreens/Panels/SuperManagerParts.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace Kit = Velmora::UI::Kit;
namespace Theme = Velmora::UI::Kit::Theme;
using Mintwell::ManagerAsset;
using Mintwell::ManagerAssetUse;

void SuperManagerInfoPanel::InjectFrom(Platform::DiContainer& container) {
  ViewPanel::InjectFrom(container);
  // A service that resolves to null is tolerated: each use below tests its pointer first.
  Inject(container.TryResolve<Mintwell::DataManager>(), container.TryResolve<Mintwell::InventoryManager>(),
         container.TryResolve<Texts>(), container.TryResolve<IconManager>());
}

void SuperManagerInfoPanel::Inject(std::shared_ptr<const Mintwell::DataManager> dataManager,
                                   std::shared_ptr<const Mintwell::InventoryManager> inventoryManager,
                                   std::shared_ptr<const Texts> localizationManager,
                                   std::shared_ptr<const IconManager> iconManager) {
  // Storing the services redraws nothing, so new ones take effect at the next Refresh.
  dataManager_ = std::move(dataManager);
  inventoryManager_ = std::move(inventoryManager);
  localizationManager_ = std::move(localizationManager);
  iconManager_ = std::move(iconManager);
}

void SuperManagerInfoPanel::SetManagerId(const std::string& id) {
  managerId_ = id;
  Refresh();
}

std::string SuperManagerInfoPanel::Text(const std::string& key, const std::string& table) const {
  // Without a text service the key itself is shown.
  return localizationManager_ ? localizationManager_->Get(key, table) : key;
}

// Reads the flag that Refresh sets from ownership, so the answer is as old as the last Refresh.
// With no lock image it is false.
bool SuperManagerInfoPanel::IsLocked() const {
  auto* lock = lockImage.Get();
  return lock != nullptr && lock->GameObject().ActiveSelf();
}

// Counts by exact colour, so it depends on SetStar writing this same IconTint. Tinting a lit star
// any other way would drop it from the count.
int SuperManagerInfoPanel::StarsOn() const {
  int on = 0;
  for (const auto& star : starToggles)
    if (auto* image = star.Get(); image && image->GetColor() == Theme::IconTint) ++on;
  return on;
}

// The index is not checked here; callers keep it below starToggles.size().
void SuperManagerInfoPanel::SetStar(size_t index, bool on) {
  if (auto* star = starToggles[index].Get()) star->SetColor(on ? Theme::IconTint : LockedTint);
}

void SuperManagerInfoPanel::Refresh() {
  std::shared_ptr<ManagerAsset> manager;
  // With an unknown id or a null asset, nothing on the panel is touched.
  if (!dataManager_ || !dataManager_->ManagerData()->TryGetValue(managerId_, manager) || !manager) return;
  const auto setText = [](const Platform::Gui::ComponentRef<Platform::Gui::Text>& ref,
                          const std::string& text) {
    if (auto* t = ref.Get()) t->SetText(text);
  };
  if (auto* title = Title()) title->SetText(Text(manager->Name() + "_name", "Manager"));
  if (auto* statue = statueImage.Get(); statue && iconManager_ && dataManager_)
    if (auto sprite = StatueOf(*dataManager_, *iconManager_, *manager)) statue->SetSprite(sprite);
  setText(rarityText, Text(Panels::RarityKey(manager->rarity), "Manager"));
  const int nodeType = static_cast<int>(manager->nodeType);
  if (auto* icon = nodeTypeImage.Get(); icon && iconManager_)
    icon->SetSprite(iconManager_->GetNodeTypeIcon(nodeType));
  setText(nodeTypeText, Text(NodeTypeKey(nodeType), "Common"));
  setText(descriptionText, Text(manager->Name() + "_desc", "Manager"));
  // ShowPassiveSkills only appends, so without this each Refresh would add the rows again.
  if (auto* list = passiveSkillDataList.Get()) list->Clear();

  Mintwell::ManagerInventoryItemPtr record;
  // The tests run from service to inventory to entry to record, each guarding the next. If one
  // fails, the manager counts as not owned; if all pass, the owned branch can dereference record.
  const bool owned = inventoryManager_ && inventoryManager_->SuperManagerInventory() &&
                     inventoryManager_->SuperManagerInventory()->TryGetValue(managerId_, record) && record;
  for (const auto* image : {&statueImage, &statueBaseImage})
    if (auto* i = image->Get()) i->SetColor(owned ? Theme::IconTint : LockedTint);
  for (const auto* image : {&lockImage, &lockDecoImage})
    if (auto* i = image->Get()) i->GameObject().SetActive(!owned);
  if (owned) {
    // The level is worked out from the record's fragments. With 3 fragments held towards 10, the
    // text reads 3/10 and the bar ends up at 0.3.
    const auto level = ManagerAssetUse::GetLevelByFragments(*manager, record->Fragments);
    expMaximum_ = static_cast<float>(level.nextFragments);
    expValue_ = static_cast<float>(level.fragments);
    setText(expText, Platform::FormatComposite(
                         "{0}/{1}", {std::to_string(level.fragments), std::to_string(level.nextFragments)}));
    setText(levelText,
            Platform::FormatComposite(Text("LEVEL_SHORT", "Common"), {std::to_string(level.level)}));
    const auto rank = ManagerAssetUse::GetRank(*manager, level.level);
    std::string promotion;
    // At level 4 with the next rank at 10, the gap is 6 and the text names level 10. With the next
    // rank at 5, the gap is 1 and promotion is announced as available. When the next rank level is
    // not above the current level, the text stays empty, which also clears an earlier message.
    if (rank.nextRankLevel - level.level > 1)
      promotion = Platform::FormatComposite(Text("promotion_at_level_x", "Manager"),
                                            {std::to_string(rank.nextRankLevel)});
    else if (rank.nextRankLevel == level.level + 1)
      promotion = Text("promotion_available", "Manager");
    setText(promotionAvailableText, promotion);
    // Rank 2 lights stars 0 and 1. The rest are switched off explicitly, since the previous
    // manager may have had a higher rank.
    for (size_t i = 0; i < starToggles.size(); ++i) SetStar(i, static_cast<int>(i) < rank.rank);
    ShowMainSkill(*manager, level.level);
    ShowPassiveSkills(*manager, level.level);
  } else {
    // A zero maximum makes the bar calculation below take its zero case instead of dividing.
    expMaximum_ = expValue_ = 0;
    for (const auto* text : {&expText, &levelText, &promotionAvailableText}) setText(*text, {});
    for (size_t i = 0; i < starToggles.size(); ++i) SetStar(i, false);
    // The main skill is previewed at level 1, while the passive rows get level 0, which is below
    // any unlock level of 1 or more.
    ShowMainSkill(*manager, 1);
    ShowPassiveSkills(*manager, 0);
  }
  if (auto* bar = expSlider.Get()) bar->SetValue(expMaximum_ > 0 ? expValue_ / expMaximum_ : 0);
}

void SuperManagerInfoPanel::ShowMainSkill(const ManagerAsset& manager, int32_t level) {
  // Ability 0 is the main skill and the later ones are passive. With no first ability, the skill
  // parts keep what they showed.
  if (manager.abilities.empty() || !manager.abilities.front()) return;
  const auto& ability = *manager.abilities.front();
  if (auto* icon = skillIconImage.Get(); icon && iconManager_)
    icon->SetSprite(iconManager_->GetSkillIcon(ability.icon));
  // There may be no value for this level; the description is then still written, with an empty
  // number, and the badge is cleared.
  const auto value = Panels::SkillValueAt(ability, level);
  const std::string number = value ? Panels::SkillNumber(value->value) : std::string();
  if (auto* text = skillDescriptionText.Get())
    text->SetText(Platform::FormatComposite(Text(ability.Name(), "Manager"), {number}));
  if (auto* text = skillMultiplierText.Get())
    text->SetText(value ? Panels::SkillBadge(*value) : std::string());
}

void SuperManagerInfoPanel::ShowPassiveSkills(const ManagerAsset& manager, int32_t level) {
  auto* list = passiveSkillDataList.Get();
  if (list == nullptr) return;
  // The k-th passive skill applies from the promotion of rank 2k - 1.
  for (size_t k = 1; k < manager.abilities.size(); ++k) {
    // A null entry is skipped without renumbering, so later skills keep their own unlock ranks.
    if (!manager.abilities[k]) continue;
    // Skills 1, 2 and 3 map to ranks 1, 3 and 5, which GetPromotionLevel turns into the manager
    // level handed to the row. Since k starts at 1, the unsigned subtraction cannot wrap.
    const int32_t unlock = ManagerAssetUse::GetPromotionLevel(manager, static_cast<int32_t>(2 * k - 1));
    list->Add(PassiveSkillData{manager.abilities[k], level, unlock});
  }
  // Laid out once, after the last row is added.
  list->RefreshLayout();
}

void SuperManagerInfoPanel::ForEachRef(const Platform::RefVisitor& visit) {
  ViewPanel::ForEachRef(visit);
  // A reference added to the class has to be listed here too, or visitors will not see it.
  visit(statueImage, statueBaseImage, lockImage, lockDecoImage, rarityText, nodeTypeImage, nodeTypeText,
        levelText, expSlider, expText, promotionAvailableText, starToggles, skillIconImage,
        skillDescriptionText, skillMultiplierText, passiveSkillDataList, descriptionText);
}

SuperManagerInfoPanel& BuildSuperManagerInfoPanel(Platform::SceneObject& parent,
                                                  Platform::SceneObject& templates,
                                                  Platform::TweenRunner& runner) {
  auto& panel = Kit::AddPage<SuperManagerInfoPanel>(parent, runner, "SuperManagerInfoPanel", std::nullopt);
  auto& content = Kit::Content(panel);

  auto& top = Kit::AddRow(content, "Top", Theme::GapMedium);
  Kit::SetSize(top, {Theme::PageContentWidth, Theme::CellHeight});
  const StatueParts statue = AddStatue(top);
  panel.statueImage.Set(&statue.statue);
  panel.statueBaseImage.Set(&statue.stand);
  panel.lockImage.Set(&statue.lock);
  panel.lockDecoImage.Set(&statue.lockDeco);
  auto& facts = Kit::AddColumn(top, "Facts", Theme::Gap, Platform::Gui::TextAnchor::UpperLeft);
  // What is left beside one cell width and one gap, so that the three add up to PageContentWidth.
  Kit::SetSize(facts, {Theme::PageContentWidth - Theme::CellWidth - Theme::GapMedium, Theme::CellHeight});
  panel.rarityText.Set(&Kit::AddValueText(facts, "Rarity", Kit::TextStyle::Heading));
  auto& kind = Kit::AddRow(facts, "NodeType", Theme::Gap);
  Kit::SetSize(kind, {Theme::PageContentWidth - Theme::CellWidth - Theme::GapMedium, Theme::IconSmall});
  // This sprite stands until Refresh sets the icon of the manager's own line kind.
  panel.nodeTypeImage.Set(&Kit::AddIcon(kind, "Icon", {"NodeTypes", "ico_post_machine"}, Theme::IconSmall));
  panel.nodeTypeText.Set(&Kit::AddValueText(kind, "Text", Kit::TextStyle::Body));
  panel.levelText.Set(&Kit::AddValueText(facts, "Level", Kit::TextStyle::Body));
  auto& stars = Kit::AddRow(facts, "Stars", Theme::Gap);
  Kit::SetSize(stars, {Theme::PageContentWidth - Theme::CellWidth - Theme::GapMedium, Theme::IconSmall});
  // The number of stars made here bounds the star loops in Refresh, so a higher rank simply lights
  // them all.
  for (int i = 0; i < PromotionStars; ++i)
    panel.starToggles.emplace_back().Set(
        &Kit::AddIcon(stars, "Star" + std::to_string(i), {"GameButton", "star"}, Theme::IconSmall));

  auto& bar = Kit::AddProgressBar(content, "Exp", Theme::PageContentWidth);
  panel.expSlider.Set(&bar);
  // The fragment count is written into the bar's own label, not a separate text.
  panel.expText.Set(bar.LabelText());
  panel.promotionAvailableText.Set(
      &Kit::AddValueText(content, "Promotion", Kit::TextStyle::Small, Kit::Ink::Secondary));

  const SkillRowParts skill = AddSkillRow(content, "Skill");
  panel.skillIconImage.Set(&skill.icon);
  panel.skillDescriptionText.Set(&skill.description);
  panel.skillMultiplierText.Set(&skill.value);

  Kit::AddLabel(content, "PassiveCaption", {"PASSIVE_SKILLS"}, Kit::TextStyle::Body, Kit::Ink::Secondary);
  panel.passiveSkillDataList.Set(&AddPassiveSkillList(content, templates));
  auto& description = Kit::AddValueText(content, "Description", Kit::TextStyle::Small, Kit::Ink::Secondary);
  Kit::SetLines(description, 2);
  panel.descriptionText.Set(&description);
  return panel;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
