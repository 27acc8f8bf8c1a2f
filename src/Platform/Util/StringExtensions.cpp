/*
 * Cuts and rotates text and turns separated numbers into vectors, returning new strings that do
 * not depend on the input's lifetime.
 */
#include "Platform/Util/StringExtensions.h"

#include <algorithm>

#include "Platform/Core/Exceptions.h"

namespace Velmora::Platform {

std::string StringExtensions::Shift(std::string_view s, int count) {
  if (count < 0 || static_cast<size_t>(count) > s.size()) {
    throw ArgumentOutOfRangeException("Cannot shift '" + std::string(s) + "' by " + std::to_string(count));
  }
  // "abcd" shifted by 1 gives "bcda"; a count of 0 or of the full length gives the text unchanged.
  return std::string(s.substr(static_cast<size_t>(count))) +
         std::string(s.substr(0, static_cast<size_t>(count)));
}

std::string StringExtensions::GetFirst(std::string_view s, std::string_view separator) {
  const size_t at = s.find(separator);
  return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

std::string StringExtensions::GetLast(std::string_view s, std::string_view separator) {
  const size_t at = s.rfind(separator);
  return std::string(at == std::string_view::npos ? s : s.substr(at + separator.size()));
}

Vector2 StringExtensions::ToVector2(std::string_view data, std::string_view separator) {
  // Only a short list gives the zero vector. Each part is parsed first, extra ones included, so
  // "1" gives zero but "1,x" throws FormatException.
  const auto parts = ToFloatArray(data, separator);
  return parts.size() < 2 ? Vector2{} : Vector2{parts[0], parts[1]};
}

Vector3 StringExtensions::ToVector3(std::string_view data, std::string_view separator) {
  const auto parts = ToFloatArray(data, separator);
  return parts.size() < 3 ? Vector3{} : Vector3{parts[0], parts[1], parts[2]};
}

int StringExtensions::LineCount(std::string_view s) {
  return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

}  // namespace Velmora::Platform
