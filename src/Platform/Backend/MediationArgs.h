#pragma once
// The argument records of the back-end client's events.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Velmora::Platform {

struct MediationEventArgs {
  std::string placementId;
  std::map<std::string, std::string> data;
  std::vector<std::string> rewards;
  bool available = false;  // meaningful for an availability change
};

struct NetErrorEventArgs {
  int32_t mStatus = 0;
  int64_t mErrCode = 0;
  std::string mRefId;
  std::string mMsg;
};

struct MediationErrorEventArgs : NetErrorEventArgs {
  std::string placementId;
};

struct AuthEventArgs {
  std::string Account;
};

}  // namespace Velmora::Platform
