/*
 * Runs the loading curtain against an in-process scene loader and a recorded view, stepping frames
 * by hand so that each phase of a switch can be observed. Tests that care about the starting scene
 * first settle on "Scenes/Other", then request another path and advance the loop until the
 * returned task completes. The checks cover what the player sees (curtain and progress), which
 * scenes exist in the loader, which loads were recorded and what was logged. A load that fails has
 * to end with the curtain down and the previous scene in place.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CurtainFixture.h"

namespace Velmora::SceneManagement {
namespace {

using Platform::LogLevel;
using Platform::Scene;

class LoadingCurtainTest : public Testing::CurtainFixture {
 protected:
  // "Scenes/Broken" is known to the loader but throws while it is being built, which is a
  // different failure from a path that was not registered at all.
  LoadingCurtainTest() {
    AddScene("Scenes/Main");
    AddScene("Scenes/Other");
    loader_.Register("Scenes/Broken",
                     [](Scene&, Platform::DiContainer&) { throw std::runtime_error("broken scene"); });
  }
  // Starts on "Scenes/Other" with the curtain down.
  void StartOnOther() {
    auto task = curtain_->LoadSceneAsync("Scenes/Other", false);
    Frames(3);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test body still
    // runs on from an unsettled state.
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_FALSE(view_->Visible());
    // Drops the record of this first load, so that later checks on loads_ see only what the test
    // itself requested.
    loads_.clear();
  }
};

TEST_F(LoadingCurtainTest, ASwitchShowsTheCurtainClearsThroughTheEmptySceneAndHoldsTwoSeconds) {
  StartOnOther();
  auto task = curtain_->LoadSceneAsync("Scenes/Main", false);
  Frames(1);
  EXPECT_TRUE(view_->Visible());
  // The old scene is gone and the new one present while the task is still pending: completion
  // waits for the hold, not just for the load.
  EXPECT_EQ(loader_.GetSceneByName("Other"), nullptr);
  ASSERT_NE(loader_.GetSceneByName("Main"), nullptr);
  EXPECT_FALSE(task.IsCompleted());
  Frames(1.5);
  EXPECT_TRUE(view_->Visible()) << "the curtain holds for two seconds after the load";
  Frames(1.5);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result()->Name(), "Main");
  EXPECT_FALSE(view_->Visible());
  // The empty scene used in between leaves no entry here; just the requested path is recorded.
  EXPECT_EQ(loads_, std::vector<std::string>{"Scenes/Main"});
}

TEST_F(LoadingCurtainTest, TheLoadedSceneComesBackAtOnceUnlessAReloadIsForced) {
  StartOnOther();
  auto again = curtain_->LoadSceneAsync("Scenes/Other", false);
  // No frame has run since the call, so a request for the scene already loaded must finish
  // synchronously, without a load and without showing the curtain.
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result()->Name(), "Other");
  EXPECT_FALSE(view_->Visible());
  EXPECT_TRUE(loads_.empty());

  auto forced = curtain_->LoadSceneAsync("Scenes/Other", true);
  Frames(3);
  ASSERT_TRUE(forced.IsCompleted());
  EXPECT_EQ(loads_, std::vector<std::string>{"Scenes/Other"});
}

struct FailCase {
  const char* name;
  const char* path;
  bool faults;        // the switch's task fails with the load's error
  bool curtainMoves;  // the curtain went up before the failure was known
};

class FailingSwitchTest : public LoadingCurtainTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingSwitchTest, ReportsLowersTheCurtainAndKeepsThePlayerWhereTheyWere) {
  const auto& c = GetParam();
  StartOnOther();
  bool everShown = false;
  auto task = curtain_->LoadSceneAsync(c.path, false);
  // Fifty steps of 0.1 add up to 5, enough for a raised curtain to come down again. Visibility is
  // sampled before each step, so a curtain raised by the call itself is caught as well as one that
  // is only up for a while.
  for (int frame = 0; frame < 50; ++frame) {
    everShown = everShown || view_->Visible();
    loop_.Frame(0.1);
  }
  ASSERT_TRUE(task.IsCompleted());
  if (c.faults) {
    // Result() rethrows the error stored in the task, so the load's own exception type reaches the
    // caller.
    EXPECT_THROW(task.Result(), std::runtime_error);
  } else {
    EXPECT_EQ(task.Result(), nullptr);
  }
  EXPECT_EQ(everShown, c.curtainMoves);
  EXPECT_FALSE(view_->Visible()) << "the curtain is down again";
  ASSERT_NE(loader_.GetSceneByName("Other"), nullptr) << "the player is back where they were";
  EXPECT_EQ(loader_.GetSceneByName("Empty"), nullptr);
  // Either level is accepted, because both failure kinds share this check.
  EXPECT_TRUE(Logged(LogLevel::Error, c.path) || Logged(LogLevel::Exception, c.path));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingSwitchTest,
                         ::testing::Values(FailCase{"UnknownScene", "Scenes/Nowhere", false, false},
                                           FailCase{"ThrowingScene", "Scenes/Broken", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingCurtainTest, AFireAndForgetSwitchLogsItsStartAndTheLoadedScene) {
  StartOnOther();
  // There is no task to inspect here, so the log and the loader's scenes are the only evidence of
  // the outcome.
  curtain_->LoadScene("Scenes/Main", false);
  Frames(4);
  EXPECT_TRUE(Logged(LogLevel::Information, "Do Load Scene : Scenes/Main"));
  EXPECT_TRUE(Logged(LogLevel::Information, "Scene Loaded: Main"));
  curtain_->LoadScene("Scenes/Broken", false);
  Frames(4);
  EXPECT_FALSE(Logged(LogLevel::Information, "Scene Loaded: Broken"));
  EXPECT_NE(loader_.GetSceneByName("Main"), nullptr);
}

TEST_F(LoadingCurtainTest, ProgressShowsAsAPercentageAndTweensLinearly) {
  curtain_->SetLoadingProgress(0.5f);
  EXPECT_FLOAT_EQ(view_->Progress(), 0.5f);
  EXPECT_EQ(view_->ProgressText(), "50%");
  curtain_->SetLoadingProgress(0.5f, 1.0f, 3.0f);
  // Halfway through a tween of length 3 from 0.5 to 1.0 gives 0.5 + 0.5 * 1.5 / 3 = 0.75. The
  // tolerance absorbs the frame steps; after 2 more the tween is past its end and must sit exactly
  // on 1.0.
  Frames(1.5);
  EXPECT_NEAR(view_->Progress(), 0.75f, 0.02f);
  Frames(2);
  EXPECT_FLOAT_EQ(view_->Progress(), 1.0f);
  EXPECT_EQ(view_->ProgressText(), "100%");
}

TEST_F(LoadingCurtainTest, ScenesFoundUnderTheBundleFolderLoadByTheirName) {
  AddScene("AssetBundles/Scenes/Shop");
  // The path is asked for without its "AssetBundles/" prefix, and the scene is then named after
  // the last path segment.
  EXPECT_TRUE(sceneManager_->CanLoad("Scenes/Shop"));
  auto task = curtain_->LoadSceneAsync("Scenes/Shop", false);
  Frames(4);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result()->Name(), "Shop");
}

}  // namespace
}  // namespace Velmora::SceneManagement
