/*
 * Opens links through DeepLinkManager and checks the authority, path and queries that subscribers
 * receive. A table of cases feeds one parameterized test, whose fixture subscribes, opens the link
 * and returns the events seen. Separate tests cover a manager without subscribers, texts that are
 * no URI, and the OpenShop shortcut.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "App/DeepLink/DeepLinkManager.h"
#include "Platform/Core/Exceptions.h"

using namespace Velmora::DeepLink;
using Queries = std::map<std::string, std::string>;

namespace {

// One row of the table. An unset queries value selects the Open overload without a dictionary,
// while an empty map goes through the overload with one; both must give the same result for "map".
struct LinkCase {
  const char* name;
  std::string url;
  std::optional<Queries> queries;
  std::string authority;
  std::string path;
  Queries expected;
};

// GoogleTest finds this function by argument type and prints the case's name in place of a dump of
// its bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class DeepLinkTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  // The handler writes to seen by reference, so seen is declared before the subscription and
  // outlives it. The events are there as soon as Open returns, with no loop to run.
  std::vector<DeepLinkEventArgs> Open(const std::string& url, const std::optional<Queries>& queries) {
    std::vector<DeepLinkEventArgs> seen;
    auto subscription = manager_.DeepLinkActivated.Subscribe(
        [&](const DeepLinkManager&, const DeepLinkEventArgs& e) { seen.push_back(e); });
    if (queries)
      manager_.Open(url, *queries);
    else
      manager_.Open(url);
    return seen;
  }
  DeepLinkManager manager_;
};

TEST_P(DeepLinkTest, OpenRaisesTheParsedLinkOnce) {
  const auto& c = GetParam();
  const auto seen = Open(c.url, c.queries);
  // Has to be an ASSERT, as the lines below index seen[0], which an empty vector does not have.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Authority, c.authority);
  EXPECT_EQ(seen[0].Path, c.path);
  EXPECT_EQ(seen[0].Queries, c.expected);
}

// A bare route becomes the authority, with "/" as its path. Given pairs join the link's own query:
// "rating_popup?currency=super" with amount 25 yields both currency and amount. Port 8443 stays in
// the authority, while 80 is dropped for http. A repeated key joins its values with a comma, so
// tag=a&tag=b reads as "a,b". The lambda at the end makes the row's name part of the test name, so
// names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Links, DeepLinkTest,
    ::testing::Values(
        // The blank travels percent-escaped and is decoded again.
        LinkCase{"ShopWithItsGroup",
                 "shop",
                 Queries{{"group name", "SuperCash"}},
                 "shop",
                 "/",
                 {{"group name", "SuperCash"}}},
        LinkCase{"NoDictionary", "map", std::nullopt, "map", "/", {}},
        LinkCase{"EmptyDictionary", "map", Queries{}, "map", "/", {}},
        LinkCase{"PairsAppendedToTheRoutesOwnQuery",
                 "rating_popup?currency=super",
                 Queries{{"amount", "25"}},
                 "rating_popup",
                 "/",
                 {{"currency", "super"}, {"amount", "25"}}},
        LinkCase{"SeveralPairs",
                 "rating_popup",
                 Queries{{"amount", "7"}, {"currency", "cash_map1"}},
                 "rating_popup",
                 "/",
                 {{"currency", "cash_map1"}, {"amount", "7"}}},
        LinkCase{"APathOfItsOwn", "shop/packages%20all", std::nullopt, "shop", "/packages all", {}},
        LinkCase{"AnAbsoluteUriIsTakenAsItIs",
                 "https://example.org:8443/a?x=1",
                 Queries{{"y", "2"}},
                 "example.org:8443",
                 "/a",
                 {{"x", "1"}, {"y", "2"}}},
        LinkCase{"TheDefaultPortIsNotPartOfTheAuthority",
                 "http://example.org:80/",
                 std::nullopt,
                 "example.org",
                 "/",
                 {}},
        LinkCase{
            "AKeyMetTwiceKeepsBothValues", "shop?tag=a&tag=b", std::nullopt, "shop", "/", {{"tag", "a,b"}}},
        LinkCase{"PlusAndEscapesAreDecoded",
                 "shop?group+name=Super%43ash",
                 std::nullopt,
                 "shop",
                 "/",
                 {{"group name", "SuperCash"}}},
        // Pairs are not escaped one by one: an "&" in a value splits it.
        LinkCase{"AnAmpersandInAValueSplitsIt",
                 "shop",
                 Queries{{"group name", "A&B"}},
                 "shop",
                 "/",
                 {{"group name", "A"}, {"B", ""}}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(DeepLinkManagerTest, WithoutASubscriberOpenDoesNothing) {
  DeepLinkManager manager;
  EXPECT_NO_THROW(manager.Open("shop", {{"group name", "Boosts"}}));
}

TEST(DeepLinkManagerTest, ATextThatIsNoUriFailsToTheCaller) {
  DeepLinkManager manager;
  // The handler does nothing, but it gives Open a subscriber to raise the link for.
  auto subscription =
      manager.DeepLinkActivated.Subscribe([](const DeepLinkManager&, const DeepLinkEventArgs&) {});
  // An empty text, a blank inside the text, and a port above the highest one, 65535.
  for (const char* text : {"", "two words", "http://shop:99999/"})
    EXPECT_THROW(manager.Open(text), Velmora::Platform::FormatException) << text;
}

TEST(DeepLinkManagerTest, OpenShopOpensTheShopAtAGroup) {
  DeepLinkManager manager;
  std::vector<DeepLinkEventArgs> seen;
  auto subscription = manager.DeepLinkActivated.Subscribe(
      [&](const DeepLinkManager&, const DeepLinkEventArgs& e) { seen.push_back(e); });
  DeepLinkManagerExtensions::OpenShop(manager, "Chests");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Authority, Velmora::Grillhaus::DeepLinkUrl::SHOP);
  // OpenShop passes the group under the key "group name", the same one the table's shop links use.
  EXPECT_EQ(seen[0].Queries, (Queries{{"group name", "Chests"}}));
}

}  // namespace
