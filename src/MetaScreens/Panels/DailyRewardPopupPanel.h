#pragma once
// The daily reward calendar of the shop page: the days listed with their rewards, the countdown to
// the next one and the collect button, which tells the shop's controller through
// `collectButtonClicked`; the controller collects.
#include <memory>

#include "MetaScreens/Panels/Elements/DailyRewardButtonRefreshTimer.h"
#include "MetaScreens/Panels/Elements/DailyRewardItem.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/ComponentRef.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Reactive/Event.h"
#include "UI/Kit/KitButton.h"
#include "UI/Kit/Theme.h"
#include "UI/Panels/ViewPanel.h"

namespace Velmora::Mintwell {
class DailyRewardManager;
}

namespace Velmora::Platform {
class SceneObject;
class TweenRunner;
}  // namespace Velmora::Platform

namespace Velmora::Grillhaus::MetaScreens::Panels {

class DailyRewardPopupPanel : public UI::ViewPanel {
 public:
  struct CollectButtonClickedEventArgs {};

  void Inject(std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager);
  using UI::ViewPanel::Inject;
  void InjectFrom(Velmora::Platform::DiContainer& container) override;

  // Lists the days 1 to `displayeRewardDays` and shows whether today's reward can be collected.
  void SetData();
  // Scrolls to the cell of the current day.
  void SnapToCurrentDay();
  void SnapTo(const Velmora::Platform::Gui::RectTransform& target);

  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::ScrollRect> scrollRect;
  Velmora::Platform::Gui::ComponentRef<Velmora::Platform::Gui::Button> gotoTargetButton;
  Velmora::Platform::Gui::ComponentRef<Panels::Elements::DailyRewardItemList> dailyRewardList;
  // Its face is muted while nothing can be collected; it stays clickable.
  Velmora::Platform::Gui::ComponentRef<UI::Kit::KitButton> collectButton;
  Velmora::Platform::Gui::ComponentRef<Panels::Elements::DailyRewardButtonRefreshTimer> refreshTimer;
  int displayeRewardDays = 30;
  float scrollRectSnapDuration = UI::Kit::Theme::ScrollDuration;

  Velmora::Platform::NotCopied<
      Velmora::Platform::Event<DailyRewardPopupPanel&, const CollectButtonClickedEventArgs&>>
      collectButtonClicked;

 protected:
  void Start() override;
  void ForEachRef(const Velmora::Platform::RefVisitor& visit) override;

 private:
  std::shared_ptr<Mintwell::DailyRewardManager> dailyRewardManager_;
};

// The panel as a page of the shop: hidden at first, closed by its close button.
DailyRewardPopupPanel& BuildDailyRewardPopupPanel(Velmora::Platform::SceneObject& parent,
                                                  Velmora::Platform::TweenRunner& runner);

}  // namespace Velmora::Grillhaus::MetaScreens::Panels
