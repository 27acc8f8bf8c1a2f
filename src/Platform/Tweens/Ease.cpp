/*
 * Maps a tween's linear progress to eased progress with pure functions that share no state.
 * Evaluate clamps its input and then picks one formula per curve. Several Out and InOut curves
 * reuse an In or Out helper by flipping time and value, so a change to a helper alters its
 * mirrored curves too. Back and elastic curves leave the range 0 to 1 on their way, so whoever
 * uses the result must accept values outside it.
 */
#include "Platform/Tweens/Ease.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Platform {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float ElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted and raised so that neighbours meet at 1. The
// second covers 1/2.75 to 2/2.75: in its middle t becomes 0 and the result is 0.75, and at its
// edges 7.5625 * (0.5/2.75)^2 adds the missing 0.25.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // An amplitude below 1 would put 1/a outside the domain of asin and give NaN.
  const float a = std::max(amplitude, 1.0f);
  // The phase shift that makes the wave reach exactly 1 at t = 1. With amplitude 1 and period 0.3
  // it is a quarter period, 0.075.
  const float s = period / (2.0f * Pi) * std::asin(1.0f / a);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * Pi) / period));
}

// Power eases as in the rest of the system: s^p in, and the mirrored curve out.
float InPower(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPower(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
float InOutPower(float t, int p) {
  return t < 0.5f ? 0.5f * std::pow(2.0f * t, static_cast<float>(p))
                  : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(p));
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
  // The circular eases rely on this clamp: beyond 1 their square roots would get a negative
  // argument.
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    // The exponential eases are pinned to exactly 0 and 1 at their ends.
    case Ease::InExpo:
      // Without the pin the curve would start at 2^-10, about 0.001, instead of 0.
      return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic:
      return InElastic(t, s, ElasticPeriod);
    case Ease::OutElastic:
      return 1.0f - InElastic(1.0f - t, s, ElasticPeriod);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * InElastic(2.0f * t, s, ElasticPeriod * 1.5f)
                      : 1.0f - 0.5f * InElastic(2.0f - 2.0f * t, s, ElasticPeriod * 1.5f);
    case Ease::InBack:
      // Negative until t passes s / (s + 1), about 0.63 at the default overshoot, which is the
      // pull back before the move.
      return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to make up for it: 1.70158
      // becomes about 2.59 and the dip stays near 0.1.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must match the declaration of Ease.
  static constexpr const char* names[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
      "InBounce",  "OutBounce",  "InOutBounce"};
  // The unsigned cast turns a negative value into a huge one, so one comparison rejects both ends.
  const auto index = static_cast<size_t>(ease);
  return index < sizeof(names) / sizeof(names[0]) ? names[index] : "Unknown";
}

}  // namespace Velmora::Platform
