// The factory screen as the scene builds it, its on-screen layer filled by the layer data from the
// shipped content: a badge per unlocked line beside the elevator's and the warehouse's, badges that
// open the level-up page on their own page, skill buttons that fire the hired manager's skill, and
// the bottom-right arrow going to the last line's place.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "../OnScreen/RecordingLineModels.h"
#include "Economy/Managers/Manager.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScreenFixture.h"
#include "MainScene/Game/GameViewBuilder.h"
#include "MainScene/OnScreen/GamePlayPanel.h"
#include "MainScene/OnScreen/OnScreenLayerData.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Maths/Bounds.h"
#include "Platform/Scene/Transform.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Mintwell::NodeFactoryUtility;
using Views::GamePlayPanel;
using Views::GameView;

// Swaps the base fixture's view for the built one and feeds its layer from a child container that
// holds the driver, recorded line models and real layer data. models_ stays at hand so that a test
// can move an anchor.
class FactoryScreenLayerTest : public FactoryScreenTest {
 protected:
  // Order matters: the view exists before its panels are injected, and the container has all its
  // bindings before InjectFrom reads them.
  void BuildView() override {
    view_ = &Views::GameViewBuilder::Build(*scene_, runner_);
    view_->inGameLevelUpPanel.Get()->Inject(LevelUpServices());
    models_ = std::make_shared<MS::Testing::RecordingLineModels>(*scene_);
    sceneContainer_ = container_->CreateChild();
    sceneContainer_->Bind<InGameController>().FromInstance(driver_);
    sceneContainer_->Bind<MS::IOnScreenLineModels>().FromInstance(
        std::static_pointer_cast<MS::IOnScreenLineModels>(models_));
    MS::OnScreenLayerData::Services s;
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.nodeBarrierController = Get<NodeBarrierController>();
    s.lineModels = models_;
    // A save request from the layer does nothing here, so no test has to wait for a write it
    // caused.
    s.requestSave = [] {};
    sceneContainer_->Bind<MS::OnScreenLayerData>().FromInstance(
        std::make_shared<MS::OnScreenLayerData>(std::move(s)));
    view_->gamePlayPanel.Get()->InjectFrom(*sceneContainer_);
    // Only a borrowed pointer; sceneContainer_ keeps the ownership, so TearDown lets go of the
    // controller before resetting it.
    screenContainer_ = sceneContainer_.get();
  }
  // Disposes the controller, if a test started one, ahead of the container and the model it works
  // on.
  void TearDown() override {
    if (controller_) controller_->Dispose();
    controller_.reset();
    sceneContainer_->Dispose();
    sceneContainer_.reset();
    FactoryScreenTest::TearDown();
  }

  GamePlayPanel& Layer() { return *view_->gamePlayPanel.Get(); }
  // Counts widgets that are in use and also active through their whole parent chain; one in use
  // under a hidden parent adds nothing.
  template <class TList>
  static int Shown(const Velmora::Platform::Gui::ComponentRef<TList>& ref) {
    int n = 0;
    for (auto* item : ref.Get()->ActiveItems())
      if (item->GameObject().ActiveInHierarchy()) ++n;
    return n;
  }
  // The first widget in use of that list; the test fails when there is none.
  template <class TList>
  static auto& First(const Velmora::Platform::Gui::ComponentRef<TList>& ref) {
    auto items = ref.Get()->ActiveItems();
    // Throws instead of using ASSERT, which can only return from a void function, while this one
    // must hand back a reference.
    if (items.empty()) throw std::runtime_error("the list shows no widget");
    return *items.front();
  }
  std::string ElevatorId() { return NodeFactoryUtility::FindElevatorWorkerNode(Factory())->NodeID(); }
  std::string WarehouseId() { return NodeFactoryUtility::FindWarehouseCompositeNode(Factory())->NodeID(); }

  std::shared_ptr<MS::Testing::RecordingLineModels> models_;
  std::unique_ptr<Velmora::Platform::DiContainer> sceneContainer_;
};

TEST_F(FactoryScreenLayerTest, EveryUnlockedLineHasABadgeBesideTheElevatorsAndTheWarehouses) {
  auto& screen = StartScreen();
  Settle();
  // Checks the badges on the layer and the controller's own count of unlocked lines against the
  // same number, so the two cannot drift apart unnoticed.
  const auto expectBadges = [&](int lines) {
    EXPECT_EQ(Shown(Layer().productionLineStatusPopupList), lines);
    EXPECT_EQ(Shown(Layer().elevatorStorageStatusPopupList), 1);
    EXPECT_EQ(Shown(Layer().warehouseStatusPopupList), 1);
    EXPECT_EQ(screen.NumOfProductionLineUnlocked(), lines);
  };
  expectBadges(1);
  auto& badge = First(Layer().productionLineStatusPopupList);
  EXPECT_EQ(badge.Data().Node->NodeID(), kFirstLine);
  // The level is a format of the text tables, redrawn when the language changes.
  const auto* level =
      badge.levelText.Get()->GameObject().GetComponent<Velmora::Localization::LocalizedTextWithParameters>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Key(), "LEVEL_SHORT");
  ASSERT_NE(level->GetParameters(), nullptr);
  EXPECT_EQ(*level->GetParameters(), std::vector<std::string>{"1"});
  // The up marks tell how far the wallet reaches: none without money, all three with plenty.
  auto* marks = badge.upCountSwitcher.Get();
  // Checked before the wallet is filled, so the marks seen below can only come from the money.
  EXPECT_FALSE(marks->GameObject().ActiveSelf());

  // The second line is offered for the stage currency; building it adds its badge.
  SetWallet(Factory().Stage()->Currency(), BigInteger(1LL << 60));
  ASSERT_TRUE(marks->GameObject().ActiveSelf());
  for (auto* up : {"Up1", "Up2", "Up3"}) EXPECT_TRUE(marks->GameObject().Find(up)->ActiveSelf()) << up;
  First(Layer().unlockNewLineButtonList).unblockByCoinButton.Get()->Press();
  Step(0.0f);
  expectBadges(2);
  EXPECT_EQ(First(Layer().productionLineStatusPopupList).Data().Node->NodeID(), kFirstLine)
      << "badges follow the elevator's inputs";
}

// Lines come first in the level-up paging, then the elevator, then the warehouse.
TEST_F(FactoryScreenLayerTest, ABadgeOpensTheLevelUpPageOfItsNodeOnItsPage) {
  auto& screen = StartScreen();
  Settle();
  // The page numbers in the table hold for exactly one unlocked line: it takes page 0, the
  // elevator 1 and the warehouse 2. A second line would push the last two to 2 and 3.
  ASSERT_EQ(screen.NumOfProductionLineUnlocked(), 1);
  struct Case {
    const char* name;
    Views::Elements::MachineStatusPopupList* badges;
    int page;
    std::string node;
  };
  const Case cases[] = {
      {"line", Layer().productionLineStatusPopupList.Get(), 0, kFirstLine},
      {"elevator", Layer().elevatorStorageStatusPopupList.Get(), 1, ElevatorId()},
      {"warehouse", Layer().warehouseStatusPopupList.Get(), 2, WarehouseId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the level-up page open and the layer hidden, so each round first
    // returns to the factory page.
    screen.GoTo(GameView::IN_GAME_PAGE, true);
    Settle();
    auto items = c.badges->ActiveItems();
    ASSERT_FALSE(items.empty());
    items.front()->GetButton()->Press();
    EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_LEVEL_UP_PANEL);
    EXPECT_EQ(view_->levelUpPanelPage, c.page);
    EXPECT_EQ(view_->inGameLevelUpPanel.Get()->NodeId(), c.node);
    EXPECT_FALSE(Layer().GameObject().ActiveSelf()) << "the layer shows on the factory page only";
  }
}

TEST_F(FactoryScreenLayerTest, ASkillButtonShowsForAHiredManagerAndFiresItsSkill) {
  auto& screen = StartScreen();
  Settle();
  SetWallet(Factory().Stage()->Currency(), BigInteger(1LL << 60));
  struct Case {
    const char* name;
    Velmora::Platform::Gui::ComponentRef<Views::Elements::GameplayManagerSkillButtonList> buttons;
    std::string node;
  };
  const Case cases[] = {
      {"line", Layer().managerSkillButtonList, kFirstLine},
      {"elevator", Layer().elevatorManagerSkillButtonList, ElevatorId()},
      {"warehouse", Layer().warehouseManagerSkillButtonList, WarehouseId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(c.buttons), 0) << "no manager yet";
    managers_->HireNewManagerForNode(c.node);
    // The active manager is cast to Manager because the checks of the running effect need that
    // type; a node without such a manager gives null and ends the test.
    auto manager = std::dynamic_pointer_cast<Mintwell::Manager>(Factory()[c.node]->ActiveManager());
    ASSERT_NE(manager, nullptr);
    // The driver refreshes the layer after every manager change.
    screen.RefreshGamePlayPanel();
    Step(0.0f);
    ASSERT_EQ(Shown(c.buttons), 1);
    // Idle before the press and running after it, so the press is what fired the skill.
    EXPECT_FALSE(manager->ActiveEffectIsRunning());
    First(c.buttons).GetButton()->Press();
    EXPECT_TRUE(manager->ActiveEffectIsRunning());
    EXPECT_TRUE(First(c.buttons).IsRunning()) << "the pressed list shows the running skill";
  }
}

TEST_F(FactoryScreenLayerTest, TheLineBehindABarrierGetsTheBarrierWidgetWhoseButtonStartsTheCountdown) {
  auto& screen = StartScreen();
  Settle();
  SetWallet(Factory().Stage()->Currency(), BigInteger(1LL << 60));
  const int barrierLine = Mintwell::StageUtility::FingBarrierIndex(*Factory().Stage(), 1);
  // An index of zero or below would mean no line in front of the barrier, and the walk up to it
  // would prove nothing.
  ASSERT_GT(barrierLine, 0);
  // Buys line after line until the barrier is next. With the barrier at index 3 and one line
  // unlocked, it buys at counts 1 and 2 and stops at 3. The ASSERT inside ends the test if no line
  // is on offer, rather than letting the loop go round.
  while (screen.NumOfProductionLineUnlocked() < barrierLine) {
    SCOPED_TRACE(screen.NumOfProductionLineUnlocked());
    ASSERT_EQ(Shown(Layer().unlockNewLineButtonList), 1) << "a free line is offered as a new line";
    First(Layer().unlockNewLineButtonList).unblockByCoinButton.Get()->Press();
    Settle();
  }
  EXPECT_EQ(Shown(Layer().unlockNewLineButtonList), 0);
  auto* widget = Layer().unblockBarrierButtonList.Get()->GetOne();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->GameObject().ActiveInHierarchy());
  const auto shownPage = [widget] {
    const bool request = widget->unblockRequestPageTransform.Get()->GameObject().ActiveSelf();
    const bool progress = widget->progressingPageTransform.Get()->GameObject().ActiveSelf();
    const bool complete = widget->unblockCompleteTransform.Get()->GameObject().ActiveSelf();
    // Adds the three flags as 0 or 1: any sum other than 1 yields -1, so no page or two pages at
    // once fail the check. Otherwise the result is the index of the single active page, 0 for the
    // request, 1 for the countdown, 2 for completion.
    return request + progress + complete != 1 ? -1 : request ? 0 : progress ? 1 : 2;
  };
  EXPECT_EQ(shownPage(), 0) << "the request page alone";
  widget->unblockButton.Get()->Press();
  EXPECT_EQ(widget->PageId(), 1);
  EXPECT_EQ(shownPage(), 1) << "the countdown alone";
}

// Builds the camera rig by hand and sets camera_ before StartScreen, so the screen starts with a
// camera to move.
TEST_F(FactoryScreenLayerTest, TheBottomRightArrowGoesToTheUnlockAnchorOfTheLastUnlockedLine) {
  auto rig = scene_->CreateObject("InGameCamera");
  auto& camera = rig->AddComponent<InGameCameraController>();
  auto point = rig->CreateChild("cam_point");
  camera.targetMoveTransform = &point->GetTransform();
  camera.SetBounds(Velmora::Platform::Bounds({0.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 40.0f}));
  camera_ = &camera;
  StartScreen();
  Settle();
  ASSERT_GT(driver_->FindBarrierFloorIndex(), 0) << "no barrier before the next line";
  // The anchor stands off centre at x 1.5, yet the camera point must end at x 0 while taking z -7
  // from the anchor. This shows that the sideways offset is dropped.
  models_->Anchor(std::string(kFirstLine) + "/unlock")->SetPosition({1.5f, 0.0f, -7.0f});

  view_->bottomRightArrowButton.Get()->Press();
  // Read straight after the press, with no step between, so the point must move within the press
  // itself.
  const glm::vec3 at = point->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(at.x, 0.0f) << "centred";
  EXPECT_FLOAT_EQ(at.z, -7.0f);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
