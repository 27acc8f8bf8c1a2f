#pragma once
// The app-version check against remote configuration, and the store address it sends an
// outdated player to.
#include <optional>
#include <string>

namespace Velmora::Platform {
class IRemoteConfig;
}

namespace Velmora::Grillhaus {

struct AppVersionSettings {
  std::string AppVersion = "1.0";
  // Where an outdated player is sent when remote configuration names no acceptable address: the
  // store page of this app (path "/store/apps/details", query "id" = the app's identifier).
  std::string StoreUrl = "https://store.grillhaus.example/store/apps/details?id=velmora.grillhaus";
  // The only host a remote "store_url" may point at.
  std::string StoreHost = "store.grillhaus.example";
};

enum class AppVersionCheckResult {
  Match,
  Mismatch,
  // Reachable but the remote service is not ready: nothing to compare against. Treated as a pass,
  // so a device with a slow service is not sent to the store over and over.
  Unverified,
};

AppVersionCheckResult CheckAppVersion(const Platform::IRemoteConfig& remote,
                                      const AppVersionSettings& settings);

// The remote "store_url" when it is an https address on the configured store host, else the
// configured address; none when neither is acceptable.
std::optional<std::string> StoreUrl(const Platform::IRemoteConfig& remote,
                                    const AppVersionSettings& settings);

// An https address without user part whose host is `host` (case-insensitive).
bool IsStoreAddress(const std::string& url, const std::string& host);

}  // namespace Velmora::Grillhaus
