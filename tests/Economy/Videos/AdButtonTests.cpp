#include <gtest/gtest.h>

#include "Economy/Videos/AdButton.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Reactive/ManualScheduler.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::ScriptedAnswer;

class AdButtonTest : public ::testing::Test {
 protected:
  AdButtonTest() {
    client->Start();
    client->auth->Succeed();
  }
  int Preloads() const {
    return static_cast<int>(std::count(client->mediation->requests.begin(), client->mediation->requests.end(),
                                       "preload:FreeChest"));
  }

  std::shared_ptr<Velmora::Platform::ScriptedBackendClient> client =
      std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  std::shared_ptr<ZephraMediationController> adapter = std::make_shared<ZephraMediationController>(client);
  Velmora::Platform::ManualScheduler scheduler;
  AdButton button{adapter, scheduler, "FreeChest"};
};

TEST_F(AdButtonTest, AFailingPlacementIsRetriedEveryFiveSecondsUntilItLoads) {
  client->mediation->scripts["FreeChest"].preload = ScriptedAnswer::Failure;
  button.Start();
  EXPECT_FALSE(button.Interactable());
  scheduler.AdvanceBy(0);
  client->mediation->Deliver();
  EXPECT_EQ(Preloads(), 1);
  scheduler.AdvanceBy(4.9);
  EXPECT_EQ(Preloads(), 1);
  scheduler.AdvanceBy(0.1);
  client->mediation->Deliver();
  EXPECT_EQ(Preloads(), 2);
  EXPECT_FALSE(button.Interactable());

  client->mediation->scripts["FreeChest"].preload = ScriptedAnswer::Success;
  scheduler.AdvanceBy(5);
  client->mediation->Deliver();
  EXPECT_TRUE(button.Interactable());
  scheduler.AdvanceBy(60);
  EXPECT_EQ(Preloads(), 3) << "no retry once loaded";
}

TEST_F(AdButtonTest, ALoadedPlacementEnablesAtOnceAndOtherPlacementsAreIgnored) {
  adapter->PreloadAd("FreeChest");
  client->mediation->Deliver();
  button.Start();
  EXPECT_TRUE(button.Interactable());
  scheduler.AdvanceBy(10);
  EXPECT_EQ(Preloads(), 1);
  client->mediation->RaisePreloadFailed("WatchAdBoost");
  EXPECT_TRUE(button.Interactable());
}

}  // namespace
}  // namespace Velmora::Mintwell
