/*
 * Registers the back-end bindings at the project installer's hook point. Resolving the integration
 * pulls in the rest of the chain: the client, which needs the native bridge, and the settings
 * asset. The integration component is copied from a configured template into the persistent scene
 * and then given its services.
 */
#include "Services/Installers/BackendInstallHooks.h"

#include "App/Installers/ProjectInstaller.h"
#include "App/Installers/SceneTemplates.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/DI/DiContainer.h"
#include "Platform/DI/InstallHooks.h"
#include "Platform/Loop/GameLoop.h"
#include "Platform/Outlets/IFirebaseAnalytics.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneWorld.h"
#include "Platform/Settings/AppConfiguration.h"
#include "Platform/Settings/StoredSettings.h"
#include "Services/Zephra/NativeClientStandIn.h"
#include "Services/Zephra/SDK.h"
#include "Services/Zephra/ZephraSDKIntegration.h"
#include "UI/Injection/ContainerInjectable.h"
#include "UI/Videos/VideoAdView.h"

namespace Velmora::Grillhaus::Services {
namespace {

using Platform::DiContainer;
using Zephra::NativeClientStandIn;
using Zephra::ZephraSDKIntegration;

// How the native side answers in the game: a moment for each answer, five seconds of video.
constexpr double AnswerDelaySeconds = 0.3;
constexpr double VideoSeconds = 5.0;

// Builds the view in the persistent scene, injects its hierarchy and returns the component as the
// screen interface. shared_from_this yields a base pointer, hence the cast.
std::shared_ptr<Platform::IVideoAdScreen> MakeVideoScreen(DiContainer& c) {
  auto root = c.Resolve<Platform::SceneWorld>()->PersistentScene().CreateObject("VideoAdView");
  auto& view = UI::BuildVideoAdView(*root);
  UI::InjectHierarchy(c, *root);
  return std::static_pointer_cast<UI::VideoAdView>(view.shared_from_this());
}

// The integration's template: its fields are the game's configuration, the key and secret from the
// settings.
std::shared_ptr<Platform::SceneObject> MakeIntegrationTemplate(DiContainer& c) {
  // The template hangs under the template root, apart from the scene that receives the copy.
  auto object =
      Installers::TemplateRoot(*c.Resolve<Platform::SceneWorld>()).CreateChild("ZephraSDKIntegration");
  // Applied to the template before it is instantiated, so the copy starts out with the
  // configuration.
  object->AddComponent<ZephraSDKIntegration>().ApplyConfiguration(Platform::AppConfiguration());
  return object;
}

void BindBackend(DiContainer& container) {
  // A test may bind a native side of its own; the game gets the stand-in on its default script.
  if (!container.HasBinding<Platform::INativeBridge>()) {
    container.Bind<Platform::IVideoAdScreen>().To(MakeVideoScreen).AsSingle();
    container.Bind<NativeClientStandIn, Platform::INativeBridge>()
        .To([](DiContainer& c) {
          auto native = std::make_shared<NativeClientStandIn>(*c.Resolve<Platform::GameLoop>());
          native->answerDelaySeconds = AnswerDelaySeconds;
          native->videoSeconds = VideoSeconds;
          native->SetVideoScreen(c.Resolve<Platform::IVideoAdScreen>());
          return native;
        })
        .AsSingle();
  }
  // One instance answers for both the concrete client and the interface. The analytics outlet is
  // optional and comes from TryResolve, whereas the world and the bridge are required.
  container.Bind<Zephra::SDK, Platform::IBackendClient>()
      .To([](DiContainer& c) {
        return std::make_shared<Zephra::SDK>(*c.Resolve<Platform::SceneWorld>(),
                                             c.Resolve<Platform::INativeBridge>(),
                                             c.TryResolve<Platform::IFirebaseAnalytics>());
      })
      .AsSingle();
  container.Bind<Zephra::ZephraSDKSettings>()
      .To([](DiContainer& c) { return Zephra::ZephraSDKSettings::Load(*c.Resolve<Platform::AssetStore>()); })
      .AsSingle();
  // NonLazy, so the integration is made without waiting for something to ask for it.
  container.Bind<ZephraSDKIntegration, Platform::IBackendAnalytics>()
      .To([](DiContainer& c) {
        const auto copy = Installers::InstantiateInScene(
            c, *MakeIntegrationTemplate(c), c.Resolve<Platform::SceneWorld>()->PersistentScene());
        auto* integration = copy->GetComponent<ZephraSDKIntegration>();
        // The services are handed over on the copy, not on the template, which carries
        // configuration only.
        integration->Inject(c.Resolve<Zephra::SDK>(), c.Resolve<Zephra::ZephraSDKSettings>(),
                            c.Resolve<Platform::StoredSettings>());
        return std::static_pointer_cast<ZephraSDKIntegration>(integration->shared_from_this());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace

void AddBackendInstallHooks(Platform::InstallHooks& hooks) {
  // This only registers the function; the bindings are made when the installer reaches the hook
  // point.
  hooks.Add(Installers::ProjectInstaller::BackendHookPoint, BindBackend);
}

}  // namespace Velmora::Grillhaus::Services
