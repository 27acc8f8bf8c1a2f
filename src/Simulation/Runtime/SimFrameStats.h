#pragma once
#include <cstdint>

namespace Velmora::Mintwell {

// One simulated frame. FrameNum counts every due frame, so published numbers can skip.
struct SimFrameStats {
  SimFrameStats() = default;
  SimFrameStats(int64_t frameNum, int64_t simTime, int64_t frameDelta, float updateDuration)
      : FrameNum(frameNum), FrameDelta(frameDelta), SimTime(simTime), UpdateDuration(updateDuration) {}

  int64_t FrameNum = 0;
  int64_t FrameDelta = 0;    // milliseconds simulated in this frame, at least 1
  int64_t SimTime = 0;       // milliseconds simulated since the loop started, this frame included
  float UpdateDuration = 0;  // clock milliseconds spent visiting; the clock moves between steps only

  friend bool operator==(const SimFrameStats&, const SimFrameStats&) = default;
};

// One frame of the game clock, in milliseconds.
struct FrameStats {
  FrameStats() = default;
  FrameStats(int64_t frameNum, int64_t simTime, int64_t frameDelta)
      : FrameNum(frameNum), FrameDelta(frameDelta), SimTime(simTime) {}

  int64_t FrameNum = 0;
  int64_t FrameDelta = 0;
  int64_t SimTime = 0;

  friend bool operator==(const FrameStats&, const FrameStats&) = default;
};

}  // namespace Velmora::Mintwell
