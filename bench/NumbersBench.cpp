// Number texts at three magnitudes, one attribute recompute, and the level-table questions a
// level-up panel asks every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "Simulation/Attributes/AttributeEffect.h"
#include "Simulation/Attributes/AttributeSet.h"
#include "Simulation/Data/LevelTable.h"
#include "Simulation/Numbers/DefaultBigIntegerFormatter.h"
#include "Simulation/Numbers/NumberUtil.h"

namespace {

using Velmora::Mintwell::AttributeEffect;
using Velmora::Mintwell::AttributeEffectOperation;
using Velmora::Mintwell::AttributeSet;
using Velmora::Mintwell::DefaultBigIntegerFormatter;
using Velmora::Mintwell::LevelTable;
using Velmora::Mintwell::NumberUtil;
using Velmora::Platform::BigInteger;

// Times number formatting, an attribute recompute and level-table queries, with the inputs
// prepared before each loop. The three text benchmarks share this helper and the same exponents,
// so their results compare directly: 6 gives 7,012,345 and 600 gives a number of 601 digits. The
// exponent must not be negative, as it is cast to unsigned. The two table benchmarks share one
// price table and shift the starting level on each pass, so they do not repeat a single query.
BigInteger Magnitude(int64_t exponent) {
  return BigInteger::Pow(10, static_cast<unsigned long>(exponent)) * 7 + 12345;
}

void InGameText(benchmark::State& state) {
  const BigInteger value = Magnitude(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(NumberUtil::ToFriendlyString(value));
}
BENCHMARK(InGameText)->Arg(6)->Arg(60)->Arg(600);

void ShopText(benchmark::State& state) {
  const BigInteger value = Magnitude(state.range(0));
  const DefaultBigIntegerFormatter formatter;
  for (auto _ : state) benchmark::DoNotOptimize(formatter.Format(value));
}
BENCHMARK(ShopText)->Arg(6)->Arg(60)->Arg(600);

// Full decimal text of the same values, for scale.
void DecimalText(benchmark::State& state) {
  const BigInteger value = Magnitude(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(DecimalText)->Arg(6)->Arg(60)->Arg(600);

void AttributeRecompute(benchmark::State& state) {
  AttributeSet set{"WorkerNode.LoadingSpeed", "WorkerNode.Capacity", "BaseNode.Rate"};
  set.UpdateBaseValue("WorkerNode.LoadingSpeed", BigInteger::Pow(10, 14));
  const char* tags[] = {"Level", "Research", "Boost"};
  // The three tags take turns, so each gets two effects: Level has i = 0 and 3, Research 1 and 4,
  // Boost 2 and 5.
  for (int i = 0; i < 6; ++i) {
    set.ApplyEffect(AttributeEffect::Create(tags[i % 3], "WorkerNode.LoadingSpeed",
                                            AttributeEffectOperation::Multiply,
                                            BigInteger(11'000'000'000LL + i * 1'000'000'000LL)));
  }
  for (auto _ : state) set.RecalculateAttributeCurrentValue("WorkerNode.LoadingSpeed");
}
BENCHMARK(AttributeRecompute);

LevelTable UpgradeTable() {
  std::vector<BigInteger> entries;
  BigInteger price = 100;
  // The division rounds down and the added 1 makes up for it, so prices strictly rise: 100, 108,
  // 116, 125.
  for (int i = 0; i < 2400; ++i) {
    entries.push_back(price);
    price = price * 107 / 100 + 1;  // about 7% more per level: 10^70 and beyond at the end
  }
  return LevelTable::FromValues(entries);
}

void LevelRangePrice(benchmark::State& state) {
  const LevelTable table = UpgradeTable();
  // Called for its effect alone, so that any sums the table keeps are built before timing starts.
  table.PrefixSums();
  int32_t from = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.GetSum(from, from + 10));
    // Starts stay below 2300, so the range end is at most 2309, inside the 2400 entries. As 37 and
    // 2300 share no factor, every start comes up once before the cycle repeats.
    from = (from + 37) % 2300;
  }
}
BENCHMARK(LevelRangePrice);

void LevelBudgetSearch(benchmark::State& state) {
  const LevelTable table = UpgradeTable();
  // Prices grow about 7% a level, so this budget falls far short of the cost up to 2400, and money
  // rather than the table's end limits the search. Starts cycle through 1000 to 1049 in steps of
  // 7: 1000, 1007, 1014.
  const BigInteger budget = table.GetSum(1000, 1800);
  int32_t from = 1000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.QueryMaxSum(from, 2400, budget, 0.85f));
    from = 1000 + (from + 7) % 50;
  }
}
BENCHMARK(LevelBudgetSearch);

}  // namespace
