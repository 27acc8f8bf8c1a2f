// The factory screen as a main scene container makes it from the bindings of the containers.
#include <gtest/gtest.h>

#include <memory>

#include "../MainSceneModel.h"
#include "Economy/Notifications/NotificationController.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Game/GameViewInstaller.h"
#include "MainScene/Panels/InGameLevelUpPanel.h"
#include "MainScene/Panels/InGameUnblockNewZonePanel.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Gui/Button.h"
#include "Platform/Notifications/LocalNotifications.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Scenes::MainScene::Controllers::GameViewController;
using Scenes::MainScene::Views::GameView;

// A main scene container over the model's: the scene, its tweens, the driver and the install id.
class FactoryScreenInstallTest : public MainSceneModelTest {
 protected:
  // The child is made after the base set-up because it hangs off container_ and hands on driver_,
  // both of which must be ready by then.
  void SetUp() override {
    MainSceneModelTest::SetUp();
    child_ = container_->CreateChild();
    child_->Bind<Velmora::Platform::Scene>().FromInstance(scene_);
    child_->Bind<Velmora::Platform::TweenRunner>().FromInstance(runner_);
    child_->Bind<InGameController>().FromInstance(driver_);
    child_->Bind<Velmora::Platform::InstallId>().FromInstance(std::make_shared<Velmora::Platform::InstallId>(
        std::make_shared<Velmora::Platform::StoredSettings>()));
  }
  // Takes things down in the reverse order of their making: the screen, the container it was
  // resolved from, then the model. screen_ is still null when a test ends before StartScreen.
  void TearDown() override {
    if (screen_) screen_->Dispose();
    child_->Dispose();
    MainSceneModelTest::TearDown();
  }
  // Installs the screen's bindings only now, after SetUp has bound the services they draw on, then
  // resolves the controller and runs Initialize before Start. The closing frame gives the screen
  // one tick before a test looks at it. Call it once per test, as it binds anew on each call.
  GameViewController& StartScreen() {
    Scenes::MainScene::BindFactoryScreen(*child_);
    screen_ = child_->Resolve<GameViewController>();
    screen_->Initialize();
    screen_->Start();
    Frames(1);
    return *screen_;
  }
  // Each round moves the tweens and then the scene by 0.1 s, so Frames(5) plays half a second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      runner_->Update(0.1f, 0.1f);
      world_.Frame(0.1);
    }
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  std::shared_ptr<Velmora::Platform::TweenRunner> runner_ =
      std::make_shared<Velmora::Platform::TweenRunner>();
  std::unique_ptr<DiContainer> child_;
  std::shared_ptr<GameViewController> screen_;
};

TEST_F(FactoryScreenInstallTest, TheSceneContainerMakesTheScreenOnItsBuiltViewWithTheContainersServices) {
  auto& screen = StartScreen();
  GameView* view = child_->Resolve<GameView>().get();
  EXPECT_EQ(screen.GetView(), view);
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_PAGE);
  // One comparison covers both directions: a page in this range must have a panel, except
  // IN_GAME_BOOST_OVERVIEW_PANEL, whose panel must be null. The page number is printed on a
  // mismatch.
  for (int page = GameView::EXTRA_POPUP; page <= GameView::OBJECTIVE_REWARD_POPUP_PANEL; ++page)
    EXPECT_EQ(view->PagePanel(page) != nullptr, page != GameView::IN_GAME_BOOST_OVERVIEW_PANEL) << page;
  // The level-up page reads the container's factory: the first line is built at level 1.
  screen.OpenLevelUpPanel("WorkerComposite_01");
  EXPECT_EQ(view->inGameLevelUpPanel.Get()->Level(), 1);
  // Nothing bound a device description, so the machine's own one reported.
  const auto* report = LastEvent("DeviceSpecification");
  // Stops the test here on a missing event, since the next line dereferences the pointer.
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(Parameter(*report, "processorCount").empty());
}

TEST_F(FactoryScreenInstallTest, ABarriersReminderGoesThroughTheModelsNotificationController) {
  auto& screen = StartScreen();
  const auto& stage = *Factory().Stage();
  const std::string barrier = StageUtility::FingBarrier(stage, 0)->Name();
  // The balance of 10^15 is there to pay for the start of the removal, so the ASSERT below does
  // not fail for want of money.
  SetWallet(stage.Currency(), BigInteger::Parse("1000000000000000"));
  ASSERT_TRUE(driver_->StartBarrierRemoval(barrier));
  ASSERT_EQ(reminders_->Pending().size(), 1u) << "the start announces the end of its countdown";
  EXPECT_EQ(reminders_->Pending()[0].Key(), NotificationController::BARRIER_UNLOCK_NOTIFICATION);

  // Finishing the removal at once through its page cancels the announcement of its end.
  auto& page = *child_->Resolve<GameView>()->inGameUnblockNewZonePanel.Get();
  // The page gets its barrier before it is shown, and the five frames give its opening time to
  // play before the button is pressed.
  page.SetData(barrier);
  screen.GoTo(GameView::IN_GAME_UNBLOCK_NEW_ZONE_PANEL, true);
  Frames(5);
  // Exactly the price, so the confirm is paid with nothing to spare.
  SetWallet("super", page.Price());
  page.GameObject().Find("Card/Content/Confirm")->GetComponent<Velmora::Platform::Gui::Button>()->Press();
  Frames(1);
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_PAGE);
  EXPECT_TRUE(reminders_->Pending().empty());
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
