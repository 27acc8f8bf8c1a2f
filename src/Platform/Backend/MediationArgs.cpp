/*
 * Builds the argument records of the mediation events, moving each string, payload and reward list
 * into place.
 */
#include "Platform/Backend/MediationArgs.h"

namespace Velmora::Platform {

// The braces fill the base's fields by position, in its declared order of status, code, reference
// and message.
MediationErrorEventArgs::MediationErrorEventArgs(std::string placementId, int32_t status, int64_t errorCode,
                                                 std::optional<std::string> refId,
                                                 std::optional<std::string> msg)
    : NetErrorEventArgs{status, errorCode, std::move(refId), std::move(msg)},
      PlacementId(std::move(placementId)) {}

MediationEventArgs::MediationEventArgs(std::string placementId, DataObject data, bool available)
    : PlacementId(std::move(placementId)), Data(std::move(data)), Availability(available) {}

MediationEventArgs::MediationEventArgs(std::string placementId, DataObject data)
    : MediationEventArgs(std::move(placementId), std::move(data), true) {}

// Availability is not passed here, so it keeps its declared default of true, even when the reward
// list is empty.
MediationEventArgs::MediationEventArgs(std::string placementId, DataObject data,
                                       std::vector<RewardItem> rewards)
    : PlacementId(std::move(placementId)), Data(std::move(data)), Rewards(std::move(rewards)) {}

}  // namespace Velmora::Platform
