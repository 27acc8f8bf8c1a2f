/*
 * Plays the back end and the dim layer from scripts and counters. A preload or start request is
 * logged, then its scripted events are queued as closures in one deque, which Deliver drains in
 * order, either when called or within the request when answerAtOnce is set. The Raise methods skip
 * the queue and fire at once. The dim layer recomputes its sorting order from the dim count and
 * the open dialogs whenever either changes while it is shown.
 */
#include "Platform/Backend/ScriptedBackend.h"

#include <algorithm>
#include <utility>

#include "Platform/Backend/ZephraAccount.h"

namespace Velmora::Platform {

namespace {

MediationEventArgs Args(const std::string& placementId) { return MediationEventArgs(placementId, nullptr); }

MediationErrorEventArgs Error(const std::string& placementId, const std::string& message) {
  return MediationErrorEventArgs(placementId, 500, 1, "nil", message);
}

}  // namespace

// Looks up with find, so asking about an unlisted placement adds no entry to the scripts.
const PlacementScript& ScriptedMediationService::ScriptOf(const std::string& placementId) {
  const auto found = scripts.find(placementId);
  return found == scripts.end() ? default_ : found->second;
}

void ScriptedMediationService::PreloadEvent(const std::string& placementId, const OptData&) {
  requests.push_back("preload:" + placementId);
  switch (ScriptOf(placementId).preload) {
    case ScriptedAnswer::Success:
      Queue([this, placementId] { RaisePreloaded(placementId); });
      break;
    case ScriptedAnswer::Failure:
      Queue([this, placementId] { RaisePreloadFailed(placementId); });
      break;
    case ScriptedAnswer::Silence:
      break;
  }
  AnswerIfAtOnce();
}

void ScriptedMediationService::StartEvent(const std::string& placementId, const OptData&) {
  requests.push_back("start:" + placementId);
  const PlacementScript script = ScriptOf(placementId);
  // A silent start returns before the at-once delivery, so answers already waiting stay queued.
  if (script.start == ScriptedAnswer::Silence) return;
  if (script.start == ScriptedAnswer::Failure) {
    Queue([this, placementId] { DidFailToStart.Invoke(*this, Error(placementId, "no fill")); });
    AnswerIfAtOnce();
    return;
  }
  // Listeners get the start, then the reward verdict if one is scripted, then the stop; a refused
  // reward still ends with a stop.
  Queue([this, placementId] { DidStart.Invoke(*this, Args(placementId)); });
  if (script.reward == ScriptedAnswer::Success) {
    Queue([this, placementId] { DidConfirmReward.Invoke(*this, Args(placementId)); });
  } else if (script.reward == ScriptedAnswer::Failure) {
    Queue([this, placementId] { DidFailReward.Invoke(*this, Error(placementId, "reward refused")); });
  }
  Queue([this, placementId] { RaiseStopped(placementId); });
  AnswerIfAtOnce();
}

void ScriptedMediationService::AnswerIfAtOnce() {
  // A request made while answers run joins the queue those answers drain.
  if (answerAtOnce && !delivering_) Deliver();
}

void ScriptedMediationService::StopEvent(const std::string& placementId) {
  requests.push_back("stop:" + placementId);
}

int ScriptedMediationService::Deliver() {
  int delivered = 0;
  // Only the outermost call clears the flag. A Deliver made from inside an answer sees it already
  // set, drains what is left and leaves the flag for the outer call.
  const bool outer = !std::exchange(delivering_, true);
  while (!pending_.empty()) {
    // Taken off the queue before it runs, because an answer may queue more or drain the queue
    // itself.
    auto answer = std::move(pending_.front());
    pending_.pop_front();
    answer();
    ++delivered;
  }
  if (outer) delivering_ = false;
  return delivered;
}

void ScriptedMediationService::RaisePreloaded(const std::string& placementId) {
  DidPreload.Invoke(*this, Args(placementId));
}

void ScriptedMediationService::RaisePreloadFailed(const std::string& placementId) {
  DidFailToPreload.Invoke(*this, Error(placementId, "no fill"));
}

void ScriptedMediationService::RaiseAvailability(const std::string& placementId, bool available) {
  DidChangeAvailability.Invoke(*this, MediationEventArgs(placementId, nullptr, available));
}

void ScriptedMediationService::RaiseStopped(const std::string& placementId) {
  DidStop.Invoke(*this, Args(placementId));
}

void ScriptedAuthService::Succeed(const std::string& uid) {
  auto account = std::make_shared<ZephraAccount>();
  account->UID = uid;
  OnAuthenticated.Invoke(*this, AuthEventArgs{account});
}

void ScriptedAuthService::Fail(int64_t errorCode) {
  NetErrorEventArgs args;
  args.ErrorCode = errorCode;
  OnAuthenticationFailed.Invoke(*this, args);
}

ScriptedBackendClient::ScriptedBackendClient() = default;

std::shared_ptr<IBackendService> ScriptedBackendClient::getService(const std::string& name) {
  if (name == "auth") return auth;
  if (name == "mediation") return mediation;
  // Any other name gives null, so callers must check.
  return nullptr;
}

void CountingDimLayer::Dim() {
  ++counter;
  shown = true;
  Reorder();
}

void CountingDimLayer::Dismiss() {
  // The last dismiss hides the layer, and a surplus one at zero leaves the count at zero instead
  // of going negative.
  if (counter <= 1) {
    counter = 0;
    shown = false;
    return;
  }
  --counter;
  Reorder();
}

int CountingDimLayer::OpenDialog() {
  // The first dialog gets 20002 and the next 20004. Each is two above the current last, so the
  // list stays ascending; closing 20004 lets the next dialog reuse it.
  const int order = (openDialogs.empty() ? SORTING_ORDER : openDialogs.back()) + 2;
  openDialogs.push_back(order);
  // While hidden the order can wait, since the next Dim recomputes it.
  if (shown) Reorder();
  return order;
}

void CountingDimLayer::CloseDialog(int order) {
  std::erase(openDialogs, order);
  if (shown) Reorder();
}

void CountingDimLayer::Reorder() {
  // Without dialogs, one dim gives 20001 and two give 20003. With a top dialog at 20004 the dim
  // sits at 20003, whatever the count.
  sortingOrder = openDialogs.empty() ? SORTING_ORDER - 1 + 2 * counter : openDialogs.back() - 1;
}

}  // namespace Velmora::Platform
