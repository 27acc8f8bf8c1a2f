#include "Platform/Audio/AudioClip.h"

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds), frequency_(frequency), channels_(channels) {
  if (lengthSeconds < 0.0f)
    throw ArgumentException("Audio clip '" + name_ + "' cannot have a negative length");
}

}  // namespace Velmora::Platform
