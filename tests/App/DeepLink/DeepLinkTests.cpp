#include <gtest/gtest.h>

#include <vector>

#include "App/DeepLink/DeepLinkManager.h"

using namespace Velmora::DeepLink;

TEST(DeepLinkManagerTest, OpenRaisesTheRouteAndItsQueriesOnce) {
  DeepLinkManager manager;
  std::vector<DeepLinkEventArgs> seen;
  auto subscription = manager.DeepLinkActivated.Subscribe(
      [&](const DeepLinkManager&, const DeepLinkEventArgs& e) { seen.push_back(e); });
  manager.Open("shop", {{"group name", "SuperCash"}});
  manager.Open("game");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].Authority, "shop");
  EXPECT_EQ(seen[0].Queries.at("group name"), "SuperCash");
  EXPECT_EQ(seen[0].Url, "grillhaus://shop?group%20name=SuperCash");
  EXPECT_EQ(seen[1].Authority, "game");
  EXPECT_TRUE(seen[1].Queries.empty());
  EXPECT_EQ(seen[1].Url, "grillhaus://game");
}

TEST(DeepLinkManagerTest, QueryTextCannotAddQueriesToTheLink) {
  EXPECT_EQ(EncodeQueryComponent("a&b=c?d"), "a%26b%3Dc%3Fd");
}
