#pragma once
// A sound by name and length; its samples belong to the backend that plays it.
#include <string>

namespace Velmora::Platform {

class AudioClip {
 public:
  // A negative length throws ArgumentException.
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

 private:
  std::string name_;
  float length_;
  int frequency_;
  int channels_;
};

}  // namespace Velmora::Platform
