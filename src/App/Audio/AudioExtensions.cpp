/*
 * Converts linear volume to decibels, 0.5 to about -6; NaN fails the comparison and counts as
 * silence.
 */
#include "App/Audio/AudioExtensions.h"

#include <cmath>
#include <limits>

namespace Velmora::Grillhaus::AudioExtensions {

float ToDecibel(float value) {
  const float positive = value > 0.0f ? value : std::numeric_limits<float>::denorm_min();
  return static_cast<float>(20.0 * std::log10(static_cast<double>(positive)));
}

}  // namespace Velmora::Grillhaus::AudioExtensions
