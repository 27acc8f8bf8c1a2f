#pragma once
// Where the player sees a rewarded video while the ad network's stand-in plays one: it counts
// the video's length down; the player may skip it, and close it once it has run out.
#include <functional>
#include <string>

namespace Velmora::Platform {

enum class VideoAdOutcome { Watched, Skipped };

class IVideoAdScreen {
 public:
  virtual ~IVideoAdScreen() = default;
  // Shows the video over everything else; `finished` runs once, on the main thread, with how it
  // ended, unless Stop takes the video away first. A video still showing is replaced.
  virtual void Play(const std::string& placementId, double seconds,
                    std::function<void(VideoAdOutcome)> finished) = 0;
  // Takes the video off the screen without an outcome.
  virtual void Stop() = 0;
  virtual bool Playing() const = 0;
};

}  // namespace Velmora::Platform
