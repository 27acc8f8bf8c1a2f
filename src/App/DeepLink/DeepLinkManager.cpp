/*
 * Merges the query pairs into the route's own query, then splits the finished URI into the event
 * arguments that the subscribers receive.
 */
#include "App/DeepLink/DeepLinkManager.h"

#include "Platform/Web/Uri.h"

namespace Velmora::DeepLink {

DeepLinkEventArgs::DeepLinkEventArgs(const Platform::Uri& uri)
    : Authority(uri.Authority()), Path(uri.LocalPath()), Queries(Platform::ParseQueryString(uri.query)) {}

void DeepLinkManager::Open(const std::string& url, const std::map<std::string, std::string>& queries) {
  Platform::UriBuilder builder(url);
  if (!queries.empty()) {
    // Pairs are not escaped one by one: a key or value holding "&" or "=" would split apart.
    std::string joined;
    for (const auto& [key, value] : queries) {
      if (!joined.empty()) joined += "&";
      joined += key + "=" + value;
    }
    // Escaping the joined text in one go keeps "=" and "&" as separators, while the space in
    // OpenShop's "group name" key is escaped.
    const std::string escaped = Platform::EscapeUriString(joined);
    const std::string& query = builder.Query();
    builder.SetQuery(query.empty() ? escaped : query + "&" + escaped);
  }
  // With no subscriber the link is dropped, not kept for one that subscribes later.
  if (!DeepLinkActivated.HasSubscribers()) return;
  DeepLinkActivated.Invoke(*this, DeepLinkEventArgs(builder.GetUri()));
}

void DeepLinkManagerExtensions::OpenShop(DeepLinkManager& deepLinkManager, const std::string& groupName) {
  deepLinkManager.Open(Grillhaus::DeepLinkUrl::SHOP, {{"group name", groupName}});
}

}  // namespace Velmora::DeepLink
