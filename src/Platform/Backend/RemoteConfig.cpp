/*
 * A fetch copies the remote map over the active one, and reads see only the active map, so a new
 * remote value stays hidden until a fetch succeeds.
 */
#include "Platform/Backend/RemoteConfig.h"

#include <stdexcept>

namespace Velmora::Platform {

Task<bool> ScriptedRemoteConfig::FetchRemoteConfigAndActivateAsync(
    std::chrono::milliseconds /*cacheExpiration*/) {
  // Failed fetches count too.
  ++fetches_;
  if (!fetchFailure_.empty()) throw std::runtime_error(fetchFailure_);
  const bool changed = active_ != remote_;
  active_ = remote_;
  co_return changed;
}

std::string ScriptedRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = active_.find(key);
  return found == active_.end() ? defaultValue : found->second;
}

}  // namespace Velmora::Platform
