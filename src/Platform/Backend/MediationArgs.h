#pragma once
// The argument records of the back-end client's events.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Platform {

class ZephraAccount;

struct AuthEventArgs {
  std::shared_ptr<ZephraAccount> Account;
};

// A failure as the back end reports it: its status, its code, its reference and its message.
struct NetErrorEventArgs {
  int32_t Status = 0;
  int64_t ErrorCode = 0;
  std::optional<std::string> RefId;
  std::optional<std::string> Msg;
};

struct MediationErrorEventArgs : NetErrorEventArgs {
  MediationErrorEventArgs() = default;
  MediationErrorEventArgs(std::string placementId, int32_t status, int64_t errorCode,
                          std::optional<std::string> refId, std::optional<std::string> msg);

  std::string PlacementId;
};

struct RewardItem {
  std::string RewardType;
  int32_t RewardQty = 0;

  friend bool operator==(const RewardItem&, const RewardItem&) = default;
};

struct MediationEventArgs {
  // The JSON object that came with the message; null when none came.
  using DataObject = std::shared_ptr<const nlohmann::json>;

  MediationEventArgs(std::string placementId, DataObject data, bool available);
  // Available, without rewards.
  MediationEventArgs(std::string placementId, DataObject data);
  // Available, with the confirmed rewards in the order received.
  MediationEventArgs(std::string placementId, DataObject data, std::vector<RewardItem> rewards);

  std::string PlacementId;
  DataObject Data;
  std::vector<RewardItem> Rewards;
  bool Availability = true;
};

}  // namespace Velmora::Platform
