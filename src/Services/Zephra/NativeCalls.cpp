/*
 * Binds one service id to the native bridge so that service classes can call native methods by
 * name. Call looks the service object up through Service each time, then invokes the method on it;
 * NativeResult unpacks the variant that comes back and throws on the wrong kind.
 */
#include "Services/Zephra/NativeCalls.h"

#include "Platform/Core/Exceptions.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

using Platform::NativeArgs;
using Platform::NativeRef;
using Platform::NativeValue;

NativeCalls::NativeCalls(std::shared_ptr<Platform::INativeBridge> bridge, std::string serviceId)
    : bridge_(std::move(bridge)), serviceId_(std::move(serviceId)) {
  // The members are read here because both parameters have already been moved from.
  if (!bridge_) throw Platform::ArgumentException("The " + serviceId_ + " service needs the native bridge");
}

// A null service object throws here, before any method is called on it.
NativeRef NativeCalls::Service() const {
  return NativeResult<NativeRef>(bridge_->CallStatic(NativeClasses::ZephraSDK, "getService", {serviceId_}),
                                 "the native " + serviceId_ + " service");
}

NativeValue NativeCalls::Call(const std::string& method, const NativeArgs& args) const {
  return bridge_->Call(Service(), method, args);
}

NativeValue NativeCalls::CallOn(const NativeRef& target, const std::string& method,
                                const NativeArgs& args) const {
  return bridge_->Call(target, method, args);
}

NativeRef NativeCalls::New(const std::string& className) const { return bridge_->NewObject(className, {}); }

NativeValue NativeCalls::JsonObject(const std::optional<std::string>& json) const {
  return bridge_->CallStatic(NativeClasses::Bridge, "stringToJSONObject",
                             {json ? NativeValue(*json) : NativeValue(std::monostate{})});
}

NativeRef NativeCalls::StringMap(const std::vector<std::pair<std::string, std::string>>& entries) const {
  NativeRef map = New(NativeClasses::HashMap);
  for (const auto& [key, value] : entries)
    bridge_->Call(map, "put", {key, value}, NativeClasses::PutSignature);
  return map;
}

template <class T>
T NativeResult(const NativeValue& value, const std::string& what) {
  if (const T* result = std::get_if<T>(&value)) {
    // Null is refused for references alone; false and an empty string are valid answers.
    if constexpr (std::is_same_v<T, NativeRef>)
      if (!*result) throw Platform::InvalidCastException("The native side gave no object for " + what);
    return *result;
  }
  throw Platform::InvalidCastException("The native side gave another kind of value for " + what);
}

// The template body is visible in this file alone, so a further result type needs its own
// instantiation here or its callers fail to link.
template NativeRef NativeResult<NativeRef>(const NativeValue&, const std::string&);
template bool NativeResult<bool>(const NativeValue&, const std::string&);
template std::string NativeResult<std::string>(const NativeValue&, const std::string&);

}  // namespace Velmora::Zephra
