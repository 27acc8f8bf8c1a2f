/*
 * Turns message text into arguments and numbers for the services' dispatchers, throwing an
 * exception that names the message when something is missing or malformed. Both integer readers
 * share one template, so they accept the same syntax.
 */
#include "Services/Zephra/MessageArgs.h"

#include <charconv>
#include <limits>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"

namespace Velmora::Zephra {
namespace {

template <class T>
T ParseDecimal(const std::string& text, const std::string& where) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  T value{};
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error == std::errc::result_out_of_range)
    throw Platform::OverflowException("A number of " + where + " is out of range");
  // Stopping short of the end means trailing characters: "12a" and "12 " are refused, not read as
  // 12.
  if (error != std::errc() || stop != end || begin == end)
    throw Platform::FormatException("A number of " + where + " is not a decimal number");
  return value;
}

}  // namespace

// The reference points into args and lasts no longer than that vector.
const std::string& Arg(const std::vector<std::string>& args, std::size_t index, const std::string& where) {
  if (index >= args.size()) {
    throw Platform::ArgumentException(where + " needs " + std::to_string(index + 1) + " arguments, got " +
                                      std::to_string(args.size()));
  }
  return args[index];
}

int32_t ParseInt32(const std::string& text, const std::string& where) {
  return ParseDecimal<int32_t>(text, where);
}

int64_t ParseInt64(const std::string& text, const std::string& where) {
  return ParseDecimal<int64_t>(text, where);
}

std::string Join(const std::vector<std::string>& args, char separator) {
  std::string joined;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) joined += separator;
    joined += args[i];
  }
  return joined;
}

// Empty parts are kept: "a||b" split at '|' gives "a", "" and "b", and a trailing separator adds
// an empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

void RefuseMessage(const std::string& service, const std::string& method) {
  Platform::Log::Warning("Refused the back-end message " + service + "://" + method +
                         ": the service takes none");
}

}  // namespace Velmora::Zephra
