#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Loop/HeadlessDriver.h"
#include "Platform/Loop/QuitSignals.h"
#include "Platform/Loop/RealtimeDriver.h"

using namespace Velmora::Platform;

namespace {

int before = 0;
extern "C" void RecordBefore(int signal) { before = signal; }

struct SignalCase {
  const char* name;
  int signal;
};

class QuitSignalTest : public testing::TestWithParam<SignalCase> {};

// The signal only asks: the loop quits at its next frame, once, as a closed window makes it; the
// handler the game replaced is back afterwards.
TEST_P(QuitSignalTest, ASignalQuitsTheLoopAtItsNextFrameOnce) {
  const int signal = GetParam().signal;
  struct sigaction recording = {};
  recording.sa_handler = RecordBefore;
  struct sigaction original = {};
  sigaction(signal, &recording, &original);
  {
    GameLoop loop;
    int quits = 0;
    auto quit = loop.SubscribeQuit([&] { ++quits; });
    QuitSignals signals(loop);
    EXPECT_THROW(QuitSignals{loop}, InvalidOperationException);
    std::raise(signal);
    EXPECT_FALSE(loop.IsQuitting()) << "the handler only sets a flag";
    EXPECT_EQ(QuitSignals::Received(), signal);
    std::raise(signal);
    HeadlessDriver(loop).RunFrames(3);
    EXPECT_TRUE(loop.IsQuitting());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(loop.FrameCount(), 0) << "no frame runs once the loop quit";
  }
  before = 0;
  std::raise(signal);
  EXPECT_EQ(before, signal) << "the handler from before is back";
  sigaction(signal, &original, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A paused (minimised) game quits too: the window's driver serves the request without a frame.
TEST(QuitRequestTest, APausedLoopQuitsWhenAsked) {
  GameLoop loop;
  RealtimeDriver driver(loop, [] { return std::chrono::nanoseconds(0); });
  loop.Pause(true);
  EXPECT_TRUE(driver.Step());
  loop.RequestQuit();
  EXPECT_FALSE(driver.Step());
  EXPECT_TRUE(loop.IsQuitting());
}

}  // namespace
