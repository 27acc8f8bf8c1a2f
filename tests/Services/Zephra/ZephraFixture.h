#pragma once
// The back-end client over its native stand-in on a stepped loop, with what the game puts on top
// when a test asks: the integration component and the rewarded videos' adapter and controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Economy/Videos/IAudioMute.h"
#include "Economy/Videos/RewardedVideoController.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "Platform/Backend/ScriptedBackend.h"
#include "Platform/Core/Log.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/RecordingOutlets.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/StoredSettings.h"
#include "Services/Zephra/NativeClientStandIn.h"
#include "Services/Zephra/SDK.h"
#include "Services/Zephra/ZephraSDKIntegration.h"

namespace Velmora::Zephra::Testing {

class ZephraFixture : public ::testing::Test {
 protected:
  static constexpr double Frame = 0.02;

  ZephraFixture() { world_.Attach(loop_); }

  void Play(double seconds) {
    for (double t = 0; t < seconds - Frame / 2; t += Frame) loop_.Frame(Frame);
  }
  // The client made and started: its services are registered.
  void StartClient() {
    sdk_->Init();
    Play(0.1);
  }
  // The integration component made as the game makes it, then started with the client.
  ZephraSDKIntegration& StartIntegration(
      const std::function<void(ZephraSDKIntegration&)>& configure = nullptr) {
    auto object = world_.PersistentScene().CreateObject("ZephraSDKIntegration");
    auto& integration = object->AddComponent<ZephraSDKIntegration>();
    if (configure) configure(integration);
    integration.Inject(sdk_, settings_, stored_);
    Play(0.1);
    return integration;
  }
  // The rewarded videos over the client, as the game binds them (the adapter first).
  void MakeVideos() {
    adapter_ = std::make_shared<Mintwell::ZephraMediationController>(sdk_);
    videos_ = std::make_unique<Mintwell::RewardedVideoController>(dim_, adapter_, analytics_, mute_,
                                                                  loop_.Scheduler());
  }
  template <class T>
  std::shared_ptr<T> Service(const char* id) {
    return std::dynamic_pointer_cast<T>(sdk_->getService(id));
  }

  struct NoAnalytics final : Mintwell::IAnalyticsEventLog {
    void LogEvent(const std::string& name, const Platform::AnalyticsParameters&) override {
      events.push_back(name);
    }
    Platform::AnalyticsParameters GetAccumulatedSessionTime(Platform::AnalyticsParameters p) override {
      return p;
    }
    std::vector<std::string> events;
  };
  struct NoMute final : Mintwell::IAudioMute {
    void SetMute(bool) override {}
  };

  Platform::LogCapture log_;
  Platform::GameLoop loop_{Frame};
  Platform::SceneWorld world_;
  std::shared_ptr<NativeClientStandIn> native_ = std::make_shared<NativeClientStandIn>(loop_);
  std::shared_ptr<Platform::RecordingFirebaseAnalytics> firebase_ =
      std::make_shared<Platform::RecordingFirebaseAnalytics>();
  std::shared_ptr<ZephraSDKSettings> settings_ = std::make_shared<ZephraSDKSettings>();
  std::shared_ptr<Platform::StoredSettings> stored_ = std::make_shared<Platform::StoredSettings>();
  std::shared_ptr<SDK> sdk_ = std::make_shared<SDK>(world_, native_, firebase_);
  std::shared_ptr<Platform::CountingDimLayer> dim_ = std::make_shared<Platform::CountingDimLayer>();
  std::shared_ptr<NoAnalytics> analytics_ = std::make_shared<NoAnalytics>();
  std::shared_ptr<NoMute> mute_ = std::make_shared<NoMute>();
  std::shared_ptr<Mintwell::ZephraMediationController> adapter_;
  std::unique_ptr<Mintwell::RewardedVideoController> videos_;
};

}  // namespace Velmora::Zephra::Testing
