#pragma once
// Small text helpers (default separator ",").
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Util/Util.h"

namespace Velmora::Platform {

struct StringExtensions {
  // s without its first count characters, followed by them; a count outside 0..length throws
  // ArgumentOutOfRangeException.
  static std::string Shift(std::string_view s, int count);
  // The part before the first separator; the whole text without one.
  static std::string GetFirst(std::string_view s, std::string_view separator);
  static std::string GetFirst(std::string_view s, char separator) {
    return GetFirst(s, std::string_view(&separator, 1));
  }
  // The part after the last separator; the whole text without one.
  static std::string GetLast(std::string_view s, std::string_view separator);
  static std::string GetLast(std::string_view s, char separator) {
    return GetLast(s, std::string_view(&separator, 1));
  }
  static std::string FirstCharToUpper(std::string input) { return Util::FirstCharToUpper(std::move(input)); }
  static std::vector<float> ToFloatArray(std::string_view input, std::string_view separator = ",") {
    return Util::StringToFloatArray(input, separator);
  }
  // The zero vector when there are too few parts.
  static Vector2 ToVector2(std::string_view data, std::string_view separator = ",");
  static Vector3 ToVector3(std::string_view data, std::string_view separator = ",");
  // 1 + the number of newline characters.
  static int LineCount(std::string_view s);
};

}  // namespace Velmora::Platform
