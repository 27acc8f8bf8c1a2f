// The task notice as an overlay view: it slides in with the fade (the slide keeps its length when
// the fade is immediate), and its disposal marks the task done as the view goes.
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/Image.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Text.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Tutorial/Engine/TaskNoticeView.h"
#include "UI/Tweening/TweenSettings.h"

namespace Velmora::Tutorial {
namespace {

using Platform::Gui::RectTransform;

// The fixture builds the view's object tree by hand: a root with a fully transparent canvas group,
// and under it the notice with its symbol and text. The raw pointers own nothing, because the
// components belong to the scene, so view_ must not be used once a disposal has run its course.
class TaskNoticeViewTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& object = *scene_->CreateObject("TaskNoticeView");
    object.AddComponent<RectTransform>();
    object.AddComponent<Platform::Gui::Canvas>();
    object.AddComponent<Platform::Gui::CanvasGroup>().SetAlpha(0.0f);
    auto& notice = *object.CreateChild("Notice");
    notice_ = &notice.AddComponent<RectTransform>();
    // The notice starts at its hidden position, so a slide in shows as x falling from HiddenX to
    // 0.
    notice_->SetAnchoredPosition({TaskNoticeView::HiddenX, 0.0f});
    auto& symbolObject = *notice.CreateChild("Symbol");
    symbolObject.AddComponent<RectTransform>();
    symbol_ = &symbolObject.AddComponent<Platform::Gui::Image>();
    auto& textObject = *notice.CreateChild("Text");
    textObject.AddComponent<RectTransform>();
    text_ = &textObject.AddComponent<Platform::Gui::Text>();
    view_ = &object.AddComponent<TaskNoticeView>();
    view_->Inject(nullptr, settings_, *runner_);
    view_->SetParts(
        notice_, text_, symbol_,
        Platform::Sprite::Create("completed", std::make_shared<Platform::Texture>("completed", 4, 4)));
  }
  // Gives a fade or slide that a test left open another 0.8 s (40 frames of 20 ms) before the
  // members go.
  void TearDown() override { Frames(40); }
  // Moves the game loop, the tweens and the scene on by the same 20 ms per frame; leaving one out
  // would let the three clocks drift apart.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      driver_.RunFrames(1, 0.02);
      runner_->Update(0.02f, 0.02f);
      world_->Frame(0.02);
    }
  }
  float Alpha() const { return view_->GetCanvasGroup()->Alpha(); }

  // The order matters: driver_ is built on loop_, and scene_ on world_.
  Platform::GameLoop loop_;
  Platform::HeadlessDriver driver_{loop_};
  std::shared_ptr<Platform::TweenRunner> runner_ = std::make_shared<Platform::TweenRunner>();
  std::shared_ptr<Platform::SceneWorld> world_ = std::make_shared<Platform::SceneWorld>();
  std::shared_ptr<Platform::Scene> scene_ = world_->CreateScene("Test");
  std::shared_ptr<UI::TweenSettings> settings_ = std::make_shared<UI::TweenSettings>();
  TaskNoticeView* view_ = nullptr;
  RectTransform* notice_ = nullptr;
  Platform::Gui::Image* symbol_ = nullptr;
  Platform::Gui::Text* text_ = nullptr;
};

TEST_F(TaskNoticeViewTest, AnImmediateShowFadesAtOnceButStillSlidesIn) {
  view_->SetText("Build line 3");
  view_->Show(true, true);
  Frames(2);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_GT(notice_->AnchoredPosition().x, 0.0f) << "still sliding";
  // The division gives the slide's length in frames, cut to a whole number; the five extra frames
  // cover the cut-off part. A duration of 0.3 s would give about 15 + 5 frames.
  Frames(static_cast<int>(settings_->DefaultFadeInOutDuration / 0.02f) + 5);
  EXPECT_EQ(notice_->AnchoredPosition().x, 0.0f);
  EXPECT_EQ(text_->GetText(), "Build line 3");
}

TEST_F(TaskNoticeViewTest, DisposingMarksTheTaskDoneAndSlidesTheNoticeAway) {
  // Taken before the disposal, since view_ alone cannot tell whether its component still exists.
  std::weak_ptr<Platform::Component> alive = view_->weak_from_this();
  view_->Show(true, false);
  Frames(30);
  ASSERT_EQ(notice_->AnchoredPosition().x, 0.0f);
  view_->Dispose(false);
  // No frame has run since Dispose, so the symbol must change within the call itself.
  ASSERT_NE(symbol_->GetSprite(), nullptr);
  EXPECT_EQ(symbol_->GetSprite()->Name(), "completed");
  Frames(5);
  EXPECT_GT(notice_->AnchoredPosition().x, 0.0f);
  Frames(40);
  // The order of the two checks matters: view_ is read only while the weak pointer shows that the
  // component still exists.
  EXPECT_TRUE(alive.expired() || view_->IsDestroyed());
}

}  // namespace
}  // namespace Velmora::Tutorial
