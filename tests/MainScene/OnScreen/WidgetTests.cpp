/*
 * Exercises the on-screen widgets one at a time, mostly without the layer data that normally fills
 * them. Tests add data to the panel's lists or set anchors on the panel, then change the wallet, a
 * node, the tutorial or the barrier state and read what the widget shows. Where a test changes the
 * model and calls no refresh, it is checking that the widget listens for itself. Scene parts that
 * a bare template lacks are attached by the test that needs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "FactoryScene/Utility/FactoryUtility.h"
#include "OnScreenFixture.h"
#include "Platform/Gui/Button.h"
#include "Platform/Spatial/Camera.h"
#include "Simulation/Barriers/NodeBarrierController.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Factory/NodeFactory.h"
#include "Simulation/Nodes/BaseNode.h"
#include "Simulation/Nodes/ProductionCompositeNode.h"
#include "Simulation/Nodes/TransportWorkerNode.h"
#include "Simulation/Nodes/WarehouseCompositeNode.h"
#include "Simulation/Nodes/WorkerNode.h"
#include "UI/Widgets/UICameraController.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Testing {
namespace {

using namespace Views::Elements;
using Platform::BigInteger;

// The cases sit on both sides of each step: nothing affordable, even a negative count, gives 0, 1
// to 9 gives 1, 10 to 49 gives 2, and 50 gives 3.
TEST(AffordableLevelMarkTest, MarksGrowAtTenAndFifty) {
  for (auto [levels, mark] :
       std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {1, 1}, {9, 1}, {10, 2}, {49, 2}, {50, 3}}) {
    EXPECT_EQ(AffordableLevelMark(levels), mark) << levels;
  }
}

// 34 and 67 lie just above one and two thirds of 100 and light two and three lamps; the fourth is
// lit at the full load. A capacity of zero leaves all of them dark instead of dividing by it.
TEST(ElevatorLightsTest, LightUpWithTheLoad) {
  using Case = std::tuple<long, long, std::vector<bool>>;
  for (const auto& [load, capacity, lights] : std::vector<Case>{
           {34, 100, {true, true, false, false}},
           {67, 100, {true, true, true, false}},
           {100, 100, {true, true, true, true}},
           {0, 100, {false, false, false, false}},
           {50, 0, {false, false, false, false}},
       }) {
    EXPECT_EQ(GameplayElevatorStorageVolumeListItem::Lights(BigInteger(load), BigInteger(capacity)), lights)
        << load << "/" << capacity;
  }
}

class WidgetTest : public OnScreenTest {
 protected:
  NodePtr Line(int index) { return Mintwell::NodeFactoryUtility::FindMineShaftNode(Factory(), index); }
  // The lookup's result is not checked, so callers pass ids taken from the stage itself.
  NodePtr NodeOf(const std::string& id) {
    NodePtr node;
    Factory().TryGetValue(id, node);
    return node;
  }
  // The storage the first line fills and the elevator empties.
  NodePtr FirstStorage() {
    // Gives null when there is no elevator, so a test asserts on the result before using it.
    auto elevator = Mintwell::NodeFactoryUtility::FindElevatorWorkerNode(Factory());
    return elevator ? Mintwell::NodeUtility::FindInputNode(*elevator, 0) : nullptr;
  }
  std::string LineId(int index) {
    return Mintwell::StageUtility::FindMineShaftGraphNode(*Factory().Stage()->RootNode(), index)->Name();
  }
};

TEST_F(WidgetTest, ABadgeMarksWhatTheWalletAffordsAndFollowsIt) {
  auto& list = *panel_->productionLineStatusPopupList.Get();
  const std::string currency = Factory().Stage()->Currency();
  // Emptied before the badge is added, so its first mark does not depend on the money the model
  // starts with.
  SetWallet(currency, BigInteger(0));
  auto& badge = list.Add({Factory().Stage(), Line(0), false});
  EXPECT_EQ(badge.Mark(), 0);
  // The amount is beyond a 64-bit integer, hence the parsing from text. It pays for at least fifty
  // levels, which gives the top mark.
  SetWallet(currency, BigInteger::Parse("1000000000000000000000000000000"));
  EXPECT_EQ(badge.Mark(), 3) << "the wallet's change redraws the badge";
  EXPECT_EQ(badge.NodeLevel(), Line(0)->Level());
}

TEST_F(WidgetTest, PooledListsReuseTheirItemsAndGrowByOne) {
  auto& list = *panel_->managerSkillButtonList.Get();
  for (int i = 0; i < 3; ++i) list.Add(Line(0));
  // The first Add fills the pool with thirty items, although only three are in use.
  EXPECT_EQ(list.PooledCount(), 30u);
  list.Clear();
  EXPECT_EQ(list.ActiveCount(), 0u);
  // Clear kept the thirty items, so only the last of these adds needs a new one, and the pool
  // grows by one rather than by another thirty.
  for (int i = 0; i < 31; ++i) list.Add(Line(0));
  EXPECT_EQ(list.PooledCount(), 31u);
  EXPECT_EQ(list.ActiveCount(), 31u);

  // Fewer places than items in use move none of them.
  auto* first = Platform::Gui::RectTransform::Of(list.ActiveItems().front()->GameObject());
  // A position unlike the one sent below, so a move would show.
  first->SetAnchoredPosition({5, 5});
  // Thirty positions for thirty-one active items: the whole update is dropped, not applied to the
  // first thirty. The next call has one for each item and moves them.
  list.UpdateItemAnchorPosition(std::vector<glm::vec2>(30, glm::vec2(100, 100)));
  EXPECT_EQ(first->AnchoredPosition(), glm::vec2(5, 5));
  list.UpdateItemAnchorPosition(std::vector<glm::vec2>(31, glm::vec2(100, 100)));
  EXPECT_EQ(first->AnchoredPosition(), glm::vec2(100, 100));
}

TEST_F(WidgetTest, ACopiedLayerWorksOnItsOwnListsAndMakesItsOwnPools) {
  auto& templateList = *panel_->managerSkillButtonList.Get();
  // Fills the original's pool before the copy is made, so the copy starts with leftover items that
  // it must not treat as its own.
  for (int i = 0; i < 3; ++i) templateList.Add(Line(0));

  auto copy = world_->Instantiate(panel_->GameObject());
  auto& copied = *copy->GetComponent<Views::GamePlayPanel>();
  // Finds the list by name below the copy and compares addresses. A reference still pointing at
  // the original panel's list would fail here even though both lists look alike.
  auto expectOwn = [&](const auto& ref, const char* name) {
    using List = std::remove_pointer_t<decltype(ref.Get())>;
    EXPECT_EQ(ref.Get(), copy->Find(name)->template GetComponent<List>()) << name;
  };
  expectOwn(copied.productionLineStatusPopupList, "Badges");
  expectOwn(copied.productionLineMachineVolumeList, "Gauges");
  expectOwn(copied.storageStatusList, "StorageTags");
  expectOwn(copied.managerSkillButtonList, "Skills");
  expectOwn(copied.unlockNewLineButtonList, "NewLine");
  expectOwn(copied.elevatorStorageStatusPopupList, "ElevatorBadge");
  expectOwn(copied.elevatorStorageVolumeList, "ElevatorLights");
  expectOwn(copied.elevatorStorageStatusList, "ElevatorAmount");
  expectOwn(copied.elevatorManagerSkillButtonList, "ElevatorSkill");
  expectOwn(copied.warehouseStatusPopupList, "WarehouseBadge");
  expectOwn(copied.warehouseManagerSkillButtonList, "WarehouseSkill");
  expectOwn(copied.workerStatusList, "WorkerTags");
  expectOwn(copied.unblockBarrierButtonList, "Barrier");

  auto& list = *copied.managerSkillButtonList.Get();
  EXPECT_EQ(list.PooledCount(), 0u) << "the template's pool stays with the template";
  list.Add(Line(0));
  // The items are counted after a frame, by which time the copied leftovers must be gone: thirty
  // new items remain, not sixty.
  Frame();
  EXPECT_EQ(list.PooledCount(), 30u);
  EXPECT_EQ(list.ActiveCount(), 1u);
  EXPECT_EQ(list.GetItems().size(), 30u) << "the copied items of the template's pool are gone";
  // Adding to the copy leaves the original's three active items alone.
  EXPECT_EQ(templateList.ActiveCount(), 3u);
}

TEST_F(WidgetTest, TheBarrierWidgetFollowsTheCountdownTheDriverStartedUnderTheStageName) {
  const std::string id = LineId(Mintwell::StageUtility::FingBarrierIndex(*Factory().Stage(), 1));
  auto barriers = Get<Mintwell::NodeBarrierController>();
  // The stage's name and its asset id may differ; the driver keys removals by the name.
  Factory().Stage()->stageName = "Burger Town";
  // A single null anchor still counts as a place, so one widget is made for the barrier node.
  panel_->SetUnblockBarrierAnchors({nullptr}, {NodeOf(id)});
  Frame();
  auto* widget = panel_->unblockBarrierButtonList.Get()->GetOne();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->PageId(), GameplayUnblockBarrierButton::RequestPage);

  barriers->StartBarrierRemoval("Burger Town", id, 180000);
  // Refreshed by hand so that the progress page can be checked at once, without waiting for the
  // widget's own update.
  widget->Refresh();
  EXPECT_EQ(widget->PageId(), GameplayUnblockBarrierButton::ProgressPage);
  // Ends the countdown without a refresh, so the widget has to notice it during the frames that
  // follow.
  barriers->UpdateBarrierRemovalDuration("Burger Town", id, 0);
  // 51 frames of 0.02 s make 1.02 s, just over the second the widget is allowed.
  for (int i = 0; i < 51; ++i) Frame(0.02);
  EXPECT_EQ(widget->PageId(), GameplayUnblockBarrierButton::CompletePage) << "within a second";
  // Takes the changed name off the stage object again.
  Factory().Stage()->stageName = Factory().Stage()->Name();
}

TEST_F(WidgetTest, TheNewLineWidgetReportsTheLineAndHowToPay) {
  auto& list = *panel_->unlockNewLineButtonList.Get();
  std::vector<std::pair<std::string, std::string>> clicks;
  auto sub =
      list.ItemClicked.Subscribe([&](auto&, const GameplayUnlockNewLineButtonList::ItemClickedEventArgs& e) {
        // Each click is stored as the line's id with the chosen payment, so both the sender and
        // the order of presses can be compared.
        clicks.emplace_back(e.Data, e.option);
      });
  // Buttons as a scene would give the template.
  auto& item = list.Add({Factory().Stage()->Currency(), NodeOf(LineId(1))});
  // The buttons are attached to an item already in use, because the bare template has none.
  auto coin = MakeObject("Coin", &item.GameObject());
  auto super = MakeObject("Super", &item.GameObject());
  item.unblockByCoinButton.Set(&coin->AddComponent<Platform::Gui::Button>());
  item.unblockBySuperCashButton.Set(&super->AddComponent<Platform::Gui::Button>());
  // Clearing and adding again takes the same item from the pool and sets it up anew, now with its
  // buttons in place. The presses below go through the earlier reference, so they rely on that
  // reuse.
  list.Clear();
  list.Add({Factory().Stage()->Currency(), NodeOf(LineId(1))});
  Frame();
  item.unblockByCoinButton.Get()->Press();
  item.unblockBySuperCashButton.Get()->Press();
  EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{LineId(1), "coin"},
                                                                      {LineId(1), "super cash"}}));
}

// Hands out one given camera without owning it; the test's scene object keeps the camera alive.
class FixedCamera : public UI::IInGameCameraController {
 public:
  explicit FixedCamera(Platform::Camera* camera) : camera_(camera) {}
  Platform::Camera* GetTargetCamera() const override { return camera_; }

 private:
  Platform::Camera* camera_;
};

TEST_F(WidgetTest, EachAnchorWithADatumGetsOneWidgetAndThePooledRestStayHidden) {
  const auto line = Factory()["WorkerComposite_01"];
  std::vector<std::shared_ptr<Platform::SceneObject>> points;
  for (int i = 0; i < 3; ++i) points.push_back(scene_->CreateObject("Point" + std::to_string(i)));
  // Takes the first n of the three points, so n must not exceed 3.
  const auto anchors = [&points](size_t n) {
    std::vector<Platform::Transform*> list;
    for (size_t i = 0; i < n; ++i) list.push_back(&points[i]->GetTransform());
    return list;
  };
  struct Case {
    const char* name;
    size_t anchors, data, shown;
  };
  // The number shown is the smaller of the two counts: 3 anchors with 1 datum give 1, and so does
  // 1 anchor with 3 data.
  const Case cases[] = {{"as many data as anchors", 2, 2, 2},
                        {"fewer data than anchors", 3, 1, 1},
                        {"more data than anchors", 1, 3, 1},
                        {"no anchors", 0, 2, 0}};
  auto& list = *panel_->productionLineMachineVolumeList.Get();
  // All cases run on the same list, so each must also put away what the one before it left. Going
  // from two widgets to one has to hide the second.
  for (const Case& c : cases) {
    // The same node is repeated for every datum; widgets are given out by place and are not merged
    // by node.
    panel_->SetProductionLineMachineVolumeAnchors(anchors(c.anchors), std::vector<NodePtr>(c.data, line));
    Frame();
    EXPECT_EQ(list.ActiveCount(), c.shown) << c.name;
    // Counts every visible item in the pool, which catches one that is no longer in use but still
    // drawn. ActiveCount alone would miss it.
    size_t drawn = 0;
    for (auto* item : list.GetItems()) drawn += item->GameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(drawn, c.shown) << c.name;
  }
}

TEST_F(WidgetTest, AWidgetFollowsItsAnchorOnScreenAndLeavesTheScreenWhileItsAnchorIsHidden) {
  auto eye = scene_->CreateObject("Eye");
  // Moved back along z so that the anchors, left at the position they were created with, are in
  // front of the camera.
  eye->GetTransform().SetPosition({0, 0, -10});
  auto& camera = eye->AddComponent<Platform::Camera>();
  panel_->SetInGameCameraController(std::make_shared<FixedCamera>(&camera));
  auto shown = scene_->CreateObject("Shown");
  auto hidden = scene_->CreateObject("Hidden");
  hidden->SetActive(false);
  const auto line = Factory()["WorkerComposite_01"];
  panel_->SetProductionLineMachineVolumeAnchors({&shown->GetTransform(), &hidden->GetTransform()},
                                                {line, line});
  Frame();
  const auto items = panel_->productionLineMachineVolumeList.Get()->ActiveItems();
  // The hidden anchor's widget is still in use; it is its position that takes it off the screen,
  // not its active flag.
  ASSERT_EQ(items.size(), 2u);
  const auto at = [](const auto* item) {
    return Platform::Gui::RectTransform::Of(item->GameObject())->AnchoredPosition();
  };
  EXPECT_LT(std::abs(at(items[0]).x), 10000.0f) << "on the screen, where the camera sees its anchor";
  EXPECT_LT(at(items[1]).x, -10000.0f)
      << "a hidden anchor (a cart not bought yet) puts its widget off the screen";
  hidden->SetActive(true);
  Frame();
  // Neither anchor was moved, so both widgets must end at the same x once both anchors are
  // visible.
  EXPECT_FLOAT_EQ(at(items[1]).x, at(items[0]).x) << "shown again with its anchor, at the same point";
}

TEST_F(WidgetTest, AStorageTagFollowsItsAmountAndHidesItAtZeroWhenAskedTo) {
  auto storage = FirstStorage();
  ASSERT_TRUE(storage);
  storage->SetOutputResource(Mintwell::VLResource(BigInteger(0)));
  auto& tag = panel_->storageStatusList.Get()->Add({Factory().Stage(), storage});
  // The amount display is attached after the tag was added, so the tag needs the explicit Refresh
  // below to take it into account.
  auto& price = MakeObject("Amount", &tag.GameObject())->AddComponent<Common::Elements::PriceItem>();
  tag.priceItem.Set(&price);
  tag.hideWhenZero = true;
  tag.Refresh();
  EXPECT_FALSE(price.GameObject().ActiveSelf()) << "nothing stored";
  // No refresh from here on: the tag must react to the node's change by itself, both when goods
  // arrive and when they run out.
  storage->SetOutputResource(Mintwell::VLResource(BigInteger(1234)));
  EXPECT_TRUE(price.GameObject().ActiveSelf()) << "goods arrived";
  EXPECT_EQ(price.Data().volume, BigInteger(1234));
  storage->SetOutputResource(Mintwell::VLResource(BigInteger(0)));
  EXPECT_FALSE(price.GameObject().ActiveSelf());

  panel_->storageStatusList.Get()->Clear();
  // Changes the node after the tag was cleared. The price must keep the 0 it showed last; a 5
  // would mean that the tag still listens to its old node.
  storage->SetOutputResource(Mintwell::VLResource(BigInteger(5)));
  EXPECT_FALSE(tag.GameObject().ActiveSelf()) << "a cleared tag stays hidden";
  EXPECT_EQ(price.Data().volume, BigInteger(0)) << "and follows nothing";
}

TEST_F(WidgetTest, AWorkerTagShowsItsLoadingOnlyWhileItTakesOrHandsOverGoods) {
  auto line = std::dynamic_pointer_cast<Mintwell::ProductionCompositeNode>(Line(0));
  std::shared_ptr<Mintwell::WorkerNode> worker;
  // Takes the first child that is a worker and passes over other kinds of node.
  for (const auto& child : line->Children())
    if (!worker) worker = std::dynamic_pointer_cast<Mintwell::WorkerNode>(child);
  ASSERT_TRUE(worker);
  auto& tag = panel_->workerStatusList.Get()->Add({Factory().Stage(), worker});
  auto progress = MakeObject("Progress", &tag.GameObject());
  tag.progressContent.Set(Platform::Gui::RectTransform::Of(*progress));
  tag.progressBarValue.Set(&MakeObject("Fill", progress.get())->AddComponent<Platform::Gui::Image>());
  tag.Refresh();
  // Loading states alternate with moving ones, so each step has to switch the progress display and
  // a stale value cannot pass.
  for (auto [state, shown] : std::vector<std::pair<Mintwell::WorkerState, bool>>{
           {Mintwell::WorkerState::Receiving, true},
           {Mintwell::WorkerState::MovingToOutput, false},
           {Mintwell::WorkerState::Sending, true},
           {Mintwell::WorkerState::MovingToInput, false},
       }) {
    // Only the worker changes; the tag is not refreshed, so it has to follow the state by itself.
    worker->ChangeState(state);
    EXPECT_EQ(progress->ActiveSelf(), shown) << static_cast<int>(state);
  }

  // A node that is no worker shows its amount alone.
  worker->ChangeState(Mintwell::WorkerState::Receiving);
  // The worker was just put back into Receiving, so the progress display is on at this point.
  // Giving the same tag a storage node must turn it off while the tag stays visible.
  tag.SetData({Factory().Stage(), FirstStorage()});
  EXPECT_TRUE(tag.GameObject().ActiveSelf());
  EXPECT_FALSE(progress->ActiveSelf());
}

// A warehouse badge list whose template has the boost tag's parts.
class WarehouseBadgeTest : public WidgetTest {
 protected:
  // Hangs the list below the panel, or at the root of the scene if there is none. The badge's
  // parts are all built below the template, so that an item copied from it has parts of its own.
  WarehouseStatusPopupList& MakeBadges() {
    auto object = MakeObject("WarehouseBoostBadges", panel_ ? &panel_->GameObject() : nullptr);
    auto& list = object->AddComponent<WarehouseStatusPopupList>();
    auto templ = MakeObject("WarehouseBoostBadge");
    templ->SetActive(false);
    auto& badge = templ->AddComponent<WarehouseStatusPopup>();
    auto column = MakeObject("BoostColumn", templ.get());
    badge.boostColumn.Set(&column->AddComponent<Platform::Gui::Button>());
    auto icon = MakeObject("BoostIcon", column.get());
    badge.boostIconContent.Set(Platform::Gui::RectTransform::Of(*icon));
    badge.boostBackgroundImage.Set(
        &MakeObject("Background", icon.get())->AddComponent<Platform::Gui::Image>());
    badge.boostMultiplierText.Set(&MakeObject("Multiplier", icon.get())->AddComponent<Platform::Gui::Text>());
    auto timer = MakeObject("RemainingTimer", column.get());
    badge.remainingTimerContent.Set(Platform::Gui::RectTransform::Of(*timer));
    badge.remainingTimeText.Set(&MakeObject("Time", timer.get())->AddComponent<Platform::Gui::Text>());
    // Only the tutorial is supplied. The tests do without the other two services by passing boost
    // values to ShowBoost directly.
    badge.InjectBoost({nullptr, nullptr, tutorial_});
    list.SetTemplate(&badge);
    list.Inject(container_.get());
    templates_.push_back(templ);
    return list;
  }
  NodePtr Warehouse() { return Mintwell::NodeFactoryUtility::FindWarehouseCompositeNode(Factory()); }
};

TEST_F(WarehouseBadgeTest, TheBoostTagShowsTheMultiplierAndTheTimeLeftOfATimedBoost) {
  auto& list = MakeBadges();
  // The cast holds because MakeBadges used a WarehouseStatusPopup as the template.
  auto& badge = static_cast<WarehouseStatusPopup&>(list.Add({Factory().Stage(), Warehouse(), false}));
  Frame();
  const auto shown = [](const auto& ref) { return ref.Get()->GameObject().ActiveSelf(); };
  struct Case {
    float multiplier;
    std::int64_t remainingMs;
    bool icon;
    std::string text;
    bool timer;
  };
  // The icon depends on the multiplier and the timer on the time left: 3.0 with 0 ms shows the
  // icon alone, and 1.0 shows neither. Trailing zeros are dropped, so 3.0 reads as 3 while 1.25
  // keeps both decimals. The two escaped bytes are the multiplication sign in UTF-8.
  for (const Case& c : std::vector<Case>{
           {2.5f, 90'000, true, "2.5\xC3\x97", true},
           {3.0f, 0, true, "3\xC3\x97", false},
           {1.25f, 3'600'000, true, "1.25\xC3\x97", true},
           {1.0f, 0, false, "", false},
       }) {
    badge.ShowBoost(c.multiplier, c.remainingMs, 1.0f);
    EXPECT_EQ(shown(badge.boostIconContent), c.icon) << c.multiplier;
    // Without the icon the text is not compared, since nobody sees it.
    if (c.icon) EXPECT_EQ(badge.boostMultiplierText.Get()->GetText(), c.text);
    EXPECT_EQ(shown(badge.remainingTimerContent), c.timer) << c.multiplier;
  }
  // The last case hid the timer, so a timed boost is shown again before its text is read. 90,000
  // ms are 90 s, or 1m 30s.
  badge.ShowBoost(2.5f, 90'000, 1.0f);
  EXPECT_EQ(badge.remainingTimeText.Get()->GetText(), "1m 30s");
}

TEST_F(WarehouseBadgeTest, TheBoostButtonWaitsForTheShopTutorialAndReportsEachTapOnce) {
  tutorial_->complete = false;
  auto& list = MakeBadges();
  int clicks = 0;
  auto subscription = list.boostItemClicked.Subscribe([&](auto&) { ++clicks; });
  // Five rounds of clearing and adding set up the pooled badge again and again while the tutorial
  // is held. Wiring the button or waiting for the tutorial more than once would show later as
  // extra clicks.
  for (int i = 0; i < 5; ++i) {
    list.Clear();
    list.Add({Factory().Stage(), Warehouse(), false});
    Frame();
  }
  auto& badge = static_cast<WarehouseStatusPopup&>(*list.ActiveItems().front());
  EXPECT_FALSE(badge.boostColumn.Get()->GameObject().ActiveSelf()) << "hidden before the shop's tutorial";
  // The button must appear straight from the tutorial's callback, as no frame or refresh comes
  // between this and the check.
  tutorial_->Complete();
  EXPECT_TRUE(badge.boostColumn.Get()->GameObject().ActiveSelf());
  badge.boostColumn.Get()->Press();
  EXPECT_EQ(clicks, 1) << "refreshes wire a badge once";
  // Calls the handler for the badge itself, which must not raise the boost event, so the count
  // stays at 1.
  badge.HandleOnClick();
  EXPECT_EQ(clicks, 1) << "a tap on the badge itself is no boost tap";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Testing
