// The save manager over a real store in a temporary folder, the design data of the content set,
// a headless loop and a manual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../Store/ReadOnlyFileSystem.h"
#include "../Store/SaveTestFolder.h"
#include "Economy/Data/DataManager.h"
#include "Economy/Notifications/NotificationReminders.h"
#include "GameSave/Cloud/CloudSaveManager.h"
#include "GameSave/Player/PlayerData.h"
#include "GameSave/Player/PlayerSaveDataManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Cloud/InMemorySavedGamesClient.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/UtcClock.h"
#include "Simulation/Design/Atlas.h"
#include "Simulation/Inventory/InventoryManager.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::BigInteger;
using Velmora::Platform::LogLevel;
using Velmora::Platform::TimeSpan;

// The fixture for the save manager. The managers of one test share the folder, store factory,
// clock, loop and inventory, so making a second manager plays the part of a restart. Time passes
// for the manager only when a test advances the clock, and queued work moves on only when the test
// runs frames.
class PlayerSaveTest : public ::testing::Test {
 protected:
  PlayerSaveTest() { inventory_->Initialize(); }

  // The content set is read once: it is only read from.
  static void SetUpTestSuite() {
    // Runs once for each suite. DamagedSaveTest inherits it and is a suite of its own, so the data
    // is loaded again there after the reset below.
    data_ = std::make_shared<Mintwell::DataManager>(std::make_shared<Platform::AssetStore>(VELMORA_DATA_DIR));
    data_->Initialize();
  }
  static void TearDownTestSuite() { data_.reset(); }

  // Gives an initialized manager that has not loaded anything yet; tests call LoadPlayerSave
  // themselves. The converter list is empty, so the inventory is handed over but not written to
  // the save.
  std::unique_ptr<PlayerSaveDataManager> MakeManager() {
    PlayerSaveDataManager::Controllers controllers;
    controllers.Inventory = inventory_;
    auto manager = std::make_unique<PlayerSaveDataManager>(
        controllers, data_, factory_, std::vector<std::shared_ptr<GameSaveConverter>>{}, clock_, loop_);
    manager->Initialize();
    return manager;
  }
  std::string SavePath() const { return folder_.File("player.savegame"); }
  std::shared_ptr<GameSaveRef> OpenSave() const {
    auto store = factory_->Create("player");
    // Reads the file again, so checks see what was really committed and not the records a manager
    // holds in memory.
    store->Reload();
    return store;
  }
  std::vector<std::string> KeptAside() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      // Recognizes set-aside saves by the marker in the middle of their names. The folder is
      // listed in no fixed order, so callers should not rely on which name comes first when there
      // are several.
      if (name.find(".damaged-") != std::string::npos || name.find(".unreadable-") != std::string::npos)
        names.push_back(name);
    }
    return names;
  }
  // Runs frames until the request ends; its result.
  bool Finish(Platform::Task<bool>& request) {
    // Measured in real time, so a request that never ends fails after ten seconds instead of
    // hanging. The manual clock stays still here: a throttled request finishes only if the test
    // has advanced that clock far enough.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      driver_.RunFrames(1);
      // Gives work on another thread real time to finish between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request.IsCompleted());
    // The result is read only from a completed request. False can also mean a timeout, but then
    // the expectation above has already failed.
    return request.IsCompleted() && request.Result();
  }

  Platform::LogCapture log_;
  // Declared before factory_, whose initializer reads its path. Members are destroyed in reverse
  // order, so the folder also outlives the factory.
  SaveTestFolder folder_;
  std::shared_ptr<Platform::GameLoop> loop_ = std::make_shared<Platform::GameLoop>();
  // Refers to the loop, so loop_ has to be declared first.
  Platform::HeadlessDriver driver_{*loop_};
  std::shared_ptr<Platform::ManualUtcClock> clock_ = std::make_shared<Platform::ManualUtcClock>();
  static inline std::shared_ptr<Mintwell::DataManager> data_;
  std::shared_ptr<Mintwell::InventoryManager> inventory_ = std::make_shared<Mintwell::InventoryManager>();
  std::shared_ptr<GameSaveRefFactory> factory_ = std::make_shared<GameSaveRefFactory>(
      SaveSettings{folder_.Path(), "test-key"}, std::make_shared<DefaultSaveConverter>());
};

TEST_F(PlayerSaveTest, NoSaveStartsTheFirstStageOfTheNormalAtlasAndWritesTheFiveRecordKeys) {
  auto manager = MakeManager();
  // False says that nothing was loaded, not that the call failed: it has set up a new player and
  // saved it, which the file checks below see without any explicit write.
  EXPECT_FALSE(manager->LoadPlayerSave());
  EXPECT_TRUE(manager->NewPlayerSave());
  EXPECT_EQ(manager->CurrentMapId(), "map1");
  EXPECT_EQ(manager->CurrentStageId(), "stage1");
  EXPECT_EQ(manager->PlayerSaveData()->StageUnlockRecord, std::set<std::string>{"stage1"});
  auto saved = OpenSave();
  for (const char* key : {"CurrentMapId", "CurrentStageId", "ManagerHireCounts", "StageUnlockRecord",
                          "TutorialCompletionRecord"})
    EXPECT_TRUE(saved->ContainsKey(key)) << key;
  EXPECT_FALSE(saved->ContainsKey("Inventory"));
  EXPECT_TRUE(KeptAside().empty());
  // The inventories were handed over without a converter that writes them.
  EXPECT_TRUE(log_.Contains("The saved controller Inventory has no converter"));
}

TEST_F(PlayerSaveTest, RecordsComeBackOnTheNextLoad) {
  {
    auto manager = MakeManager();
    // Needed first: it starts the new player, whose record supplies the stage1 expected after the
    // restart.
    manager->LoadPlayerSave();
    manager->SetCurrentStage("map1", "stage2");
    manager->AddStageUnlockRecord("stage2");
    // Recorded twice on purpose; the set read back below holds stage2 once.
    manager->AddStageUnlockRecord("stage2");
    manager->ReportCompleteTutorial("Tutorial1");
    manager->AddManagerHireCount("stage2", "WorkerComposite_01");
    manager->WritePlayerSave();
  }
  // The first manager is gone by now, so everything below must come from the file.
  auto manager = MakeManager();
  EXPECT_TRUE(manager->LoadPlayerSave());
  EXPECT_FALSE(manager->NewPlayerSave());
  EXPECT_EQ(manager->CurrentStageId(), "stage2");
  EXPECT_EQ(manager->PlayerSaveData()->StageUnlockRecord, (std::set<std::string>{"stage1", "stage2"}));
  EXPECT_TRUE(manager->isTutorialCompleted("Tutorial1"));
  EXPECT_EQ(manager->GetManagerHireCount("stage2", "WorkerComposite_01"), 1);
  EXPECT_TRUE(log_.Contains("Loaded the save"));
}

// A save the game cannot use is never overwritten: it is kept aside before a new player starts.
struct DamagedCase {
  std::string name;
  bool garbage;      // bytes that do not decode, else a store without the player's ids
  bool goodStaging;  // a complete staging copy with a player's record lies beside it
  bool restored;
};

// Adds the case parameter to the save fixture; everything else, the suite setup included, is
// inherited.
class DamagedSaveTest : public PlayerSaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveTest, IsKeptAsideAndTheStagingCopyTriedFirst) {
  const auto& c = GetParam();
  {
    auto manager = MakeManager();
    manager->LoadPlayerSave();
    manager->SetCurrentStage("map1", "stage3");
    manager->WritePlayerSave();
  }
  // What a crash between the staging write and the rename leaves.
  if (c.goodStaging) std::filesystem::copy_file(SavePath(), SavePath() + ".temp");
  // The damage comes after the staging copy was taken, so that copy still holds stage3.
  if (c.garbage) {
    SaveTestFolder::WriteBytes(SavePath(), std::vector<uint8_t>(300, 0x5a));
  } else {
    auto store = OpenSave();
    // The store still decodes and keeps its other keys; the missing stage id alone makes it
    // unusable as a player's save.
    store->Delete("CurrentStageId");
    store->Write("CloudSaveID", std::string("kept"));
    store->Commit();
  }
  // Taken after the damage and before the new manager runs, to compare with the file kept aside.
  const auto damaged = SaveTestFolder::ReadBytes(SavePath());

  auto manager = MakeManager();
  EXPECT_EQ(manager->LoadPlayerSave(), c.restored);
  // stage3 can only come from the staging copy; stage1 is where a new player starts.
  EXPECT_EQ(manager->CurrentStageId(), c.restored ? "stage3" : "stage1");
  // A restore from the staging copy leaves the damaged save to the store's next commit.
  if (!c.restored) {
    // Stops here when nothing was kept aside, because front() on an empty list is undefined.
    ASSERT_FALSE(KeptAside().empty());
    EXPECT_EQ(SaveTestFolder::ReadBytes(folder_.File(KeptAside().front())), damaged);
    EXPECT_FALSE(log_.Messages(LogLevel::Error).empty());
  }
  // Holds for every case: whether restored or started anew, the player has a usable save again.
  EXPECT_TRUE(OpenSave()->ContainsKey("CurrentStageId"));
}

// The flags stand for garbage, goodStaging and restored, in that order. Only the second case has a
// staging copy, and it alone is restored. The name becomes part of the test name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest,
                         ::testing::Values(DamagedCase{"GarbageWithoutStaging", true, false, false},
                                           DamagedCase{"GarbageWithStaging", true, true, true},
                                           DamagedCase{"NoIdsWithoutStaging", false, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerSaveTest, AnEmptySaveFileIsReportedAndANewPlayerStarts) {
  // The file exists but holds no bytes, unlike the case of no save, and the log has to tell the
  // two apart.
  SaveTestFolder::WriteBytes(SavePath(), {});
  auto manager = MakeManager();
  EXPECT_FALSE(manager->LoadPlayerSave());
  EXPECT_TRUE(manager->NewPlayerSave());
  EXPECT_TRUE(log_.Contains("was empty (0 bytes)"));
  EXPECT_TRUE(OpenSave()->ContainsKey("CurrentStageId"));
}

// A save folder that cannot be written: the new player plays on; the first failure is reported
// once, later writes try again quietly, and saving comes back once the folder can be written.
TEST_F(PlayerSaveTest, ANewPlayerInAFolderThatCannotBeWrittenPlaysOnWithoutSaving) {
  // Kept in a variable so that the test can make the folder writable again later, under the same
  // manager.
  auto files = std::make_shared<Testing::ReadOnlyFileSystem>();
  // Replaced before MakeManager, which hands over the factory that is current at that moment.
  factory_ = std::make_shared<GameSaveRefFactory>(SaveSettings{folder_.Path(), "test-key"},
                                                  std::make_shared<DefaultSaveConverter>(), files);
  auto manager = MakeManager();
  EXPECT_FALSE(manager->LoadPlayerSave());
  EXPECT_TRUE(manager->NewPlayerSave());
  EXPECT_EQ(manager->CurrentStageId(), "stage1");
  EXPECT_FALSE(manager->SavingAvailable());
  EXPECT_TRUE(log_.Contains("the game plays on without saving"));
  // The count after the first report; the failed writes below must not raise it.
  const size_t errors = log_.Messages(LogLevel::Error).size();

  // Held in memory only for now; it has to reach the file once writing works again.
  manager->AddStageUnlockRecord("stage2");
  auto quiet = manager->WritePlayerSaveAsync(true);
  EXPECT_FALSE(Finish(quiet));
  // Pausing starts a write of its own, which fails here too and must stay just as quiet as the
  // request.
  loop_->Pause(true);
  loop_->Pause(false);
  EXPECT_EQ(log_.Messages(LogLevel::Error).size(), errors) << "told once";
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  files->readOnly = false;
  // The same manager simply tries again: no restart or reload is needed once the folder can be
  // written.
  auto written = manager->WritePlayerSaveAsync(true);
  EXPECT_TRUE(Finish(written));
  EXPECT_TRUE(manager->SavingAvailable());
  // stage1 from the start and stage2 from the time without saving arrive together, so nothing was
  // lost in between.
  EXPECT_EQ(OpenSave()->Read<std::vector<std::string>>("StageUnlockRecord"),
            (std::vector<std::string>{"stage1", "stage2"}));
}

// A damaged save that cannot even be moved aside stays as it is: nothing overwrites it.
TEST_F(PlayerSaveTest, ADamagedSaveInAFolderThatCannotBeWrittenIsLeftAsItIs) {
  const std::vector<uint8_t> damaged(300, 0x5a);
  // Written straight to the folder; the read-only file system stands only between the store and
  // the disk.
  SaveTestFolder::WriteBytes(SavePath(), damaged);
  factory_ = std::make_shared<GameSaveRefFactory>(SaveSettings{folder_.Path(), "test-key"},
                                                  std::make_shared<DefaultSaveConverter>(),
                                                  std::make_shared<Testing::ReadOnlyFileSystem>());
  auto manager = MakeManager();
  EXPECT_FALSE(manager->LoadPlayerSave());
  EXPECT_FALSE(manager->SavingAvailable());
  EXPECT_TRUE(log_.Contains("could not be kept aside"));
  // An immediate request and the quit below are both tried, and neither may replace the damaged
  // bytes.
  auto write = manager->WritePlayerSaveAsync(true);
  EXPECT_FALSE(Finish(write));
  loop_->Quit();
  EXPECT_EQ(SaveTestFolder::ReadBytes(SavePath()), damaged);
  EXPECT_TRUE(KeptAside().empty());
}

// The game can end with a write under way: the write then ends without touching the manager,
// whether its file work was on the worker or it still waited for the save interval.
TEST_F(PlayerSaveTest, AManagerThatEndsWithAWriteUnderWayIsNotTouchedByIt) {
  // The first pass asks for a write at once. The second asks for a throttled one, which stays
  // waiting because the clock has not moved since its manager was made.
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "on the worker" : "waiting for the interval");
    auto manager = MakeManager();
    manager->LoadPlayerSave();
    auto write = manager->WritePlayerSaveAsync(immediate);
    // Destroys the manager while the request is open; the task is held by the test and can still
    // be watched.
    manager.reset();
    driver_.RunFrames(5);
    // Ten seconds exceed the save interval of five, so a write that was still waiting for it is
    // released.
    clock_->Advance(TimeSpan::FromSeconds(10));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!write.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
      driver_.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Only completion is required; the result is left open, since the manager is gone.
    EXPECT_TRUE(write.IsCompleted());
  }
}

TEST_F(PlayerSaveTest, ThrottledWriteWaitsFiveSecondsFromTheLastWriteAndImmediateDoesNot) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  // Loading has just saved the new player at second 0. The request at second 2 is therefore held
  // back until second 5, which the later advance of 3 reaches.
  clock_->Advance(TimeSpan::FromSeconds(2));
  auto throttled = manager->WritePlayerSaveAsync(false);
  // Shows that frames alone do not release the request; it is the clock that counts.
  driver_.RunFrames(20);
  EXPECT_FALSE(throttled.IsCompleted());
  clock_->Advance(TimeSpan::FromSeconds(3));
  EXPECT_TRUE(Finish(throttled));

  // The five seconds count from that write, not from the manager's construction.
  clock_->Advance(TimeSpan::FromSeconds(60));
  // Sixty seconds have passed since the last write, so this throttled request goes through without
  // waiting.
  auto first = manager->WritePlayerSaveAsync(false);
  EXPECT_TRUE(Finish(first));
  clock_->Advance(TimeSpan::FromSeconds(1));
  // Made one second after a write, so it has four more to wait and holds the lock all that time.
  auto soon = manager->WritePlayerSaveAsync(false);
  driver_.RunFrames(20);
  EXPECT_FALSE(soon.IsCompleted());
  auto immediate = manager->WritePlayerSaveAsync(true);  // waits for the lock `soon` holds
  driver_.RunFrames(20);
  EXPECT_FALSE(immediate.IsCompleted());
  // Makes it five seconds since the last write: the throttled request ends and frees the lock for
  // the immediate one.
  clock_->Advance(TimeSpan::FromSeconds(4));
  EXPECT_TRUE(Finish(soon));
  EXPECT_TRUE(Finish(immediate));

  // With nobody holding the lock, an immediate write ends although the clock has not moved.
  auto alone = manager->WritePlayerSaveAsync(true);
  EXPECT_TRUE(Finish(alone));
}

TEST_F(PlayerSaveTest, RequestsWhileOneWaitsAreDroppedAndOneMoreWriteFollows) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  auto running = manager->WritePlayerSaveAsync(true);  // holds the lock until its commit ends
  // Takes the one waiting place behind the running write. The next two requests find it taken and
  // are dropped.
  auto waiting = manager->WritePlayerSaveAsync(true);
  auto second = manager->WritePlayerSaveAsync(true);
  auto third = manager->WritePlayerSaveAsync(true);
  // Dropped requests are complete on return, before any frame has run.
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_TRUE(third.IsCompleted());
  EXPECT_FALSE(waiting.IsCompleted());
  manager->AddStageUnlockRecord("stage2");  // after the running write converted its records
  EXPECT_TRUE(Finish(running));
  EXPECT_TRUE(Finish(waiting));
  // stage2 came too late for the running write, so finding it in the file proves that the waiting
  // request wrote the newer records. That is why dropping the others loses nothing.
  EXPECT_EQ(OpenSave()->Read<std::vector<std::string>>("StageUnlockRecord"),
            (std::vector<std::string>{"stage1", "stage2"}));
}

TEST_F(PlayerSaveTest, FailedWriteIsReportedKeepsThePreviousFileAndTheNextRequestWrites) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  const auto before = SaveTestFolder::ReadBytes(SavePath());
  // A folder in the staging file's place makes the commit fail.
  std::filesystem::remove(SavePath() + ".temp");
  // The folder inside makes this one non-empty, so a plain remove cannot clear it and no file can
  // be put in its place.
  std::filesystem::create_directories(SavePath() + ".temp/blocked");
  manager->AddStageUnlockRecord("stage2");
  auto failed = manager->WritePlayerSaveAsync(true);
  EXPECT_FALSE(Finish(failed));
  EXPECT_FALSE(manager->LastWriteSucceeded());
  EXPECT_GE(log_.Messages(LogLevel::Error).size(), 2u);
  // A failed commit leaves the save byte for byte as it was.
  EXPECT_EQ(SaveTestFolder::ReadBytes(SavePath()), before);

  std::filesystem::remove_all(SavePath() + ".temp");
  // The clock has stood still since the load, so five seconds are enough for the throttled retry
  // to be due.
  clock_->Advance(TimeSpan::FromSeconds(5));
  auto retried = manager->WritePlayerSaveAsync(false);
  EXPECT_TRUE(Finish(retried));
  EXPECT_TRUE(manager->LastWriteSucceeded());
  // The stage added before the failure stayed in memory and is written by the retry, next to
  // stage1.
  EXPECT_TRUE(OpenSave()->Read<std::vector<std::string>>("StageUnlockRecord").size() == 2);
}

TEST_F(PlayerSaveTest, PauseAndQuitWriteAtOnce) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  manager->ReportCompleteTutorial("Tutorial1");
  // The write is finished when this call returns: the file is read straight afterwards, with no
  // frames run.
  loop_->Pause(true);
  EXPECT_EQ(OpenSave()->Read<std::vector<std::string>>("TutorialCompletionRecord"),
            std::vector<std::string>{"Tutorial1"});
  loop_->Pause(false);
  manager->ReportCompleteTutorial("Tutorial2");
  // Blocks in the same way, so the second tutorial is on disk before anything else happens.
  loop_->Quit();
  EXPECT_EQ(OpenSave()->Read<std::vector<std::string>>("TutorialCompletionRecord").size(), 2u);
}

// The writes at pause and quit have no caller to throw to: a failure stays readable after them.
TEST_F(PlayerSaveTest, AFailedWriteAtPauseOrQuitIsReportedAndThePreviousFileKept) {
  // Pause comes first because it is undone at the end of its pass, while nothing here undoes a
  // quit.
  for (const bool atQuit : {false, true}) {
    SCOPED_TRACE(atQuit ? "quit" : "pause");
    std::filesystem::remove_all(SavePath() + ".temp");
    auto manager = MakeManager();
    manager->LoadPlayerSave();
    const auto before = SaveTestFolder::ReadBytes(SavePath());
    // A staging file left by the load would stand in the way of the folder made next. Removing a
    // path that does not exist is no error.
    std::filesystem::remove(SavePath() + ".temp");
    std::filesystem::create_directories(SavePath() + ".temp/blocked");
    manager->ReportCompleteTutorial("Tutorial1");
    if (atQuit) {
      loop_->Quit();
    } else {
      loop_->Pause(true);
    }
    // With no result or exception to look at, this flag and the log are how the failure is seen.
    EXPECT_FALSE(manager->LastWriteSucceeded());
    EXPECT_TRUE(log_.Contains(atQuit ? "at quit failed" : "at pause failed"));
    EXPECT_EQ(SaveTestFolder::ReadBytes(SavePath()), before);
    std::filesystem::remove_all(SavePath() + ".temp");
    // Once the way is clear the same manager can save again, and the flag follows the latest
    // write.
    manager->WritePlayerSave();
    EXPECT_TRUE(manager->LastWriteSucceeded());
    if (!atQuit) loop_->Pause(false);
  }
}

TEST_F(PlayerSaveTest, HireCountsPerStageAndKind) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  // A stage or kind without any record counts as zero instead of failing.
  EXPECT_EQ(manager->GetManagerHireCount("stage1", "Elevator"), 0);
  manager->AddManagerHireCount("stage1", "Elevator");
  manager->AddManagerHireCount("stage1", "Elevator");
  EXPECT_EQ(manager->GetManagerHireCount("stage1", "Elevator"), 2);
  EXPECT_EQ(manager->GetManagerHireCount("stage1", "Warehouse"), 0);
  // Takes only the stage, so it drops the counts of all its kinds together.
  manager->ClearManagerHireCount("stage1");
  EXPECT_EQ(manager->GetManagerHireCount("stage1", "Elevator"), 0);
}

TEST_F(PlayerSaveTest, UnlockRulesOfMapsAndStages) {
  auto manager = MakeManager();
  manager->LoadPlayerSave();
  EXPECT_TRUE(manager->CanUnlockStage("map1", "stage1"));
  // stage3 follows stage2, which is not recorded yet; adding that record is all it takes to change
  // the answer below.
  EXPECT_FALSE(manager->CanUnlockStage("map1", "stage3"));
  EXPECT_FALSE(manager->CanUnlockStage("map2", "stage4"));  // map not unlocked
  manager->AddStageUnlockRecord("stage2");
  EXPECT_TRUE(manager->CanUnlockStage("map1", "stage3"));
  EXPECT_FALSE(manager->CanUnlockStage("map1", "elsewhere"));  // follows the chain's last stage
  // The two questions treat an unknown map differently: this one throws, the next answers false.
  EXPECT_THROW(manager->IsMapUnlocked("nowhere"), Platform::KeyNotFoundException);
  EXPECT_FALSE(manager->IsAllStagesUnlockedOnMap("nowhere"));

  const auto& atlas = *data_->AtlasData()->Item("normal_atlas");
  const auto& map2Node = *atlas.Item("map2");
  const BigInteger cost = map2Node.Map()->UnlockCost();
  // Exactly the price, so money cannot be the reason for the first refusal; only the locked stage3
  // can.
  inventory_->Wallet()->SetItem("cash_map1", cost);
  // A refusal is not thrown: it shows in the log, with the map still locked and the wallet
  // untouched.
  manager->UnlockMap(map2Node);  // stage3 still locked
  EXPECT_TRUE(log_.Contains("Unlock All Stage of X Continent First Prompt"));
  EXPECT_FALSE(manager->IsMapUnlocked("map2"));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_map1"), cost);

  manager->AddStageUnlockRecord("stage3");
  EXPECT_TRUE(manager->IsAllStagesUnlockedOnMap("map1"));
  // One short of the price, now that the stages are in order, so only the money can refuse.
  inventory_->Wallet()->SetItem("cash_map1", cost - 1);
  manager->UnlockMap(map2Node);
  EXPECT_TRUE(log_.Contains("Not Enough X Cash Prompt"));
  EXPECT_FALSE(manager->IsMapUnlocked("map2"));
  // The exact price is enough, and it is taken in full: the wallet ends at zero.
  inventory_->Wallet()->SetItem("cash_map1", cost);
  manager->UnlockMap(map2Node);
  EXPECT_TRUE(manager->IsMapUnlocked("map2"));
  EXPECT_EQ(inventory_->Wallet()->Item("cash_map1"), BigInteger());
  // Unlocking the second map does not by itself complete the atlas.
  EXPECT_FALSE(manager->CheckNormalAtlasUnlockCompletion());
}

TEST_F(PlayerSaveTest, PullReloadsTheRecordsSoTheNextWriteKeepsThePulledProgress) {
  auto client = std::make_shared<Platform::InMemorySavedGamesClient>(clock_);
  PlayerSaveDataManager::Controllers controllers;
  controllers.Inventory = inventory_;
  // Built by hand because MakeManager passes no cloud manager.
  PlayerSaveDataManager manager(controllers, data_, factory_, {}, clock_, loop_,
                                std::make_shared<CloudSaveManager>(client));
  manager.LoadPlayerSave();
  manager.AddStageUnlockRecord("stage2");
  manager.WritePlayerSave();
  manager.PushCloudSave();
  // Stops here if nothing was pushed, since the pull below would then have nothing to bring back.
  ASSERT_TRUE(client->Data("player").has_value());
  manager.AddStageUnlockRecord("stage3");  // not in the cloud copy
  manager.PullCloudSave();
  // stage3 was only in memory, so the pull discards it; stage2 was pushed and stays.
  EXPECT_FALSE(manager.IsStageUnlocked("stage3"));
  EXPECT_TRUE(manager.IsStageUnlocked("stage2"));
  // If the pull had replaced only the file, this write would bring stage3 back from memory.
  manager.WritePlayerSave();
  EXPECT_EQ(OpenSave()->Read<std::vector<std::string>>("StageUnlockRecord"),
            (std::vector<std::string>{"stage1", "stage2"}));
}

// A process that plays and saves is killed at random moments; every restart must load a complete
// earlier state, never start a new player.
TEST_F(PlayerSaveTest, KilledWhileSavingEveryRestartLoadsACompleteEarlierState) {
  // Writes the first save before any child exists, so a child that fails to load is a real
  // failure.
  MakeManager()->LoadPlayerSave();
  // The fixed seed repeats the same delays on each run of the test, though where a kill lands
  // still depends on the machine.
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> delayMs(1, 60);
  int32_t lastCount = 0;
  for (int run = 0; run < 25; ++run) {
    // Even runs kill at any moment, so loads are cut too; odd runs wait for the child's first
    // complete write, so a loaded machine cannot leave every run without one.
    const bool afterFirstWrite = run % 2 == 1;
    // Carries one byte from child to parent, the sign that a first write is complete.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child works on its own copy of the fixture's memory; what the two processes share is the
    // folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PlayerSaveDataManager::Controllers controllers;
      controllers.Inventory = inventory_;
      PlayerSaveDataManager manager(controllers, data_, factory_, {}, clock_);
      // Ends the child without running destructors, which would act on the folder the parent still
      // uses. The signal check in the parent then reports the run.
      if (!manager.LoadPlayerSave()) _exit(3);
      // Never ends by itself: the kill is the only planned way out.
      for (bool first = true;; first = false) {
        manager.AddManagerHireCount("stage1", "Elevator");
        manager.WritePlayerSave();
        if (first) {
          const char byte = 1;
          (void)!write(ready[1], &byte, 1);
          close(ready[1]);
        }
      }
    }
    // The parent has to give up its own writing end; otherwise the read below would hang, not
    // return 0, if the child died before writing.
    close(ready[1]);
    if (afterFirstWrite) {
      char byte = 0;
      ASSERT_EQ(read(ready[0], &byte, 1), 1) << "run " << run << ": the child never wrote";
    }
    // Even runs count this delay from the fork, odd runs from the first complete write.
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    // This signal cannot be caught, so the child gets no chance to finish or tidy up a write.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it cannot write while the parent loads.
    waitpid(child, &status, 0);
    close(ready[0]);  // open until the kill, so the child's one write never meets a closed pipe
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the child ended by itself";

    auto manager = MakeManager();
    ASSERT_TRUE(manager->LoadPlayerSave()) << "run " << run;
    const int32_t count = manager->GetManagerHireCount("stage1", "Elevator");
    // A kill may lose the hire being saved, but not one that an earlier restart has loaded. After
    // a count of 12, a later 12 or 15 is fine and 11 is a lost save.
    EXPECT_GE(count, lastCount) << "run " << run;
    if (afterFirstWrite) {
      // The child reported a complete write with at least one hire in it.
      EXPECT_GT(count, 0) << "run " << run;
    }
    lastCount = count;
  }
  // Across all restarts no save was judged damaged and moved aside.
  EXPECT_TRUE(KeptAside().empty());
}

TEST(PlayerDataTest, ReadNeedsBothIdsAndKeepsTheDefaultsOfAbsentKeys) {
  SaveTestFolder folder;
  GameSaveRefFactory factory(SaveSettings{folder.Path(), "k"}, std::make_shared<DefaultSaveConverter>());
  auto store = factory.Create("record");
  PlayerData record;
  // An empty store has neither id.
  EXPECT_FALSE(record.Read(*store));
  store->Write("CurrentMapId", std::string("map1"));
  EXPECT_FALSE(record.Read(*store));
  // A refused read may still have changed the record: the map id was taken over before the missing
  // stage id was noticed.
  EXPECT_EQ(record.CurrentMapId, "map1");
  store->Write("CurrentStageId", std::string("stage1"));
  EXPECT_TRUE(record.Read(*store));
  // Absent records are no reason to refuse; they stay as the new record had them.
  EXPECT_TRUE(record.StageUnlockRecord.empty());
  EXPECT_TRUE(record.ManagerHireCounts.empty());

  store->Write("Inventory", std::string("stale"));
  record.Write(*store);  // null controllers remove their keys
  EXPECT_FALSE(store->ContainsKey("Inventory"));
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
