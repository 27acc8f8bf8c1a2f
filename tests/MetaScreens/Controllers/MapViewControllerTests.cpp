// The map page over the shipped world (map1: stage1 to stage3, map2: stage4 to stage6), headless:
// its buttons press into the stage operations, a refusal is told as a toast with the operation's
// text, and the page travels only after a paid opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/BarrierOperations.h"
#include "App/Operations/StageOperations.h"
#include "Economy/Prestige/PrestigeController.h"
#include "MetaScreens/Controllers/MapViewController.h"
#include "MetaScreens/Views/Elements/DecoCloudMovement.h"
#include "MetaScreens/Views/MapView.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/IdleCash/IdleCashCalculator.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/PriceItem.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::MapViewController;
using MetaScreens::Views::MapStageButtonListItem;
using MetaScreens::Views::MapView;
using Operations::RefusalReason;

// A text is its table and key, a message also its argument: a toast shows what was told.
class ToastTexts final : public Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    // Message texts get a slot for their argument, other texts name their table. A toast about a
    // closed stage2 thus reads "unlock_continent_first StageName/stage2", which shows both the
    // message chosen and the argument put into it.
    return table == "Message" ? key + " {0}" : table + "/" + key;
  }
};

// Runs the map page controller over a view built from the world data, with the real stage
// operations and save data behind it. Travels, toasts and popups are caught by callbacks that the
// tests read back. Frames moves time on, Press taps a stage button, and Open unlocks stages
// without payment.
class MapPageTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    // The islands and their buttons are laid out from the same world data that the controller
    // reads, so ids found in one exist in the other.
    view_ = &MetaScreens::Views::BuildMapView(*scene_, runner_,
                                              MetaScreens::Controllers::WorldLayout(*Get<DataManager>()));
    MapViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.stages = Ops().stages;
    s.inventoryManager = Get<InventoryManager>();
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    s.nodeBarrierController = Get<NodeBarrierController>();
    s.simulationController = Get<SimulationController>();
    s.idleCashCalculator = Get<IdleCashCalculator>();
    s.prestigeController = Get<PrestigeController>();
    s.texts = std::make_shared<ToastTexts>();
    // The trip is noted and then really made, so that the current stage in the save data moves and
    // the page can show the new state.
    s.travel = [this](const std::string& mapId, const std::string& stageId) {
      travels_.emplace_back(mapId, stageId);
      Ops().stages->ChangeStage(mapId, stageId, false);
    };
    s.showMessage = [this](const std::string& text) { toasts_.push_back(text); };
    // A popup is counted and stays open until the test completes popupClosed_, which lets a test
    // look at the time in between. One completion source serves the whole test.
    s.showPopup = [this](Scenes::Common::Elements::BaseSuccesfulPopup&) {
      ++popups_;
      return popupClosed_.GetTask();
    };
    page_ = std::make_shared<MapViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    page_->Start();
    // The page fades in before it takes presses.
    Frames(5, 0.1);
  }
  void TearDown() override {
    // The page is taken down first, because its callbacks write into this fixture and its services
    // belong to the base.
    page_->Dispose();
    page_.reset();
    PlayerModelTest::TearDown();
  }

  // One frame is the tweens, then the scene, then the frame stream the controller was built with.
  // Leaving out the last would keep work that the page does each frame, such as the barrier
  // timers, from running.
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      runner_.Update(static_cast<float>(seconds), static_cast<float>(seconds));
      world_.Frame(seconds);
      frames_.OnNext({});
    }
  }
  MapStageButtonListItem& Button(const std::string& mapId, const std::string& stageId) {
    auto* island = view_->Island(mapId);
    // ASSERT_NE returns without a value and cannot be used in a function that returns a reference,
    // so a missing island or button is reported with EXPECT_NE and its id.
    EXPECT_NE(island, nullptr) << mapId;
    auto* button = island->Item(stageId);
    EXPECT_NE(button, nullptr) << stageId;
    return *button;
  }
  void Press(const std::string& mapId, const std::string& stageId) {
    Button(mapId, stageId).Button()->Press();
  }
  const Stage& StageOf(const std::string& mapId, const std::string& stageId) {
    return *Get<DataManager>()->MapData()->Item(mapId)->Item(stageId)->Stage();
  }
  bool Unlocked(const std::string& stageId) {
    return Get<GameSave::PlayerSaveDataManager>()->IsStageUnlocked(stageId);
  }
  void Open(const std::vector<std::string>& stageIds) {
    // The unlock records are written straight into the save data, past price and order checks. The
    // page is refreshed afterwards to read them.
    for (const auto& id : stageIds) Get<GameSave::PlayerSaveDataManager>()->AddStageUnlockRecord(id);
    page_->Refresh();
  }
  std::string Current() { return Get<GameSave::PlayerSaveDataManager>()->CurrentStageId(); }
  // The currencies the header has a cell for.
  std::vector<std::string> HeaderCells() {
    std::vector<std::string> cells;
    // The two map currencies are tried in a fixed order, so the result can be compared with a
    // plain list.
    for (const char* currency : {"cash_map1", "cash_map2"})
      if (view_->headerCurrencyList.Get()->Item(currency) != nullptr) cells.push_back(currency);
    return cells;
  }
  MetaScreens::Views::StageEntryBubbleItem& Bubble() { return *view_->entryBubble.Get(); }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  MapView* view_ = nullptr;
  std::shared_ptr<MapViewController> page_;
  std::vector<std::pair<std::string, std::string>> travels_;
  std::vector<std::string> toasts_;
  int popups_ = 0;
  // Completing this closes the popup that the page is waiting for.
  Velmora::Platform::TaskCompletionSource<void> popupClosed_;
};

TEST_F(MapPageTest, AClosedContinentShowsItsPriceInsteadOfItsStagesUntilItsFirstStageOpens) {
  for (const auto& [mapId, stages] : MetaScreens::Controllers::WorldLayout(*Get<DataManager>())) {
    ASSERT_NE(view_->Island(mapId), nullptr) << mapId;
    // An island has a button for each stage in the data even while its continent is closed; such
    // buttons are hidden, not absent.
    EXPECT_EQ(view_->Island(mapId)->Count(), stages.size()) << mapId;
  }
  EXPECT_TRUE(Button("map1", "stage1").Data().current);
  EXPECT_FALSE(Button("map1", "stage2").Data().unlocked);
  // Only a stage whose way is open offers its price, even to a player who cannot pay it.
  EXPECT_TRUE(Button("map1", "stage2").Data().openable);
  // stage2 is next to the open stage1 and can be bought; stage3 waits for stage2.
  EXPECT_FALSE(Button("map1", "stage3").Data().openable);
  EXPECT_FALSE(view_->Island("map1")->UnlockContentShown());
  EXPECT_EQ(HeaderCells(), std::vector<std::string>{"cash_map1"}) << "only opened continents' currencies";

  // The reference is kept across the refresh inside Open below, so the island is updated in place
  // and not rebuilt.
  auto& map2 = *view_->Island("map2");
  EXPECT_TRUE(map2.UnlockContentShown());
  EXPECT_FALSE(Button("map2", "stage4").GameObject().ActiveSelf());
  const auto& price = map2.UnlockPriceItem()->Data();
  EXPECT_EQ(price.id, "cash_map1") << "paid in the previous continent's currency";
  EXPECT_EQ(price.volume, Get<DataManager>()->MapData()->Item("map2")->UnlockCost());

  // stage4 is the first stage of map2, and its record is what opens that continent.
  Open({"stage2", "stage3", "stage4"});
  EXPECT_FALSE(map2.UnlockContentShown());
  for (const char* stage : {"stage4", "stage5", "stage6"})
    EXPECT_TRUE(Button("map2", stage).GameObject().ActiveSelf()) << stage;
  // With stage4 open, stage5 becomes the next stage in line, just as stage2 was on map1.
  EXPECT_TRUE(Button("map2", "stage5").Data().openable) << "a closed stage shows its own price";
  EXPECT_EQ(HeaderCells(), (std::vector<std::string>{"cash_map1", "cash_map2"}));
}

TEST_F(MapPageTest, AStageOpensAndTravelsOnlyWhenItsStageCurrencyPaysAndItsPopupCloses) {
  const Stage& stage2 = StageOf("map1", "stage2");
  // Currency and cost come from the design data, so the test still holds when the prices are
  // rebalanced.
  const std::string currency = stage2.UnlockCurrency();
  const BigInteger cost = stage2.UnlockCost();
  ASSERT_EQ(Button("map1", "stage2").Data().unlockCurrency, currency) << "the price shown is the one paid";

  // One coin short is the nearest amount that must still be refused, and the wallet has to come
  // out of it untouched.
  SetWallet(currency, cost - BigInteger(1));
  Press("map1", "stage2");
  EXPECT_FALSE(Unlocked("stage2"));
  EXPECT_EQ(Wallet(currency), cost - BigInteger(1));
  // A stage whose previous one is closed is not sold however rich the player is.
  SetWallet(currency, cost * BigInteger(1000));
  Press("map1", "stage3");
  // The wallet held a thousand times the cost of stage2, so this refusal is about the order of
  // stages and not about money.
  EXPECT_FALSE(Unlocked("stage3"));
  // The two refusals in the order of the presses: the first names the currency that was short, the
  // second the stage to open first.
  EXPECT_EQ(toasts_, (std::vector<std::string>{"not_enough_cash Currency/currency_" + currency,
                                               "unlock_continent_first StageName/stage2"}));
  EXPECT_TRUE(travels_.empty()) << "a refused opening does not travel";
  EXPECT_EQ(popups_, 0);

  // Twice the cost leaves exactly one cost after a single payment; a double charge would leave
  // nothing.
  SetWallet(currency, cost + cost);
  Press("map1", "stage2");
  EXPECT_TRUE(Unlocked("stage2"));
  EXPECT_EQ(Wallet(currency), cost);
  EXPECT_EQ(popups_, 1);
  EXPECT_TRUE(travels_.empty()) << "the player reads the popup first";
  // Closing the popup resumes the opening within this call, so the travel can be checked on the
  // next line without running a frame.
  popupClosed_.SetResult();
  EXPECT_EQ(travels_, (std::vector<std::pair<std::string, std::string>>{{"map1", "stage2"}}));
  EXPECT_EQ(Current(), "stage2");
  EXPECT_TRUE(Button("map1", "stage2").Data().current) << "the island shows the new state";
  // Still the two refusals from before; a successful opening adds no toast.
  EXPECT_EQ(toasts_.size(), 2u);
}

TEST_F(MapPageTest, AContinentOpensOnlyAfterEveryFactoryOfThePreviousOneAndTravelsThereAtOnce) {
  const auto& map2 = *Get<DataManager>()->MapData()->Item("map2");
  const std::string currency = Get<DataManager>()->MapData()->Item("map1")->Currency();
  // Money for two openings, so the first press below can be refused for the closed stage alone.
  SetWallet(currency, map2.UnlockCost() * BigInteger(2));
  Open({"stage2"});
  // The button is fetched once and pressed before and after a refresh, so it has to survive Open.
  auto* unlock = view_->Island("map2")->UnlockMapButton();
  ASSERT_NE(unlock, nullptr);

  unlock->Press();
  EXPECT_FALSE(Unlocked("stage4")) << "stage3 of map1 is still closed";
  EXPECT_EQ(toasts_, std::vector<std::string>{"unlock_all_factories_of_continent_first MapName/map1"});
  EXPECT_TRUE(travels_.empty());

  Open({"stage3"});
  // The same press now succeeds, since stage1 to stage3 are all open.
  unlock->Press();
  EXPECT_TRUE(Unlocked("stage4"));
  EXPECT_FALSE(Unlocked("stage5")) << "only the continent's first stage opens with it";
  EXPECT_EQ(Wallet(currency), map2.UnlockCost()) << "paid in the previous continent's currency";
  EXPECT_EQ(popups_, 0) << "a continent travels without a popup";
  EXPECT_EQ(travels_, (std::vector<std::pair<std::string, std::string>>{{"map2", "stage4"}}));
  EXPECT_EQ(Get<GameSave::PlayerSaveDataManager>()->CurrentMapId(), "map2");
}

TEST_F(MapPageTest, AnOpenStageOpensItsBubbleUnderItsButtonWhoseEntryTravelsUnlessItIsTheCurrentStage) {
  Open({"stage2"});
  auto& bubble = *view_->entryBubble.Get();
  // Taps a stage button, checks that the bubble opened for that stage, then presses its enter
  // button. Whether a trip followed is left to the caller, because it depends on which stage is
  // current.
  const auto enter = [&](const std::string& stageId) {
    Press("map1", stageId);
    EXPECT_TRUE(bubble.GameObject().ActiveSelf()) << stageId;
    EXPECT_EQ(bubble.Data().stageId, stageId);
    // The last trip is compared, not the whole list: by the second visit to stage1 the list
    // already holds the trip to stage2.
    EXPECT_TRUE(travels_.empty() || travels_.back().second != stageId) << "a tap alone does not travel";
    bubble.EnterButton()->Press();
    EXPECT_FALSE(bubble.GameObject().ActiveSelf()) << "entering closes the bubble";
  };
  enter("stage1");
  EXPECT_TRUE(travels_.empty()) << "the current stage is not reloaded";

  // Order matters here: going to stage2 makes stage1 an ordinary stage, so entering it now does
  // travel.
  enter("stage2");
  enter("stage1");
  EXPECT_EQ(travels_,
            (std::vector<std::pair<std::string, std::string>>{{"map1", "stage2"}, {"map1", "stage1"}}));
  EXPECT_EQ(Current(), "stage1");

  Press("map1", "stage2");
  // It hangs from the button's lower edge (its sides stay on the screen: the window test shows them).
  EXPECT_LT(bubble.GetTransform().Position().y,
            Button("map1", "stage2").GetTransform().Position().y + view_->entryBubbleOffset.y);
  // Its close area and hiding the page close it too.
  view_->entryBubbleCloseButton.Get()->Press();
  EXPECT_FALSE(bubble.GameObject().ActiveSelf());
  Press("map1", "stage2");
  // Hiding the page must take the bubble along, or it would stay open over a page that is gone.
  page_->Show(false, true);
  EXPECT_FALSE(bubble.GameObject().ActiveSelf());
}

TEST_F(MapPageTest, TheBubbleShowsAnotherStagesWaitingCashAndStarsButNoneForTheCurrentStage) {
  // A stage has its simulation once it was played.
  Open({"stage2"});
  // The idle cash id is worked out from a simulation, so stage2 needs one before its wallet entry
  // can be filled.
  Get<SimulationController>()->CreateSimulation("stage2", false);
  const BigInteger waiting(4200);
  auto stage2 = Get<SimulationController>()->GetSimulation("stage2");
  ASSERT_NE(stage2, nullptr);
  SetWallet(IdleCashCalculator::GetIdleCashId(*stage2), waiting);
  // The current stage gets the same amount, so a bubble that shows no earnings for it does so
  // because it is current, not because it has nothing waiting.
  SetWallet("stage1_idle", waiting);
  page_->Refresh();

  Press("map1", "stage2");
  EXPECT_EQ(Bubble().Data().idleCashValue, waiting);
  EXPECT_TRUE(Bubble().EarnShown());
  Press("map1", "stage1");
  EXPECT_FALSE(Bubble().EarnShown()) << "the current stage earns as it plays";
  EXPECT_TRUE(Bubble().Data().idleCashId.empty());

  // The page follows the wallet while the bubble is open.
  Press("map1", "stage2");
  // The wallet is changed with no refresh and no new tap, so the earnings can vanish only if the
  // open bubble is kept up to date.
  SetWallet(Bubble().Data().idleCashId, BigInteger(0));
  EXPECT_FALSE(Bubble().EarnShown());

  MapStageButtonListItem::ItemData data = Bubble().Data();
  // Level 2 lights the stars with index 0 and 1 and leaves index 2 dark.
  data.prestigeLevel = 2;
  Bubble().SetData(data);
  EXPECT_TRUE(Bubble().StarOn(0));
  EXPECT_TRUE(Bubble().StarOn(1));
  EXPECT_FALSE(Bubble().StarOn(2));
}

TEST_F(MapPageTest, TheBubblesMessageTellsAReadyLineOrCountsTheBarrierDownToItsEnd) {
  // This is a copy of the button's data, so it can be edited here and given to the bubble without
  // changing the button.
  MapStageButtonListItem::ItemData data = Button("map1", "stage1").Data();
  EXPECT_TRUE(data.mineShaftReady) << "a new player can build the second floor";
  data.mineShaftReady = false;
  // -1 stands for no barrier removal under way, the same value FindBarrierUnlockTime gives; with
  // no line ready either, nothing is left to tell.
  data.barrierUnlockTime = -1;
  Bubble().SetData(data);
  EXPECT_FALSE(Bubble().MessageShown());
  data.mineShaftReady = true;
  Bubble().SetData(data);
  EXPECT_TRUE(Bubble().MessageShown()) << "a ready line is told even after a bubble without message";
  EXPECT_EQ(Bubble().MessageText(), "PRODUCT_LINE_AVAILABLE");

  data.mineShaftReady = false;
  // The time is in milliseconds and the text drops the fraction. 2500 shows "2s", after one second
  // 1500 shows "1s", then 500 shows "0s", and once the time has run out the completed text takes
  // over.
  data.barrierUnlockTime = 2500;
  // No button was pressed to open the bubble, so it is switched on by hand before it counts down.
  Bubble().GameObject().SetActive(true);
  Bubble().SetData(data);
  std::vector<std::string> shown{Bubble().MessageText()};
  for (int second = 0; second < 3; ++second) {
    // Ten frames of 0.1 are one second. The samples fall half a second away from each change of
    // text, so rounding in the sums cannot tip them.
    Frames(10, 0.1);
    shown.push_back(Bubble().MessageText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2s", "1s", "0s", "BARRIER_UNLOCK_COMPLETED"}));
  // 0 is a removal that has finished, unlike -1, which has none to report.
  data.barrierUnlockTime = 0;
  Bubble().SetData(data);
  EXPECT_EQ(Bubble().MessageText(), "BARRIER_UNLOCK_COMPLETED");
}

TEST_F(MapPageTest, AStartedBarrierCountsDownOnItsStagesButtonEveryFrame) {
  EXPECT_EQ(page_->FindBarrierUnlockTime(StageOf("map1", "stage1")), -1) << "no removal started";
  Frames(1, 0.1);
  EXPECT_FALSE(Button("map1", "stage1").TimerShown());

  // The first barrier of stage1 stands before its fourth floor and counts down three minutes.
  const std::string barrier = "WorkerComposite_04";
  // Exactly the barrier's cost, so the start below is allowed with nothing to spare.
  SetWallet(Factory().Stage()->Currency(), Factory().Stage()->Item(barrier)->Barrier().Cost());
  ASSERT_TRUE(Ops().barriers->StartBarrierRemoval(barrier).IsAllowed());
  const int64_t duration = Factory().Stage()->Item(barrier)->Barrier().Duration();
  // No frame has run since the start, so the whole duration is still left.
  EXPECT_EQ(page_->FindBarrierUnlockTime(StageOf("map1", "stage1")), duration);
  EXPECT_EQ(page_->FindMineShaftReadyToLevelup(StageOf("map1", "stage1")), 1)
      << "a new player can build the second floor; the barrier stands before the fourth";
  Frames(1, 0.1);
  EXPECT_TRUE(Button("map1", "stage1").TimerShown());
  EXPECT_EQ(Button("map1", "stage1").TimerText(), MetaScreens::Views::BarrierTimeText(duration));

  // 65000 milliseconds are 60000 + 5000, shown as "1m 5s". Setting the rest directly spares the
  // test from playing through the minutes.
  Get<NodeBarrierController>()->UpdateBarrierRemovalDuration("stage1", barrier, 65000);
  Frames(1, 0.1);
  EXPECT_EQ(Button("map1", "stage1").TimerText(), "1m 5s");

  // A countdown that ran out shows no timer.
  Get<NodeBarrierController>()->UpdateBarrierRemovalDuration("stage1", barrier, 0);
  Frames(1, 0.1);
  // The time found is 0 and not -1, so the removal is still on record; it is the button that hides
  // its timer at 0.
  EXPECT_EQ(page_->FindBarrierUnlockTime(StageOf("map1", "stage1")), 0);
  EXPECT_FALSE(Button("map1", "stage1").TimerShown());
  EXPECT_EQ(Button("map1", "stage1").TimerText(), "");
}

// A cloud's frames: the area rule first, then the move, from where the rule left it.
TEST(DecoCloudMovementTest, ATransferringCloudWrapsToTheOtherSideAndAYoyoCloudTurnsBack) {
  using MetaScreens::Views::Elements::DecoCloudMovement;
  Velmora::Platform::SceneWorld world;
  auto scene = world.CreateScene("Main");
  // Makes a cloud that drifts left in an area with x from 0 to 100 and y from -100 to 0. The scene
  // owns the object, so the returned reference holds as long as the scene does.
  const auto cloud = [&](const std::string& name) -> DecoCloudMovement& {
    auto object = scene->CreateObject(name);
    object->AddComponent<Velmora::Platform::Gui::RectTransform>();
    auto& movement = object->AddComponent<DecoCloudMovement>();
    movement.isLeft = true;
    movement.minLimited = {0.0f, -100.0f};
    movement.maxLimited = {100.0f, 0.0f};
    return movement;
  };
  auto& transfer = cloud("Transfer");
  transfer.isTransfer = true;
  auto& yoyo = cloud("Yoyo");
  yoyo.isYoyo = true;
  // A frame of no length starts the clouds, which draws their random speed. It has to come before
  // the loop, where the drawn speed is checked and then replaced by a fixed one.
  world.Frame(0.0);
  for (auto* movement : {&transfer, &yoyo}) {
    EXPECT_GE(movement->finalSpeed.x, movement->speedRange.x) << "drawn within its range as it starts";
    EXPECT_LE(movement->finalSpeed.x, movement->speedRange.y);
    movement->finalSpeed = {10.0f, 10.0f};
    // One unit past the left edge and halfway down, so only the horizontal limit is crossed.
    Velmora::Platform::Gui::RectTransform::Of(movement->GameObject())->SetAnchoredPosition({-1.0f, -50.0f});
    movement->Step(1.0f);
  }
  const auto x = [](DecoCloudMovement& m) {
    return Velmora::Platform::Gui::RectTransform::Of(m.GameObject())->AnchoredPosition().x;
  };
  // From -1 the cloud is put at the right edge, 100, and then moves 10 to the left: 90.
  EXPECT_FLOAT_EQ(x(transfer), 90.0f) << "back at the right edge, still moving left";
  EXPECT_TRUE(transfer.isLeft);
  // The yoyo cloud is not moved to the edge: it turns at -1 and goes 10 to the right, which makes
  // 9.
  EXPECT_FLOAT_EQ(x(yoyo), 9.0f) << "turned right";
  EXPECT_TRUE(yoyo.isRight);
  EXPECT_FALSE(yoyo.isLeft);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
