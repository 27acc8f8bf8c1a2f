/*
 * Puts Firebase behind one asynchronous lock: the dependency check, remote configuration fetches,
 * events and recorded exceptions each take the permit before they touch the client. Initialize
 * starts the check, whose result sets the ready flag that fetches depend on. Reading a remote
 * value is synchronous, takes no permit and registers the defaults first.
 */
#include "Services/Firebase/FirebaseIntegration.h"

#include <map>

#include "Platform/Core/Log.h"

namespace Velmora {

FirebaseIntegration::FirebaseIntegration(std::shared_ptr<Platform::IFirebase> firebase,
                                         ReachabilityFlag reachability,
                                         Grillhaus::AppVersionSettings versions)
    : firebase_(std::move(firebase)), reachability_(std::move(reachability)), versions_(std::move(versions)) {
  // Calling an empty std::function throws, so a missing flag is replaced by one that reports no
  // network.
  if (!reachability_) reachability_ = [] { return Platform::NetworkReachability::NotReachable; };
}

void FirebaseIntegration::Initialize() {
  firebase_->SetRemoteConfigDeveloperMode(false);
  // The task is kept so that WhenDependenciesChecked can await it; before Initialize there is
  // none, and that wait ends at once.
  check_ = CheckDependenciesAsync();
}

Platform::Task<void> FirebaseIntegration::WhenDependenciesChecked() {
  if (check_) co_await *check_;
}

Platform::Task<void> FirebaseIntegration::CheckDependenciesAsync() {
  // The local shared pointers keep the client and the lock alive while the coroutine is suspended.
  auto firebase = firebase_;
  auto semaphore = semaphore_;
  try {
    auto permit = co_await semaphore->LockAsync();
    const Platform::DependencyStatus status = co_await firebase->CheckAndFixDependenciesAsync();
    if (status == Platform::DependencyStatus::Available) {
      Platform::Log::Information("Firebase is ready to use.");
      firebaseReady_ = true;
    } else {
      Platform::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           Platform::ToString(status));
      firebaseReady_ = false;
    }
  } catch (const std::exception& error) {
    // An exception ends here and leaves the ready flag as it was, false on a first check, so
    // whoever awaits the check does not see it thrown.
    Platform::Log::Exception(error, "The Firebase dependency check failed");
  }
}

Platform::Task<bool> FirebaseIntegration::FetchRemoteConfigAndActivateAsync() {
  return FetchRemoteConfigAndActivateAsync(DefaultCacheExpiration);
}

Platform::Task<bool> FirebaseIntegration::FetchRemoteConfigAndActivateAsync(
    std::chrono::milliseconds cacheExpiration) {
  auto firebase = firebase_;
  auto permit = co_await semaphore_->LockAsync();
  // Read only once the permit is held: a fetch queued behind the check then sees the flag the
  // check has just set.
  if (!firebaseReady_) co_return false;
  co_await firebase->FetchRemoteConfigAsync(cacheExpiration);
  co_return co_await firebase->ActivateRemoteConfigAsync();
}

void FirebaseIntegration::LogEvent(std::string name, std::vector<Platform::FirebaseParameter> parameters) {
  // The caller does not wait; the strings and parameters are moved into the task, so they outlive
  // this call.
  Platform::Forget(LogEventAsync(std::move(name), std::move(parameters)));
}

Platform::Task<void> FirebaseIntegration::LogEventAsync(std::string name,
                                                        std::vector<Platform::FirebaseParameter> parameters) {
  auto firebase = firebase_;
  // Events wait for the permit but not for readiness, unlike a fetch.
  auto permit = co_await semaphore_->LockAsync();
  firebase->LogEvent(name, parameters);
}

void FirebaseIntegration::LogException(std::exception_ptr error) {
  Platform::Forget(LogExceptionAsync(std::move(error)));
}

Platform::Task<void> FirebaseIntegration::LogExceptionAsync(std::exception_ptr error) {
  auto firebase = firebase_;
  auto permit = co_await semaphore_->LockAsync();
  firebase->RecordException(std::move(error));
}

void FirebaseIntegration::RegisterDefaultsOnce() const {
  if (defaultsRegistered_) return;
  // The flag is mutable because the first read happens through a const method.
  defaultsRegistered_ = true;
  firebase_->SetRemoteConfigDefaults({{Grillhaus::RemoteConfigKeys::APP_VERSION, versions_.AppVersion},
                                      {Grillhaus::RemoteConfigKeys::STORE_URL, versions_.StoreUrl}});
}

std::string FirebaseIntegration::GetString(const std::string& key, const std::string& defaultValue) const {
  RegisterDefaultsOnce();
  std::string value = firebase_->GetRemoteConfigString(key);
  // An empty string counts as no value, so a key set to empty remotely also yields the caller's
  // default.
  return value.empty() ? defaultValue : value;
}

namespace Grillhaus {

std::optional<std::string> FirebaseExtensions::StoreUrl(const FirebaseIntegration& firebaseIntegration,
                                                        const AppVersionSettings& settings) {
  return Grillhaus::StoreUrl(firebaseIntegration, settings);
}

bool FirebaseExtensions::CheckAppVersion(const FirebaseIntegration& firebaseIntegration,
                                         const AppVersionSettings& settings) {
  // Every result other than Mismatch lets the player through, including those where nothing could
  // be compared.
  return Grillhaus::CheckAppVersion(firebaseIntegration, settings) != AppVersionCheckResult::Mismatch;
}

}  // namespace Grillhaus
}  // namespace Velmora
