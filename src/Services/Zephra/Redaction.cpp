#include "Services/Zephra/Redaction.h"

#include <regex>

namespace Velmora::Zephra {

std::string RedactSecrets(const std::string& text) {
  // A string value, up to its closing quote or to the end of a text cut short.
  static const std::regex secret(R"rx(("(?:pw|token)"\s*:\s*)"(?:[^"\\]|\\.)*("|$))rx");
  return std::regex_replace(text, secret, "$1\"<redacted>\"");
}

}  // namespace Velmora::Zephra
