// A new player's first minutes on the factory screen as the scene builds it: tap the first machine,
// level it up three times through its page, hire a manager for it, then keep the lift and the
// warehouse going until the goods are paid into the stage currency.
#include <gtest/gtest.h>

#include <string>

#include "FactoryScreenFixture.h"
#include "MainScene/Game/GameViewBuilder.h"

namespace Velmora::Grillhaus::Testing {
namespace {

using Views::GameView;

class NewPlayerSessionTest : public FactoryScreenTest {
 protected:
  void BuildView() override {
    view_ = &Views::GameViewBuilder::Build(*scene_, runner_);
    view_->panelOpenAudioClip.name = "panel_open";
    view_->levelupMachineAudioClip.name = "levelup_machine";
    view_->inGameLevelUpPanel.Get()->Inject(LevelUpServices());
    InjectManagerPages(*view_->GameObject().Find("Templates"));
  }
  void Press(UI::ViewPanel& panel, const std::string& path) {
    auto* object = panel.GameObject().Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->GetComponent<Button>()->IsInteractable()) << path;
    object->GetComponent<Button>()->Press();
  }
};

TEST_F(NewPlayerSessionTest, TapLevelUpThreeTimesHireAManagerWaitAndCollect) {
  auto& screen = StartScreen();
  const std::string currency = Factory().Stage()->Currency();
  auto line = Factory()[kFirstLine];
  for (int page : {1, 2, 3, 4, 15}) EXPECT_FALSE(Shown(view_->PagePanel(page))) << "every page starts hidden";

  driver_->HandleOnClickMachine(line);
  screen.OpenLevelUpPanel(kFirstLine);
  Settle();
  auto& levelUp = *view_->inGameLevelUpPanel.Get();
  ASSERT_TRUE(Shown(&levelUp));
  for (int i = 0; i < 3; ++i) {
    SetWallet(currency, Factory().GetNodeUpgradeCost(kFirstLine, 1).second);
    levelUp.Refresh();
    Press(levelUp, "Card/Content/BuyRow/LevelUp");
  }
  EXPECT_EQ(line->Level(), 4);
  Press(levelUp, "Card/Header/Close");
  Settle();
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_PAGE);
  EXPECT_FALSE(Shown(&levelUp));

  screen.ShowInGameManagerPanel(kFirstLine);
  Settle();
  auto& managers = *view_->inGameManagerPanel.Get();
  SetWallet(currency, managers.HireCost().volume);
  Press(managers, "Card/Content/Hire");
  Step(0.0f);
  ASSERT_TRUE(line->ActiveManager());
  EXPECT_EQ(managers.currentManagerList.Get()->Count(), 1);
  Press(managers, "Card/Header/Close");
  Settle();
  EXPECT_EQ(screen.CurrentPage(), GameView::IN_GAME_PAGE);

  // The manager keeps the line working; the player taps the lift and the warehouse along.
  SetWallet(currency, BigInteger());
  for (int second = 0; second < 120 && Wallet(currency).Sign() == 0; ++second) {
    driver_->HandleOnClickMachine(Factory()["Elevator"]);
    driver_->HandleOnClickMachine(Factory()["WarehouseComposite"]);
    Play(1);
  }
  EXPECT_GT(Wallet(currency).Sign(), 0);
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
