// Transfers of a real store in a temporary folder over the in-memory saved-games service.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Store/SaveTestFolder.h"
#include "GameSave/Cloud/CloudGameSave.h"
#include "GameSave/Cloud/CloudSaveManager.h"
#include "GameSave/Store/DefaultSaveConverter.h"
#include "GameSave/Store/GameSaveRef.h"
#include "GameSave/Store/GameSaveRefFactory.h"
#include "Platform/Cloud/InMemorySavedGamesClient.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/UtcClock.h"

namespace Velmora::GameSave::Testing {
namespace {

using Velmora::Platform::InMemorySavedGamesClient;
using Velmora::Platform::LogLevel;
using Velmora::Platform::SavedGamesOperation;
using Velmora::Platform::TimeSpan;
using Direction = CloudGameSave::CloudSyncDirection;

// Members are built in declaration order, and several depend on it: log_ comes first and so
// captures from the start, client_ takes clock_, manager_ takes client_, and cloud_ takes the
// store, manager and factory. Moving one above something it uses would hand over an empty pointer.
class CloudGameSaveTest : public ::testing::Test {
 protected:
  // The members already exist when this body runs. Committing stage2 gives every test a known
  // local value to tell apart from whatever a transfer brings in.
  CloudGameSaveTest() {
    store_->Write("CurrentStageId", std::string("stage2"));
    store_->Commit();
  }

  // The transfer's outcome; none when it ended without calling back.
  std::optional<bool> Transfer(Direction direction, bool onConflictPush, int retries = 3) {
    // The callback writes to this local by reference, so the transfer has to call back before it
    // returns. An empty result is distinct from false, which means that the callback ran and
    // reported failure.
    std::optional<bool> outcome;
    cloud_.TransferCloudSave(
        direction, onConflictPush, [&](bool ok) { outcome = ok; }, retries);
    return outcome;
  }
  std::shared_ptr<GameSaveRef> FromCloud() {
    // Importing under another name leaves the store under test untouched, so a test can read the
    // cloud bytes and the local entries side by side.
    auto copy = factory_->Create("elsewhere");
    // Data returns an optional that is dereferenced unchecked, so something must have been put or
    // pushed under "player" first.
    copy->ImportBytes(*client_->Data("player"));
    return copy;
  }
  // Going through the manager's own InfoOf gives the time in the form that CloudSaveTime is
  // compared with, so the tests can ask for exact equality of doubles.
  double CloudTime() { return CloudSaveManager::InfoOf(*client_->Metadata("player")).modificationDate; }

  Platform::LogCapture log_;
  SaveTestFolder folder_;
  std::shared_ptr<Platform::ManualUtcClock> clock_ = std::make_shared<Platform::ManualUtcClock>();
  std::shared_ptr<InMemorySavedGamesClient> client_ = std::make_shared<InMemorySavedGamesClient>(clock_);
  std::shared_ptr<CloudSaveManager> manager_ = std::make_shared<CloudSaveManager>(client_);
  std::shared_ptr<GameSaveRefFactory> factory_ = std::make_shared<GameSaveRefFactory>(
      SaveSettings{folder_.Path(), "test-key"}, std::make_shared<DefaultSaveConverter>());
  std::shared_ptr<GameSaveRef> store_ = factory_->Create("player");
  CloudGameSave cloud_{store_, "player", manager_, factory_};
};

TEST_F(CloudGameSaveTest, PushLinksTheSaveOnceAndRecordsTheCloudCopysTime) {
  EXPECT_EQ(Transfer(Direction::FORCE_PUSH, true), true);
  const std::string id = store_->Read<std::string>("CloudSaveID");
  EXPECT_EQ(id.size(), 36u);
  // The id is inside the uploaded bytes as well, so it has to be in the store before the store is
  // exported.
  EXPECT_EQ(FromCloud()->Read<std::string>("CloudSaveID"), id);
  EXPECT_TRUE(FromCloud()->Read<bool>("LinkedToCloud"));
  EXPECT_EQ(store_->Read<double>("CloudSaveTime"), CloudTime());
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the description begins with this text.
  EXPECT_EQ(client_->Metadata("player")->description.rfind("Saved at ", 0), 0u);
  EXPECT_TRUE(log_.Contains("[CloudSave] Wrote to cloud - player on "));

  // Moves the clock that the client was built on. Without this step, a CloudSaveTime left over
  // from the first push could pass the comparison below.
  clock_->Advance(TimeSpan::FromSeconds(90));
  EXPECT_EQ(Transfer(Direction::FORCE_PUSH, true), true);
  EXPECT_EQ(store_->Read<std::string>("CloudSaveID"), id);
  EXPECT_EQ(store_->Read<double>("CloudSaveTime"), CloudTime());
  EXPECT_EQ(client_->Calls(SavedGamesOperation::Authenticate), 1);  // signed in once for the process
}

TEST_F(CloudGameSaveTest, PullReplacesTheLocalEntriesAndKeepsTheCloudTime) {
  auto other = factory_->Create("other");
  other->Write("CurrentStageId", std::string("stage5"));
  // A decoy: if the pull kept the imported entry, the store would hold 1.0 afterwards instead of
  // the modification time of the cloud copy.
  other->Write("CloudSaveTime", 1.0);
  // The other store is never committed, so the export has to carry entries that are still only in
  // memory.
  client_->Put("player", other->ExportBytes());
  EXPECT_EQ(Transfer(Direction::FORCE_PULL, false), true);
  EXPECT_EQ(store_->Read<std::string>("CurrentStageId"), "stage5");
  EXPECT_EQ(store_->Read<double>("CloudSaveTime"), CloudTime());
  auto reloaded = factory_->Create("player");  // committed
  EXPECT_EQ(reloaded->Read<std::string>("CurrentStageId"), "stage5");
}

// Failures that are retried run the whole chain again, at most 1 + retries times; a failed sign-in
// stops at once.
struct FailureCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits, as
  // GoogleTest requires.
  std::string name;
  Direction direction;
  SavedGamesOperation failing;
  // How many of the next calls to the failing operation go wrong; 0 injects no failure.
  int failures;
  // Whether a copy is placed in the cloud before the transfer starts.
  bool cloudCopy;
  std::optional<bool> outcome;
  // Expected Fetch calls, which count the attempts that got past sign-in.
  int fetches;
};

class CloudFailureTest : public CloudGameSaveTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CloudFailureTest, RetriesAsOftenAsAllowed) {
  const auto& c = GetParam();
  // Uses the store's own export, so a pull finds bytes that can be imported.
  if (c.cloudCopy) client_->Put("player", store_->ExportBytes());
  client_->FailNext(c.failing, c.failures);
  EXPECT_EQ(Transfer(c.direction, c.direction == Direction::FORCE_PUSH), c.outcome);
  EXPECT_EQ(client_->Calls(SavedGamesOperation::Fetch), c.fetches);
  EXPECT_TRUE(log_.Contains("[CloudSave] Retrying..."));
}

// With 3 retries there are at most 4 attempts. A missing cloud copy fails a pull each time, giving
// 4 fetches with nothing injected. Two failed fetches and a good one make 3, and one failed read
// sends the chain back through a second fetch. Nine commit failures outlast all 4 attempts.
INSTANTIATE_TEST_SUITE_P(Cases, CloudFailureTest,
                         ::testing::Values(FailureCase{"PullWithoutCloudSave", Direction::FORCE_PULL,
                                                       SavedGamesOperation::Fetch, 0, false, false, 4},
                                           FailureCase{"SignInFails", Direction::FORCE_PUSH,
                                                       SavedGamesOperation::Authenticate, 1, false, false, 0},
                                           FailureCase{"FetchFailsTwice", Direction::FORCE_PUSH,
                                                       SavedGamesOperation::Fetch, 2, false, true, 3},
                                           FailureCase{"ReadFailsOnce", Direction::FORCE_PULL,
                                                       SavedGamesOperation::Read, 1, true, true, 2},
                                           FailureCase{"CommitFailsAlways", Direction::FORCE_PUSH,
                                                       SavedGamesOperation::Commit, 9, false, false, 4}),
                         [](const auto& info) { return info.param.name; });

// An import error leaves the transfer as an exception instead of reaching the callback as false.
// The old entry must survive, so the import may not clear the store before the bytes have proved
// readable.
TEST_F(CloudGameSaveTest, PullOfBytesThatDoNotImportKeepsTheLocalEntries) {
  client_->Put("player", std::vector<uint8_t>(64, 0x33));
  EXPECT_ANY_THROW(Transfer(Direction::FORCE_PULL, false));
  EXPECT_EQ(store_->Read<std::string>("CurrentStageId"), "stage2");
}

TEST_F(CloudGameSaveTest, AutoUploadsAFirstSaveAndAsksWhenTheCopiesDisagree) {
  EXPECT_EQ(Transfer(Direction::AUTO, false), true);  // no cloud copy yet: uploaded
  EXPECT_TRUE(client_->Data("player").has_value());
  // Unchanged since the upload: written again without asking.
  EXPECT_EQ(Transfer(Direction::AUTO, false), true);
  EXPECT_TRUE(log_.Contains("[CloudSave] Autoresolution: Overwrite Remote"));

  // Another device wrote a copy under another id: the conflict resolves to the cloud's copy.
  auto other = factory_->Create("other");
  other->Write("CurrentStageId", std::string("stage9"));
  // The differing id is what makes this a conflict; the changed stage then shows which copy won.
  other->Write("CloudSaveID", std::string("another"));
  clock_->Advance(TimeSpan::FromSeconds(5));
  client_->Put("player", other->ExportBytes());
  // False is passed for onConflictPush, and the store ends up with the cloud's stage9 in place of
  // its own entries.
  EXPECT_EQ(Transfer(Direction::AUTO, false), true);
  EXPECT_TRUE(log_.Contains("[CloudSave] SaveID mismatch - require human intervention."));
  EXPECT_EQ(store_->Read<std::string>("CurrentStageId"), "stage9");
  EXPECT_EQ(store_->Read<double>("CloudSaveTime"), CloudTime());
}

// No transfer has run, so the manager is not signed in yet. Both calls then drop their callbacks,
// which is a way for an operation to end without any outcome.
TEST_F(CloudGameSaveTest, LoadAndWriteBeforeASignInEndWithoutCallback) {
  bool called = false;
  manager_->LoadSave(CloudSaveManager::CloudSaveInfo{"", "", "player", 0},
                     [&](std::optional<std::vector<uint8_t>>) { called = true; });
  manager_->WriteSave("player", std::string("text"),
                      [&](std::optional<CloudSaveManager::CloudSaveInfo>) { called = true; });
  EXPECT_FALSE(called);
  // The capture has been running since the fixture was built, so an information message added to
  // the setup would change this count as well.
  EXPECT_EQ(log_.Messages(LogLevel::Information).size(), 4u);
}

}  // namespace
}  // namespace Velmora::GameSave::Testing
