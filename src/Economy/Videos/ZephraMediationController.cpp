#include "Economy/Videos/ZephraMediationController.h"

#include <algorithm>

#include "Platform/Core/Log.h"

namespace Velmora::Mintwell {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

void AppendOnce(std::vector<std::string>& list, const std::string& id) {
  if (!Contains(list, id)) list.push_back(id);
}

}  // namespace

ZephraMediationController::ZephraMediationController(std::shared_ptr<Velmora::Platform::IBackendClient> sdk)
    : sdk(std::move(sdk)) {
  clientStarted = this->sdk->OnSDKInitialized.Subscribe([this] { OnClientStarted(); });
}

ZephraMediationController::~ZephraMediationController() { Dispose(); }

void ZephraMediationController::OnClientStarted() {
  authService = std::dynamic_pointer_cast<Velmora::Platform::IAuthService>(sdk->getService("auth"));
  if (!authService) return;
  authHandlers.Clear();
  authHandlers.Add(authService->OnAuthenticated.Subscribe(
      [this](const Velmora::Platform::IAuthService&, const Velmora::Platform::AuthEventArgs&) {
        OnSignedIn();
      }));
  authHandlers.Add(authService->OnAuthenticationFailed.Subscribe(
      [this](const Velmora::Platform::IAuthService&, const Velmora::Platform::NetErrorEventArgs&) {
        OnSignedIn();
      }));
}

// A failed sign-in must not keep the videos away, so both answers land here.
void ZephraMediationController::OnSignedIn() {
  mediationReady = true;
  mediation = std::dynamic_pointer_cast<MediationService>(sdk->getService("mediation"));
  RegisterHandlers();
  while (!pendingForPreload.empty()) {
    const std::string id = pendingForPreload.front();
    pendingForPreload.erase(pendingForPreload.begin());
    PreloadAd(id);
  }
  while (!pendingForStart.empty()) {
    const std::string id = pendingForStart.front();
    pendingForStart.erase(pendingForStart.begin());
    StartAd(id);
  }
}

void ZephraMediationController::RegisterHandlers() {
  mediationHandlers.Clear();
  if (!mediation) return;
  MediationService& service = *mediation;
  mediationHandlers.Add(service.DidFailToPreload.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        std::erase(startWaitingList, args.placementId);
        didFailPreload.Invoke(sender, args);
      }));
  mediationHandlers.Add(service.DidFailToInit.Subscribe(
      [](const MediationService&, const Velmora::Platform::NetErrorEventArgs&) {}));
  mediationHandlers.Add(
      service.DidPreload.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        readyList.insert(args.placementId);
        if (Contains(startWaitingList, args.placementId)) {
          std::erase(startWaitingList, args.placementId);
          StartAd(args.placementId);
        }
        didPreload.Invoke(sender, args);
      }));
  mediationHandlers.Add(
      service.DidStop.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        didStop.Invoke(sender, args);
      }));
  mediationHandlers.Add(
      service.DidStart.Subscribe([this](const MediationService& sender, const MediationEventArgs& args) {
        readyList.erase(args.placementId);
        didStart.Invoke(sender, args);
      }));
  mediationHandlers.Add(service.DidFailToStart.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        didFailToStart.Invoke(sender, args);
      }));
  mediationHandlers.Add(service.DidConfirmReward.Subscribe(
      [this](const MediationService& sender, const MediationEventArgs& args) {
        didConfirmReward.Invoke(sender, args);
      }));
  mediationHandlers.Add(service.DidFailReward.Subscribe(
      [this](const MediationService& sender, const MediationErrorEventArgs& args) {
        didFailReward.Invoke(sender, args);
      }));
  mediationHandlers.Add(service.DidChangeAvailability.Subscribe(
      [this](const MediationService&, const MediationEventArgs& args) {
        if (args.available) {
          readyList.insert(args.placementId);
        } else {
          readyList.erase(args.placementId);
        }
      }));
}

void ZephraMediationController::PreloadAd(const std::string& placementID) {
  if (!mediationReady) {
    AppendOnce(pendingForPreload, placementID);
    return;
  }
  Velmora::Platform::Log::Information("Zephra PreloadEvent: " + placementID);
  if (mediation) mediation->PreloadEvent(placementID, std::nullopt);
}

void ZephraMediationController::StartAd(const std::string& placementID) {
  if (!mediationReady) {
    AppendOnce(pendingForStart, placementID);
    return;
  }
  if (readyList.contains(placementID)) {
    Velmora::Platform::Log::Information("Zephra StartEvent run : " + placementID);
    if (mediation) mediation->StartEvent(placementID, std::nullopt);
    return;
  }
  if (Contains(startWaitingList, placementID)) return;
  startWaitingList.push_back(placementID);
  PreloadAd(placementID);
}

void ZephraMediationController::StopAd(const std::string& placementID) {
  if (mediationReady && mediation) mediation->StopEvent(placementID);
}

void ZephraMediationController::DebugClearCache() {
  pendingForPreload.clear();
  pendingForStart.clear();
  startWaitingList.clear();
  readyList.clear();
}

void ZephraMediationController::Dispose() {
  clientStarted.Dispose();
  authHandlers.Clear();
  mediationHandlers.Clear();
}

}  // namespace Velmora::Mintwell
