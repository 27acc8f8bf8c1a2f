#pragma once
// The native side of a platform client (a library of the phone's OS or of a vendor, reached the
// way the OS's language bridge reaches it): calls go in as static calls on a named class, new
// objects and calls on those objects, with the value kinds that bridge knows; results come out as
// texts addressed to an engine object and a method. Messages are posted to the main thread and
// raised there in the order sent, never inside the call that caused them.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Reactive/Event.h"

namespace Velmora::Platform {

// An object of the native side, known to the game only by its class.
class NativeObject {
 public:
  explicit NativeObject(std::string className) : className_(std::move(className)) {}
  virtual ~NativeObject() = default;
  NativeObject(const NativeObject&) = delete;
  NativeObject& operator=(const NativeObject&) = delete;

  const std::string& ClassName() const { return className_; }

 private:
  std::string className_;
};
using NativeRef = std::shared_ptr<NativeObject>;

// null, a boolean, a 32-bit and a 64-bit integer, a double, a string, a string array, an object.
using NativeValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                                 std::vector<std::string>, NativeRef>;
using NativeArgs = std::vector<NativeValue>;

struct NativeMessage {
  std::string objectName;  // the engine object it is addressed to
  std::string method;      // the method of that object's components to call
  std::string text;
};

class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  // A class or method the native side lacks throws InvalidOperationException naming it.
  virtual NativeValue CallStatic(const std::string& className, const std::string& method,
                                 const NativeArgs& args) = 0;
  virtual NativeRef NewObject(const std::string& className, const NativeArgs& args) = 0;
  // `signature` picks an overload where the argument kinds do not ("(Ljava/lang/Object;)V"); empty
  // lets the argument kinds pick.
  virtual NativeValue Call(const NativeRef& target, const std::string& method, const NativeArgs& args,
                           const std::string& signature = {}) = 0;

  // Raised on the main thread, one message at a time, in the order the native side sent them.
  Event<const NativeMessage&> MessageReceived;
};

}  // namespace Velmora::Platform
