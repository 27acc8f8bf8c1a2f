#pragma once
// Kind tests on objects held by pointer: false for none.
#include <memory>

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
};

}  // namespace Velmora::Platform
