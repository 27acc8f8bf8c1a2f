/*
 * Stands between the game and the SDK's mediation service, holding requests back until sign-in has
 * answered and relaying the service's events through its own. Control passes from the SDK's
 * initialization to the auth handlers and on to OnSignedIn, which fetches the service, registers
 * the handlers and empties both queues. After that, readyList_ decides whether StartAd shows an ad
 * at once or preloads it first, and startWaitingList_ remembers the starts waiting for such a
 * preload.
 */
#include "Economy/Videos/ZephraMediationController.h"

#include <algorithm>

#include "Platform/Core/Log.h"

namespace Velmora::Mintwell {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps the order of the requests while an id asked for repeatedly before sign-in is queued once.
void AppendOnce(std::vector<std::string>& list, const std::string& id) {
  if (!Contains(list, id)) list.push_back(id);
}

}  // namespace

ZephraMediationController::ZephraMediationController(std::shared_ptr<Velmora::Platform::IBackendClient> sdk)
    : sdk_(std::move(sdk)) {
  clientStarted_ = this->sdk_->OnSDKInitialized.Subscribe([this] { OnClientStarted(); });
}

ZephraMediationController::~ZephraMediationController() { Dispose(); }

void ZephraMediationController::OnClientStarted() {
  authService_ = std::dynamic_pointer_cast<Velmora::Platform::IAuthService>(sdk_->getService("auth"));
  // The cast gives null if the service is absent or of another type. Nothing is subscribed then,
  // and requests stay queued.
  if (!authService_) return;
  // Cleared first so that a repeated initialization does not leave two sets of handlers.
  authHandlers_.Clear();
  authHandlers_.Add(authService_->OnAuthenticated.Subscribe(
      [this](const Velmora::Platform::IAuthService&, const Velmora::Platform::AuthEventArgs&) {
        OnSignedIn();
      }));
  authHandlers_.Add(authService_->OnAuthenticationFailed.Subscribe(
      [this](const Velmora::Platform::IAuthService&, const Velmora::Platform::NetErrorEventArgs&) {
        OnSignedIn();
      }));
}

// A failed sign-in must not keep the videos away, so both answers land here.
void ZephraMediationController::OnSignedIn() {
  // Must be set before the queues are emptied: otherwise PreloadAd and StartAd would queue each id
  // again and the loops would not end.
  mediationReady_ = true;
  mediation_ = std::dynamic_pointer_cast<MediationService>(sdk_->getService("mediation"));
  RegisterHandlers();
  while (!pendingForPreload_.empty()) {
    // Copied, because the erase below destroys the element.
    const std::string id = pendingForPreload_.front();
    pendingForPreload_.erase(pendingForPreload_.begin());
    PreloadAd(id);
  }
  while (!pendingForStart_.empty()) {
    const std::string id = pendingForStart_.front();
    pendingForStart_.erase(pendingForStart_.begin());
    StartAd(id);
  }
}

void ZephraMediationController::RegisterHandlers() {
  // A second sign-in answer registers again, and without this each event would be relayed twice.
  mediationHandlers_.Clear();
  if (!mediation_) return;
  MediationService& service = *mediation_;
  mediationHandlers_.Add(service.DidFailToPreload.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        // Drops the start that waited for this preload. If the id stayed listed, later StartAd
        // calls would return without requesting anything.
        std::erase(startWaitingList_, args.PlacementId);
        didFailPreload.Invoke(sender, args);
      }));
  mediationHandlers_.Add(service.DidFailToInit.Subscribe(
      [](const MediationService&, const Velmora::Platform::NetErrorEventArgs&) {}));
  mediationHandlers_.Add(
      service.DidPreload.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        // The id must be marked ready before StartAd runs, or StartAd would request another
        // preload instead of showing the ad.
        readyList_.insert(args.PlacementId);
        if (Contains(startWaitingList_, args.PlacementId)) {
          std::erase(startWaitingList_, args.PlacementId);
          StartAd(args.PlacementId);
        }
        didPreload.Invoke(sender, args);
      }));
  mediationHandlers_.Add(
      service.DidStop.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        didStop.Invoke(sender, args);
      }));
  mediationHandlers_.Add(
      service.DidStart.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        // A started ad is used up, so the next start has to preload again.
        readyList_.erase(args.PlacementId);
        didStart.Invoke(sender, args);
      }));
  mediationHandlers_.Add(service.DidFailToStart.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        didFailToStart.Invoke(sender, args);
      }));
  mediationHandlers_.Add(service.DidConfirmReward.Subscribe(
      [this](const MediationService& sender, const MediationEventArgs& args) {
        didConfirmReward.Invoke(sender, args);
      }));
  mediationHandlers_.Add(service.DidFailReward.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        didFailReward.Invoke(sender, args);
      }));
  mediationHandlers_.Add(service.DidChangeAvailability.Subscribe(
      [this](const MediationService&, const MediationEventArgs& args) {
        // Availability changes only update the ready list; no event is passed on.
        if (args.Availability) {
          readyList_.insert(args.PlacementId);
        } else {
          readyList_.erase(args.PlacementId);
        }
      }));
}

void ZephraMediationController::PreloadAd(const std::string& placementID) {
  if (!mediationReady_) {
    AppendOnce(pendingForPreload_, placementID);
    return;
  }
  Velmora::Platform::Log::Information("Zephra PreloadEvent: " + placementID);
  // mediation_ can be null even after sign-in, if the SDK gave no matching service. The request is
  // then logged and dropped.
  if (mediation_) mediation_->PreloadEvent(placementID, std::nullopt);
}

void ZephraMediationController::StartAd(const std::string& placementID) {
  if (!mediationReady_) {
    AppendOnce(pendingForStart_, placementID);
    return;
  }
  if (readyList_.contains(placementID)) {
    Velmora::Platform::Log::Information("Zephra StartEvent run : " + placementID);
    if (mediation_) mediation_->StartEvent(placementID, std::nullopt);
    return;
  }
  if (Contains(startWaitingList_, placementID)) return;
  // With nothing loaded, StartAd("FreeChest") lists the id here and preloads. When DidPreload
  // arrives, the id becomes ready and StartAd is called again, this time reaching StartEvent.
  startWaitingList_.push_back(placementID);
  PreloadAd(placementID);
}

void ZephraMediationController::StopAd(const std::string& placementID) {
  // A stop is not queued: before sign-in it has no effect, and a queued start stays queued.
  if (mediationReady_ && mediation_) mediation_->StopEvent(placementID);
}

// Empties only the lists kept here and tells the service nothing. A loaded ad counts as not ready
// until a preload or availability event reports it again.
void ZephraMediationController::DebugClearCache() {
  pendingForPreload_.clear();
  pendingForStart_.clear();
  startWaitingList_.clear();
  readyList_.clear();
}

// Ends the subscriptions whose handlers capture this. The destructor calls it as well, so it has
// to tolerate a second run.
void ZephraMediationController::Dispose() {
  clientStarted_.Dispose();
  authHandlers_.Clear();
  mediationHandlers_.Clear();
}

}  // namespace Velmora::Mintwell
