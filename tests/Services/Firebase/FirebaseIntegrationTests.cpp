#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Platform/Backend/Firebase.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/Task.h"
#include "Services/Firebase/FirebaseIntegration.h"

namespace Velmora {
namespace {

using Grillhaus::AppVersionSettings;
using Grillhaus::FirebaseExtensions;
using Platform::DependencyStatus;
using Platform::NetworkReachability;

class FirebaseIntegrationTest : public ::testing::Test {
 protected:
  FirebaseIntegration& Make() {
    wrapper_ = std::make_shared<FirebaseIntegration>(
        firebase_, [this] { return reachability_; }, versions_);
    return *wrapper_;
  }
  FirebaseIntegration& Started() {
    Make().Initialize();
    return *wrapper_;
  }
  template <class T>
  static T Run(Platform::Task<T> task) {
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }

  std::shared_ptr<Platform::FirebaseStandIn> firebase_ = std::make_shared<Platform::FirebaseStandIn>();
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalArea;
  AppVersionSettings versions_;
  std::shared_ptr<FirebaseIntegration> wrapper_;
  Platform::LogCapture log_;
};

TEST_F(FirebaseIntegrationTest, TheDependencyCheckDecidesReadinessOnce) {
  auto& ready = Started();
  EXPECT_TRUE(ready.FirebaseReady());
  EXPECT_FALSE(firebase_->DeveloperMode());
  EXPECT_TRUE(log_.Contains("Firebase is ready to use."));

  // Changes nothing for the first wrapper, whose check is over; the second one meets the new
  // status in its own Initialize.
  firebase_->SetDependencyStatus(DependencyStatus::UnavailableMissing);
  auto& missing = Started();
  EXPECT_FALSE(missing.FirebaseReady());
  EXPECT_TRUE(log_.Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(Run(missing.FetchRemoteConfigAndActivateAsync())) << "not ready: nothing is fetched";
  // Counts for both wrappers, so becoming ready does not start a fetch by itself either.
  EXPECT_EQ(firebase_->Fetches(), 0);
}

TEST_F(FirebaseIntegrationTest, AFetchAskedBeforeTheCheckEndsWaitsForItAndFetchesOnlyWhenReady) {
  for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableOther}) {
    firebase_ = std::make_shared<Platform::FirebaseStandIn>();
    firebase_->SetDependencyStatus(status);
    firebase_->SetServerValue("app_version", "2.0");
    firebase_->HoldDependencyCheck();
    auto& wrapper = Started();
    auto fetch = wrapper.FetchRemoteConfigAndActivateAsync(std::chrono::milliseconds::zero());
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(firebase_->Fetches(), 0);
    firebase_->ReleaseDependencyCheck();
    ASSERT_TRUE(fetch.IsCompleted());
    const bool available = status == DependencyStatus::Available;
    // Available: one fetch, and the new value 2.0 makes the result true. UnavailableOther: the
    // wait ends with false and without a fetch.
    EXPECT_EQ(fetch.Result(), available);
    EXPECT_EQ(firebase_->Fetches(), available ? 1 : 0);
  }
}

TEST_F(FirebaseIntegrationTest, OnlyAFetchThatBringsNewValuesReportsAnActivation) {
  auto& wrapper = Started();
  firebase_->SetServerValue("app_version", "1.1");
  EXPECT_TRUE(Run(wrapper.FetchRemoteConfigAndActivateAsync()));
  EXPECT_FALSE(Run(wrapper.FetchRemoteConfigAndActivateAsync())) << "the same values again";
  // The question mark is the fallback, so 1.1 shows that the activated value is the one read.
  EXPECT_EQ(wrapper.GetString("app_version", "?"), "1.1");
}

TEST_F(FirebaseIntegrationTest, AFailedFetchFailsItsTaskAndFreesTheLock) {
  auto& wrapper = Started();
  firebase_->FailFetches("no network");
  auto failed = wrapper.FetchRemoteConfigAndActivateAsync();
  // The failure is kept in the task and thrown by Result, not by the call that starts the fetch.
  ASSERT_TRUE(failed.IsCompleted());
  EXPECT_THROW(failed.Result(), std::runtime_error);
  firebase_->FailFetches("");
  wrapper.LogException(std::make_exception_ptr(std::runtime_error("recorded")));
  wrapper.LogEvent("Probe", {{"k", "v"}});
  // Just the exception given to LogException: the failed fetch before it is not recorded on its
  // own.
  EXPECT_EQ(firebase_->Exceptions().size(), 1u);
  ASSERT_EQ(firebase_->Events().size(), 1u);
  EXPECT_EQ(firebase_->Events()[0].name, "Probe");
}

TEST_F(FirebaseIntegrationTest, TheDefaultsAreRegisteredOnceOnFirstRead) {
  auto& wrapper = Started();
  // Initialize registers no defaults. The StoreUrl read does, and CheckAppVersion finds them in
  // place, so the count stops at 1.
  EXPECT_EQ(firebase_->DefaultsSet(), 0);
  EXPECT_EQ(FirebaseExtensions::StoreUrl(wrapper, versions_), versions_.StoreUrl);
  EXPECT_TRUE(FirebaseExtensions::CheckAppVersion(wrapper, versions_));
  EXPECT_EQ(firebase_->DefaultsSet(), 1);
  EXPECT_EQ(firebase_->GetRemoteConfigString("app_version"), versions_.AppVersion);
}

struct VersionCase {
  const char* name;
  NetworkReachability reachability;
  DependencyStatus status;
  // What an earlier run activated; none: only the defaults.
  std::optional<std::string> remoteVersion;
  bool passes;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so WithParamInterface adds only the parameter;
// TestWithParam would bring in a second Test base.
class VersionCheckTest : public FirebaseIntegrationTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, ComparesTheRunningVersionExactly) {
  const auto& c = GetParam();
  if (c.remoteVersion) {
    // Activated while Firebase was ready, read afterwards with the case's readiness.
    firebase_->SetServerValue("app_version", *c.remoteVersion);
    Run(firebase_->FetchRemoteConfigAsync(std::chrono::milliseconds::zero()));
    Run(firebase_->ActivateRemoteConfigAsync());
  }
  // Has to precede Started, whose Initialize runs the check against this status.
  firebase_->SetDependencyStatus(c.status);
  reachability_ = c.reachability;
  EXPECT_EQ(FirebaseExtensions::CheckAppVersion(Started(), versions_), c.passes);
}

constexpr auto Online = NetworkReachability::ReachableViaLocalArea;
constexpr auto Offline = NetworkReachability::NotReachable;
constexpr auto Ready = DependencyStatus::Available;
constexpr auto NotReady = DependencyStatus::UnavailableOther;

// The running version is 1.0. With 1.1 activated the offline case fails on the remembered value,
// while the online but unready case ignores it and passes. "1.0.0" and " 1.0" fail because the
// texts are compared, not the numbers in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckTest,
    ::testing::Values(VersionCase{"OnlineSameVersion", Online, Ready, "1.0", true},
                      VersionCase{"OnlineNewerVersion", Online, Ready, "1.1", false},
                      VersionCase{"OfflineWithTheDefault", Offline, NotReady, std::nullopt, true},
                      VersionCase{"OfflineWithAnEarlierActivation", Offline, NotReady, "1.1", false},
                      // Online but not ready: no value to trust, so the player is not sent away.
                      VersionCase{"OnlineNotReady", Online, NotReady, "1.1", true},
                      VersionCase{"AnExtraZeroPartDiffers", Online, Ready, "1.0.0", false},
                      VersionCase{"ABlankDiffers", Online, Ready, " 1.0", false}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(FirebaseIntegrationTest, ARemoteStoreAddressIsUsedOnlyOnTheStoreHost) {
  auto& wrapper = Started();
  const std::string onStore = "https://" + versions_.StoreHost + "/store/apps/details?id=other";
  // Scheme and host both count: the second address fails on its host, the third on http alone.
  // Each turn serves a different address, so each fetch has something new to activate.
  for (const auto& [remote, expected] : std::initializer_list<std::pair<std::string, std::string>>{
           {onStore, onStore},
           {"https://elsewhere.example/store/apps/details?id=velmora.grillhaus", versions_.StoreUrl},
           {"http://" + versions_.StoreHost + "/x", versions_.StoreUrl}}) {
    firebase_->SetServerValue("store_url", remote);
    Run(wrapper.FetchRemoteConfigAndActivateAsync());
    EXPECT_EQ(FirebaseExtensions::StoreUrl(wrapper, versions_), expected) << remote;
  }
}

}  // namespace
}  // namespace Velmora
