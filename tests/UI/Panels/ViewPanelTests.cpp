/*
 * Runs one panel through showing and hiding and checks its fade, the pop of its inner box, its
 * scroll view and its events. The fixture builds the panel as a small scene tree and subscribes to
 * both events, writing signed page ids into one list, which then shows which event came and in
 * what order. Time moves by explicit steps: checks right after a call see its immediate effects,
 * later ones what the fade leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Gui/Button.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/ScrollRect.h"
#include "Platform/Gui/Text.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Panels/ViewPanel.h"
#include "ViewFixture.h"

using namespace Velmora;
using namespace Velmora::UI;
using Platform::Gui::RectTransform;

namespace {

// A panel with an inner box holding a scroll view, one close button and a shown canvas group.
class ViewPanelTest : public Testing::ViewFixture {
 protected:
  ViewPanelTest() {
    auto parent = scene_->CreateObject("Screen");
    parent->AddComponent<RectTransform>();
    auto object = parent->CreateChild("Panel");
    rect_ = &object->AddComponent<RectTransform>();
    // Anchored to the centre with an offset, so the stretch test starts from values that differ
    // from its expected 0, 1 and 0.
    rect_->SetAnchorMin({0.5f, 0.5f});
    rect_->SetAnchorMax({0.5f, 0.5f});
    rect_->SetOffsetMin({-10.0f, -10.0f});
    group_ = &object->AddComponent<Platform::Gui::CanvasGroup>();
    auto box = object->CreateChild("Box");
    box_ = &box->AddComponent<RectTransform>();
    auto list = box->CreateChild("List");
    list->AddComponent<RectTransform>();
    scroll_ = &list->AddComponent<Platform::Gui::ScrollRect>();
    auto close = object->CreateChild("Close");
    close->AddComponent<RectTransform>();
    close_ = &close->AddComponent<Platform::Gui::Button>();
    panel_ = &object->AddComponent<ViewPanel>();
    panel_->Inject(nullptr, runner_);
    panel_->SetCanvasGroup(group_);
    panel_->SetThePanel(box_);
    // The id must not be zero, or id and -id would look the same in events_.
    panel_->SetPageId(7);
    panel_->SetCloseButton(close_);
    on_ = panel_->switchOn.Subscribe(
        [this](ViewPanel&, const SwitchOffEventArgs& e) { events_.push_back(e.pageId); });
    off_ = panel_->switchOff.Subscribe(
        [this](ViewPanel&, const SwitchOffEventArgs& e) { events_.push_back(-e.pageId); });
    // A zero-length frame lets the new components start without using up fade time.
    world_.Frame(0.0);
  }
  RectTransform* rect_ = nullptr;
  RectTransform* box_ = nullptr;
  Platform::Gui::CanvasGroup* group_ = nullptr;
  Platform::Gui::ScrollRect* scroll_ = nullptr;
  Platform::Gui::Button* close_ = nullptr;
  ViewPanel* panel_ = nullptr;
  Platform::Disposable on_, off_;
  std::vector<int> events_;  // pageId for switchOn, -pageId for switchOff
};

TEST_F(ViewPanelTest, TheCloseButtonHidesAndRaisesSwitchOffOnceTheFadeHasEnded) {
  close_->Press();
  EXPECT_TRUE(group_->BlocksRaycasts());  // still takes taps while fading
  // The two steps bracket the end of the fade: no event at 0.2 s, the event by 0.4 s.
  Step(0.2f);
  EXPECT_TRUE(events_.empty());
  Step(0.2f);
  EXPECT_EQ(events_, std::vector<int>{-7});
  EXPECT_EQ(group_->Alpha(), 0.0f);
  EXPECT_FALSE(group_->Interactable());
  EXPECT_FALSE(group_->BlocksRaycasts());
  // Hidden means clear and untouchable; the object itself stays active.
  EXPECT_TRUE(panel_->GameObject().ActiveSelf());
}

struct EventCase {
  const char* name;
  bool show;
  bool callEvent;
  std::vector<int> events;
};

class PanelEventTest : public ViewPanelTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PanelEventTest, OnlyAShowOrHideWithEventsRaisesItsOwnEvent) {
  panel_->Show(GetParam().show, GetParam().callEvent);
  Step(0.5f);
  EXPECT_EQ(events_, GetParam().events);
  // The alpha depends on show alone: leaving out the event does not leave out the fade.
  EXPECT_EQ(group_->Alpha(), GetParam().show ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelEventTest,
                         ::testing::Values(EventCase{"ShowWithEvent", true, true, {7}},
                                           EventCase{"ShowWithoutEvent", true, false, {}},
                                           EventCase{"HideWithEvent", false, true, {-7}},
                                           EventCase{"HideWithoutEvent", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewPanelTest, ShowingAShownPanelPopsTheBoxAgainAndStretchesThePanelOverItsParent) {
  // Alpha 1 makes the panel count as shown without an earlier Show.
  group_->SetAlpha(1.0f);
  panel_->Show(true, false);
  // Checked before time moves: the box already starts from scale 0 and the panel covers its
  // parent.
  EXPECT_EQ(box_->LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(rect_->AnchorMin(), glm::vec2(0.0f));
  EXPECT_EQ(rect_->AnchorMax(), glm::vec2(1.0f));
  EXPECT_EQ(rect_->OffsetMin(), glm::vec2(0.0f));
  Step(0.15f);
  // Partway through the pop the alpha is still 1, so the fade does not start over from 0.
  EXPECT_EQ(group_->Alpha(), 1.0f);
  Step(0.2f);
  EXPECT_NEAR(box_->LocalScale().x, 1.0f, 1e-5f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ViewPanelTest, ScrollViewsRestDuringThePopAndComeBackWhenAHideOvertakesIt) {
  panel_->Show(true, true);
  EXPECT_FALSE(scroll_->Enabled());
  Step(0.1f);
  // The hide starts 0.1 s in, while the pop is still running. The scroll view must be back at 0.35
  // s, and by 0.45 s both events have come in call order, so the overtaken show still reports.
  panel_->Show(false, true);
  Step(0.25f);
  EXPECT_TRUE(scroll_->Enabled());
  Step(0.1f);
  EXPECT_EQ(events_, (std::vector<int>{7, -7}));
  EXPECT_EQ(group_->Alpha(), 0.0f);  // the later call ends last and sets the end state
}

TEST_F(ViewPanelTest, APanelWithoutABoxOnlyFades) {
  // Without a box there is no pop, so nothing has to rest: the scroll view stays on and the old
  // box keeps scale 1.
  panel_->SetThePanel(nullptr);
  panel_->Show(true, false);
  EXPECT_TRUE(scroll_->Enabled());
  EXPECT_EQ(box_->LocalScale(), glm::vec3(1.0f));
}

TEST_F(ViewPanelTest, ACopyWorksOnItsOwnPartsAndRaisesToItsOwnSubscribers) {
  auto title = rect_->GameObject().CreateChild("Title");
  title->AddComponent<RectTransform>();
  panel_->SetTitle(&title->AddComponent<Platform::Gui::Text>());
  // A root object outside the template, so copying the panel does not copy this button.
  auto outside = scene_->CreateObject("Outside");
  outside->AddComponent<RectTransform>();
  auto& otherClose = outside->AddComponent<Platform::Gui::Button>();
  panel_->SetCloseButton2(&otherClose);
  panel_->SetPanelRefreshLayout(true);

  auto copy = world_.Instantiate(rect_->GameObject(), rect_->GameObject().Parent());
  auto* copied = copy->GetComponent<ViewPanel>();
  EXPECT_EQ(copied->PageId(), 7);
  // The copy's references must lead to its own children, not to the template's.
  EXPECT_EQ(copied->GetCanvasGroup(), copy->GetComponent<Platform::Gui::CanvasGroup>());
  EXPECT_EQ(copied->ThePanel(), copy->Find("Box")->GetComponent<RectTransform>());
  EXPECT_EQ(copied->Title(), copy->Find("Title")->GetComponent<Platform::Gui::Text>());
  std::vector<int> copyEvents;
  auto subscription = copied->switchOff.Subscribe(
      [&](ViewPanel&, const SwitchOffEventArgs& e) { copyEvents.push_back(-e.pageId); });
  world_.Frame(0.0);
  otherClose.Press();  // the copy keeps the close button outside the template
  Step(0.5f);
  EXPECT_EQ(copyEvents, std::vector<int>{-7});
  // Shown again without an event, so the second close adds exactly one entry.
  copied->Show(true, false);
  Step(0.5f);
  copy->Find("Close")->GetComponent<Platform::Gui::Button>()->Press();
  Step(0.5f);
  EXPECT_EQ(copyEvents, (std::vector<int>{-7, -7}));
  EXPECT_TRUE(events_.empty());  // the template's subscribers hear only the template
}

}  // namespace
