// A commit stopped after any of its file steps, or with its last write torn, must leave a
// save from which a fresh store loads the old entries or the new ones: never none, never a mix.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSave/Store/EncryptedGameSave.h"
#include "Platform/Core/Log.h"
#include "SaveTestFolder.h"

namespace Velmora::GameSave {
namespace {

using Testing::SaveTestFolder;

// Carries no data and does not derive from std::exception, so a handler for std::exception lets it
// through to the test's own check.
struct SimulatedCrash {};

// The real file system, stopped after its n-th changing step (or with that step's write cut short).
class CrashingFileSystem : public SaveFileSystem {
 public:
  // Steps count from 1, so a stopAfter beyond the commit's last step never throws. A torn length
  // matters only when the step to stop at is a write; any other step there runs whole and then
  // throws.
  CrashingFileSystem(int stopAfter, std::optional<size_t> tornLength = std::nullopt)
      : stopAfter_(stopAfter), tornLength_(tornLength) {}

  // Reads pass through uncounted, so a stop number depends only on the changes made, not on how
  // often a store looks at its files.
  bool Exists(const std::string& path) const override { return real_->Exists(path); }
  std::vector<uint8_t> ReadAll(const std::string& path, size_t maxBytes) const override {
    return real_->ReadAll(path, maxBytes);
  }
  void WriteDurably(const std::string& path, std::span<const uint8_t> bytes) override {
    // steps_ still counts the finished steps, so adding 1 gives the number of this write. The cut
    // is clamped to the data's size because taking more than a span holds is undefined: a length
    // of 100 on 60 bytes writes all 60.
    if (tornLength_ && steps_ + 1 == stopAfter_) {
      real_->WriteDurably(path, bytes.first(std::min(*tornLength_, bytes.size())));
      throw SimulatedCrash{};
    }
    Step([&] { real_->WriteDurably(path, bytes); });
  }
  void Rename(const std::string& from, const std::string& to) override {
    Step([&] { real_->Rename(from, to); });
  }
  void Remove(const std::string& path) override {
    Step([&] { real_->Remove(path); });
  }
  void SyncDirectory(const std::string& path) override {
    Step([&] { real_->SyncDirectory(path); });
  }
  int Steps() const { return steps_; }

 private:
  template <class Action>
  void Step(Action action) {
    // The action runs before the count, so stopping after step 1 leaves that step's effect on
    // disk. An action that itself fails throws past the count and is not counted.
    action();
    if (++steps_ == stopAfter_) throw SimulatedCrash{};
  }

  std::shared_ptr<SaveFileSystem> real_ = LocalSaveFileSystem();
  int stopAfter_;
  std::optional<size_t> tornLength_;
  int steps_ = 0;
};

class CrashSafetyTest : public ::testing::Test {
 protected:
  // Each call gives a new store on the same folder, name and password, so what it reads can only
  // have come from disk. The default file system lets the checking store work without being
  // stopped.
  std::shared_ptr<EncryptedGameSave> MakeStore(
      std::shared_ptr<SaveFileSystem> fileSystem = LocalSaveFileSystem()) {
    return std::make_shared<EncryptedGameSave>("Player", SaveSettings{folder_.Path(), "crash test password"},
                                               std::make_shared<DefaultSaveConverter>(),
                                               std::move(fileSystem));
  }
  std::string SavePath() const { return folder_.File("Player.savegame"); }

  void CommitOld() {
    auto store = MakeStore();
    store->Write("Generation", std::string("old"));
    // A key only this generation has; finding it beside the new generation's value would reveal a
    // mix.
    store->Write("OldOnly", int32_t{1});
    store->Commit();
  }

  // Loads a new generation, stops its commit, and checks what a fresh store sees.
  void CrashAndCheck(int stopAfter, std::optional<size_t> tornLength, bool oldExists, int renameStep = 2) {
    // renameStep is the number of the step that puts the new save in place: 2 for write, rename,
    // flush, and 3 when a stale staging file has to be removed first.
    auto fileSystem = std::make_shared<CrashingFileSystem>(stopAfter, tornLength);
    auto store = MakeStore(fileSystem);
    store->Write("Generation", std::string("new"));
    store->Delete("OldOnly");
    store->Write("NewOnly", int32_t{2});
    // Also shows that the commit has at least stopAfter steps, since a shorter one would return
    // without throwing.
    EXPECT_THROW(store->Commit(), SimulatedCrash);

    auto fresh = MakeStore();
    // Having no generation at all is acceptable only if there was no old save. The return is
    // needed because reading the absent key would throw.
    if (!fresh->ContainsKey("Generation")) {
      EXPECT_FALSE(oldExists) << "the old save was lost";
      EXPECT_FALSE(fresh->ContainsKey("NewOnly"));
      return;
    }
    const std::string generation = fresh->Read<std::string>("Generation");
    // Both marker keys must agree with the generation: "old" requires OldOnly and forbids NewOnly,
    // "new" the reverse.
    EXPECT_EQ(fresh->ContainsKey("OldOnly"), generation == "old") << "a mix of generations";
    EXPECT_EQ(fresh->ContainsKey("NewOnly"), generation == "new") << "a mix of generations";
    // Before the rename either generation passes: with no old save, a stop after step 1 can
    // already yield "new" from the complete staging file. From the rename on, only "new" will do.
    if (stopAfter >= renameStep && !tornLength) {
      EXPECT_EQ(generation, "new") << "the save was replaced";
    }
  }

  SaveTestFolder folder_;
  Platform::LogCapture log_;
};

TEST_F(CrashSafetyTest, EveryStopLeavesTheOldOrTheNewSave) {
  // The steps of a commit: write the staging file, rename it over the save, flush the folder.
  for (bool oldExists : {true, false}) {
    for (int stopAfter = 1; stopAfter <= 3; ++stopAfter) {
      SCOPED_TRACE("old save " + std::to_string(oldExists) + ", stop after step " +
                   std::to_string(stopAfter));
      // Each round needs an empty folder, because a staging file left by the previous stop would
      // add a removal step and shift the numbers.
      std::filesystem::remove_all(folder_.Path());
      std::filesystem::create_directories(folder_.Path());
      if (oldExists) CommitOld();
      CrashAndCheck(stopAfter, std::nullopt, oldExists);
    }
  }
}

TEST_F(CrashSafetyTest, ATornStagingWriteLeavesTheOldSave) {
  // Length 0 leaves an empty staging file, the others a longer beginning of it. The rename is
  // never reached, so the old save is still under its own name.
  for (size_t tornLength : {size_t{0}, size_t{1}, size_t{15}, size_t{100}}) {
    SCOPED_TRACE("torn at " + std::to_string(tornLength));
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    CommitOld();
    // CommitOld used its own file system, so the counter starts at 0 here and the first write of
    // this commit is the torn one.
    CrashAndCheck(1, tornLength, true);
  }
}

TEST_F(CrashSafetyTest, AStaleStagingFileIsRemovedFirstAndNeverWinsOverTheSave) {
  // With a staging file left by an earlier stop, removing it comes first: the rename is step 3.
  for (int stopAfter = 1; stopAfter <= 4; ++stopAfter) {
    SCOPED_TRACE("stop after step " + std::to_string(stopAfter));
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    CommitOld();
    // Exported bytes make a staging file that is complete and loadable, so the save has to win by
    // precedence and not because the other file is unreadable.
    auto stale = MakeStore();
    stale->Write("Generation", std::string("stale"));
    SaveTestFolder::WriteBytes(stale->StagingPath(), stale->ExportBytes());
    EXPECT_EQ(MakeStore()->Read<std::string>("Generation"), "old");
    // The steps are remove, write, rename, flush. Stops after 1 or 2 leave the old save in place;
    // stops after 3 or 4 must show the new one.
    CrashAndCheck(stopAfter, std::nullopt, true, 3);
  }
}

TEST_F(CrashSafetyTest, AMissingOrUnreadableSaveFallsBackToACompleteStagingFile) {
  auto writer = MakeStore();
  writer->Write("Generation", std::string("staged"));
  // Exporting instead of committing yields the full file content without creating a save.
  const auto staged = writer->ExportBytes();
  const std::vector<std::pair<const char*, std::optional<std::vector<uint8_t>>>> saves = {
      {"missing", std::nullopt},
      {"empty", std::vector<uint8_t>{}},
      {"garbage", std::vector<uint8_t>{0x0A, 0x0C, 1, 2}}};
  for (const auto& [name, save] : saves) {
    SCOPED_TRACE(name);
    // Removing a file that is not there is no error, which the first round relies on.
    std::filesystem::remove(SavePath());
    if (save) SaveTestFolder::WriteBytes(SavePath(), *save);
    SaveTestFolder::WriteBytes(writer->StagingPath(), staged);
    EXPECT_EQ(MakeStore()->Read<std::string>("Generation"), "staged");
  }
}

TEST_F(CrashSafetyTest, AnUnreadableSaveIsKeptAsideBeforeACommitReplacesIt) {
  const std::vector<uint8_t> damaged = {0x0A, 0x0C, 9, 9, 9};
  SaveTestFolder::WriteBytes(SavePath(), damaged);
  auto store = MakeStore();
  EXPECT_ANY_THROW(store->Write("Kept", int32_t{1}));  // its first load fails and is not repeated
  // Succeeds on an empty set of entries, because the one automatic load has been used up by the
  // call above.
  store->Write("Kept", int32_t{1});
  EXPECT_ANY_THROW(store->Reload());
  EXPECT_EQ(store->Read<int32_t>("Kept"), 1);  // the failed load changed nothing
  store->Commit();

  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    if (entry.path().string().find(".unreadable-") != std::string::npos)
      aside.push_back(entry.path().string());
  }
  // Stops the test here if nothing was kept, since the next line takes the first element.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(SaveTestFolder::ReadBytes(aside[0]), damaged);
  EXPECT_EQ(MakeStore()->Read<int32_t>("Kept"), 1);
  EXPECT_TRUE(log_.Contains("was kept as"));
}

TEST_F(CrashSafetyTest, StopsAroundKeepingAnUnreadableSaveAsideLoseNeitherFile) {
  // Steps: write the staging file, rename the damaged save aside, rename the staging file, flush.
  const std::vector<uint8_t> damaged = {0x0A, 0x0C, 7, 7, 7};
  for (int stopAfter = 1; stopAfter <= 4; ++stopAfter) {
    SCOPED_TRACE("stop after step " + std::to_string(stopAfter));
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directories(folder_.Path());
    SaveTestFolder::WriteBytes(SavePath(), damaged);
    auto store = MakeStore(std::make_shared<CrashingFileSystem>(stopAfter));
    // Uses up the failing load, so that the Write below is not the call that throws.
    EXPECT_ANY_THROW(store->Reload());
    store->Write("Generation", std::string("new"));
    EXPECT_THROW(store->Commit(), SimulatedCrash);

    // A fresh store gets the new entries from the save or from the complete staging file.
    EXPECT_EQ(MakeStore()->Read<std::string>("Generation"), "new");
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      // The comparison adds 0 or 1 for each file. Names are ignored because the damaged bytes sit
      // under the save's name after step 1 and under another from step 2 on.
      copies += SaveTestFolder::ReadBytes(entry.path().string()) == damaged;
    }
    EXPECT_EQ(copies, 1) << "the damaged save must survive once";
  }
}

TEST_F(CrashSafetyTest, ACommitAfterLoadingTheStagingFileNeverLeavesItTheOnlyCopyToBeRewritten) {
  // The staging file the entries came from is the one complete copy until the new save is in place.
  const std::vector<uint8_t> damaged = {0x0A, 0x0C, 5, 5, 5};
  for (bool saveDamaged : {false, true}) {
    bool committed = false;
    // The number of steps is not assumed: the stop moves one step later until a commit gets
    // through. A commit of four steps would be stopped in rounds 1 to 4 and finish in round 5.
    for (int stopAfter = 1; !committed; ++stopAfter) {
      SCOPED_TRACE(std::string(saveDamaged ? "damaged" : "missing") + " save, stop after step " +
                   std::to_string(stopAfter));
      // Ends the test if commits never finish, which would otherwise loop forever.
      ASSERT_LT(stopAfter, 10);
      std::filesystem::remove_all(folder_.Path());
      std::filesystem::create_directories(folder_.Path());
      auto writer = MakeStore();
      writer->Write("Generation", std::string("staged"));
      writer->Write("StagedOnly", int32_t{1});
      SaveTestFolder::WriteBytes(writer->StagingPath(), writer->ExportBytes());
      if (saveDamaged) SaveTestFolder::WriteBytes(SavePath(), damaged);

      auto fileSystem = std::make_shared<CrashingFileSystem>(stopAfter);
      auto store = MakeStore(fileSystem);
      // Makes sure the entries really came from the staging file before the commit starts; being a
      // read, it uses up no step.
      ASSERT_EQ(store->Read<std::string>("Generation"), "staged");
      store->Write("Generation", std::string("new"));
      store->Delete("StagedOnly");
      try {
        store->Commit();
        committed = true;
      } catch (const SimulatedCrash&) {
      }

      auto fresh = MakeStore();
      ASSERT_TRUE(fresh->ContainsKey("Generation")) << "both copies were lost";
      const std::string generation = fresh->Read<std::string>("Generation");
      EXPECT_EQ(fresh->ContainsKey("StagedOnly"), generation == "staged") << "a mix of generations";
      // A stopped commit may leave either generation, but one that returned must have made the new
      // one visible.
      if (committed) {
        EXPECT_EQ(generation, "new");
      }
      if (saveDamaged) {
        int copies = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
          copies += SaveTestFolder::ReadBytes(entry.path().string()) == damaged;
        }
        EXPECT_EQ(copies, 1) << "the damaged save must survive once";
      }
    }
  }
}

TEST_F(CrashSafetyTest, AnImportedStoreChecksTheSaveItNeverReadBeforeReplacingIt) {
  auto source = MakeStore();
  source->Write("Kept", int32_t{1});
  const auto imported = source->ExportBytes();
  SaveTestFolder::WriteBytes(SavePath(), {1, 2, 3});
  auto store = MakeStore();
  // The import fills the store, so its lazy load never runs and the three unreadable bytes are
  // first noticed by the commit.
  store->ImportBytes(imported);
  store->Commit();
  EXPECT_TRUE(log_.Contains("was kept as"));

  // Without this the message from the first commit would still be found below.
  log_.Clear();
  store->Commit();  // its own save now: nothing more to keep
  EXPECT_FALSE(log_.Contains("was kept as"));
}

}  // namespace
}  // namespace Velmora::GameSave
