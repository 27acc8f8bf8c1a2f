#pragma once
// Linear volume (0 to 1) to the mixer's decibels: 20 log10(value), with 0 and below taken as
// the smallest positive float, so silence is about -897 dB rather than minus infinity.
namespace Velmora::Grillhaus::AudioExtensions {

float ToDecibel(float value);

}  // namespace Velmora::Grillhaus::AudioExtensions
