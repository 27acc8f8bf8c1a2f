#pragma once
// Firebase as the game uses it: the dependency check, remote configuration (defaults, fetch,
// activate, values), analytics events and the instance id, crash reports of handled errors, and
// messaging (the token, the notification permission). FirebaseStandIn answers here, where no
// Firebase is reachable: a scripted dependency status, remote values that a fetch brings, the
// activation's result, and a record of every event and exception.
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Reactive/Event.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"

namespace Velmora::Platform {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* ToString(DependencyStatus status);

class IFirebase : public IFirebaseAnalytics {
 public:
  virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

  virtual void SetRemoteConfigDeveloperMode(bool enabled) = 0;
  virtual void SetRemoteConfigDefaults(const std::map<std::string, std::string>& defaults) = 0;
  virtual Task<void> FetchRemoteConfigAsync(std::chrono::milliseconds cacheExpiration) = 0;
  // True when fetched values that were not active yet became active.
  virtual Task<bool> ActivateRemoteConfigAsync() = 0;
  // The active value, else the default, else "".
  virtual std::string GetRemoteConfigString(const std::string& key) const = 0;

  virtual Task<std::string> GetAnalyticsInstanceIdAsync() = 0;
  virtual void RecordException(std::exception_ptr error) = 0;

  virtual Task<void> RequestMessagingPermissionAsync() = 0;
  Event<const std::string&> MessagingTokenReceived;
};

class FirebaseStandIn final : public IFirebase {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<std::vector<FirebaseParameter>> parameters;
  };

  Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
  void SetRemoteConfigDeveloperMode(bool enabled) override { developerMode_ = enabled; }
  void SetRemoteConfigDefaults(const std::map<std::string, std::string>& defaults) override;
  Task<void> FetchRemoteConfigAsync(std::chrono::milliseconds cacheExpiration) override;
  Task<bool> ActivateRemoteConfigAsync() override;
  std::string GetRemoteConfigString(const std::string& key) const override;
  void LogEvent(const std::string& name,
                const std::optional<std::vector<FirebaseParameter>>& parameters) override;
  Task<std::string> GetAnalyticsInstanceIdAsync() override;
  void RecordException(std::exception_ptr error) override { exceptions_.push_back(std::move(error)); }
  Task<void> RequestMessagingPermissionAsync() override;

  // --- The script ---
  void SetDependencyStatus(DependencyStatus status) { status_ = status; }
  // The dependency checks wait until ReleaseDependencyCheck.
  void HoldDependencyCheck();
  void ReleaseDependencyCheck();
  // What the next fetches bring.
  void SetServerValue(const std::string& key, std::string value) { server_[key] = std::move(value); }
  // The next fetches fail with this message; empty: they succeed.
  void FailFetches(std::string message) { fetchFailure_ = std::move(message); }
  // Hands a messaging token to the subscribers, as the service does when it issues one.
  void IssueMessagingToken(const std::string& token) { MessagingTokenReceived.Invoke(token); }
  void SetInstanceId(std::string id) { instanceId_ = std::move(id); }

  // --- The record ---
  bool DeveloperMode() const { return developerMode_; }
  int DependencyChecks() const { return checks_; }
  int Fetches() const { return fetches_; }
  int DefaultsSet() const { return defaultsSet_; }
  int PermissionRequests() const { return permissionRequests_; }
  const std::vector<LoggedEvent>& Events() const { return events_; }
  const std::vector<std::exception_ptr>& Exceptions() const { return exceptions_; }

 private:
  DependencyStatus status_ = DependencyStatus::Available;
  std::optional<TaskCompletionSource<void>> hold_;
  bool developerMode_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> server_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
  std::string fetchFailure_;
  std::string instanceId_ = "local-instance";
  int checks_ = 0;
  int fetches_ = 0;
  int defaultsSet_ = 0;
  int permissionRequests_ = 0;
  std::vector<LoggedEvent> events_;
  std::vector<std::exception_ptr> exceptions_;
};

}  // namespace Velmora::Platform
