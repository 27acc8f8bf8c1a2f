#pragma once
// Eased progress for the factory's animators, by a curve family and a direction. The formulas
// are the tween engine's (Platform/Tweens/Ease.h); Step is the one family it lacks.
namespace Velmora::Grillhaus {

enum class EasingType { Step = 0, Linear = 1, Sine = 2, Quadratic = 3, Cubic = 4, Quartic = 5, Quintic = 6 };

class Easing {
 public:
  // Progress outside 0 to 1 is clamped. A value that is no EasingType throws
  // NotImplementedException.
  static float EaseIn(double linearStep, EasingType type);
  static float EaseOut(double linearStep, EasingType type);
  static float EaseInOut(double linearStep, EasingType type);
  // The second type from the middle on, applied to the whole progress (the halves are not
  // rescaled).
  static float EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType);
  // Blends the plain progress towards the ease-in curve (acceleration above 0) or the ease-out
  // curve (below 0) by |acceleration|.
  static float Ease(double linearStep, float acceleration, EasingType type);
};

class MathHelper {
 public:
  // Not clamped.
  static float Lerp(double from, double to, double step);
};

}  // namespace Velmora::Grillhaus
