// The map page in a hidden window, as a player reaches it from the factory: the islands of the
// world with the first stage open, the bubble of a tapped stage, a paid stage and then the second
// continent, each travelled to and back from. Each step's picture is compared with a stored one (rewrite them
// with VELMORA_UPDATE_SCREENSHOTS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../MainScene/Scene/WindowSession.h"
#include "../../Platform/Window/Screenshot.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MetaScreens/Installers/MetaScreensInstallHooks.h"
#include "MetaWindowFixture.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/RectTransformUtility.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Nodes/BaseNode.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class MapWindowTest : public MetaWindowFixture {};

TEST_F(MapWindowTest, TheMapShowsTheIslandsOpensAStagesBubbleAndTravelsToAPaidStageAndContinentAndBack) {
  Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
  auto environment = Environment();
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  MetaScreens::AddInstallHooks(*environment.hooks);
  WindowSession session(std::move(environment), *window_, *loop_, "en");
  ASSERT_TRUE(session.BootToTheFactory());
  session.Play(1);

  const auto openMap = [&] {
    if (!session.Press("GameView/BottomBar/Buttons/MapButton")) return false;
    session.Play(1);
    return session.Object("MapView")->GetComponent<Platform::Gui::CanvasGroup>()->Alpha() > 0.5f;
  };
  ASSERT_TRUE(openMap()) << "the map button did not open the map";
  EXPECT_TRUE(Platform::MatchesScreenshot("map_1_islands", Width, Height, session.Picture()));

  ASSERT_TRUE(session.Press("MapView/Islands/map1/Column/Stages/stage1"));
  session.Play(1);
  ASSERT_TRUE(session.Object("MapView/EntryBubble")->ActiveSelf());
  EXPECT_TRUE(Platform::MatchesScreenshot("map_2_bubble", Width, Height, session.Picture()));
  // A tap beside the bubble closes it.
  auto* closeArea = Platform::Gui::RectTransform::Of(*session.Object("MapView/EntryBubbleClose"));
  ASSERT_NE(closeArea, nullptr);
  session.Click(Platform::Gui::RectTransformUtility::ScreenPointOf(*closeArea, {0.5f, 0.15f}));
  session.Play(1);
  ASSERT_FALSE(session.Object("MapView/EntryBubble")->ActiveSelf());

  // A stage whose previous one is closed is refused with a toast that names that stage.
  ASSERT_TRUE(session.Press("MapView/Islands/map1/Column/Stages/stage3"));
  session.Play(1);
  EXPECT_TRUE(Platform::MatchesScreenshot("map_3_refused", Width, Height, session.Picture()));
  session.Play(2);

  // The player can pay for the second stage: its popup, then the trip there.
  auto& container = session.Game().Container();
  const auto level = [&](const std::string& stageId) {
    return container.Resolve<Mintwell::NodeFactoryCollection>()
        ->Item(stageId)
        ->Item("WorkerComposite_01")
        ->Level();
  };
  container.Resolve<Mintwell::NodeFactoryCollection>()
      ->Item("stage1")
      ->Item("WorkerComposite_01")
      ->SetLevel(7);
  container.Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem("cash_map1",
                                                                     Platform::BigInteger(100000000000LL));
  ASSERT_TRUE(session.Press("MapView/Islands/map1/Column/Stages/stage2"));
  session.Play(1);
  auto save = container.Resolve<GameSave::PlayerSaveDataManager>();
  ASSERT_TRUE(save->IsStageUnlocked("stage2"));
  EXPECT_EQ(save->CurrentStageId(), "stage1") << "the popup comes first";
  EXPECT_TRUE(Platform::MatchesScreenshot("map_4_stage_unlocked", Width, Height, session.Picture()));

  auto* popup = session.Object("SuccessfulPopupView")
                    ->GetComponentInChildren<Scenes::Common::Elements::NewStageUnlockedSuccessfulPopup>(true);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(session.Press(popup->GameObject().Find("Dim")));
  session.Play(3);
  EXPECT_EQ(save->CurrentStageId(), "stage2") << "closing the popup travels";
  container.Resolve<Mintwell::NodeFactoryCollection>()
      ->Item("stage2")
      ->Item("WorkerComposite_01")
      ->SetLevel(3);

  // Back to the first stage through its bubble.
  ASSERT_TRUE(openMap());
  ASSERT_TRUE(session.Press("MapView/Islands/map1/Column/Stages/stage1"));
  session.Play(1);
  ASSERT_TRUE(session.Press("MapView/EntryBubble/Row/Enter"));
  session.Play(3);
  EXPECT_EQ(save->CurrentStageId(), "stage1");
  EXPECT_EQ(level("stage1"), 7) << "each stage keeps its progress";
  EXPECT_EQ(level("stage2"), 3);

  // With every stage of the first continent open, the second opens and the player lands in it.
  save->AddStageUnlockRecord("stage3");
  container.Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem("cash_map1",
                                                                     Platform::BigInteger(10000000000000LL));
  ASSERT_TRUE(openMap());
  ASSERT_TRUE(session.Press("MapView/Islands/map2/UnlockMapContent/Unlock"));
  session.Play(3);
  EXPECT_EQ(save->CurrentMapId(), "map2");
  EXPECT_EQ(save->CurrentStageId(), "stage4");
  ASSERT_TRUE(openMap());
  EXPECT_TRUE(Platform::MatchesScreenshot("map_5_second_continent", Width, Height, session.Picture()));
  ASSERT_TRUE(session.Press("MapView/Islands/map1/Column/Stages/stage1"));
  session.Play(1);
  ASSERT_TRUE(session.Press("MapView/EntryBubble/Row/Enter"));
  session.Play(3);
  EXPECT_EQ(save->CurrentMapId(), "map1");
  EXPECT_EQ(save->CurrentStageId(), "stage1");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
