#pragma once
// One day of the daily reward calendar: its number, and when the calendar defines the day, its
// reward's frame by rarity, icon and amount, a tick once collected and a highlight on today.
#include <memory>

#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Mintwell {
class DailyRewardManager;
class DataManager;
}  // namespace Velmora::Mintwell

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class IIconProvider;
class ILocalizedTexts;
class PriceItem;
}  // namespace Velmora::Grillhaus::Scenes::Common::Elements

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

class DailyRewardItem : public UI::DataListItem<int>, public UI::IContainerInjectable {
 public:
  using Image = Velmora::Platform::Gui::Image;
  using Text = Velmora::Platform::Gui::Text;
  template <class T>
  using Ref = Velmora::Platform::Gui::ComponentRef<T>;

  void Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager,
              std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager,
              std::shared_ptr<Mintwell::DataManager> dataManager,
              std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager);
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  void Refresh() override;
  // The calendar is never sorted.
  int CompareTo(const UI::DataListItem<int>& other) const override;

  Ref<Image> dayDotImage;
  Ref<Text> dayText;
  Ref<Image> decoLineImage;
  // The frames of reward rarity 1, 2 and 3, each with its icon and highlight.
  Ref<Image> rewardRarity01, rewardItemIconRarity01, highlight01;
  Ref<Image> rewardRarity02, rewardItemIconRarity02, highlight02;
  Ref<Image> rewardRarity03, rewardItemIconRarity03, highlight03;
  Ref<Text> rewardRarityItemName03;
  Ref<Image> okImage;
  Ref<Scenes::Common::Elements::PriceItem> rewardValue;
  // The dot of a collected day, of a day still to come, and of a day with a rarer reward; the
  // line of a plain and of a rarer reward. The kit's shapes take them as tints.
  Velmora::Platform::Gui::Color normalDotSprite;
  Velmora::Platform::Gui::Color normalDotSprite2;
  Velmora::Platform::Gui::Color attractiveDotSprite;
  Velmora::Platform::Gui::Color noramlLineSprite;
  Velmora::Platform::Gui::Color attractiveLineSprite;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  void ShowReward(bool shown);

  std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager_;
  std::shared_ptr<Scenes::Common::Elements::IIconProvider> iconManager_;
  std::shared_ptr<Mintwell::DataManager> dataManager_;
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager_;
};

class DailyRewardItemList : public UI::DataList<DailyRewardItem, int> {};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
