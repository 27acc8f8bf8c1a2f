// The map page over the shipped world (map1: stage1 to stage3, map2: stage4 to stage6), headless:
// its buttons press into the stage operations, and the page travels only after a paid opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "App/Operations/StageOperations.h"
#include "MetaScreens/Controllers/MapViewController.h"
#include "MetaScreens/Views/MapView.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Tweens/TweenRunner.h"
#include "Simulation/Design/Map.h"
#include "Simulation/Design/Stage.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using MetaScreens::Controllers::MapViewController;
using MetaScreens::Views::MapStageButton;
using MetaScreens::Views::MapView;
using Operations::RefusalReason;

class MapPageTest : public PlayerModelTest {
 protected:
  void SetUp() override {
    PlayerModelTest::SetUp();
    view_ = &MetaScreens::Views::BuildMapView(*scene_, runner_,
                                              MetaScreens::Controllers::WorldLayout(*Get<DataManager>()));
    MapViewController::Services s;
    s.dataManager = Get<DataManager>();
    s.playerSaveDataManager = Get<GameSave::PlayerSaveDataManager>();
    s.stages = Ops().stages;
    s.travel = [this](const std::string& mapId, const std::string& stageId) {
      travels_.emplace_back(mapId, stageId);
      Ops().stages->ChangeStage(mapId, stageId, false);
    };
    page_ = std::make_shared<MapViewController>(nullptr, frames_.AsObservable(), view_, std::move(s));
    page_->Start();
    // The page fades in before it takes presses.
    for (int i = 0; i < 5; ++i) {
      runner_.Update(0.1f, 0.1f);
      world_.Frame(0.1f);
    }
  }
  void TearDown() override {
    page_->Dispose();
    page_.reset();
    PlayerModelTest::TearDown();
  }

  MapStageButton& Button(const std::string& mapId, const std::string& stageId) {
    auto* island = view_->Island(mapId);
    EXPECT_NE(island, nullptr) << mapId;
    auto* button = island->Find(stageId);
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
  std::string Current() { return Get<GameSave::PlayerSaveDataManager>()->CurrentStageId(); }

  Velmora::Platform::SceneWorld world_;
  std::shared_ptr<Velmora::Platform::Scene> scene_ = world_.CreateScene("Main");
  Velmora::Platform::TweenRunner runner_;
  Velmora::Platform::Subject<Velmora::Platform::Unit> frames_;
  MapView* view_ = nullptr;
  std::shared_ptr<MapViewController> page_;
  std::vector<std::pair<std::string, std::string>> travels_;
};

TEST_F(MapPageTest, EveryContinentHasAnIslandWithAButtonPerStage) {
  for (const auto& [mapId, stages] : MetaScreens::Controllers::WorldLayout(*Get<DataManager>())) {
    ASSERT_NE(view_->Island(mapId), nullptr) << mapId;
    EXPECT_EQ(view_->Island(mapId)->Count(), stages.size()) << mapId;
  }
  EXPECT_TRUE(Button("map1", "stage1").Data().current);
  EXPECT_TRUE(Button("map1", "stage1").Data().unlocked);
  EXPECT_FALSE(Button("map1", "stage2").Data().unlocked);
  EXPECT_FALSE(Button("map2", "stage4").Data().continentUnlocked);
  // Only a stage whose way is open offers its price, even to a player who cannot pay it.
  EXPECT_TRUE(Button("map1", "stage2").Data().openable);
  EXPECT_FALSE(Button("map1", "stage3").Data().openable);
  EXPECT_FALSE(Button("map2", "stage4").Data().openable);
}

TEST_F(MapPageTest, AStageOpensAndTravelsOnlyWhenItsStageCurrencyPays) {
  const Stage& stage2 = StageOf("map1", "stage2");
  const std::string currency = stage2.UnlockCurrency();
  const BigInteger cost = stage2.UnlockCost();
  ASSERT_EQ(Button("map1", "stage2").Data().unlockCurrency, currency) << "the price shown is the one paid";

  SetWallet(currency, cost - BigInteger(1));
  Press("map1", "stage2");
  EXPECT_FALSE(Unlocked("stage2"));
  EXPECT_EQ(Wallet(currency), cost - BigInteger(1));
  EXPECT_TRUE(travels_.empty()) << "a refused opening does not travel";
  EXPECT_EQ(Current(), "stage1");

  // A stage whose previous one is closed is not sold however rich the player is.
  SetWallet(currency, cost * BigInteger(1000));
  Press("map1", "stage3");
  EXPECT_FALSE(Unlocked("stage3"));
  EXPECT_TRUE(travels_.empty());

  SetWallet(currency, cost + cost);
  Press("map1", "stage2");
  EXPECT_TRUE(Unlocked("stage2"));
  EXPECT_EQ(Wallet(currency), cost);
  EXPECT_EQ(travels_, (std::vector<std::pair<std::string, std::string>>{{"map1", "stage2"}}));
  EXPECT_EQ(Current(), "stage2");
  EXPECT_TRUE(Button("map1", "stage2").Data().current) << "the island shows the new state";
}

TEST_F(MapPageTest, AContinentOpensOnlyAfterEveryFactoryOfThePreviousOne) {
  const auto& map2 = *Get<DataManager>()->MapData()->Item("map2");
  const std::string currency = Get<DataManager>()->MapData()->Item("map1")->Currency();
  SetWallet(currency, map2.UnlockCost() * BigInteger(2));
  for (const char* stage : {"stage1", "stage2"})
    Get<GameSave::PlayerSaveDataManager>()->AddStageUnlockRecord(stage);
  page_->Refresh();

  const auto quote = Ops().stages->QuoteMapUnlock(*page_->Continents().at(1));
  ASSERT_TRUE(quote.refusal);
  EXPECT_EQ(quote.refusal->reason, RefusalReason::ParentLocked);
  EXPECT_EQ(quote.refusal->message.key, "unlock_all_factories_of_continent_first");
  ASSERT_EQ(quote.refusal->message.arguments.size(), 1u);
  EXPECT_EQ(quote.refusal->message.arguments[0].key, "map1") << "it names the continent still to finish";
  Press("map2", "stage4");
  EXPECT_FALSE(Unlocked("stage4")) << "stage3 of map1 is still closed";
  EXPECT_TRUE(travels_.empty());

  Get<GameSave::PlayerSaveDataManager>()->AddStageUnlockRecord("stage3");
  page_->Refresh();
  Press("map2", "stage4");
  EXPECT_TRUE(Unlocked("stage4"));
  EXPECT_FALSE(Unlocked("stage5")) << "only the continent's first stage opens with it";
  EXPECT_EQ(Wallet(currency), map2.UnlockCost()) << "paid in the previous continent's currency";
  EXPECT_EQ(travels_, (std::vector<std::pair<std::string, std::string>>{{"map2", "stage4"}}));
  EXPECT_EQ(Get<GameSave::PlayerSaveDataManager>()->CurrentMapId(), "map2");
}

TEST_F(MapPageTest, AnOpenStageTravelsAndTheCurrentOneOnlyGoesBackToTheFactory) {
  Get<GameSave::PlayerSaveDataManager>()->AddStageUnlockRecord("stage2");
  page_->Refresh();
  Press("map1", "stage1");
  EXPECT_TRUE(travels_.empty()) << "the current stage is not reloaded";

  Press("map1", "stage2");
  Press("map1", "stage1");
  EXPECT_EQ(travels_,
            (std::vector<std::pair<std::string, std::string>>{{"map1", "stage2"}, {"map1", "stage1"}}));
  EXPECT_EQ(Current(), "stage1");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
