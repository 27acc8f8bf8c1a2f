#pragma once
// A sound by name and length; its samples belong to the backend that plays it. A clip read
// from a file keeps the file's bytes (EncodedData) for the backend to decode.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

class AudioClip {
 public:
  // A negative length throws ArgumentException.
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

  // A clip from a RIFF WAVE file in memory (PCM of 8, 16, 24 or 32 bits, or 32-bit float):
  // length, rate and channels come from its header. Throws FormatException naming the clip.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<std::uint8_t> wav);
  // The file the clip was read from; empty for a clip made in memory.
  const std::vector<std::uint8_t>& EncodedData() const;

 private:
  std::string name_;
  float length_;
  int frequency_;
  int channels_;
  std::shared_ptr<const std::vector<std::uint8_t>> encoded_;
};

}  // namespace Velmora::Platform
