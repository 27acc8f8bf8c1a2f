// The overlay layers as a main scene container makes them, over the factory screen it builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FactoryScene/Floors/SceneBuilder.h"
#include "FactoryScreenFixture.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Effects/BackwardParticleEffectViewController.h"
#include "MainScene/Effects/FrontParticleEffectViewController.h"
#include "MainScene/Game/GameViewInstaller.h"
#include "MainScene/Game/OverlayBuilder.h"
#include "MainScene/Game/OverlayInstaller.h"
#include "MainScene/Popups/SellManagerPopupPanel.h"
#include "MainScene/Scene/FactorySceneLayout.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/Image.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Spatial/Camera.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Scenes::MainScene::Controllers::BackwardParticleEffectViewController;
using Scenes::MainScene::Controllers::FrontParticleEffectViewController;
using Scenes::MainScene::Controllers::SuccessfulPopupViewController;
using Scenes::MainScene::Panels::SellManagerPopupPanel;
using Velmora::Platform::Gui::Canvas;

// The factory screen and the overlays bound in a scene container over the shipped content set;
// frames run the loop (and its game-time timers), the tweens and the scene together.
class OverlayInstallTest : public FactoryScreenTest {
 protected:
  // Binds the test's own scene, tween runner and controllers first, then the factory screen and
  // the overlays that are made from them. The view is resolved from this container, so it is the
  // same screen the overlays work with, and one frame is played before the test goes on.
  void BuildView() override {
    sceneContainer_ = container_->CreateChild();
    auto& c = *sceneContainer_;
    c.Bind<Velmora::Platform::Scene>().FromInstance(scene_);
    // An aliasing shared_ptr with an empty owner: it points at the fixture's runner but owns
    // nothing, so the container can drop it without deleting a member. It does not keep the runner
    // alive either, so the container has to go first.
    c.Bind<Velmora::Platform::TweenRunner>().FromInstance(
        std::shared_ptr<Velmora::Platform::TweenRunner>(std::shared_ptr<void>(), &runner_));
    c.Bind<InGameController>().FromInstance(driver_);
    c.Bind<ManagerController>().FromInstance(managers_);
    c.Bind<Velmora::Platform::IAudioManager>().FromInstance(audio_);
    c.Bind<Velmora::Platform::InstallId>().FromInstance(installId_);
    MS::BindFactoryScreen(c);
    MS::BindOverlays(c);
    view_ = c.Resolve<Views::GameView>().get();
    Frame(0.02);
  }
  // The scene container is disposed before the base fixture tears down, because its bindings point
  // at the scene, the runner and other objects the fixture holds.
  void TearDown() override {
    sceneContainer_->Dispose();
    sceneContainer_.reset();
    FactoryScreenTest::TearDown();
  }

  // The loop and the scene get the same time step. A test that calls headless_.RunFrames alone
  // moves the loop's timers while the tweens and the scene stand still; the safety-time test
  // depends on that split.
  void Frame(double seconds) {
    headless_.RunFrames(1, seconds);
    Step(static_cast<float>(seconds));
  }
  // Plays whole frames of 0.02 s, so Run(0.5) is about 25 of them. A time that is no multiple of
  // 0.02 is rounded up to the next frame.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) Frame(0.02);
  }
  template <class T>
  std::shared_ptr<T> Resolve() {
    return sceneContainer_->Resolve<T>();
  }
  static int SortingOrder(const UI::View& view) { return view.GetCanvas()->SortingOrder(); }
  Velmora::Platform::SceneObject* Root(const std::string& name) const {
    for (const auto& root : scene_->RootObjects())
      if (root->Name() == name) return root.get();
    return nullptr;
  }

  std::unique_ptr<DiContainer> sceneContainer_;
};

// Only the order is fixed, not the exact numbers: back < 1000 and 2001 < popups < 5001 < front.
// The comparisons are strict, so a layer that shares a number with its neighbour fails.
TEST_F(OverlayInstallTest, EachLayerIsBoundOnItsOwnCanvasInFrontOfOrBehindTheScreens) {
  auto front = Resolve<FrontParticleEffectViewController>();
  auto back = Resolve<BackwardParticleEffectViewController>();
  auto popups = Resolve<SuccessfulPopupViewController>();
  // The factory screen's canvas is at 1000 (2001 with a page up), the main view's at 2000, and
  // 5001 while instant cash flies over the success popups.
  EXPECT_LT(SortingOrder(*back->GetView()), 1000);
  EXPECT_GT(SortingOrder(*popups->GetView()), 2001);
  EXPECT_LT(SortingOrder(*popups->GetView()), 5001);
  EXPECT_GT(SortingOrder(*front->GetView()), 5001);
  // The factory screen took the host's popup templates.
  EXPECT_NE(view_->itemUsedSuccessfulPopupPrefab.Get(), nullptr);
  EXPECT_NE(view_->prestigeSuccessfulPopupPrefab.Get(), nullptr);
  EXPECT_NE(view_->boostSuccessfulPopupPrefab.Get(), nullptr);
}

TEST_F(OverlayInstallTest, TheBackLayerPlacesCashEffectsOnTheTruckAsTheFactoryCameraSeesIt) {
  const auto layout = FactorySceneLayout::Build(*scene_, *Get<Platform::AssetStore>());
  ASSERT_NE(layout.truckPoint, nullptr);
  auto back = Resolve<BackwardParticleEffectViewController>();
  auto screen = scene_->CreateObject("Screen");
  auto& rect = screen->AddComponent<RectTransform>();
  // The spawn position is expected in this rect's units: a viewport point of (0.5, 0.25) would
  // come out at (360, 320).
  rect.SetSizeDelta({720, 1280});
  const glm::vec3 viewport = layout.camera->targetCamera->WorldToViewportPoint(layout.truckPoint->Position());
  // Both coordinates must be above zero, or a spawn position left at the origin could pass the
  // comparison below.
  ASSERT_GT(viewport.x, 0.0f);
  ASSERT_GT(viewport.y, 0.0f);
  const glm::vec3 at = back->GetCashReceiveEffectSpawnPosOnScreen(rect);
  EXPECT_NEAR(at.x, viewport.x * 720, 0.01f);
  EXPECT_NEAR(at.y, viewport.y * 1280, 0.01f);
}

TEST_F(OverlayInstallTest, AFlightToAHeaderCellGrantsOnceAndOneThatNeverLandsEndsAtItsSafetyTime) {
  auto front = Resolve<FrontParticleEffectViewController>();
  front->Start();
  // A header cell as the main view has one, far from where the icons spring.
  auto header = scene_->CreateObject("Header");
  header->AddComponent<RectTransform>();
  header->AddComponent<Canvas>();
  auto cellObject = header->CreateChild("Cell");
  cellObject->AddComponent<RectTransform>();
  auto& cell = cellObject->AddComponent<Scenes::Common::Elements::HeaderCurrencyItem>();
  auto icon = cellObject->CreateChild("Icon");
  auto& iconRect = icon->AddComponent<RectTransform>();
  // The icon sits 700 units above the spawn point and 60 to its left, so a grant at the start of
  // the flight would not be a landing.
  iconRect.SetPosition({300, 1100, 0});
  Scenes::Common::Elements::HeaderCurrencyItem::Parts parts;
  parts.resourceIcon = &icon->AddComponent<Velmora::Platform::Gui::Image>();
  cell.SetParts(parts);
  cell.Inject(std::make_shared<KeyText>(), nullptr, Get<InventoryManager>(), &runner_);
  auto spawnObject = scene_->CreateObject("Spawn");
  auto& spawn = spawnObject->AddComponent<RectTransform>();
  spawn.SetPosition({360, 400, 0});
  Frame(0.02);

  int landed = 0;
  front->CreateCurrencyCollectToHeaderItemEffect("cash", 5, spawn, &cell, [&landed] { ++landed; });
  // A flight under way has one entry here. The record is fetched now because its safety time sets
  // the length of all the waits below.
  ASSERT_EQ(front->CompleteActionDict().size(), 1u);
  const auto record = front->CompleteActionDict().begin()->second;
  ASSERT_GT(record->effectDurationSafety, 0.0f);
  // The icons have to land within three quarters of the safety time. The next run goes on to 2.75
  // times that span, well past the moment the safety timer would have granted a second time.
  Run(record->effectDurationSafety * 0.75);
  EXPECT_EQ(landed, 1) << "granted as the icons landed";
  Run(record->effectDurationSafety * 2);
  EXPECT_EQ(landed, 1) << "not again at the safety time";

  // Only the loop runs: the effect never plays its icons down, so only the safety timer ends it.
  front->CreateCurrencyCollectToHeaderItemEffect("cash", 5, spawn, &cell, [&landed] { ++landed; });
  // Stops two frames short of the safety time, then four more frames cross it. With a time of 3 s
  // that is 148 frames (2.96 s) without a grant and 152 frames (3.04 s) with one. The first
  // flight's time serves for this one too, as both are made with the same arguments.
  headless_.RunFrames(static_cast<int>(record->effectDurationSafety / 0.02) - 2, 0.02);
  EXPECT_EQ(landed, 1);
  headless_.RunFrames(4, 0.02);
  EXPECT_EQ(landed, 2);
  // Tweens and scene move again here, so icons that land after the safety time get their chance to
  // grant a second time, and must not.
  Run(2.0);
  EXPECT_EQ(landed, 2);
}

TEST_F(OverlayInstallTest, TheSuccessPopupShowsOverTheScreenUntilThePlayerTapsIt) {
  auto host = Resolve<SuccessfulPopupViewController>();
  host->Start();
  Run(0.5);
  EXPECT_FALSE(host->GetView()->Visible());
  auto& popup = host->GetPopup(*view_->itemUsedSuccessfulPopupPrefab.Get());
  // Asking twice with the same prefab gives the same instance, so the text set through this
  // reference is on the popup that is shown.
  EXPECT_EQ(&host->GetPopup(*view_->itemUsedSuccessfulPopupPrefab.Get()), &popup);
  popup.SetData("Instant cash");
  bool closed = false;
  // The callback runs when the popup has closed, not when it has appeared, so the flag stays false
  // until the tap on the dim.
  auto showing = SuccessfulPopupViewController::ShowThenAsync(popup, [&closed] { closed = true; });
  Run(0.5);
  EXPECT_TRUE(host->GetView()->Visible());
  EXPECT_TRUE(popup.GameObject().ActiveInHierarchy());
  auto* item = popup.GameObject().Find("Card/Content/Item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetComponent<Velmora::Platform::Gui::Text>()->GetText(), "Instant cash");
  popup.GameObject().Find("Dim")->GetComponent<Button>()->Press();
  Run(0.5);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(host->GetView()->Visible());
}

// Each ShowAsync task completes when its own popup is tapped away, while the host's view is
// shared. Closing the first popup must therefore complete only the first task and leave the view
// up.
TEST_F(OverlayInstallTest, TheHostStaysOnUntilTheLastOfTwoOpenPopupsCloses) {
  auto host = Resolve<SuccessfulPopupViewController>();
  host->Start();
  auto& used = host->GetPopup(*view_->itemUsedSuccessfulPopupPrefab.Get());
  auto& boost = host->GetPopup(*view_->boostSuccessfulPopupPrefab.Get());
  auto first = used.ShowAsync();
  auto second = boost.ShowAsync();
  Run(0.5);
  ASSERT_TRUE(host->GetView()->Visible());
  used.GameObject().Find("Dim")->GetComponent<Button>()->Press();
  Run(0.5);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(host->GetView()->Visible()) << "the boost popup still waits for its tap";
  EXPECT_TRUE(boost.GameObject().ActiveInHierarchy());
  boost.GameObject().Find("Dim")->GetComponent<Button>()->Press();
  Run(0.5);
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_FALSE(host->GetView()->Visible());
}

TEST_F(OverlayInstallTest, PopupsAreMadeOncePerKindAndOnlyTheRewardCollectOneIsKnownByName) {
  auto host = Resolve<SuccessfulPopupViewController>();
  host->Start();
  EXPECT_EQ(host->GetPopup(std::string()), nullptr);
  // A popup that can be made from its prefab is still not found by its class name; the lookup
  // answers null, as it does for an empty name.
  EXPECT_EQ(host->GetPopup(std::string("ItemUsedSuccessfulPopup")), nullptr);
  auto* reward = host->GetPopup(std::string("RewardItemCollectSuccessfulPopup"));
  ASSERT_NE(reward, nullptr);
  EXPECT_NE(dynamic_cast<Scenes::Common::Elements::RewardItemCollectSuccessfulPopup*>(reward), nullptr);
  EXPECT_EQ(host->GetPopup(std::string("RewardItemCollectSuccessfulPopup")), reward);

  // Shown, closed and shown again: the hidden instance is the one reused.
  auto& shown = host->ShowPopup(*view_->itemUsedSuccessfulPopupPrefab.Get());
  EXPECT_TRUE(host->GetView()->Visible());
  EXPECT_TRUE(shown.GameObject().ActiveSelf());
  shown.Show(false);
  // Show(false) hides only the popup. When it is closed by hand like this, the host has to be told
  // as well before it hides its own view.
  host->HandlePopupDisplay(false);
  EXPECT_FALSE(host->GetView()->Visible());
  EXPECT_EQ(&host->ShowPopup(*view_->itemUsedSuccessfulPopupPrefab.Get()), &shown);
  std::vector<Scenes::Common::Elements::ItemUsedSuccessfulPopup*> made;
  // The flag takes in inactive objects, so a second copy left hidden under the parent would be
  // counted.
  host->GetView()->PopupParent().GetComponentsInChildren(made, true);
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(OverlayInstallTest, AManagerRowsSellButtonOpensThePopupThatSellsAtHalfTheHireCost) {
  constexpr const char* line = "WorkerComposite_01";
  const std::string currency = Factory().Stage()->Currency();
  SetWallet(currency, BigInteger::Parse("1000000000000"));
  const std::string hired = managers_->HireNewManagerForNode(line);
  ASSERT_FALSE(hired.empty());
  Mintwell::ManagerInventoryItemPtr record;
  ASSERT_TRUE(Get<InventoryManager>()->ManagerInventory()->TryGetValue(hired, record));
  // The cost is copied out now because the sale removes the item, and record is passed again as
  // the output of the later lookup.
  const BigInteger hireCost = record->HireCost;
  // With an empty wallet the balance after the sale is exactly what the sale paid: a hire cost of
  // 1000 has to leave 500.
  SetWallet(currency, BigInteger(0));

  // Idle managers are the ones for sale.
  managers_->UnassignManager(line);
  auto& panel = *view_->inGameManagerPanel.Get();
  panel.SetData(line);
  panel.Show(true, false);
  Run(0.5);
  auto& idle = *panel.managerList.Get();
  ASSERT_EQ(idle.Count(), 1);
  ASSERT_TRUE(idle[0].SellButton()->GameObject().ActiveInHierarchy());
  idle[0].SellButton()->Press();
  Run(0.5);
  auto& popup = *panel.sellManagerPopupPanel.Get();
  EXPECT_TRUE(Shown(&popup));
  EXPECT_EQ(popup.InventoryId(), hired);
  // The text is compared with the whole hire cost, while pressing adlessButton below pays half of
  // it into the wallet.
  EXPECT_EQ(popup.amountText.Get()->GetText(), Mintwell::NumberUtil::ToFriendlyString(hireCost));

  popup.adlessButton.Get()->Press();
  Run(0.5);
  EXPECT_FALSE(Get<InventoryManager>()->ManagerInventory()->TryGetValue(hired, record));
  EXPECT_EQ(Wallet(currency), Mintwell::NumberUtil::Scale(hireCost, 0.5));
  EXPECT_FALSE(Shown(&popup));
  EXPECT_EQ(panel.managerList.Get()->Count(), 0) << "the sold manager left the panel";
}

TEST_F(OverlayInstallTest, RefreshingTheManagerPanelClosesItsSellPopup) {
  auto& panel = *view_->inGameManagerPanel.Get();
  auto& popup = *panel.sellManagerPopupPanel.Get();
  SetWallet(Factory().Stage()->Currency(), BigInteger::Parse("1000000000000"));
  const std::string hired = managers_->HireNewManagerForNode("WorkerComposite_01");
  // The popup is given its manager and shown directly, without a row's sell button, so the refresh
  // is the one thing that can close it. The refresh also clears the id, which brings the amount
  // back to "0".
  popup.SetInventoryId(hired);
  popup.Show(true, false);
  Run(0.5);
  ASSERT_TRUE(Shown(&popup));
  panel.Refresh();
  Run(0.5);
  EXPECT_EQ(popup.InventoryId(), "");
  EXPECT_FALSE(Shown(&popup));
  EXPECT_EQ(popup.amountText.Get()->GetText(), "0");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
