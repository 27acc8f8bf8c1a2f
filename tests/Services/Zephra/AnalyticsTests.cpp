// Analytics through the back-end client: what reaches the native side and what Firebase gets
// under each provider filter, and the integration's events.
#include <gtest/gtest.h>

#include "Services/Zephra/AnalyticsServiceImpl.h"
#include "Services/Zephra/ConsentServiceImpl.h"
#include "ZephraFixture.h"

namespace Velmora::Zephra::Testing {
namespace {

using Platform::AnalyticsParameters;
using Platform::FirebaseParameter;
using Platform::NativeValue;

class AnalyticsTest : public ZephraFixture {
 protected:
  // The texts of the native logEvent calls' maps, one line per call.
  std::vector<std::string> NativeEvents() const {
    // A call with more than one argument carries a parameter map. The suffix lets a test tell an
    // event with parameters from one sent by name alone.
    std::vector<std::string> events;
    for (const auto& call : native_->CallsOf(Analytics::SERVICE_NAME, "logEvent"))
      events.push_back(std::get<std::string>(call.args.at(0)) + (call.args.size() > 1 ? " with a map" : ""));
    return events;
  }
  // Lists every HashMap put in call order, across all events and including those made while the
  // client starts. Nothing marks where one event ends, so the tests pick entries by position. Both
  // arguments must be texts, or std::get throws.
  std::vector<std::pair<std::string, std::string>> MapEntries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& call : native_->CallsOf(NativeClasses::HashMap, "put"))
      entries.emplace_back(std::get<std::string>(call.args.at(0)), std::get<std::string>(call.args.at(1)));
    return entries;
  }
  // One parameter of each kind: text, integer, fraction and truth value. The kinds matter because
  // Firebase and the native side are expected to receive different parts of this set.
  static AnalyticsParameters StageAndCount() {
    AnalyticsParameters parameters;
    parameters.Add("stage_id", std::string("stage1"));
    parameters.Add("count", int64_t{3});
    parameters.Add("ratio", 0.5);
    parameters.Add("first", true);
    return parameters;
  }
};

// Firebase follows the bit of value 4. -1 has every bit set and 4 has just that one, so both let
// events through; 3 is 1 + 2 and 0 has no bits, so neither does.
TEST_F(AnalyticsTest, TheFilterDecidesWhetherFirebaseGetsEventsWithParameters) {
  struct Case {
    const char* name;
    int32_t bits;
    bool firebase;
  } cases[] = {
      {"all", -1, true}, {"flurry and appsflyer", 3, false}, {"firebase", 4, true}, {"none", 0, false}};
  StartClient();
  auto analytics = Service<AnalyticsServiceImpl>(Analytics::SERVICE_NAME);
  ASSERT_TRUE(analytics);
  // Before anything sets a filter, all bits are on.
  EXPECT_EQ(analytics->LogEventFilterBits(), -1);
  for (const Case& c : cases) {
    // Only the Firebase record starts afresh for each case. The native calls pile up over all
    // four, which the totals after the loop rely on.
    firebase_->entries.clear();
    analytics->SetLogEventFilter(c.bits);
    analytics->LogEvent("stage_unlocked", StageAndCount());
    analytics->LogEvent("LoadComplete");
    // Empty parameters are not the same as none: this call does reach Firebase, while the call
    // above with a name only does not. That makes two entries from three calls.
    analytics->LogEvent("nothing_to_say", AnalyticsParameters{});
    if (!c.firebase) {
      EXPECT_TRUE(firebase_->entries.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(firebase_->entries.size(), 2u) << c.name << ": never an event by name alone";
    EXPECT_EQ(firebase_->entries[0].name, "stage_unlocked");
    // The numbers keep their types, but the truth value arrives as the text "True".
    EXPECT_EQ(*firebase_->entries[0].parameters,
              (std::vector<FirebaseParameter>{{"stage_id", std::string("stage1")},
                                              {"count", int64_t{3}},
                                              {"ratio", 0.5},
                                              {"first", std::string("True")}}))
        << c.name;
    // An empty parameter set reaches Firebase as no parameters at all, not as an empty list.
    EXPECT_EQ(firebase_->entries[1].parameters, std::nullopt) << c.name;
  }
  // The last case sets 0, so the latest filter passed to the native side must be 0 as well.
  EXPECT_EQ(native_->CallsOf(Analytics::SERVICE_NAME, "setLogEventFilter").back().args,
            (Platform::NativeArgs{int32_t{0}}));
  EXPECT_EQ(MapEntries().at(2), (std::pair<std::string, std::string>{"stage_id", "stage1"}))
      << "the native side gets the text parameters only";
  // Four cases each log one event with a text parameter, stage_id, which gives four entries after
  // the first two. A count, ratio or first passed on would raise the total.
  EXPECT_EQ(MapEntries().size(), 2u + 4u) << "the session's keys, then one text entry per event";
}

TEST_F(AnalyticsTest, WithoutFirebaseInTheAppEventsStillReachTheNativeSide) {
  // The SDK is replaced before the client starts, so the services under test are made by the one
  // without Firebase.
  sdk_ = std::make_shared<SDK>(world_, native_, nullptr);
  StartClient();
  auto analytics = Service<AnalyticsService>(Analytics::SERVICE_NAME);
  EXPECT_NO_THROW(analytics->LogEvent("stage_unlocked", StageAndCount()));
  EXPECT_EQ(NativeEvents(), std::vector<std::string>{"stage_unlocked with a map"});
}

// The game's fan-out sends every event to Firebase itself: the client forwards none there.
TEST_F(AnalyticsTest, TheIntegrationLogsToTheBackEndsOwnProvidersOnly) {
  auto& integration = StartIntegration();
  // 3 leaves out the bit of value 4, which is why the Firebase record stays empty below even for
  // an event with parameters.
  EXPECT_EQ(Service<AnalyticsServiceImpl>(Analytics::SERVICE_NAME)->LogEventFilterBits(), 3);
  integration.LogEvent("stage_unlocked", StageAndCount());
  integration.LogEvent("LoadComplete", AnalyticsParameters{});
  // Empty parameters and absent ones look the same on the native side: both go out by name alone,
  // without a map.
  integration.LogEvent("LoadComplete", std::nullopt);
  EXPECT_TRUE(firebase_->entries.empty());
  EXPECT_EQ(NativeEvents(),
            (std::vector<std::string>{"stage_unlocked with a map", "LoadComplete", "LoadComplete"}));
}

TEST_F(AnalyticsTest, ReadyMadeEventsAddTheirKeys) {
  auto& integration = StartIntegration();
  // The player id is the largest unsigned 64-bit number, 2^64 - 1. It has to be written as
  // unsigned, since a signed 64-bit conversion would give "-1".
  integration.LogGachaEvent("gacha1", true, 18446744073709551615ull, {"a", "b", "c"}, std::nullopt);
  integration.LogNavigationEvent("shop", std::nullopt);
  const auto entries = MapEntries();
  // Counted from the end to step over the entries made at start: the last entry is the navigation
  // event's page and the six before it belong to the gacha event. The range needs at least seven
  // entries.
  const std::vector<std::pair<std::string, std::string>> gacha(entries.end() - 7, entries.end() - 1);
  EXPECT_EQ(gacha, (std::vector<std::pair<std::string, std::string>>{{"gachaId", "gacha1"},
                                                                     {"useTicket", "True"},
                                                                     {"playerId", "18446744073709551615"},
                                                                     {"result0", "a"},
                                                                     {"result1", "b"},
                                                                     {"result2", "c"}}));
  EXPECT_EQ(entries.back(), (std::pair<std::string, std::string>{"page", "shop"}));
  AnalyticsParameters taken;
  taken.Add("page", std::string("mine"));
  // A key the caller has already used is refused, not overwritten. The event is not sent either:
  // the list at the end holds a single navigation event.
  EXPECT_THROW(integration.LogNavigationEvent("shop", taken), Platform::ArgumentException);

  integration.LogAccountCreationEvent("tutorial", std::nullopt);
  // The three account creation calls are made with the log on, switched off, and on again through
  // the stored value 1, so exactly two of them reach the native side.
  integration.DisableDeviceAccountCreationLog();
  integration.LogAccountCreationEvent("tutorial", std::nullopt);
  stored_->SetInt(ZephraSDKIntegration::ACCOUNT_CREATION_ENABLE_KEY, 1);
  integration.LogAccountCreationEvent("tutorial", std::nullopt);
  EXPECT_EQ(NativeEvents(),
            (std::vector<std::string>{"gacha with a map", "navigation with a map",
                                      "acountCreation with a map", "acountCreation with a map"}));
}

TEST_F(AnalyticsTest, ConsentAndLocaleAreReadFromTheNativeSide) {
  // Both native values are set before the start because the consent dialog is asked for during it.
  native_->targetedAdsAllowed = true;
  native_->currentLocale = "fr_FR";
  StartIntegration([](ZephraSDKIntegration& integration) { integration.autoPromptGDPR = true; });
  EXPECT_EQ(Service<ConsentService>(Consent::SERVICE_NAME)->GetConsentPrefs(),
            (std::map<std::string, bool>{{"shown", true}, {"analytics", true}, {"targetedAds", true}}))
      << "the dialog was asked for at start";
  EXPECT_EQ(native_->CallsOf(Consent::SERVICE_NAME, "showConsentDialog").at(0).args,
            (Platform::NativeArgs{true}));
  EXPECT_EQ(Service<LocaleService>(Locale::SERVICE_NAME)->getCurrentLocale(), "fr_FR");
}

}  // namespace
}  // namespace Velmora::Zephra::Testing
