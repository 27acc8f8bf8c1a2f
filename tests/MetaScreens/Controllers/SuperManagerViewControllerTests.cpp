// The super-manager page over the shipped roster (three line kinds, one super manager of each
// rarity 1 to 4 per kind), headless: its grids, its count, the info panel of an owned and of a
// locked manager with their passive skill rows, and its ways out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "App/Operations/SuperManagerOperations.h"
#include "Economy/Data/ManagerAssets.h"
#include "Economy/Managers/ManagerCollection.h"
#include "MetaScreens/Controllers/SuperManagerViewController.h"
#include "MetaScreens/Panels/ManagerSkillValue.h"
#include "MetaScreens/Panels/PassiveSkillDataList.h"
#include "MetaScreens/Panels/SuperManagerInfoPanel.h"
#include "MetaScreens/Views/SuperManagerView.h"
#include "MetaScreens/Views/SuperManagerViewBuilder.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/HeaderCurrency.h"
#include "UI/Localization/LocalizedText.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::SuperManagerViewController;
using MetaScreens::Panels::PassiveSkillDataListItem;
using MetaScreens::Panels::SuperManagerInfoPanel;
using MetaScreens::Views::SuperManagerView;
using MetaScreens::Views::Elements::SuperManagerGridDataList;

// Builds the super-manager page in a bare scene, wires it by hand, drives it through its buttons
// and reads back what the widgets show. SetUp injects the cells, rows and info panel before it
// makes and starts the controller. A test stocks the inventory first and then calls Open, because
// Show is what fills the grids. Tweens and scene move only when Frames steps them, so a test calls
// it before it reads a fade. The last test needs no page: it checks how a skill value is written.
class SuperManagerPageTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    view_ = &MetaScreens::Views::BuildSuperManagerView(*scene_, runner_);
    texts_ = std::make_shared<KeyText>();
    // What the installer's injection gives the templates and the panel; the cells are their copies.
    std::vector<MetaScreens::Views::Elements::SuperManagerGridDataListItem*> cells;
    view_->GameObject().GetComponentsInChildren(cells, true);
    for (auto* cell : cells) cell->Inject(Get<DataManager>(), Get<InventoryManager>(), texts_, nullptr);
    std::vector<PassiveSkillDataListItem*> rows;
    view_->GameObject().GetComponentsInChildren(rows, true);
    for (auto* row : rows) row->Inject(texts_, nullptr);
    view_->superManagerInfoPanel.Get()->Inject(Get<DataManager>(), Get<InventoryManager>(), texts_, nullptr);
    SuperManagerViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.deepLinkManager = links_;
    s.inventoryManager = Get<InventoryManager>();
    s.localizationManager = texts_;
    s.superManagers = Get<Operations::SuperManagerOperations>();
    // The handler writes into routes_ through this. routeSubscription_ is declared after routes_,
    // so it is destroyed first and the subscription never outlasts the list it fills.
    routeSubscription_ = links_->DeepLinkActivated.Subscribe(
        [this](const DeepLink::DeepLinkManager&, const DeepLink::DeepLinkEventArgs& e) {
          routes_.push_back(e);
        });
    // frames_ is the page's per-frame signal and no test fires it, so what the tests see comes
    // from Show, button presses and Frames alone.
    page_ =
        std::make_shared<SuperManagerViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    page_->Start();
  }
  // Undoes SetUp in reverse: the page is disposed and let go before the base fixture takes down
  // the model behind its services.
  void TearDown() override {
    page_->Dispose();
    page_.reset();
    PlayerModelTest::TearDown();
  }
  // Shows the page and lets its cells start, so that they hear their taps.
  void Open() {
    page_->Show(true, true);
    Frames();
  }
  // Half a second in five steps, tweens before the scene. That is long enough for the info panel's
  // fade to end, since the tests read its alpha as exactly 1 or 0 afterwards.
  void Frames() {
    for (int i = 0; i < 5; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  SuperManagerGridDataList* Hired() { return view_->hiredSuperManagerList.Get(); }
  SuperManagerGridDataList* Others() { return view_->inhiredSuperManagerList.Get(); }
  SuperManagerInfoPanel& Info() { return *view_->superManagerInfoPanel.Get(); }
  // Reads the rarity from the design data, not from the cell, so the sorting check does not lean
  // on the page. An id that is not listed gives -1, below the real rarities 1 to 4.
  int32_t Rarity(const std::string& id) {
    std::shared_ptr<ManagerAsset> asset;
    return Get<DataManager>()->ManagerData()->TryGetValue(id, asset) ? asset->rarity : -1;
  }
  // Presses the first cell that holds the id and returns. If none does, the failure is recorded
  // without stopping the test, so the checks after it still run. Call Open before it, or the cells
  // have not started and do not hear the press.
  void Tap(SuperManagerGridDataList& list, const std::string& id) {
    for (auto* cell : list.GetItems())
      if (cell->Data() == id) return cell->GetButton()->Press();
    ADD_FAILURE() << id << " has no cell";
  }
  std::vector<PassiveSkillDataListItem*> PassiveRows() {
    return Info().passiveSkillDataList.Get()->GetItems();
  }
  // The first 10 fragments hire a manager and the rest count towards its next level: 10 only moves
  // it to the hired grid, while 15 leaves it at level 1 with 5 fragments.
  void Own(const std::string& id, int32_t fragments) {
    Get<ManagerCollection>()->AddSuperManageFragments(id, fragments);
  }

  // The order matters here: scene_ is made from world_ in its initializer, so world_ has to come
  // first, and it is also destroyed after the scene.
  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  // Gives back keys in place of translations, which is why the expected texts below read like
  // "Common/LEVEL_SHORT".
  std::shared_ptr<KeyText> texts_;
  std::shared_ptr<DeepLink::DeepLinkManager> links_ = std::make_shared<DeepLink::DeepLinkManager>();
  std::vector<DeepLink::DeepLinkEventArgs> routes_;
  Velmora::Platform::Disposable routeSubscription_;
  SuperManagerView* view_ = nullptr;
  std::shared_ptr<SuperManagerViewController> page_;
};

TEST_F(SuperManagerPageTest, TheGridsSplitTheRosterByOwnershipHighestRarityFirst) {
  Own("super_manager_mine_r1", 10);
  Own("super_manager_warehouse_r4", 10);
  // A record whose manager the design data no longer lists.
  auto retired = std::make_shared<Mintwell::ManagerInventoryItem>();
  // This record counts as owned in the "3" of the count text but gets no cell in either grid,
  // since there is no asset to draw it from.
  retired->Id = retired->ManagerId = "retired_super_manager";
  Get<InventoryManager>()->SuperManagerInventory()->Add("retired_super_manager", retired);
  Open();

  EXPECT_EQ(Hired()->Ids(),
            (std::vector<std::string>{"super_manager_warehouse_r4", "super_manager_mine_r1"}));
  for (auto* cell : Hired()->GetItems()) {
    ASSERT_NE(cell->ManagerIconItem(), nullptr);
    EXPECT_EQ(cell->ManagerIconItem()->Data(), cell->Data()) << "the portrait shows the cell's manager";
  }
  const auto others = Others()->Ids();
  // The roster is 3 kinds times 4 rarities, 12 in all, and two of them are hired.
  ASSERT_EQ(others.size(), 10u) << "every other super manager, and no ordinary one";
  // Equal neighbours are allowed, because up to three kinds share a rarity.
  for (size_t i = 1; i < others.size(); ++i)
    EXPECT_GE(Rarity(others[i - 1]), Rarity(others[i])) << others[i - 1] << " before " << others[i];
  EXPECT_EQ(others.front(), "super_manager_mine_r4") << "equal rarities keep the design data's order";

  auto* count =
      view_->hiredCountText.Get()->GameObject().GetComponent<Localization::LocalizedTextWithParameters>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(*count->GetParameters(), (std::vector<std::string>{"3", "12"}))
      << "owned records, also the retired one, of the 12 listed";
  EXPECT_EQ(view_->SuperCashItem.Get()->Data().currencyName, "super");
  EXPECT_EQ(view_->SuperCashItem.Get()->Data().resourceValue, BigInteger(0)) << "a wallet without super cash";

  // A manager kept from a pull moves to the hired grid the next time the page shows.
  Own("super_manager_elevator", 10);
  page_->Show(true, true);
  // There is no Frames call in between: the grids are already filled anew when Show returns. The
  // third cell is the elevator's manager, as the retired record still has none.
  EXPECT_EQ(Hired()->Ids().size(), 3u);
  EXPECT_EQ(Others()->Ids().size(), 9u);
}

TEST_F(SuperManagerPageTest, ALockedManagerShowsItsFirstLevelSkillAndEveryPassiveSkillLocked) {
  Open();
  // An id without a suffix can carry any rarity; the mine's one is rarity 3, as the rarity text
  // below confirms.
  Tap(*Others(), "super_manager_mine");
  EXPECT_EQ(Info().ManagerId(), "super_manager_mine");
  // The identity is set as soon as the cell is tapped, but the panel fades in, so its alpha is
  // read only after these frames.
  Frames();
  EXPECT_EQ(Info().GetCanvasGroup()->Alpha(), 1.0f) << "the panel is shown";
  EXPECT_TRUE(Info().IsLocked());
  // Level, fragments and promotion have no meaning before the manager is hired, so their texts are
  // emptied and not shown as zero.
  EXPECT_EQ(Info().levelText.Get()->GetText(), "");
  EXPECT_EQ(Info().expText.Get()->GetText(), "");
  EXPECT_EQ(Info().promotionAvailableText.Get()->GetText(), "");
  EXPECT_EQ(Info().StarsOn(), 0);
  EXPECT_EQ(Info().skillMultiplierText.Get()->GetText(), "3\u00D7") << "the skill at level 1";
  EXPECT_EQ(Info().rarityText.Get()->GetText(), "Manager/rarity_3");
  EXPECT_EQ(Info().nodeTypeText.Get()->GetText(), "Common/NODE_TYPE_4");

  const auto rows = PassiveRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0]->IsLocked());
  EXPECT_EQ(rows[0]->Data().unlockLevel, 1) << "the first promotion";
  // A locked row joins two texts with a line break: first what has to be reached, then what the
  // skill will do.
  EXPECT_EQ(rows[0]->DescriptionText()->GetText(),
            "Manager/level_up_to_x_for\nManager/passive_cost_reduction_locked");
  EXPECT_EQ(rows[0]->ValueText()->GetText(), "-12%") << "what it will do at level 1";
  EXPECT_EQ(rows[0]->DescriptionTextInDim()->GetText(), "Manager/passive_cost_reduction_desc");
}

TEST_F(SuperManagerPageTest, AnOwnedManagerShowsItsLevelFragmentsPromotionAndUnlockedSkills) {
  // 10 fragments hire the manager and 5 are left over, which gives the "5/20" below.
  Own("super_manager_elevator_r2", 10 + 5);
  Open();
  Tap(*Hired(), "super_manager_elevator_r2");
  EXPECT_FALSE(Info().IsLocked());
  EXPECT_EQ(Info().levelText.Get()->GetText(), "Common/LEVEL_SHORT");
  EXPECT_EQ(Info().expText.Get()->GetText(), "5/20") << "5 fragments into level 1, of 20";
  EXPECT_EQ(Info().ExpMaximum(), 20.0f);
  EXPECT_EQ(Info().promotionAvailableText.Get()->GetText(), "Manager/promotion_at_level_x");
  EXPECT_EQ(Info().StarsOn(), 1);
  EXPECT_EQ(Info().skillMultiplierText.Get()->GetText(), "3\u00D7");
  // These point at the list's own cells, so they are used only until the page is shown again and
  // may fill the list anew.
  const auto rows = PassiveRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0]->IsLocked());
  EXPECT_EQ(rows[0]->DescriptionText()->GetText(), "Manager/passive_cost_reduction");
  EXPECT_EQ(rows[0]->ValueText()->GetText(), "-12%");

  // The skill's long description opens over its row and closes when the row is drawn again.
  Frames();
  rows[0]->InfoButton()->Press();
  EXPECT_TRUE(rows[0]->IsOverlayShown());
  rows[0]->CloseButton()->Press();
  EXPECT_FALSE(rows[0]->IsOverlayShown());
  // Opened a second time so that Refresh has something to close; on a closed overlay the last
  // check would pass without proving anything.
  rows[0]->InfoButton()->Press();
  rows[0]->Refresh();
  EXPECT_FALSE(rows[0]->IsOverlayShown());

  // Reopening the page hides the panel again.
  page_->Show(true, true);
  Frames();
  EXPECT_EQ(Info().GetCanvasGroup()->Alpha(), 0.0f);
}

TEST_F(SuperManagerPageTest, ItsButtonsLeaveForTheShopsSuperManagersOrGoBack) {
  Open();
  // Three presses in a row, but only the first and the last send a link, so routes_ holds the shop
  // link and then the way back.
  view_->gachaButton.Get()->Press();
  view_->BannerButton.Get()->Press();
  view_->exitButton.Get()->Press();
  // Has to stop the test when it fails, because the lines below index both entries.
  ASSERT_EQ(routes_.size(), 2u) << "the banner goes nowhere";
  EXPECT_EQ(routes_[0].Authority, "shop");
  EXPECT_EQ(routes_[0].Queries, (std::map<std::string, std::string>{{"group name", "SuperManager"}}));
  EXPECT_EQ(routes_[1].Authority, "back");
}

TEST(ManagerSkillValueTest, WritesMultipliersAndReductionsWithAtMostTwoDecimals) {
  using MetaScreens::Panels::SkillBadge;
  using MetaScreens::Panels::SkillValue;
  struct Case {
    SkillValue value;
    const char* badge;
  };
  // The flag picks the form: false writes a multiplier, true a reduction with minus and percent
  // sign. Values are rounded, not cut: (1 - 0.85f) * 100 is about 14.999998 and still gives
  // "-15%". 1.255f is stored slightly below 1.255, so it rounds to 1.25 and not to 1.26. Trailing
  // zeros are dropped, as in "2×".
  for (const Case& c :
       {Case{{1.5f, false}, "1.5\u00D7"}, Case{{(1 - 0.85f) * 100, true}, "-15%"},
        Case{{2.0f, false}, "2\u00D7"}, Case{{1.255f, false}, "1.25\u00D7"}, Case{{0.25f, true}, "-0.25%"}}) {
    SCOPED_TRACE(c.badge);
    EXPECT_EQ(SkillBadge(c.value), c.badge);
  }
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
