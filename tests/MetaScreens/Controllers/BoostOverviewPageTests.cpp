// The boost overview page over the shipped boosts, headless: an item boost and the ad boost
// running, the mode set before each showing, overviews published while the page is hidden left
// undrawn, and a boost that runs out leaving the rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "Economy/Overview/BoostOverview.h"
#include "Economy/Overview/ICurrentStageProvider.h"
#include "MetaScreens/Controllers/BoostOverviewViewController.h"
#include "MetaScreens/Views/BoostOverviewView.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"
#include "UI/Common/CommonServices.h"
#include "UI/Injection/ContainerInjectable.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::BoostOverviewViewController;
using Scenes::MainScene::Views::InGameBoostOverviewPanel;

// Gives back texts the tests can read: the two income formats put the page's own numbers into the
// result, so a factor of 3 reads "3x boost", and any other key comes out as "table:key", which
// shows which entry was asked for.
class KeyTexts final : public Scenes::Common::Elements::ILocalizedTexts {
 public:
  std::string Get(const std::string& key, const std::string& table) const override {
    if (key == "INCOME_FORMAT") return "x{0}";
    if (key == "INCOME_BOOST_FORMAT") return "{0}x boost";
    return table + ":" + key;
  }
};

// Reads the id from the save on each call, so the overview works on the stage that StartStage also
// takes from the save.
class SavedStage final : public Mintwell::ICurrentStageProvider {
 public:
  explicit SavedStage(std::shared_ptr<GameSave::PlayerSaveDataManager> save) : save_(std::move(save)) {}
  std::string CurrentStageId() const override { return save_->CurrentStageId(); }

 private:
  std::shared_ptr<GameSave::PlayerSaveDataManager> save_;
};

class BoostOverviewPageTest : public PlayerModelTest {
 protected:
  // The bindings go in before InjectHierarchy walks the view, and the page is made last because it
  // takes both the view and the overview.
  void SetUp() override {
    PlayerModelTest::SetUp();
    links_ = std::make_shared<DeepLink::DeepLinkManager>();
    container_->Bind<DeepLink::DeepLinkManager>().FromInstance(links_);
    container_->Bind<Scenes::Common::Elements::ILocalizedTexts>().FromInstance(std::make_shared<KeyTexts>());
    overview_ = std::make_shared<Mintwell::BoostOverview>(
        Get<AdBoostController>(), Get<BoostController>(),
        std::make_shared<SavedStage>(Get<GameSave::PlayerSaveDataManager>()));
    view_ = &MetaScreens::Views::BuildBoostOverviewView(*scene_, runner_);
    UI::InjectHierarchy(*container_, view_->GameObject());
    page_ = std::make_shared<BoostOverviewViewController>(container_.get(), frames_.AsObservable(), view_,
                                                          overview_);
    // As the main view starts its pages: started, then hidden.
    page_->Start();
    page_->Show(false, true);
    Step(1);
  }
  // The page is disposed while the container and the services of the base fixture still stand,
  // then its remaining tweens are killed. The base goes down last.
  void TearDown() override {
    page_->Dispose();
    page_.reset();
    runner_.KillAll();
    SettleSaves();
    PlayerModelTest::TearDown();
  }
  // Moves the tweens and then the world by the same time. It neither ticks the overview nor emits
  // on frames_, so a test decides itself when an overview is published.
  void Step(float seconds) {
    runner_.Update(seconds, seconds);
    world_.Frame(seconds);
  }
  // The stage's simulation, as the factory screen starts it: boosts apply to its root.
  void StartStage() {
    const std::string stage = Get<GameSave::PlayerSaveDataManager>()->CurrentStageId();
    auto simulations = Get<SimulationController>();
    simulations->CreateSimulation(stage, true);
    simulations->GetSimulation(stage)->RegisterRootNode(Factory().RootNode());
  }
  // StartStage comes first because the ad boost is applied to the active simulation. The item is
  // put in the inventory before UseBoost spends it. A failed ASSERT_TRUE leaves only this helper,
  // so the calling test would go on without the ad boost.
  void RunBoosts() {
    StartStage();
    Get<InventoryManager>()->BoostInventory()->SetItem("boost_x3_30m", 1);
    ASSERT_TRUE(Get<BoostController>()->UseBoost("boost_x3_30m"));
    Get<AdBoostController>()->Apply(*Get<SimulationController>()->Active());
  }
  // The mode is set before Show, since the showing draws the list of the mode it finds. The full
  // second lets the fade end, so the alpha can be compared with exactly 1.
  void Open(bool idleCash) {
    page_->SetIdleCash(idleCash);
    page_->Show(true, false);
    Step(1);
  }
  InGameBoostOverviewPanel& Panel() { return *view_->BoostOverviewPanel.Get(); }
  // Takes the third element of each row, in drawn order; the fourth is the time left.
  std::vector<std::string> Descriptions() {
    std::vector<std::string> texts;
    for (const auto& row : Panel().Rows()) texts.push_back(std::get<2>(row));
    return texts;
  }
  // Reads the label the player sees rather than the model. The path has to follow the object names
  // the view is built with.
  std::string Total() {
    return Panel()
        .GameObject()
        .Find("Card/Content/Summary/Total")
        ->GetComponent<Velmora::Platform::Gui::Text>()
        ->GetText();
  }

  Velmora::Platform::SceneWorld world_;
  // Made by world_ in its initializer, so world_ must stay declared above it.
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  std::shared_ptr<DeepLink::DeepLinkManager> links_;
  std::shared_ptr<Mintwell::BoostOverview> overview_;
  // Points into the view built in scene_; the fixture does not own it.
  MetaScreens::Views::BoostOverviewView* view_ = nullptr;
  std::shared_ptr<BoostOverviewViewController> page_;
};

TEST_F(BoostOverviewPageTest, ShowsTheRunningBoostsOfTheModeSetBeforeEachShowingAndDropsTheOnesThatEnd) {
  RunBoosts();
  // The boosts already run here, so the empty rows below come from the page being hidden and not
  // from an empty overview.
  overview_->Tick();
  EXPECT_TRUE(Panel().Rows().empty()) << "an overview published while the page is hidden is not drawn";
  EXPECT_EQ(Panel().GetCanvasGroup()->Alpha(), 0.0f);

  Open(false);
  EXPECT_EQ(Panel().GetCanvasGroup()->Alpha(), 1.0f) << "the page shows its panel";
  ASSERT_EQ(Descriptions(), (std::vector<std::string>{"3x boost", "2\u00D7 Common:AD_BOOST_POPUP_TITLE"}))
      << "the showing ticked the model: the item boost, then the ad boost";
  EXPECT_EQ(std::get<3>(Panel().Rows()[0]), "30m ") << "the item boost's time left";
  // The factors multiply: 3 from the item boost times 2 from the ad boost gives 6, where a sum
  // would give 5.
  EXPECT_EQ(Total(), "x6");

  // The item boost runs out while the page shows: the next overview has the ad boost alone.
  Get<BoostController>()->GetAllAbilities().front()->SetRemainingTime(1000);
  // Plays past the little time just left to the item boost, so the next tick publishes an overview
  // without it.
  Play(2);
  overview_->Tick();
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"2\u00D7 Common:AD_BOOST_POPUP_TITLE"}));
  EXPECT_EQ(Total(), "x2");

  // Hidden, the page keeps what it drew; shown for idle cash, it draws the idle list at once.
  page_->Show(false, false);
  EXPECT_EQ(Panel().GetCanvasGroup()->Alpha(), 0.0f);
  Get<InventoryManager>()->BoostInventory()->SetItem("boost_x2_1h", 1);
  ASSERT_TRUE(Get<BoostController>()->UseBoost("boost_x2_1h"));
  overview_->Tick();
  // Two boosts run again, yet the hidden page still holds the single row from its last drawing.
  EXPECT_EQ(Panel().Rows().size(), 1u);
  // The mode changes between two showings here, and the rows missed while hidden must appear
  // without another explicit tick.
  Open(true);
  EXPECT_TRUE(Panel().IdleCash());
  EXPECT_EQ(Descriptions().size(), 2u) << "the new boost and the ad boost";
  Open(false);
  EXPECT_FALSE(Panel().IdleCash()) << "the flag is set before each showing";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
