/*
 * Checks how the intro moves through its pages and hands over to the main scene, first with a
 * small scene built here and then with the shipped one. Both fixtures register a builder with the
 * scene loader, load the scene and step the loop, while pages and frames advance by their own
 * timers. The handover is judged by two counts, the curtain's logged requests and the loads that
 * really happened, so a repeated request can't hide behind a single load. A last test compares the
 * sound table with the files in the content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "App/Intro/Intro.h"
#include "App/Intro/IntroFrame.h"
#include "App/Intro/IntroPage.h"
#include "App/Intro/IntroScene.h"
#include "CurtainFixture.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Graphics/ImageAssets.h"
#include "Platform/Gui/Button.h"
#include "Platform/Gui/Image.h"
#include "Platform/Input/InputSystem.h"

namespace Velmora::Grillhaus {
namespace {

// Counts the main scene's loads and the curtain's requests for it.
class MainSceneFixture : public SceneManagement::Testing::CurtainFixture {
 protected:
  // Counts exact matches of the full path in the fixture's list of loads.
  int MainLoads() const { return static_cast<int>(std::count(loads_.begin(), loads_.end(), "Scenes/Main")); }
  // The curtain's log line is matched word for word, so a change to its wording makes this count
  // zero.
  int MainRequests() const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [](const Platform::LogEntry& e) {
      return e.message == "Do Load Scene : Scenes/Main";
    }));
  }
};

// An intro scene of two pages: the first with one frame, the second with two.
class IntroTest : public MainSceneFixture {
 protected:
  IntroTest() {
    AddScene("Scenes/Main");
    // The builder runs during LoadScene() and fills the fixture's pointers. They are owned by the
    // scene, so they must not be used once the intro scene is gone.
    loader_.Register("Scenes/Intro", [this](Platform::Scene& scene, Platform::DiContainer&) {
      auto root = scene.CreateObject("Intro");
      intro_ = &root->AddComponent<Intro>(curtain_, nullptr, loop_.Scheduler(), &input_);
      std::vector<IntroPage*> pages;
      // The number of frames on each page. The tests rely on the first page having exactly one, as
      // finishing it moves on to the second page.
      for (int frames : {1, 2}) {
        auto pageObject = root->CreateChild("Page");
        auto* group = &pageObject->AddComponent<Platform::Gui::CanvasGroup>();
        std::vector<IntroFrame*> pageFrames;
        for (int i = 0; i < frames; ++i) {
          auto& frame = pageObject->CreateChild("Frame")->AddComponent<IntroFrame>();
          // Plain frames with no tween runner or visuals: only their timers matter, and each step
          // takes the base kind's 0.35 s.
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
    // Tests begin with the scene loaded and about 0.1 s already on the clock.
    Frames(0.1);
  }
  // Holds the key for exactly one frame. It is released under a new input frame, so that the next
  // call counts as a new press.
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
  // The first page needs 0.3 s before its step, 0.35 s for the step and 2 s of waiting, about 2.65
  // s in all. By now 3.6 s have passed.
  Frames(3);
  EXPECT_EQ(intro_->PageIndex(), 1);
  // More than enough for both frames of the second page, the curtain and the load.
  Frames(20);
  EXPECT_EQ(MainLoads(), 1);
  EXPECT_EQ(MainRequests(), 1);
  EXPECT_NE(loader_.GetSceneByName("Main"), nullptr);
  // The scene is gone, and with it everything intro_ and pages_ point to.
  EXPECT_EQ(loader_.GetSceneByName("Intro"), nullptr);
}

TEST_F(IntroTest, LeavingTwiceBeforeTheSceneChangesLoadsTheMainSceneOnce) {
  Frames(0.5);
  PressDown();
  PressDown();
  // A third attempt, this time without the keyboard. It needs the intro to be alive still, which
  // holds because the scene has not changed yet.
  intro_->GotoMainScene();
  Frames(5);
  EXPECT_EQ(MainRequests(), 1);
  EXPECT_EQ(MainLoads(), 1);
}

TEST_F(IntroTest, ATapDuringARunningStepDoesNotSkipIt) {
  // About 0.5 s after the load, inside the step that runs from roughly 0.3 to 0.65 s.
  Frames(0.4);
  ASSERT_TRUE(pages_[0]->IsStepping());
  tap_->Press();
  EXPECT_EQ(pages_[0]->FramesIndex(), 0);
  EXPECT_TRUE(pages_[0]->IsStepping());
  // About 0.9 s: the step is over, but the 2 s wait before the automatic advance is not, so a tap
  // now has something to cut short.
  Frames(0.4);
  EXPECT_FALSE(pages_[0]->IsStepping());
  EXPECT_EQ(pages_[0]->FramesIndex(), 1);
  tap_->Press();  // the next step at once, without waiting for the auto-advance
  EXPECT_EQ(intro_->PageIndex(), 1);
}

}  // namespace
}  // namespace Velmora::Grillhaus

namespace Velmora::Grillhaus {
namespace {

// The shipped intro scene, with the sprites of data/ and no sound.
class IntroSceneTest : public MainSceneFixture {
 protected:
  IntroSceneTest() {
    // The image kinds are registered before the scene is built, since Build() takes its sprites
    // from this store.
    Platform::RegisterImageKinds(store_);
    AddScene("Scenes/Main");
    loader_.Register(IntroScene::Path, [this](Platform::Scene& scene, Platform::DiContainer&) {
      intro_ = &IntroScene::Build(scene, {curtain_, nullptr, &loop_.Scheduler(), &runner_, &input_, &store_});
      scene_ = &scene;
    });
    // No frames are run here, so the timing test starts counting at zero.
    loader_.LoadScene(IntroScene::Path);
  }
  ~IntroSceneTest() override { runner_.KillAll(); }

  Platform::AssetStore store_{VELMORA_DATA_DIR};
  Platform::InputSystem input_{world_};
  Intro* intro_ = nullptr;
  Platform::Scene* scene_ = nullptr;
};

// The start times are sums of the panels' finish times. Page 1 starts at 0.3 + (2.0 + 2) + (1.05 +
// 2) = 7.35 s, using the finishes of IntroFrame1 and IntroFrame2. A change to a panel's timing
// therefore shifts each later page and the final exit.
TEST_F(IntroSceneTest, TheFourPagesRunByThemselvesOnTheirPanelsTimesAndThenTheMainSceneLoads) {
  // Each page: 0.3 s, then every panel step and the wait after it (2 s, 4 s on the last page).
  const double pageStarts[] = {0.0, 7.35, 16.95, 28.52};
  // The last page waits 4 s after each step: 28.52 + 0.3 + (0.35 + 4) + (0.35 + 4) + (2.55 + 4) =
  // 44.07 s.
  const double leaves = 44.07;
  constexpr double step = 0.01;
  // Page 0 counts as seen from the start, so the size of the list is the index of the next page to
  // wait for.
  std::vector<double> seen{0.0};
  // Stays negative if the intro never leaves within the 50 s limit, and the check on the exit time
  // then fails.
  double left = -1;
  double t = 0;
  // The intro goes with its scene once it has left: it is not looked at after that.
  for (; t < 50 && left < 0; t += step) {
    loop_.Frame(step);
    if (intro_->HasLeft())
      left = t;
    else if (intro_->PageIndex() >= static_cast<int>(seen.size()))
      seen.push_back(t);
  }
  // Time for the curtain to close and the main scene to load.
  Frames(5);
  // Stops here if a page was missed, because the loop below reads both lists by the same index.
  ASSERT_EQ(seen.size(), std::size(pageStarts));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(seen[i], pageStarts[i], 0.15) << "page " << i;
  EXPECT_NEAR(left, leaves, 0.2);
  EXPECT_EQ(MainLoads(), 1);
  EXPECT_EQ(MainRequests(), 1);
}

TEST_F(IntroSceneTest, EveryPieceShowsItsDrawnSprite) {
  Frames(0.1);
  ASSERT_NE(scene_, nullptr);
  // Counted so that the test can't pass on an empty scene, where the loop would check nothing.
  int pieces = 0;
  for (const auto& object : scene_->RootObjects()) {
    std::vector<Platform::Gui::Image*> images;
    object->GetComponentsInChildren(images, true);
    for (auto* image : images) {
      const auto& name = image->GameObject().Name();
      // Pieces with these names are left out of both the sprite check and the count.
      if (name == "Panel" || name == "Paper" || name == "TapButton" || name == "machines" || name == "smokes")
        continue;
      ++pieces;
      EXPECT_NE(image->GetSprite(), nullptr) << name;
    }
  }
  EXPECT_GT(pieces, 40);
}

TEST(IntroSoundsTest, EverySoundIdHasAClipInTheContent) {
  const std::set<std::string> ids{"1", "2", "3", "4", "5", "6_1", "6_2", "6_3", "7", "8", "9_1", "9_2"};
  std::set<std::string> listed;
  // Collecting the ids in a set allows one comparison at the end that catches missing ids as well
  // as extra ones.
  for (const auto& [id, clip] : IntroScene::SoundClips()) {
    listed.insert(id);
    // A search limited to position 0 tests for the prefix. It must hold before the next line,
    // which cuts off the first five characters and keeps the slash: "audio/a.wav" becomes "/a.wav"
    // and then "Audio/a.wav". The capital letter matters on file systems that tell case apart.
    ASSERT_EQ(clip.rfind("audio/", 0), 0u) << clip;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VELMORA_DATA_DIR) / ("Audio" + clip.substr(5))))
        << clip;
  }
  EXPECT_EQ(listed, ids);
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(VELMORA_DATA_DIR) / "Audio/music/intro_theme.wav"));
}

}  // namespace
}  // namespace Velmora::Grillhaus
