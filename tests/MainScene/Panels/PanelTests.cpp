/*
 * Exercises the main scene's panels on top of the model that MainSceneModelTest sets up. A fixture
 * builds a panel by hand as a component on a scene object, injects its collaborators, gives it
 * child objects as parts and runs one frame. A test then changes inventories, boosts or the
 * wallet, refreshes or clicks the panel, and reads the result back from its texts, sprites and
 * active flags or from the wallet. Tweens and the world share no clock, so both are moved on
 * together where an animation matters. Expected strings come from the text and icon doubles, which
 * echo the keys they were asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../MainSceneModel.h"
#include "../ScriptedSuperCashPrompt.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "FactoryScene/Utility/FactoryUtility.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "MainScene/Panels/AdBoostButton.h"
#include "MainScene/Panels/InGameAdsBoostPanel.h"
#include "MainScene/Panels/InGameBoostOverviewPanel.h"
#include "MainScene/Panels/InGameCongratulationRewardPanel.h"
#include "MainScene/Panels/InGameInventoryPanel.h"
#include "MainScene/Panels/InGameItemUseConfirmationPanel.h"
#include "MainScene/Panels/InGamePurchaseUnblockPanel.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Gui/Slider.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Design/Stage.h"
#include "Simulation/Design/StageGraphNode.h"
#include "Simulation/Factory/NodeFactoryCollection.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Numbers/NumberUtil.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Grillhaus::Scenes::MainScene::Views {
namespace {

using namespace Velmora::Mintwell;
using Platform::BigInteger;
using Platform::Gui::Button;
using Platform::Gui::Image;
using Platform::Gui::RectTransform;
using Platform::Gui::Text;

// Echoes the request as "table:key", so a test sees which entry a panel looked up, whatever the
// translation: key SHOP of table Common reads "Common:SHOP".
class TableTexts final : public Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    // The one key that needs a real pattern: a panel puts the owned count into it, so two owned
    // items read "x2".
    return key == "NUM_REMAINING_ITEMS_FORMAT" ? "x{0}" : table + ":" + key;
  }
};

class NamedIcons final : public Common::Elements::IIconProvider {
 public:
  // Each call builds a new sprite, so two requests for one icon differ as objects and can be
  // compared by their "folder/name" only.
  std::shared_ptr<const Platform::Sprite> GetResources(const std::string& name,
                                                       const std::string& folder) const override {
    return Platform::Sprite::Create(folder + "/" + name, std::make_shared<Platform::Texture>(name, 4, 4));
  }
};

// Asks the save for the stage on each call instead of keeping a copy, so the overview follows the
// save if the current stage changes.
class SavedStage final : public ICurrentStageProvider {
 public:
  explicit SavedStage(std::shared_ptr<GameSave::PlayerSaveDataManager> save) : save_(std::move(save)) {}
  std::string CurrentStageId() const override { return save_->CurrentStageId(); }

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> save_;
};

// The whole model on the shipped content set, with a scene to place panels in.
class PanelTest : public Testing::MainSceneModelTest {
 protected:
  // Without a parent the object becomes a root of the scene. The RectTransform added here counts
  // when a test picks components by index, because every object made this way contributes one.
  std::shared_ptr<Platform::SceneObject> Object(const std::string& name,
                                                Platform::SceneObject* parent = nullptr) {
    auto object = parent != nullptr ? parent->CreateChild(name) : scene_->CreateObject(name);
    object->AddComponent<RectTransform>();
    return object;
  }
  // Returns a reference to a component on a new child. The shared pointer from Object is gone when
  // the call ends, so the reference relies on the parent keeping its child.
  template <class T>
  T& Part(Platform::SceneObject& parent, const std::string& name) {
    return Object(name, &parent)->template AddComponent<T>();
  }
  // Moves time on in slices of 0.05 s, tweens first and then the world, so each frame sees the
  // tween values of its own slice. Step(0.5f) takes about ten slices.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      runner_.Update(0.05f, 0.05f);
      world_.Frame(0.05);
    }
  }
  // Passing true includes inactive objects, so an index stays the same whether a part is shown or
  // hidden. The tests depend on this when they read a hidden part by its position.
  template <class T>
  static std::vector<T*> All(const Platform::Component& owner) {
    std::vector<T*> found;
    owner.GameObject().GetComponentsInChildren(found, true);
    return found;
  }
  Mintwell::IntInventory& Boosts() { return *Get<InventoryManager>()->BoostInventory(); }

  // The world has to be declared before the scene: members are initialised in declaration order,
  // and the scene's initialiser calls world_.
  Platform::SceneWorld world_;
  std::shared_ptr<Platform::Scene> scene_ = world_.CreateScene("Panels");
  Platform::TweenRunner runner_;
  std::shared_ptr<TableTexts> texts_ = std::make_shared<TableTexts>();
  std::shared_ptr<NamedIcons> icons_ = std::make_shared<NamedIcons>();
};

// An inventory panel with its two lists, each with a cell template that has every part.
class InventoryPanelTest : public PanelTest {
 protected:
  // Builds the panel from the inside out: services first, then lists and strip with their
  // templates, then the overview and the header, and last a frame. The tests start from a strip
  // that is already filled.
  void SetUp() override {
    PanelTest::SetUp();
    auto root = Object("Inventory");
    panel_ = &root->AddComponent<InGameInventoryPanel>();
    panel_->Inject(nullptr, runner_);
    panel_->Inject(Get<DataManager>(), Get<InventoryManager>(), Get<BoostController>(),
                   Get<GameSave::PlayerSaveDataManager>());
    boosts_ = MakeList(*root, "Boosts");
    instants_ = MakeList(*root, "Instants");
    auto strip = Object("Strip", root.get());
    tags_ = &strip->AddComponent<InventoryActiveBoostItemList>();
    auto tag = Object("Tag", strip.get());
    auto& tagItem = tag->AddComponent<InventoryActiveBoostItem>();
    tagItem.Inject(icons_, texts_);
    // Icon, Time and Dim are created in this order, after the tag's own object. A test finds Dim
    // as the fourth RectTransform, index 3, so a part put in between would shift it.
    auto& icon = Part<Image>(*tag, "Icon");
    auto& time = Part<Text>(*tag, "Time");
    tagItem.SetParts(&icon, &time, &Part<RectTransform>(*tag, "Dim"));
    // The template leaves the strip once its parts are set, so it does not stay among the strip's
    // children beside the badges.
    tag->SetParent(nullptr, false);
    tags_->SetTemplate(&tagItem);
    panel_->SetLists(boosts_, instants_, tags_);
    // Kept in a field because a test has to call Tick on it to carry a newly used boost through to
    // the panel's strip.
    overview_ =
        std::make_shared<BoostOverview>(Get<AdBoostController>(), Get<BoostController>(),
                                        std::make_shared<SavedStage>(Get<GameSave::PlayerSaveDataManager>()));
    panel_->InjectOverview(overview_, nullptr, nullptr);
    InGameInventoryPanel::HeaderParts header;
    badgeImage_ = &Part<Image>(*root, "Badge");
    multiplierText_ = &Part<Text>(*root, "Multiplier");
    header.boostBackgroundImage = badgeImage_;
    header.boostMultiplierText = multiplierText_;
    header.remainingTimeText = &Part<Text>(*root, "Remaining");
    header.adRemainingTimeText = &Part<Text>(*root, "AdRemaining");
    panel_->SetHeader(header);
    // A frame of zero length lets the world process the new components without any boost time
    // passing.
    world_.Frame(0.0);
  }
  // The strip's badges in order: "multiplier time".
  std::vector<std::string> Badges() const {
    std::vector<std::string> badges;
    for (auto* item : tags_->GetItems())
      badges.push_back(std::to_string(item->Data().first) + " " + std::to_string(item->Data().second));
    return badges;
  }
  std::shared_ptr<BoostOverview> overview_;
  Image* badgeImage_ = nullptr;
  Text* multiplierText_ = nullptr;
  // Builds a list and its cell template. The cell is a root object and not a child of the list, so
  // it never turns up among the list's own cells.
  InventoryItemDataList* MakeList(Platform::SceneObject& root, const std::string& name) {
    auto object = Object(name, &root);
    auto& list = object->AddComponent<InventoryItemDataList>();
    auto cell = Object("Cell");
    auto& item = cell->AddComponent<InventoryItemDataListItem>();
    item.Inject(Get<DataManager>(), icons_, Get<InventoryManager>(), texts_,
                Get<GameSave::PlayerSaveDataManager>());
    // Made one by one: the order of the parts below the cell is the order the test reads them in.
    auto& description = Part<Text>(*cell, "Description");
    auto& background = Part<Image>(*cell, "Background");
    auto& icon = Part<Image>(*cell, "Icon");
    auto& button = Part<Image>(*cell, "Button");
    auto& buttonText = Part<Text>(*cell, "ButtonText");
    // The last text can be made inside the call because it is the only part created there. C++
    // leaves the order of evaluating arguments open, so creating several here could change their
    // sibling order.
    item.SetParts(&description, &background, &icon, &button, &buttonText, &Part<Text>(*cell, "Remain"));
    item.SetButton(&Part<Button>(*cell, "Press"));
    // Three distinct names let a row show which background was chosen: "item" for an owned boost,
    // "shop" for the boost list's shop link, "instant" for the link of the instant cash list.
    item.itemBackgroundSprite = sprite("item");
    item.shopItemBackgroundSprite = sprite("shop");
    item.instantCashBackgroundSprite = sprite("instant");
    // Holds a reference to the template for as long as the fixture lives, since the local pointer
    // ends with this function.
    templates_.push_back(cell);
    list.SetTemplate(&item);
    return &list;
  }
  static std::shared_ptr<const Platform::Sprite> sprite(const std::string& name) {
    return Platform::Sprite::Create(name, std::make_shared<Platform::Texture>(name, 2, 2));
  }
  // Shown cells in sibling order: "id remain description background".
  static std::vector<std::string> Shown(InventoryItemDataList& list) {
    std::vector<std::string> rows;
    for (auto* item : list.GetItems()) {
      // Inactive cells are left out, so the result is what a player would see and not how many
      // cells the list holds.
      if (!item->GameObject().ActiveSelf()) continue;
      const auto texts = All<Text>(*item);
      const auto images = All<Image>(*item);
      const auto& background = images[0]->GetSprite();
      rows.push_back(item->Data() + " " + texts[2]->GetText() + " " + texts[0]->GetText() + " " +
                     (background ? background->Name() : "-"));
    }
    return rows;
  }

  // Plain pointers to components that belong to scene objects; they are valid only as long as the
  // scene keeps those objects.
  InGameInventoryPanel* panel_ = nullptr;
  InventoryItemDataList* boosts_ = nullptr;
  InventoryItemDataList* instants_ = nullptr;
  InventoryActiveBoostItemList* tags_ = nullptr;
  std::vector<std::shared_ptr<Platform::SceneObject>> templates_;
};

TEST_F(InventoryPanelTest, ListsLeadWithTheShopLinkAndShowOnlyOwnedTimedItemsByMultiplierAndDuration) {
  Boosts().SetItem("boost_x3_30m", 1);
  Boosts().SetItem("boost_x2_1h", 2);
  Boosts().SetItem("boost_x2_permanent", 4);  // permanent: never listed
  // An entry with a count of zero is in the inventory but not owned, so the instant cash list must
  // come out with its shop link alone.
  Get<InventoryManager>()->InstantCashItemInventory()->SetItem("instant_cash_1h", 0);
  panel_->Refresh();

  // The x2 boost comes before the x3 although it was set second and lasts longer, so the
  // multiplier decides first. The shop link has no count, which leaves two spaces after its id.
  EXPECT_EQ(Shown(*boosts_),
            (std::vector<std::string>{"shop_boost  Common:SHOP shop", "boost_x2_1h x2 1h  item",
                                      "boost_x3_30m x1 30m  item"}));
  EXPECT_EQ(Shown(*instants_), std::vector<std::string>{"shop_instant  Common:SHOP instant"});

  // Using the last x3 drops it from the list at the next refresh.
  Boosts().SetItem("boost_x3_30m", 0);
  panel_->Refresh();
  world_.Frame(0.0);
  // Two cells remain: the shop link and the x2 boost of one hour.
  EXPECT_EQ(Shown(*boosts_).size(), 2u);
}

TEST_F(InventoryPanelTest, RunningMultiplierTagsSortFirstThenTheLargerMultiplier) {
  // The strip already has its badges from SetUp, so it is emptied to sort just these three.
  tags_->Clear();
  for (const ActiveBoost& tag : {ActiveBoost{2, 0}, ActiveBoost{3, 60000}, ActiveBoost{5, 0}})
    tags_->Add(tag);
  tags_->Sort();
  std::vector<ActiveBoost> order;
  std::vector<bool> dimmed;
  for (auto* item : tags_->GetItems()) {
    order.push_back(item->Data());
    // Index 3 is the Dim part, after the tag itself, Icon and Time. It is active on an idle badge
    // and inactive on a running one.
    dimmed.push_back(All<RectTransform>(*item)[3]->GameObject().ActiveSelf());
  }
  // The x3 badge leads because it has 60000 ms left, although x5 is larger. Among the idle ones
  // the larger multiplier wins, so 5 precedes 2.
  EXPECT_EQ(order, (std::vector<ActiveBoost>{{3, 60000}, {5, 0}, {2, 0}}));
  EXPECT_EQ(dimmed, (std::vector<bool>{false, true, true}));
}

TEST_F(InventoryPanelTest, TheStripHoldsNineBadgesAndAUsedBoostLightsItsOwnWithTheTimeLeft) {
  const std::vector<std::string> idle = {"1000 0", "500 0", "100 0", "50 0", "20 0",
                                         "10 0",   "5 0",   "4 0",   "2 0"};
  EXPECT_EQ(Badges(), idle) << "nine badges, none running, the larger multiplier first";

  Boosts().SetItem("boost_x2_1h", 1);
  ASSERT_TRUE(Get<BoostController>()->UseBoost("boost_x2_1h"));
  // Using the boost changes the controller; the strip is read only after this tick has passed the
  // new state on.
  overview_->Tick();
  const auto badges = Badges();
  ASSERT_EQ(badges.size(), 9u);
  // One hour is 60 * 60 * 1000 = 3600000 ms.
  EXPECT_EQ(badges[0], "2 3600000") << "the running badge sorts first";
  // The x2 badge was last in the idle order and has moved to the front, so the other eight must
  // equal the idle list without its final entry. No badge was added or lost.
  EXPECT_EQ(std::vector<std::string>(badges.begin() + 1, badges.end()),
            std::vector<std::string>(idle.begin(), idle.end() - 1));
  EXPECT_EQ(All<Text>(*tags_->GetItems()[0])[0]->GetText(), "1h ");
  EXPECT_EQ(All<Text>(*tags_->GetItems()[1])[0]->GetText(), "Common:INACTIVE");
}

// What the overview's rows make of the strip and of the multiplier above it.
struct BadgeCase {
  const char* name;
  // Each row holds operator, boost id, multiplier and remaining milliseconds; a time of -1 marks a
  // permanent boost.
  std::vector<BoostOverview::BoostTuple> rows;
  float income, ad;
  std::string lit;  // the first badge; every other one is inactive
  std::string multiplierText;
  bool badgeImage;
};

class BadgeStripTest : public InventoryPanelTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeStripTest, RowsLightTheBadgeOfTheirMultiplierOnce) {
  const BadgeCase& c = GetParam();
  // Feeds the panel directly, without the overview object, so rows can be tried that the model
  // would not produce. The first two arguments pair a multiplier with a time, for the whole income
  // and for the ad boost.
  panel_->UpdateOverview({c.income, 600000}, {c.ad, 0}, c.rows);
  const auto badges = Badges();
  ASSERT_EQ(badges.size(), 9u);
  EXPECT_EQ(badges[0], c.lit);
  int running = 0;
  for (auto* item : tags_->GetItems()) running += item->Data().second > 0 ? 1 : 0;
  // An expected badge ending in " 0" is idle, so none may run: "1000 0" gives 0. "2 600000" ends
  // in "00" without the space, so exactly one badge must run. This catches a second badge lit by a
  // repeated row.
  EXPECT_EQ(running, c.lit.ends_with(" 0") ? 0 : 1);
  EXPECT_EQ(multiplierText_->GetText(), c.multiplierText);
  EXPECT_EQ(badgeImage_->Enabled(), c.badgeImage);
}

using Op = BoostOverview::Operator;
// With rows of 600000 and 300000 ms for one multiplier, the badge takes 600000 from the first.
// Permanent and unknown boosts light no badge, yet the header still shows the income multiplier.
// When income and ad multiplier are both 2, the text appears without the badge image; at 1 the
// text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadgeStripTest,
    ::testing::Values(
        BadgeCase{"NoBoost", {}, 1.0f, 1.0f, "1000 0", "", false},
        BadgeCase{"TwoRowsOfOneMultiplierTheFirstWins",
                  {{Op::None, "boost_x2_1h", 2.0f, 600000}, {Op::Addition, "boost_x2_1h", 2.0f, 300000}},
                  4.0f,
                  1.0f,
                  "2 600000",
                  "4\u00D7",
                  true},
        BadgeCase{"APermanentBoostLeavesItsBadgeInactive",
                  {{Op::None, "boost_x2_permanent", 2.0f, -1}},
                  2.0f,
                  1.0f,
                  "1000 0",
                  "2\u00D7",
                  true},
        BadgeCase{"ARowOfNoBoostIsSkipped",
                  {{Op::None, "no_such_boost", 2.0f, 600000}},
                  2.0f,
                  1.0f,
                  "1000 0",
                  "2\u00D7",
                  true},
        BadgeCase{
            "OnlyTheAdBoostShowsItsMultiplierWithoutTheBadge", {}, 2.0f, 2.0f, "1000 0", "2\u00D7", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the quantity through its limits with three items owned: 7 is cut to 3 and 0 is raised to
// 1. With none owned the lower limit of 1 no longer holds, and the quantity stays 0 whatever is
// asked for.
TEST_F(PanelTest, TheItemUseOverlayStartsAtOneWhenOwnedAndClampsToTheOwnedCount) {
  auto root = Object("Use");
  auto& panel = root->AddComponent<InGameItemUseConfirmationPanel>();
  panel.Inject(Get<DataManager>(), Ops().rewards, texts_);
  Boosts().SetItem("boost_x2_1h", 3);
  panel.SetItemId("boost_x2_1h");
  EXPECT_EQ(panel.Quantity(), 1);
  panel.SetQuantity(7);
  EXPECT_EQ(panel.Quantity(), 3);
  panel.SetQuantity(0);
  EXPECT_EQ(panel.Quantity(), 1);
  panel.SetItemId("instant_cash_1h");  // none owned
  EXPECT_EQ(panel.Quantity(), 0);
  panel.SetQuantity(2);
  EXPECT_EQ(panel.Quantity(), 0);
}

// A congratulation with its reward and its buttons; the flights to the header are counted.
class CongratulationPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    auto root = Object("Reward");
    panel_ = &root->AddComponent<InGameCongratulationRewardPanel>();
    panel_->Inject(nullptr, runner_);
    panel_->Inject(Ops().rewards, texts_);
    collect_ = &Part<Button>(*root, "Collect");
    rate_ = &Part<Button>(*root, "Rate");
    panel_->SetCollectButton(collect_);
    panel_->SetRateButton(rate_);
    // Takes the place of the flying animation and notes each request as "currency amount", so a
    // test can check both whether something flew and how much.
    panel_->SetFlyToHeader([this](const std::string& currency, const BigInteger& amount, RectTransform*) {
      flights_.push_back(currency + " " + amount.ToString());
    });
    world_.Frame(0.0);
  }
  // Shows the panel and closes it with `close`.
  void ShowThenClose(const std::function<void()>& close) {
    panel_->Show(true, false);
    Step(0.5f);
    close();
    Step(0.5f);
  }

  InGameCongratulationRewardPanel* panel_ = nullptr;
  Button* collect_ = nullptr;
  Button* rate_ = nullptr;
  std::vector<std::string> flights_;
};

// Runs four rewards through one panel, each closed twice. The amount and the sum paid are separate
// columns because a reward without a currency has an amount of 5 but pays 0.
TEST_F(CongratulationPanelTest, ClosingPaysTheRewardOnceAndOnlySuperCashFlies) {
  struct Case {
    const char* name;
    const char* currency;
    int amount;
    int paid;
    bool flies;
  };
  const Case cases[] = {
      {"super cash", "super", 5, 5, true},
      {"another currency", "cash_map1", 7, 7, false},
      {"nothing of super cash", "super", 0, 0, false},
      {"no currency", "", 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the panel and the model, so flights and both wallets are reset before each;
    // otherwise sums would carry over from the case before.
    flights_.clear();
    SetWallet("super", BigInteger(100));
    SetWallet("cash_map1", BigInteger(100));
    panel_->SetData(c.currency, BigInteger(c.amount));
    ShowThenClose([this] { collect_->OnClick.Invoke(); });
    // Shown and closed again without a new reward: nothing more.
    ShowThenClose([this] { panel_->Show(false, true); });
    // The case without a currency has no wallet to read, so for it only the flights are checked.
    if (*c.currency != '\0') EXPECT_EQ(Wallet(c.currency), BigInteger(100 + c.paid));
    EXPECT_EQ(flights_, c.flies ? std::vector<std::string>{"super 5"} : std::vector<std::string>{});
  }
}

// Payment needs both a reward and a panel that goes from shown to hidden. Each step here lacks one
// of the two, so the wallet stays at 5 and the 40 set last is not paid.
TEST_F(CongratulationPanelTest, AHiddenOrNeverFilledPanelPaysNothing) {
  SetWallet("super", BigInteger(5));
  panel_->Show(false, false);  // never filled, never shown
  ShowThenClose([this] { panel_->Show(false, true); });
  panel_->SetData("super", BigInteger(40));
  panel_->Show(false, false);  // hidden already
  EXPECT_EQ(Wallet("super"), BigInteger(5));
}

TEST_F(CongratulationPanelTest, TheRateButtonPaysAndThenAsksForTheRating) {
  SetWallet("super", BigInteger(0));
  panel_->SetData("super", BigInteger(12));
  // Starts at a value that differs from both the old balance and the new one, so the check below
  // also fails if the event never arrives.
  BigInteger walletWhenAsked(-1);
  auto sub = panel_->rateButtonOnClick.Subscribe(
      [&](InGameCongratulationRewardPanel&, const InGameCongratulationRewardPanel::RateButtonEventArgs&) {
        // Reads the wallet inside the handler: finding 12 here and not 0 shows that the reward was
        // paid before the rating was asked for.
        walletWhenAsked = Wallet("super");
      });
  ShowThenClose([this] { rate_->OnClick.Invoke(); });
  EXPECT_EQ(walletWhenAsked, BigInteger(12));
  EXPECT_EQ(panel_->RewardText(), "12 Currency:currency_super");
}

// The next line priced beyond 32 bits: the panel shows and offers its full price, opens the
// prompt once per opening while the wallet is short, and its confirm always asks to build.
TEST_F(PanelTest, BuildingWithSuperCashOffersTheFullPriceOncePerOpeningWhenShort) {
  auto root = Object("Purchase");
  auto& panel = root->AddComponent<InGamePurchaseUnblockPanel>();
  panel.Inject(nullptr, runner_);
  panel.Inject(Ops().levelUps);
  // The prompt reaches the wallet through two callbacks: one reads the balance, the other adds a
  // bought pack to it. A purchase in the prompt therefore changes the same wallet the panel
  // checks.
  auto prompt = std::make_shared<Testing::ScriptedSuperCashPrompt>(
      [this] { return Wallet("super"); },
      [this](const BigInteger& pack) { SetWallet("super", Wallet("super") + pack); });
  panel.Inject(prompt, std::make_shared<TableTexts>());
  auto& text = Part<Text>(*root, "Content");
  panel.SetContentText(&text);
  auto& confirm = Part<Button>(*root, "Confirm");
  panel.SetConfirmButton(&confirm);
  std::vector<std::string> confirmed;
  auto sub = panel.confirmButtonClicked.Subscribe(
      [&](InGamePurchaseUnblockPanel&, const auto& e) { confirmed.push_back(e.nodeId); });
  world_.Frame(0.0);

  // The search from the root yields the graph node of floor 1, and its name then fetches the
  // stage's item, whose price is replaced below.
  auto node = Get<NodeFactoryCollection>()->ActiveFactory()->Stage()->Item(
      StageUtility::FindFloorStageGraphNode(
          *Get<NodeFactoryCollection>()->ActiveFactory()->Stage()->RootNode(), 1)
          ->Name());
  // More than 4294967296, which is 2 to the power of 32, so a price narrowed to 32 bits anywhere
  // on the way would show up as another number.
  const BigInteger price = BigInteger::Parse("9000000000");
  // All 64 entries hold the same price, so the test does not depend on which of these levels the
  // panel reads.
  node->unlockCostSuperCash =
      std::make_shared<LevelTable>(LevelTable::FromValues(std::vector<BigInteger>(64, price)));

  SetWallet("super", BigInteger(1));
  panel.SetData(node->Name());
  // The prompt logs each opening as price and reason, with the price written out in full.
  EXPECT_EQ(prompt->opened, std::vector<std::string>{"9000000000 unlock_new_line"});
  EXPECT_EQ(panel.UnblockPrice(), NumberUtil::ToFriendlyString(price));
  EXPECT_EQ(text.GetText(), "Common:PURCHASE_PRODUCT_LINE_BY_SUPER_CASH");
  panel.Refresh();
  Step(1.0f);
  EXPECT_EQ(prompt->opened.size(), 1u) << "refreshing does not offer it again";
  confirm.Press();
  EXPECT_EQ(confirmed, std::vector<std::string>{node->Name()}) << "the build refuses a short wallet itself";

  prompt->Close();
  Step(0.5f);
  // Setting the same node again after the prompt was closed counts as a new opening, unlike
  // Refresh above.
  panel.SetData(node->Name());
  EXPECT_EQ(prompt->opened.size(), 2u) << "the next opening offers it again";
  prompt->Buy(price);
  // The pack is added to the one super cash already there: 9000000000 + 1.
  EXPECT_EQ(Wallet("super"), price + BigInteger(1));
  // A balance equal to the price is the boundary case: it is enough, so the count of openings
  // stays at 2.
  SetWallet("super", price);
  panel.SetData(node->Name());
  EXPECT_EQ(prompt->opened.size(), 2u) << "an affordable price opens no prompt";
}

// A new player's stage alone is boosted: the offer names the stage, and says "more" once a boost runs.
TEST_F(PanelTest, TheAdBoostOfferNamesTheStageAndAddsToARunningBoost) {
  auto root = Object("AdsBoost");
  auto& panel = root->AddComponent<InGameAdsBoostPanel>();
  panel.Inject(nullptr, runner_);
  panel.Inject(Get<AdBoostController>(), Get<DataManager>(), std::make_shared<TableTexts>(),
               Get<GameSave::PlayerSaveDataManager>());
  auto& remain = Part<Text>(*root, "Remain");
  // Only two parts are named; the others keep their default values.
  panel.SetParts({.adsBoostDescription = &Part<Text>(*root, "Description"), .remainTimeText = &remain});
  world_.Frame(0.0);
  const std::string stage = Get<GameSave::PlayerSaveDataManager>()->CurrentStageId();
  panel.SetStageId(stage);
  EXPECT_EQ(panel.Description(), "Common:AD_BOOST_STAGE_DESC");
  EXPECT_EQ(remain.GetText(), "");
  // Applies the boost to the active simulation, while the panel asks by the saved stage id. The
  // test needs both to mean the same stage.
  Get<AdBoostController>()->Apply(*Get<SimulationController>()->Active());
  // Setting the same stage again makes the panel read the boost anew, which switches the
  // description and fills in the time.
  panel.SetStageId(stage);
  EXPECT_EQ(panel.Description(), "Common:AD_BOOST_STAGE_ADDITIONAL_DESC");
  EXPECT_FALSE(remain.GetText().empty());
}

// The boost overview's rows: reused in order, the extra ones destroyed, the total below.
TEST_F(PanelTest, TheBoostOverviewReusesItsRowsAndShowsEachBoostsTimeLeft) {
  auto& panel = AddBoostOverviewPanel(*Object("Page"), runner_);
  panel.Inject(Get<DataManager>(), nullptr, std::make_shared<TableTexts>(),
               Get<GameSave::PlayerSaveDataManager>());
  world_.Frame(0.0);
  using Op = BoostOverview::Operator;
  // 90000000 ms are 25 hours, which the row shows as "1d 1h ".
  const BoostOverview::BoostTuple timed{Op::None, "boost_x2_1h", 2.0f, 90'000'000};
  const BoostOverview::BoostTuple permanent{Op::Addition, "boost_x2_permanent", 2.0f, -1};
  // The time of 0 leaves the total's time text empty, whereas the -1 of a permanent boost shows
  // the infinity sign.
  const BoostOverview::BoostTuple total{Op::Equality, "", 4.0f, 0};
  const BoostOverview::BoostTuple ad{Op::Multiplication, "Boost_ad", 2.0f, 60'000};
  BoostOverview::OverviewTuple overview;
  overview.income = {8.0f, 60'000};
  overview.boostList = {timed, permanent, total, ad, timed};
  panel.UpdateOverview(overview);
  // Of each tuple the checks use 1 for the icon name, 2 for the description and 3 for the time
  // left.
  const auto rows = panel.Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(std::get<3>(rows[0]), "1d 1h ");
  EXPECT_EQ(std::get<3>(rows[1]), "\u221E") << "a permanent boost never ends";
  EXPECT_EQ(std::get<3>(rows[2]), "") << "the total has no time";
  EXPECT_EQ(std::get<2>(rows[0]), "Common:INCOME_BOOST_FORMAT");
  EXPECT_EQ(std::get<1>(rows[0]), "icon_boost_x2_1h");
  EXPECT_EQ(std::get<2>(rows[3]), "2\u00D7 Common:AD_BOOST_POPUP_TITLE");
  // The summary's image is on after an odd number of rows and off after an even number: on for
  // five, off for two.
  auto* summary = panel.GameObject().Find("Card/Content/Summary")->GetComponent<Platform::Gui::Image>();
  EXPECT_TRUE(summary->Enabled()) << "odd count";
  // The address of the first row is remembered so that a later comparison can tell a reused row
  // from a new one that looks the same.
  auto* first = &panel.GameObject().Find("Card/Content/Rows")->GetTransform().GetChild(0);

  overview.boostList = {timed, permanent, total};
  panel.UpdateOverview(overview);
  EXPECT_EQ(panel.Rows().size(), 3u);
  // The child count is read after a frame, so that rows marked for destruction have left the
  // hierarchy; Rows() is already right before it.
  world_.Frame(0.0);
  EXPECT_EQ(panel.GameObject().Find("Card/Content/Rows")->GetTransform().ChildCount(), 3)
      << "two rows destroyed";
  EXPECT_EQ(&panel.GameObject().Find("Card/Content/Rows")->GetTransform().GetChild(0), first)
      << "rows are reused";
  overview.boostList = {timed, permanent};
  panel.UpdateOverview(overview);
  EXPECT_FALSE(summary->Enabled()) << "even count";
  // Growing from two rows back to five checks that new rows can be made after others were
  // destroyed.
  overview.boostList = {timed, permanent, total, ad, timed};
  panel.UpdateOverview(overview);
  EXPECT_EQ(panel.Rows().size(), 5u);
}

TEST_F(PanelTest, TheAdBoostBarIsFullWhenTheRemainingTimeIsTheCap) {
  auto root = Object("AdBoost");
  auto& button = root->AddComponent<AdBoostButton>();
  auto& slider = Part<Platform::Gui::Slider>(*root, "Bar");
  auto& off = Part<RectTransform>(*root, "Off");
  auto& on = Part<RectTransform>(*root, "On");
  button.Inject(Get<AdBoostController>(), Get<GameSave::PlayerSaveDataManager>());
  auto& time = Part<Text>(*root, "Time");
  button.SetParts(&off, &on, &time, &slider);
  button.Refresh();
  EXPECT_TRUE(off.GameObject().ActiveSelf());
  EXPECT_FALSE(on.GameObject().ActiveSelf());

  auto adBoost = Get<AdBoostController>();
  // GetRemainingTime returns the time left and the cap as a pair; second is the cap.
  const auto cap = adBoost->GetRemainingTime(Get<GameSave::PlayerSaveDataManager>()->CurrentStageId()).second;
  // The loop below applies the boost until the time left reaches the cap. It ends only because
  // each application adds time, and it expects the active simulation's id to lead to the same cap
  // as the saved stage.
  const auto active = Get<SimulationController>()->Active();
  while (adBoost->GetRemainingTime(active->SimulationID()).first < cap) adBoost->Apply(*active);
  button.Refresh();
  EXPECT_FALSE(off.GameObject().ActiveSelf());
  EXPECT_TRUE(on.GameObject().ActiveSelf());
  EXPECT_EQ(slider.Value(), slider.MaxValue());
  // The bar's range is the cap itself and not 0 to 1, so its value is in the same unit as the time
  // left.
  EXPECT_EQ(slider.MaxValue(), static_cast<float>(cap));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Scenes::MainScene::Views
