/*
 * Tests random picks by replacing the shared generator with one whose draw is known, so each
 * winner can be worked out by hand. FixedDraw does the swap for the length of a scope, and the
 * weighted cases run through one parameterised test. The last two tests use real seeded generators
 * instead and check range and repeatability.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Util/RandomUtil.h"

namespace Velmora::Platform {
namespace {

// Replaces the shared generator with one that returns a fixed draw, and puts it back.
class FixedDraw {
 public:
  // The shared generator is moved into saved_ first, as the body then overwrites the slot it came
  // from.
  explicit FixedDraw(double draw) : saved_(std::move(RandomUtil::instance().publicRandGen)) {
    RandomUtil::instance().publicRandGen = std::make_unique<Fixed>(draw);
  }
  // Restoring in the destructor means that later tests get the real generator back even when a
  // check fails.
  ~FixedDraw() { RandomUtil::instance().publicRandGen = std::move(saved_); }

 private:
  struct Fixed : RandomGenerator {
    explicit Fixed(double draw) : RandomGenerator(0), draw(draw) {}
    // The seed passed to the base has no effect on this draw.
    double NextDouble() override { return draw; }
    double draw;
  };
  std::unique_ptr<RandomGenerator> saved_;
};

struct WeightedCase {
  std::vector<float> weights;
  double draw;
  std::optional<int> expected;  // index of the winner
};

class WeightedPick : public testing::TestWithParam<WeightedCase> {};

// The draw is scaled by the sum of the weights. For {1, 3} a draw of 0.3 means 1.2 of 4; the
// running totals are 1 and 4, so index 1 wins. For {1, -1, 2} a draw of 0.6 means 1.2 of 2; the
// totals run 1, 0, 2, so index 2 wins.
TEST_P(WeightedPick, FirstRunningTotalAboveTheDrawWins) {
  const auto& c = GetParam();
  std::vector<int> indices;
  for (size_t i = 0; i < c.weights.size(); ++i) indices.push_back(static_cast<int>(i));
  FixedDraw fixed(c.draw);
  // Each element equals its own position, so the picked element can be compared directly with the
  // expected index.
  const auto picked = RandomUtil::GetRandomElementWeighted(indices, [&](int i) { return c.weights[i]; });
  EXPECT_EQ(picked, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeightedPick,
                         testing::Values(WeightedCase{{1, 3}, 0.3, 1}, WeightedCase{{1, 3}, 0.2, 0},
                                         WeightedCase{{1, 3}, 0.25, 1},    // the bound itself is not below
                                         WeightedCase{{0, 2, 0}, 0.0, 1},  // a zero weight never wins
                                         WeightedCase{{0, 0}, 0.1, std::nullopt},
                                         WeightedCase{{}, 0.5, std::nullopt},
                                         WeightedCase{{1, -1, 2}, 0.6, 2}));  // negative lowers the total

TEST(RandomUtil, WeightedOverADictionaryPicksKeysInItsOrder) {
  const std::vector<std::pair<std::string, int>> weights{{"b", 1}, {"a", 1}};
  // 0.4 of a total of 2 is 0.8, below the first running total of 1. The first entry listed wins;
  // in sorted order it would have been "a".
  FixedDraw fixed(0.4);
  EXPECT_EQ(RandomUtil::GetRandomElementWeighted(weights), "b");
}

TEST(RandomUtil, UniformPickOfEmptySequenceIsNone) {
  FixedDraw fixed(0.0);
  EXPECT_EQ(RandomUtil::GetRandomElement(std::vector<int>{}), std::nullopt);
}

TEST(RandomUtil, UniformPickSplitsTheUnitIntervalEvenly) {
  const std::vector<char> items{'a', 'b', 'c', 'd'};
  // With four items each owns a quarter: 0.26 falls just past the first, and 0.74 just short of
  // the last.
  for (const auto& [draw, expected] :
       std::vector<std::pair<double, char>>{{0.0, 'a'}, {0.26, 'b'}, {0.74, 'c'}, {0.99, 'd'}}) {
    FixedDraw fixed(draw);
    EXPECT_EQ(RandomUtil::GetRandomElement(items), expected) << draw;
  }
}

TEST(RandomUtil, RangeExcludesTheUpperBound) {
  auto generator = RandomUtil::GetNewRandomGen(7);
  for (int i = 0; i < 1000; ++i) {
    const int32_t value = generator->Next(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
  }
  // An empty range returns its bound.
  EXPECT_EQ(generator->Next(5, 5), 5);
}

TEST(RandomUtil, GeneratorsWithEqualSeedsAgree) {
  auto a = RandomUtil::GetNewRandomGen(42);
  auto b = RandomUtil::GetNewRandomGen(42);
  for (int i = 0; i < 10; ++i) {
    const double draw = a->NextDouble();
    EXPECT_EQ(draw, b->NextDouble());
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
  }
}

}  // namespace
}  // namespace Velmora::Platform
