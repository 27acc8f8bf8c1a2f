/*
 * Plain arithmetic for one scroll axis, with view and content given in the same coordinates. The
 * only state is the velocity, which the caller keeps and passes in again each step.
 * NormalizedPosition and ContentMinForNormalized are inverses while the content is larger than the
 * view.
 */
#include "Platform/Gui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace Velmora::Platform::Gui {

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // For a view of 100, a pull of 100 shows as (1 - 1/1.55) * 100, about 35.5.
  const float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return std::copysign(magnitude, overStretching);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Equal answers mean that the step reached or crossed the target from the side it started on. It
  // then lands exactly there and drops its speed.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

float DecayVelocity(float velocity, float decelerationRate, float deltaTime) {
  // As a power of time the decay does not depend on the frame rate: at rate 0.25, half a second
  // halves the speed.
  velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), deltaTime);
  return std::abs(velocity) < 1 ? 0 : velocity;
}

float CalculateOffset(float viewMin, float viewSize, float contentMin, float contentSize, float pivot) {
  const float viewMax = viewMin + viewSize;
  if (contentSize < viewSize) {
    // Too small to cover the view: the pivot edge of the content stays on the view's edge.
    const float targetMin = viewMin + (viewSize - contentSize) * pivot;
    return targetMin - contentMin;
  }
  const float contentMax = contentMin + contentSize;
  // The content is at least as large as the view here, so at most one side can show a gap.
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

float NormalizedPosition(float viewMin, float viewSize, float contentMin, float contentSize) {
  const float range = contentSize - viewSize;
  if (range <= 0) return viewMin > contentMin ? 1.0f : 0.0f;
  // A view from 0 to 100 over content from -50 to 250 gives 50/200, which is 0.25.
  return (viewMin - contentMin) / range;
}

float ContentMinForNormalized(float normalized, float viewMin, float viewSize, float contentSize) {
  const float range = std::max(0.0f, contentSize - viewSize);
  return viewMin - normalized * range;
}

float NormalizedPositionToShow(float itemPoint, float viewPoint, float viewSize, float contentSize) {
  const float range = contentSize - viewSize;
  if (range <= 0) return 0;
  // Item point 150 at view point 0.5, with view 100 and content 300, gives (150 - 50)/200 = 0.5.
  return std::clamp((itemPoint - viewSize * viewPoint) / range, 0.0f, 1.0f);
}

}  // namespace Velmora::Platform::Gui
