/*
 * Answers single-level lookups and range sums over a table stored as bytes, converting an entry to
 * a big integer when it is read. The range methods go through PrefixAt, which lets PrefixSums
 * build the running totals once and then picks them by index. GetSum subtracts two of these
 * totals, and QueryMaxSum bisects over them to find how far a budget reaches.
 */
#include "Simulation/Data/LevelTable.h"

#include "Platform/Core/Exceptions.h"
#include "Simulation/Numbers/ExactFactor.h"

namespace Velmora::Mintwell {

namespace {

[[noreturn]] void ThrowOutOfRange(const char* what, int32_t index, int32_t count) {
  throw Velmora::Platform::ArgumentOutOfRangeException(std::string(what) + " " + std::to_string(index) +
                                                       " is outside a level table of " +
                                                       std::to_string(count) + " entries");
}

}  // namespace

LevelTable LevelTable::FromValues(const std::vector<BigInteger>& entries) {
  std::vector<BigIntegerByteArray> bytes;
  bytes.reserve(entries.size());
  for (const auto& entry : entries) bytes.emplace_back(entry);
  return LevelTable(std::move(bytes));
}

BigInteger LevelTable::Item(int32_t level) const {
  if (level < 0 || level >= Count()) ThrowOutOfRange("Level", level, Count());
  return values[static_cast<size_t>(level)].ToBigInteger();
}

std::vector<BigInteger> LevelTable::Entries() const {
  std::vector<BigInteger> entries;
  entries.reserve(values.size());
  for (const auto& entry : values) entries.push_back(entry.ToBigInteger());
  return entries;
}

const std::vector<BigInteger>& LevelTable::PrefixSums() const {
  if (prefixBuilt_) return prefixSums_;
  prefixSums_.clear();
  prefixSums_.reserve(values.size());
  BigInteger total;
  for (const auto& entry : values) {
    total += entry.ToBigInteger();
    prefixSums_.push_back(total);
  }
  // Set last, so a build cut short by an exception starts over at the next call.
  prefixBuilt_ = true;
  return prefixSums_;
}

const BigInteger& LevelTable::PrefixAt(int32_t index) const {
  const auto& sums = PrefixSums();
  if (index < 0 || index >= static_cast<int32_t>(sums.size())) ThrowOutOfRange("Index", index, Count());
  return sums[static_cast<size_t>(index)];
}

BigInteger LevelTable::GetSum(int32_t from, int32_t to) const {
  if (from >= to) return BigInteger();
  if (to > Count()) ThrowOutOfRange("End", to, Count());
  if (from <= 0) return PrefixAt(to - 1);
  // For entries 3, 5, 7 the totals are 3, 8, 15, so the range 1 to 3 gives 15 - 3 = 12.
  return PrefixAt(to - 1) - PrefixAt(from - 1);
}

std::pair<int32_t, BigInteger> LevelTable::QueryMaxSum(int32_t from, int32_t to, const BigInteger& value,
                                                       float multiplier) const {
  if (from >= to) return {-1, BigInteger()};
  const ExactFactor factor = ExactFactor::From(multiplier);
  static const BigInteger kZero;
  const BigInteger& base = from > 0 ? PrefixAt(from - 1) : kZero;

  // One scratch integer for the whole search: each probe is a subtraction and an exact scale.
  BigInteger scaled;
  // Returns the shared scratch by reference, so a result holds only until the next probe
  // overwrites it.
  const auto scaledTotal = [&](int32_t index) -> const BigInteger& {
    scaled.SetDifference(PrefixAt(index), base);
    factor.Apply(scaled, scaled);
    return scaled;
  };

  int32_t lo = from;
  int32_t hi = to - 1;
  // With entries 3, 5, 7, a budget of 9 and multiplier 1, mid 1 gives 8 and moves lo to 2; mid 2
  // gives 15, sets hi to 1 and ends the search at (1, 8).
  while (true) {
    const int32_t mid = (lo + hi) >> 1;
    const auto order = scaledTotal(mid) <=> value;
    if (order < 0) {
      if (mid >= hi) break;
      lo = mid + 1;
    } else if (order == 0) {
      return {mid, scaled};
    } else {
      hi = mid - 1;
      if (lo >= mid) break;
    }
  }
  if (hi < 0) return {hi, BigInteger()};
  // The last probe may have been at another index, so the total is computed again for hi.
  return {hi, scaledTotal(hi)};
}

}  // namespace Velmora::Mintwell
