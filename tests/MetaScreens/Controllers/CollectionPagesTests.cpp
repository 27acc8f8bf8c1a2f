// The outfits page and the chest page over the shipped outfits and chests, headless: the outfit
// list's order and the detail's activation through the outfit operations, and a chest's cards
// dealt on their timings into a row that one opening has to itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/OutfitOperations.h"
#include "MetaScreens/Controllers/OpenChestViewController.h"
#include "MetaScreens/Controllers/OutfitViewController.h"
#include "MetaScreens/Views/OpenChestView.h"
#include "MetaScreens/Views/OutfitView.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/Inventories.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::OpenChestViewController;
using MetaScreens::Controllers::OutfitViewController;

// Holds what the outfit and the chest page share. SetUp builds no page: each test fills the
// inventory first and then calls Open of its own fixture, which draws from that state.
class CollectionPageTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    links_ = std::make_shared<DeepLink::DeepLinkManager>();
    // The cells take the router from the container.
    container_->Bind<DeepLink::DeepLinkManager>().FromInstance(links_);
    // Notes the authority of each activated link, so a test can check where a button leads without
    // any navigation taking place.
    routes_ = std::make_unique<Velmora::Platform::Disposable>(links_->DeepLinkActivated.Subscribe(
        [this](const auto&, const DeepLink::DeepLinkEventArgs& e) { seenRoutes_.push_back(e.Authority); }));
  }
  // Dispose is what ends the page's work, because the derived fixture's controller_ still holds
  // the same object after page_ is reset. page_ is null when a test never opened a page.
  void TearDown() override {
    if (page_) page_->Dispose();
    page_.reset();
    // The callback writes to seenRoutes_, which is declared after routes_ and so destroyed before
    // it; ending the subscription here keeps it from outliving the list.
    routes_.reset();
    runner_.KillAll();
    SettleSaves();
    PlayerModelTest::TearDown();
  }
  // Advances tweens and world in one go, without splitting the time into frames, so a test can
  // stop just before or just after a deadline.
  void Step(float seconds) {
    runner_.Update(seconds, seconds);
    world_.Frame(seconds);
  }
  void SetChests(int32_t common, int32_t rare) {
    Get<InventoryManager>()->ChestInventory()->SetItem("Chest_Common", common);
    Get<InventoryManager>()->ChestInventory()->SetItem("Chest_Rare", rare);
  }
  // The outfit is held with this many cards but not worn, so the default stays the worn one.
  void Own(const std::string& id, int32_t cards) {
    Get<InventoryManager>()->OutfitInventory()->SetItem(id, OutfitInventoryTuple(id, cards, false));
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  std::shared_ptr<DeepLink::DeepLinkManager> links_;
  std::unique_ptr<Velmora::Platform::Disposable> routes_;
  std::vector<std::string> seenRoutes_;
  // Kept as the base type so that TearDown can dispose either page; Open sets it to the same
  // object as controller_.
  std::shared_ptr<UI::ViewController<>> page_;
};

class OutfitPageTest : public CollectionPageTest {
 protected:
  // To be called after the inventory is set up. The view is injected before the controller starts,
  // and the closing step lets the cells start before a test reads them.
  void Open() {
    view_ = &MetaScreens::Views::BuildOutfitView(*scene_, runner_);
    UI::InjectHierarchy(*container_, view_->GameObject());
    OutfitViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.deepLinkManager = links_;
    s.inventoryManager = Get<InventoryManager>();
    s.outfits = Ops().outfits;
    s.nodeFactoryCollection = Get<NodeFactoryCollection>();
    controller_ =
        std::make_shared<OutfitViewController>(container_.get(), frames_.AsObservable(), view_, std::move(s));
    page_ = controller_;
    controller_->Start();
    controller_->Show(true, true);
    Step(1);
  }
  // The ids in list order; the shop cell has an empty id.
  std::vector<std::string> Listed() {
    std::vector<std::string> ids;
    for (auto* item : view_->OutfitItemList.Get()->GetItems()) ids.push_back(item->Data());
    return ids;
  }
  // Looks only through the cells of the tab now shown and gives null for any other id. Callers use
  // the result directly, so they must ask for a listed one.
  MetaScreens::Views::OutfitItem* Cell(const std::string& id) {
    for (auto* item : view_->OutfitItemList.Get()->GetItems())
      if (item->Data() == id) return item;
    return nullptr;
  }
  // Reads the tick image itself, so it tells what the cell shows and not what the inventory holds.
  bool Ticked(const std::string& id) {
    return Cell(id)
        ->GameObject()
        .Find("Toggle/Background/Tick")
        ->GetComponent<Velmora::Platform::Gui::Image>()
        ->Enabled();
  }

  MetaScreens::Views::OutfitView* view_ = nullptr;
  std::shared_ptr<OutfitViewController> controller_;
};

TEST_F(OutfitPageTest, EachTabListsTheShopCellFirstThenOwnedOutfitsThenTheRarestAndShowsTheWornOne) {
  Own("outfit_elevator_bellhop", 2);
  // Two chests of a single kind, so that a badge counting chests would read 2 and one counting
  // kinds reads 1.
  Get<InventoryManager>()->ChestInventory()->SetItem("Chest_Common", 2);
  Open();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"", "outfit_elevator_bellhop", "outfit_elevator_default",
                                                "outfit_elevator_astronaut", "outfit_elevator_pilot"}))
      << "owned by level, then the others by rarity";
  // The detail opens on the worn outfit, although it stands third in the list behind the shop cell
  // and the bellhop.
  EXPECT_EQ(controller_->OutfitId(), "outfit_elevator_default");
  // The shop cell leads away from the page, so it offers no toggle to select it.
  EXPECT_FALSE(Cell("")->GetToggle()->GameObject().ActiveSelf());
  EXPECT_EQ(view_->ChestBadgeText.Get()->GetText(), "1") << "one kind of chest, two chests";

  view_->WarehouseToggle.Get()->Press();
  Step(0.1f);  // the new cells start
  EXPECT_EQ(Listed().front(), "");
  EXPECT_EQ(controller_->OutfitId(), "outfit_warehouse_default");
  Cell("")->GameObject().Find("Shop")->GetComponent<UI::Kit::KitButton>()->Press();
  // Comparing the whole list also proves that opening the page and changing the tab routed
  // nowhere.
  EXPECT_EQ(seenRoutes_, std::vector<std::string>{"shop"});
}

TEST_F(OutfitPageTest, ActivatingTheShownOutfitMovesTheTickAtOnceAndTheWornOneCannotBeActivated) {
  Own("outfit_elevator_pilot", 9);
  Open();
  EXPECT_FALSE(view_->ActivateButton.Get()->IsInteractable()) << "the default is worn";
  // Selecting only brings the outfit into the detail; the default is still worn, which is why the
  // button can now be pressed.
  Cell("outfit_elevator_pilot")->SetOn(true);
  ASSERT_EQ(controller_->OutfitId(), "outfit_elevator_pilot");
  ASSERT_TRUE(view_->ActivateButton.Get()->IsInteractable());
  EXPECT_EQ(view_->EffectText.Get()->GetText(), "effect_2") << "the key, as no texts are bound";
  // No Step follows the press, so the inventory, the detail's tick and both cells must have
  // changed within the press itself.
  view_->ActivateButton.Get()->Press();
  EXPECT_TRUE(Get<InventoryManager>()->OutfitInventory()->Item("outfit_elevator_pilot").active);
  EXPECT_TRUE(view_->TickImage.Get()->Enabled());
  EXPECT_FALSE(view_->ActivateButton.Get()->IsInteractable());
  EXPECT_TRUE(Ticked("outfit_elevator_pilot"));
  EXPECT_FALSE(Ticked("outfit_elevator_default"));

  // An outfit not owned shows its preview and no activation.
  Cell("outfit_elevator_astronaut")->SetOn(true);
  // The button is hidden here, unlike for the worn outfit, where it only cannot be pressed.
  EXPECT_FALSE(view_->ActivateButton.Get()->GameObject().ActiveSelf());
  EXPECT_TRUE(view_->AdditionalEffectTransform->ActiveSelf()) << "rarity 3 has an additional effect";
}

TEST_F(OutfitPageTest, ThePageIsLockedUntilItsMachineIsBuilt) {
  Open();
  EXPECT_TRUE(view_->LockTransform->ActiveSelf());
  // The stage and the node come from the data's defaults, so the test follows the shipped setting.
  // The cast is needed to look up a node by its id.
  auto factory = (*Get<NodeFactoryCollection>())[Get<DataManager>()->Default("COLLECTIBLES_UNLOCK_STAGE")];
  auto node = (*std::static_pointer_cast<NodeFactory>(
      factory))[Get<DataManager>()->Default("COLLECTIBLES_UNLOCK_NODE")];
  node->SetLevel(1);
  // The level was set on the node directly; the refresh makes the page read it again. Level 1 is
  // enough to count as built.
  controller_->Refresh();
  EXPECT_FALSE(view_->LockTransform->ActiveSelf());
}

class ChestPageTest : public CollectionPageTest {
 protected:
  void Open() {
    view_ = &MetaScreens::Views::BuildOpenChestView(*scene_, runner_);
    UI::InjectHierarchy(*container_, view_->GameObject());
    OpenChestViewController::Services s;
    s.deepLinkManager = links_;
    s.inventoryManager = Get<InventoryManager>();
    s.outfits = Ops().outfits;
    // The page gets the very runner that Step advances, so its timing follows the test's steps.
    s.runner = &runner_;
    controller_ = std::make_shared<OpenChestViewController>(container_.get(), frames_.AsObservable(), view_,
                                                            std::move(s));
    page_ = controller_;
    controller_->Start();
    controller_->Show(true, true);
    Step(1);
  }
  // Does nothing when no cell has this id, so a test should first know that the chest is listed.
  void Tap(const std::string& chestId) {
    for (auto* item : view_->ChestItemList.Get()->GetItems())
      if (item->Data() == chestId) item->GetButton()->Press();
  }
  // The cards in the result row so far, which grows during an opening.
  int Dealt() { return view_->ChestResultItemList.Get()->Count(); }
  int32_t Chests(const std::string& id) { return Get<InventoryManager>()->ChestInventory()->Item(id); }
  // Tells whether the button takes a press; during the dealing it is visible but does not.
  bool CanClose() { return view_->ResultCloseButton.Get()->IsInteractable(); }

  MetaScreens::Views::OpenChestView* view_ = nullptr;
  std::shared_ptr<OpenChestViewController> controller_;
};

TEST_F(ChestPageTest, TheCardsComeEightHundredMillisecondsAfterTheTapThenEveryFourHundred) {
  SetChests(1, 0);
  Open();
  ASSERT_EQ(view_->ChestItemList.Get()->Count(), 1);
  Tap("Chest_Common");
  EXPECT_EQ(Chests("Chest_Common"), 0) << "opened at the tap";
  EXPECT_TRUE(view_->ResultCloseButton.Get()->GameObject().ActiveSelf());
  EXPECT_FALSE(CanClose());
  // Stops 10 ms short of the first card at 0.8 s; the next step ends at 0.81 s, just past it.
  Step(0.79f);
  EXPECT_EQ(Dealt(), 0);
  Step(0.02f);
  EXPECT_EQ(Dealt(), 1);
  int dealt = 1;
  // The limit of 20 ends the loop should the dealing never finish.
  while (controller_->Revealing() && dealt < 20) {
    // Each round lasts 0.38 + 0.02 = 0.4 s, which keeps the 10 ms margin: from 0.81 s the checks
    // fall at 1.19 s and 1.21 s, around the second card at 1.2 s.
    Step(0.38f);
    EXPECT_EQ(Dealt(), dealt) << "not before 400 ms";
    Step(0.02f);
    // The last round brings no card, only the end of the dealing, so it leaves before expecting
    // one more.
    if (!controller_->Revealing()) break;
    ++dealt;
    EXPECT_EQ(Dealt(), dealt);
    EXPECT_FALSE(CanClose());
  }
  EXPECT_TRUE(CanClose()) << "400 ms after the last card";

  view_->ResultCloseButton.Get()->Press();
  EXPECT_EQ(view_->ChestItemList.Get()->Count(), 0);
  EXPECT_EQ(seenRoutes_, std::vector<std::string>{"back"}) << "no chest left: the page leaves";
}

TEST_F(ChestPageTest, AnotherChestTappedWhileCardsAreDealtIsRefusedUntilTheyAreAllDealt) {
  SetChests(1, 1);
  Open();
  Tap("Chest_Common");
  // 0.9 s lies between the first card at 0.8 s and the second at 1.2 s, so the tap below falls in
  // the middle of the dealing.
  Step(0.9f);
  ASSERT_EQ(Dealt(), 1);
  Tap("Chest_Rare");
  EXPECT_EQ(Chests("Chest_Rare"), 1) << "not opened";
  EXPECT_EQ(Dealt(), 1) << "the row keeps the first chest's cards";
  while (controller_->Revealing()) Step(0.1f);
  // Read before the next tap, because a new opening empties the row.
  const int first = Dealt();
  Tap("Chest_Rare");
  EXPECT_EQ(Chests("Chest_Rare"), 0);
  EXPECT_EQ(Dealt(), 0) << "a new opening starts an empty row";
  // The second opening waits its own 0.8 s from its tap.
  Step(0.81f);
  EXPECT_EQ(Dealt(), 1);
  EXPECT_GE(first, 1);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
