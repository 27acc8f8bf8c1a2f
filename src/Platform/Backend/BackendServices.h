#pragma once
// The back-end client as the game sees it: a start event, services looked up by name
// ("auth", "analytics", "consent", "locale", "mediation"), the sign-in events and the ad
// mediation with its events and requests. Events are raised on the main thread as the
// native client's answers arrive.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Backend/MediationArgs.h"
#include "Platform/Reactive/Event.h"

namespace Velmora::Platform {

class IBackendService {
 public:
  virtual ~IBackendService() = default;
  // A message of the native side for this service: the method it names and its arguments.
  virtual void messageDispatch(const std::string& method, const std::vector<std::string>& args) = 0;
};

class IAuthService : public IBackendService {
 public:
  template <class Args>
  using AuthEvent = Event<const IAuthService&, const Args&>;

  AuthEvent<AuthEventArgs> OnAuthenticated;
  AuthEvent<AuthEventArgs> OnAuthenticationRenewed;
  AuthEvent<NetErrorEventArgs> OnAuthenticationFailed;
  AuthEvent<NetErrorEventArgs> OnLinkIdentityFailed;
  Event<const IAuthService&> OnLinkIdentity;
};

class IMediationService : public IBackendService {
 public:
  using OptData = std::optional<std::map<std::string, std::string>>;
  template <class Args>
  using MediationEvent = Event<const IMediationService&, const Args&>;

  MediationEvent<NetErrorEventArgs> DidFailToInit;
  MediationEvent<MediationEventArgs> DidPreload;
  MediationEvent<MediationErrorEventArgs> DidFailToPreload;
  MediationEvent<MediationEventArgs> DidStart;
  MediationEvent<MediationErrorEventArgs> DidFailToStart;
  MediationEvent<MediationEventArgs> DidClick;
  MediationEvent<MediationEventArgs> DidStop;
  MediationEvent<MediationEventArgs> DidConfirmReward;
  MediationEvent<MediationErrorEventArgs> DidFailReward;
  MediationEvent<MediationEventArgs> DidChangeAvailability;

  // Answered by DidPreload or DidFailToPreload for the placement.
  virtual void PreloadEvent(const std::string& placementId, const OptData& optData) = 0;
  // Answered by DidStart or DidFailToStart; a shown video ends with DidConfirmReward or
  // DidFailReward, then DidStop.
  virtual void StartEvent(const std::string& placementId, const OptData& optData) = 0;
  virtual void StopEvent(const std::string& placementId) = 0;
  virtual void SuppressEvents(bool flag) = 0;
};

class IBackendClient {
 public:
  virtual ~IBackendClient() = default;
  // Raised once, when the client has started.
  Event<> OnSDKInitialized;
  // Null for a service the client does not have.
  virtual std::shared_ptr<IBackendService> getService(const std::string& name) = 0;
};

}  // namespace Velmora::Platform
