#pragma once
// The back-end client's "mediation" service: asks the native client to preload, start and stop
// the ad of a placement and turns its results into the ten mediation events. It keeps nothing
// about placements; its subscriber (the rewarded videos' adapter) does.
#include <memory>
#include <string>
#include <vector>

#include "Services/Zephra/NativeCalls.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

class MediationServiceImpl final : public MediationService {
 public:
  // Registers its listener with the native service; it stays registered.
  explicit MediationServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge);

  void PreloadEvent(const std::string& placementId, const OptData& optData) override;
  void StartEvent(const std::string& placementId, const OptData& optData) override;
  void StopEvent(const std::string& placementId) override;
  void SuppressEvents(bool active) override;

  // A method the service does not know is refused with a log line; a message that does not
  // read as its method's layout says throws, and no event is raised.
  void messageDispatch(const std::string& method, const std::vector<std::string>& args) override;

 private:
  NativeCalls native_;
  Platform::NativeRef mListener_;
};

}  // namespace Velmora::Zephra
