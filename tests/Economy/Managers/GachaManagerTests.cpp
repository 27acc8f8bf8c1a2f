/*
 * Pulls from gacha bundles built in memory and checks which items come out and what is logged. The
 * fixture wires one manager to a data manager, a log that records events and a generator that
 * replays scripted draws. A test scripts its draws first, pulls, then compares the items and the
 * events. The seed test swaps the script for real generators to show that a pull depends on its
 * seed alone.
 */
#include <gtest/gtest.h>

#include <deque>

#include "Economy/Data/DataManager.h"
#include "Economy/Managers/GachaManager.h"
#include "Platform/Util/RandomUtil.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::AnalyticsParameters;

class RecordingAnalytics final : public IAnalyticsEventLog {
 public:
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.emplace_back(name, parameters);
  }
  AnalyticsParameters GetAccumulatedSessionTime(AnalyticsParameters parameters) override {
    parameters.Set("accumulated_session_time", std::string("7"));
    return parameters;
  }
  std::vector<std::pair<std::string, AnalyticsParameters>> events;
};

// Draws that return the scripted values in turn.
class ScriptedDraws final : public Velmora::Platform::RandomGenerator {
 public:
  // The base needs a seed, but NextDouble never uses it: the values come from the script. A test
  // must script at least as many values as the pull draws, because front() on an empty deque is
  // undefined.
  ScriptedDraws() : RandomGenerator(0) {}
  void Script(std::deque<double> values) { values_ = std::move(values); }
  double NextDouble() override {
    const double value = values_.front();
    values_.pop_front();
    return value;
  }

 private:
  std::deque<double> values_;
};

std::shared_ptr<ShopPackageItemAsset> Item(const std::string& id) {
  auto item = std::make_shared<ShopPackageItemAsset>();
  item->id = id;
  return item;
}

std::shared_ptr<GachaPoolAsset> Pool(const std::vector<std::pair<std::string, float>>& weights) {
  auto pool = std::make_shared<GachaPoolAsset>();
  for (const auto& [id, weight] : weights) pool->entries.push_back({weight, id, Item(id)});
  return pool;
}

class GachaManagerTest : public ::testing::Test {
 protected:
  GachaManagerTest() {
    auto bundle = std::make_shared<GachaBundleAsset>();
    bundle->SetName("bundle");
    // The last number is how often the pool is drawn: A once, B twice, C not at all, so a pull
    // gives a, b, b and uses three draws.
    bundle->pools = {{"A", Pool({{"a", 1}}), 1}, {"B", Pool({{"b", 1}}), 2}, {"C", Pool({{"c", 1}}), 0}};
    auto bundles = std::make_shared<DataAsset<GachaBundleAsset>>(std::vector{bundle});
    bundles->Initialize();
    data_->SetGachaBundleData(bundles);
  }

  void Script(std::deque<double> values) { draws_->Script(std::move(values)); }

  std::shared_ptr<ScriptedDraws> draws_ = std::make_shared<ScriptedDraws>();
  std::shared_ptr<Velmora::Platform::AssetStore> store_ =
      std::make_shared<Velmora::Platform::AssetStore>(VELMORA_TEST_DIR);
  std::shared_ptr<DataManager> data_ = std::make_shared<DataManager>(store_);
  std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  // Declared last because members are built in order and this one takes the three above. The
  // bundles are set later, in the constructor body, so the manager has to look them up when it
  // pulls.
  GachaManager gacha_{data_, analytics_, draws_};
};

TEST_F(GachaManagerTest, DrawsEachPoolItsCountInOrderAndReportsThePull) {
  Script({0.5, 0.5, 0.5});
  const auto items = gacha_.PullGacha("bundle");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->Id(), "a");
  EXPECT_EQ(items[1]->Id(), "b");
  EXPECT_EQ(items[2], items[1]) << "a repeated draw yields the same item asset";
  ASSERT_EQ(analytics_->events.size(), 1u);
  EXPECT_EQ(analytics_->events[0].first, "pull_gacha");
  EXPECT_EQ(analytics_->events[0].second.Keys(),
            (std::vector<std::string>{"accumulated_session_time", "gacha_id"}));
  EXPECT_EQ(std::get<std::string>(analytics_->events[0].second.At("gacha_id")), "bundle");
}

TEST_F(GachaManagerTest, UnknownBundleIsEmptyAndSilent) {
  EXPECT_TRUE(gacha_.PullGacha("missing").empty());
  EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(GachaManagerTest, WeightsAreSharesOfThePoolTotal) {
  // A draw is measured against the running share of the total. Weights 1, 0 and 3 add up to 4, so
  // x owns 0 up to but not including 0.25 and z the rest, which is why 0.25 already gives z and
  // the zero weight is never picked. An empty pool, or one whose weights are all zero, yields
  // null.
  struct Case {
    std::vector<std::pair<std::string, float>> weights;
    double draw;
    std::string expected;  // empty: nothing picked
  } cases[] = {
      {{{"x", 1}, {"never", 0}, {"z", 3}}, 0.0, "x"},
      {{{"x", 1}, {"never", 0}, {"z", 3}}, 0.2499, "x"},
      {{{"x", 1}, {"never", 0}, {"z", 3}}, 0.25, "z"},
      {{{"x", 1}, {"never", 0}, {"z", 3}}, 0.9999, "z"},
      {{{"x", 0.2f}, {"y", 0.2f}, {"z", 0.6f}}, 0.39, "y"},
      {{{"x", 0.2f}, {"y", 0.2f}, {"z", 0.6f}}, 0.41, "z"},
      {{{"x", 0}, {"y", 0}}, 0.1, ""},
      {{}, 0.1, ""},
  };
  for (const Case& c : cases) {
    // Script replaces the whole queue, so a value left unused by a case that picks nothing cannot
    // slip into the next one.
    Script({c.draw});
    const auto item = GachaManager::PullGachaPool(*Pool(c.weights), *draws_);
    EXPECT_EQ(item ? item->Id() : "", c.expected) << c.draw;
  }
}

// Equal seeds give equal pulls, so a test or a replay can fix what the gacha gives.
TEST_F(GachaManagerTest, PullsFollowTheGivenSeed) {
  auto bundle = std::make_shared<GachaBundleAsset>();
  bundle->SetName("spread");
  // Ids of one letter make the length of the joined string equal to the number of items.
  bundle->pools = {{"P", Pool({{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}), 40}};
  auto bundles = std::make_shared<DataAsset<GachaBundleAsset>>(std::vector{bundle});
  bundles->Initialize();
  data_->SetGachaBundleData(bundles);
  auto pull = [&](uint64_t seed) {
    // Each call starts a new generator; a shared one would carry on its sequence and equal seeds
    // would no longer match.
    GachaManager seeded{data_, analytics_, std::make_shared<Velmora::Platform::RandomGenerator>(seed)};
    std::string ids;
    for (const auto& item : seeded.PullGacha("spread")) ids += item->Id();
    return ids;
  };
  EXPECT_EQ(pull(11).size(), 40u);
  EXPECT_EQ(pull(11), pull(11));
  EXPECT_NE(pull(11), pull(12));
  EXPECT_THROW(GachaManager(data_, analytics_, nullptr), Velmora::Platform::ArgumentException);
}

}  // namespace
}  // namespace Velmora::Mintwell
