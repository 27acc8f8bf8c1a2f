#pragma once
// The easing curves of tweens: the standard Penner equations, from progress 0 to 1. Back eases
// overshoot by `overshoot` (1.70158 by default); elastic eases use it as the amplitude (at least
// 1) with a period of 0.3.
namespace Velmora::Platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr float DefaultOvershoot = 1.70158f;

// Eased progress at t (0 to 1; values outside are clamped).
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
const char* EaseName(Ease ease);

}  // namespace Velmora::Platform
