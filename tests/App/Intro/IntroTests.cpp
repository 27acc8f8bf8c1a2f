#include <gtest/gtest.h>

#include <algorithm>

#include "App/Intro/Intro.h"
#include "App/Intro/IntroFrame.h"
#include "App/Intro/IntroPage.h"
#include "CurtainFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Input/InputSystem.h"

namespace Velmora::Grillhaus {
namespace {

// An intro scene of two pages: the first with one frame, the second with two.
class IntroTest : public SceneManagement::Testing::CurtainFixture {
 protected:
  IntroTest() {
    AddScene("Scenes/Main");
    loader_.Register("Scenes/Intro", [this](Platform::Scene& scene, Platform::DiContainer&) {
      auto root = scene.CreateObject("Intro");
      intro_ = &root->AddComponent<Intro>(curtain_, nullptr, loop_.Scheduler(), &input_);
      std::vector<IntroPage*> pages;
      for (int frames : {1, 2}) {
        auto pageObject = root->CreateChild("Page");
        auto* group = &pageObject->AddComponent<Platform::Gui::CanvasGroup>();
        std::vector<IntroFrame*> pageFrames;
        for (int i = 0; i < frames; ++i) {
          auto& frame = pageObject->CreateChild("Frame")->AddComponent<IntroFrame>();
          frame.Setup(intro_, loop_.Scheduler(), nullptr, nullptr, nullptr);
          pageFrames.push_back(&frame);
        }
        auto& page = pageObject->AddComponent<IntroPage>();
        page.Setup(loop_.Scheduler(), group, pageFrames);
        pages.push_back(&page);
      }
      auto button = root->CreateChild("Tap");
      button->AddComponent<Platform::Gui::RectTransform>();
      tap_ = &button->AddComponent<Platform::Gui::Button>();
      intro_->Setup(pages, tap_, nullptr, {});
      pages_ = pages;
    });
    loader_.LoadScene("Scenes/Intro");
    Frames(0.1);
  }
  int MainLoads() const { return static_cast<int>(std::count(loads_.begin(), loads_.end(), "Scenes/Main")); }
  int MainRequests() const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [](const Platform::LogEntry& e) {
      return e.message == "Do Load Scene : Scenes/Main";
    }));
  }
  void PressDown() {
    input_.BeginFrame();
    input_.KeyDown(Platform::KeyCode::DownArrow);
    loop_.Frame(0.05);
    input_.BeginFrame();
    input_.KeyUp(Platform::KeyCode::DownArrow);
  }

  Platform::InputSystem input_{world_};
  Intro* intro_ = nullptr;
  Platform::Gui::Button* tap_ = nullptr;
  std::vector<IntroPage*> pages_;
};

TEST_F(IntroTest, TheStoryAdvancesByItselfAndHandsOverToTheMainSceneOnce) {
  ASSERT_NE(intro_, nullptr);
  Frames(0.5);
  EXPECT_TRUE(pages_[0]->IsStepping()) << "the first frame's step starts 0.3 s after the page shows";
  Frames(3);
  EXPECT_EQ(intro_->PageIndex(), 1);
  Frames(20);
  EXPECT_EQ(MainLoads(), 1);
  EXPECT_EQ(MainRequests(), 1);
  EXPECT_NE(loader_.GetSceneByName("Main"), nullptr);
  EXPECT_EQ(loader_.GetSceneByName("Intro"), nullptr);
}

TEST_F(IntroTest, LeavingTwiceBeforeTheSceneChangesLoadsTheMainSceneOnce) {
  Frames(0.5);
  PressDown();
  PressDown();
  intro_->GotoMainScene();
  Frames(5);
  EXPECT_EQ(MainRequests(), 1);
  EXPECT_EQ(MainLoads(), 1);
}

TEST_F(IntroTest, ATapDuringARunningStepDoesNotSkipIt) {
  Frames(0.4);
  ASSERT_TRUE(pages_[0]->IsStepping());
  tap_->Press();
  EXPECT_EQ(pages_[0]->FramesIndex(), 0);
  EXPECT_TRUE(pages_[0]->IsStepping());
  Frames(0.4);
  EXPECT_FALSE(pages_[0]->IsStepping());
  EXPECT_EQ(pages_[0]->FramesIndex(), 1);
  tap_->Press();  // the next step at once, without waiting for the auto-advance
  EXPECT_EQ(intro_->PageIndex(), 1);
}

}  // namespace
}  // namespace Velmora::Grillhaus
