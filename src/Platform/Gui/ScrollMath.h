#pragma once
// The motion of a scroll view's content along one axis: how far it may be pulled past its
// bounds, how it springs back, how a fling decays, and the normalised position (0 at the start
// of the content, 1 at its end).
namespace Velmora::Platform::Gui {

// The displacement shown for pulling `overStretching` past the bounds of a view of `viewSize`:
// it grows ever more slowly and never reaches the view's size.
float RubberDelta(float overStretching, float viewSize);

// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds; `velocity` carries over between calls. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// A fling after release: the velocity decays by `decelerationRate` per second and stops below
// one unit per second.
float DecayVelocity(float velocity, float decelerationRate, float deltaTime);

// How far `content` (its lower edge and size) must move so that it covers the view as far as it
// can: 0 when it already does. A content smaller than the view is kept at the view's start edge
// by `pivot` (0 lower edge, 1 upper edge).
float CalculateOffset(float viewMin, float viewSize, float contentMin, float contentSize, float pivot);

// The normalised position of content against the view: 0 shows the content's lower edge, 1 its
// upper edge; a content no larger than the view is at 0 or 1 by which edge it passes.
float NormalizedPosition(float viewMin, float viewSize, float contentMin, float contentSize);
// The content's lower edge for a normalised position.
float ContentMinForNormalized(float normalized, float viewMin, float viewSize, float contentSize);

// The normalised position that brings `itemPoint` (measured from the content's lower edge) to
// `viewPoint` (0 to 1 across the view), clamped into 0 to 1.
float NormalizedPositionToShow(float itemPoint, float viewPoint, float viewSize, float contentSize);

}  // namespace Velmora::Platform::Gui
