/*
 * Drives a FoodMachine through whole tray runs on a stepped clock and checks its flags, queues and
 * the visible look at chosen moments. Station builds the machine beside a tweener and gives both a
 * frame to connect, Tray builds the model that is handed to StartProcess, and Run then advances
 * the frames that move it. A tray passes from the in queue through the work to the single out
 * place, where GetProduct takes it. The check times sit slightly before or after an expected
 * change, so a few frames of drift do not matter.
 */
#include <gtest/gtest.h>

#include "FactoryScene/Prototype/FoodMachine.h"
#include "FactoryScene/Prototype/TrayWorker.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tweens/TweenRunner.h"
#include "PrototypeFixture.h"

namespace {

// A station between points at x = 0 (queue in), 5 (work) and 10 (queue out), with trays.
class FoodMachineTest : public Velmora::Testing::PrototypeFixture {
 protected:
  // Tweener has to convert to PlacingMachineTweener, because tweener_ keeps a base pointer to it.
  // The tweener gets its runner and points before the frame at the end, so the station meets a
  // fully set up one.
  template <class Tweener>
  FoodMachine& Station(int id) {
    auto object = scene_->CreateObject("Station");
    auto& tweener = object->AddComponent<Tweener>();
    tweener.Inject(runner_);
    tweener.startPoint = Point(0);
    tweener.workPoint = Point(5);
    tweener.endPoint = Point(10);
    tweener_ = &tweener;
    auto& station = object->AddComponent<FoodMachine>();
    station.id = id;
    station.onProductReady = [this](FoodMachine&) { ++ready_; };
    station.onIdle = [this](FoodMachine&) { ++idles_; };
    loop_.Frame(0.02);  // the station finds its tweener
    return station;
  }
  Velmora::Platform::Transform* Point(float x) {
    auto object = scene_->CreateObject("Point");
    object->GetTransform().SetPosition({x, 0, 0});
    return &object->GetTransform();
  }
  TrayModelContent& Tray() {
    auto object = scene_->CreateObject("Tray");
    object->GetTransform().SetPosition({-5, 0, 0});
    auto& tray = object->AddComponent<TrayModelContent>();
    // The size spaces the queue places: the first place of the in queue is at 0 + 0.5 and that of
    // the out queue at 10 + 0.5.
    tray.traySize = 0.5f;
    tray.tray = object->CreateChild("tray").get();
    tray.trayCrushed = object->CreateChild("trayCrushed").get();
    tray.chicken = object->CreateChild("chicken").get();
    tray.nuggets = object->CreateChild("nuggets").get();
    tray.coloredNuggets = object->CreateChild("coloredNuggets").get();
    // All looks start hidden, so a look found active later was switched on by the station's work.
    tray.ShowNothing();
    return tray;
  }
  PlacingMachineTweener* tweener_ = nullptr;
  int ready_ = 0;
  int idles_ = 0;
};

TEST_F(FoodMachineTest, ATrayQueuesInForThreeSecondsIsWorkedAndQueuesOutForThreeMore) {
  auto& station = Station<PlacingMachineTweener>(0);
  EXPECT_FLOAT_EQ(station.MoveTime(), 3);
  EXPECT_FLOAT_EQ(station.ProcessTime(), 3);
  auto& tray = Tray();
  station.StartProcess(tray);
  Run(2.9);
  EXPECT_TRUE(station.idle);
  // The tray covers 5.5 units from -5 to 0.5 in 3 s. At 2.9 s that gives about 0.483 - 0.167 =
  // 0.32, and the tolerance of 0.1 is worth between two and three frames of travel.
  EXPECT_NEAR(tray.GetTransform().Position().x, 0.5f * 2.9f / 3.0f - 5 * (1 - 2.9f / 3.0f), 0.1)
      << "linear towards the queue's first place, 0 + 1 x 0.5";
  Run(0.2);
  EXPECT_FALSE(station.idle) << "queued in, then worked at once";
  EXPECT_FALSE(tray.chicken->ActiveSelf());
  Run(1.0);  // 4.1 s: a third into the work, the station's look is on
  EXPECT_TRUE(tray.chicken->ActiveSelf());
  Run(3.7);  // 7.8 s
  // The ready report is bracketed: not yet at 7.8 s, exactly one at 8.2 s, when the tray has
  // reached its out place.
  EXPECT_EQ(ready_, 0);
  Run(0.4);
  EXPECT_EQ(ready_, 1);
  EXPECT_NEAR(tray.GetTransform().Position().x, 10.5f, 1e-3);
  EXPECT_TRUE(station.idle);
  EXPECT_FALSE(station.IsReady()) << "its one product place is taken";
  // Taking the product frees the place, so the station is ready again and a second call finds
  // nothing and gives null.
  EXPECT_EQ(station.GetProduct(), &tray);
  EXPECT_TRUE(station.IsReady());
  EXPECT_EQ(station.GetProduct(), nullptr);
}

TEST_F(FoodMachineTest, ABusyStationIgnoresNextAndTheEndOfItsWorkStartsTheNextTray) {
  auto& station = Station<PlacingMachineTweener>(2);
  auto& first = Tray();
  auto& second = Tray();
  station.StartProcess(first);
  // The half second puts the second tray's arrival at 3.5 s, while the first, which arrived at 3
  // s, is still being worked.
  Run(0.5);
  station.StartProcess(second);
  Run(3.1);  // 3.6 s: the second has queued in while the first is worked
  ASSERT_FALSE(station.idle);
  EXPECT_EQ(station.m_queueIn.size(), 1u) << "Next on a busy station left it waiting";
  Run(1.5);  // 5.1 s: the first one's work ended and started the second
  EXPECT_TRUE(first.coloredNuggets->ActiveSelf());
  EXPECT_TRUE(station.m_queueIn.empty());
  EXPECT_FALSE(station.idle);
  // With a tray waiting, the end of the work goes straight on to it and the idle callback stays
  // silent.
  EXPECT_EQ(idles_, 0);
}

TEST_F(FoodMachineTest, GettingFromAnEmptyOutQueueStillStartsAWaitingTray) {
  auto& station = Station<PlacingMachineTweener>(1);
  auto& tray = Tray();
  // Marking the station busy by hand keeps the arriving tray in the in queue. Once the flag is put
  // back, GetProduct is the call that has to start it.
  station.idle = false;
  station.StartProcess(tray);
  Run(3.1);
  ASSERT_EQ(station.m_queueIn.size(), 1u);
  station.idle = true;
  EXPECT_EQ(station.GetProduct(), nullptr);
  EXPECT_FALSE(station.idle);
  EXPECT_TRUE(station.m_queueIn.empty());
}

TEST_F(FoodMachineTest, TheCrusherComesDownBeforeTheTrayChangesAndGoesBackUp) {
  auto& station = Station<CrushingMachineTweener>(1);
  // The cast holds because Station has just created this very tweener type. The crusher is wired
  // up before StartProcess, ahead of its first move.
  auto& crushing = static_cast<CrushingMachineTweener&>(*tweener_);
  auto crusher = scene_->CreateObject("Crusher");
  crushing.crusherTransform = &crusher->GetTransform();
  crushing.crusherStartPoint = {0, 2, 0};
  crushing.crusherEndPoint = {0, 0.5f, 0};
  crusher->GetTransform().SetLocalPosition(crushing.crusherStartPoint);
  auto& tray = Tray();
  station.StartProcess(tray);
  Run(3.0 + 1.45);  // 0.75 s quarters: the crusher is nearly down
  EXPECT_FALSE(tray.nuggets->ActiveSelf());
  EXPECT_NEAR(crusher->GetTransform().LocalPosition().y, 0.5f, 0.05);
  // The two checks straddle 3 + 2 x 0.75 = 4.5 s: no nuggets at 4.45 s, nuggets at 4.55 s. The
  // crusher is back up after four quarters, at 6 s, and is checked at 6.15 s.
  Run(0.1);
  EXPECT_TRUE(tray.nuggets->ActiveSelf());
  Run(1.6);
  EXPECT_NEAR(crusher->GetTransform().LocalPosition().y, 2.0f, 1e-3);
}

}  // namespace
