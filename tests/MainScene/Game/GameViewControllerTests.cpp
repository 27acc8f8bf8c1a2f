// The factory screen's pages, start-up, level-up and manager flows over the whole model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "FactoryScreenFixture.h"
#include "Platform/Core/Log.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Views::GameView;

// Presses the button on the child object `name` of a panel.
void Press(Velmora::Platform::SceneObject& panel, const std::string& name) {
  // A slash path such as "Card/Content/Hire" reaches nested children, and the object found must
  // carry a Button. ASSERT_NE returns from this helper alone, so after a wrong name the calling
  // test still runs on, with its button never pressed.
  auto* object = panel.Find(name);
  ASSERT_NE(object, nullptr) << name;
  object->GetComponent<Button>()->Press();
}

// Visits each page with the confirm popup open beforehand, then compares the visibility of the
// whole set of panels rather than just the new one, so a panel left over from the previous visit
// fails too.
TEST_F(FactoryScreenTest, EachPageShowsOnlyItsPanelAndRaisesTheCanvasWhileTheFactoryPageLowersIt) {
  auto& screen = StartScreen();
  const std::vector<int> panelPages = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
  std::vector<int> visits = panelPages;
  // The boost overview page is added to the visits only; panelPages stays the list of panels whose
  // visibility is compared.
  visits.push_back(GameView::IN_GAME_BOOST_OVERVIEW_PANEL);
  for (int page : visits) {
    SCOPED_TRACE("page " + std::to_string(page));
    // Reopened on every round, otherwise the check that the popup is hidden would hold without
    // GoTo having closed anything.
    screen.ShowItemUseConfirmPopup();
    // Cleared after the popup and before GoTo, so the list compared below holds just the sounds of
    // the page change: exactly one "panel_open".
    audio_->played.clear();
    screen.GoTo(page, true);
    Settle();
    EXPECT_EQ(screen.CurrentPage(), page);
    // On page 3, for example, panel 3 must be shown and the other thirteen hidden.
    for (int other : panelPages)
      EXPECT_EQ(Shown(view_->PagePanel(other)), other == page) << "panel " << other;
    EXPECT_FALSE(Shown(view_->PagePanel(GameView::EXTRA_POPUP)));
    EXPECT_EQ(view_->CanvasSortingOrder(), 2001);
    EXPECT_EQ(audio_->played, std::vector<std::string>{"panel_open"});
  }
  // The way back to the factory differs from the visits above: no panel shown, the canvas at 1000
  // instead of 2001, and no sound.
  audio_->played.clear();
  screen.GoTo(GameView::IN_GAME_PAGE, true);
  Settle();
  for (int other : panelPages) EXPECT_FALSE(Shown(view_->PagePanel(other))) << "panel " << other;
  EXPECT_EQ(view_->CanvasSortingOrder(), 1000);
  EXPECT_TRUE(audio_->played.empty());
}

TEST_F(FactoryScreenTest, GoingToTheFactoryPageAgainKeepsTheHistoryButStillClosesTheOverlay) {
  auto& screen = StartScreen();
  // A copy taken before the second visit, so the later comparison is against the old entries and
  // not the live history.
  const auto history = screen.History();
  EXPECT_EQ(history, std::vector<int>{0});  // the base start and the screen's own go to the same page
  screen.ShowItemUseConfirmPopup();
  Settle();
  ASSERT_TRUE(Shown(view_->PagePanel(GameView::EXTRA_POPUP)));
  // Moves the canvas away from its factory setting, so the 1000 expected below shows that a
  // repeated visit sets the order again even though it adds no history entry.
  view_->ModifyCanvasSortingLayer(5);
  screen.GoTo(GameView::IN_GAME_PAGE, true);
  Settle();
  EXPECT_EQ(screen.History(), history);
  EXPECT_FALSE(Shown(view_->PagePanel(GameView::EXTRA_POPUP)));
  EXPECT_EQ(view_->CanvasSortingOrder(), 1000);
}

TEST_F(FactoryScreenTest, OnlyTheInventoryPageIsRefreshedWithItsPage) {
  auto& screen = StartScreen();
  // Other pages come first and must leave the counter at 0; page 9 is among them although the
  // panel loops in this file skip it.
  for (int page : {1, 4, 9, 15}) screen.GoTo(page, true);
  EXPECT_EQ(inventory_->refreshes, 0);
  // One refresh comes from entering the page and one from the explicit Refresh, giving the
  // expected 2.
  screen.GoTo(GameView::IN_GAME_INVENTORY_PANEL, true);
  screen.Refresh();
  EXPECT_EQ(inventory_->refreshes, 2);
}

TEST_F(FactoryScreenTest, APanelClosedByItsOwnButtonLeadsBackToTheFactoryButAPageSwitchDoesNot) {
  auto& screen = StartScreen();
  screen.OpenLevelUpPanel(kFirstLine);
  // Switching pages hides the level-up panel. If that hiding counted as a close, the screen would
  // end on the factory page instead of the manager page.
  screen.GoTo(GameView::IN_GAME_MANAGER_PANEL, true);
  Settle();
  EXPECT_EQ(screen.CurrentPage(),
            GameView::IN_GAME_MANAGER_PANEL);  // hiding the level-up page closed nothing

  screen.GoTo(GameView::IN_GAME_LEVEL_UP_PANEL, true);
  Settle();
  // The same panel hidden through its own button does count as a close and leads back to the
  // factory.
  Press(view_->inGameLevelUpPanel.Get()->GameObject(), "Close");
  Settle();
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_PAGE);
}

TEST_F(FactoryScreenTest, StartNumbersThePanelsGatesTheTopButtonsAndReportsTheDevice) {
  // Must precede StartScreen: this checks that start-up reads checkpoints already completed, while
  // the bag button below checks one completed afterwards.
  tutorial_->completed.insert(TutorialCheckpoint::EnableMapUI);  // open before start-up
  StartScreen();
  for (int page : {-1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15})
    EXPECT_EQ(view_->PagePanel(page)->PageId(), page);
  EXPECT_EQ(tutorial_->prepared, 1);

  EXPECT_TRUE(view_->mapButton.Get()->Interactable());
  // Locked buttons stay visible and merely refuse presses, hence both checks.
  for (auto* ref : {&view_->bagButton, &view_->adsButton, &view_->shopButton, &view_->statusButton}) {
    EXPECT_FALSE(ref->Get()->Interactable());
    EXPECT_TRUE(ref->Get()->GameObject().ActiveSelf());
  }
  // Completing a checkpoint on a running screen unlocks its own button at once; the shop button
  // shows that the others stay locked.
  tutorial_->Complete(TutorialCheckpoint::EnableBoostInventoryUI);
  EXPECT_TRUE(view_->bagButton.Get()->Interactable());
  EXPECT_FALSE(view_->shopButton.Get()->Interactable());

  const auto* report = LastEvent("DeviceSpecification");
  ASSERT_NE(report, nullptr);
  // Keys are gathered in the order the event stores them, and vector equality compares order as
  // well as content, so an added, missing or moved parameter fails.
  std::vector<std::string> keys;
  for (const auto& [key, value] : *report->eventParams) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"deviceName", "deviceModel", "deviceType", "operatingSystem",
                                      "systemMemorySize", "processorCount", "processorFrequency",
                                      "processorType", "graphicsDeviceName", "graphicsMemorySize",
                                      "graphicsShaderLevel", "operatingSystemFamily", "deviceUniqueId"}));
  EXPECT_EQ(Parameter(*report, "processorCount"), "8");
  // The install's random id, the same the next time; no hardware id is sent.
  EXPECT_EQ(Parameter(*report, "deviceUniqueId"), installId_->Value());
  EXPECT_TRUE(Velmora::Platform::InstallId::IsWellFormed(Parameter(*report, "deviceUniqueId")));
  EXPECT_EQ(audio_->loaded, (std::vector<std::string>{"new_machine", "levelup_machine", "panel_open"}));
}

TEST_F(FactoryScreenTest, ADeviceThatCannotBeReadSendsTheFailureEventAndStartUpGoesOn) {
  // Set before StartScreen because the device is read during start-up.
  device_->fail = true;
  Velmora::Platform::LogCapture log;
  auto& screen = StartScreen();
  EXPECT_EQ(LastEvent("DeviceSpecification"), nullptr);
  EXPECT_NE(LastEvent("Fail_DeviceSpecification"), nullptr);
  EXPECT_FALSE(audio_->loaded.empty());  // the later start-up steps ran
  screen.OpenLevelUpPanel(kFirstLine);
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_LEVEL_UP_PANEL);
}

TEST_F(FactoryScreenTest, ALevelUpThroughThePanelIsPaidShownAndVoiced) {
  auto& screen = StartScreen();
  const std::string currency = Factory().Stage()->Currency();
  screen.OpenLevelUpPanel(kFirstLine);
  Settle();
  auto* panel = view_->inGameLevelUpPanel.Get();
  ASSERT_EQ(panel->NodeId(), kFirstLine);
  EXPECT_EQ(panel->Level(), 1);
  EXPECT_EQ(view_->levelUpPanelPage, 0);

  // The pair's second half is the amount. The wallet gets exactly this much, which tests the
  // boundary: having just the price counts as affordable, and paying leaves zero.
  const BigInteger price = Factory().GetNodeUpgradeCost(kFirstLine, 1).second;
  SetWallet(currency, price);
  panel->Refresh();
  EXPECT_TRUE(panel->Affordable());
  audio_->played.clear();
  Press(panel->GameObject(), "LevelUp");

  EXPECT_EQ(Factory()[kFirstLine]->Level(), 2);
  // A default BigInteger is zero. With nothing left, the panel must also have worked out
  // affordability anew for level 2.
  EXPECT_EQ(Wallet(currency), BigInteger());
  EXPECT_EQ(panel->Level(), 2);
  EXPECT_FALSE(panel->Affordable());
  EXPECT_EQ(audio_->played, std::vector<std::string>{"levelup_machine"});

  // Refused for want of cash: the panel shows the same node again and nothing is voiced.
  audio_->played.clear();
  // The wallet is still empty here, so this press takes the refusal path.
  Press(panel->GameObject(), "LevelUp");
  EXPECT_EQ(Factory()[kFirstLine]->Level(), 2);
  EXPECT_EQ(panel->NodeId(), kFirstLine);
  EXPECT_TRUE(audio_->played.empty());
}

TEST_F(FactoryScreenTest, PagingRunsThroughTheLinesTheElevatorAndTheWarehouseBothWays) {
  auto& screen = StartScreen();
  // The expected page numbers depend on a single unlocked line: it takes page 0, the elevator 1
  // and the warehouse 2.
  ASSERT_EQ(Get<GameSave::PlayerSaveDataManager>()->CurrentStageData()->NumOfFloorUnlocked, 1);
  const std::string elevator = NodeFactoryUtility::FindElevatorWorkerNode(Factory())->NodeID();
  const std::string warehouse = NodeFactoryUtility::FindWarehouseCompositeNode(Factory())->NodeID();
  screen.OpenLevelUpPanel(kFirstLine);
  auto* levelUp = view_->inGameLevelUpPanel.Get();
  struct Step {
    bool next;
    int page;
    std::string node;
  };
  // Forward runs 0, 1, 2 and wraps to 0; backward from 0 wraps to 2, then 1. Each step starts
  // where the previous one ended, so their order matters.
  const std::vector<Step> steps = {{true, 1, elevator},
                                   {true, 2, warehouse},
                                   {true, 0, kFirstLine},
                                   {false, 2, warehouse},
                                   {false, 1, elevator}};
  for (const auto& step : steps) {
    screen.SwitchLevelUpPanelPage("", step.next);
    EXPECT_EQ(view_->levelUpPanelPage, step.page);
    EXPECT_EQ(levelUp->NodeId(), step.node);
  }
  EXPECT_EQ(screen.NumOfProductionLineUnlocked(), 1);

  // The manager panel pages the same way, from where it was opened.
  screen.ShowInGameManagerPanel(elevator);
  // The start page is derived from the node passed in: the elevator gives 1, and two steps forward
  // then reach the warehouse and wrap to the line.
  EXPECT_EQ(view_->managerPanelPage, 1);
  screen.SwitchManagerPanelPage("", true);
  EXPECT_EQ(view_->inGameManagerPanel.Get()->NodeId(), warehouse);
  screen.SwitchManagerPanelPage("", true);
  EXPECT_EQ(view_->inGameManagerPanel.Get()->NodeId(), kFirstLine);
  EXPECT_EQ(view_->managerPanelPage, 0);
}

TEST_F(FactoryScreenTest, AManagerHiredThroughThePanelRunsTheLineAndCanBeMovedOffAndBack) {
  auto& screen = StartScreen();
  const std::string currency = Factory().Stage()->Currency();
  screen.ShowInGameManagerPanel(kFirstLine);
  Settle();
  auto* panel = view_->inGameManagerPanel.Get();
  ASSERT_EQ(panel->NodeId(), kFirstLine);
  // A line without a manager still fills one row, so the count is 1 both before and after hiring;
  // the row's id tells the two apart.
  ASSERT_EQ(panel->currentManagerList.Get()->Count(), 1);
  EXPECT_EQ((*panel->currentManagerList.Get())[0].Data()->inventoryId, "")
      << "the row says nobody is assigned";
  const BigInteger cost = panel->HireCost().volume;
  // With a zero cost the empty wallet after hiring would prove nothing about payment.
  ASSERT_GT(cost.Sign(), 0);
  SetWallet(currency, cost);

  Press(panel->GameObject(), "Card/Content/Hire");
  // The lists and the assignment are read after a step of zero length, here and after each later
  // press.
  Step(0.0f);
  ASSERT_TRUE(Factory()[kFirstLine]->ActiveManager());
  EXPECT_EQ(Wallet(currency), BigInteger());
  auto* current = panel->currentManagerList.Get();
  ASSERT_EQ(current->Count(), 1);
  // Copied as a string because the rows change with the next presses, and the id is needed to show
  // that the same manager comes back.
  const std::string hired = (*current)[0].Data()->inventoryId;
  EXPECT_EQ(hired, Factory()[kFirstLine]->ActiveManager()->ID());

  // Off the line: the manager waits among the idle ones; their assign button puts it back.
  (*current)[0].OnOffButton()->Press();
  Step(0.0f);
  EXPECT_FALSE(Factory()[kFirstLine]->ActiveManager());
  auto* idle = panel->managerList.Get();
  ASSERT_EQ(idle->Count(), 1);
  EXPECT_EQ((*idle)[0].Data()->inventoryId, hired);
  (*idle)[0].OnOffButton()->Press();
  Step(0.0f);
  ASSERT_TRUE(Factory()[kFirstLine]->ActiveManager());
  EXPECT_EQ(Factory()[kFirstLine]->ActiveManager()->ID(), hired);
  // The manager has moved between the lists and not been duplicated: one current row, no idle one.
  EXPECT_EQ(panel->currentManagerList.Get()->Count(), 1);
  EXPECT_EQ(panel->managerList.Get()->Count(), 0);
}

TEST_F(FactoryScreenTest, UsingAllSkillsWithNoneReadySaysSo) {
  auto& screen = StartScreen();
  // The capture has to exist before the press, since the test finds the message in the log.
  Velmora::Platform::LogCapture log;
  screen.GoTo(GameView::IN_GAME_OVERVIEW_PANEL, true);
  Settle();
  Press(view_->inGameOverviewPanel.Get()->GameObject(), "Card/Content/UseAll");
  EXPECT_TRUE(log.Contains("Message/NO_MANAGER_EFFECTS_READY"));
}

// The zoom buttons follow the camera's zoom: none zooms further than the camera can.
TEST_F(FactoryScreenTest, ZoomButtonsAreUsableOnlyTowardsWhereTheCameraCanStillGo) {
  auto cameraObject = scene_->CreateObject("Camera");
  auto& camera = cameraObject->AddComponent<InGameCameraController>();
  // The fixture needs the camera before StartScreen, so that the screen starts with it.
  camera_ = &camera;
  auto& screen = StartScreen();
  (void)screen;
  struct Case {
    float factor;
    bool zoomIn;
    bool zoomOut;
  };
  // Factor 1 leaves only zooming in, 0 leaves only zooming out, and a value between the ends
  // allows both.
  for (const Case& c : {Case{1.0f, true, false}, Case{0.0f, false, true}, Case{0.5f, true, true}}) {
    SCOPED_TRACE(c.factor);
    // No step or page change follows, so the buttons must react to the zoom change itself.
    camera.SetZoomFactor(c.factor);
    EXPECT_EQ(view_->zoomInButton.Get()->Interactable(), c.zoomIn);
    EXPECT_EQ(view_->zoomOutButton.Get()->Interactable(), c.zoomOut);
  }
}

TEST_F(FactoryScreenTest, TheLevelUpButtonLightsUpOnceTheWalletCanPayWhileThePageIsOpen) {
  auto& screen = StartScreen();
  const std::string currency = Factory().Stage()->Currency();
  // Starts from a known empty wallet, so the first affordability check is certain to be false.
  SetWallet(currency, BigInteger());
  screen.OpenLevelUpPanel(kFirstLine);
  Settle();
  auto& levelUp = *view_->inGameLevelUpPanel.Get();
  ASSERT_FALSE(levelUp.Affordable());
  SetWallet(currency, Factory().GetNodeUpgradeCost(kFirstLine, 1).second);
  // Unlike the purchase test, no Refresh is called: the open panel has to notice the new balance
  // during the step.
  Step(0.0f);
  EXPECT_TRUE(levelUp.Affordable()) << "earnings while the page is open light the button up";
  // The reverse direction matters as well: money spent while the page is open must turn the button
  // off again.
  SetWallet(currency, BigInteger());
  Step(0.0f);
  EXPECT_FALSE(levelUp.Affordable());
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
