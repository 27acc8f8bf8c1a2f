#pragma once
// Kind tests: of objects held by pointer (false for none) and of boxed values (false when empty).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Platform {

struct ClassExtensions {
  template <class T, class U>
  static bool IsType(const U* obj) {
    return dynamic_cast<const T*>(obj) != nullptr;
  }
  template <class T, class U>
  static bool IsType(const std::shared_ptr<U>& obj) {
    return IsType<T>(obj.get());
  }

  // 16- or 32-bit integers, signed or unsigned.
  static bool IsInt(const std::any& value) { return IsOneOf<int16_t, uint16_t, int32_t, uint32_t>(value); }
  // 64-bit integers, signed or unsigned.
  static bool IsLong(const std::any& value) {
    return IsOneOf<int64_t, uint64_t, long long, unsigned long long>(value);
  }
  static bool IsDecimal(const std::any& value) { return IsOneOf<float, double, long double>(value); }
  static bool IsNumber(const std::any& value) {
    return IsInt(value) || IsLong(value) || IsDecimal(value) || IsOneOf<int8_t, uint8_t>(value);
  }
  static bool IsBool(const std::any& value) { return IsOneOf<bool>(value); }

  static std::string Shift(std::string_view s, int count);

 private:
  template <class... Ts>
  static bool IsOneOf(const std::any& value) {
    return ((value.type() == typeid(Ts)) || ...);
  }
};

}  // namespace Velmora::Platform
