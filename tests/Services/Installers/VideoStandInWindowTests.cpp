// The rewarded video the player sees, in a hidden 360 x 640 window: asked for from the ad-boost
// page, watched to its end and closed (the stage is boosted), then skipped (nothing more). Each
// step's picture is compared with a stored one; rewrite them after an intended change of looks
// with VELMORA_UPDATE_SCREENSHOTS=1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../App/Installers/ProjectFixture.h"
#include "../../MainScene/Scene/WindowSession.h"
#include "../../Platform/Window/Screenshot.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Util/RandomUtil.h"
#include "Services/Installers/ServicesInstallHooks.h"
#include "Services/Zephra/NativeClientStandIn.h"
#include "Services/Zephra/ZephraServices.h"
#include "UI/Videos/VideoAdView.h"

namespace Velmora::Grillhaus::Testing {
namespace {

constexpr int Width = 360;
constexpr int Height = 640;

class VideoStandInWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window_ = Platform::Window::TryOpen(Platform::WindowOptions::Hidden(Width, Height), error);
    ASSERT_NE(window_, nullptr) << error;
    loop_ = std::make_shared<Platform::GameLoop>(WindowSession::FrameTime);
  }

  std::unique_ptr<Platform::Window> window_;
};

TEST_F(VideoStandInWindowTest, AVideoFromTheAdBoostPageIsWatchedOrSkippedAndPaysOnlyWhenWatched) {
  Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
  auto environment = Environment();
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  Services::AddInstallHooks(*environment.hooks);
  WindowSession session(std::move(environment), *window_, *loop_);
  ASSERT_TRUE(session.BootToTheFactory());
  auto& container = session.Game().Container();
  const auto native = container.Resolve<Zephra::NativeClientStandIn>();
  native->videoSeconds = 2.0;
  EXPECT_EQ(native->CallsOf(Zephra::Mediation::SERVICE_NAME, "preloadEvent").size(), 9u)
      << "the boot preloads every placement once the back end has answered the sign-in";
  auto view = std::dynamic_pointer_cast<UI::VideoAdView>(container.Resolve<Platform::IVideoAdScreen>());
  ASSERT_TRUE(view);
  const auto boosts = container.Resolve<Mintwell::AdBoostController>();
  const std::string stage =
      container.Resolve<Mintwell::NodeFactoryCollection>()->ActiveFactory()->Stage()->StageName();
  const auto boosted = [&] { return boosts->GetRemainingTime(stage).first; };
  const auto askForAVideo = [&] {
    if (!session.Press("GameView/BottomBar/Buttons/AdsButton")) return false;
    session.Play(1);
    return session.Press("GameView/InGameAdsBoostPanel/Card/Content/Watch") &&
           session.PlayUntil([&] { return view->Playing(); }, 3);
  };
  const auto shot = [&](const char* name) {
    EXPECT_TRUE(Platform::MatchesScreenshot(name, Width, Height, session.Picture())) << name;
  };

  ASSERT_TRUE(askForAVideo()) << "the ad-boost page's video button shows no video";
  session.Play(0.5);
  shot("video_1_playing");
  EXPECT_FALSE(session.Press(view->GameObject().Find("Video/Close"))) << "no closing before the end";

  session.Play(2);
  shot("video_2_watched");
  ASSERT_EQ(boosted(), 0);
  ASSERT_TRUE(session.Press(view->GameObject().Find("Video/Close")));
  session.Play(2);
  EXPECT_FALSE(view->Playing());
  const int64_t afterWatching = boosted();
  EXPECT_GT(afterWatching, 0) << "a watched video boosts the stage";

  // The success popup goes with a tap; then the same page asks for another video, and it is skipped.
  session.Click({Width / 2.0f, Height / 2.0f});
  session.Play(1);
  ASSERT_TRUE(askForAVideo());
  ASSERT_TRUE(session.Press(view->GameObject().Find("Skip")));
  session.Play(2);
  EXPECT_FALSE(view->Playing());
  EXPECT_LE(boosted(), afterWatching) << "a skipped video pays nothing";
  shot("video_3_skipped");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
