/*
 * Fills a skill row from its data: Refresh picks the level to describe, asks SkillValueAt for the
 * effect there, and writes the same value into the description and the badge. The texts come from
 * keys built on the ability's name. The overlay is separate: Start connects the two buttons to it,
 * and its state is the dim panel's active flag.
 */
#include "MetaScreens/Panels/PassiveSkillDataList.h"

#include <utility>

#include "MetaScreens/Panels/ManagerSkillValue.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Util/CompositeFormat.h"
#include "Simulation/Design/AbilityAsset.h"
#include "UI/Common/CommonServices.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

namespace {

constexpr const char* Table = "Manager";
constexpr const char* SkillFolder = "Managers/Skills";

}  // namespace

void PassiveSkillDataListItem::InjectFrom(Platform::DiContainer& container) {
  // Either service may be null: texts then show their keys, and the icons are left as they are.
  Inject(container.TryResolve<Texts>(), container.TryResolve<Icons>());
}

void PassiveSkillDataListItem::Inject(std::shared_ptr<const Texts> texts,
                                      std::shared_ptr<const Icons> icons) {
  localizationManager_ = std::move(texts);
  iconManager_ = std::move(icons);
}

void PassiveSkillDataListItem::SetParts(Platform::Gui::Image* skillIcon, Platform::Gui::Image* skillLock,
                                        Platform::Gui::Text* description, Platform::Gui::Text* value,
                                        Platform::Gui::Button* infoButton,
                                        Platform::Gui::RectTransform* dimPanel,
                                        Platform::Gui::Image* skillIconInDim,
                                        Platform::Gui::Text* descriptionInDim,
                                        Platform::Gui::Button* closeButton) {
  skillIcon_.Set(skillIcon);
  skillLock_.Set(skillLock);
  skilDescriptionText_.Set(description);
  skillValueText_.Set(value);
  infoButton_.Set(infoButton);
  dimPanel_.Set(dimPanel);
  skillIconInDim_.Set(skillIconInDim);
  skilDescriptionTextInDim_.Set(descriptionInDim);
  closeButton_.Set(closeButton);
}

void PassiveSkillDataListItem::Start() {
  if (auto* info = infoButton_.Get())
    KeepUntilDestroyed(info->OnClick.Subscribe([this] { ShowOverlay(true); }));
  if (auto* close = closeButton_.Get())
    KeepUntilDestroyed(close->OnClick.Subscribe([this] { ShowOverlay(false); }));
}

void PassiveSkillDataListItem::ShowOverlay(bool show) {
  if (auto* dim = dimPanel_.Get()) dim->GameObject().SetActive(show);
}

bool PassiveSkillDataListItem::IsOverlayShown() const {
  auto* dim = dimPanel_.Get();
  return dim != nullptr && dim->GameObject().ActiveSelf();
}

// The unlock level itself is open: with unlockLevel 5, level 4 is locked and level 5 is not.
bool PassiveSkillDataListItem::IsLocked() const { return Data().level < Data().unlockLevel; }

std::string PassiveSkillDataListItem::Text(const std::string& key) const {
  return localizationManager_ ? localizationManager_->Get(key, Table) : key;
}

void PassiveSkillDataListItem::Refresh() {
  // Done before the ability test, so new data closes an open overlay even when there is no skill
  // to show.
  ShowOverlay(false);
  const auto& ability = Data().ability;
  if (!ability) return;
  if (iconManager_) {
    auto sprite = iconManager_->GetResources(ability->icon, SkillFolder);
    if (auto* icon = skillIcon_.Get()) icon->SetSprite(sprite);
    if (auto* icon = skillIconInDim_.Get()) icon->SetSprite(sprite);
  }
  const bool locked = IsLocked();
  if (auto* lock = skillLock_.Get()) lock->GameObject().SetActive(locked);
  // A locked skill is valued at the level that opens it: at level 3 with unlockLevel 5, entry 5 is
  // read.
  const auto value = SkillValueAt(*ability, locked ? Data().unlockLevel : Data().level);
  // The bare number goes into the sentence, without the badge's signs: a cost multiplier of 0.85
  // gives "15" here and "-15%" in the badge. Without a value the placeholder is filled with
  // nothing.
  const std::string number = value ? SkillNumber(value->value) : std::string();
  std::string description;
  if (locked) {
    // Two lines: the first takes the unlock level, the second the number from the "_locked" text.
    // Both are formatted before they are joined, so braces in the results are not read as
    // placeholders again.
    description = Platform::FormatComposite(
        "{0}{1}{2}",
        {Platform::FormatComposite(Text("level_up_to_x_for"), {std::to_string(Data().unlockLevel)}), "\n",
         Platform::FormatComposite(Text(ability->Name() + "_locked"), {number})});
  } else {
    description = Platform::FormatComposite(Text(ability->Name()), {number});
  }
  if (auto* text = skilDescriptionText_.Get()) text->SetText(description);
  // A skill without a value at that level (past its table) shows no badge.
  if (auto* text = skillValueText_.Get()) text->SetText(value ? SkillBadge(*value) : std::string());
  // The long text takes no number, so it is written unformatted and is the same whether locked or
  // not.
  if (auto* text = skilDescriptionTextInDim_.Get()) text->SetText(Text(ability->Name() + "_desc"));
}

// Anything that sorts these rows by CompareTo will throw, so they have to be added in the order
// they should appear.
int PassiveSkillDataListItem::CompareTo(const UI::DataListItem<PassiveSkillData>&) const {
  throw Platform::NotImplementedException("Passive skill rows are not ordered");
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
