/*
 * Passes samples from a transmitter to its receivers: one filter stores the front of each block
 * before zeroing it, the other overwrites its own block with that copy.
 */
#include "App/Audio/AudioTransmitter.h"

#include <algorithm>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Scene/SceneObject.h"

namespace Velmora::Grillhaus {

AudioTransmitter::Samples AudioTransmitter::SampleData() const {
  std::lock_guard lock(mutex_);
  return sampleData_;
}

void AudioTransmitter::CopySampleData(float* out, int count) const {
  const int shared = std::clamp(count, 0, SampleCount);
  {
    std::lock_guard lock(mutex_);
    std::copy_n(sampleData_.begin(), shared, out);
  }
  if (count > shared) std::fill(out + shared, out + count, 0.0f);
}

Platform::AudioSource* AudioTransmitter::Source() const { return GetComponent<Platform::AudioSource>(); }

void AudioTransmitter::OnAudioFilterRead(float* samples, int frames, int channels) {
  const int count = std::max(frames * channels, 0);
  // A shorter block replaces only the front: after 512 samples, those from index 512 on still date
  // from earlier blocks.
  const int taken = std::min(count, SampleCount);
  {
    std::lock_guard lock(mutex_);
    std::copy_n(samples, taken, sampleData_.begin());
  }
  std::fill(samples, samples + count, 0.0f);
}

void AudioReceiver::OnAudioFilterRead(float* samples, int frames, int channels) {
  // Loaded once, so the pointer tested is the one used even if SetAudioTransmitter stores another
  // meanwhile.
  if (AudioTransmitter* transmitter = transmitter_.load())
    transmitter->CopySampleData(samples, frames * channels);
}

}  // namespace Velmora::Grillhaus
