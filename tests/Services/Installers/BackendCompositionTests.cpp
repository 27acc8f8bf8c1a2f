// The back-end client as the game's process binds it: between the rewarded videos' adapter and the
// analytics fan-out, made when the container starts, signed in once the engine runs.
#include <gtest/gtest.h>

#include "../../App/Installers/ProjectFixture.h"
#include "Economy/Analytics/AnalyticsEventController.h"
#include "Economy/Videos/ZephraMediationController.h"
#include "Platform/DI/InstallHooks.h"
#include "Services/Installers/ServicesInstallHooks.h"
#include "Services/Zephra/NativeClientStandIn.h"
#include "Services/Zephra/SDK.h"
#include "Services/Zephra/ZephraSDKIntegration.h"

namespace Velmora::Grillhaus::Testing {
namespace {

class BackendCompositionTest : public ProjectFixture {
 protected:
  // The hooks go into the environment before it is moved into the installer, and the world joins
  // the loop once the container has started, so the frames run by Play reach it.
  void Start() {
    auto environment = Environment();
    environment.hooks = std::make_shared<Platform::InstallHooks>();
    Services::AddInstallHooks(*environment.hooks);
    Installers::InstallProjectContext(*container_, std::move(environment));
    container_->Start();
    world_.Attach(*loop_);
  }
  // Steps of 0.02 s, so Play(1) runs about 50 frames.
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) loop_->Frame(0.02);
  }
  Platform::LogCapture log_;
};

TEST_F(BackendCompositionTest, TheClientIsBoundBetweenTheAdapterAndTheFanOutAndSignsInAtStart) {
  Start();
  const auto sdk = Get<Zephra::SDK>();
  // The cast makes both sides pointers to the same interface, as a base part may have another
  // address than the whole object. Equal addresses mean one shared object under both types, not
  // two clients.
  EXPECT_EQ(static_cast<Platform::IBackendClient*>(sdk.get()), Get<Platform::IBackendClient>().get());
  EXPECT_EQ(static_cast<Platform::IBackendAnalytics*>(Get<Zephra::ZephraSDKIntegration>().get()),
            Get<Platform::IBackendAnalytics>().get())
      << "the fan-out logs to the integration";
  const auto adapter = Get<Mintwell::ZephraMediationController>();
  // Starting the container is not enough: the client starts and signs in while frames run, so this
  // turns true only after Play.
  EXPECT_FALSE(adapter->IsSDKInitialized());
  Play(1);
  EXPECT_TRUE(adapter->IsSDKInitialized()) << "the adapter heard the client start and the sign-in";
  const auto native = Get<Zephra::NativeClientStandIn>();
  EXPECT_EQ(native->CallsOf(Zephra::Auth::SERVICE_NAME, "authenticate").size(), 1u);
  EXPECT_NE(Get<Zephra::ZephraSDKIntegration>()->Account(), nullptr);
}

TEST_F(BackendCompositionTest, AnEventWithParametersReachesFirebaseOnce) {
  Start();
  Play(1);
  auto firebase =
      std::dynamic_pointer_cast<Platform::RecordingFirebaseAnalytics>(Get<Platform::IFirebaseAnalytics>());
  ASSERT_TRUE(firebase);
  // Drops what was logged during start-up, so the count below is for this event alone.
  firebase->entries.clear();
  Platform::AnalyticsParameters parameters;
  parameters.Add("stage_id", std::string("stage1"));
  Get<Mintwell::AnalyticsEventController>()->LogEvent("stage_unlocked", parameters);
  ASSERT_EQ(firebase->entries.size(), 1u);
  EXPECT_EQ(firebase->entries[0].name, "stage_unlocked");
  const auto native = Get<Zephra::NativeClientStandIn>();
  // Nothing was cleared here, so the count covers the whole run: start-up must not have sent an
  // event of its own to the native client.
  EXPECT_EQ(native->CallsOf(Zephra::Analytics::SERVICE_NAME, "logEvent").size(), 1u)
      << "the back end gets it too, once";
}

}  // namespace
}  // namespace Velmora::Grillhaus::Testing
