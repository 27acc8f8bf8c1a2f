/*
 * Checks how one analytics event fans out to the back end, the social SDK and Firebase, and how
 * the shared session and stage parameters are put together. The fixture hands the controller
 * recording outlets, a clock and two stages; a test calls LogEvent and then compares what each
 * outlet received. For ordering and failures, journal outlets replace the recorders and write into
 * one common list. The parameter tests skip the outlets and inspect the returned set directly,
 * including its order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../Simulation/Clock/GameClockRig.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Platform/Core/Log.h"
#include "Platform/Outlets/RecordingOutlets.h"

namespace Velmora::Mintwell {
namespace {

using Velmora::Platform::AnalyticsParameters;
using Velmora::Platform::FirebaseParameter;

std::shared_ptr<Stage> NamedStage(const std::string& name) {
  auto stage = std::make_shared<Stage>();
  stage->SetName(name);
  return stage;
}

// Node factories of stage1 and stage2, stage1 active.
std::shared_ptr<NodeFactoryCollection> Factories() {
  auto collection = std::make_shared<NodeFactoryCollection>(nullptr, nullptr);
  for (const char* id : {"stage1", "stage2"}) {
    auto factory = std::make_shared<NodeFactory>(std::make_shared<NodeContext>(), nullptr, nullptr);
    factory->SetStage(NamedStage(id));
    collection->factories.Add(id, factory);
  }
  // This is the stage that GetStageCommonParameters reports when the caller names none.
  collection->SetActiveFactoryId("stage1");
  return collection;
}

// Containers of stage1 (prestige 0) and stage2 (prestige 3).
std::shared_ptr<StageContainerController> Containers() {
  auto controller = std::make_shared<StageContainerController>(nullptr);
  for (const auto& [id, level] : {std::pair<std::string, int32_t>{"stage1", 0}, {"stage2", 3}}) {
    auto container = std::make_shared<StageContainer>();
    // The two levels differ, so a prestige value taken from the wrong stage's container would show
    // up in the comparison.
    container->stageData = {id, level};
    controller->stages.Add(id, container);
  }
  return controller;
}

// Adds the entries in the order written, which matters because several tests compare the resulting
// sequence and not just the contents.
AnalyticsParameters Params(
    std::initializer_list<std::pair<std::string, Velmora::Platform::AnalyticsValue>> entries) {
  AnalyticsParameters params;
  for (const auto& [name, value] : entries) params.Add(name, value);
  return params;
}

// Turns a parameter set into a plain vector, so that equality covers names, values and their order
// together.
std::vector<std::pair<std::string, Velmora::Platform::AnalyticsValue>> Entries(
    const AnalyticsParameters& params) {
  return {params.begin(), params.end()};
}

class AnalyticsEventControllerTest : public ::testing::Test {
 protected:
  // An outlet left null falls back to the fixture's recorder, so a test replaces only what it
  // needs. The controller shares the clock, factories and containers with the fixture, and changes
  // made to them after this call are still seen by it.
  AnalyticsEventController Make(
      std::shared_ptr<Velmora::Platform::IBackendAnalytics> backendOutlet = nullptr,
      std::shared_ptr<Velmora::Platform::ISocialAppEvents> socialOutlet = nullptr,
      std::shared_ptr<Velmora::Platform::IFirebaseAnalytics> firebaseOutlet = nullptr) {
    return AnalyticsEventController(backendOutlet ? backendOutlet : backend_, factories_, containers_,
                                    rig_.clock, socialOutlet ? socialOutlet : social_,
                                    firebaseOutlet ? firebaseOutlet : firebase_);
  }

  // Declared first, so it is constructed before the other members and destroyed after them, which
  // keeps the capture in place for their whole lifetime.
  Velmora::Platform::LogCapture log_;
  Testing::GameClockRig rig_;
  std::shared_ptr<NodeFactoryCollection> factories_ = Factories();
  std::shared_ptr<StageContainerController> containers_ = Containers();
  std::shared_ptr<Velmora::Platform::RecordingBackendAnalytics> backend_ =
      std::make_shared<Velmora::Platform::RecordingBackendAnalytics>();
  std::shared_ptr<Velmora::Platform::RecordingSocialAppEvents> social_ =
      std::make_shared<Velmora::Platform::RecordingSocialAppEvents>();
  std::shared_ptr<Velmora::Platform::RecordingFirebaseAnalytics> firebase_ =
      std::make_shared<Velmora::Platform::RecordingFirebaseAnalytics>();
};

// Outlets that write into one shared journal, to see the order across them; `failing` ones throw.
struct Journal {
  std::vector<std::string> calls;
  std::set<std::string> failing;
  // Records the call before it may throw, so a failing outlet still shows up in the order. The
  // part before the colon selects the outlet: "backend:prestige" is looked up as "backend".
  void Note(const std::string& call) {
    calls.push_back(call);
    if (failing.contains(call.substr(0, call.find(':')))) throw std::runtime_error(call + " is down");
  }
};
struct JournalBackend : Velmora::Platform::IBackendAnalytics {
  explicit JournalBackend(Journal& j) : journal(j) {}
  void LogEvent(const std::string& name, const std::optional<AnalyticsParameters>&) override {
    journal.Note("backend:" + name);
  }
  // Held by reference, so the journal has to outlive the outlets and the controller that owns
  // them. The test ensures this by declaring the journal before the controller.
  Journal& journal;
};
struct JournalSocial : Velmora::Platform::ISocialAppEvents {
  explicit JournalSocial(Journal& j) : journal(j) {}
  void Init() override {}
  // Has to be true, because the controller skips the social SDK while it reports that it is not
  // initialised.
  bool IsInitialized() const override { return true; }
  void LogAppEvent(const std::string& name, std::optional<float>,
                   const std::optional<AnalyticsParameters>&) override {
    journal.Note("social:" + name);
  }
  Journal& journal;
};
struct JournalFirebase : Velmora::Platform::IFirebaseAnalytics {
  explicit JournalFirebase(Journal& j) : journal(j) {}
  void LogEvent(const std::string& name, const std::optional<std::vector<FirebaseParameter>>&) override {
    journal.Note("firebase:" + name);
  }
  Journal& journal;
};

TEST_F(AnalyticsEventControllerTest, EveryOutletGetsTheEventInOrderAndAFailingOneStopsNothing) {
  struct Case {
    // Outlet names as they appear before the colon in a journal entry.
    std::set<std::string> failing;
    std::vector<std::string> loggedErrors;
  };
  const Case cases[] = {
      {{}, {}},
      {{"backend"}, {"Exception during Back-end Analytics Log Event"}},
      {{"social"}, {"Exception during Social SDK App Event Log"}},
      {{"firebase"}, {"Exception during Firebase Analytics Log Event"}},
      {{"backend", "social", "firebase"},
       {"Exception during Back-end Analytics Log Event", "Exception during Social SDK App Event Log",
        "Exception during Firebase Analytics Log Event"}},
  };
  for (const Case& c : cases) {
    log_.Clear();
    // A fresh journal for each case keeps calls and failures from leaking into the next one.
    Journal journal{{}, c.failing};
    auto analytics = Make(std::make_shared<JournalBackend>(journal), std::make_shared<JournalSocial>(journal),
                          std::make_shared<JournalFirebase>(journal));
    analytics.LogEvent("prestige", Params({{"stage_id", "stage1"}}));
    // A second event shows that an outlet which has thrown once is still called the next time. It
    // also takes the path without parameters.
    analytics.LogEvent("pull_gacha");
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"backend:prestige", "social:prestige", "firebase:prestige",
                                        "backend:pull_gacha", "social:pull_gacha", "firebase:pull_gacha"}));
    std::vector<std::string> errors = log_.Messages(Velmora::Platform::LogLevel::Error);
    std::vector<std::string> expected;
    // Two events are logged, so each expected error must appear twice; with all three outlets
    // failing that makes six messages.
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), c.loggedErrors.begin(), c.loggedErrors.end());
    // Both lists are sorted, so the test fixes how often each error is logged but not in which
    // order.
    std::sort(errors.begin(), errors.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(errors, expected);
  }
}

TEST_F(AnalyticsEventControllerTest, AnEventWithoutParametersReachesEveryOutletByNameAlone) {
  auto analytics = Make();
  analytics.LogEvent("LoadComplete");

  ASSERT_EQ(backend_->entries.size(), 1u);
  EXPECT_EQ(backend_->entries[0].eventName, "LoadComplete");
  // Missing parameters must arrive as an absent optional, not as an empty set, and the same holds
  // for the other two outlets.
  EXPECT_FALSE(backend_->entries[0].eventParams.has_value());
  ASSERT_EQ(social_->entries.size(), 1u);
  EXPECT_FALSE(social_->entries[0].valueToSum.has_value());
  EXPECT_FALSE(social_->entries[0].parameters.has_value());
  ASSERT_EQ(firebase_->entries.size(), 1u);
  EXPECT_FALSE(firebase_->entries[0].parameters.has_value());
}

TEST_F(AnalyticsEventControllerTest, FirebaseGetsTextParametersInTheirOrder) {
  auto analytics = Make();
  analytics.LogEvent("barrier_unlocked",
                     Params({{"stage_id", "stage1"}, {"barrier_id", "floor3"}, {"a", ""}}));

  ASSERT_EQ(firebase_->entries.size(), 1u);
  // The empty text of "a" is passed on like any other value, neither dropped nor replaced.
  EXPECT_EQ(firebase_->entries[0].parameters,
            (std::vector<FirebaseParameter>{{"stage_id", "stage1"}, {"barrier_id", "floor3"}, {"a", ""}}));
  // The back end and the social SDK receive the same entries in the same order.
  EXPECT_EQ(Entries(*social_->entries[0].parameters), Entries(*backend_->entries[0].eventParams));
}

TEST_F(AnalyticsEventControllerTest, AParameterThatIsNotTextKeepsTheEventFromFirebaseOnly) {
  auto analytics = Make();
  // The level is a number, and one such value is enough to withhold the whole event from Firebase,
  // including its text parameter.
  analytics.LogEvent("research_unlocked", Params({{"research_id", "r1"}, {"research_level", int64_t{3}}}));

  EXPECT_EQ(backend_->entries.size(), 1u);
  EXPECT_EQ(social_->entries.size(), 1u);
  EXPECT_TRUE(firebase_->entries.empty());
  EXPECT_TRUE(log_.Contains("Exception during Firebase Analytics Log Event"));
  // The logged error has to name the offending parameter, so that the failed event can be traced
  // to its cause.
  EXPECT_TRUE(log_.Contains("research_level"));
}

TEST_F(AnalyticsEventControllerTest, TheSocialSdkIsSkippedUntilInitialised) {
  social_->initialized = false;
  auto analytics = Make();
  analytics.LogEvent("ad_watched", Params({{"ad_id", "IdleIncomeX2"}}));
  // Being skipped is limited to this outlet; the back end and Firebase still get the event.
  EXPECT_TRUE(social_->entries.empty());
  EXPECT_EQ(backend_->entries.size(), 1u);
  EXPECT_EQ(firebase_->entries.size(), 1u);
}

TEST_F(AnalyticsEventControllerTest, SessionTimeIsSentInWholeMinutes) {
  struct Case {
    int64_t playedMs;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"}, {59'999, "0"}, {119'999, "1"}, {120'000, "2"}, {int64_t{1} << 40, "18325193"}};
  auto analytics = Make();
  for (const Case& c : cases) {
    // The clock is changed after the controller was built, so the time must be read on every call
    // and not kept from construction.
    rig_.clock->accumulatedSessionTime = c.playedMs;
    const AnalyticsParameters params = analytics.GetAccumulatedSessionTime(std::nullopt);
    EXPECT_EQ(Entries(params), (decltype(Entries(params)){{"accumulated_session_time", c.text}}))
        << c.playedMs;
  }
}

TEST_F(AnalyticsEventControllerTest, CommonParametersAreAddedToTheCallersOwn) {
  rig_.clock->accumulatedSessionTime = 180'000;
  auto analytics = Make();
  // 180,000 ms become "3". The caller's entry stays in front and the common ones are appended in
  // call order.
  AnalyticsParameters params = analytics.GetAccumulatedSessionTime(Params({{"machine_id", "floor1"}}));
  params = analytics.GetStageCommonParameters(params);
  EXPECT_EQ(Entries(params), (decltype(Entries(params)){{"machine_id", "floor1"},
                                                        {"accumulated_session_time", "3"},
                                                        {"stage_id", "stage1"},
                                                        {"prestige_lv", "0"}}));

  // A value already there is replaced where it stands.
  params = analytics.GetStageCommonParameters(params, NamedStage("stage2"));
  // Naming stage2 overrides the active stage1, and both its id and its prestige level 3 take over
  // the existing positions. Nothing is appended a second time.
  EXPECT_EQ(Entries(params), (decltype(Entries(params)){{"machine_id", "floor1"},
                                                        {"accumulated_session_time", "3"},
                                                        {"stage_id", "stage2"},
                                                        {"prestige_lv", "3"}}));
}

TEST_F(AnalyticsEventControllerTest, StageParametersWithoutAStageOrItsContainer) {
  auto analytics = Make();
  // With no active stage and none passed in, there is nothing to report, so the result is empty
  // and no exception is expected.
  factories_->SetActiveFactoryId(std::nullopt);
  EXPECT_EQ(analytics.GetStageCommonParameters(std::nullopt).Count(), 0u);

  const AnalyticsParameters params = analytics.GetStageCommonParameters(std::nullopt, NamedStage("stage9"));
  // stage9 has no container, so its id is sent alone: the prestige level is left out instead of
  // defaulting to 0, and the gap is logged.
  EXPECT_EQ(Entries(params), (decltype(Entries(params)){{"stage_id", "stage9"}}));
  EXPECT_TRUE(log_.Contains("stage9"));
}

}  // namespace
}  // namespace Velmora::Mintwell
