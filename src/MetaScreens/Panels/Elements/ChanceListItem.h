#pragma once
// The lists of the possible-rewards popup: one item per chance, each with its header bar and the
// rewards drawn at that chance as rows of icon and name; entries of equal chance share an item.
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/Text.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Lists/DataList.h"
#include "UI/Lists/DataListItem.h"

namespace Velmora::Grillhaus::Scenes::Common::Elements {
class ILocalizedTexts;
}

namespace Velmora::Grillhaus::MetaScreens::Panels::Elements {

// One reward row: a picture and a name.
struct RewardChance {
  std::shared_ptr<const Velmora::Platform::Sprite> icon;
  std::string text;
};

class RewardChanceDataListItem : public UI::DataListItem<RewardChance> {
 public:
  void Refresh() override;
  // Rows are never sorted.
  int CompareTo(const UI::DataListItem<RewardChance>& other) const override;

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> itemIcon;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> itemDescriptionText;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

class RewardChanceDataList : public UI::DataList<RewardChanceDataListItem, RewardChance> {};

class ChanceListItem : public UI::DataListItem<float>, public UI::IContainerInjectable {
 public:
  void Inject(std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager);
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // Adds one reward row and counts it.
  void AddDataToRewardList(std::shared_ptr<const Velmora::Platform::Sprite> icon, const std::string& text);
  void ClearRewards();
  // Names the object after the chance, writes the header ("25" for 0.25) and tints its bar.
  void Refresh() override;
  // The items are ordered only by their list's SortByProbability.
  int CompareTo(const UI::DataListItem<float>& other) const override;

  // The chance times 100, with at most two decimals ("25", "12.5", "33.33").
  static std::string PercentText(float probability);

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Text> headerText;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Image> headerBarImage;
  Velmora::Platform::Gui::ComponentRef<RewardChanceDataList> rewardChanceDataList;
  int numberOfReward = 0;
  // The bar's look, as the kit's shapes take it: a tint.
  Velmora::Platform::Gui::Color chanceListHeaderSprite;
  std::string ChanceToGetKey = "CHANCE_TO_GET";

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Scenes::Common::Elements::ILocalizedTexts> localizationManager_;
};

class ChanceListItemList : public UI::DataList<ChanceListItem, float> {
 public:
  // The item of that chance (within a millionth), else a new empty one.
  ChanceListItem& AssignToItem(float probability);
  // Tints the bar of the shown item number `index`, when there is one.
  void AssignItemHeader(int index, Velmora::Platform::Gui::Color headerSprite);
  // Lowest chance first.
  virtual void SortByProbability();
  // The items in the order they are shown.
  std::vector<ChanceListItem*> Shown();
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels::Elements
