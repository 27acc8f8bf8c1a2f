#pragma once
// The process-wide random picker: one clock-seeded generator, uniform and weighted picks by a
// single-precision running sum against one draw. Main thread only.
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <utility>

namespace Velmora::Platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed) : engine_(seed) {}
  virtual ~RandomGenerator() = default;
  // Uniform in [0, 1).
  virtual double NextDouble();
  // Uniform in [min, max), max excluded; min when max <= min.
  virtual int32_t Next(int32_t min, int32_t max);
  // 64 uniform bits.
  virtual uint64_t NextUInt64();

 private:
  std::mt19937_64 engine_;
};

class RandomUtil {
 public:
  // Made on first use, seeded from the clock at that moment.
  static RandomUtil& instance();

  static float value() { return static_cast<float>(instance().publicRandGen->NextDouble()); }
  static int32_t Range(int32_t min, int32_t max) { return instance().publicRandGen->Next(min, max); }
  static std::unique_ptr<RandomGenerator> GetNewRandomGen(int32_t seed);

  // One element with equal chances; none for an empty sequence (or when rounding of the
  // running sum leaves the draw above it).
  template <std::ranges::forward_range R>
  static auto GetRandomElement(const R& sequence) -> std::optional<std::ranges::range_value_t<R>>;

  // weight(element) / sum added to a float running total; the first element whose total
  // exceeds the draw wins. Weights are not checked: zero never wins, negative lowers the total.
  template <std::ranges::forward_range R, class Weight>
  static auto GetRandomElementWeighted(const R& sequence, Weight weight, float sum)
      -> std::optional<std::ranges::range_value_t<R>>;
  template <std::ranges::forward_range R, class Weight>
  static auto GetRandomElementWeighted(const R& sequence, Weight weight)
      -> std::optional<std::ranges::range_value_t<R>>;
  // The same picks with the draw taken from the given generator.
  template <std::ranges::forward_range R, class Weight>
  static auto GetRandomElementWeighted(RandomGenerator& random, const R& sequence, Weight weight, float sum)
      -> std::optional<std::ranges::range_value_t<R>>;
  template <std::ranges::forward_range R, class Weight>
  static auto GetRandomElementWeighted(RandomGenerator& random, const R& sequence, Weight weight)
      -> std::optional<std::ranges::range_value_t<R>>;
  // The keys of a (key, weight) sequence, in its order.
  template <std::ranges::forward_range R>
  static auto GetRandomElementWeighted(const R& weights)
      -> std::optional<std::remove_cvref_t<decltype(std::ranges::begin(weights)->first)>>;

  std::unique_ptr<RandomGenerator> publicRandGen;

 private:
  RandomUtil();
};

template <std::ranges::forward_range R>
auto RandomUtil::GetRandomElement(const R& sequence) -> std::optional<std::ranges::range_value_t<R>> {
  const double r = instance().publicRandGen->NextDouble();
  const auto count = static_cast<float>(std::ranges::distance(sequence));
  float sum = 0.0f;
  for (const auto& element : sequence) {
    sum += 1.0f / count;
    if (r < sum) return element;
  }
  return std::nullopt;
}

template <std::ranges::forward_range R, class Weight>
auto RandomUtil::GetRandomElementWeighted(RandomGenerator& random, const R& sequence, Weight weight,
                                          float sum) -> std::optional<std::ranges::range_value_t<R>> {
  const double r = random.NextDouble();
  float total = 0.0f;
  for (const auto& element : sequence) {
    total += static_cast<float>(weight(element)) / sum;
    if (r < total) return element;
  }
  return std::nullopt;
}

template <std::ranges::forward_range R, class Weight>
auto RandomUtil::GetRandomElementWeighted(const R& sequence, Weight weight, float sum)
    -> std::optional<std::ranges::range_value_t<R>> {
  return GetRandomElementWeighted(*instance().publicRandGen, sequence, weight, sum);
}

template <std::ranges::forward_range R, class Weight>
auto RandomUtil::GetRandomElementWeighted(RandomGenerator& random, const R& sequence, Weight weight)
    -> std::optional<std::ranges::range_value_t<R>> {
  float sum = 0.0f;
  for (const auto& element : sequence) sum += static_cast<float>(weight(element));
  return GetRandomElementWeighted(random, sequence, weight, sum);
}

template <std::ranges::forward_range R, class Weight>
auto RandomUtil::GetRandomElementWeighted(const R& sequence, Weight weight)
    -> std::optional<std::ranges::range_value_t<R>> {
  return GetRandomElementWeighted(*instance().publicRandGen, sequence, weight);
}

template <std::ranges::forward_range R>
auto RandomUtil::GetRandomElementWeighted(const R& weights)
    -> std::optional<std::remove_cvref_t<decltype(std::ranges::begin(weights)->first)>> {
  const auto picked =
      GetRandomElementWeighted(weights, [](const auto& entry) { return static_cast<float>(entry.second); });
  if (!picked) return std::nullopt;
  return picked->first;
}

}  // namespace Velmora::Platform
