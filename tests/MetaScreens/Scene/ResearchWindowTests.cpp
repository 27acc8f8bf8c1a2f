// The research page in a hidden window, as a player reaches it: the map's flask button opens it
// behind its lock while the machine that opens research is not built, and once it is, a tap on a
// node shows its footer and the footer's button buys its first level. Each step's picture is
// compared with a stored one (rewrite them with VELMORA_UPDATE_SCREENSHOTS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../MainScene/Scene/WindowSession.h"
#include "../../Platform/Window/Screenshot.h"
#include "Economy/Research/ResearchController.h"
#include "MainScene/Installers/MainSceneInstaller.h"
#include "MetaScreens/Installers/MetaScreensInstallHooks.h"
#include "MetaScreens/Views/Elements/ResearchTreeNodeList.h"
#include "MetaWindowFixture.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class ResearchWindowTest : public MetaWindowFixture {};

TEST_F(ResearchWindowTest, TheMapOpensTheResearchPageWhereANodeIsSelectedAndBought) {
  Platform::RandomUtil::instance().publicRandGen = std::make_unique<Platform::RandomGenerator>(11);
  auto environment = Environment();
  environment.hooks = std::make_shared<Platform::InstallHooks>();
  MetaScreens::AddInstallHooks(*environment.hooks);
  WindowSession session(std::move(environment), *window_, *loop_, "en");
  ASSERT_TRUE(session.BootToTheFactory());
  session.Play(1);

  const auto open = [&] {
    if (!session.Press("GameView/BottomBar/Buttons/MapButton")) return false;
    session.Play(1);
    if (!session.Press("MapView/ResearchButton")) return false;
    session.Play(1);
    return session.Object("ResearchView")->GetComponent<Platform::Gui::CanvasGroup>()->Alpha() > 0.5f;
  };
  ASSERT_TRUE(open()) << "the map's flask button did not open the research page";
  ASSERT_TRUE(session.Object("ResearchView/Lock")->ActiveSelf()) << "a new player's research is locked";
  EXPECT_TRUE(Platform::MatchesScreenshot("research_1_locked", Width, Height, session.Picture()));

  // The machine research waits for is built, and the player holds the global tree's points.
  auto& container = session.Game().Container();
  container.Resolve<Mintwell::NodeFactoryCollection>()
      ->Item("stage2")
      ->Item("WorkerComposite_03")
      ->SetLevel(1);
  container.Resolve<Mintwell::InventoryManager>()->Wallet()->SetItem("researchpoint3",
                                                                     Platform::BigInteger(5));
  ASSERT_TRUE(session.Press("ResearchView/Lock/Card/Content/Close"));
  session.Play(1);
  ASSERT_TRUE(open());
  ASSERT_FALSE(session.Object("ResearchView/Lock")->ActiveSelf());

  auto* tree = session.Object("ResearchView/Trees/Blue/Nodes")
                   ->GetComponent<MetaScreens::Views::Elements::ResearchTreeNodeList>();
  ASSERT_NE(tree, nullptr);
  auto* root = tree->GetItems().front();
  ASSERT_EQ(root->Data(), "global_idle_cash");
  ASSERT_TRUE(session.Press(&root->GetButton()->GameObject()));
  session.Play(1);
  EXPECT_TRUE(Platform::MatchesScreenshot("research_2_selected", Width, Height, session.Picture()));

  ASSERT_TRUE(session.Press("ResearchView/Footer/Row/Texts/LevelUp"));
  session.Play(1);
  const auto& research = *container.Resolve<Mintwell::ResearchController>();
  EXPECT_EQ(research.GetNodeLevel(research.GetNodeWithId("global_idle_cash")), 1);
  EXPECT_TRUE(Platform::MatchesScreenshot("research_3_bought", Width, Height, session.Picture()));
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
