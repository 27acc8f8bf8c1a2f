#pragma once
// Sums of frame times carry rounding error; a time this close to a deadline counts as reached,
// so 50 frames of 0.02 s reach 1 s.

namespace Velmora::Platform::Detail {

inline constexpr double kTimeTolerance = 1e-7;

}  // namespace Velmora::Platform::Detail
