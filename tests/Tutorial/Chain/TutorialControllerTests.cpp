/*
 * Runs the tutorial chain against a real player save, with each tutorial cut down to a single
 * one-frame step. The fixture builds a manager holding a tutorial for every id of the chain and a
 * controller that starts them; a finished tutorial is recorded in the save, and the controller
 * then starts the next and sends an analytics event. Tests move the chain on with Frame and read
 * the save, the manager and the events sent. PrepareTutorials has to run first, since it picks the
 * link to begin with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../App/Operations/PlayerModel.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "Platform/Tasks/Waits.h"
#include "Tutorial/Chain/TutorialController.h"
#include "Tutorial/Engine/Step.h"
#include "Tutorial/Engine/Tutorial.h"
#include "Tutorial/Engine/TutorialManager.h"

namespace Velmora::Grillhaus {
namespace {

using Testing::PlayerModelTest;
using Velmora::Platform::Task;

// Every tutorial of the chain is one step that takes a frame, so each frame finishes one link.
class OneFrameStep : public Tutorial::CopyableStep<OneFrameStep> {
 public:
  Task<void> Run() override { co_await Velmora::Platform::NextFrame(); }
};

class TutorialChainTest : public PlayerModelTest {
 protected:
  // The base fixture goes first because the container, the save and the analytics controller come
  // from it. The controller is built last, as it takes the finished manager.
  void SetUp() override {
    PlayerModelTest::SetUp();
    std::vector<std::shared_ptr<const Tutorial::Tutorial>> tutorials;
    for (const auto& id : TutorialController::Chain())
      tutorials.push_back(std::make_shared<Tutorial::Tutorial>(
          id, std::vector<std::shared_ptr<Tutorial::Step<>>>{std::make_shared<OneFrameStep>()}));
    manager_ = std::make_shared<Tutorial::TutorialManager>(*container_, tutorials);
    controller_ =
        std::make_shared<TutorialController>(Save(), manager_, Get<Mintwell::AnalyticsEventController>());
  }
  // Reverse order of SetUp: the controller lets go of the manager, and both are gone before the
  // base fixture takes down what they use.
  void TearDown() override {
    controller_.reset();
    manager_.reset();
    PlayerModelTest::TearDown();
  }
  std::shared_ptr<GameSave::PlayerSaveDataManager> Save() { return Get<GameSave::PlayerSaveDataManager>(); }
  // Writes to the save directly, without going through the controller, so no tutorial starts and
  // no chain event is sent. The count must not exceed the length of the chain.
  void Record(size_t count) {
    for (size_t i = 0; i < count; ++i) Save()->ReportCompleteTutorial(TutorialController::Chain()[i]);
  }
  // The events the chain sends, in order.
  std::vector<std::string> ChainEvents() const {
    // Other events are dropped, so a test can compare the whole list without depending on what
    // else the game reports.
    const auto& chain = TutorialController::Chain();
    std::vector<std::string> sent;
    for (const auto& name : Events())
      if (name == "LoadComplete" || std::find(chain.begin(), chain.end(), name) != chain.end())
        sent.push_back(name);
    return sent;
  }
  void Frame() { headless_.RunFrames(1, 0.02); }

  std::shared_ptr<Tutorial::TutorialManager> manager_;
  std::shared_ptr<TutorialController> controller_;
};

TEST_F(TutorialChainTest, ANewPlayerIsLedThroughTheWholeChainInOrder) {
  const auto& chain = TutorialController::Chain();
  controller_->PrepareTutorials();
  EXPECT_EQ(ChainEvents(), (std::vector<std::string>{"LoadComplete"}));
  EXPECT_TRUE(controller_->IsRunningTutorial());
  // Runs one link short of the whole chain, as the body also looks at the link after the current
  // one. Writing link + 1 on the left avoids subtracting from an unsigned size.
  for (size_t link = 0; link + 1 < chain.size(); ++link) {
    Frame();
    ASSERT_TRUE(Save()->isTutorialCompleted(chain[link])) << chain[link];
    EXPECT_FALSE(Save()->isTutorialCompleted(chain[link + 1])) << chain[link + 1];
    // The next tutorial runs: the factory screen must not offer idle income in between.
    EXPECT_TRUE(manager_->IsRunning()) << chain[link];
    // The controller's answer differs from the manager's: it turns false once Tutorial10 is
    // recorded, even though later links are still running.
    EXPECT_EQ(controller_->IsRunningTutorial(), !Save()->isTutorialCompleted("Tutorial10")) << chain[link];
  }
  Frame();
  EXPECT_TRUE(Save()->isTutorialCompleted(chain.back()));
  EXPECT_FALSE(manager_->IsRunning());
  std::vector<std::string> expected{"LoadComplete"};
  // An event goes out when a link starts and names the one finished before it, or LoadComplete for
  // the first. The last link has no successor, so its name is left out.
  expected.insert(expected.end(), chain.begin(), chain.end() - 1);
  EXPECT_EQ(ChainEvents(), expected);
}

TEST_F(TutorialChainTest, ARecordEndingMidChainResumesAtItsFirstOpenLink) {
  Record(4);  // "Tutorial1" to "Tutorial4"
  controller_->PrepareTutorials();
  // Starting at the fifth link sends the name of the fourth, the last one recorded, and not
  // LoadComplete.
  EXPECT_EQ(ChainEvents(), (std::vector<std::string>{"Tutorial4"}));
  EXPECT_TRUE(manager_->IsRunning());
  Frame();
  EXPECT_TRUE(Save()->isTutorialCompleted("Objective1"));
  EXPECT_FALSE(Save()->isTutorialCompleted("Tutorial5"));
  EXPECT_EQ(ChainEvents(), (std::vector<std::string>{"Tutorial4", "Objective1"}));
}

TEST_F(TutorialChainTest, AFinishedChainStartsAndSendsNothing) {
  // With every link recorded there is nothing left to resume, so even LoadComplete is not sent.
  Record(TutorialController::Chain().size());
  controller_->PrepareTutorials();
  EXPECT_FALSE(manager_->IsRunning());
  EXPECT_TRUE(ChainEvents().empty());
}

TEST_F(TutorialChainTest, EachCheckpointOpensWithItsTutorialAndOnlyThen) {
  struct Gate {
    TutorialCheckpoint checkpoint;
    const char* tutorial;  // nothing: open from the start
  };
  const Gate gates[] = {
      {TutorialCheckpoint::EnableProductionLineMachine, "Tutorial1"},
      {TutorialCheckpoint::EnableFactoryStatusUI, "Tutorial3"},
      {TutorialCheckpoint::EnableUnlockProductionLineUI, "Tutorial8"},
      {TutorialCheckpoint::EnableManager, "Tutorial5"},
      {TutorialCheckpoint::EnableFriendUI, "Tutorial20"},
      {TutorialCheckpoint::EnableSettingsUI, nullptr},
      {TutorialCheckpoint::EnablePrestigeUI, "Tutorial20"},
      {TutorialCheckpoint::EnableAdBoostUI, "Tutorial9"},
      {TutorialCheckpoint::EnableMapUI, "Tutorial9"},
      {TutorialCheckpoint::EnableFactoryOverviewUI, "Tutorial5"},
      {TutorialCheckpoint::EnableBoostInventoryUI, "Tutorial9"},
      {TutorialCheckpoint::EnableShopUI, "Objective4"},
      {TutorialCheckpoint::EnableHeaderButtons, "Tutorial9"},
      {TutorialCheckpoint::EnableMapCollectButton, "Tutorial20"},
  };
  controller_->PrepareTutorials();
  // Sized once and not grown afterwards, because the callbacks keep a reference to it. The index
  // is captured by value, so each callback counts for its own gate.
  std::vector<int> opened(std::size(gates), 0);
  for (size_t i = 0; i < std::size(gates); ++i)
    controller_->DoOnComplete(gates[i].checkpoint, [&opened, i] { ++opened[i]; });
  // No frame has run yet, so no link is finished and only the gate without a tutorial has opened.
  for (size_t i = 0; i < std::size(gates); ++i)
    EXPECT_EQ(opened[i], gates[i].tutorial == nullptr ? 1 : 0) << static_cast<int>(gates[i].checkpoint);
  // The whole chain: nothing in it is named "Tutorial20".
  for (size_t frame = 0; frame < TutorialController::Chain().size(); ++frame) Frame();
  // A count of exactly 1 shows that a gate opened and did not open again while later links
  // finished.
  for (size_t i = 0; i < std::size(gates); ++i) {
    const bool inChain = gates[i].tutorial == nullptr || std::string(gates[i].tutorial) != "Tutorial20";
    EXPECT_EQ(opened[i], inChain ? 1 : 0) << static_cast<int>(gates[i].checkpoint);
    // Registered after its tutorial, a gate opens at once.
    int late = 0;
    controller_->DoOnComplete(gates[i].checkpoint, [&late] { ++late; });
    EXPECT_EQ(late, inChain ? 1 : 0) << static_cast<int>(gates[i].checkpoint);
  }
}

TEST_F(TutorialChainTest, EveryRegistrationRunsOnceAndACompletionWithNoneOnlyRecords) {
  int first = 0;
  int second = 0;
  // Two callbacks under one name must both be kept; the second registration does not replace the
  // first.
  controller_->DoOnComplete("Objective2", [&first] { ++first; });
  controller_->DoOnComplete("Objective2", [&second] { ++second; });
  controller_->OnTutorialComplete("Objective2");
  // The repeated completion finds no callbacks left to run, so both counts stay at 1.
  controller_->OnTutorialComplete("Objective2");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // A name without any callback is no error, and its completion still reaches the save.
  controller_->OnTutorialComplete("Objective17");
  EXPECT_TRUE(Save()->isTutorialCompleted("Objective17"));
}

}  // namespace
}  // namespace Velmora::Grillhaus
