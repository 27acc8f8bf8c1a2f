/*
 * Groups the possible rewards under one item per chance. A caller asks the list's AssignToItem for
 * the item of a probability and adds reward rows to what it returns, so rewards of equal chance
 * gather in one item. SortByProbability orders the items and AssignItemHeader tints one by its
 * place in the list, so a tint meant for a position belongs after the sort. The item's Refresh
 * writes the header from the probability it holds.
 */
#include "MetaScreens/Panels/Elements/ChanceListItem.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Util/CompositeFormat.h"
#include "UI/Common/CommonServices.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

void RewardChanceDataListItem::Refresh() {
  if (auto* icon = itemIcon.Get()) UI::Kit::ShowPicture(*icon, Data().icon);
  if (auto* text = itemDescriptionText.Get()) text->SetText(Data().text);
}

int RewardChanceDataListItem::CompareTo(const UI::DataListItem<RewardChance>& /*other*/) const {
  throw Velmora::Platform::NotImplementedException("Reward rows have no order");
}

void RewardChanceDataListItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::DataListItem<RewardChance>::ForEachRef(visit);
  visit(itemIcon, itemDescriptionText);
}

void ChanceListItem::Inject(std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager) {
  localizationManager_ = std::move(localizationManager);
}

void ChanceListItem::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
  if (auto* rows = rewardChanceDataList.Get()) rows->Inject(&container);
}

void ChanceListItem::AddDataToRewardList(std::shared_ptr<const Velmora::Platform::Sprite> icon,
                                         const std::string& text) {
  if (auto* rows = rewardChanceDataList.Get()) rows->Add(RewardChance{std::move(icon), text});
  // Counts calls since the last ClearRewards, even when no row list is bound and no row could be
  // added.
  ++numberOfReward;
}

void ChanceListItem::ClearRewards() {
  if (auto* rows = rewardChanceDataList.Get()) rows->Clear();
  numberOfReward = 0;
}

std::string ChanceListItem::PercentText(float probability) {
  // Rounds to hundredths of a percent: 0.125 becomes 1250, then 12.5, is printed as "12.50" and
  // trimmed to "12.5". The decimal point stops the loop from eating whole digits, so 1.0 goes from
  // "100.00" over "100." to "100", and 0 ends as "0".
  const double percent = std::round(static_cast<double>(probability) * 10000.0) / 100.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result;
}

void ChanceListItem::Refresh() {
  const std::string percent = PercentText(Data());
  GameObject().SetName(percent);
  if (auto* text = headerText.Get()) {
    // Without a localization service the header is the bare number.
    const std::string format =
        localizationManager_ ? localizationManager_->Get(ChanceToGetKey, "Shop") : "{0}";
    try {
      text->SetText(Velmora::Platform::FormatComposite(format, {percent}));
    } catch (const Velmora::Platform::FormatException&) {
      // A text whose placeholders can't be filled is shown as it is, without the number, so the
      // exception doesn't leave Refresh.
      text->SetText(format);
    }
  }
  if (auto* bar = headerBarImage.Get()) bar->SetColor(chanceListHeaderSprite);
}

int ChanceListItem::CompareTo(const UI::DataListItem<float>& /*other*/) const {
  throw Velmora::Platform::NotImplementedException("Chance items are ordered only by their probability");
}

void ChanceListItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::DataListItem<float>::ForEachRef(visit);
  visit(headerText, headerBarImage, rewardChanceDataList);
}

ChanceListItem& ChanceListItemList::AssignToItem(float probability) {
  // Destroyed items can still be in the list and are passed over, so no rewards go to one of them.
  for (ChanceListItem* item : GetItems())
    if (!item->IsDestroyed() && std::fabs(item->Data() - probability) < 0.000001f) {
      RefreshLayout();
      return *item;
    }
  ChanceListItem& item = Add(probability);
  // Only a new item is cleared; a found one keeps its rows, and the caller's next reward joins
  // them.
  item.ClearRewards();
  RefreshLayout();
  return item;
}

std::vector<ChanceListItem*> ChanceListItemList::Shown() { return GetItems(); }

void ChanceListItemList::AssignItemHeader(int index, Velmora::Platform::Gui::Color headerSprite) {
  const auto items = Shown();
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  ChanceListItem& item = *items[static_cast<size_t>(index)];
  item.chanceListHeaderSprite = headerSprite;
  // The field alone changes nothing on screen; Refresh puts the tint on the bar.
  item.Refresh();
}

void ChanceListItemList::SortByProbability() {
  // Compares instead of subtracting, because a difference such as 0.25 - 0.5 would be cut to 0 as
  // an int and count as equal.
  Sort([](const ChanceListItem& a, const ChanceListItem& b) {
    return a.Data() < b.Data() ? -1 : (b.Data() < a.Data() ? 1 : 0);
  });
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
