#pragma once
// The research page's view: the five research trees side by side under the research points of
// each, the footer that slides up with the selected node, the reset and not-enough panels, and
// the lock overlay that covers the page until research opens.
#include <array>
#include <string>

#include "FactoryScene/Camera/InGameView.h"
#include "MetaScreens/Views/Elements/ResearchTreeNodeList.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/RectTransform.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/PriceItem.h"
#include "UI/Kit/KitButton.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Platform {
class EventTrigger;
class Scene;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {
class NotEnoughPanel;
class ResearchResetPanel;
}  // namespace Velmora::Grillhaus::MetaScreens::Panels

namespace Velmora::Grillhaus::MetaScreens::Views {

class ResearchView : public InGameView {
 public:
  using InGameView::Inject;
  using UI::View::Inject;

  // Over the main view, under the get-super-cash prompt.
  static constexpr int SortingOrder = 2100;
  // Anchors per tree.
  static constexpr int NodeAnchors = 3;

  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> exitButton;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> resetButton;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::HeaderCurrencyList> headerCurrencyList;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeList> yellowNodeList;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeList> blueNodeList;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeList> orangeNodeList;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeList> greenNodeList;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeList> purpleNodeList;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> coreLineYellow;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> coreLineBlue;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> coreLineOrange;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> coreLineGreen;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> coreLinePurple;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::EventTrigger> scrollRectEventTrigger;
  float footerTweenDuration = UI::Kit::Theme::SlideDuration;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::RectTransform> footerTransform;
  Velmora::Platform::Gui::ComponentRef<Elements::ResearchTreeNodeListItem> targettedItem;
  Velmora::Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters>
      footerContentDescriptionText;
  Velmora::Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> footerContentAttributeText;
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> footerLevelUpButton;
  Velmora::Platform::Gui::ComponentRef<Scenes::Common::Elements::PriceItem> levelUpCostItem;
  Velmora::Platform::Gui::ComponentRef<Panels::ResearchResetPanel> researchResetPanel;
  Velmora::Platform::Gui::ComponentRef<Panels::NotEnoughPanel> notEnoughPanel;
  std::string onResetAudioClipName = "use_instant_cash";
  std::string onLevelUpAudioClipName = "levelup_machine";
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> LockCloseButton;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Transform> LockTransform;
  Velmora::Platform::Gui::ComponentRef<Localization::LocalizedTextWithParameters> LockText;

  // The trees' lists make their nodes with the container's services.
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // The lists in the page's binding order: yellow, orange, blue, purple, green.
  std::array<Elements::ResearchTreeNodeList*, 5> ListsInTreeOrder() const;
  // The lists in refresh order: yellow, blue, orange, green, purple.
  std::array<Elements::ResearchTreeNodeList*, 5> ListsInRefreshOrder() const;
  // The trunk line under each list of ListsInTreeOrder.
  std::array<Velmora::Platform::Transform*, 5> CoreLinesInTreeOrder() const;

 protected:
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;
};

}  // namespace Velmora::Grillhaus::MetaScreens::Views
