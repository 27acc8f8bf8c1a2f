/*
 * Draws a calendar cell for the day number it holds. Refresh writes the number and hides the
 * reward parts, then asks the daily reward manager for the day's rewards and looks up the first
 * one in the shop item table for its icon, name and amount. Each missing piece ends Refresh early
 * and leaves the cell as far as it was drawn, so hiding has to come first. Only the first reward
 * of a day is shown.
 */
#include "MetaScreens/Panels/Elements/DailyRewardItem.h"

#include <string>
#include <utility>

#include "Economy/Data/DailyReward.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Shop/DailyRewardManager.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/Kit.h"

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

using Scenes::Common::Elements::CostPair;

void DailyRewardItem::Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager,
                             std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
                             std::shared_ptr<Mintwell::DataManager> dataManager,
                             std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager) {
  dailyRewardManager_ = std::move(dailyRewardManager);
  iconManager_ = std::move(iconManager);
  dataManager_ = std::move(dataManager);
  localizationManager_ = std::move(localizationManager);
}

void DailyRewardItem::InjectFrom(Velmora::Platform::DiContainer& container) {
  Inject(container.TryResolve<Mintwell::DailyRewardManager>(),
         container.TryResolve<Scenes::Common::Elements::IIconProvider>(),
         container.TryResolve<Mintwell::DataManager>(),
         container.TryResolve<Scenes::Common::Elements::ILocalizedTexts>());
}

int DailyRewardItem::CompareTo(const UI::DataListItem<int>& /*other*/) const {
  throw Velmora::Platform::NotImplementedException("Daily reward days have no order");
}

namespace {

// Takes null for a part that isn't bound and does nothing then.
void SetShown(Velmora::Platform::Component* part, bool shown) {
  if (part != nullptr) part->GameObject().SetActive(shown);
}

}  // namespace

// Refresh calls this with false, so a cell that gets another day shows no frame, tick or amount of
// the previous one. The icons, the dot and the line aren't switched here.
void DailyRewardItem::ShowReward(bool shown) {
  for (auto* part : {rewardRarity01.Get(), rewardRarity02.Get(), rewardRarity03.Get(), highlight01.Get(),
                     highlight02.Get(), highlight03.Get(), okImage.Get()})
    SetShown(part, shown);
  SetShown(rewardValue.Get(), shown);
  SetShown(rewardRarityItemName03.Get(), shown);
}

void DailyRewardItem::Refresh() {
  const int day = Data();
  GameObject().SetName("Day " + std::to_string(day));
  if (auto* text = dayText.Get()) text->SetText(std::to_string(day));
  ShowReward(false);
  if (!dailyRewardManager_ || !dataManager_) return;
  const auto rewards = dailyRewardManager_->GetDailyRewards(day);
  // A day without rewards stays a bare number.
  if (rewards.empty()) return;
  const int current = dailyRewardManager_->CurrentDailyRewardDay();

  // With day 5 as the current day, days 1 to 4 get the tick and day 5 the highlight; day 5 still
  // has the dot of the days to come.
  SetShown(okImage.Get(), day < current);
  if (auto* dot = dayDotImage.Get()) dot->SetColor(day < current ? normalDotSprite : normalDotSprite2);
  const int rarity = rewards.front()->Rarity();
  // A rarity outside 1 to 3 shows none of the frames.
  SetShown(rewardRarity01.Get(), rarity == 1);
  SetShown(rewardRarity02.Get(), rarity == 2);
  SetShown(rewardRarity03.Get(), rarity == 3);
  // All three highlights get the same state; the rarity doesn't choose between them.
  for (auto* highlight : {highlight01.Get(), highlight02.Get(), highlight03.Get()})
    SetShown(highlight, day == current);

  std::shared_ptr<Mintwell::DefaultShopPackageItemAsset> found;
  // When the table doesn't know the reward, the frame, tick and highlight set above stay, but
  // there is no amount or name.
  if (!dataManager_->ShopPackageItemData()->TryGetValue(rewards.front()->Reward(), found) || !found) return;
  const Mintwell::DefaultShopPackageItemAsset& item = *found;
  const auto icon = iconManager_ ? iconManager_->GetResources(item.RefId(), "DailyReward") : nullptr;
  // Any rarity other than 2 or 3 uses the first icon.
  Velmora::Platform::Gui::Image* iconImage = rarity == 3   ? rewardItemIconRarity03.Get()
                                             : rarity == 2 ? rewardItemIconRarity02.Get()
                                                           : rewardItemIconRarity01.Get();
  if (iconImage != nullptr) UI::Kit::ShowPicture(*iconImage, icon);
  // Has to follow the colouring by day above, which it overrides: a rarer reward keeps its own dot
  // even after its day has passed.
  if (rarity >= 2)
    if (auto* dot = dayDotImage.Get()) dot->SetColor(attractiveDotSprite);
  // Set for both cases, so a cell that changes from a rarer to a plain reward loses the rarer
  // line.
  if (auto* line = decoLineImage.Get()) line->SetColor(rarity >= 2 ? attractiveLineSprite : noramlLineSprite);
  SetShown(rewardRarityItemName03.Get(), rarity == 3);
  // Only rarity 3 shows a name; without localization the untranslated description stands in.
  if (rarity == 3)
    if (auto* name = rewardRarityItemName03.Get())
      name->SetText(localizationManager_ ? localizationManager_->Get(item.Desc(), "Shop") : item.Desc());

  if (auto* value = rewardValue.Get()) {
    // ShowReward hid the amount earlier, and it returns only once the item is known.
    value->GameObject().SetActive(true);
    const std::string amount = Mintwell::NumberUtil::ToFriendlyString(item.Value());
    // A currency is shown with its own icon beside the amount, other kinds with the amount alone.
    value->SetData(item.Type() == "Currency"
                       ? CostPair(CostPair::CostPairType::volumeWithIcon, item.RefId(), amount)
                       : CostPair(CostPair::CostPairType::volume, "", amount));
  }
}

void DailyRewardItem::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  UI::DataListItem<int>::ForEachRef(visit);
  visit(dayDotImage, dayText, decoLineImage, rewardRarity01, rewardItemIconRarity01, highlight01,
        rewardRarity02, rewardItemIconRarity02, highlight02, rewardRarity03, rewardItemIconRarity03,
        highlight03, rewardRarityItemName03, okImage, rewardValue);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
