#pragma once
// What UI and game components ask of the game's sound-effect player: clips loaded by name with a
// use count, one shots and loops from a pool of sources, and stopping a loop. Names are matched in
// lower case; a name that is not loaded plays nothing and loading one that does not exist is
// skipped, both without error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

class AudioClip;
class AudioSource;
class Transform;

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  // Each name adds one use; the first use loads the clip.
  virtual void Load(const std::vector<std::string>& names) = 0;
  // Each name takes one use away; the last unloads the clip. Names not loaded are ignored.
  virtual void Unload(const std::vector<std::string>& names) = 0;
  // The playing source, back in the pool once it stops. Without target the sound has no position;
  // with one it follows the target.
  virtual AudioSource* PlaySFX(const std::shared_ptr<AudioClip>& clip, Transform* target, bool loop) = 0;
  // None when the name is not loaded.
  virtual AudioSource* PlaySFX(std::string_view name, Transform* target, bool loop) = 0;
  // Clears the source's clip and returns it to the pool.
  virtual void StopSFX(AudioSource& source) = 0;

  AudioSource* PlaySFX(const std::shared_ptr<AudioClip>& clip, bool loop) {
    return PlaySFX(clip, nullptr, loop);
  }
  AudioSource* PlaySFX(std::string_view name, bool loop) { return PlaySFX(name, nullptr, loop); }
};

}  // namespace Velmora::Platform
