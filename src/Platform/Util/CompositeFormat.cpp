/*
 * Builds the output in one pass over the format: ordinary characters are copied, doubled braces
 * collapse to one, and a placeholder is replaced by its argument, padded with zeros if a pattern
 * after the colon asks for it. Malformed input throws, so no partial text is returned.
 */
#include "Platform/Util/CompositeFormat.h"

#include <algorithm>
#include <cctype>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Zero padding for "D<n>" or "0...0" on a whole number; other format strings leave the text as it is.
std::string ApplyPadding(const std::string& value, std::string_view pattern) {
  // Width 0 means no padding: D3 and 000 both give 3, while a lone D or an unrecognised pattern
  // leaves it at 0.
  size_t width = 0;
  if (pattern.size() > 1 && (pattern[0] == 'D' || pattern[0] == 'd') && AllDigits(pattern.substr(1))) {
    width = static_cast<size_t>(std::stoi(std::string(pattern.substr(1))));
  } else if (!pattern.empty() &&
             std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '0'; })) {
    width = pattern.size();
  }
  // The sign is set aside so that zeros go between it and the digits, and it does not count
  // towards the width: "-7" with D3 becomes "-007".
  const bool negative = !value.empty() && value[0] == '-';
  const std::string_view digits = std::string_view(value).substr(negative ? 1 : 0);
  if (width == 0 || !AllDigits(digits) || digits.size() >= width) return value;
  return (negative ? "-" : "") + std::string(width - digits.size(), '0') + std::string(digits);
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatException("Input string was not in a correct format: unmatched '}'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) {
      throw FormatException("Input string was not in a correct format: unmatched '{'");
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const size_t colon = inside.find(':');
    const std::string_view index = inside.substr(0, colon);
    // The six-digit limit keeps stoul within range; empty, signed or spaced indexes fail the digit
    // test.
    if (!AllDigits(index) || index.size() > 6) {
      throw FormatException("Input string was not in a correct format: {" + std::string(inside) + "}");
    }
    const auto position = static_cast<size_t>(std::stoul(std::string(index)));
    if (position >= arguments.size()) {
      throw FormatException("Index " + std::string(index) + " is past the " +
                            std::to_string(arguments.size()) + " arguments of the format");
    }
    out += colon == std::string_view::npos ? arguments[position]
                                           : ApplyPadding(arguments[position], inside.substr(colon + 1));
    // Resumes after the closing brace, so in "{0}}}" the remaining pair is then read as an escaped
    // brace.
    i = close;
  }
  return out;
}

}  // namespace Velmora::Platform
