#pragma once
// The back-end client's native side as this machine has it: a stand-in that accepts every call
// the client makes and answers each service in the native client's message format
// ("<service>://<method>#<arguments>"), posted to the main thread, after a delay. Each answered
// operation ("auth.authenticate", "auth.linkIdentity", "mediation.preloadEvent",
// "mediation.startEvent") follows its script: success, a failure with
// status, code, reference and message, silence, or raw texts sent instead. A started video plays
// on the video screen when one is given (else it ends as `headlessOutcome` after its length):
// watched, it confirms its reward and stops; skipped, it only stops. Every call is recorded.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Backend/IVideoAdScreen.h"
#include "Platform/Native/NativeBridge.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace Velmora::Platform {
class GameLoop;
}

namespace Velmora::Zephra {

enum class NativeAnswerKind { Success, Failure, Silence, Raw };

struct NativeAnswer {
  NativeAnswerKind kind = NativeAnswerKind::Success;
  double delaySeconds = 0.0;
  // A failure as the native side reports it; "nil" is its word for no reference or message.
  int32_t status = 0;
  int64_t errorCode = 0;
  std::string refId = "nil";
  std::string message = "nil";
  // Raw: whole messages sent in place of the answer, in order.
  std::vector<std::string> texts;

  static NativeAnswer Succeed(double delaySeconds = 0.0);
  static NativeAnswer Fail(int32_t status, int64_t errorCode, std::string refId, std::string message,
                           double delaySeconds = 0.0);
  static NativeAnswer Silent();
  static NativeAnswer Send(std::vector<std::string> texts, double delaySeconds = 0.0);
};

struct NativeCall {
  std::string target;  // a class for static calls and new objects, a service id, or an object's class
  std::string method;
  Platform::NativeArgs args;
};

class NativeClientStandIn final : public Platform::INativeBridge,
                                  public std::enable_shared_from_this<NativeClientStandIn> {
 public:
  // The loop posts and delays the messages; it must outlive the stand-in's answers.
  explicit NativeClientStandIn(Platform::GameLoop& loop);

  Platform::NativeValue CallStatic(const std::string& className, const std::string& method,
                                   const Platform::NativeArgs& args) override;
  Platform::NativeRef NewObject(const std::string& className, const Platform::NativeArgs& args) override;
  Platform::NativeValue Call(const Platform::NativeRef& target, const std::string& method,
                             const Platform::NativeArgs& args, const std::string& signature = {}) override;

  // Replaces the script of one operation; unscripted operations succeed after `answerDelaySeconds`.
  void Script(const std::string& operation, NativeAnswer answer);
  // Where started videos play; none: they end by themselves.
  void SetVideoScreen(std::shared_ptr<Platform::IVideoAdScreen> screen) { screen_ = std::move(screen); }
  // The native side changing its mind about a placement, as it may at any time.
  void ChangeAvailability(const std::string& placementId, bool available);
  // Posts a whole message as it is, to whoever receives the client's messages.
  void Send(const std::string& text, double delaySeconds = 0.0);

  const std::vector<NativeCall>& Calls() const { return calls_; }
  std::vector<NativeCall> CallsOf(const std::string& target, const std::string& method) const;
  const std::string& GameObjectName() const { return gameObjectName_; }

  // The native side's own state and answers.
  double answerDelaySeconds = 0.0;
  double videoSeconds = 5.0;
  Platform::VideoAdOutcome headlessOutcome = Platform::VideoAdOutcome::Watched;
  std::string accountJson = R"({"uid":"desktop-player","ids":[{"idType":"uid","uid":"desktop-player"}]})";
  std::string rewardsJson = R"([{"type":"video","qty":1}])";
  std::string currentLocale = "en_US";
  bool gdprDialogShown = false;
  bool analyticsAllowed = true;
  bool targetedAdsAllowed = false;

 private:
  class ServiceObject;

  Platform::NativeValue CallService(const ServiceObject& service, const std::string& method,
                                    const Platform::NativeArgs& args);
  Platform::NativeValue CallAuth(const std::string& method, const Platform::NativeArgs& args);
  Platform::NativeValue CallMediation(const std::string& method, const Platform::NativeArgs& args);
  // Answers an operation by its script; `success` gives the texts of a success.
  void Answer(const std::string& operation, const std::string& service, const std::string& failureMethod,
              const std::string& failurePrefix, const std::vector<std::string>& success);
  void PlayVideo(const std::string& placementId);
  void EndVideo(const std::string& placementId, Platform::VideoAdOutcome outcome);
  // A message of a service goes out only while that service's listener is registered.
  void SendFor(const std::string& service, const std::string& text, double delaySeconds);
  void Post(const std::string& text, double delaySeconds);

  Platform::GameLoop& loop_;
  std::map<std::string, NativeAnswer> scripts_;
  std::map<std::string, std::shared_ptr<ServiceObject>> services_;
  std::set<std::string> listening_;
  std::vector<NativeCall> calls_;
  std::string gameObjectName_;
  std::shared_ptr<Platform::IVideoAdScreen> screen_;
  Platform::CompositeDisposable timers_;  // answers still to come end with the stand-in
};

}  // namespace Velmora::Zephra
