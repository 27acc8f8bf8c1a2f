/*
 * Checks the readings of a level table: single entries, sums of a run, and the furthest level a
 * budget can pay for. Runs are half open, with from included and to not. The budget search returns
 * the last affordable index with the scaled total up to it, or from - 1 and 0 when not even the
 * first level fits. Fixed cases pin its edges, and a linear scan confirms it on a long table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Core/Exceptions.h"
#include "Simulation/Data/LevelTable.h"

namespace Velmora::Platform {
// Must stand in the namespace of BigInteger, because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const BigInteger& value, std::ostream* os) { *os << value.ToString(); }
}  // namespace Velmora::Platform

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::ArgumentOutOfRangeException;

LevelTable Table(std::vector<BigInteger> entries) { return LevelTable::FromValues(entries); }

TEST(LevelTable, EntriesAndPrefixSums) {
  const LevelTable table = Table({10, 20, 30});
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table[1], 20);
  EXPECT_EQ(table.PrefixSums(), (std::vector<BigInteger>{10, 30, 60}));
  EXPECT_EQ(&table.PrefixSums(), &table.PrefixSums());  // built once
  EXPECT_THROW(table[3], ArgumentOutOfRangeException);
  EXPECT_THROW(table[-1], ArgumentOutOfRangeException);
}

TEST(LevelTable, EmptyTableHasOnlyEmptyRuns) {
  const LevelTable table;
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(table.PrefixSums().empty());
  EXPECT_EQ(table.GetSum(0, 0), 0);
  EXPECT_EQ(table.QueryMaxSum(0, 0, 100, 1.0f), std::make_pair(-1, BigInteger(0)));
}

TEST(LevelTable, SumOfARun) {
  // A negative from is raised to 0, so -2..2 sums 1 + 2 = 3, and a reversed run sums to 0, but a
  // to past the end throws.
  const LevelTable table = Table({1, 2, 4, 8, 16, 32});
  const struct {
    int32_t from, to;
    BigInteger expected;
  } cases[] = {{3, 3, 0}, {5, 2, 0}, {-2, 2, 3}, {0, 6, 63}, {2, 5, 28}, {5, 6, 32}};
  for (const auto& c : cases) EXPECT_EQ(table.GetSum(c.from, c.to), c.expected) << c.from << ".." << c.to;
  EXPECT_THROW(table.GetSum(0, 7), ArgumentOutOfRangeException);
}

struct BudgetCase {
  std::vector<BigInteger> entries;
  int32_t from, to;
  BigInteger budget;
  float multiplier;
  int32_t index;
  BigInteger total;
};

class BudgetSearch : public testing::TestWithParam<BudgetCase> {};

TEST_P(BudgetSearch, LastAffordableIndexAndItsScaledTotal) {
  const auto& c = GetParam();
  const auto [index, total] = Table(c.entries).QueryMaxSum(c.from, c.to, c.budget, c.multiplier);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(total, c.total);
}

// With 0.5 the totals 10, 30, 60 become 5, 15, 30, so a budget of 15 reaches index 1. For {5, 0,
// 0} the search stops at index 1, although the free level 2 would fit as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetSearch,
    testing::Values(BudgetCase{{10, 20, 30}, 0, 3, 35, 1.0f, 1, 30},
                    BudgetCase{{10, 20, 30}, 0, 3, 5, 1.0f, -1, 0},
                    BudgetCase{{10, 20, 30}, 0, 3, 60, 1.0f, 2, 60},
                    BudgetCase{{10, 20, 30}, 0, 3, 1000, 1.0f, 2, 60},
                    BudgetCase{{10, 20, 30}, 1, 3, 25, 1.0f, 1, 20},
                    BudgetCase{{10, 20, 30}, 1, 3, 15, 1.0f, 0, 0},  // from - 1: not even one level
                    BudgetCase{{5, 0, 0}, 0, 3, 5, 1.0f, 1, 5},  // exact match where the bisection meets it
                    BudgetCase{{10, 20, 30}, 0, 3, 15, 0.5f, 1, 15},
                    BudgetCase{{10, 20, 30}, 0, 2, 1000, 1.0f, 1, 30},  // to bounds the run
                    BudgetCase{{7, 7, 7}, 0, 3, 15, 1.1f, 1, 15}));     // 14 x 1.10000002 = 15.4 truncated

TEST(LevelTable, BudgetSearchOnALongTableMatchesALinearScan) {
  std::vector<BigInteger> entries;
  // The entries grow far past 64 bits, and all are above 0, so the running sums rise strictly and
  // a budget has exactly one right index.
  for (int i = 0; i < 2400; ++i)
    entries.push_back(BigInteger::Pow(BigInteger(107), 1 + i / 50) * (i % 7 + 1));
  const LevelTable table = Table(entries);
  for (const int32_t from : {0, 1, 700, 2399}) {
    for (const BigInteger& budget :
         {BigInteger(0), entries[from] - 1, table.GetSum(from, 1200), table.GetSum(from, 2400) * 2}) {
      int32_t expected = from - 1;
      for (int32_t k = from; k < 2400 && table.GetSum(from, k + 1) <= budget; ++k) expected = k;
      EXPECT_EQ(table.QueryMaxSum(from, 2400, budget, 1.0f).first, expected) << from;
    }
  }
}

TEST(LevelTable, NaNMultiplierFailsOnlyWhenATotalIsScaled) {
  const LevelTable table = Table({1, 2});
  EXPECT_THROW(table.QueryMaxSum(0, 2, 5, std::numeric_limits<float>::quiet_NaN()),
               Velmora::Platform::OverflowException);
  EXPECT_THROW(table.QueryMaxSum(0, 2, 5, std::numeric_limits<float>::infinity()),
               Velmora::Platform::OverflowException);
  // An empty run returns before anything is scaled, so NaN does not matter here. Its index is -1
  // even with from at 1, not from - 1 = 0.
  EXPECT_EQ(table.QueryMaxSum(1, 1, 5, std::numeric_limits<float>::quiet_NaN()).first, -1);
}

}  // namespace
}  // namespace Velmora::Mintwell
