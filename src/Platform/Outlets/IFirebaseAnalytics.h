#pragma once
// Firebase Analytics: events with text, whole-number and real parameters.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Velmora::Platform {

using FirebaseValue = std::variant<std::string, int64_t, double>;

struct FirebaseParameter {
  std::string name;
  FirebaseValue value;

  friend bool operator==(const FirebaseParameter&, const FirebaseParameter&) = default;
};

class IFirebaseAnalytics {
 public:
  virtual ~IFirebaseAnalytics() = default;
  // Without parameters when `parameters` is absent.
  virtual void LogEvent(const std::string& name,
                        const std::optional<std::vector<FirebaseParameter>>& parameters) = 0;
};

}  // namespace Velmora::Platform
