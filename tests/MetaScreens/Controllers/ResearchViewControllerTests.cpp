// The research page over the shipped trees and research-point packs, headless: its buttons press
// into the research operations, the not-enough panel and the get-super-cash prompt (a recording
// stand-in here), and its nodes, stars, footer and lock overlay show what the model holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Data/DataAssetManager.h"
#include "App/Operations/ResearchOperations.h"
#include "Economy/Research/ResearchController.h"
#include "Economy/Shop/ShopPackageManager.h"
#include "MainScene/Main/ScreenContracts.h"
#include "MetaScreens/Controllers/ResearchViewController.h"
#include "MetaScreens/Panels/NotEnoughPanel.h"
#include "MetaScreens/Panels/ResearchResetPanel.h"
#include "MetaScreens/Views/ResearchView.h"
#include "MetaScreens/Views/ResearchViewBuilder.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Input/EventTriggers.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::ResearchViewController;
using MetaScreens::Views::ResearchView;
using MetaScreens::Views::Elements::ResearchStarFills;
using MetaScreens::Views::Elements::ResearchTreeNodeListItem;

// Plays a player on the research page: tapping nodes, buying levels, running short of points or
// super cash, and resetting trees. Taps and level-ups fire the buttons' click events, the page
// passes them to the real research operations, and the tests compare levels and wallet with what
// the view shows. The get-super-cash prompt is replaced by a recorder that keeps the price, the
// origin and the callbacks, so a test decides when a purchase succeeds. Texts are given as table
// and key, which keeps the checks free of any language.
class TableTexts final : public Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    return table + "/" + key;
  }
};

// What the page asked of the get-super-cash prompt; `Buy` plays a purchase that succeeded.
class ResearchPromptSpy final : public Scenes::MainScene::Controllers::IGetSuperCashPrompt {
 public:
  // Hands the amount back as it is, without taking off what the wallet holds.
  BigInteger GetSuperCashPurchaseRequired(const BigInteger& amountRequired) const override {
    return amountRequired;
  }
  // Finishes at once without buying anything, so whatever should follow a purchase has to come
  // through the success callback, which Buy runs later. A further call replaces the callbacks but
  // adds to the prices and origins.
  Velmora::Platform::Task<void> PopGetSuperCashDialogAsync(BigInteger unlockPriceValue,
                                                           std::function<void()> successfulAction,
                                                           std::function<void()> failAction,
                                                           std::string origin) override {
    prices.push_back(std::move(unlockPriceValue));
    origins.push_back(std::move(origin));
    success = std::move(successfulAction);
    fail = std::move(failAction);
    co_return;
  }
  void Buy() {
    // Empty until the prompt has been asked for once, and calling an empty std::function would
    // throw.
    if (success) success();
  }

  std::vector<BigInteger> prices;
  std::vector<std::string> origins;
  std::function<void()> success, fail;
};

class ResearchPageTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    auto store = std::make_shared<Velmora::Platform::AssetStore>(VELMORA_DATA_DIR);
    // The research asset kinds are registered before the manager built on this store is
    // initialised.
    DataAsset::RegisterResearchNodeAssetKinds(*store);
    assets_ = std::make_shared<DataAsset::DataAssetManager>(store);
    assets_->Initialize();
    // The manager has to be in the container before the two injection steps below look there for
    // it.
    container_->Bind<DataAsset::DataAssetManager>().FromInstance(assets_);
    view_ = &MetaScreens::Views::BuildResearchView(*scene_, runner_);
    view_->InjectFrom(*container_);
    UI::InjectHierarchy(*container_, view_->GameObject());
    ResearchViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.researchController = Get<ResearchController>();
    s.research = Ops().research;
    s.inventoryManager = Get<InventoryManager>();
    s.nodeFactories = Get<NodeFactoryCollection>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.texts = std::make_shared<TableTexts>();
    s.superCashPrompt = prompt_;
    s.runner = &runner_;
    page_ = std::make_shared<ResearchViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    page_->Start();
    Frames(5);
  }
  void TearDown() override {
    page_->Dispose();
    page_.reset();
    SettleSaves();
    PlayerModelTest::TearDown();
  }

  // The frame stream is not fired here; these tests need the tweens and the scene alone.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  ResearchController& Research() { return *Get<ResearchController>(); }
  ResearchGraphNode& Node(const std::string& name) { return Research().GetNodeWithId(name); }
  int32_t Level(const std::string& name) { return Research().GetNodeLevel(Node(name)); }
  // The cost list is indexed by the present level: at level 0, entry 0 is the price of level 1.
  BigInteger Price(const std::string& name) { return Node(name).upgradeCosts->Item(Level(name)); }
  // Looks through the lists of all trees for the item bound to this node id. A miss is reported as
  // a test failure with the name, and null is returned.
  ResearchTreeNodeListItem* Item(const std::string& name) {
    for (auto* list : view_->ListsInTreeOrder())
      for (auto* item : list->GetItems())
        if (item->Data() == name) return item;
    ADD_FAILURE() << "no item for " << name;
    return nullptr;
  }
  // The click event is fired directly and not through a press, so no fade has to finish first.
  void Tap(const std::string& name) { Item(name)->GetButton()->OnClick.Invoke(); }
  void LevelUp() { view_->footerLevelUpButton.Get()->OnClick.Invoke(); }
  // Runs half a second before looking, so a panel in the middle of a fade has settled; note that
  // asking moves time on. More than half opaque counts as shown.
  bool Shown(UI::ViewPanel& panel) {
    Frames(5);
    return panel.GetCanvasGroup()->Alpha() > 0.5f;
  }
  static std::string Params(const Localization::LocalizedTextWithParameters& text) {
    // Joins the parameters with a bar, so "+20|+20" stands for two of them; a text without
    // parameters gives an empty string.
    std::string joined;
    if (text.GetParameters())
      for (const auto& p : *text.GetParameters()) joined += (joined.empty() ? "" : "|") + p;
    return joined;
  }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  std::shared_ptr<DataAsset::DataAssetManager> assets_;
  // Created with the fixture, so SetUp can hand it to the page and the tests read the same object.
  std::shared_ptr<ResearchPromptSpy> prompt_ = std::make_shared<ResearchPromptSpy>();
  ResearchView* view_ = nullptr;
  std::shared_ptr<ResearchViewController> page_;
};

TEST_F(ResearchPageTest, TheFiveTreesAreBoundInTheirListsAndTheHeaderShowsTheirPoints) {
  const auto lists = view_->ListsInTreeOrder();
  // Trees and lists are walked side by side, so the order of the data has to match the order of
  // the lists. The check on size keeps a surplus tree from reading past the end.
  size_t tree = 0;
  for (const auto& [name, research] : *Get<DataManager>()->ResearchData()) {
    ASSERT_LT(tree, lists.size());
    std::vector<std::string> shown;
    for (auto* item : lists[tree]->GetItems()) shown.push_back(item->Data());
    EXPECT_EQ(shown, research->Keys()) << name << ": the tree's own order, root first";
    EXPECT_TRUE(lists[tree]->isActiveTree) << name;
    // Lines join a node to another, so a tree with a single node shows none.
    EXPECT_EQ(lists[tree]->Line(0)->ActiveSelf(), shown.size() > 1) << name;
    ++tree;
  }
  for (const char* points : {"researchpoint1", "researchpoint5"})
    EXPECT_NE(view_->headerCurrencyList.Get()->Item(points), nullptr) << points;
}

TEST_F(ResearchPageTest, ALevelIsPaidWithExactlyTheTreesPointsAndShownAtOnce) {
  Tap("global_idle_cash");
  ASSERT_EQ(page_->SelectedResearchNodeId(), "global_idle_cash");
  EXPECT_TRUE(page_->FooterShown());
  EXPECT_TRUE(Item("global_idle_cash")->Glow()->GameObject().ActiveSelf());
  // Level 0 describes what level 1 does.
  EXPECT_EQ(Params(*view_->footerContentDescriptionText.Get()), "+20|+20");
  EXPECT_EQ(Params(*view_->footerContentAttributeText.Get()), "+20");

  const BigInteger cost = Price("global_idle_cash");
  // Exactly the price, so the empty wallet checked below proves that neither more nor less was
  // taken.
  SetWallet("researchpoint3", cost);
  LevelUp();
  EXPECT_EQ(Level("global_idle_cash"), 1);
  EXPECT_EQ(Wallet("researchpoint3"), BigInteger(0));
  EXPECT_EQ(Item("global_idle_cash")->LevelText()->Key(), "LEVEL_SHORT");
  EXPECT_EQ(Params(*Item("global_idle_cash")->LevelText()), "1");
  EXPECT_EQ(Params(*view_->footerContentAttributeText.Get()), "+40") << "the footer moved on to level 2";
  // With enough points the super-cash prompt stays out of it.
  EXPECT_TRUE(prompt_->origins.empty());
}

TEST_F(ResearchPageTest, ShortOfPointsThePanelSellsThemAndShortOfSuperCashThePromptOpens) {
  const std::string node = "stage_prestige_price";  // the first tree's points
  const BigInteger cost = Price(node);
  auto& panel = *view_->notEnoughPanel.Get();
  const BigInteger each = BigInteger(10);  // ResearchPoint1_1x's super-cash price
  SetWallet("researchpoint1", BigInteger(0));
  // Each missing point costs 10 super cash, so with no points at all the whole level needs 10
  // times its cost; this is one less.
  SetWallet("super", each * cost - BigInteger(1));
  Tap(node);
  LevelUp();
  ASSERT_EQ(prompt_->origins, std::vector<std::string>{"research_levelup"});
  // The prompt is given the full sum for the points, not the single unit that is lacking.
  EXPECT_EQ(prompt_->prices.front(), each * cost) << "the super cash that buys the missing points";
  EXPECT_FALSE(Shown(panel));

  // One more super cash is enough to change the outcome: the same button now opens the panel and
  // not the prompt.
  SetWallet("super", each * cost);
  LevelUp();
  ASSERT_TRUE(Shown(panel));
  EXPECT_EQ(panel.ResearchPointPurchaseInNeed(), cost.ToInt64());
  EXPECT_EQ(panel.CostItemPair().volume, each * cost);

  // A second tap while the packs are bought buys nothing more.
  int purchases = 0;
  // Pay is called again from inside each finished purchase, which is the worst moment for a second
  // tap, as the run of packs is still going on.
  auto again = Get<ShopPackageManager>()->PackagePurchaseFinished.Subscribe([&](const auto&, const auto& e) {
    if (!e.success) return;
    ++purchases;
    panel.Pay();
  });
  panel.Pay();
  // The handler refers to locals of this test, so it is dropped as soon as the payment is over.
  again.Dispose();
  // One pack brings one point, so there are as many purchases as points missing; a second run
  // started by the extra taps would raise the count.
  EXPECT_EQ(purchases, cost.ToInt64());
  EXPECT_EQ(Wallet("researchpoint1"), cost);
  EXPECT_EQ(Wallet("super"), BigInteger(0));
  EXPECT_EQ(Level(node), 0) << "the points are bought, the level is not";
  EXPECT_FALSE(Shown(panel));
  // The points are in the wallet now, so this tap pays for the level itself.
  LevelUp();
  EXPECT_EQ(Level(node), 1);
}

TEST_F(ResearchPageTest, ResetRowsGiveBackOneTreeOrAllAndTheAllRowIsKnownByItsDatum) {
  SetWallet("researchpoint3", BigInteger(1000));
  SetWallet("researchpoint1", BigInteger(1000));
  for (const char* node : {"global_idle_cash", "stage_prestige_price"}) {
    Tap(node);
    LevelUp();
  }
  view_->resetButton.Get()->OnClick.Invoke();
  auto& rows = *view_->researchResetPanel.Get()->List();
  const auto items = rows.GetItems();
  // Five trees and the row for all of them.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]->Data(), "") << "the all-research row, whatever its title says in any language";
  EXPECT_EQ(items[0]->HeaderText()->Key(), "ALL_RESEARCH");
  ASSERT_NE(rows.Find("Global"), nullptr);
  // The refund offered is what the tree has taken so far: the 1000 it began with less what is
  // left.
  EXPECT_EQ(rows.Find("Global")->RefundResearchPointList().front().volume,
            BigInteger(1000) - Wallet("researchpoint3"));

  const auto& settings = *Get<DataManager>()->researchSettings();
  const BigInteger single = settings.resetResearchCostSingleBranchCurrencyValue.ToBigInteger();
  const BigInteger all = settings.resetResearchCostAllCurrencyValue.ToBigInteger();
  // Just the price of one tree, so the reset leaves no super cash and the reset of everything
  // further down starts out short.
  SetWallet("super", single);
  rows.Find("Global")->HandleOnClick();
  EXPECT_EQ(Level("global_idle_cash"), 0);
  EXPECT_EQ(Level("stage_prestige_price"), 1) << "only that tree";
  EXPECT_EQ(Wallet("researchpoint3"), BigInteger(1000));
  EXPECT_EQ(Wallet("super"), BigInteger(0));
  EXPECT_TRUE(page_->SelectedResearchNodeId().empty()) << "a reset clears the selection";

  // Short of the all-research price: the prompt, and the reset once a pack is bought.
  view_->resetButton.Get()->OnClick.Invoke();
  // This row asks for the price of all trees while the wallet holds nothing, which leads to the
  // prompt and leaves the levels alone.
  rows.GetItems()[0]->HandleOnClick();
  ASSERT_EQ(prompt_->origins, std::vector<std::string>{"research_reset_all"});
  EXPECT_EQ(Level("stage_prestige_price"), 1);
  // The wallet is filled before Buy, because the success callback carries out the reset at once
  // and has to find the price there.
  SetWallet("super", all);
  prompt_->Buy();
  EXPECT_EQ(Level("stage_prestige_price"), 0);
  EXPECT_EQ(Wallet("researchpoint1"), BigInteger(1000));
}

TEST_F(ResearchPageTest, SelectionFollowsTapsAndTheLastLevelOffersNoMore) {
  Tap("global_idle_cash");
  Tap("global_idle_cash");
  EXPECT_EQ(page_->SelectedResearchNodeId(), "global_idle_cash") << "a second tap keeps it";
  Velmora::Platform::PointerEventData tap;
  // Touching the scroll area beside the nodes clears the selection.
  view_->scrollRectEventTrigger.Get()->OnPointerDown(tap);
  EXPECT_TRUE(page_->SelectedResearchNodeId().empty());
  EXPECT_FALSE(page_->FooterShown());
  // The page reports the footer as gone straight away, but its object is switched off after the
  // slide, so a full second is run here.
  Frames(10);
  EXPECT_FALSE(view_->footerTransform.Get()->GameObject().ActiveSelf()) << "slid out";

  // global_ad_boost has three levels; its parent must be bought first.
  SetWallet("researchpoint3", BigInteger(1000));
  Tap("global_ad_boost");
  EXPECT_EQ(Item("global_ad_boost")->LevelText()->Key(), "LOCKED");
  EXPECT_TRUE(Item("global_ad_boost")->LockImage()->GameObject().ActiveSelf())
      << "even with its points at hand";
  // The points are there, but the parent is still at level 0, so the tap must change nothing.
  LevelUp();
  EXPECT_EQ(Level("global_ad_boost"), 0);
  // One level in the parent is enough to unlock the child.
  Tap("global_idle_cash");
  LevelUp();
  Tap("global_ad_boost");
  for (int i = 0; i < 3; ++i) LevelUp();
  EXPECT_EQ(Level("global_ad_boost"), 3);
  // At the third and last level there is no next price or effect, so the button and the attribute
  // text are both hidden.
  EXPECT_FALSE(view_->footerLevelUpButton.Get()->GameObject().ActiveSelf());
  EXPECT_FALSE(view_->footerContentAttributeText.Get()->GameObject().ActiveSelf());
}

TEST_F(ResearchPageTest, StarsShowTheLevelsOfShortNodesAndFifthsOfLongOnes) {
  struct Case {
    int32_t level, levels;
    std::vector<float> fills;
  };
  // Up to a few levels, each has its own star: 2 of 3 fills two. Longer nodes share five stars:
  // with 10 levels a star is worth two, so 3 / 2 = 1.5 fills one and a half. With 12 levels a star
  // is still worth two whole levels, so 7 / 2 = 3.5 fills three and a half.
  for (const Case& c : {Case{0, 3, {0, 0, 0}}, Case{2, 3, {1, 1, 0}}, Case{3, 10, {1, 0.5f, 0, 0, 0}},
                        Case{10, 10, {1, 1, 1, 1, 1}}, Case{7, 12, {1, 1, 1, 0.5f, 0}}, Case{0, 0, {}}})
    EXPECT_EQ(ResearchStarFills(c.level, c.levels), c.fills) << c.level << " of " << c.levels;

  // On the page: the three-level node shows three stars.
  SetWallet("researchpoint3", BigInteger(1000));
  Tap("global_idle_cash");
  // The parent's level comes first, or the two level-ups on the child below would be refused.
  LevelUp();
  Tap("global_ad_boost");
  LevelUp();
  LevelUp();
  auto* item = Item("global_ad_boost");
  // The item has five stars whatever the node; those beyond its three levels are hidden through
  // the parent object that holds the star, not through the fill image.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(item->Star(i)->GetTransform().Parent()->GameObject().ActiveSelf(), i < 3) << i;
  // Two of three levels are bought, so the star with index 1 is full and the one with index 2 is
  // empty.
  EXPECT_FLOAT_EQ(item->Star(1)->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(item->Star(2)->FillAmount(), 0.0f);
}

TEST_F(ResearchPageTest, TheLockNamesTheMachineToBuildUntilItIsBuilt) {
  auto& stage2 = *Get<NodeFactoryCollection>()->Item("stage2");
  auto machine = stage2.Item("WorkerComposite_03");
  // The test depends on this machine not being built yet, so it stops here if that changes.
  ASSERT_EQ(machine->Level(), 0);
  page_->Refresh();
  EXPECT_TRUE(view_->LockTransform.Get()->GameObject().ActiveSelf());
  EXPECT_EQ(view_->LockText.Get()->Key(), "RESEARCH_LOCKED_MESSAGE");
  // The parameter is the localized name of the node type followed by the machine's number.
  EXPECT_EQ(Params(*view_->LockText.Get()), "Common/NODE_TYPE_4 3") << "the third floor";

  // The level is set directly, without a purchase, and the page is refreshed to take it in.
  machine->SetLevel(1);
  page_->Refresh();
  EXPECT_FALSE(view_->LockTransform.Get()->GameObject().ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
