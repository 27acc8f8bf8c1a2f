#pragma once
// Readable type names for container messages ("Velmora::Platform::Foo", not "N7Velmora...").
#include <string>
#include <typeinfo>

namespace Velmora::Platform {

std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = DemangledName(typeid(T));
  return name;
}

}  // namespace Velmora::Platform
