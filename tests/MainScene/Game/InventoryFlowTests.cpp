/*
 * Drives the path from an inventory cell through the item-use overlay to the success popup, plus
 * the shop links in the same lists. The fixture builds the panels, lists and popup host by hand
 * and hangs them on the view. It then overrides Services() so the controller gets a recording
 * audio manager, a deep-link manager and the fixture's own popup controller. Tests start the
 * screen, press cells and buttons, and let time pass with Step between presses. Results are read
 * back from the inventories, the recorded cue names, the collected links and the visibility of
 * overlay and popup.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/DeepLink/DeepLinkManager.h"
#include "FlowFixture.h"
#include "MainScene/Controllers/SuccessfulPopupViewController.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/IAudioManager.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "UI/Common/SuccessPopups.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Scenes::Common::Elements::ItemUsedSuccessfulPopup;
using Scenes::MainScene::Controllers::SuccessfulPopupViewController;
using Scenes::MainScene::Views::GameView;
using Scenes::MainScene::Views::InGameInventoryPanel;
using Scenes::MainScene::Views::InGameItemUseConfirmationPanel;
using Scenes::MainScene::Views::InventoryItemDataList;
using Scenes::MainScene::Views::InventoryItemDataListItem;
using Scenes::MainScene::Views::SuccessfulPopupView;

// Stands in for the real audio manager and logs only cues played by name. The overload taking a
// clip object records nothing, so a sound played that way would not show up in `played`. Both
// return a null source, as there is nothing to stop later.
class RecordingAudio final : public Platform::IAudioManager {
 public:
  void Load(const std::vector<std::string>&) override {}
  void Unload(const std::vector<std::string>&) override {}
  Platform::AudioSource* PlaySFX(const std::shared_ptr<Platform::AudioClip>&, Platform::Transform*,
                                 bool) override {
    return nullptr;
  }
  Platform::AudioSource* PlaySFX(std::string_view name, Platform::Transform*, bool) override {
    // Copied into an owned string, because the view need not outlive the call.
    played.emplace_back(name);
    return nullptr;
  }
  void StopSFX(Platform::AudioSource&) override {}
  std::vector<std::string> played;
};

// The inventory page, the item-use overlay and the success popup's host on the factory screen.
class InventoryFlowTest : public FlowTest {
 protected:
  // Everything is wired before a test calls StartScreen(). The base set-up comes first, since
  // view_, the runner and the frame source used below belong to it.
  void SetUp() override {
    FlowTest::SetUp();
    auto& root = view_->GameObject();
    inventory_ = &Panel<InGameInventoryPanel>(root, "Inventory");
    inventory_->Inject(Get<DataManager>(), Get<InventoryManager>(), Get<BoostController>(),
                       Get<GameSave::PlayerSaveDataManager>());
    boosts_ = &List(*inventory_, "Boosts");
    instants_ = &List(*inventory_, "Instants");
    inventory_->SetLists(boosts_, instants_, nullptr);
    view_->inGameInventoryPanel.Set(inventory_);

    overlay_ = &Panel<InGameItemUseConfirmationPanel>(root, "Use");
    overlay_->Inject(Get<DataManager>(), Ops().rewards, std::make_shared<KeyText>());
    useButton_ = &Part<Platform::Gui::Button>(*overlay_, "UseButton");
    overlay_->SetButtons(useButton_, nullptr, nullptr);
    view_->inGameItemUseConfirmationPanel.Set(overlay_);
    // These names are the strings the cases list as expected cues, so renaming one means changing
    // the UseCase entries too.
    view_->useBoostAudioClip.name = "use_boost";
    view_->useInstantCashAudioClip.name = "use_instant_cash";

    auto hostObject = Object("Popups");
    hostObject->AddComponent<Platform::Gui::CanvasGroup>();
    auto& hostView = hostObject->AddComponent<SuccessfulPopupView>();
    hostView.Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);
    auto popupObject = Object("ItemUsed");
    popupTemplate_ = &popupObject->AddComponent<ItemUsedSuccessfulPopup>();
    auto& dim = Part<Platform::Gui::Button>(*popupTemplate_, "Dim");
    popupTemplate_->SetParts(&popupObject->AddComponent<Platform::Gui::CanvasGroup>(), &dim, nullptr,
                             nullptr);
    // The same template is the key Popup() passes to the popup controller, so the test and the
    // screen end up at the same popup.
    view_->itemUsedSuccessfulPopupPrefab.Set(popupTemplate_);
    popups_ = std::make_shared<SuccessfulPopupViewController>(nullptr, frames_.AsObservable(), &hostView);
    popups_->Initialize();
    popups_->Start();
    world_.Frame(0.0);
    // Flattens each activated link to one string, the authority followed by " key=value" for each
    // query, so a test can compare whole links in order.
    links_ = deepLinks_->DeepLinkActivated.Subscribe(
        [this](const DeepLink::DeepLinkManager&, const DeepLink::DeepLinkEventArgs& e) {
          std::string link = e.Authority;
          for (const auto& [key, value] : e.Queries) link += " " + key + "=" + value;
          opened_.push_back(link);
        });
  }
  void TearDown() override {
    // Disposed while the scene is still up, because the controller was given a plain pointer to
    // its host view.
    popups_->Dispose();
    FlowTest::TearDown();
  }
  // audio_ and deepLinks_ exist from construction, but popups_ is null until SetUp has built it,
  // so the result is complete only after that point.
  Controller::Services Services() override {
    auto s = FlowTest::Services();
    s.audioManager = audio_;
    s.deepLinkManager = deepLinks_;
    s.successfulPopupViewController = popups_;
    return s;
  }
  InventoryItemDataList& List(Platform::Component& owner, const std::string& name) {
    auto& list = Part<InventoryItemDataList>(owner, name);
    auto cell = Object(name + "Cell");
    auto& item = cell->AddComponent<InventoryItemDataListItem>();
    item.Inject(Get<DataManager>(), nullptr, Get<InventoryManager>(), nullptr,
                Get<GameSave::PlayerSaveDataManager>());
    item.SetButton(&Part<Platform::Gui::Button>(item, "Press"));
    list.SetTemplate(&item);
    // Keeps a shared reference to the cell for the fixture's life, as the list was handed only a
    // plain pointer to the item on it.
    templates_.push_back(cell);
    return list;
  }
  // Presses the cell of `id` in the list.
  void Press(InventoryItemDataList& list, const std::string& id) {
    // An id with no cell presses nothing and raises no failure here; the expectation after the
    // call has to catch it.
    for (auto* item : list.GetItems())
      if (item->Data() == id) item->GetButton()->Press();
  }
  ItemUsedSuccessfulPopup& Popup() { return popups_->GetPopup(*popupTemplate_); }
  Mintwell::IntInventory& Boosts() { return *Get<InventoryManager>()->BoostInventory(); }
  Mintwell::IntInventory& InstantCash() { return *Get<InventoryManager>()->InstantCashItemInventory(); }

  InGameInventoryPanel* inventory_ = nullptr;
  InventoryItemDataList* boosts_ = nullptr;
  InventoryItemDataList* instants_ = nullptr;
  InGameItemUseConfirmationPanel* overlay_ = nullptr;
  Platform::Gui::Button* useButton_ = nullptr;
  ItemUsedSuccessfulPopup* popupTemplate_ = nullptr;
  std::shared_ptr<SuccessfulPopupViewController> popups_;
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  std::shared_ptr<DeepLink::DeepLinkManager> deepLinks_ = std::make_shared<DeepLink::DeepLinkManager>();
  Platform::Disposable links_;
  std::vector<std::string> opened_;
  std::vector<std::shared_ptr<Platform::SceneObject>> templates_;
};

// One use of an item. Both stocks start at 3, and boostsLeft and instantLeft are what must remain
// of each, including the kind that was not used.
struct UseCase {
  const char* name;
  const char* item;
  // What the overlay is set to, not what is consumed: the instant cash case asks for 3 and its
  // stock goes from 3 to 2.
  int quantity;
  int boostsLeft;
  int instantLeft;
  // Compared as a whole list, so a cue played once per item instead of once per use fails the
  // case.
  std::vector<std::string> cues;
};

class ItemUseTest : public InventoryFlowTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ItemUseTest, UsingItemsAppliesThemOnceTheOverlayAsksAndRefreshesOnlyAfterThePopup) {
  const UseCase& c = GetParam();
  // Both kinds are stocked in either case, so a use that touches the wrong inventory shows in the
  // counts.
  Boosts().SetItem("boost_x2_1h", 3);
  InstantCash().SetItem("instant_cash_1h", 3);
  StartScreen();
  controller_->GoTo(GameView::IN_GAME_INVENTORY_PANEL, true);
  Step(0.5f);
  Press(std::string(c.item).starts_with("boost") ? *boosts_ : *instants_, c.item);
  Step(0.5f);
  EXPECT_EQ(overlay_->ItemId(), c.item);
  overlay_->SetQuantity(c.quantity);
  audio_->played.clear();  // the page's opening cue
  useButton_->Press();
  Step(0.1f);
  // The lookups' return values are ignored and the counts start at 0, so an item with no entry
  // left counts as none, which the three-boost case expects.
  int32_t boosts = 0, instant = 0;
  Boosts().TryGetValue("boost_x2_1h", boosts);
  InstantCash().TryGetValue("instant_cash_1h", instant);
  EXPECT_EQ(boosts, c.boostsLeft);
  EXPECT_EQ(instant, c.instantLeft);
  EXPECT_EQ(audio_->played, c.cues);
  EXPECT_TRUE(Popup().GameObject().ActiveSelf());
  EXPECT_EQ(overlay_->GetCanvasGroup()->Alpha(), 1.0f) << "the overlay stays under the popup";

  // The fixture gave the popup a single button, its dim area, so this press dismisses it. Only
  // then may the overlay fade out, which the alpha going from 1 to 0 checks.
  Popup().GameObject().GetComponentInChildren<Platform::Gui::Button>(true)->Press();
  Step(0.5f);
  EXPECT_FALSE(Popup().GameObject().ActiveSelf());
  EXPECT_EQ(overlay_->GetCanvasGroup()->Alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemUseTest,
    ::testing::Values(
        UseCase{"ThreeBoostsUseThreeWithOneCue", "boost_x2_1h", 3, 0, 3, {"use_boost"}},
        UseCase{"InstantCashUsesOneWhateverTheQuantity", "instant_cash_1h", 3, 3, 2, {"use_instant_cash"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryFlowTest, TheListsShopLinksOpenTheirGroupOfTheShop) {
  StartScreen();
  controller_->GoTo(GameView::IN_GAME_INVENTORY_PANEL, true);
  Step(0.5f);
  // The shop cells are found by id like items, but pressing them must raise a deep link. The boost
  // list is pressed first, so its link comes first in opened_.
  Press(*boosts_, "shop_boost");
  Press(*instants_, "shop_instant");
  EXPECT_EQ(opened_, (std::vector<std::string>{"shop group name=Boosts", "shop group name=InstantCash"}));
}

TEST_F(InventoryFlowTest, UsingWithNothingOwnedDoesNothing) {
  StartScreen();
  // The overlay is bound and shown directly, without pressing a list cell, because the test gives
  // the player no boost to press.
  overlay_->SetItemId("boost_x2_1h");
  controller_->ShowItemUseConfirmPopup();
  Step(0.5f);
  // Drops the cues from opening the overlay, so the emptiness check covers only the press on the
  // use button.
  audio_->played.clear();
  useButton_->Press();
  Step(0.1f);
  EXPECT_TRUE(audio_->played.empty());
  EXPECT_FALSE(Popup().GameObject().ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
