#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "App/DeepLink/DeepLinkManager.h"
#include "CommonFixture.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "MainScene/Main/MainViewController.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Gui/Canvas.h"
#include "Platform/Gui/CanvasGroup.h"
#include "Platform/Gui/RectTransform.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Reactive/ManualScheduler.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tweens/TweenRunner.h"
#include "UI/Kit/Theme.h"

using namespace Velmora;
using namespace Velmora::Grillhaus::Scenes;
using namespace Velmora::Grillhaus::Scenes::MainScene::Controllers;
using Common::Elements::HeaderCurrencyItem;
using Common::Elements::HeaderCurrencyList;
using MainScene::Views::MainView;
using MainScene::Views::PrestigeButton;
using Platform::BigInteger;

namespace {

using Journal = std::vector<std::string>;

// A screen controller that writes what it is asked into the shared journal as "<name>.<call>".
class RecordingPage : public UI::ViewController<UI::View>, public IShopPage, public IBoostOverviewPage {
 public:
  // The journal is held by reference and shared between pages, so it has to outlive them.
  RecordingPage(std::string name, Journal& journal, Platform::Observable<Platform::Unit> frames)
      : ViewController(nullptr, std::move(frames), nullptr), name_(std::move(name)), journal_(journal) {}
  // The flag is down only while the base start runs. The base calls back into the GoTo below, and
  // without the flag a page could add an entry such as "shop.GoTo0" to its start.
  void Start() override {
    Write("Start");
    started_ = false;  // its own first page is not the root's business
    ViewController::Start();
    started_ = true;
  }
  // Only the call is noted and the base is not run, so a page's own visibility never changes here.
  // Show(false, true) on the shop writes "shop.HideNow", and Show(false, false) writes
  // "shop.Hide".
  void Show(bool show, bool immediate) override {
    Write(std::string(show ? "Show" : "Hide") + (immediate ? "Now" : ""));
  }
  // Unlike Show and Refresh this still runs the base, so the page keeps a working history of its
  // own. The usual hide = true leaves no mark, while false adds "NoHide": GoTo(11, true) on the
  // game page gives "game.GoTo11".
  void GoTo(int index, bool hide) override {
    if (started_) Write("GoTo" + std::to_string(index) + (hide ? "" : "NoHide"));
    ViewController::GoTo(index, hide);
  }
  void Refresh() override { Write("Refresh"); }
  // A link without a "group name" query is written as "-", which keeps a missing group apart from
  // an empty one.
  void SnapScrollRectToGroup(const std::map<std::string, std::string>& queries) override {
    auto group = queries.find("group name");
    Write("Snap:" + (group != queries.end() ? group->second : std::string("-")));
  }
  // The boost overview has two modes. The journal shows which one was set and that it was set
  // before the page was shown.
  void SetIdleCash(bool idleCash) override { Write(idleCash ? "IdleCash" : "Income"); }

 protected:
  void Write(const std::string& call) { journal_.push_back(name_ + "." + call); }
  std::string name_;
  Journal& journal_;
  bool started_ = true;
};

// Stands for page 0, which has calls that the other pages lack. An empty node id leaves a bare
// "Managers:" in the journal.
class RecordingFactoryScreen : public RecordingPage, public IFactoryScreen {
 public:
  using RecordingPage::RecordingPage;
  void CallIdleIncomePanel() override { Write("CallIdleIncomePanel"); }
  void ShowRatingPopup(const std::string& currency, const BigInteger& amount) override {
    Write("Rating:" + currency + ":" + amount.ToString());
  }
  void ShowInGameManagerPanel(const std::string& nodeId) override { Write("Managers:" + nodeId); }
};

// Wires the controller as the game would, but with pages that only record. Tests change the fakes,
// such as the tutorial or the remote config, between this setup and the controller's Start.
class MainViewControllerTest : public Common::Elements::Testing::CommonFixture {
 protected:
  MainViewControllerTest() {
    // The backend is started and its sign-in succeeds before the controller exists, so the tests
    // begin past that stage.
    client_->Start();
    client_->auth->Succeed();
    auto root = MakeObject("MainView");
    root->AddComponent<Platform::Gui::Canvas>();
    root->AddComponent<Platform::Gui::CanvasGroup>();
    view_ = &root->AddComponent<MainView>();
    view_->Inject(nullptr, std::make_shared<UI::TweenSettings>(), runner_);
    // Adds a child object with a Button under the view's root. The returned pointer does not own
    // the button.
    auto button = [&](const std::string& name) {
      return &MakeObject(name, root.get())->AddComponent<Platform::Gui::Button>();
    };
    view_->BackButton.Set(button("Back"));
    view_->eventButton.Set(button("Event"));
    view_->nonUseButton.Set(button("Managers"));
    view_->friendButton.Set(button("Friend"));
    view_->settingButton.Set(button("Setting"));
    view_->objectivesButton.Set(button("Objectives"));
    auto prestigeObject = MakeObject("Prestige", root.get());
    // The prestige button is a component that wraps a plain Button on the same object. The view
    // refers to the wrapper, so tests press it through GetButton().
    auto& prestige = prestigeObject->AddComponent<PrestigeButton>();
    prestige.SetButton(&prestigeObject->AddComponent<Platform::Gui::Button>());
    view_->reincarnateButton.Set(&prestige);
    auto headerObject = MakeObject("Header", root.get());
    auto& header = headerObject->AddComponent<HeaderCurrencyList>();
    // The tests rely on this order of cells: 0 is idle cash, 1 is cash and 2 is super cash.
    for (int i = 0; i < 3; ++i) {
      auto cellObject = MakeObject("Cell" + std::to_string(i), headerObject.get());
      auto& cell = cellObject->AddComponent<HeaderCurrencyItem>();
      HeaderCurrencyItem::Parts parts;
      parts.resourceVolumeText = &MakeObject("Amount", cellObject.get())->AddComponent<Platform::Gui::Text>();
      parts.resourceIcon = &MakeObject("Icon", cellObject.get())->AddComponent<Platform::Gui::Image>();
      cell.SetParts(parts);
      // The order gives the index used by GetButton: 0 is add, 1 is boost.
      cell.SetButtons({&MakeObject("Add", cellObject.get())->AddComponent<Platform::Gui::Button>(),
                       &MakeObject("Boost", cellObject.get())->AddComponent<Platform::Gui::Button>()});
      cell.Inject(texts_, tutorial_, inventory_, nullptr);
      cells_.push_back(&cell);
    }
    view_->headerCurrencyList.Set(&header);

    // The name given here becomes the prefix of the page's journal entries, so it must match the
    // expected lists.
    auto page = [this](const std::string& name) {
      return std::make_shared<RecordingPage>(name, journal_, frames_.AsObservable());
    };
    game_ = std::make_shared<RecordingFactoryScreen>("game", journal_, frames_.AsObservable());
    MainViewController::Services s;
    // The factory screen is passed as a function that reads game_ when called, where the other
    // pages are passed as pointers. game_ therefore has to be set by the time the controller first
    // asks for it.
    s.gameViewController = [this] { return game_; };
    s.shopViewController = page("shop");
    s.mapViewController = page("map");
    s.researchViewController = page("research");
    s.superManagerViewController = page("superManager");
    s.outfitViewController = page("outfit");
    s.openChestViewController = page("openChest");
    s.boostOverviewViewController = page("boostOverview");
    s.frontParticleEffectViewController = page("front");
    s.backwardParticleEffectViewController = page("back");
    s.successfulPopupViewController = page("popups");
    s.inventoryManager = inventory_;
    s.iconManager = icons_;
    s.deepLinkManager = deepLinks_;
    s.zephraMediationController = mediation_;
    s.tutorialController = tutorial_;
    s.firebaseIntegration = remote_;
    s.applicationPause = pause_.AsObservable();
    // The scheduler and the runner are passed as raw pointers to fixture members, so the
    // controller must not use them after the fixture is gone.
    s.scheduler = &scheduler_;
    s.runner = &runner_;
    controller_ = std::make_shared<MainViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    // Start is not called here, because some tests need other conditions before it, such as
    // tutorials that are not complete yet.
    controller_->Initialize();
  }
  // Disposes the controller while the view, subjects, runner and journal it works with still
  // exist. The destructor's body runs before any member is destroyed.
  ~MainViewControllerTest() override { controller_->Dispose(); }

  // Brings the controller to a known history and then forgets how it got there. StartAt({1, 2})
  // leaves the history {0, 1, 2}, because Start itself pushes page 0. Clearing the requests as
  // well keeps preloads made during the start out of Preloads().
  void StartAt(const std::vector<int>& pages) {
    controller_->Start();
    Settle();
    for (int p : pages) controller_->GoTo(p, true);
    journal_.clear();
    client_->mediation->requests.clear();
  }
  // The view's fade done (its canvas takes input from then on) and a frame run.
  void Settle() {
    runner_.Update(1.0f, 1.0f);
    Step();
  }
  // Counts single requests, not rounds: one round over the placements adds 9. Other kinds of
  // request are skipped by their prefix.
  int Preloads() const {
    return static_cast<int>(std::count_if(client_->mediation->requests.begin(),
                                          client_->mediation->requests.end(),
                                          [](const std::string& r) { return r.rfind("preload:", 0) == 0; }));
  }
  bool Shown(const Platform::Gui::ComponentRef<Platform::Gui::Button>& button) const {
    return button.Get()->GameObject().ActiveSelf();
  }

  // The order of these members matters. controller_ comes last, so it is destroyed first, and
  // client_ stands before mediation_, whose initializer uses it.
  Platform::Subject<Platform::Unit> frames_;
  Platform::Subject<bool> pause_;
  Platform::ManualScheduler scheduler_;
  Platform::TweenRunner runner_;
  Journal journal_;
  MainView* view_ = nullptr;
  std::vector<HeaderCurrencyItem*> cells_;
  std::shared_ptr<RecordingFactoryScreen> game_;
  std::shared_ptr<DeepLink::DeepLinkManager> deepLinks_ = std::make_shared<DeepLink::DeepLinkManager>();
  std::shared_ptr<Platform::ScriptedBackendClient> client_ =
      std::make_shared<Platform::ScriptedBackendClient>();
  std::shared_ptr<Mintwell::ZephraMediationController> mediation_ =
      std::make_shared<Mintwell::ZephraMediationController>(client_);
  std::shared_ptr<Platform::ScriptedRemoteConfig> remote_ =
      std::make_shared<Platform::ScriptedRemoteConfig>();
  std::shared_ptr<MainViewController> controller_;
};

// Pins the whole start sequence. Page 0 is refreshed before the game page has started, since the
// base start pushes it first. Pages 1 to 7 are each started and hidden at once, the two particle
// layers are shown, the popup layer is hidden, and the factory screen starts after all of them.
TEST_F(MainViewControllerTest, StartsTheMetaPagesHiddenThenTheLayersAndTheFactoryScreenLast) {
  controller_->Start();
  const Journal expected{
      "game.Refresh",  // page 0 pushed by the base start
      "shop.Start",          "shop.HideNow",
      "map.Start",           "map.HideNow",
      "research.Start",      "research.HideNow",
      "superManager.Start",  "superManager.HideNow",
      "outfit.Start",        "outfit.HideNow",
      "openChest.Start",     "openChest.HideNow",
      "boostOverview.Start", "boostOverview.HideNow",
      "front.Start",         "front.Show",
      "back.Start",          "back.Show",
      "popups.Start",        "popups.Hide",
      "game.Start",
  };
  EXPECT_EQ(journal_, expected);
  EXPECT_EQ(controller_->History(), std::vector<int>{0});
  EXPECT_FALSE(Shown(view_->BackButton));
}

TEST_F(MainViewControllerTest, TopBarButtonsWaitForTheirTutorialsAndOpenFactoryPages) {
  // Must be set before Start, which is when the controller looks at the tutorials and registers
  // its waits.
  tutorial_->complete = false;
  controller_->Start();
  EXPECT_FALSE(Shown(view_->friendButton));
  EXPECT_FALSE(Shown(view_->settingButton));
  EXPECT_FALSE(view_->reincarnateButton.Get()->GameObject().ActiveSelf());
  // Three waits are registered, in the order prestige, friend, settings. Complete() below then
  // releases them together.
  ASSERT_EQ(tutorial_->waiting.size(), 3u);
  EXPECT_EQ(tutorial_->waiting[0].first, Grillhaus::TutorialCheckpoint::EnablePrestigeUI);
  EXPECT_EQ(tutorial_->waiting[1].first, Grillhaus::TutorialCheckpoint::EnableFriendUI);
  EXPECT_EQ(tutorial_->waiting[2].first, Grillhaus::TutorialCheckpoint::EnableSettingsUI);
  tutorial_->Complete();
  // The fade has to finish before the view's canvas takes the presses below.
  Settle();
  EXPECT_TRUE(Shown(view_->friendButton));
  EXPECT_TRUE(Shown(view_->settingButton));
  EXPECT_TRUE(view_->reincarnateButton.Get()->GameObject().ActiveSelf());

  journal_.clear();
  view_->eventButton.Get()->Press();
  view_->nonUseButton.Get()->Press();
  view_->reincarnateButton.Get()->GetButton()->Press();
  view_->settingButton.Get()->Press();
  view_->objectivesButton.Get()->Press();
  view_->friendButton.Get()->Press();
  // Six presses leave five entries, so one of them asks nothing of the recorded pages.
  // "game.Managers:" ends in a colon because the node id is empty, and no GoTo carries "NoHide",
  // so each one hides the page before it.
  EXPECT_EQ(journal_, (Journal{"game.GoTo1", "game.Managers:", "game.GoTo10", "game.GoTo11", "game.GoTo15"}));
}

// One row of the page table: where to start, what to do, and what must follow. The rows are filled
// by position, so the order of the fields is part of the table.
struct PageCase {
  const char* name;
  std::vector<int> startPages;  // pages gone to after Start
  std::function<void(MainViewController&, DeepLink::DeepLinkManager&)> act;
  Journal expected;
  std::vector<int> history;
  // Given in rounds, so 1 means one preload for each of the 9 placements.
  int preloads;  // of every placement
};

// GoogleTest finds this by argument lookup and prints the case's name in messages. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The fixture is a plain one, so the parameter interface is mixed in beside it to allow TEST_P.
class PageTableTest : public MainViewControllerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTableTest, ShowsAndHidesThePagesControllers) {
  const auto& c = GetParam();
  StartAt(c.startPages);
  c.act(*controller_, *deepLinks_);
  EXPECT_EQ(journal_, c.expected);
  EXPECT_EQ(controller_->History(), c.history);
  // Expects 9 requests after a deep link and 0 after a direct GoTo or GoBack. A link preloads even
  // when its route is unknown.
  EXPECT_EQ(Preloads(), c.preloads * 9);
  // The back button stays hidden on the inner pages too, not just on page 0.
  EXPECT_FALSE(Shown(view_->BackButton));
}

// The page is captured by value, because the action runs long after this function has returned.
auto Go(int page) {
  return [page](MainViewController& c, DeepLink::DeepLinkManager&) { c.GoTo(page, true); };
}
auto Back() {
  return [](MainViewController& c, DeepLink::DeepLinkManager&) { c.GoBack(); };
}
// Goes through the link manager and not the controller, so a case also proves that the controller
// listens to it. A route may carry a query of its own: "rating_popup?currency=super" with an
// amount of 1000 in the map works like both given in the map.
auto Link(std::string route, std::map<std::string, std::string> queries = {}) {
  return
      [route, queries](MainViewController&, DeepLink::DeepLinkManager& links) { links.Open(route, queries); };
}

// Page 0 is never hidden when another page opens, so GoTo(1) from the start gives only
// "shop.Show". Going to the top page again hides and shows it without a second history entry,
// while an unknown page 9 is still pushed. Unwinding goes back one page at a time: from {0, 1, 2}
// the shop is shown briefly and hidden again before the game page is refreshed. For the rating
// popup 1000 is accepted, 1001 and -5 show nothing, and "12abc" counts as 0. The names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTableTest,
    ::testing::Values(
        PageCase{"GoToShop", {}, Go(1), {"shop.Show"}, {0, 1}, 0},
        PageCase{"GoToMapFromShop", {1}, Go(2), {"shop.Hide", "map.Show", "map.Refresh"}, {0, 1, 2}, 0},
        PageCase{"GoToTheTopPageAgain", {2}, Go(2), {"map.Hide", "map.Show", "map.Refresh"}, {0, 2}, 0},
        PageCase{"GoToUnknownPage", {}, Go(9), {}, {0, 9}, 0},
        PageCase{"BackToShop", {1, 2}, Back(), {"map.Hide", "shop.Show"}, {0, 1}, 0},
        PageCase{"BackOnTheRootPage", {}, Back(), {"game.Refresh"}, {0}, 0},
        PageCase{"GameLinkOnTheRootPage", {}, Link("game"), {}, {0}, 1},
        PageCase{"GameLinkUnwinds",
                 {1, 2},
                 Link("game"),
                 {"map.Hide", "shop.Show", "shop.Hide", "game.Refresh"},
                 {0},
                 1},
        PageCase{"BackLink", {3}, Link("back"), {"research.Hide", "game.Refresh"}, {0}, 1},
        PageCase{"ShopLinkScrollsToItsGroup",
                 {},
                 Link("shop", {{"group name", "Boosts"}}),
                 {"shop.Show", "shop.Snap:Boosts"},
                 {0, 1},
                 1},
        PageCase{"MapLink", {}, Link("map"), {"map.Show", "map.Refresh"}, {0, 2}, 1},
        PageCase{"ResearchLink", {}, Link("research"), {"research.Show"}, {0, 3}, 1},
        PageCase{"SuperManagerLink", {}, Link("super_manager"), {"superManager.Show"}, {0, 4}, 1},
        PageCase{"OutfitLink", {}, Link("outfit"), {"outfit.Show"}, {0, 5}, 1},
        PageCase{"OpenChestLink", {}, Link("open_chest"), {"openChest.Show"}, {0, 6}, 1},
        PageCase{"BoostOverviewLink",
                 {},
                 Link("boost_overview"),
                 {"boostOverview.Income", "boostOverview.Show"},
                 {0, 7},
                 1},
        PageCase{"IdleBoostOverviewLink",
                 {1},
                 Link("idle_cash_boost_overview"),
                 {"boostOverview.IdleCash", "shop.Hide", "boostOverview.Show"},
                 {0, 1, 7},
                 1},
        PageCase{"RatingLinkUnwindsAndShowsThePopup",
                 {1},
                 Link("rating_popup", {{"currency", "super"}, {"amount", "25"}}),
                 {"shop.Hide", "game.Refresh", "game.Rating:super:25"},
                 {0},
                 1},
        PageCase{"RatingLinkWithAMalformedAmount",
                 {},
                 Link("rating_popup", {{"currency", "super"}, {"amount", "12abc"}}),
                 {"game.Rating:super:0"},
                 {0},
                 1},
        PageCase{"RatingLinkWithAQueryOfItsOwn",
                 {},
                 Link("rating_popup?currency=super", {{"amount", "1000"}}),
                 {"game.Rating:super:1000"},
                 {0},
                 1},
        // The popup pays what the link says: a currency the game has not, or more than a rating
        // reward, shows nothing.
        PageCase{"RatingLinkWithAnUnknownCurrency",
                 {1},
                 Link("rating_popup", {{"currency", "gold"}, {"amount", "5"}}),
                 {"shop.Hide", "game.Refresh"},
                 {0},
                 1},
        PageCase{"RatingLinkWithoutACurrency", {}, Link("rating_popup", {{"amount", "5"}}), {}, {0}, 1},
        PageCase{"RatingLinkAboveTheBound",
                 {},
                 Link("rating_popup", {{"currency", "super"}, {"amount", "1001"}}),
                 {},
                 {0},
                 1},
        PageCase{"RatingLinkWithANegativeAmount",
                 {},
                 Link("rating_popup", {{"currency", "super"}, {"amount", "-5"}}),
                 {},
                 {0},
                 1},
        PageCase{"UnknownLinkOnlyPreloads", {1}, Link("settings"), {}, {0, 1}, 1}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(MainViewControllerTest, HeaderButtonsOpenTheShopOrTheBoostOverview) {
  // A currency's cell is shown only while the wallet holds that currency, so both are added before
  // the start.
  Wallet().Add("cash", BigInteger(100));
  Wallet().Add("super", BigInteger(5));
  std::vector<std::string> links;
  // A second listener beside the controller's own. It notes the route and the group, for example
  // "shop:SuperCash", so the test checks the links themselves and not the pages they open.
  auto sub = deepLinks_->DeepLinkActivated.Subscribe(
      [&](const DeepLink::DeepLinkManager&, const DeepLink::DeepLinkEventArgs& e) {
        const auto group = e.Queries.find("group name");
        links.push_back(e.Authority + (group != e.Queries.end() ? ":" + group->second : ""));
      });
  StartAt({});
  view_->headerCurrencyList.Get()->UpdateCashValue("idle", BigInteger(3));  // shows the idle cell
  Settle();
  // The add button (0) and the boost button (1) of each cell.
  for (int cell : {2, 1}) cells_[static_cast<size_t>(cell)]->GetButton(0)->Press();
  cells_[0]->GetButton(1)->Press();
  cells_[1]->GetButton(1)->Press();
  // In order of the presses: add on super cash, add on cash, boost on idle cash, boost on cash.
  // The two add buttons open the same page and differ only in the group, and the two boost buttons
  // differ in the route.
  EXPECT_EQ(links, (std::vector<std::string>{"shop:SuperCash", "shop:InstantCash", "idle_cash_boost_overview",
                                             "boost_overview"}));
}

TEST_F(MainViewControllerTest, HeaderCellsFollowTheWalletAndAreTheFlightDestinations) {
  StartAt({});
  EXPECT_EQ(controller_->GetHeaderCurrencyItem("idle"), cells_[0]);
  EXPECT_EQ(controller_->GetHeaderCurrencyItem("super"), cells_[2]);
  // A currency without a cell gives null, so callers have to check before they use the result as a
  // destination.
  EXPECT_EQ(controller_->GetHeaderCurrencyItem("gems"), nullptr);
  EXPECT_FALSE(cells_[2]->CurrentIsShow());
  Wallet().Add("super", BigInteger(7));
  EXPECT_TRUE(cells_[2]->CurrentIsShow());
  Wallet().Remove("super");
  EXPECT_FALSE(cells_[2]->CurrentIsShow());
  // Checked after the cell was hidden, so its data outlives the currency's removal. The label has
  // its own key, the currency's name with "label_" in front, in the same "Cashes" group.
  EXPECT_EQ(cells_[2]->Data().currencyIcon, icons_->GetResources("super", "Cashes"));
  EXPECT_EQ(cells_[2]->Data().currencyLabel, icons_->GetResources("label_super", "Cashes"));
}

TEST_F(MainViewControllerTest, ResumingOffersIdleIncomePreloadsAdsAndRechecksTheVersion) {
  // Set before the start, so the network already counts as reachable when the controller checks
  // the version.
  remote_->SetReachability(Platform::NetworkReachability::ReachableViaLocalArea);
  StartAt({});
  // Going into the background must do nothing by itself. The work belongs to the false that
  // follows.
  pause_.OnNext(true);
  EXPECT_TRUE(journal_.empty());
  pause_.OnNext(false);
  EXPECT_EQ(journal_, Journal{"game.CallIdleIncomePanel"});
  EXPECT_EQ(Preloads(), 9);
  EXPECT_EQ(client_->mediation->requests.front(), "preload:WatchAdBoost");
  // StartAt does not reset this count, so the 1 covers the start and the resume together.
  EXPECT_EQ(remote_->FetchCount(), 1);
}

TEST_F(MainViewControllerTest, AFailedVersionFetchIsLoggedAndTheNextCheckRunsAgain) {
  remote_->SetReachability(Platform::NetworkReachability::ReachableViaLocalArea);
  remote_->FailFetches("offline");
  StartAt({});
  // Made after the start, so the message it finds comes from the resume.
  Platform::LogCapture log;
  pause_.OnNext(false);
  EXPECT_TRUE(log.Contains("offline"));
  remote_->FailFetches("");
  pause_.OnNext(false);
  // A failed fetch must not leave the check marked as running, or the second resume would be
  // skipped and the count would stay at 1.
  EXPECT_EQ(remote_->FetchCount(), 2);
}

TEST_F(MainViewControllerTest, TheViewIsRaisedAboveThePopupsAndBack) {
  StartAt({});
  controller_->SwitchSortingOrder(MainViewController::inFrontOfSuccessfulSortingOrder);
  // The numbers are written out and not taken from the constants, so a change to either constant
  // makes the test fail.
  EXPECT_EQ(view_->GetCanvas()->SortingOrder(), 5001);
  controller_->SwitchSortingOrder(MainViewController::normalSortingOrder);
  EXPECT_EQ(view_->GetCanvas()->SortingOrder(), 2000);
}

// The notice shows one task at a time: slid in with its text and the unfinished mark until its
// task is done, then marked done and slid away before the next one comes.
TEST_F(MainViewControllerTest, TheTaskNoticeShowsOneTaskAtATimeUntilItIsDone) {
  Platform::GameLoop loop;
  Platform::HeadlessDriver driver(loop);
  auto notice = MakeObject("TaskNotice", &view_->GameObject());
  auto& rect = notice->AddComponent<Platform::Gui::RectTransform>();
  // The notice begins off screen at the place it slides away to, so "away" is also its state
  // before the first task.
  rect.SetAnchoredPosition({UI::Kit::Theme::SlideAway, 0.0f});
  view_->TaskNoticeTransform.Set(&rect);
  view_->TaskNoticeText.Set(&MakeObject("Text", notice.get())->AddComponent<Platform::Gui::Text>());
  view_->TaskNoticeSymbolImage.Set(&MakeObject("Symbol", notice.get())->AddComponent<Platform::Gui::Image>());
  const auto sprite = [](const std::string& name) {
    return Platform::Sprite::Create(name, std::make_shared<Platform::Texture>(name, 4, 4));
  };
  view_->TaskNoticeUnfinishedSprite = sprite("unfinished");
  view_->TaskNoticeCompletedSprite = sprite("completed");
  StartAt({});
  // Moves the game loop, the tween runner and the fixture's step together by 0.1 s a frame, since
  // none of them drives the others here. frames(20) is therefore 2 seconds.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      driver.RunFrames(1, 0.1);
      runner_.Update(0.1f, 0.1f);
      Step(0.1);
    }
  };
  // Packs text, symbol and position into one string, such as "first unfinished in". Only an x of
  // exactly 0 counts as "in", so the slide must have ended and not just come close.
  const auto shown = [&] {
    return view_->TaskNoticeText.Get()->GetText() + " " +
           view_->TaskNoticeSymbolImage.Get()->GetSprite()->Name() +
           (rect.AnchoredPosition().x == 0.0f  ? " in"
            : rect.AnchoredPosition().x > 0.0f ? " away"
                                               : " moving");
  };

  Platform::CancellationTokenSource first;
  Platform::CancellationTokenSource second;
  // Both are asked for at once and neither is awaited, so the second has to queue behind the
  // first.
  auto firstNotice = controller_->ShowTaskNoticeAsync("first", first.Token());
  auto secondNotice = controller_->ShowTaskNoticeAsync("second", second.Token());
  frames(20);
  EXPECT_EQ(shown(), "first unfinished in");
  second.Cancel();  // done before its turn: it still waits for the first
  frames(20);
  EXPECT_EQ(shown(), "first unfinished in");
  EXPECT_FALSE(secondNotice.IsCompleted());
  first.Cancel();
  // One frame is enough for the mark to change, well before the notice has slid away.
  frames(1);
  EXPECT_EQ(view_->TaskNoticeSymbolImage.Get()->GetSprite()->Name(), "completed");
  // These 4 seconds cover the first notice leaving and the second one's whole turn. The second
  // token is already cancelled when that turn comes, yet the notice is still shown and marked
  // done, and its text and mark stay set after it has slid away.
  frames(40);
  EXPECT_TRUE(firstNotice.IsCompleted());
  EXPECT_TRUE(secondNotice.IsCompleted());
  EXPECT_EQ(shown(), "second completed away");
}

}  // namespace
