#pragma once
// Small static helpers: text tests, bit flags, list reordering, vector and colour text,
// hashes and compact identifiers.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Util/EnumExtensions.h"

namespace Velmora::Platform {

struct Vector2 {
  float x = 0, y = 0;
};
struct Vector3 {
  float x = 0, y = 0, z = 0;
};
// Components as floats; HexToColor fills them on a 0-255 scale.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

class Util {
 public:
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

  // Bit idx (taken modulo 32) of a 32-bit flag word.
  static bool GetBool(int32_t num, int32_t idx);
  static int32_t SetTrue(int32_t num, int32_t idx);
  static int32_t SetFalse(int32_t num, int32_t idx);
  static int32_t FlipBool(int32_t num, int32_t idx);

  // Enums that list their members in EnumInfo.
  template <class E>
  static std::string GetName(E value) {
    return EnumExtensions::GetName(value);
  }
  template <class E>
  static bool IsDefinedEnum(E value) {
    return EnumExtensions::IsDefinedEnum(value);
  }
  template <class E>
  static E ParseTo(std::string_view text, bool ignoreCase = false) {
    return EnumExtensions::ParseTo<E>(text, ignoreCase);
  }

  static std::string FirstCharToUpper(std::string input);

  template <class T>
  static void Swap(std::vector<T>& list, size_t a, size_t b) {
    std::swap(list.at(a), list.at(b));
  }
  // Swaps item i with item newIndexs[i] for i = 0, 1, ... in order.
  template <class T>
  static void Reindex(std::vector<T>& list, const std::vector<size_t>& newIndexs) {
    for (size_t i = 0; i < newIndexs.size(); ++i) Swap(list, i, newIndexs[i]);
  }

  static std::string Vector2ToString(const Vector2& v, std::string_view separator = ",");
  // A component whose absolute value is below f is written "0".
  static std::string Vector3ToString(const Vector3& v, float f, std::string_view separator = ",");
  // Fewer parts than components, or a part that is not a number, throws FormatException.
  static Vector2 StringToVector2(std::string_view input, std::string_view separator = ",");
  static Vector3 StringToVector3(std::string_view input, std::string_view separator = ",");
  static std::vector<float> StringToFloatArray(std::string_view input, std::string_view separator = ",");

  static Color NewAlpha(Color color, float a);
  static Color HexToColor(std::string_view hex);
  static std::string ColorToHex(const Color& color);
  static Color IntToColor(int32_t i);
  static int32_t ColorToInt(const Color& color);

  static std::string Md5Sum(std::string_view text);
  static int64_t GetInt64HashCode(std::string_view input);
  // 16 random bytes as 24 characters of Base64.
  static std::string CreateGuid();
  // Current UTC time in 100-ns ticks since the year 1, in base 36.
  static std::string UniqueID();
  // A non-negative id in base 36 ("" for 0); a negative id throws ArgumentException.
  static std::string SimID(int64_t id);
  static std::string SimULong(uint64_t num);
  // Unknown digits or overflow throw FormatException.
  static uint64_t ReadSimULong(std::string_view text);
  // Decimal digits in groups of 19 from the right, each in base 62, joined by "-".
  static std::string SimNumString(std::string_view digits);
  static std::string ReadSimNumString(std::string_view text);

  // A plain object as its bytes (nothing of the game is stored this way). A missing file is
  // created empty; an empty or short file gives none.
  template <class T>
  requires std::is_trivially_copyable_v<T>
  static std::optional<T> LoadFileData(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::ofstream(path, std::ios::binary);
      return std::nullopt;
    }
    T data;
    if (!file.read(reinterpret_cast<char*>(&data), sizeof(T))) return std::nullopt;
    return data;
  }
  // Replaces the file; false when it cannot be written.
  template <class T>
  requires std::is_trivially_copyable_v<T>
  static bool SaveDataToFile(const std::string& path, const T& data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return file && file.write(reinterpret_cast<const char*>(&data), sizeof(T));
  }
};

}  // namespace Velmora::Platform
