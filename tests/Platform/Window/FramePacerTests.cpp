#include <gtest/gtest.h>

#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Platform/Window/FramePacer.h"

namespace Velmora::Platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A clock that moves only by the work of each frame and by the pacer's sleeps.
struct FakeTime {
  nanoseconds now{0};
  std::vector<nanoseconds> sleeps;
  FramePacer Pacer(double fps) {
    return FramePacer(
        fps, [this] { return now; },
        [this](nanoseconds d) {
          sleeps.push_back(d);
          now += d;
        });
  }
};

TEST(FramePacerTest, SleepsOutTheRestOfEachFrame) {
  FakeTime time;
  FramePacer pacer = time.Pacer(50);  // 20 ms a frame
  pacer.Wait();                       // the first frame starts the count
  time.now += milliseconds(5);
  pacer.Wait();
  time.now += milliseconds(12);
  pacer.Wait();
  EXPECT_EQ(time.sleeps, (std::vector<nanoseconds>{milliseconds(15), milliseconds(8)}));
  // A long frame is not made up for by rushing the next ones.
  time.now += milliseconds(70);
  pacer.Wait();
  time.now += milliseconds(1);
  pacer.Wait();
  EXPECT_EQ(time.sleeps.back(), milliseconds(19));
}

TEST(FramePacerTest, NoCapNeverSleepsAndANegativeCapIsRefused) {
  FakeTime time;
  FramePacer pacer = time.Pacer(0);
  pacer.Wait();
  pacer.Wait();
  EXPECT_TRUE(time.sleeps.empty());
  EXPECT_THROW(pacer.SetMaximumFramesPerSecond(-1), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Velmora::Platform
