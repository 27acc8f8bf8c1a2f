/*
 * Creates a persistent scene object for the back-end client, registers the services on it and
 * routes the native side's messages to them. Init makes the object, and its behaviour's Start
 * calls back into SDK::RegisterServices. After that a message goes from the bridge subscription
 * through dispatch to the service it names. SDK and SDKBehaviour point at each other without
 * owning, and whichever ends first clears the other's pointer.
 */
#include "Services/Zephra/SDK.h"

#include <functional>
#include <regex>

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Log.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Services/Zephra/AnalyticsServiceImpl.h"
#include "Services/Zephra/ConsentServiceImpl.h"
#include "Services/Zephra/MediationServiceImpl.h"
#include "Services/Zephra/MessageArgs.h"
#include "Services/Zephra/ZephraSDKIntegration.h"
#include "Services/Zephra/ZephraServiceImpl.h"

namespace Velmora::Zephra {

using Platform::Log;

SDK::SDK(Platform::SceneWorld& world, std::shared_ptr<Platform::INativeBridge> bridge,
         std::shared_ptr<Platform::IFirebaseAnalytics> firebase)
    : world_(world), bridge_(std::move(bridge)), firebase_(std::move(firebase)) {
  if (!bridge_) throw Platform::ArgumentException("The back-end client needs its native bridge");
  // A message for another object, or one that comes while there is no behaviour, is dropped
  // without a log line.
  messages_ = bridge_->MessageReceived.Subscribe([this](const Platform::NativeMessage& message) {
    if (instance_ == nullptr || message.objectName != ObjectName) return;
    if (message.method == DispatchMethod) {
      instance_->dispatch(message.text);
    } else {
      Log::Warning("Refused a back-end message for the method \"" + message.method + "\" of " + ObjectName);
    }
  });
}

// The scene object is not destroyed here, so its behaviour can outlive the client. With sdk_
// cleared, its later Start and OnDestroy no longer reach into this object.
SDK::~SDK() {
  messages_.Dispose();
  if (instance_ != nullptr) instance_->sdk_ = nullptr;
}

void SDK::Init() {
  if (instance_ != nullptr) return;
  const std::lock_guard<std::mutex> lock(lockObj_);
  if (instance_ != nullptr) return;
  auto object = world_.PersistentScene().CreateObject(ObjectName);
  auto& behaviour = object->AddComponent<SDKBehaviour>();
  behaviour.sdk_ = this;
  instance_ = &behaviour;
  // The native side learns the name last, when instance_ is already set, so a message sent in
  // reply finds the behaviour. Until Start has filled the service map, dispatch still refuses it
  // as unknown.
  bridge_->CallStatic(NativeClasses::BridgeDotted, "setGameObjectName", {std::string(ObjectName)});
}

std::shared_ptr<Platform::IBackendService> SDK::getService(const std::string& serviceName) {
  return instance_ != nullptr ? instance_->_getService(serviceName) : nullptr;
}

// Raises OnSDKInitialized even when a service failed to start, so subscribers must check
// getService for null. The analytics keys are read from static fields here, which is why
// ZephraSDKIntegration::Start publishes them before it calls Init.
void SDK::RegisterServices(SDKBehaviour& behaviour) {
  using Make = std::function<std::shared_ptr<ZephraService>()>;
  // In the order the client creates them; each one already talks to the native side.
  const std::pair<const char*, Make> services[] = {
      {Analytics::SERVICE_NAME,
       [&] {
         return std::make_shared<AnalyticsServiceImpl>(
             bridge_,
             AnalyticsKeys{ZephraSDKIntegration::S_ANDROID_FLURRY_APIKEY,
                           ZephraSDKIntegration::S_ANDROID_APPSFLYER_APIKEY},
             firebase_);
       }},
      {Auth::SERVICE_NAME, [&] { return std::make_shared<ZephraServiceImpl>(bridge_); }},
      {Consent::SERVICE_NAME, [&] { return std::make_shared<ConsentServiceImpl>(bridge_); }},
      {Locale::SERVICE_NAME, [&] { return std::make_shared<LocaleServiceImpl>(bridge_); }},
      {Mediation::SERVICE_NAME, [&] { return std::make_shared<MediationServiceImpl>(bridge_); }},
  };
  for (const auto& [id, make] : services) {
    try {
      // The right side is evaluated first, so a constructor that throws leaves no null entry for
      // dispatch to call through.
      behaviour.mServices_[id] = make();
    } catch (const std::exception& error) {
      Log::Exception(error, std::string("The back-end service \"") + id + "\" could not start");
    }
  }
  if (OnSDKInitialized.HasSubscribers()) OnSDKInitialized.Invoke();
}

void SDKBehaviour::Start() {
  if (sdk_ != nullptr) sdk_->RegisterServices(*this);
}

void SDKBehaviour::OnDestroy() {
  // Once instance_ is null, getService answers null and a new Init builds a fresh object.
  if (sdk_ != nullptr && sdk_->instance_ == this) sdk_->instance_ = nullptr;
  sdk_ = nullptr;
}

void SDKBehaviour::dispatch(const std::string& message) {
  static const std::regex pattern("([a-zA-Z0-9]+)://([a-zA-Z0-9]+)#(.*)");
  std::smatch match;
  // The whole text must be one message: a match inside other text could be anything.
  if (!std::regex_match(message, match, pattern)) {
    Log::Warning("Refused a back-end message that is not \"<service>://<method>#<arguments>\"");
    return;
  }
  const std::string service = match[1].str();
  const std::string method = match[2].str();
  const auto found = mServices_.find(service);
  if (found == mServices_.end()) {
    Log::Warning("Refused a back-end message for the unknown service \"" + service + "\"");
    return;
  }
  try {
    found->second->messageDispatch(method, Split(match[3].str(), '|'));
  } catch (const std::exception& error) {
    Log::Exception(error, "The back-end message " + service + "://" + method + " could not be read");
  }
}

std::shared_ptr<ZephraService> SDKBehaviour::_getService(const std::string& serviceName) const {
  const auto found = mServices_.find(serviceName);
  return found == mServices_.end() ? nullptr : found->second;
}

}  // namespace Velmora::Zephra
