#include "Platform/Web/Uri.h"

#include <algorithm>
#include <cctype>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

int DefaultPort(const std::string& scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  // No parsed port equals -1, so for other schemes Authority writes any port that was given.
  return -1;
}

bool IsSchemeText(const std::string& scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  return std::all_of(scheme.begin(), scheme.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

bool IsHostCharacter(unsigned char c) {
  // Brackets and colons are not accepted, so IPv6 literals are refused.
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A plus sign stands for a blank in query text only; in a path it is an ordinary character.
    if (c == '+' && plusIsBlank) {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, "A". The output is not decoded again, so "%2541" gives "%41",
      // and an incomplete escape such as the end of "100%" is copied as it stands.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string Uri::Authority() const {
  if (port && *port != DefaultPort(scheme)) return host + ":" + std::to_string(*port);
  return host;
}

std::string Uri::LocalPath() const { return PercentDecode(path, false); }

std::string Uri::ToString() const {
  std::string text = scheme + ":";
  // A URI such as mailto:x has no host and gets no slashes.
  if (!host.empty() || scheme == "http" || scheme == "https") text += "//" + Authority();
  return text + path + query + fragment;
}

std::optional<Uri> Uri::TryParseAbsolute(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  Uri uri;
  uri.scheme = text.substr(0, colon);
  if (!IsSchemeText(uri.scheme)) return std::nullopt;
  std::transform(uri.scheme.begin(), uri.scheme.end(), uri.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Blanks and control characters are refused, not escaped; EscapeUriString can encode them
  // beforehand.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return std::nullopt;
  std::string rest = text.substr(colon + 1);
  if (const auto hash = rest.find('#'); hash != std::string::npos) {
    uri.fragment = rest.substr(hash);
    rest.resize(hash);
  }
  if (const auto question = rest.find('?'); question != std::string::npos) {
    uri.query = rest.substr(question);
    rest.resize(question);
  }
  const bool web = uri.scheme == "http" || uri.scheme == "https";
  if (rest.rfind("//", 0) == 0) {
    rest.erase(0, 2);
    const auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    uri.path = slash == std::string::npos ? std::string() : rest.substr(slash);
    // User information is dropped and does not come back in ToString. It must go before the port
    // search, which would otherwise read "pw@host" in "user:pw@host" as a port.
    if (authority.find('@') != std::string::npos) authority.erase(0, authority.rfind('@') + 1);
    if (const auto portColon = authority.rfind(':'); portColon != std::string::npos) {
      const std::string port = authority.substr(portColon + 1);
      // The five-digit limit keeps stoi within range; the check after it rejects 65536 to 99999.
      if (port.empty() || port.size() > 5 ||
          !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
      uri.port = std::stoi(port);
      if (*uri.port > 65535) return std::nullopt;
      authority.resize(portColon);
    }
    if (!std::all_of(authority.begin(), authority.end(), IsHostCharacter)) return std::nullopt;
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    uri.host = authority;
  } else {
    uri.path = rest;
  }
  // "http:x" has no "//" and so no host, which a web address must have.
  if (web && uri.host.empty()) return std::nullopt;
  if (web && uri.path.empty()) uri.path = "/";
  return uri;
}

UriBuilder::UriBuilder(const std::string& text) {
  auto uri = Uri::TryParseAbsolute(text);
  if (!uri) uri = Uri::TryParseAbsolute("http://" + text);
  if (!uri) throw FormatException("Invalid URI: \"" + text + "\" cannot be read as a URI");
  uri_ = std::move(*uri);
}

void UriBuilder::SetQuery(const std::string& query) {
  // Keeps the query either empty or starting with "?", as ToString expects.
  if (query.empty())
    uri_.query.clear();
  else
    uri_.query = query[0] == '?' ? query : "?" + query;
}

std::string EscapeUriString(const std::string& text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  // The percent sign is kept, so existing escapes are not escaped twice: "a b%20c" gives
  // "a%20b%20c". Reserved characters such as "&" and "=" also stay, so this suits a whole URI, not
  // a single query value.
  static constexpr std::string_view Kept = "-._~:/?#[]@!$&'()*+,;=%";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || Kept.find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // Works byte by byte, so a UTF-8 character of two bytes becomes two escapes.
      out.push_back(Hex[c >> 4]);
      out.push_back(Hex[c & 0xF]);
    }
  }
  return out;
}

std::string UrlDecode(const std::string& text) { return PercentDecode(text, true); }

std::map<std::string, std::string> ParseQueryString(const std::string& query) {
  std::map<std::string, std::string> pairs;
  std::string text = !query.empty() && query[0] == '?' ? query.substr(1) : query;
  if (text.empty()) return pairs;
  size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find('&', start), text.size());
    const std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      // Split before decoding, so an escaped "&" or "=" stays part of its key or value. A pair
      // without "=" becomes a key with an empty value.
      const auto equals = pair.find('=');
      const std::string key = UrlDecode(pair.substr(0, equals));
      const std::string value =
          equals == std::string::npos ? std::string() : UrlDecode(pair.substr(equals + 1));
      auto [it, added] = pairs.emplace(key, value);
      // Repeated keys are joined in order: "a=1&a=2" gives "1,2".
      if (!added) it->second += "," + value;
    }
    start = end + 1;
  }
  return pairs;
}

}  // namespace Velmora::Platform
