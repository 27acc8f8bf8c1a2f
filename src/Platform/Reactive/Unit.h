#pragma once
// The value of a stream whose events carry no data (a new day, a reset).

namespace Velmora::Platform {

struct Unit {
  friend constexpr bool operator==(Unit, Unit) { return true; }
};

}  // namespace Velmora::Platform
