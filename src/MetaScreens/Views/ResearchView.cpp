/*
 * Gathers the five coloured node lists and core lines of the research page into arrays, so that
 * callers can go through them in a fixed order, and passes the container on to the lists.
 */
#include "MetaScreens/Views/ResearchView.h"

namespace Velmora::Grillhaus::MetaScreens::Views {

// Index for index this matches CoreLinesInTreeOrder, so reorder both together. An entry is null
// when its reference is unset.
std::array<Elements::ResearchTreeNodeList*, 5> ResearchView::ListsInTreeOrder() const {
  return {yellowNodeList.Get(), orangeNodeList.Get(), blueNodeList.Get(), purpleNodeList.Get(),
          greenNodeList.Get()};
}

// The same five lists in another order; its indices don't match the core lines.
std::array<Elements::ResearchTreeNodeList*, 5> ResearchView::ListsInRefreshOrder() const {
  return {yellowNodeList.Get(), blueNodeList.Get(), orangeNodeList.Get(), greenNodeList.Get(),
          purpleNodeList.Get()};
}

std::array<Velmora::Platform::Transform*, 5> ResearchView::CoreLinesInTreeOrder() const {
  return {coreLineYellow.Get(), coreLineOrange.Get(), coreLineBlue.Get(), coreLinePurple.Get(),
          coreLineGreen.Get()};
}

void ResearchView::InjectFrom(Velmora::Platform::DiContainer& container) {
  // The view itself is injected before its lists.
  InGameView::InjectFrom(container);
  for (auto* list : ListsInTreeOrder())
    if (list != nullptr) list->Inject(&container);
}

void ResearchView::ForEachRef(const Velmora::Platform::RefVisitor& visit) {
  InGameView::ForEachRef(visit);
  visit(exitButton, resetButton, headerCurrencyList, yellowNodeList, blueNodeList, orangeNodeList,
        greenNodeList, purpleNodeList, coreLineYellow, coreLineBlue, coreLineOrange, coreLineGreen,
        coreLinePurple, scrollRectEventTrigger, footerTransform, targettedItem, footerContentDescriptionText,
        footerContentAttributeText, footerLevelUpButton, levelUpCostItem, researchResetPanel, notEnoughPanel,
        LockCloseButton, LockTransform, LockText);
}

}  // namespace Velmora::Grillhaus::MetaScreens::Views
