/*
 * Passes sign-in requests to the native service through native_ and turns the messages it sends
 * back into events. messageDispatch picks the event from the method name; account results are then
 * parsed from JSON into an account with its identities, while failures are read from four
 * arguments by position. The listener made in the constructor is the one the destructor removes,
 * so mListener_ must stay unchanged between the two. The deserialize functions are static and hold
 * no state.
 */
#include "Services/Zephra/ZephraServiceImpl.h"

#include <nlohmann/json.hpp>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Services/Zephra/MessageArgs.h"
#include "Services/Zephra/Redaction.h"

namespace Velmora::Zephra {

using nlohmann::json;
using Platform::Log;

namespace {

// The ids joined with "," and split again, so an id holding a "," reaches the native side as two.
std::vector<std::string> SplitServices(const std::vector<std::string>& services) {
  return Split(Join(services, ','), ',');
}

// The value under a key that must be there; text only when it is text.
std::optional<std::string> TextAt(const json& object, const char* key) {
  // On a value that is not an object, find also gives end(), so that case throws like a missing
  // key. {"uid": 7} yields no text, {} throws.
  const auto found = object.find(key);
  if (found == object.end())
    throw Platform::KeyNotFoundException(std::string("The key \"") + key + "\" is missing");
  return found->is_string() ? std::optional<std::string>(found->get<std::string>()) : std::nullopt;
}

// The match is exact: "nil" becomes no value, while "" and "Nil" stay as text.
std::optional<std::string> NilIsAbsent(const std::string& text) {
  return text == "nil" ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

ZephraServiceImpl::ZephraServiceImpl(std::shared_ptr<Platform::INativeBridge> bridge)
    : native_(std::move(bridge), Auth::SERVICE_NAME) {
  mListener_ = native_.New(NativeClasses::AuthServiceListener);
  native_.Call("registerListener", {mListener_});
}

ZephraServiceImpl::~ZephraServiceImpl() {
  try {
    // An exception leaving a destructor would end the program, so a failed removal is logged and
    // goes no further.
    native_.Call("removeListener", {mListener_});
  } catch (const std::exception& error) {
    Log::Exception(error, "The back-end sign-in listener could not be removed");
  }
}

void ZephraServiceImpl::SetEndpoint(const std::string& endpoint) {
  native_.Call("overrideEndpoint", {endpoint});
}

void ZephraServiceImpl::Authenticate(const std::string& apiKey, const std::string& secret,
                                     const std::vector<std::string>& services,
                                     const std::shared_ptr<ZephraIdentity>& ident) {
  // With no identity an empty value is still passed, so the native call keeps its four arguments.
  // Both branches are spelled out as NativeValue because the conditional needs one common type.
  const Platform::NativeValue identity =
      ident ? Platform::NativeValue(ident->ToJson()) : Platform::NativeValue(std::monostate{});
  native_.Call("authenticate", {apiKey, secret, SplitServices(services), identity});
}

void ZephraServiceImpl::LinkIdentity(const ZephraIdentity& altId) {
  native_.Call("linkIdentity", {altId.ToJson()});
}

void ZephraServiceImpl::messageDispatch(const std::string& method, const std::vector<std::string>& args) {
  // Accounts carry passwords and tokens: the log shows every argument with those values hidden.
  Log::Information("[Dispatch: AUTH][" + method + "][" + RedactSecrets(Join(args)) + "]");
  if (method == "onAuthenticated") {
    RaiseAccount(OnAuthenticated, args, method);
  } else if (method == "onAuthenticationRenewed") {
    RaiseAccount(OnAuthenticationRenewed, args, method);
  } else if (method == "onAuthenticationFailed") {
    RaiseFailure(OnAuthenticationFailed, args, method);
  } else if (method == "onLinkIdentityFailed") {
    RaiseFailure(OnLinkIdentityFailed, args, method);
  } else if (method == "onLinkIdentity") {
    // This message carries nothing that is read: the event is raised with the service alone.
    if (OnLinkIdentity.HasSubscribers()) OnLinkIdentity.Invoke(*this);
  } else {
    Log::Warning("Warning - Unrecognized dispatch received: " + method);
  }
}

void ZephraServiceImpl::RaiseAccount(AuthEvent<Platform::AuthEventArgs>& event,
                                     const std::vector<std::string>& args, const std::string& method) {
  // Checked before the arguments are read, so a message without subscribers is dropped even when
  // its arguments are malformed.
  if (!event.HasSubscribers()) return;
  const std::string& text = Arg(args, 0, "auth://" + method);
  auto account = deserializeAccount(text);
  // Text that is not a JSON object ends here with a warning, whereas an object without "uid" or
  // "ids" has already thrown out of deserializeAccount.
  if (!account) {
    Log::Warning("Warning - could not deserialize " + RedactSecrets(text));
    return;
  }
  event.Invoke(*this, Platform::AuthEventArgs{std::move(account)});
}

void ZephraServiceImpl::RaiseFailure(AuthEvent<Platform::NetErrorEventArgs>& event,
                                     const std::vector<std::string>& args, const std::string& method) {
  if (!event.HasSubscribers()) return;
  const std::string where = "auth://" + method;
  Platform::NetErrorEventArgs error;
  // The order is status, error code, reference id, message: {"401", "12", "nil", "denied"} gives
  // Status 401, ErrorCode 12, no RefId and Msg "denied". The two numbers must parse; the two texts
  // may be absent as "nil".
  error.Status = ParseInt32(Arg(args, 0, where), where);
  error.ErrorCode = ParseInt64(Arg(args, 1, where), where);
  error.RefId = NilIsAbsent(Arg(args, 2, where));
  error.Msg = NilIsAbsent(Arg(args, 3, where));
  event.Invoke(*this, error);
}

std::shared_ptr<ZephraAccount> ZephraServiceImpl::deserializeAccount(
    const std::optional<std::string>& jsonstr) {
  if (!jsonstr) return nullptr;
  // The false turns off parse exceptions: bad text gives a discarded value, which the is_object
  // test below rejects.
  const json parsed = json::parse(*jsonstr, nullptr, false);
  if (!parsed.is_object()) return nullptr;
  auto account = std::make_shared<ZephraAccount>();
  account->UID = TextAt(parsed, "uid");
  const auto ids = parsed.find("ids");
  if (ids == parsed.end()) throw Platform::KeyNotFoundException("The key \"ids\" is missing");
  // An "ids" that is not an array leaves the account without identities. Unusable elements are
  // passed over one by one: [5, {"idType":"svc","uid":"a"}, {"idType":"uid","uid":"b"}] adds just
  // the identity "b".
  if (ids->is_array())
    for (const json& element : *ids)
      if (element.is_object())
        if (auto identity = identityFromJSON(&element)) account->addIdentity(std::move(identity));
  return account;
}

std::shared_ptr<ZephraIdentity> ZephraServiceImpl::deserializeIdentity(const std::string& jsonstr) {
  const json parsed = json::parse(jsonstr, nullptr, false);
  return parsed.is_object() ? identityFromJSON(&parsed) : nullptr;
}

std::shared_ptr<ZephraIdentity> ZephraServiceImpl::identityFromJSON(const json* json) {
  if (json == nullptr) return nullptr;
  const std::optional<std::string> idType = TextAt(*json, "idType");
  // Both keys are read before the type is looked at, so an object without "uid" throws even when
  // its type is unknown. An id that is not text becomes "".
  const std::string id = TextAt(*json, "uid").value_or("");
  if (idType == "uid") return std::make_shared<Platform::MasterIdentity>(id);
  // The credential key is required for its own type alone: "pw" here, "token" below. One that is
  // not text is handed on as none.
  if (idType == "pw") return std::make_shared<Platform::UserPwIdentity>(id, TextAt(*json, "pw"));
  if (idType == "fb") return std::make_shared<Platform::FacebookIdentity>(id, TextAt(*json, "token"));
  if (idType == "svc") Log::Warning("Warning: Service Identity not yet implemented.");
  return nullptr;
}

}  // namespace Velmora::Zephra
