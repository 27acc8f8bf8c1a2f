#pragma once
// The back-end client's entry. SDK is the process's one client (the process-wide container holds
// it): Init makes the persistent engine object "ZephraSDK" with its SDKBehaviour, which registers
// the five services when it starts and then raises OnSDKInitialized once. The native side's
// messages for that object ("dispatch") reach the behaviour, which hands each to its service:
// a message must be "<service>://<method>#<arguments>" as a whole, for a registered service.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Native/NativeBridge.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Services/Zephra/ZephraServices.h"

namespace Velmora::Platform {
class IFirebaseAnalytics;
class SceneWorld;
}  // namespace Velmora::Platform

namespace Velmora::Zephra {

class SDKBehaviour;

class SDK final : public Platform::IBackendClient {
 public:
  static constexpr const char* ObjectName = "ZephraSDK";
  static constexpr const char* DispatchMethod = "dispatch";

  // `firebase` none: Firebase Analytics is not in the app. The world must outlive the client.
  SDK(Platform::SceneWorld& world, std::shared_ptr<Platform::INativeBridge> bridge,
      std::shared_ptr<Platform::IFirebaseAnalytics> firebase);
  ~SDK() override;
  SDK(const SDK&) = delete;
  SDK& operator=(const SDK&) = delete;

  // Makes the object and its behaviour once; later calls do nothing.
  void Init();
  // The registered service of that id; none before the behaviour has started and for an unknown id.
  std::shared_ptr<Platform::IBackendService> getService(const std::string& serviceName) override;
  // None until Init, and again once the object is destroyed.
  SDKBehaviour* instance() const { return instance_; }

 private:
  friend class SDKBehaviour;
  void RegisterServices(SDKBehaviour& behaviour);

  Platform::SceneWorld& world_;
  std::shared_ptr<Platform::INativeBridge> bridge_;
  std::shared_ptr<Platform::IFirebaseAnalytics> firebase_;
  std::mutex lockObj_;
  SDKBehaviour* instance_ = nullptr;
  Platform::Disposable messages_;
};

class SDKBehaviour final : public Platform::Component {
 public:
  // Refused with a log line: a text that is not one whole message, and a service nobody registered.
  void dispatch(const std::string& message);
  std::shared_ptr<ZephraService> _getService(const std::string& serviceName) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  friend class SDK;
  SDK* sdk_ = nullptr;  // the client that made it; cleared when either ends
  std::map<std::string, std::shared_ptr<ZephraService>> mServices_;
};

}  // namespace Velmora::Zephra
