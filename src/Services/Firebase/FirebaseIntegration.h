#pragma once
// The game's use of Firebase: a dependency check once at start, then remote configuration
// (fetch and activate), analytics events and crash reports of handled errors, each waiting for
// one shared permit so that no two of them overlap. Until the check reports Available the
// wrapper is not ready and fetches nothing. The screens read it as their remote configuration;
// the remote values' defaults (the app's version and store page) are registered on first read.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Boot/AppVersionCheck.h"
#include "Platform/Backend/Firebase.h"
#include "Platform/Backend/RemoteConfig.h"
#include "Platform/DI/Lifecycle.h"
#include "Platform/Tasks/AsyncLock.h"

namespace Velmora {

class FirebaseIntegration : public Platform::IRemoteConfig, public Platform::IInitializable {
 public:
  using ReachabilityFlag = std::function<Platform::NetworkReachability()>;

  FirebaseIntegration(std::shared_ptr<Platform::IFirebase> firebase, ReachabilityFlag reachability,
                      Grillhaus::AppVersionSettings versions);

  void Initialize() override;

  bool FirebaseReady() const { return firebaseReady_; }
  const std::shared_ptr<Platform::IFirebase>& Firebase() const { return firebase_; }

  Platform::Task<bool> FetchRemoteConfigAndActivateAsync();
  Platform::Task<bool> FetchRemoteConfigAndActivateAsync(std::chrono::milliseconds cacheExpiration) override;
  void LogEvent(std::string name, std::vector<Platform::FirebaseParameter> parameters);
  Platform::Task<void> LogEventAsync(std::string name, std::vector<Platform::FirebaseParameter> parameters);
  void LogException(std::exception_ptr error) override;
  Platform::Task<void> LogExceptionAsync(std::exception_ptr error);

  // --- What the screens read ---
  Platform::NetworkReachability Reachability() const override { return reachability_(); }
  bool IsReady() const override { return firebaseReady_; }
  // The remote value; `defaultValue` when Firebase holds none for the key.
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;

  // Ends when the dependency check started by Initialize has.
  Platform::Task<void> WhenDependenciesChecked();

 private:
  Platform::Task<void> CheckDependenciesAsync();
  void RegisterDefaultsOnce() const;

  std::shared_ptr<Platform::IFirebase> firebase_;
  ReachabilityFlag reachability_;
  Grillhaus::AppVersionSettings versions_;
  // Serialises every Firebase operation of the wrapper.
  std::shared_ptr<Platform::AsyncLock> semaphore_ = std::make_shared<Platform::AsyncLock>();
  bool firebaseReady_ = false;
  mutable bool defaultsRegistered_ = false;
  std::optional<Platform::Task<void>> check_;
};

namespace Grillhaus {

struct RemoteConfigKeys {
  static constexpr const char* APP_VERSION = "app_version";
  static constexpr const char* STORE_URL = "store_url";
};

// The version check and the store page of remote configuration, read through the wrapper.
class FirebaseExtensions {
 public:
  // The "store_url" to send an outdated player to, when its host is an allowed store host.
  static std::optional<std::string> StoreUrl(const FirebaseIntegration& firebaseIntegration,
                                             const AppVersionSettings& settings);
  // False only when the versions differ; online without a ready Firebase it passes unverified.
  static bool CheckAppVersion(const FirebaseIntegration& firebaseIntegration,
                              const AppVersionSettings& settings);
};

}  // namespace Grillhaus
}  // namespace Velmora
