/*
 * Plays the native client in memory: it takes the calls a bridge would carry, records them, checks
 * argument kinds and answers with messages sent through the game loop. Call routes by the target
 * object, CallService by the service id, and Answer picks a scripted or default outcome. Service
 * answers go out if a listener of that service is registered when they are sent, and a message is
 * dropped unless setGameObjectName was called before its delivery. Pending work holds weak
 * references to this object, so it must be owned by a shared_ptr or nothing is delivered.
 */
#include "Services/Zephra/NativeClientStandIn.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Loop/GameLoop.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Zephra {

using Platform::NativeArgs;
using Platform::NativeObject;
using Platform::NativeRef;
using Platform::NativeValue;

namespace {

constexpr const char* JsonObjectClass = "org/json/JSONObject";
constexpr const char* PrefsClass = "com/velmora/zephra/ConsentPrefs";
constexpr const char* NoData = "{}";

// A vector keeps the order of the puts and both entries of a repeated key, unlike a real map.
class MapObject final : public NativeObject {
 public:
  MapObject() : NativeObject(NativeClasses::HashMap) {}
  std::vector<std::pair<std::string, std::string>> entries;
};

// Remembers which service it was made for, so that CallService can refuse it at another one.
class ListenerObject final : public NativeObject {
 public:
  ListenerObject(const std::string& className, std::string service)
      : NativeObject(className), service(std::move(service)) {}
  std::string service;
};

// Serves both as the JSON object, whose text is kept unparsed, and as the consent preferences,
// whose getters Call recognises by class name.
class TextObject final : public NativeObject {
 public:
  TextObject(const std::string& className, std::string text)
      : NativeObject(className), text(std::move(text)) {}
  std::string text;
};

[[noreturn]] void Missing(const std::string& target, const std::string& method) {
  throw Platform::InvalidOperationException("The native side has no method " + method + " on " + target);
}

// A missing argument and one of another kind fail alike. Callers that drop the result want just
// this check.
template <class T>
const T& ArgOf(const NativeArgs& args, std::size_t index, const std::string& method) {
  if (index < args.size())
    if (const T* value = std::get_if<T>(&args[index])) return *value;
  throw Platform::InvalidOperationException("The native method " + method + " got arguments of other kinds");
}

bool IsNull(const NativeArgs& args, std::size_t index) {
  return index < args.size() && std::holds_alternative<std::monostate>(args[index]);
}

std::string Failure(const std::string& prefix, const NativeAnswer& answer) {
  return prefix + std::to_string(answer.status) + "|" + std::to_string(answer.errorCode) + "|" +
         answer.refId + "|" + answer.message;
}

}  // namespace

class NativeClientStandIn::ServiceObject final : public NativeObject {
 public:
  // The base is initialised before the member, so the class name is built before id is moved from.
  explicit ServiceObject(std::string id) : NativeObject("com/velmora/zephra/" + id), id(std::move(id)) {}
  std::string id;
};

NativeAnswer NativeAnswer::Succeed(double delaySeconds) {
  NativeAnswer answer;
  answer.delaySeconds = delaySeconds;
  return answer;
}

NativeAnswer NativeAnswer::Fail(int32_t status, int64_t errorCode, std::string refId, std::string message,
                                double delaySeconds) {
  NativeAnswer answer;
  answer.kind = NativeAnswerKind::Failure;
  answer.status = status;
  answer.errorCode = errorCode;
  answer.refId = std::move(refId);
  answer.message = std::move(message);
  answer.delaySeconds = delaySeconds;
  return answer;
}

NativeAnswer NativeAnswer::Silent() {
  NativeAnswer answer;
  answer.kind = NativeAnswerKind::Silence;
  return answer;
}

// The texts are whole messages, method included, and are posted whether or not a listener is
// registered.
NativeAnswer NativeAnswer::Send(std::vector<std::string> texts, double delaySeconds) {
  NativeAnswer answer;
  answer.kind = NativeAnswerKind::Raw;
  answer.texts = std::move(texts);
  answer.delaySeconds = delaySeconds;
  return answer;
}

// One object per service is made up front and kept, so repeated getService calls give the same
// one.
NativeClientStandIn::NativeClientStandIn(Platform::GameLoop& loop) : loop_(loop) {
  for (const char* id : {Analytics::SERVICE_NAME, Auth::SERVICE_NAME, Consent::SERVICE_NAME,
                         Locale::SERVICE_NAME, Mediation::SERVICE_NAME})
    services_[id] = std::make_shared<ServiceObject>(id);
}

// A script stays in force for each later call of the operation until another replaces it.
void NativeClientStandIn::Script(const std::string& operation, NativeAnswer answer) {
  scripts_[operation] = std::move(answer);
}

NativeValue NativeClientStandIn::CallStatic(const std::string& className, const std::string& method,
                                            const NativeArgs& args) {
  // Recorded before it is handled, so a call that ends in an exception shows up too.
  calls_.push_back({className, method, args});
  if (className == NativeClasses::ZephraSDK && method == "getService") {
    // An unknown id gives a null reference instead of throwing here; NativeCalls::Service turns it
    // into an exception.
    const auto found = services_.find(ArgOf<std::string>(args, 0, method));
    return found == services_.end() ? NativeRef() : NativeRef(found->second);
  }
  const bool bridge = className == NativeClasses::Bridge || className == NativeClasses::BridgeDotted;
  if (bridge && method == "setGameObjectName") {
    gameObjectName_ = ArgOf<std::string>(args, 0, method);
    return {};
  }
  if (bridge && method == "stringToJSONObject") {
    // Null has to be answered first, since ArgOf would refuse it as not being a string.
    if (IsNull(args, 0)) return {};
    return NativeRef(std::make_shared<TextObject>(JsonObjectClass, ArgOf<std::string>(args, 0, method)));
  }
  Missing(className, method);
}

NativeRef NativeClientStandIn::NewObject(const std::string& className, const NativeArgs& args) {
  calls_.push_back({className, "<init>", args});
  if (className == NativeClasses::HashMap) return std::make_shared<MapObject>();
  if (className == NativeClasses::AuthServiceListener)
    return std::make_shared<ListenerObject>(className, Auth::SERVICE_NAME);
  if (className == NativeClasses::MediationServiceListener)
    return std::make_shared<ListenerObject>(className, Mediation::SERVICE_NAME);
  Missing(className, "<init>");
}

NativeValue NativeClientStandIn::Call(const NativeRef& target, const std::string& method,
                                      const NativeArgs& args, const std::string& signature) {
  if (!target)
    throw Platform::InvalidOperationException("The native method " + method + " was called on null");
  // Service calls are recorded under the short service id, other calls under the class name;
  // CallsOf must be asked with the same.
  if (auto* service = dynamic_cast<ServiceObject*>(target.get())) {
    calls_.push_back({service->id, method, args});
    return CallService(*service, method, args);
  }
  calls_.push_back({target->ClassName(), method, args});
  if (auto* map = dynamic_cast<MapObject*>(target.get());
      map && method == "put" && signature == NativeClasses::PutSignature) {
    map->entries.emplace_back(ArgOf<std::string>(args, 0, method), ArgOf<std::string>(args, 1, method));
    return {};
  }
  // The getters read the current fields, not a snapshot: preferences fetched before
  // showConsentDialog report the dialog as shown afterwards.
  if (target->ClassName() == PrefsClass) {
    if (method == "getGDPRDialogShown") return gdprDialogShown;
    if (method == "getAnalyticsAllowed") return analyticsAllowed;
    if (method == "getTargetedAdsAllowed") return targetedAdsAllowed;
  }
  Missing(target->ClassName(), method);
}

NativeValue NativeClientStandIn::CallService(const ServiceObject& service, const std::string& method,
                                             const NativeArgs& args) {
  if (method == "registerListener" || method == "removeListener") {
    // A null reference fails the cast too and is refused like a foreign listener.
    const auto* listener = dynamic_cast<const ListenerObject*>(ArgOf<NativeRef>(args, 0, method).get());
    if (listener == nullptr || listener->service != service.id)
      throw Platform::InvalidOperationException("The " + service.id +
                                                " service got another service's listener");
    // Just the service id is kept, not the listener, so one removal ends delivery however many
    // listeners were registered.
    if (method == "registerListener") {
      listening_.insert(service.id);
    } else {
      listening_.erase(service.id);
    }
    return {};
  }
  if (service.id == Auth::SERVICE_NAME) return CallAuth(method, args);
  if (service.id == Mediation::SERVICE_NAME) return CallMediation(method, args);
  if (service.id == Analytics::SERVICE_NAME) {
    if (method == "startSession" || method == "logEvent" || method == "setLogEventFilter" ||
        method == "setCustomerID")
      return {};
  }
  if (service.id == Consent::SERVICE_NAME) {
    if (method == "getConsentPrefs") return NativeRef(std::make_shared<TextObject>(PrefsClass, ""));
    if (method == "showConsentDialog") {
      gdprDialogShown = true;
      return {};
    }
    if (method == "overrideIsEU" || method == "clearIsEU") return {};
  }
  if (service.id == Locale::SERVICE_NAME && method == "getCurrentLocale") return currentLocale;
  Missing(service.id, method);
}

NativeValue NativeClientStandIn::CallAuth(const std::string& method, const NativeArgs& args) {
  if (method == "overrideEndpoint") {
    ArgOf<std::string>(args, 0, method);
    return {};
  }
  if (method == "authenticate") {
    ArgOf<std::vector<std::string>>(args, 2, method);
    // accountJson is copied into the message now, so changing it during the delay does not alter
    // this answer.
    Answer("auth.authenticate", Auth::SERVICE_NAME, "auth://onAuthenticationFailed#", "",
           {"auth://onAuthenticated#" + accountJson});
    return {};
  }
  if (method == "linkIdentity") {
    ArgOf<std::string>(args, 0, method);
    Answer("auth.linkIdentity", Auth::SERVICE_NAME, "auth://onLinkIdentityFailed#", "",
           {"auth://onLinkIdentity#"});
    return {};
  }
  Missing(Auth::SERVICE_NAME, method);
}

NativeValue NativeClientStandIn::CallMediation(const std::string& method, const NativeArgs& args) {
  if (method == "suppressEvents") {
    ArgOf<bool>(args, 0, method);
    return {};
  }
  if (method != "preloadEvent" && method != "startEvent" && method != "stopEvent")
    Missing(Mediation::SERVICE_NAME, method);
  const std::string placement = ArgOf<std::string>(args, 0, method);
  const std::string prefix = "mediation://";
  if (method == "preloadEvent") {
    Answer("mediation.preloadEvent", Mediation::SERVICE_NAME, prefix + "didFailToPreload#", placement + "|",
           {prefix + "didPreload#" + placement + "|" + NoData});
  } else if (method == "stopEvent") {
    // didStop is sent whether or not a video was playing, and scripts do not apply to it.
    if (screen_ && screen_->Playing()) screen_->Stop();
    SendFor(Mediation::SERVICE_NAME, prefix + "didStop#" + placement + "|" + NoData, answerDelaySeconds);
  } else {
    // Success is handled here because it goes on to play a video; the other kinds go through
    // Answer, whose success list can then stay empty.
    const NativeAnswer answer = scripts_.count("mediation.startEvent") != 0
                                    ? scripts_.at("mediation.startEvent")
                                    : NativeAnswer::Succeed(answerDelaySeconds);
    if (answer.kind != NativeAnswerKind::Success) {
      Answer("mediation.startEvent", Mediation::SERVICE_NAME, prefix + "didFailToStart#", placement + "|",
             {});
      return {};
    }
    SendFor(Mediation::SERVICE_NAME, prefix + "didStart#" + placement + "|" + NoData, answer.delaySeconds);
    std::weak_ptr<NativeClientStandIn> self = weak_from_this();
    // The video begins after the same delay as didStart. With a delay of 1, videoSeconds of 5 and
    // no screen, it ends 6 seconds after the call.
    timers_.Add(loop_.Scheduler().Schedule(answer.delaySeconds, [self, placement] {
      if (auto live = self.lock()) live->PlayVideo(placement);
    }));
  }
  return {};
}

void NativeClientStandIn::Answer(const std::string& operation, const std::string& service,
                                 const std::string& failureMethod, const std::string& failurePrefix,
                                 const std::vector<std::string>& success) {
  const auto found = scripts_.find(operation);
  const NativeAnswer answer =
      found != scripts_.end() ? found->second : NativeAnswer::Succeed(answerDelaySeconds);
  switch (answer.kind) {
    case NativeAnswerKind::Success:
      for (const std::string& text : success) SendFor(service, text, answer.delaySeconds);
      break;
    case NativeAnswerKind::Failure:
      SendFor(service, Failure(failureMethod + failurePrefix, answer), answer.delaySeconds);
      break;
    case NativeAnswerKind::Silence:
      break;
    case NativeAnswerKind::Raw:
      for (const std::string& text : answer.texts) Post(text, answer.delaySeconds);
      break;
  }
}

void NativeClientStandIn::PlayVideo(const std::string& placementId) {
  std::weak_ptr<NativeClientStandIn> self = weak_from_this();
  if (screen_) {
    screen_->Play(placementId, videoSeconds, [self, placementId](Platform::VideoAdOutcome outcome) {
      if (auto live = self.lock()) live->EndVideo(placementId, outcome);
    });
    return;
  }
  // Without a screen a timer takes the place of the video, and headlessOutcome is read when it
  // ends, so it can still be changed while the video runs.
  timers_.Add(loop_.Scheduler().Schedule(videoSeconds, [self, placementId] {
    if (auto live = self.lock()) live->EndVideo(placementId, live->headlessOutcome);
  }));
}

void NativeClientStandIn::EndVideo(const std::string& placementId, Platform::VideoAdOutcome outcome) {
  const std::string prefix = std::string("mediation://");
  // The reward is posted before didStop, ahead of the message that closes the placement. Outcomes
  // other than Watched send didStop alone.
  if (outcome == Platform::VideoAdOutcome::Watched)
    SendFor(Mediation::SERVICE_NAME,
            prefix + "didConfirmReward#" + placementId + "|" + NoData + "|" + rewardsJson, 0.0);
  SendFor(Mediation::SERVICE_NAME, prefix + "didStop#" + placementId + "|" + NoData, 0.0);
}

void NativeClientStandIn::ChangeAvailability(const std::string& placementId, bool available) {
  SendFor(Mediation::SERVICE_NAME,
          "mediation://didChangeAvailability#" + placementId + "|" + NoData + "|" + (available ? "1" : "0"),
          0.0);
}

void NativeClientStandIn::Send(const std::string& text, double delaySeconds) { Post(text, delaySeconds); }

std::vector<NativeCall> NativeClientStandIn::CallsOf(const std::string& target,
                                                     const std::string& method) const {
  std::vector<NativeCall> found;
  for (const NativeCall& call : calls_)
    if (call.target == target && call.method == method) found.push_back(call);
  return found;
}

// The listener is looked for at sending time: removing it during the delay does not hold the
// message back, and registering it then comes too late.
void NativeClientStandIn::SendFor(const std::string& service, const std::string& text, double delaySeconds) {
  if (listening_.contains(service)) Post(text, delaySeconds);
}

void NativeClientStandIn::Post(const std::string& text, double delaySeconds) {
  std::weak_ptr<NativeClientStandIn> self = weak_from_this();
  auto deliver = [self, text] {
    // Checked at delivery, so a message posted before setGameObjectName still arrives if the name
    // is set by then.
    auto live = self.lock();
    if (!live || live->gameObjectName_.empty()) return;
    live->MessageReceived.Invoke(Platform::NativeMessage{live->gameObjectName_, "dispatch", text});
  };
  // Even an undelayed message goes through the dispatcher instead of being raised directly by the
  // call that caused it.
  if (delaySeconds <= 0.0) {
    loop_.Dispatcher().Post(std::move(deliver));
    return;
  }
  Platform::MainThreadDispatcher& dispatcher = loop_.Dispatcher();
  // The timer captures the dispatcher, not this object, whose lifetime deliver checks itself.
  // Being mutable lets the closure be moved out, which suits a timer that fires once.
  timers_.Add(loop_.Scheduler().Schedule(delaySeconds, [&dispatcher, deliver = std::move(deliver)]() mutable {
    dispatcher.Post(std::move(deliver));
  }));
}

}  // namespace Velmora::Zephra
