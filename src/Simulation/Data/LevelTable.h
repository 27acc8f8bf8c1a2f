#pragma once
// One arbitrary-precision integer per level (prices, rewards, attribute values in fixed point).
// Runs of levels are priced from prefix sums built on first use; the table never changes once
// loaded, so the cache is never invalidated. Main thread only: the lazy build is unguarded.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Numbers/BigInteger.h"
#include "Simulation/Numbers/BigIntegerByteArray.h"

namespace Velmora::Mintwell {

using Velmora::Platform::BigInteger;

class LevelTable {
 public:
  LevelTable() = default;
  explicit LevelTable(std::vector<BigIntegerByteArray> entries) : values(std::move(entries)) {}
  static LevelTable FromValues(const std::vector<BigInteger>& entries);

  // An index outside 0..Count-1 throws ArgumentOutOfRangeException.
  BigInteger Item(int32_t level) const;
  BigInteger operator[](int32_t level) const { return Item(level); }
  int32_t Count() const { return static_cast<int32_t>(values.size()); }
  std::vector<BigInteger> Entries() const;

  // Entry i is the sum of entries 0..i.
  const std::vector<BigInteger>& PrefixSums() const;

  // Sum of entries from..to-1; zero when from >= to, a negative from counts from entry 0.
  // A to beyond Count throws ArgumentOutOfRangeException.
  BigInteger GetSum(int32_t from, int32_t to) const;

  // The last index k in from..to-1 whose running total from `from`, scaled exactly by the
  // multiplier, fits the budget, with that scaled total; (from - 1, 0) when not even the
  // first level fits, (-1, 0) for an empty run. Bisection in O(log n); assumes entries are
  // not negative. A NaN or infinite multiplier throws OverflowException when from < to.
  std::pair<int32_t, BigInteger> QueryMaxSum(int32_t from, int32_t to, const BigInteger& value,
                                             float multiplier) const;

  std::vector<BigIntegerByteArray> values;

 private:
  const BigInteger& PrefixAt(int32_t index) const;

  mutable std::vector<BigInteger> prefixSums_;
  mutable bool prefixBuilt_ = false;
};

}  // namespace Velmora::Mintwell
