// The factory screen as a main scene container makes it from the bindings of the containers.
#include <gtest/gtest.h>

#include <memory>

#include "../MainSceneModel.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MainScene/Game/GameViewInstaller.h"
#include "MainScene/Game/InGameLevelUpPanel.h"
#include "Platform/Application/InstallId.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Platform/Tweens/TweenRunner.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Scenes::MainScene::Controllers::GameViewController;
using Scenes::MainScene::Views::GameView;

TEST_F(MainSceneModelTest, TheSceneContainerMakesTheScreenOnItsBuiltViewWithTheContainersServices) {
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  auto child = container_->CreateChild();
  child->Bind<Velmora::Platform::Scene>().FromInstance(scene);
  child->Bind<Velmora::Platform::TweenRunner>().FromInstance(
      std::make_shared<Velmora::Platform::TweenRunner>());
  child->Bind<InGameController>().FromInstance(driver_);
  child->Bind<Velmora::Platform::InstallId>().FromInstance(
      std::make_shared<Velmora::Platform::InstallId>(std::make_shared<Velmora::Platform::StoredSettings>()));
  Scenes::MainScene::BindFactoryScreen(*child);

  auto screen = child->Resolve<GameViewController>();
  screen->Initialize();
  screen->Start();
  world.Frame(0.0);
  GameView* view = child->Resolve<GameView>().get();
  EXPECT_EQ(screen->GetView(), view);
  EXPECT_EQ(screen->CurrentPage(), GameView::IN_GAME_PAGE);
  for (int page = GameView::EXTRA_POPUP; page <= GameView::OBJECTIVE_REWARD_POPUP_PANEL; ++page)
    EXPECT_EQ(view->PagePanel(page) != nullptr, page != GameView::IN_GAME_BOOST_OVERVIEW_PANEL) << page;
  // The level-up page reads the container's factory: the first line is built at level 1.
  screen->OpenLevelUpPanel("WorkerComposite_01");
  EXPECT_EQ(view->inGameLevelUpPanel.Get()->Level(), 1);
  // Nothing bound a device description, so the machine's own one reported.
  const auto* report = LastEvent("DeviceSpecification");
  ASSERT_NE(report, nullptr);
  EXPECT_FALSE(Parameter(*report, "processorCount").empty());
  screen->Dispose();
  child->Dispose();
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
