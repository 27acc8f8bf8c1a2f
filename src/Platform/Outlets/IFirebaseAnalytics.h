#pragma once
// Firebase Analytics: events with text parameters only.
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Platform {

struct FirebaseParameter {
  std::string name;
  std::string value;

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
