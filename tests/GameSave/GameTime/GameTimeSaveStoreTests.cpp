/*
 * Runs the game clock against real encrypted files in a test folder and checks what a later start
 * makes of them. One test saves, inspects the file through a separate store and starts a second
 * clock on it; the other starts from a damaged file. Clock and test share nothing but folder and
 * password, so a value has to pass through the disk to be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../Simulation/Clock/GameClockRig.h"
#include "../Store/SaveTestFolder.h"
#include "GameSave/GameTime/GameTimeSaveStore.h"

namespace Velmora::GameSave {
namespace {

using Velmora::Platform::DateTime;
using Velmora::Platform::TimeSpan;

class GameTimeSaveStoreTest : public ::testing::Test {
 protected:
  // Each call builds a new factory, so no store is handed on in memory from one user to the next.
  std::shared_ptr<GameSaveRefFactory> saves() const {
    return std::make_shared<GameSaveRefFactory>(SaveSettings{folder_.Path(), "test-password"},
                                                std::make_shared<DefaultSaveConverter>());
  }
  std::shared_ptr<GameTimeSaveStoreFactory> stores() const {
    return std::make_shared<GameTimeSaveStoreFactory>(saves());
  }

  Testing::SaveTestFolder folder_;
};

TEST_F(GameTimeSaveStoreTest, TheClockKeepsItsTimesInTheEncryptedGameTimeFile) {
  const DateTime pausedAt(2026, 3, 14, 12, 0, 0);
  {
    // The scope destroys the first rig before the file is examined.
    Mintwell::Testing::GameClockRig rig(pausedAt, stores());
    rig.clock->Initialize();
    rig.Steps(11);
    rig.loop.Pause(true);
  }
  const std::string file = folder_.File("GameTime.savegame");
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file + ".temp"));

  auto store = saves()->Create("GameTime");
  store->Reload();
  const int64_t last = store->Read<int64_t>("LAST_ONLINE_TIME");
  // The stored number is the ticks with bit 62 set on top, and FromBinary leads back to the same
  // time.
  EXPECT_EQ(last, pausedAt.Ticks() | (int64_t{1} << 62));
  EXPECT_EQ(DateTime::FromBinary(last), pausedAt);
  EXPECT_EQ(store->Read<int64_t>("ACCUMULATED_SESSION_TIME"), 200);

  // The next start reads both back.
  Mintwell::Testing::GameClockRig rig(pausedAt + TimeSpan::FromHours(2), stores());
  // Subscribed before the clock starts, so no absence can be missed.
  std::vector<Mintwell::FrameStats> absences;
  auto sub =
      rig.clock->offlineTime().Subscribe([&](const Mintwell::FrameStats& f) { absences.push_back(f); });
  rig.clock->Initialize();
  rig.clock->HandleOfflineTimeElapsed();
  EXPECT_EQ(rig.clock->accumulatedSessionTime, 200);
  // Two hours are 2 * 3600 * 1000 = 7,200,000 milliseconds. Comparing the whole vector also proves
  // that the absence is reported once.
  EXPECT_EQ(absences, std::vector<Mintwell::FrameStats>{Mintwell::FrameStats(0, 0, 7'200'000)});
}

TEST_F(GameTimeSaveStoreTest, AnUnreadableFileStartsTheClockAfresh) {
  std::filesystem::create_directories(folder_.Path());
  Testing::SaveTestFolder::WriteBytes(folder_.File("GameTime.savegame"), {1, 2, 3, 4, 5});
  Velmora::Platform::LogCapture log;

  Mintwell::Testing::GameClockRig rig(DateTime(2026, 3, 14), stores());
  rig.clock->Initialize();
  rig.clock->HandleOfflineTimeElapsed();
  EXPECT_EQ(rig.clock->accumulatedSessionTime, 0);

  // The rig is still alive and was neither stepped nor paused, so the readable file found here was
  // written during the two start calls above.
  auto store = saves()->Create("GameTime");
  store->Reload();
  EXPECT_EQ(store->Read<int64_t>("LAST_ONLINE_TIME"), DateTime(2026, 3, 14).ToBinary());
}

}  // namespace
}  // namespace Velmora::GameSave
