/*
 * Draws numbers from a 64-bit Mersenne Twister. The shared picker seeds its generator from the
 * clock, while GetNewRandomGen hands the caller a separate generator that repeats its sequence for
 * the same seed.
 */
#include "Platform/Util/RandomUtil.h"

#include <chrono>

namespace Velmora::Platform {

double RandomGenerator::NextDouble() {
  // 53 random bits: every double in [0, 1) on the 2^-53 grid, equally likely.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int32_t RandomGenerator::Next(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened to 64 bits before subtracting, since the difference can exceed int32_t: from
  // -2147483648 to 2147483647 it is 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(
      min + static_cast<int64_t>(std::uniform_int_distribution<uint64_t>(0, span - 1)(engine_)));
}

uint64_t RandomGenerator::NextUInt64() { return engine_(); }

RandomUtil::RandomUtil()
    : publicRandGen(std::make_unique<RandomGenerator>(
          static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()))) {}

RandomUtil& RandomUtil::instance() {
  static RandomUtil picker;
  return picker;
}

std::unique_ptr<RandomGenerator> RandomUtil::GetNewRandomGen(int32_t seed) {
  return std::make_unique<RandomGenerator>(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}

}  // namespace Velmora::Platform
