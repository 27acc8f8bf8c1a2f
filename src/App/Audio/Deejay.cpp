/*
 * Looks a snapshot up by name and moves the mixer to it alone, at full weight, or leaves the mixer
 * untouched.
 */
#include "App/Audio/Deejay.h"

#include <string>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Log.h"

namespace Velmora::Grillhaus {

void Deejay::TransitionToBGM() { TransitionTo(BGM_SNAPSHOT); }
void Deejay::TransitionToMachine() { TransitionTo(MACHINE_SNAPSHOT); }
void Deejay::TransitionToSmallWorld() { TransitionTo(SMALL_WORLD_SNAPSHOT); }

void Deejay::TransitionTo(const char* snapshot) {
  Platform::AudioMixerSnapshot* found = audioMixer_->FindSnapshot(snapshot);
  if (found == nullptr) {
    // The insertion succeeds only for a name not yet in the set, so calls repeated every frame log
    // nothing more.
    if (reported_.insert(snapshot).second)
      Platform::Log::Warning(std::string("The audio mixer has no snapshot \"") + snapshot + "\"");
    return;
  }
  audioMixer_->TransitionToSnapshots({found}, {1.0f}, TransitionSeconds);
}

}  // namespace Velmora::Grillhaus
