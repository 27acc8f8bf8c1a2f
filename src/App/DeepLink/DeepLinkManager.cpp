#include "App/DeepLink/DeepLinkManager.h"

namespace Velmora::DeepLink {

void DeepLinkManager::Open(const std::string& route, const std::map<std::string, std::string>& queries) {
  DeepLinkEventArgs args;
  args.Authority = route;
  args.Queries = queries;
  args.Url = std::string(Scheme) + "://" + route;
  char separator = '?';
  for (const auto& [key, value] : queries) {
    args.Url += separator + EncodeQueryComponent(key) + "=" + EncodeQueryComponent(value);
    separator = '&';
  }
  DeepLinkActivated.Invoke(*this, args);
}

std::string EncodeQueryComponent(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(Hex[c >> 4]);
      out.push_back(Hex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace Velmora::DeepLink
