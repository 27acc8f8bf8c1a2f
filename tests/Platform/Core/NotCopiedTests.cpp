#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "Platform/Core/NotCopied.h"

using Velmora::Platform::NotCopied;

namespace {

// An owner as a component would be: settings copied by the defaulted copy, the rest its own.
struct Owner {
  int setting = 0;
  NotCopied<std::vector<int>> pool;
  NotCopied<std::shared_ptr<int>> handle;
  NotCopied<bool> started;
  NotCopied<int, -1> slot;
  NotCopied<float, -1> cachedWidth;
  NotCopied<Owner*> bound;
  NotCopied<std::minstd_rand, 12345u> random;
};

// Copying by `auto` would make an empty copy without a word, so it does not compile.
static_assert(!std::is_convertible_v<const NotCopied<int>&, NotCopied<int>>);
static_assert(!std::is_convertible_v<const NotCopied<std::vector<int>>&, NotCopied<std::vector<int>>>);
static_assert(std::is_copy_constructible_v<Owner>);

TEST(NotCopiedTest, ACopyStartsAsANewOneWhileSettingsAreCopied) {
  Owner original;
  original.setting = 7;
  original.pool.push_back(1);
  original.handle = std::make_shared<int>(3);
  original.started = true;
  original.slot = 4;
  original.cachedWidth += 11.0f;
  original.bound = &original;
  original.random.discard(5);

  const Owner copy(original);
  EXPECT_EQ(copy.setting, 7);
  EXPECT_TRUE(copy.pool.empty());
  EXPECT_EQ(copy.handle, nullptr);
  EXPECT_FALSE(copy.started);
  EXPECT_EQ(copy.slot, -1);
  EXPECT_EQ(copy.cachedWidth, -1.0f);
  EXPECT_EQ(copy.bound, nullptr);
  EXPECT_EQ(copy.random, std::minstd_rand(12345u));
  // The original keeps its own.
  EXPECT_EQ(original.pool.size(), 1u);
  EXPECT_EQ(original.slot, 4);
  EXPECT_EQ(original.cachedWidth, 10.0f);
  EXPECT_EQ(original.bound->setting, 7);
}

TEST(NotCopiedTest, AMoveAndAnAssignmentCarryTheState) {
  // A vector of owners that grows moves them: each keeps its live handle.
  struct Entry {
    NotCopied<std::unique_ptr<int>> live;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 20; ++i) entries.emplace_back().live = std::make_unique<int>(i);
  for (int i = 0; i < 20; ++i) {
    ASSERT_NE(entries[static_cast<size_t>(i)].live, nullptr);
    EXPECT_EQ(*entries[static_cast<size_t>(i)].live, i);
  }

  NotCopied<int, -1> a;
  NotCopied<int, -1> b;
  a = 5;
  b = a;
  EXPECT_EQ(b, 5);
  NotCopied<std::vector<int>> from;
  NotCopied<std::vector<int>> to;
  from.assign({1, 2});
  to = from;
  EXPECT_EQ(to, (std::vector<int>{1, 2}));
}

}  // namespace
