#pragma once
// URIs as the in-app links use them: a builder that reads a text as an absolute URI, or as the
// remainder of a web (http) address; its query; the authority and local path of what it builds;
// escaping a text for a URI; and reading a query as URL-encoded form data in UTF-8.
#include <map>
#include <optional>
#include <string>

namespace Velmora::Platform {

struct Uri {
  std::string scheme;  // lower case
  std::string host;
  std::optional<int> port;
  std::string path;   // as written, escaped; "/" at least for http(s)
  std::string query;  // with its leading "?", or empty
  std::string fragment;

  // The host, with ":" and the port when a port other than the scheme's default is given.
  std::string Authority() const;
  // The path, unescaped.
  std::string LocalPath() const;
  std::string ToString() const;

  // None when the text is not an absolute URI (a scheme, ":", and for http(s) a host).
  static std::optional<Uri> TryParseAbsolute(const std::string& text);
};

class UriBuilder {
 public:
  // An absolute URI is taken as it is; any other text is read as "http://" + text. A text that
  // is neither throws FormatException.
  explicit UriBuilder(const std::string& text);

  const std::string& Query() const { return uri_.query; }
  // A query that does not begin with "?" gets one; an empty one removes it.
  void SetQuery(const std::string& query);
  const Uri& GetUri() const { return uri_; }

 private:
  Uri uri_;
};

// Percent-escapes the characters that may not stand in a URI (blanks, controls, non-ASCII and
// the few unsafe marks); reserved characters such as "&", "=", "?" and "%" stay as they are.
std::string EscapeUriString(const std::string& text);

// "+" becomes a blank and percent escapes are decoded (a malformed escape stays as written).
std::string UrlDecode(const std::string& text);

// One leading "?" dropped, pairs split at "&", each at its first "=", keys and values decoded;
// a key met twice keeps its values joined with ","; a pair without "=" is a key with no value.
std::map<std::string, std::string> ParseQueryString(const std::string& query);

}  // namespace Velmora::Platform
