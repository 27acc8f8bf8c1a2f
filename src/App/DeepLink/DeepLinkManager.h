#pragma once
// The in-app link router: any screen, panel or tutorial step opens a route with optional query
// pairs, and whoever owns the page stack (the main scene's root controller) performs it. The
// router knows no routes: it turns a route text and its pairs into a URI, and the URI back into
// its authority, path and queries.
#include <map>
#include <string>

#include "Platform/Reactive/Event.h"

namespace Velmora::Platform {
struct Uri;
}

namespace Velmora::DeepLink {

struct DeepLinkEventArgs {
  explicit DeepLinkEventArgs(const Platform::Uri& uri);

  std::string Authority;  // the route ("game", "shop", ...)
  std::string Path;       // "/" when the route has none
  std::map<std::string, std::string> Queries;
};

class DeepLinkManager {
 public:
  // `url` is a route name, optionally with its own path and query; the pairs are appended to its
  // query. Raises DeepLinkActivated before returning, when anybody listens. A text that cannot
  // be read as a URI throws FormatException.
  void Open(const std::string& url, const std::map<std::string, std::string>& queries = {});

  Platform::Event<const DeepLinkManager&, const DeepLinkEventArgs&> DeepLinkActivated;
};

class DeepLinkManagerExtensions {
 public:
  // The shop, scrolled to a package group.
  static void OpenShop(DeepLinkManager& deepLinkManager, const std::string& groupName);
};

}  // namespace Velmora::DeepLink

namespace Velmora::Grillhaus {

// The routes the root controller performs.
struct DeepLinkUrl {
  static constexpr const char* BACK = "back";
  static constexpr const char* GAME = "game";
  static constexpr const char* MAP = "map";
  static constexpr const char* RESEARCH = "research";
  static constexpr const char* SUPERMANAGER = "super_manager";
  static constexpr const char* SHOP = "shop";
  static constexpr const char* BOOST_OVERVIEW = "boost_overview";
  static constexpr const char* IDLE_CASH_BOOST_OVERVIEW = "idle_cash_boost_overview";
  static constexpr const char* OUTFIT = "outfit";
  static constexpr const char* OPEN_CHEST = "open_chest";
  static constexpr const char* RATING_POPUP = "rating_popup";
};

}  // namespace Velmora::Grillhaus
