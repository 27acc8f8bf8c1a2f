#pragma once
// The in-app link router: any screen, panel or tutorial step opens a route with optional query
// pairs, and whoever owns the page stack (the main scene's root controller) routes it.
#include <map>
#include <string>

#include "Platform/Reactive/Event.h"

namespace Velmora::DeepLink {

struct DeepLinkEventArgs {
  std::string Authority;  // the route ("game", "shop", ...)
  std::string Path;
  std::map<std::string, std::string> Queries;
  // The whole link as text, "<scheme>://<route>?<key>=<value>&...", queries percent-encoded.
  std::string Url;
};

class DeepLinkManager {
 public:
  static constexpr const char* Scheme = "grillhaus";

  void Open(const std::string& route, const std::map<std::string, std::string>& queries = {});

  Platform::Event<const DeepLinkManager&, const DeepLinkEventArgs&> DeepLinkActivated;
};

// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
std::string EncodeQueryComponent(const std::string& text);

}  // namespace Velmora::DeepLink
