#pragma once
// Moves the mixer to one of its three snapshots over 0.2 seconds: the background music, the
// machines, and the small world of a manager's running skill. The camera picks one each frame.
#include <memory>
#include <set>
#include <string>

namespace Velmora::Platform {
class AudioMixer;
}

namespace Velmora::Grillhaus {

class Deejay {
 public:
  static constexpr const char* BGM_SNAPSHOT = "BGM";
  static constexpr const char* MACHINE_SNAPSHOT = "Machine";
  static constexpr const char* SMALL_WORLD_SNAPSHOT = "Small World";
  static constexpr float TransitionSeconds = 0.2f;

  explicit Deejay(std::shared_ptr<Platform::AudioMixer> audioMixer) : audioMixer_(std::move(audioMixer)) {}

  void TransitionToBGM();
  void TransitionToMachine();
  void TransitionToSmallWorld();

 private:
  // A mixer without the snapshot keeps its state; the missing name is logged once.
  void TransitionTo(const char* snapshot);

  std::shared_ptr<Platform::AudioMixer> audioMixer_;
  std::set<std::string> reported_;
};

}  // namespace Velmora::Grillhaus
