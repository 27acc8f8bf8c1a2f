#pragma once
// The rows of the research reset panel: one for all research and one per tree, each with the
// research points a reset gives back and its price. A row is known by its datum: a tree's branch
// type, or the empty branch for all research.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "UI/Common/PriceItem.h"
#include "UI/Lists/ButtonDataList.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

using Scenes::Common::Elements::CostPair;

class ResearchResetReturnListItem : public UI::DataListItem<CostPair> {
 public:
  void SetContentPair(Scenes::Common::Elements::PriceItem* item) { contentPair_.Set(item); }
  Scenes::Common::Elements::PriceItem* ContentPair() const { return contentPair_.Get(); }
  void Refresh() override;
  int CompareTo(const UI::DataListItem<CostPair>& other) const override;

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override { visit(contentPair_); }

 private:
  Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> contentPair_;
};

class ResearchResetReturnList : public UI::DataList<ResearchResetReturnListItem, CostPair> {};

class ResearchResetGroupListItem : public UI::ButtonDataListItem<std::string>,
                                   public UI::IContainerInjectable {
 public:
  // Its return list makes its price items with the container's services.
  void InjectFrom(Platform::DiContainer& container) override;
  // The datum of the all-research row.
  static bool IsAllResearch(const std::string& branch) { return branch.empty(); }
  // The text key of a tree's title, by its branch type.
  static std::string BranchTitleKey(const std::string& branch);

  struct Parts {
    Platform::Gui::Image* headerImage = nullptr;
    Localization::LocalizedTextWithParameters* headerText = nullptr;
    Localization::LocalizedTextWithParameters* description = nullptr;
    ResearchResetReturnList* researchResetReturnList = nullptr;
    Scenes::Common::Elements::PriceItem* resetCostPriceItem = nullptr;
  };
  void SetParts(const Parts& parts);

  void SetData(std::shared_ptr<const Platform::Sprite> headerSprite, std::vector<CostPair> refundValueList,
               CostPair refundCost);
  using UI::ButtonDataListItem<std::string>::SetData;
  void Refresh() override;
  int CompareTo(const UI::DataListItem<std::string>& other) const override;

  const std::vector<CostPair>& RefundResearchPointList() const { return refundResearchPointList_; }
  const CostPair& RefundCostPair() const { return refundCostPair_; }
  Localization::LocalizedTextWithParameters* HeaderText() const { return headerText_.Get(); }

 protected:
  void ForEachRef(const Platform::RefVisitor& visit) override;

 private:
  Platform::Gui::ComponentRef<Platform::Gui::Image> headerImage_;
  Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> headerText_;
  Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> description_;
  Platform::Gui::ComponentRef<ResearchResetReturnList> researchResetReturnList_;
  Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> resetCostPriceItem_;
  std::shared_ptr<const Platform::Sprite> headerBarSprite_;
  std::vector<CostPair> refundResearchPointList_;
  CostPair refundCostPair_;
};

class ResearchResetGroupList : public UI::ButtonDataList<ResearchResetGroupListItem, std::string> {
 public:
  // The row's object is named after its datum ("All" for all research).
  ResearchResetGroupListItem& Add(const std::string& data) override;
  ResearchResetGroupListItem* Find(const std::string& branch);
};

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
