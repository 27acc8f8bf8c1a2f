/*
 * Shows one row for each possible research reset, with a title, a description, the points that
 * come back and the price. A row's datum, its branch, is set when the list adds it and picks the
 * texts; SetData then brings the header picture, the refunds and the price, and ends in Refresh,
 * which writes them to the widgets. SetParts has to come before injection and SetData, because
 * both reach the inner refund list through its ref.
 */
#include "MetaScreens/Panels/ResearchResetLists.h"

#include <utility>

#include "Platform/Core/Exceptions.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::MetaScreens::Panels {

// The branch is appended as it is, case included: "Abc" gives "RESEARCH_BRANCH_Abc".
std::string ResearchResetGroupListItem::BranchTitleKey(const std::string& branch) {
  return "RESEARCH_BRANCH_" + branch;
}

void ResearchResetReturnListItem::Refresh() {
  if (auto* pair = contentPair_.Get()) pair->SetData(Data());
}

// Refunds keep the order in which they were added; sorting this list would throw.
int ResearchResetReturnListItem::CompareTo(const UI::DataListItem<CostPair>& /*other*/) const {
  throw Platform::NotImplementedException("Reset returns are never sorted");
}

void ResearchResetGroupListItem::InjectFrom(Platform::DiContainer& container) {
  if (auto* list = researchResetReturnList_.Get()) list->Inject(&container);
}

void ResearchResetGroupListItem::SetParts(const Parts& parts) {
  headerImage_.Set(parts.headerImage);
  headerText_.Set(parts.headerText);
  description_.Set(parts.description);
  researchResetReturnList_.Set(parts.researchResetReturnList);
  resetCostPriceItem_.Set(parts.resetCostPriceItem);
}

// Keeps the values in the row, then rebuilds the refund list from them. The list is cleared first,
// or a second call would append to the old refunds.
void ResearchResetGroupListItem::SetData(std::shared_ptr<const Platform::Sprite> headerSprite,
                                         std::vector<CostPair> refundValueList, CostPair refundCost) {
  headerBarSprite_ = std::move(headerSprite);
  refundResearchPointList_ = std::move(refundValueList);
  refundCostPair_ = std::move(refundCost);
  if (auto* list = researchResetReturnList_.Get()) {
    list->Clear();
    for (const auto& pair : refundResearchPointList_) list->Add(pair);
  }
  Refresh();
}

// Works before SetData too: without a header sprite or a price id, the picture and the price
// widget are left alone, and the texts depend on the datum only.
void ResearchResetGroupListItem::Refresh() {
  const std::string& branch = Data();
  if (auto* header = headerText_.Get()) {
    if (IsAllResearch(branch)) {
      // These texts take no parameters, so earlier ones are dropped before the key is set.
      header->SetParameters(nullptr);
      header->SetKey("ALL_RESEARCH", "Common");
    } else {
      // The tree's own title: a branch type is a design name, not a text for the player.
      header->SetParameters(nullptr);
      header->SetKey(BranchTitleKey(branch), "Common");
    }
  }
  if (auto* description = description_.Get()) {
    if (IsAllResearch(branch)) {
      description->SetParameters(nullptr);
      description->SetKey("RESET_AND_REGAIN_ALL_RESEARCH_POINT", "Common");
    } else {
      description->SetParameters(nullptr);
      description->SetKey("RESET_AND_REGAIN_RESEARCH_POINT", "Common");
    }
  }
  if (auto* image = headerImage_.Get(); image && headerBarSprite_) image->SetSprite(headerBarSprite_);
  if (auto* list = researchResetReturnList_.Get()) list->Refresh();
  if (auto* price = resetCostPriceItem_.Get(); price && !refundCostPair_.id.empty())
    price->SetData(refundCostPair_);
}

int ResearchResetGroupListItem::CompareTo(const UI::DataListItem<std::string>& /*other*/) const {
  throw Platform::NotImplementedException("Reset rows are never sorted");
}

void ResearchResetGroupListItem::ForEachRef(const Platform::RefVisitor& visit) {
  ButtonDataListItem::ForEachRef(visit);
  visit(headerImage_, headerText_, description_, researchResetReturnList_, resetCostPriceItem_);
}

ResearchResetGroupListItem& ResearchResetGroupList::Add(const std::string& data) {
  ResearchResetGroupListItem& item = ButtonDataList::Add(data);
  item.GameObject().SetName(ResearchResetGroupListItem::IsAllResearch(data) ? "All" : data);
  return item;
}

// Walks the rows in order and returns the first match, or null if there is none. The empty branch
// finds the all-research row.
ResearchResetGroupListItem* ResearchResetGroupList::Find(const std::string& branch) {
  for (auto* item : GetItems())
    if (item->Data() == branch) return item;
  return nullptr;
}

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
