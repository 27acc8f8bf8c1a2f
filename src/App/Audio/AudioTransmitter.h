#pragma once
// One decoded loop heard from many places: the transmitter's own source plays the clip and
// the transmitter takes each block of it into SampleData, silencing itself; every receiver, on
// its own positioned object, replaces its block with that data. The block handlers run on the
// audio thread, so the shared samples are only touched under the transmitter's lock.
#include <array>
#include <atomic>
#include <mutex>

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Scene/Component.h"

namespace Velmora::Platform {
class AudioSource;
}

namespace Velmora::Grillhaus {

class AudioTransmitter : public Platform::Component, public Platform::IAudioFilter {
 public:
  static constexpr int SampleCount = 2048;  // 1024 frames of two channels
  using Samples = std::array<float, SampleCount>;

  // A copy of the last block taken.
  Samples SampleData() const;
  // Writes the last block taken over `count` samples (at most SampleCount; the rest are zeroed).
  void CopySampleData(float* out, int count) const;
  // The source on the transmitter's object.
  Platform::AudioSource* Source() const;

  // A block of another length is taken up to SampleCount samples; the whole block is silenced.
  void OnAudioFilterRead(float* samples, int frames, int channels) override;

 private:
  mutable Platform::NotCopied<std::mutex> mutex_;
  Platform::NotCopied<Samples> sampleData_;
};

class AudioReceiver : public Platform::Component, public Platform::IAudioFilter {
 public:
  void SetAudioTransmitter(AudioTransmitter* transmitter) { transmitter_.store(transmitter); }
  // Without a transmitter the block passes unchanged.
  void OnAudioFilterRead(float* samples, int frames, int channels) override;

 private:
  Platform::NotCopied<std::atomic<AudioTransmitter*>> transmitter_;
};

}  // namespace Velmora::Grillhaus
