#pragma once
// How a service reaches the native client: each call asks "getService" for the native service
// object afresh and then calls the method on it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Native/NativeBridge.h"

namespace Velmora::Zephra {

class NativeCalls {
 public:
  NativeCalls(std::shared_ptr<Platform::INativeBridge> bridge, std::string serviceId);

  // The native service object of this service.
  Platform::NativeRef Service() const;
  Platform::NativeValue Call(const std::string& method, const Platform::NativeArgs& args = {}) const;
  Platform::NativeValue CallOn(const Platform::NativeRef& target, const std::string& method,
                               const Platform::NativeArgs& args = {}) const;
  Platform::NativeRef New(const std::string& className) const;
  // A native JSON object made from the text by the bridge; null for no text.
  Platform::NativeValue JsonObject(const std::optional<std::string>& json) const;
  // A native map of string keys to string values, in the given order.
  Platform::NativeRef StringMap(const std::vector<std::pair<std::string, std::string>>& entries) const;

  Platform::INativeBridge& Bridge() const { return *bridge_; }

 private:
  std::shared_ptr<Platform::INativeBridge> bridge_;
  std::string serviceId_;
};

// The value a native call gave, as the kind the caller expects; InvalidCastException otherwise.
template <class T>
T NativeResult(const Platform::NativeValue& value, const std::string& what);

}  // namespace Velmora::Zephra
