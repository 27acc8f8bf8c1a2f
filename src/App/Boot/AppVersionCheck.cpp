/*
 * Decides whether the app's version equals the remote one, and which store address may be opened
 * if it does not. Both answers come from remote configuration and the settings passed in; nothing
 * is kept between calls. A remote address counts only if it passes the same test as the configured
 * one.
 */
#include "App/Boot/AppVersionCheck.h"

#include <algorithm>
#include <cctype>

#include "Platform/Backend/RemoteConfig.h"

namespace Velmora::Grillhaus {

using Platform::NetworkReachability;

AppVersionCheckResult CheckAppVersion(const Platform::IRemoteConfig& remote,
                                      const AppVersionSettings& settings) {
  if (remote.Reachability() != NetworkReachability::NotReachable && !remote.IsReady())
    return AppVersionCheckResult::Unverified;
  // The strings must be identical: "1.0" against "1.0.0" is a mismatch, and so is a newer app
  // against an older remote value.
  return remote.GetString("app_version", settings.AppVersion) == settings.AppVersion
             ? AppVersionCheckResult::Match
             : AppVersionCheckResult::Mismatch;
}

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

bool IsStoreAddress(const std::string& url, const std::string& host) {
  constexpr std::string_view kScheme = "https://";
  if (host.empty() || url.size() <= kScheme.size() || Lower(url.substr(0, kScheme.size())) != kScheme)
    return false;
  // Some URL parsers read a backslash as a slash, so the host found here could differ from the one
  // opened.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; }))
    return false;
  const auto rest = url.substr(kScheme.size());
  const auto end = rest.find_first_of("/?#");
  const auto authority = rest.substr(0, end);
  if (authority.find('@') != std::string::npos) return false;
  auto name = authority;
  // A port is accepted only as 443, the https default; a colon with nothing after it is refused
  // too.
  if (const auto colon = name.find(':'); colon != std::string::npos) {
    const auto port = name.substr(colon + 1);
    if (port != "443") return false;
    name = name.substr(0, colon);
  }
  // The whole name must match, so a subdomain of the host is refused.
  return Lower(name) == Lower(host);
}

std::optional<std::string> StoreUrl(const Platform::IRemoteConfig& remote,
                                    const AppVersionSettings& settings) {
  const auto remoteUrl = remote.GetString("store_url", settings.StoreUrl);
  if (IsStoreAddress(remoteUrl, settings.StoreHost)) return remoteUrl;
  if (IsStoreAddress(settings.StoreUrl, settings.StoreHost)) return settings.StoreUrl;
  return std::nullopt;
}

}  // namespace Velmora::Grillhaus
