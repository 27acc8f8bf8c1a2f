#pragma once
// Linear remapping of a float, unclamped.

class FloatExtensions {
 public:
  // value's place between from1 and to1, carried to the same place between from2 and to2.
  static constexpr float Map(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
  }
  // A fraction (0 to 1) carried onto the span from `from` to `to`.
  static constexpr float Map(float value, float from, float to) { return (to - from) * value + from; }
};
