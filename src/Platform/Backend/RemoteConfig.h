#pragma once
// Remote configuration as the game reads it: whether the network is reachable, whether the
// remote service is ready, a fetch that activates the fetched values, and string values with
// the app's own defaults. ScriptedRemoteConfig stands in for the service where none is reachable.
#include <chrono>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Velmora::Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// The platform's reachability flag, as the device reports it.
class NetworkStatus {
 public:
  NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }

 private:
  NetworkReachability reachability_ = NetworkReachability::NotReachable;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual NetworkReachability Reachability() const = 0;
  virtual bool IsReady() const = 0;
  // The service's own cache expiration, for fetches that name none.
  static constexpr std::chrono::milliseconds DefaultCacheExpiration = std::chrono::hours(12);
  // True when fetched values were activated (false when nothing new came).
  virtual Task<bool> FetchRemoteConfigAndActivateAsync(std::chrono::milliseconds cacheExpiration) = 0;
  // The active value, else `defaultValue`.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  // Crash reporting of a handled error.
  virtual void LogException(std::exception_ptr error) = 0;
};

class ScriptedRemoteConfig : public IRemoteConfig {
 public:
  NetworkReachability Reachability() const override { return reachability_; }
  bool IsReady() const override { return ready_; }
  Task<bool> FetchRemoteConfigAndActivateAsync(std::chrono::milliseconds cacheExpiration) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  void LogException(std::exception_ptr error) override { reported_.push_back(std::move(error)); }

  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  void SetReady(bool ready) { ready_ = ready; }
  // What the next fetches activate.
  void SetRemoteValue(const std::string& key, std::string value) { remote_[key] = std::move(value); }
  // The next fetches throw this message.
  void FailFetches(std::string message) { fetchFailure_ = std::move(message); }

  int FetchCount() const { return fetches_; }
  const std::vector<std::exception_ptr>& Reported() const { return reported_; }

 private:
  NetworkReachability reachability_ = NetworkReachability::NotReachable;
  bool ready_ = true;
  std::map<std::string, std::string> remote_;
  std::map<std::string, std::string> active_;
  std::string fetchFailure_;
  int fetches_ = 0;
  std::vector<std::exception_ptr> reported_;
};

}  // namespace Velmora::Platform
