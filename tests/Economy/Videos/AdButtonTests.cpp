/*
 * Checks when a video button can be pressed. The button asks the mediation adapter to preload its
 * placement, asks again every five seconds after a failure and turns interactable once the
 * placement is loaded. The scripted client answers when Deliver is called, and the manual
 * scheduler provides the retry time.
 */
#include <gtest/gtest.h>

#include "Economy/Videos/AdButton.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Reactive/ManualScheduler.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::ScriptedAnswer;

class AdButtonTest : public ::testing::Test {
 protected:
  // The adapter needs a started and signed-in client before its requests go out, so each test
  // begins in that state.
  AdButtonTest() {
    client_->Start();
    client_->auth->Succeed();
  }
  int Preloads() const {
    return static_cast<int>(std::count(client_->mediation->requests.begin(),
                                       client_->mediation->requests.end(), "preload:FreeChest"));
  }

  std::shared_ptr<Velmora::Platform::ScriptedBackendClient> client_ =
      std::make_shared<Velmora::Platform::ScriptedBackendClient>();
  std::shared_ptr<ZephraMediationController> adapter_ = std::make_shared<ZephraMediationController>(client_);
  Velmora::Platform::ManualScheduler scheduler_;
  // Declared last because it is built from the adapter and the scheduler, and so it is also
  // destroyed before them.
  AdButton button_{adapter_, scheduler_, "FreeChest"};
};

TEST_F(AdButtonTest, AFailingPlacementIsRetriedEveryFiveSecondsUntilItLoads) {
  client_->mediation->scripts["FreeChest"].preload = ScriptedAnswer::Failure;
  button_.Start();
  EXPECT_FALSE(button_.Interactable());
  scheduler_.AdvanceBy(0);
  client_->mediation->Deliver();
  EXPECT_EQ(Preloads(), 1);
  // 4.9 s brings no second request; the next 0.1 s completes the five seconds.
  scheduler_.AdvanceBy(4.9);
  EXPECT_EQ(Preloads(), 1);
  scheduler_.AdvanceBy(0.1);
  client_->mediation->Deliver();
  EXPECT_EQ(Preloads(), 2);
  EXPECT_FALSE(button_.Interactable());

  client_->mediation->scripts["FreeChest"].preload = ScriptedAnswer::Success;
  scheduler_.AdvanceBy(5);
  client_->mediation->Deliver();
  EXPECT_TRUE(button_.Interactable());
  scheduler_.AdvanceBy(60);
  EXPECT_EQ(Preloads(), 3) << "no retry once loaded";
}

TEST_F(AdButtonTest, ALoadedPlacementEnablesAtOnceAndOtherPlacementsAreIgnored) {
  adapter_->PreloadAd("FreeChest");
  client_->mediation->Deliver();
  button_.Start();
  EXPECT_TRUE(button_.Interactable());
  scheduler_.AdvanceBy(10);
  EXPECT_EQ(Preloads(), 1);
  // A failure of another placement must not disable this button.
  client_->mediation->RaisePreloadFailed("WatchAdBoost");
  EXPECT_TRUE(button_.Interactable());
}

}  // namespace
}  // namespace Velmora::Mintwell
