/*
 * Answers Firebase calls from values set in memory and counts or stores what it was asked. Remote
 * values pass through three stages: the server map, the copy a fetch takes, and the active set
 * that reads consult before the defaults. A new server value therefore stays invisible to readers
 * until a fetch and then an activation have run.
 */
#include "Platform/Backend/Firebase.h"

#include <stdexcept>

namespace Velmora::Platform {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

Task<DependencyStatus> FirebaseStandIn::CheckAndFixDependenciesAsync() {
  ++checks_;
  // The status is read after the wait, so one set while the check is held is the one returned.
  if (hold_) co_await hold_->GetTask();
  co_return status_;
}

void FirebaseStandIn::HoldDependencyCheck() { hold_.emplace(); }

void FirebaseStandIn::ReleaseDependencyCheck() {
  if (hold_) hold_->TrySetResult();
}

void FirebaseStandIn::SetRemoteConfigDefaults(const std::map<std::string, std::string>& defaults) {
  ++defaultsSet_;
  defaults_ = defaults;
}

Task<void> FirebaseStandIn::FetchRemoteConfigAsync(std::chrono::milliseconds /*cacheExpiration*/) {
  ++fetches_;
  // A failed fetch is still counted, and leaves an earlier fetched copy ready to activate.
  if (!fetchFailure_.empty()) throw std::runtime_error(fetchFailure_);
  fetched_ = server_;
  co_return;
}

Task<bool> FirebaseStandIn::ActivateRemoteConfigAsync() {
  // Fetched values equal to the active ones change nothing, so the answer is false.
  if (!fetched_ || *fetched_ == active_) co_return false;
  active_ = std::move(*fetched_);
  // A moved-from optional still holds a value; the reset makes another activation return false
  // until the next fetch.
  fetched_.reset();
  co_return true;
}

std::string FirebaseStandIn::GetRemoteConfigString(const std::string& key) const {
  // An active value wins even when it is an empty string.
  if (const auto found = active_.find(key); found != active_.end()) return found->second;
  if (const auto found = defaults_.find(key); found != defaults_.end()) return found->second;
  return {};
}

void FirebaseStandIn::LogEvent(const std::string& name,
                               const std::optional<std::vector<FirebaseParameter>>& parameters) {
  events_.push_back({name, parameters});
}

Task<std::string> FirebaseStandIn::GetAnalyticsInstanceIdAsync() { co_return instanceId_; }

Task<void> FirebaseStandIn::RequestMessagingPermissionAsync() {
  ++permissionRequests_;
  co_return;
}

}  // namespace Velmora::Platform
