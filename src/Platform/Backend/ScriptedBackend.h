#pragma once
// Stand-ins for the back-end client and the dim layer, for running the video flow without the
// native client or a screen. Each placement can be scripted to answer with success, failure or
// silence; answers are queued and delivered by Deliver(), as the native client answers later, or
// at once when answerAtOnce is set (the game's stand-in, until it has one the player can watch).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Backend/BackendServices.h"
#include "Platform/Backend/IDimViewController.h"

namespace Velmora::Platform {

enum class ScriptedAnswer { Success, Failure, Silence };

// How the scripted mediation answers one placement.
struct PlacementScript {
  ScriptedAnswer preload = ScriptedAnswer::Success;
  ScriptedAnswer start = ScriptedAnswer::Success;
  ScriptedAnswer reward = ScriptedAnswer::Success;  // Silence: the video stops without a verdict
};

class ScriptedMediationService final : public IMediationService {
 public:
  void PreloadEvent(const std::string& placementId, const OptData& optData) override;
  void StartEvent(const std::string& placementId, const OptData& optData) override;
  void StopEvent(const std::string& placementId) override;
  void SuppressEvents(bool flag) override { suppressed = flag; }
  void messageDispatch(const std::string&, const std::vector<std::string>&) override {}

  // Runs the queued answers, and those they cause, in order; returns how many ran.
  int Deliver();
  void Queue(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
  // Raise one event now, as the native client would.
  void RaisePreloaded(const std::string& placementId);
  void RaisePreloadFailed(const std::string& placementId);
  void RaiseAvailability(const std::string& placementId, bool available);
  void RaiseStopped(const std::string& placementId);

  std::map<std::string, PlacementScript> scripts;  // placements not listed answer with success
  std::vector<std::string> requests;               // "preload:id", "start:id", "stop:id" in order
  bool suppressed = false;
  // Each request's answers (and those they cause) are delivered before the request returns.
  bool answerAtOnce = false;

 private:
  const PlacementScript& ScriptOf(const std::string& placementId);
  void AnswerIfAtOnce();
  std::deque<std::function<void()>> pending_;
  bool delivering_ = false;
  PlacementScript default_;
};

class ScriptedAuthService final : public IAuthService {
 public:
  void messageDispatch(const std::string&, const std::vector<std::string>&) override {}
  // Signs the account of that id in.
  void Succeed(const std::string& uid = "player");
  void Fail(int64_t errorCode = 1);
};

class ScriptedBackendClient final : public IBackendClient {
 public:
  ScriptedBackendClient();
  std::shared_ptr<IBackendService> getService(const std::string& name) override;
  void Start() { OnSDKInitialized.Invoke(); }

  std::shared_ptr<ScriptedAuthService> auth = std::make_shared<ScriptedAuthService>();
  std::shared_ptr<ScriptedMediationService> mediation = std::make_shared<ScriptedMediationService>();
};

// The counted dim layer: sorting order 20001 + 2 x the count before a dim; shown from the
// first dim until the last dismiss. Dialogs opened on it each get their own sorting order, two
// above the top open one (20002 first), and while any is open the dim sits just under the top
// dialog, whoever asked for it.
class CountingDimLayer final : public IDimViewController {
 public:
  static constexpr int SORTING_ORDER = 20000;

  void Dim() override;
  void Dismiss() override;
  // Returns the opened dialog's sorting order.
  int OpenDialog();
  void CloseDialog(int order);

  int counter = 0;
  int sortingOrder = 0;
  bool shown = false;
  // Sorting orders of the open dialogs, lowest first.
  std::vector<int> openDialogs;

 private:
  void Reorder();
};

}  // namespace Velmora::Platform
