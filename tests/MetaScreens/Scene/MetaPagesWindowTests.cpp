// The meta pages in a hidden window on a 360 x 640 phone, played through the window's input
// system on a stepped clock: the settings page before and after a language change, the outfits
// page, a chest's cards dealt and the boost overview with two boosts running, each compared with
// a stored picture.
// Rewrite the stored pictures after an intended change of looks with VELMORA_UPDATE_SCREENSHOTS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../../MainScene/Scene/WindowSession.h"
#include "../../Platform/Window/Screenshot.h"
#include "App/DeepLink/DeepLinkManager.h"
#include "Economy/Boosts/AdBoostController.h"
#include "Economy/Boosts/BoostController.h"
#include "MainScene/Game/GameView.h"
#include "MainScene/Game/GameViewController.h"
#include "MetaScreens/Installers/MetaScreensInstallHooks.h"
#include "MetaScreens/Panels/InGameSettingPanel.h"
#include "MetaScreens/Views/OpenChestView.h"
#include "MetaWindowFixture.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Util/RandomUtil.h"
#include "Simulation/Inventory/Inventories.h"
#include "Simulation/Inventory/InventoryManager.h"
#include "Simulation/Runtime/SimulationController.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class MetaPagesWindowTest : public MetaWindowFixture {};

TEST_F(MetaPagesWindowTest, TheSettingsInTwoLanguagesTheOutfitsAChestRevealAndTheBoostsLookAsStored) {
  Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
  auto environment = Environment();
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  MetaScreens::AddInstallHooks(*environment.hooks);
  WindowSession session(std::move(environment), *window_, *loop_, "en");
  ASSERT_TRUE(session.BootToTheFactory());
  session.Play(1);
  auto& main = *session.MainScene()->Container();
  const auto shot = [&](const std::string& name) {
    EXPECT_TRUE(Platform::MatchesScreenshot(name, Width, Height, session.Picture())) << name;
  };

  // The settings page, and again after the language row's button is pressed.
  main.Resolve<Scenes::MainScene::Controllers::GameViewController>()->GoTo(
      Scenes::MainScene::Views::GameView::IN_GAME_SETTING_PANEL, true);
  session.Play(1);
  shot("meta_settings_en");
  auto* panel = dynamic_cast<MetaScreens::Panels::InGameSettingPanel*>(
      main.Resolve<Scenes::MainScene::Views::GameView>()->inGameSettingPanel.Get());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Row("LANGUAGES"), nullptr);
  ASSERT_TRUE(session.Press(panel->Row("LANGUAGES")->GameObject().Find("Actions/Button")));
  session.Play(1);
  shot("meta_settings_id");
  ASSERT_TRUE(session.Press("GameView/InGameSettingPanel/Card/Header/Close"));
  session.Play(1);

  // The outfits page once its machine is built, with a second elevator outfit owned.
  auto& process = session.Game().Container();
  auto inventory = process.Resolve<Mintwell::InventoryManager>();
  inventory->OutfitInventory()->SetItem("outfit_elevator_pilot",
                                        Mintwell::OutfitInventoryTuple("outfit_elevator_pilot", 9, false));
  session.Node("WorkerComposite_05")->SetLevel(1);
  auto links = process.Resolve<DeepLink::DeepLinkManager>();
  links->Open("outfit");
  session.Play(1);
  shot("meta_outfits");

  // A chest opened: its cards are dealt one by one.
  inventory->ChestInventory()->SetItem("Chest_Common", 1);
  links->Open("open_chest");
  session.Play(1);
  auto* chestView = session.Object("OpenChestView");
  ASSERT_NE(chestView, nullptr);
  auto* chest =
      chestView->Find("Card/Column/Chests")->GetComponentInChildren<MetaScreens::Views::ChestItem>();
  ASSERT_NE(chest, nullptr);
  ASSERT_TRUE(session.Press(&chest->GameObject()));
  session.Play(3);
  shot("meta_chest_reveal");

  // Back on the factory with an item boost and the ad boost running: the header's currency icon
  // (the stage currency's) opens the boost overview.
  links->Open("game");
  session.Play(1);
  inventory->BoostInventory()->SetItem("boost_x3_30m", 1);
  ASSERT_TRUE(main.Resolve<Mintwell::BoostController>()->UseBoost("boost_x3_30m"));
  main.Resolve<Mintwell::AdBoostController>()->Apply(
      *main.Resolve<Mintwell::SimulationController>()->Active());
  ASSERT_TRUE(session.Press("MainView/HeaderBar/Header/Cell1/Pill/Icon"));
  session.Play(1);
  shot("meta_boost_overview");
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
