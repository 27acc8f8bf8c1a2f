/*
 * Follows alerts, the dim layer and toasts from opening to their return to the pool. Tests open
 * dialogs through a factory, advance time with Step and then check visibility, sorting order, dim
 * count and pool counts. Answers arrive both through the ShowAsync task and through the Closed
 * event, and the tests hold the two against each other. Fades take time, so an answered or
 * dismissed dialog stays spawned until more time has been stepped. Toasts also need the game loop
 * to advance, because their showing time runs on game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Tasks/Task.h"
#include "UI/Dialogs/MessagePrompt.h"

using namespace Velmora;
using namespace Velmora::UI;

namespace {

class AlertDialogTest : public Testing::DialogFixture {
 protected:
  std::shared_ptr<AlertDialog> Open(const std::string& positive = "", const std::string& negative = "") {
    // The title is always empty here. The subscription is stored so that it lasts as long as the
    // test, and each Closed event adds its result to the shared list.
    auto alert = factory_->Create("", "message", positive, negative);
    closed_.push_back(
        alert->Closed.Subscribe([this](const AlertDialogEventArgs& e) { results_.push_back(e.Result); }));
    return alert;
  }
  // Two alerts shown, at 20002 and 20004 with the dim between.
  std::pair<std::shared_ptr<AlertDialog>, std::shared_ptr<AlertDialog>> ShowTwo() {
    auto a = Open();
    auto b = Open();
    a->Show();
    b->Show();
    Step(0.5f);
    // Dialog orders rise in steps of two, which leaves the odd number under each dialog free for
    // the dim layer: 20003 fits between 20002 and 20004.
    EXPECT_EQ(a->GetCanvas()->SortingOrder(), 20002);
    EXPECT_EQ(b->GetCanvas()->SortingOrder(), 20004);
    EXPECT_EQ(DimOrder(), 20003);
    return {a, b};
  }
  std::vector<Platform::Disposable> closed_;
  std::vector<bool> results_;  // Closed, in order
};

// One alert set-up, the button to press and the answer expected from it. An empty button text
// means that button must not be shown.
struct PressCase {
  const char* name;
  std::string title, positive, negative;
  const char* press;
  bool result;
};

class AlertPressTest : public AlertDialogTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(AlertPressTest, ShowsOnlyWhatHasTextAndAnswersWithTheFirstPress) {
  const PressCase& c = GetParam();
  auto alert = factory_->Create(c.title, "message", c.positive, c.negative);
  auto closed =
      alert->Closed.Subscribe([this](const AlertDialogEventArgs& e) { results_.push_back(e.Result); });
  EXPECT_EQ(Part(*alert, "Title").ActiveSelf(), !c.title.empty());
  EXPECT_EQ(Part(*alert, "Buttons").ActiveSelf(), true);
  EXPECT_EQ(Part(*alert, "Buttons/Positive").ActiveSelf(), !c.positive.empty());
  EXPECT_EQ(Part(*alert, "Buttons/Negative").ActiveSelf(), !c.negative.empty());
  if (!c.positive.empty()) {
    EXPECT_EQ(Part(*alert, "Buttons/Positive/Label").GetComponent<Platform::Gui::Text>()->GetText(),
              c.positive);
  }

  // The dim goes up as soon as the alert is shown, while the answer stays open after the fade in
  // because a button is there to wait for.
  auto answer = alert->ShowAsync();
  EXPECT_TRUE(dim_->LiveView()->GameObject().ActiveSelf());
  Step(0.5f);
  ASSERT_FALSE(answer.IsCompleted());
  ButtonOf(*alert, c.press)->Press();
  ButtonOf(*alert, c.press)->Press();  // only the first press counts
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_EQ(answer.Result(), c.result);
  EXPECT_TRUE(alert->IsSpawned());  // still fading out
  Step(0.5f);
  EXPECT_FALSE(alert->IsSpawned());
  EXPECT_FALSE(alert->GameObject().ActiveSelf());
  EXPECT_EQ(dim_->DimCount(), 0);
  // Exactly one Closed event, despite the two presses, and with the same result as the task.
  EXPECT_EQ(results_, std::vector<bool>{c.result});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlertPressTest,
    ::testing::Values(PressCase{"PositiveOnlyWithoutTitle", "", "GO", "", "Positive", true},
                      PressCase{"NegativeOnly", "Title", "", "NO", "Negative", false},
                      PressCase{"BothPressedNegative", "Title", "YES", "NO", "Negative", false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no button there is nothing to wait for, so the task completes with false when the fade in
// ends. That does not close the alert: it and the dim stay until Dismiss.
TEST_F(AlertDialogTest, WithoutButtonsItAnswersFalseOnceShownAndStaysOpenUntilDismissed) {
  auto alert = Open();
  EXPECT_FALSE(Part(*alert, "Buttons").ActiveSelf());
  auto answer = alert->ShowAsync();
  EXPECT_FALSE(answer.IsCompleted());
  Step(0.5f);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  Step(1.0f);
  EXPECT_TRUE(alert->Visible());
  EXPECT_TRUE(dimView_.Visible());
  EXPECT_EQ(dim_->DimCount(), 1);
  alert->Dismiss();
  alert->Dismiss();  // a second dismiss while the first runs changes nothing
  // The first step covers the alert's fade out, and the second the fade of the dim that follows
  // it.
  Step(0.5f);
  Step(0.5f);
  EXPECT_FALSE(alert->IsSpawned());
  EXPECT_FALSE(dimView_.Visible());
  EXPECT_EQ(dim_->DimCount(), 0);
  EXPECT_EQ(results_, std::vector<bool>{false});
  EXPECT_EQ(factory_->NumActive(), 0);
}

TEST_F(AlertDialogTest, ADismissDuringTheWaitAnswersFalse) {
  auto alert = Open("GO");
  auto answer = alert->ShowAsync();
  Step(0.5f);
  alert->Dismiss();
  // Dismiss completes the waiting task at once, before the fade out has run, so a caller is not
  // left waiting on a button that can no longer be pressed.
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  Step(0.5f);
  EXPECT_EQ(results_, std::vector<bool>{false});
}

// Sorting orders of the open alerts and of the dim layer after each step.
TEST_F(AlertDialogTest, TwoAlertsStackWithTheDimBetweenUntilTheLastCloses) {
  auto [a, b] = ShowTwo();
  b->Dismiss();
  Step(0.5f);
  // With b gone, a at 20002 is the top dialog, so the dim drops to one below it.
  EXPECT_EQ(DimOrder(), 20001);
  EXPECT_TRUE(dimView_.Visible());
  a->Dismiss();
  Step(0.5f);  // the alert fades out, then the dim
  Step(0.5f);
  EXPECT_FALSE(dimView_.Visible());
  EXPECT_EQ(DimOrder(), 20001);  // a hidden dim keeps its order
}

TEST_F(AlertDialogTest, EveryOpenDialogHasItsOwnOrderWithTheDimJustUnderTheTopOne) {
  auto [a, b] = ShowTwo();

  dim_->Dim();  // another flow dims: the dim stays under the top dialog
  EXPECT_EQ(DimOrder(), 20003);
  dim_->Dismiss();

  // The lower alert closes while b stays open at 20004, so the dim has no reason to move.
  a->Dismiss();
  Step(0.5f);
  EXPECT_EQ(DimOrder(), 20003);
  auto c = Open();  // was the pool's active count: 20004, shared with b
  c->Show();
  Step(0.5f);
  // The new order is taken above the highest open dialog, 20004 + 2, and the gap left by the
  // closed alert at 20002 is not filled.
  EXPECT_EQ(c->GetCanvas()->SortingOrder(), 20006);
  EXPECT_EQ(DimOrder(), 20005);

  c->Dismiss();
  Step(0.5f);
  // b is the top dialog again, so the dim returns to 20004 - 1.
  EXPECT_EQ(DimOrder(), 20003);
  b->Dismiss();
  Step(0.5f);
  EXPECT_EQ(factory_->NumActive(), 0);
  Step(0.5f);
  EXPECT_FALSE(dimView_.Visible());
}

// Without any dialog open the dim's order follows its count: one dim gives 20001, two give 20003.
// A dismiss at zero must not push the count below zero, or the next dim would not show the layer;
// the last row checks that it does.
TEST_F(AlertDialogTest, DimLayerCountsNestedDimsAndRestsHiddenAtZero) {
  struct Row {
    const char* action;
    int count;
    int order;
    bool visible;
  };
  const std::vector<Row> rows = {
      {"dim", 1, 20001, true},      {"dim", 2, 20003, true},      {"dismiss", 1, 20001, true},
      {"dismiss", 0, 20001, false}, {"dismiss", 0, 20001, false}, {"dim", 1, 20001, true},
  };
  for (const Row& row : rows) {
    std::string(row.action) == "dim" ? dim_->Dim() : dim_->Dismiss();
    Step(0.5f);
    EXPECT_EQ(dim_->DimCount(), row.count) << row.action;
    EXPECT_EQ(DimOrder(), row.order) << row.action;
    EXPECT_EQ(dimView_.Visible(), row.visible) << row.action;
  }
}

TEST_F(AlertDialogTest, AnImmediateShowFadesAtOnceButScalesTheBoxOverTheFullDurationOnUnscaledTime) {
  auto alert = Open();
  auto* box = alert->Panel();
  // Starts the box at its hidden scale, flat in x and y with z left at 1, so that growth can be
  // measured.
  box->SetLocalScale({0.0f, 0.0f, 1.0f});
  alert->Show(true, true);
  const float duration = settings_->DefaultPanelScaleDuration;
  // The first argument is game time and the second unscaled time. At half the duration the alpha
  // is already 1 while the box is still growing, so immediate applies to the fade alone.
  runner_.Update(0.0f, duration / 2);  // the game is paused
  EXPECT_EQ(alert->GetCanvasGroup()->Alpha(), 1.0f);
  EXPECT_LT(box->LocalScale().x, 1.0f);
  runner_.Update(0.0f, duration);
  EXPECT_EQ(box->LocalScale(), glm::vec3(1.0f));

  // Hiding brings the box back to its flat scale. The next show must start from there: after one
  // millisecond x is still below 0.01, where a box left at full size would read 1.
  alert->Show(false, false);
  runner_.Update(0.0f, 1.0f);
  EXPECT_EQ(box->LocalScale(), glm::vec3(0.0f, 0.0f, 1.0f));
  alert->Show(true, false);
  runner_.Update(0.0f, 0.001f);
  EXPECT_LT(box->LocalScale().x, 0.01f);  // shown again from the hidden scale
  alert->Dismiss();
  Step(1.0f);
}

// Two pooled alerts cannot serve three open ones, so a third is made, at 20002 + 2 * 2 = 20006.
// All three come back afterwards, which leaves the pool larger than it began.
TEST_F(AlertDialogTest, AnEmptyPoolMakesAnotherDialog) {
  std::vector<std::shared_ptr<AlertDialog>> open;
  for (int i = 0; i < 3; ++i) open.push_back(Open());
  EXPECT_EQ(factory_->NumActive(), 3);
  EXPECT_EQ(open[2]->GetCanvas()->SortingOrder(), 20006);
  for (auto& alert : open) alert->Dismiss();
  Step(0.5f);
  EXPECT_EQ(factory_->NumInactive(), 3);
}

}  // namespace

namespace {

TEST_F(AlertDialogTest, AnAlertWhosePoolAndObjectGoDuringItsFadeOutTouchesNothingAfterwards) {
  auto alert = factory_->Create("", "message", "", "");
  alert->Show();
  Step(0.5f);
  // The fade out is started and then everything it could report to is taken away: the scene
  // object, the last reference held here and the pool. The steps that follow must run without
  // reaching any of them.
  alert->Dismiss();
  world_.Destroy(alert->GameObject());
  alert.reset();
  factory_.reset();
  Step(0.1f);
  Step(0.5f);
  EXPECT_EQ(dim_->DimCount(), 1);  // the undim never ran: nothing was left to run it on
}

// Toasts: the fade in and out take 0.4 s each, the showing 2 s of game time in between.
class MessagePromptTest : public Testing::DialogFixture {
 protected:
  using MessagePrompt = Grillhaus::Scenes::Common::Controllers::MessagePrompt;

  // Builds a prompt with a message text as the template for a pool of one, so a second toast
  // opened while the first is still out needs another prompt.
  MessagePromptTest() {
    auto& prompt = MakeView<MessagePrompt>("Prompt");
    auto text = prompt.GameObject().CreateChild("Message");
    text->AddComponent<Platform::Gui::RectTransform>();
    prompt.SetMessageText(&text->AddComponent<Platform::Gui::Text>());
    prompt.GameObject().SetActive(false);
    template_ = prompt.GameObject().SharedFromThis();
    prompts_ = std::make_shared<MessagePrompt::Factory>(
        container_, 1, MessagePrompt::Factory::FromTemplate(*template_, nullptr));
  }
  // The tweens, the world and the game time together.
  void Wait(float seconds) {
    // Advances in slices of 0.1 s so that fades and game time move side by side. The small margin
    // absorbs float rounding: Wait(0.5f) runs five slices, not a sixth.
    for (float t = 0; t < seconds - 0.001f; t += 0.1f) {
      Step(0.1f);
      loop_.Frame(0.1);
    }
  }
  // Keeps each showing's task in order of creation, so a test can check by index that it
  // completed.
  std::shared_ptr<MessagePrompt> Toast(const std::string& text) {
    auto prompt = prompts_->Create(text);
    showings_.push_back(prompt->ShowAsync());
    return prompt;
  }

  Platform::GameLoop loop_;
  // Hides the base fixture's member of the same name, which still holds the alert template.
  std::shared_ptr<Platform::SceneObject> template_;
  std::shared_ptr<MessagePrompt::Factory> prompts_;
  std::vector<Platform::Task<void>> showings_;
};

TEST_F(MessagePromptTest, ANewToastDismissesTheOpenOneAndEachStaysItsFullTwoSeconds) {
  auto first = Toast("first");
  Wait(1.0f);
  auto second = Toast("second");
  EXPECT_FALSE(first->IsShow()) << "a new toast dismisses the open one";
  EXPECT_EQ(second->Text(), "second");
  Wait(0.5f);
  EXPECT_FALSE(first->IsSpawned()) << "back in the pool once it has faded out";
  EXPECT_EQ(prompts_->NumInactive(), 1);
  // The second toast is now 1.9 s old. On the test's clock this is 2.9 s, past the 2.4 s at which
  // the first toast's own showing would have ended, so a leftover timer of the first must not have
  // closed the second.
  Wait(1.4f);
  EXPECT_TRUE(second->IsShow()) << "the second keeps its whole two seconds";
  // A whole toast lasts 0.4 + 2 + 0.4 = 2.8 s. This wait takes the second to 3.4 s, well past its
  // end.
  Wait(1.5f);
  EXPECT_FALSE(second->IsSpawned());
  EXPECT_TRUE(showings_[0].IsCompleted() && showings_[1].IsCompleted());

  auto third = Toast("third");
  // Both earlier prompts are back in the pool, so the total stays at 2 instead of growing to 3.
  EXPECT_EQ(prompts_->NumInactive() + prompts_->NumActive(), 2) << "a pooled prompt is taken again";
  EXPECT_EQ(third->GetCanvas()->SortingOrder(), 20002) << "toasts stack with the dialogs";
  Wait(1.9f);
  EXPECT_TRUE(third->IsShow()) << "a reused prompt stays its full two seconds too";
  Wait(1.5f);
  EXPECT_FALSE(third->IsSpawned());
}

}  // namespace
