/*
 * Turns linear progress into eased progress by picking one tween engine curve from a family and a
 * direction. EaseIn, EaseOut and EaseInOut all end in the one Evaluate here, while Ease mixes such
 * a result with the plain progress by a weight. No state is kept, so calls may come in any order.
 * Lerp stands apart as plain interpolation between two values.
 */
#include "App/Curves/Easing.h"

#include <cmath>
#include <string>

#include "Platform/Core/Exceptions.h"
#include "Platform/Tweens/Ease.h"

namespace Velmora::Grillhaus {

namespace {

using Platform::Ease;

enum class Direction { In, Out, InOut };

float Evaluate(double linearStep, EasingType type, Direction direction) {
  const auto s = static_cast<float>(linearStep);
  // Step and Linear have no directed variants, so they return without using pick.
  const auto pick = [direction](Ease in, Ease out, Ease inOut) {
    return direction == Direction::In ? in : direction == Direction::Out ? out : inOut;
  };
  switch (type) {
    case EasingType::Step:
      return s < 0.5f ? 0.0f : 1.0f;
    case EasingType::Linear:
      return Platform::Evaluate(Ease::Linear, s);
    case EasingType::Sine:
      return Platform::Evaluate(pick(Ease::InSine, Ease::OutSine, Ease::InOutSine), s);
    case EasingType::Quadratic:
      return Platform::Evaluate(pick(Ease::InQuad, Ease::OutQuad, Ease::InOutQuad), s);
    case EasingType::Cubic:
      return Platform::Evaluate(pick(Ease::InCubic, Ease::OutCubic, Ease::InOutCubic), s);
    case EasingType::Quartic:
      return Platform::Evaluate(pick(Ease::InQuart, Ease::OutQuart, Ease::InOutQuart), s);
    case EasingType::Quintic:
      return Platform::Evaluate(pick(Ease::InQuint, Ease::OutQuint, Ease::InOutQuint), s);
  }
  // Reached only by a number cast to EasingType that matches no case, since each named family
  // returns above.
  throw Platform::NotImplementedException("Easing type " + std::to_string(static_cast<int>(type)) +
                                          " is not implemented");
}

}  // namespace

float Easing::EaseIn(double linearStep, EasingType type) { return Evaluate(linearStep, type, Direction::In); }

float Easing::EaseOut(double linearStep, EasingType type) {
  return Evaluate(linearStep, type, Direction::Out);
}

float Easing::EaseInOut(double linearStep, EasingType type) {
  return Evaluate(linearStep, type, Direction::InOut);
}

float Easing::EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType) {
  return EaseInOut(linearStep, linearStep >= 0.5 ? easeOutType : easeInType);
}

float Easing::Ease(double linearStep, float acceleration, EasingType type) {
  // With zero acceleration this value stays, so the result is the plain progress, not clamped.
  double eased = linearStep;
  if (acceleration > 0) eased = EaseIn(linearStep, type);
  if (acceleration < 0) eased = EaseOut(linearStep, type);
  // Quadratic at 0.5 with acceleration 0.5: eased is 0.25, so 0.5 - 0.25 * 0.5 = 0.375. A weight
  // above 1 goes past the curve.
  return static_cast<float>(linearStep + (eased - linearStep) * std::fabs(acceleration));
}

float MathHelper::Lerp(double from, double to, double step) {
  return static_cast<float>((to - from) * step + from);
}

}  // namespace Velmora::Grillhaus
