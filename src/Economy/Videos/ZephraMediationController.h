#pragma once
// The adapter over the back-end client's ad mediation. It waits for the client to start and
// sign in (a failed sign-in counts as signed in), queues the requests made before that, keeps
// the placements that are loaded, chains a show request behind a preload when needed and
// re-raises the mediation events as its own.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Backend/BackendServices.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Disposable.h"

namespace Velmora::Mintwell {

class ZephraMediationController {
 public:
  using MediationService = Velmora::Platform::IMediationService;
  using MediationEventArgs = Velmora::Platform::MediationEventArgs;
  using MediationErrorEventArgs = Velmora::Platform::MediationErrorEventArgs;
  template <class Args>
  using MediationEvent = Velmora::Platform::Event<const MediationService&, const Args&>;

  explicit ZephraMediationController(std::shared_ptr<Velmora::Platform::IBackendClient> sdk);
  ZephraMediationController(const ZephraMediationController&) = delete;
  ZephraMediationController& operator=(const ZephraMediationController&) = delete;
  ~ZephraMediationController();

  void PreloadAd(const std::string& placementID);
  void StartAd(const std::string& placementID);
  void StopAd(const std::string& placementID);
  bool IsPlacementAdReady(const std::string& placementID) const { return readyList_.contains(placementID); }
  bool IsInGameAdReady(const std::string& placementID) const { return IsPlacementAdReady(placementID); }
  bool IsSDKInitialized() const { return mediationReady_; }
  void DebugClearCache();
  void Dispose();

  MediationEvent<MediationEventArgs> didPreload;
  MediationEvent<MediationEventArgs> didStart;
  MediationEvent<MediationErrorEventArgs> didFailToStart;
  MediationEvent<MediationEventArgs> didStop;
  MediationEvent<MediationErrorEventArgs> didFailPreload;
  MediationEvent<MediationErrorEventArgs> didFailReward;
  MediationEvent<MediationEventArgs> didConfirmReward;

  static constexpr const char* defaultRewardedVideoId = "DefaultRewardedVideo";

 private:
  void OnClientStarted();
  void OnSignedIn();
  void RegisterHandlers();

  std::shared_ptr<Velmora::Platform::IBackendClient> sdk_;
  std::shared_ptr<MediationService> mediation_;
  std::shared_ptr<Velmora::Platform::IAuthService> authService_;
  std::set<std::string> readyList_;
  std::vector<std::string> startWaitingList_;
  std::vector<std::string> pendingForPreload_;
  std::vector<std::string> pendingForStart_;
  bool mediationReady_ = false;
  Velmora::Platform::Disposable clientStarted_;
  Velmora::Platform::CompositeDisposable authHandlers_;
  Velmora::Platform::CompositeDisposable mediationHandlers_;
};

}  // namespace Velmora::Mintwell
